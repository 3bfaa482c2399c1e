#include "jumper/switches.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// The launcher's segment from four characters '@' + one hex digit each.
void ReadLauncherSegment(Ctx& c, const char* s) {
  for (int16_t i = 0; i < 4; ++i)
    if (!s[i]) return;
  uint16_t seg = 0;
  for (int16_t i = 0; i < 4; ++i) seg = uint16_t(seg * 16u + uint16_t(uint8_t(s[i]) - 0x40));
  c.s.LauncherSegment = seg;
}

void AppendSwitch(Ctx& c, const char* arg) {
  char* cmd = c.s.EditorCommand;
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
      c.s.PlumyFlag = 1;
    } else if (!StrCmp(w, "FOR")) {
      StrCopy(c.s.EditorCommand, kTextSize, next);
      UpperAscii(c.s.EditorCommand);
      c.s.ForFlag = 1;
      used = 2;
    } else if (!StrCmp(w, "EXE")) {
      c.s.ExeFlag = 1;
    } else if (!StrCmp(w, "VJE")) {
      c.con.NoCursorToggle = 1;
    } else if (!StrCmp(w, "FAST")) {
      c.s.FastFlag = 1;
    } else if (!StrCmp(w, "LOG")) {
      c.s.LogFlag = 1;
    } else if (w[0] == 'E') {
      StrCopy(c.s.EText, kTextSize, next);
      used = 2;
    } else if (w[0] == 'F') {
      c.con.FrameStyle = int16_t(ParseInt16(w + 1) % 10);
    } else if (w[0] == 'M') {
      c.con.MachineKind = ParseInt16(w + 1);
    } else if (w[0] == 'L') {
      StrCopy(c.s.EditorCommand, kTextSize, next);
      UpperAscii(c.s.EditorCommand);
      c.s.LFlag = 1;
      used = 2;
    } else if (w[0] == '*') {
      ReadLauncherSegment(c, w + 1);
    } else {
      AppendSwitch(c, arg);
    }
    i = int16_t(i + used);
  }
  *first = i < count ? i : count;
}

}  // namespace ko
