// The single-command form of the launcher's hand-off area.
#pragma once
#include <stdint.h>

#include "base/handoff_area.h"

namespace ko {

struct Ctx;

// Writes the length byte, "/C " and the text (CR LF included) at offset
// 0x0080 of LauncherSegment, the rest of its 118 bytes zero; nothing
// without a segment. A text with a CR or LF before its final CR LF ends
// the run with the refused-name message, one longer than 117 bytes with
// CommandTooLong; the area stays untouched.
void HandOff(Ctx& c, const char* text);
[[noreturn]] void CommandTooLong(Ctx& c);

}  // namespace ko
