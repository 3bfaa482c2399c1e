// Far memory: the real-mode megabyte of FarMemory, with the launcher's
// area mapped into it; near data is not in it.
#pragma once
#include "platform/host/memory/host_memory.h"
#include "platform/memory_service.h"

namespace ko::host {

class HostMemory final : public MemoryService {
 public:
  explicit HostMemory(FarMemory& memory) : memory_(memory) {}

  uint16_t FarAlloc(uint16_t paragraphs) override;
  void FarFree(uint16_t seg) override;
  uint8_t Peek8(FarPtr a) override;
  uint16_t Peek16(FarPtr a) override;
  void Poke8(FarPtr a, uint8_t v) override;
  void Poke16(FarPtr a, uint16_t v) override;
  void FarRead(FarPtr src, void* dst, uint16_t n) override;
  void FarWrite(FarPtr dst, const void* src, uint16_t n) override;
  void FarMove(FarPtr dst, FarPtr src, uint16_t n) override;
  uint16_t NearOffset(const void* p) override;

 private:
  FarMemory& memory_;
};

}  // namespace ko::host
