// The real-mode MS-DOS platform: one final object per service and the
// table that points at them.
#pragma once
#include "platform/platform.h"

namespace ko::dos {

// The platform of the program whose PSP is psp, built on the first call.
Platform& DosPlatform(uint16_t psp);

}  // namespace ko::dos
