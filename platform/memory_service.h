// Memory outside the program's data segment: DOS blocks, the BIOS data,
// video memory and the launcher's area.
#pragma once
#include <stdint.h>

#include "platform/far_ptr.h"
#include "platform/line_starts.h"

namespace ko {

class MemoryService {
 public:
  // INT 21h AH=48h/49h: a block of paragraphs; its segment, 0 on failure.
  virtual uint16_t FarAlloc(uint16_t paragraphs) = 0;
  virtual void FarFree(uint16_t seg) = 0;
  virtual uint8_t Peek8(FarPtr a) = 0;
  virtual uint16_t Peek16(FarPtr a) = 0;
  virtual void Poke8(FarPtr a, uint8_t v) = 0;
  virtual void Poke16(FarPtr a, uint16_t v) = 0;
  virtual void FarRead(FarPtr src, void* dst, uint16_t n) = 0;
  virtual void FarWrite(FarPtr dst, const void* src, uint16_t n) = 0;
  // Copies within far memory, upwards from the start.
  virtual void FarMove(FarPtr dst, FarPtr src, uint16_t n) = 0;
  // FindLineStarts (platform/line_starts.h); DOS scans with a string
  // instruction loop.
  virtual uint16_t LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
    return FindLineStarts(p, n, pos, out, max);
  }
  // The data-segment offset of a near buffer (0 where near data is not in
  // the 1 MB address space).
  virtual uint16_t NearOffset(const void* p) = 0;

 protected:
  ~MemoryService() = default;
};

}  // namespace ko
