#include "lineinput/key_command.h"

#include "console/screen.h"
#include "console/window.h"
#include "base/context.h"
#include "base/messages.h"
#include "base/run_command.h"
#include "lineinput/command_table.h"
#include "lineinput/edit_ops.h"
#include "platform/format.h"
#include "platform/stream.h"

namespace ko {
namespace {

// The key's name in the command table.
void KeyName(KeyCode k, char* name, uint16_t size) {
  const char* fmt = ".f%02d.";
  uint16_t base = kKeyF1 - 1;
  if (k >= kKeyShiftF1 && k <= kKeyShiftF10) {
    fmt = ".s%02d.";
    base = kKeyShiftF1 - 1;
  } else if (k >= kKeyCtrlF1 && k <= kKeyCtrlF10) {
    fmt = ".c%02d.";
    base = kKeyCtrlF1 - 1;
  } else if (k == kKeyEnd || k == kCtrlUnderscore) {
    fmt = ".hlp.";
  }
  Format(name, size, fmt, uint16_t(k - base));
}

// Runs the shell command with the user's own function keys in force.
void RunShellCommand(Ctx& c, EditState& e, const char* line) {
  if (*line == '#') {
    ++line;
    StreamWrite(*c.platform, kStdErr, "\x1b[2J\x1b[1;1H");
  } else {
    const WindowGeometryRow& g = WindowGeometry[e.kind];
    CursorBelowWindow(c, e.win_row + g.close_row, e.win_col + g.close_col);
  }
  // Colour 0 means the editor sends no colour sequence at all.
  if (e.colour) SetColor(c, "");
  ShowCursor(c);
  SaveFunctionKeys(c, c.console.ShellKeys);
  LoadFunctionKeys(c, c.console.SavedKeys, 0);
  if (RunCommandLine(c, line) == ProcessService::kRunTooLong) StreamWrite(*c.platform, kStdErr, kMsgCommandTooLong);
  LoadFunctionKeys(c, c.console.ShellKeys, -1);
  HideCursor(c);
  // A new window at the cursor, wherever the command left it.
  OpenWindow(c, &e.in_col, &e.in_row, &e.win_col, &e.win_row, e.kind, e.title);
}

}  // namespace

void RunKeyCommand(Ctx& c, EditState& e, KeyCode k) {
  char name[8], command[kCommandSize];
  KeyName(k, name, sizeof name);
  LookupCommand(c, name, command);
  if (command[0] == '!')
    RunShellCommand(c, e, command + 1);
  else
    SetText(e, command);
}

}  // namespace ko
