// The host edition's platform: the DOS layer over POSIX, the terminal, the
// environment, the host shell as command interpreter, and the launcher's
// area when a launcher lends one.
#pragma once
#include "platform/platform.h"

namespace ko::host {

// A program's DOS-style entry: argument 0 is the program file as a DOS path.
typedef int (*DosEntry)(Platform& p, int argc, char** argv);

// Sets up the host platform, turns the host arguments into DOS form, runs
// the entry and ends the process with its exit code.
int RunDosProgram(int argc, char** argv, DosEntry entry);

}  // namespace ko::host
