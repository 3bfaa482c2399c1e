// Editing a command before it is handed off, while CTRL is held.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// The jump command: when CTRL is held, pre-fills out (size bytes) with the
// editing form for file, archive and line, lets the user edit it (emptied on
// ESC) and returns true; returns false when CTRL is not held.
bool EditJumpCommand(Ctx& c, const char* file, const char* archive, int16_t line, char* out, uint16_t size);
// LaunchCommand's text (size bytes, edited in place): true when CTRL was held.
bool EditLaunchCommand(Ctx& c, char* text, uint16_t size);

}  // namespace ko
