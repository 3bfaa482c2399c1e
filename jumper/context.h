// One run of the jumper: the platform, the settings, the console state and
// the 32 KB work buffer, reached through one context.
#pragma once
#include <stdint.h>

#include "console/console_state.h"
#include "jumper/settings.h"
#include "platform/platform.h"

namespace ko {

enum : uint16_t { kWorkSize = 32768 };

struct Ctx {
  Platform* p;
  Settings s;
  ConsoleState con;
  // The work buffer shared by the index, the entry parser and the jump command.
  uint8_t Work[kWorkSize];
};

// Ends the run: colours, function keys and cursor back as the user had
// them, then the exit code. Never returns.
[[noreturn]] void ExitProgram(Ctx& c, uint16_t code);

}  // namespace ko
