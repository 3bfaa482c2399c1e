// Colour, raw strings, repeated characters and positioned strings.
#include "console/screen.h"

#include <stdarg.h>

#include "console/bios_data.h"
#include "console/machine.h"
#include "base/context.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {

void ScreenPrintf(Ctx& c, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  StreamPrintfV(*c.platform, kStdErr, fmt, ap);
  va_end(ap);
}

void MoveCursor(Ctx& c, int16_t row, int16_t col) { ScreenPrintf(c, "\x1b[%d;%dH", row, col); }

void SetColor(Ctx& c, const char* attr) { ScreenPrintf(c, "\x1b[%sm", attr); }

void WriteRaw(Ctx& c, const char* s) {
  while (*s) c.platform->console->FastConsoleOut(uint8_t(*s++));
}

void RepeatChar(Ctx& c, uint16_t ch, uint16_t n) {
  if (n == 0) return;
  if (c.console.MachineKind != kMachinePc98) {
    while (n--) c.platform->console->FastConsoleOut(uint8_t(ch));
    return;
  }
  // Straight into text video memory at the console driver's cursor, which
  // moves on by n columns; the display controller's cursor stays.
  uint8_t row = c.platform->memory->Peek8(kConsoleCursorRow);
  uint8_t col = c.platform->memory->Peek8(kConsoleCursorColumn);
  c.platform->memory->Poke8(kConsoleCursorColumn, uint8_t(col + n));
  uint16_t base = QueryHiresText(c) ? kHiresTextVramSeg : kTextVramSeg;
  uint16_t attr = c.platform->memory->Peek8(kConsoleAttribute);
  for (uint16_t off = uint16_t((row * kScreenColumns + col) * 2); n--; off += 2) {
    c.platform->memory->Poke16(FarPtr(base, off), ch);
    c.platform->memory->Poke16(FarPtr(uint16_t(base + kAttrPlaneParagraphs), off), attr);
  }
}

void WriteAt(Ctx& c, uint8_t row, uint8_t col, const char* s) {
  if (c.console.MachineKind != kMachinePc98 || c.console.HiresText) {
    MoveCursor(c, row, col);
    WriteRaw(c, s);
    return;
  }
  VramWriteString(c, uint16_t(col - 1), uint16_t(row - 1), s);
  MoveCursor(c, row, int16_t(col + StrLen(s)));
}

void HideCursor(Ctx& c) {
  if (!c.console.NoCursorToggle) StreamWrite(*c.platform, kStdErr, "\x1b[>5h");
}

void ShowCursor(Ctx& c) {
  if (!c.console.NoCursorToggle) StreamWrite(*c.platform, kStdErr, "\x1b[>5l");
}

}  // namespace ko
