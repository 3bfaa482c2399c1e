#include "jumper/far_copy.h"

#include "base/context.h"
#include "platform/cmem.h"

namespace ko {
namespace {

uint16_t OffsetOf(Ctx& c, const CopyOperand& f) { return f.near ? c.platform->memory->NearOffset(f.near) : f.far.off; }

bool OutOfRange(uint16_t off, uint16_t n) {
  int32_t sum = int32_t(int16_t(off)) + int32_t(int16_t(n));
  return sum < -32768 || sum > 32767 || uint32_t(off) + n > 0x10000u;
}

}  // namespace

int16_t FarCopy(Ctx& c, CopyOperand dst, CopyOperand src, uint16_t n) {
  if (OutOfRange(OffsetOf(c, dst), n) || OutOfRange(OffsetOf(c, src), n)) return 1;
  if (dst.near && src.near)
    memmove(dst.near, src.near, n);
  else if (dst.near)
    c.platform->memory->FarRead(src.far, dst.near, n);
  else if (src.near)
    c.platform->memory->FarWrite(dst.far, src.near, n);
  else
    c.platform->memory->FarMove(dst.far, src.far, n);
  return 0;
}

}  // namespace ko
