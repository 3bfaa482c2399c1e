// With CTRL held, the command about to be handed off is shown in the line
// editor first; ESC empties it.
#include "jumper/command_edit.h"

#include "console/keyboard.h"
#include "base/context.h"
#include "base/messages.h"
#include "base/text.h"
#include "lineinput/command_table.h"
#include "lineinput/line_editor.h"
#include "platform/cstr.h"
#include "platform/format.h"

namespace ko {
namespace {

enum : uint16_t { kEditBufferSize = kArgTextSize };

bool CtrlHeld(Ctx& c) {
  uint8_t shift;
  GetShiftState(c, &shift);
  return shift & kShiftCtrl;
}

// text lies in a buffer of kEditBufferSize bytes with two bytes in front.
void EditCommand(Ctx& c, char* text) {
  if (EditLine(c, text, -1, 76, 1, int8_t(c.settings.EdRight), kTitleCommand, 0) == kEsc) text[0] = 0;
}

}  // namespace

bool EditJumpCommand(Ctx& c, const char* file, const char* archive, int16_t line, char* out, uint16_t size) {
  if (!CtrlHeld(c)) return false;
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(file, drive, dir, name, ext);
  char word[kCommandSize];
  LookupCommand(c, ext, word);

  char buf[2 + kEditBufferSize];
  char* text = buf + 2;
  if (*archive)
    Format(text, kEditBufferSize, "%s %s;%s -%d ", word, archive, file, line);
  else
    Format(text, kEditBufferSize, c.settings.PlusSplit ? "%s %s+%d " : "%s %s -%d ", word, file, line);
  EditCommand(c, text);
  StrCopy(out, size, text);
  return true;
}

bool EditLaunchCommand(Ctx& c, char* text, uint16_t size) {
  if (!CtrlHeld(c)) return false;
  char buf[2 + kEditBufferSize];
  StrCopy(buf + 2, kEditBufferSize, text);
  EditCommand(c, buf + 2);
  StrCopy(text, size, buf + 2);
  return true;
}

}  // namespace ko
