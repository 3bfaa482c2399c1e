// DOS memory blocks (INT 21h) and far memory through FS and ES.
#pragma once
#include "platform/memory_service.h"

namespace ko::dos {

class DosMemory final : public MemoryService {
 public:
  uint16_t FarAlloc(uint16_t paragraphs) override;
  void FarFree(uint16_t seg) override;
  uint8_t Peek8(FarPtr a) override;
  uint16_t Peek16(FarPtr a) override;
  void Poke8(FarPtr a, uint8_t v) override;
  void Poke16(FarPtr a, uint16_t v) override;
  void FarRead(FarPtr src, void* dst, uint16_t n) override;
  void FarWrite(FarPtr dst, const void* src, uint16_t n) override;
  void FarMove(FarPtr dst, FarPtr src, uint16_t n) override;
  uint16_t LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) override;
  uint16_t NearOffset(const void* p) override;
};

}  // namespace ko::dos
