// Far addresses of real-mode memory.
#pragma once
#include <stdint.h>

namespace ko {

// Far address: segment in the high word, offset in the low word.
typedef uint32_t FarAddr;
constexpr FarAddr MakeFar(uint16_t seg, uint16_t off) { return (FarAddr(seg) << 16) | off; }
inline uint16_t FarSeg(FarAddr a) { return uint16_t(a >> 16); }
inline uint16_t FarOff(FarAddr a) { return uint16_t(a & 0xFFFF); }

}  // namespace ko
