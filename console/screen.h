// Screen output: colour, raw strings, repeated characters, positioned
// strings (with the PC-9800 video-memory writer), cursor form and the
// cursor-position query. Formatted output goes to the standard error stream.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// Formatted screen output on the standard error stream ("\n" as CR LF).
void ScreenPrintf(Ctx& c, const char* fmt, ...);
// "\e[%d;%dH": the console cursor to a 1-based row and column.
void MoveCursor(Ctx& c, int16_t row, int16_t col);
void SetColor(Ctx& c, const char* attr);
void WriteRaw(Ctx& c, const char* s);
void RepeatChar(Ctx& c, uint16_t ch, uint16_t n);
void WriteAt(Ctx& c, uint8_t row, uint8_t col, const char* s);
void VramWriteString(Ctx& c, uint16_t x, uint16_t y, const char* s);
void VramPutCell(Ctx& c, uint16_t x, uint16_t y, uint16_t code);
void SetCursorForm(Ctx& c, uint16_t top, uint16_t bottom, uint16_t blink);
// 0 and the 0-based position, or 1 on a missing, malformed or over-long
// reply. Keys typed around the reply are kept (KeepTypedByte).
int16_t QueryCursor(Ctx& c, uint8_t* row, uint8_t* col);
// "\e[>5h" / "\e[>5l" unless NoCursorToggle is set.
void HideCursor(Ctx& c);
void ShowCursor(Ctx& c);

}  // namespace ko
