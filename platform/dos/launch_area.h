// What a DOS launcher does around its child: lend it a hand-off area, pass
// the area's segment with the "*" switch in the command tail, and read the
// records the child left at offset 0080h. Shared by KOLAUNCH and the test
// driver KODRV.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko::dos {

enum : uint16_t { kTailRoom = 127 };  // text bytes of a command tail, its CR included

// A new area filled with EEh: its segment, 0 when DOS has no memory.
uint16_t LendArea(Platform& p);

// The command tail (length byte, text, CR): " -*" and the area's segment
// as four characters '@' plus a hexadecimal digit (when area is not 0),
// then each argument after a blank. False when it does not fit.
bool BuildTail(uint16_t area, int argc, char** argv, uint8_t* tail);

}  // namespace ko::dos
