// A command line run through the command interpreter.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// Runs line and waits for it; its status, or ProcessService::kRunNotStarted when
// the command interpreter could not be started, which is then reported on
// the standard error stream, or ProcessService::kRunTooLong (not reported) when
// the line does not fit the interpreter's command line.
int16_t RunCommandLine(Ctx& c, const char* line);

}  // namespace ko
