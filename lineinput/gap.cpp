#include "base/context.h"
#include "lineinput/line_editor.h"
#include "platform/cmem.h"

namespace ko {

int16_t OpenGap(char* range, uint16_t size, uint16_t pos, uint16_t n) {
  if (int32_t(size) - pos <= n) return 1;
  memmove(range + pos + n, range + pos, uint16_t(size - pos - n));
  return 0;
}

int16_t CloseGap(char* range, uint16_t size, uint16_t pos, uint16_t n) {
  if (int32_t(size) - pos <= n) return 1;
  memmove(range + pos, range + pos + n, uint16_t(size - pos - n));
  return 0;
}

int16_t CloseGapFar(Ctx& c, FarPtr range, uint16_t size, uint16_t pos, uint16_t n) {
  if (int32_t(size) - pos <= n) return 1;
  c.platform->memory->FarMove(range + pos, range + pos + n, uint16_t(size - pos - n));
  return 0;
}

}  // namespace ko
