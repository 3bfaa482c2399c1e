// A command line run through the command interpreter.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// Runs line and waits for it; its status, or -1 when the command
// interpreter could not be started, which is then reported on the standard
// error stream.
int16_t RunCommandLine(Ctx& c, const char* line);

}  // namespace ko
