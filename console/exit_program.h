// The one way out of a KOJRUN run.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// Ends the run: the exit hook (c.OnExit), colours, function keys and cursor
// back as the user had them, then the exit code. Never returns.
[[noreturn]] void ExitProgram(Ctx& c, uint16_t code);

}  // namespace ko
