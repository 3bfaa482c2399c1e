#include "jumper/dispatch.h"

#include "base/context.h"
#include "console/exit_program.h"
#include "jumper/handoff.h"
#include "jumper/launch_command.h"
#include "base/messages.h"
#include "jumper/resolve_path.h"
#include "jumper/run_per_tag.h"
#include "jumper/tag_jump.h"
#include "base/text.h"
#include "lineinput/command_table.h"
#include "platform/cstr.h"
#include "platform/stream.h"
#include "search/search_dialog.h"

namespace ko {
namespace {

// The resolved target t with the arguments after it appended (the last
// joined by '+' when the command line split it there), as one text; false
// when they do not fit (a cut text would name something else).
bool JoinArguments(char* t, char** args, int16_t count, int16_t plus_split) {
  for (int16_t i = 2; i < count; ++i) {
    bool last = i == count - 1;
    if (last && !args[i][0]) break;
    const char* sep = last && plus_split ? "+" : " ";
    if (!StrAppend(t, kArgTextSize, sep) || !StrAppend(t, kArgTextSize, args[i])) return false;
  }
  return true;
}

[[noreturn]] void NotATagFile(Ctx& c, char* t, char** args, int16_t count) {
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(t, drive, dir, name, ext);
  if (!JoinArguments(t, args, count, c.settings.PlusSplit)) CommandTooLong(c);
  if (c.settings.LFlag) {
    char tmpl[kCommandSize];
    LookupCommand(c, ext, tmpl);
    ExitProgram(c, uint16_t(LaunchCommand(c, tmpl, t)));
  }
  ExitProgram(c, uint16_t(SearchDialog(c, t)));
}

}  // namespace

void Dispatch(Ctx& c, char** args, int16_t count) {
  if (count <= 1) ExitProgram(c, uint16_t(SearchDialog(c, "")));

  char t[kArgTextSize];
  if (!StrCopy(t, sizeof t, args[1])) CommandTooLong(c);
  char member[kTextSize];
  member[0] = 0;
  char* semi = StrChr(t, ';');
  if (semi) {
    *semi = 0;
    StrCopy(member, sizeof member, semi + 1);
  }
  ResolvePath(c, t, sizeof t);
  if (semi && (!StrAppend(t, sizeof t, ";") || !StrAppend(t, sizeof t, member))) CommandTooLong(c);

  if (StrFind(t, ".TIL")) {
    c.settings.PlumyFlag = 1;
    c.settings.FirstArgument[0] = 0;
  } else if (!StrCopy(c.settings.FirstArgument, kTextSize, args[1])) {
    // A first argument cut short would name another file.
    c.settings.FirstArgument[0] = 0;
  }

  if (c.settings.ForFlag) ExitProgram(c, uint16_t(RunPerTag(c, c.settings.EditorCommand, t)));

  bool tag = StrFind(t, ".TAG") || (c.settings.LogFlag && StrFind(t, ".LOG"));
  if (!tag) NotATagFile(c, t, args, count);

  if (count == 2) {
    ResolvePath(c, t, sizeof t);
    ExitProgram(c, uint16_t(LaunchCommand(c, "vane", t)));
  }

  const char* p = args[2];
  while (*p && !IsDigit(uint8_t(*p))) ++p;
  if (!*p) {
    c.platform->process->ExplainEnd(SilentEnd::kNoLineNumber, args[2], 0);
    ExitProgram(c, 1);
  }
  uint16_t line = 0;
  while (IsDigit(uint8_t(*p))) line = uint16_t(line * 10u + uint16_t(*p++ - '0'));
  if (line == 0) {
    StreamWrite(*c.platform, kStdErr, kMsgWrongLine);
    ExitProgram(c, 1);
  }
  c.settings.JumpLine = line;
  TagJump(c, t);
}

}  // namespace ko
