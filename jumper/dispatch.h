// Chooses what the run is from the arguments left after the switches.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// args[0] is the program; args[1] the target (a tag file or another path,
// optionally archive;member), args[2] the jump line, then further arguments.
[[noreturn]] void Dispatch(Ctx& c, char** args, int16_t count);

}  // namespace ko
