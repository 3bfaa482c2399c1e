#include "jumper/handoff.h"

#include "base/context.h"
#include "console/exit_program.h"
#include "base/messages.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {

void CommandTooLong(Ctx& c) {
  StreamWrite(*c.platform, kStdErr, kMsgCommandTooLong);
  ExitProgram(c, 1);
}

void HandOff(Ctx& c, const char* text) {
  uint16_t n = StrLen(text);
  if (n > kCommandTextMax) CommandTooLong(c);
  if (!c.settings.LauncherSegment) return;
  uint8_t record[4 + kHandoffTextSize];
  memset(record, 0, sizeof record);
  record[0] = uint8_t(n + 3u);
  memcpy(record + 1, "/C ", 3);
  memcpy(record + 4, text, n);
  c.platform->FarWrite(MakeFar(c.settings.LauncherSegment, kHandoffOffset), record, sizeof record);
}

}  // namespace ko
