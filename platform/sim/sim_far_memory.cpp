// SimPlatform's far memory services over SimMemory.
#include "platform/sim/sim_impl.h"

namespace ko::sim {

uint8_t* SimPlatform::Memory() { return impl_->mem.Data(); }
int SimPlatform::FarBlocksInUse() const { return impl_->mem.BlocksInUse(); }
int SimPlatform::InvalidFarFrees() const { return impl_->mem.InvalidFrees(); }
void SimPlatform::FailFarAlloc(bool fail) { impl_->mem.FailAlloc(fail); }

uint16_t SimPlatform::FarAlloc(uint16_t paragraphs) { return impl_->mem.Alloc(paragraphs); }
void SimPlatform::FarFree(uint16_t seg) { impl_->mem.Free(seg); }
uint8_t SimPlatform::Peek8(FarPtr a) { return impl_->mem.Get8(a); }
uint16_t SimPlatform::Peek16(FarPtr a) { return impl_->mem.Get16(a); }
void SimPlatform::Poke8(FarPtr a, uint8_t v) { impl_->mem.Set8(a, v); }
void SimPlatform::Poke16(FarPtr a, uint16_t v) { impl_->mem.Set16(a, v); }
void SimPlatform::FarRead(FarPtr src, void* dst, uint16_t n) { impl_->mem.Read(src, dst, n); }
void SimPlatform::FarWrite(FarPtr dst, const void* src, uint16_t n) { impl_->mem.Write(dst, src, n); }
void SimPlatform::FarMove(FarPtr dst, FarPtr src, uint16_t n) { impl_->mem.Move(dst, src, n); }
// Near data of the host build lies outside the simulated 1 MB.
uint16_t SimPlatform::NearOffset(const void*) { return 0; }

}  // namespace ko::sim
