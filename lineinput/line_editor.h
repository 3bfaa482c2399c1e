// The line editor: a pop-up window with a title and a field of fixed width,
// Shift-JIS-safe editing, the shared history and the function-key commands.
#pragma once
#include <stdint.h>

#include "console/keyboard.h"
#include "console/window.h"
#include "platform/platform.h"

namespace ko {

struct Ctx;

// text must have width + 1 bytes and two writable bytes in front of it.
// Returns the key that ended the input: 27 for ESC, kKeyFinish for Ctrl+N
// or an accepting key with SHIFT, else the accepting key. Ctrl+C ends the
// program.
KeyCode EditLine(Ctx& c, char* text, int8_t cursor, int8_t width, uint8_t insert, int8_t colour, const char* title,
                 WindowKind kind);

// Moves the bytes at pos to size - n - 1 up by n (the last n bytes of the
// range are lost): 0; 1 when size - pos is not greater than n (nothing moves).
int16_t OpenGap(char* range, uint16_t size, uint16_t pos, uint16_t n);
// Moves the bytes at pos + n to size - 1 down by n (the last n bytes keep
// their values): 0; 1 when size - pos is not greater than n.
int16_t CloseGap(char* range, uint16_t size, uint16_t pos, uint16_t n);
// CloseGap on far memory (the history lists).
int16_t CloseGapFar(Ctx& c, FarPtr range, uint16_t size, uint16_t pos, uint16_t n);

}  // namespace ko
