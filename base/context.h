// One run of the jumper: the platform, the settings, the console state and
// the 32 KB work buffer, reached through one context.
#pragma once
#include <stdint.h>

#include "base/console_state.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace ko {

enum : uint16_t { kWorkSize = 32768 };

struct Ctx;

// What must be put back whichever way a run ends (the tag file's stamp):
// ExitProgram calls fn once, before anything else.
struct ExitHook {
  void (*fn)(Ctx& c, void* arg);
  void* arg;
};

struct Ctx {
  Platform* platform;
  ExitHook OnExit;
  Settings settings;
  ConsoleState console;
  // The work buffer shared by the index, the entry parser and the jump command.
  uint8_t Work[kWorkSize];
};

}  // namespace ko
