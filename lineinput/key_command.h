// The function keys of the line editor: a command from the command table,
// run at once ("!", "!#" on a cleared screen) or put in place of the text.
#pragma once
#include "console/keyboard.h"
#include "lineinput/edit_state.h"

namespace ko {

struct Ctx;

// k is F1 to F10, alone, with Shift or with Ctrl, End (HELP) or 0x1F.
void RunKeyCommand(Ctx& c, EditState& e, KeyCode k);

}  // namespace ko
