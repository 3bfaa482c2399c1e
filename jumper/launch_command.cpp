#include "jumper/launch_command.h"

#include "jumper/command_edit.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "jumper/handoff.h"
#include "base/messages.h"
#include "base/safe_name.h"
#include "platform/cstr.h"

namespace ko {

int16_t LaunchCommand(Ctx& c, const char* tmpl, const char* arg) {
  // The argument takes the place of the template's first "%s" ("%%" gives
  // one '%'); a template without one gets the argument after a blank.
  if (!IsSafeName(c, arg)) {
    ReportRefusedName(c, kMsgNameUnsafe, arg);
    ExitProgram(c, 1);
  }
  char text[kArgTextSize];
  text[0] = 0;
  char one[2] = {0, 0};
  bool used = false, fit = true;
  for (const char* p = tmpl; *p; ++p) {
    if (p[0] == '%' && p[1] == 's' && !used) {
      fit = fit && StrAppend(text, sizeof text, arg);
      used = true;
      ++p;
      continue;
    }
    if (p[0] == '%' && p[1] == '%') ++p;
    one[0] = *p;
    fit = fit && StrAppend(text, sizeof text, one);
  }
  if (!used) fit = fit && StrAppend(text, sizeof text, " ") && StrAppend(text, sizeof text, arg);
  if (!fit) CommandTooLong(c);
  EditLaunchCommand(c, text, sizeof text);
  if (!StrAppend(text, sizeof text, "\r\n")) CommandTooLong(c);
  HandOff(c, text);
  return 0;
}

}  // namespace ko
