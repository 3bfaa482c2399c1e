// Chooses what the run is from the arguments left after the switches.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// args[0] is the program; args[1..count-1] are A1, A2, ...
[[noreturn]] void Dispatch(Ctx& c, char** args, int16_t count);

}  // namespace ko
