// Opening a file whose bytes a program reads as data.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

// Platform::Open, except that a device (CON, AUX, a name of the NUL device:
// its reads may wait for ever or never end) counts as a file that cannot be
// opened: access denied, nothing left open. own_file: a file the program
// names and writes itself (Platform::OpenOwnFile).
int16_t OpenDiskFile(Platform& p, const char* path, uint8_t mode, bool own_file = false);

}  // namespace ko
