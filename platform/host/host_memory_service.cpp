#include "platform/host/host_memory_service.h"

namespace ko::host {

uint16_t HostMemory::FarAlloc(uint16_t paragraphs) { return memory_.Alloc(paragraphs); }
void HostMemory::FarFree(uint16_t seg) { memory_.Free(seg); }
uint8_t HostMemory::Peek8(FarPtr a) { return memory_.Peek8(a); }
uint16_t HostMemory::Peek16(FarPtr a) { return memory_.Peek16(a); }
void HostMemory::Poke8(FarPtr a, uint8_t v) { memory_.Poke8(a, v); }
void HostMemory::Poke16(FarPtr a, uint16_t v) { memory_.Poke16(a, v); }
void HostMemory::FarRead(FarPtr src, void* dst, uint16_t n) { memory_.Read(src, dst, n); }
void HostMemory::FarWrite(FarPtr dst, const void* src, uint16_t n) { memory_.Write(dst, src, n); }
void HostMemory::FarMove(FarPtr dst, FarPtr src, uint16_t n) { memory_.Move(dst, src, n); }
uint16_t HostMemory::NearOffset(const void*) { return 0; }

}  // namespace ko::host
