#include "jumper/handoff.h"

#include "base/context.h"
#include "console/exit_program.h"
#include "base/messages.h"
#include "base/safe_name.h"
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
  // A line end before the final CR LF would end the command there: a text
  // from the command line or the environment that holds one is refused.
  for (uint16_t i = 0; i + 2 < n; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    // Shown without its final CR LF (as much as the buffer holds).
    char shown[kCommandTextMax + 1];
    StrCopy(shown, sizeof shown, text);
    if (n - 2u < sizeof shown) shown[n - 2] = 0;
    ReportRefusedName(c, kMsgNameUnsafe, shown);
    ExitProgram(c, 1);
  }
  if (n > kCommandTextMax) CommandTooLong(c);
  if (!c.settings.LauncherSegment) return;
  uint8_t record[4 + kHandoffTextSize];
  memset(record, 0, sizeof record);
  record[0] = uint8_t(n + 3u);
  memcpy(record + 1, "/C ", 3);
  memcpy(record + 4, text, n);
  c.platform->memory->FarWrite(FarPtr(c.settings.LauncherSegment, kAreaListStart), record, sizeof record);
}

}  // namespace ko
