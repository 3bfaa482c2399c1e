// Stand-ins for the parts of the jumper that are still being built: each
// ends the run with a one-line message and exit code 1. Whoever builds one
// removes its stand-in here.
#include "console/machine.h"
#include "jumper/command_edit.h"
#include "jumper/context.h"
#include "jumper/launch_command.h"
#include "jumper/messages.h"
#include "jumper/run_per_tag.h"
#include "jumper/tag_jump.h"
#include "lineinput/command_table.h"
#include "platform/cstr.h"
#include "platform/stream.h"
#include "search/search_dialog.h"

namespace ko {
namespace {

[[noreturn]] void NotYet(Ctx& c) {
  StreamWrite(*c.p, kStdErr, kMsgNotYet);
  ExitProgram(c, 1);
}

}  // namespace

int16_t SearchDialog(Ctx& c, const char*) { NotYet(c); }

}  // namespace ko
