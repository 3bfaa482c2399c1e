// The entry each DOS executable provides: the start-up code calls it with
// the platform and the arguments (argument 0 the program's path); its
// result is the exit code.
#pragma once
#include "platform/platform.h"

extern "C" int KoProgramEntry(ko::Platform& p, int argc, char** argv);
