#include "platform/sim/sim_memory.h"

#include <algorithm>

namespace ko::sim {

SimMemory::SimMemory() : bytes_(kSize, 0) {}

void SimMemory::Clear() {
  std::fill(bytes_.begin(), bytes_.end(), 0);
  blocks_.clear();
  invalid_frees_ = 0;
}

uint16_t SimMemory::Get16(FarAddr a) const {
  return uint16_t(bytes_[Linear(a)] | (bytes_[Linear(a, 1)] << 8));
}

void SimMemory::Set16(FarAddr a, uint16_t v) {
  bytes_[Linear(a)] = uint8_t(v);
  bytes_[Linear(a, 1)] = uint8_t(v >> 8);
}

void SimMemory::Read(FarAddr src, void* dst, uint16_t n) const {
  uint8_t* d = static_cast<uint8_t*>(dst);
  for (uint16_t i = 0; i < n; ++i) d[i] = bytes_[Linear(src, i)];
}

void SimMemory::Write(FarAddr dst, const void* src, uint16_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(src);
  for (uint16_t i = 0; i < n; ++i) bytes_[Linear(dst, i)] = s[i];
}

void SimMemory::Move(FarAddr dst, FarAddr src, uint16_t n) {
  for (uint16_t i = 0; i < n; ++i) bytes_[Linear(dst, i)] = bytes_[Linear(src, i)];
}

// First fit over the arena; a block of 0 paragraphs still gets a segment of
// its own.
uint16_t SimMemory::Alloc(uint16_t paragraphs) {
  if (fail_) return 0;
  uint32_t need = paragraphs ? paragraphs : 1;
  uint32_t at = kArenaStart;
  for (const auto& [seg, size] : blocks_) {
    if (seg - at >= need) break;
    at = seg + size;
  }
  if (at + need > kArenaEnd) return 0;
  blocks_[uint16_t(at)] = need;
  return uint16_t(at);
}

void SimMemory::Free(uint16_t seg) {
  if (blocks_.erase(seg) == 0) ++invalid_frees_;
}

}  // namespace ko::sim
