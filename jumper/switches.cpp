#include "jumper/switches.h"

#include "base/context.h"
#include "base/handoff_area.h"
#include "base/text.h"
#include "platform/cstr.h"

namespace ko {
namespace {

void AppendSwitch(Ctx& c, const char* arg) {
  char* cmd = c.settings.EditorCommand;
  if (StrLen(cmd) + 1u + StrLen(arg) + 1u > kTextSize) return;
  StrAppend(cmd, kTextSize, " ");
  StrAppend(cmd, kTextSize, arg);
}

}  // namespace

void ReadSwitches(Ctx& c, char** args, int16_t count, int16_t* first) {
  int16_t i = *first;
  while (i < count && (args[i][0] == '-' || args[i][0] == '/')) {
    char* arg = UpperAscii(args[i]);
    const char* w = arg + 1;
    // The value of a switch that takes the next argument; empty when none.
    const char* next = i + 1 < count ? args[i + 1] : "";
    int16_t used = 1;
    if (!StrCmp(w, "PLUMY")) {
      c.settings.PlumyFlag = 1;
    } else if (!StrCmp(w, "FOR")) {
      StrCopy(c.settings.EditorCommand, kTextSize, next);
      UpperAscii(c.settings.EditorCommand);
      c.settings.ForFlag = 1;
      used = 2;
    } else if (!StrCmp(w, "EXE")) {
      c.settings.ExeFlag = 1;
    } else if (!StrCmp(w, "VJE")) {
      c.console.NoCursorToggle = 1;
    } else if (!StrCmp(w, "FAST")) {
      c.settings.FastFlag = 1;
    } else if (!StrCmp(w, "LOG")) {
      c.settings.LogFlag = 1;
    } else if (w[0] == 'E') {
      StrCopy(c.settings.EText, kTextSize, next);
      used = 2;
    } else if (w[0] == 'F') {
      c.console.FrameStyle = int16_t(ParseInt16(w + 1) % 10);
    } else if (w[0] == 'M') {
      c.console.MachineKind = ParseInt16(w + 1);
    } else if (w[0] == 'L') {
      StrCopy(c.settings.EditorCommand, kTextSize, next);
      UpperAscii(c.settings.EditorCommand);
      c.settings.LFlag = 1;
      used = 2;
    } else if (w[0] == '*') {
      ReadAreaSegment(w + 1, &c.settings.LauncherSegment);
    } else {
      AppendSwitch(c, arg);
    }
    i = int16_t(i + used);
  }
  *first = i < count ? i : count;
}

}  // namespace ko
