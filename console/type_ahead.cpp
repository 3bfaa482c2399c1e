// Console bytes read while the cursor position was asked for, kept in the
// order they came so that no typed key is lost.
#include "console/keyboard.h"

#include "base/context.h"
#include "platform/cmem.h"

namespace ko {

void KeepTypedByte(Ctx& c, uint8_t b) {
  ConsoleState& s = c.console;
  // A full store drops the byte, as a full keyboard buffer would.
  if (s.TypeAheadCount < kTypeAheadSize) s.TypeAhead[s.TypeAheadCount++] = b;
}

int16_t TakeTypedByte(Ctx& c) {
  ConsoleState& s = c.console;
  if (s.TypeAheadCount == 0) return -1;
  uint8_t b = s.TypeAhead[0];
  --s.TypeAheadCount;
  memmove(s.TypeAhead, s.TypeAhead + 1, s.TypeAheadCount);
  return b;
}

bool KeyWaiting(Ctx& c) { return c.console.TypeAheadCount != 0 || c.platform->console->ConsoleInputReady(); }

}  // namespace ko
