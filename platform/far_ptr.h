// Far pointers into real-mode memory.
#pragma once
#include <stdint.h>

namespace ko {

// A segment and an offset. Arithmetic moves the offset alone and wraps it
// in 16 bits, as the 8086 does: the segment never changes by it.
struct FarPtr {
  uint16_t off = 0;
  uint16_t seg = 0;

  constexpr FarPtr() = default;
  constexpr FarPtr(uint16_t segment, uint16_t offset) : off(offset), seg(segment) {}

  constexpr FarPtr operator+(uint16_t n) const { return FarPtr(seg, uint16_t(off + n)); }
  constexpr FarPtr& operator+=(uint16_t n) {
    off = uint16_t(off + n);
    return *this;
  }
  constexpr bool operator==(const FarPtr&) const = default;
  // 0000:0000, what a service answers for "none".
  constexpr bool IsNull() const { return seg == 0 && off == 0; }
};

}  // namespace ko
