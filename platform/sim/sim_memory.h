// The simulated machine's 1 MB of memory (with the 64 KB above it that a
// segment near FFFFh reaches) and the DOS memory allocator over it.
#pragma once
#include <stdint.h>

#include <bitset>
#include <map>
#include <vector>

#include "platform/platform.h"

namespace ko::sim {

class SimMemory {
 public:
  enum : uint32_t { kSize = 0x110000 };
  // The paragraphs FarAlloc hands out: segments 1000h up to A000h.
  enum : uint16_t { kArenaStart = 0x1000, kArenaEnd = 0xA000 };

  SimMemory();
  // Power on: all bytes 0, no blocks allocated.
  void Clear();

  // Whoever holds the bytes may write any of them, now or after a Clear:
  // from then on every Clear zeroes all of memory.
  uint8_t* Data() {
    raw_ = true;
    return bytes_.data();
  }
  const uint8_t* Data() const { return bytes_.data(); }
  // The linear address of seg:off + add, the offset wrapping inside the
  // segment as real-mode string instructions do.
  static uint32_t Linear(FarPtr a, uint16_t add = 0) {
    FarPtr at = a + add;
    return uint32_t(at.seg) * 16u + at.off;
  }

  uint8_t Get8(FarPtr a) const { return bytes_[Linear(a)]; }
  uint16_t Get16(FarPtr a) const;
  void Set8(FarPtr a, uint8_t v) {
    Touch(Linear(a), 1);
    bytes_[Linear(a)] = v;
  }
  void Set16(FarPtr a, uint16_t v);
  void Read(FarPtr src, void* dst, uint16_t n) const;
  void Write(FarPtr dst, const void* src, uint16_t n);
  void Move(FarPtr dst, FarPtr src, uint16_t n);

  uint16_t Alloc(uint16_t paragraphs);
  void Free(uint16_t seg);
  int BlocksInUse() const { return int(blocks_.size()); }
  int InvalidFrees() const { return invalid_frees_; }
  void FailAlloc(bool fail) { fail_ = fail; }

 private:
  enum : uint32_t { kPageSize = 4096, kPages = kSize / kPageSize };
  // The pages of [lin, lin + n) were written: Clear zeroes only written pages.
  void Touch(uint32_t lin, uint32_t n) {
    if (!n) return;
    for (uint32_t p = lin / kPageSize; p <= (lin + n - 1) / kPageSize && p < kPages; ++p) dirty_.set(p);
  }

  std::vector<uint8_t> bytes_;
  std::bitset<kPages> dirty_;
  bool raw_ = false;                     // Data() was handed out
  std::map<uint16_t, uint32_t> blocks_;  // segment -> paragraphs
  bool fail_ = false;
  int invalid_frees_ = 0;
};

}  // namespace ko::sim
