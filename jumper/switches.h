// The switch loop of the command line.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// Reads the switches from args[*first] on; *first ends on the first
// argument that is not a switch. Switch words are upper-cased in place.
void ReadSwitches(Ctx& c, char** args, int16_t count, int16_t* first);

}  // namespace ko
