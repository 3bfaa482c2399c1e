// Copies between far memory and near buffers, refusing a range that would
// run past the end of its 64 KB segment.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

struct Ctx;

// One operand of FarCopy: far memory, or a near buffer (near set). Built
// in place by its constructors: a function returning it costs code on the
// 16-bit target.
struct CopyOperand {
  constexpr CopyOperand(FarPtr p) : far(p), near(nullptr) {}
  constexpr CopyOperand(void* p) : near(p) {}

  FarPtr far;
  void* near;
};

// Copies n bytes upwards from the start and returns 0; copies nothing and
// returns 1 when n plus either offset (both taken as signed 16-bit) leaves
// the signed 16-bit range, or when either range would wrap its segment.
int16_t FarCopy(Ctx& c, CopyOperand dst, CopyOperand src, uint16_t n);

}  // namespace ko
