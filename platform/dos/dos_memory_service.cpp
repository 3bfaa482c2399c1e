#include "platform/dos/dos_memory_service.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {

uint16_t DosMemory::FarAlloc(uint16_t paragraphs) {
  Regs r = Call21(0x4800, paragraphs);
  return r.cf ? 0 : r.ax;
}

void DosMemory::FarFree(uint16_t seg) { DosFreeBlock(seg); }

uint8_t DosMemory::Peek8(FarPtr a) { return FarPeek8(a.seg, a.off); }
uint16_t DosMemory::Peek16(FarPtr a) { return FarPeek16(a.seg, a.off); }
void DosMemory::Poke8(FarPtr a, uint8_t v) { FarPoke8(a.seg, a.off, v); }
void DosMemory::Poke16(FarPtr a, uint16_t v) { FarPoke16(a.seg, a.off, v); }

void DosMemory::FarRead(FarPtr src, void* dst, uint16_t n) { FarToNear(dst, src.seg, src.off, n); }

void DosMemory::FarWrite(FarPtr dst, const void* src, uint16_t n) { NearToFar(dst.seg, dst.off, src, n); }

void DosMemory::FarMove(FarPtr dst, FarPtr src, uint16_t n) { FarToFar(dst.seg, dst.off, src.seg, src.off, n); }

uint16_t DosMemory::LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
  return ScanLineStarts(p, n, pos, out, max);
}

uint16_t DosMemory::NearOffset(const void* p) { return Near(p); }

}  // namespace ko::dos
