// One run of the jumper: the platform, the settings, the console state and
// the 32 KB work buffer, reached through one context.
#pragma once
#include <stdint.h>

#include "base/console_state.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace ko {

enum : uint16_t { kWorkSize = 32768 };

struct Ctx {
  Platform* platform;
  Settings settings;
  ConsoleState console;
  // The work buffer shared by the index, the entry parser and the jump command.
  uint8_t Work[kWorkSize];
};

}  // namespace ko
