// The line editor: a pop-up window with a title and a field of fixed width,
// Shift-JIS-safe editing, the shared history and the function-key commands.
#pragma once
#include <stdint.h>

#include "console/keyboard.h"
#include "console/window.h"

namespace ko {

struct Ctx;

// text must have width + 1 bytes and two writable bytes in front of it.
KeyCode EditLine(Ctx& c, char* text, int8_t cursor, int8_t width, uint8_t insert, int8_t colour,
                 const char* title, WindowKind kind);

int16_t OpenGap(Ctx& c, uint32_t range, uint16_t size, uint16_t pos, uint16_t n);
int16_t CloseGap(Ctx& c, uint32_t range, uint16_t size, uint16_t pos, uint16_t n);

}  // namespace ko
