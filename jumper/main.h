// The jumper's main routine: start-up, the switches and the dispatch.
#pragma once
#include "platform/platform.h"

namespace ko {

struct Ctx;

// Runs KOJRUN in the given context (which it initialises); ends through
// ExitProgram.
[[noreturn]] void KojrunMain(Ctx& c, int argc, char** argv);

// The DOS-style entry of the host edition and the DOS build: a context in
// static storage, then KojrunMain.
int KojrunEntry(Platform& p, int argc, char** argv);

}  // namespace ko
