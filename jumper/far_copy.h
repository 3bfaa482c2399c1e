// Copies between far memory and near buffers, refusing a range that would
// run past the end of its 64 KB segment.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

struct Ctx;

// One operand of FarCopy: a far address, or a near buffer (near set).
struct FarPtr {
  FarAddr addr;
  void* near;
};
inline FarPtr Far(FarAddr a) { return FarPtr{a, nullptr}; }
inline FarPtr Near(void* p) { return FarPtr{0, p}; }

// Copies n bytes upwards from the start and returns 0; copies nothing and
// returns 1 when n plus either offset (both taken as signed 16-bit) leaves
// the signed 16-bit range, or when either range would wrap its segment.
int16_t FarCopy(Ctx& c, FarPtr dst, FarPtr src, uint16_t n);

}  // namespace ko
