#include "platform/sim/sim_memory.h"

#include <string.h>

#include <algorithm>

namespace ko::sim {

SimMemory::SimMemory() : bytes_(kSize, 0) {}

void SimMemory::Clear() {
  if (raw_) {
    std::fill(bytes_.begin(), bytes_.end(), 0);
  } else {
    for (uint32_t p = 0; p < kPages; ++p)
      if (dirty_.test(p)) memset(&bytes_[p * kPageSize], 0, kPageSize);
  }
  dirty_.reset();
  blocks_.clear();
  invalid_frees_ = 0;
}

uint16_t SimMemory::Get16(FarPtr a) const { return uint16_t(bytes_[Linear(a)] | (bytes_[Linear(a, 1)] << 8)); }

void SimMemory::Set16(FarPtr a, uint16_t v) {
  Set8(a, uint8_t(v));
  Set8(a + 1, uint8_t(v >> 8));
}

void SimMemory::Read(FarPtr src, void* dst, uint16_t n) const {
  uint8_t* d = static_cast<uint8_t*>(dst);
  // In one piece unless the offset wraps inside the segment.
  uint32_t first = std::min<uint32_t>(n, 0x10000u - src.off);
  memcpy(d, &bytes_[Linear(src)], first);
  if (first < n) memcpy(d + first, &bytes_[Linear(FarPtr(src.seg, 0))], n - first);
}

void SimMemory::Write(FarPtr dst, const void* src, uint16_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint32_t first = std::min<uint32_t>(n, 0x10000u - dst.off);
  if (!n) return;
  Touch(Linear(dst), first);
  memcpy(&bytes_[Linear(dst)], s, first);
  if (first == n) return;
  Touch(Linear(FarPtr(dst.seg, 0)), n - first);
  memcpy(&bytes_[Linear(FarPtr(dst.seg, 0))], s + first, n - first);
}

void SimMemory::Move(FarPtr dst, FarPtr src, uint16_t n) {
  for (uint16_t i = 0; i < n; ++i) {
    Touch(Linear(dst, i), 1);
    bytes_[Linear(dst, i)] = bytes_[Linear(src, i)];
  }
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
