// Window frames: ten sets of double-byte characters, and the PC-9800's
// single-byte graphic frame.
#include "console/color_block.h"
#include "console/machine.h"
#include "console/screen.h"
#include "console/window.h"
#include "base/context.h"

namespace ko {
namespace {

enum : uint8_t { kTopLeft, kTop, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight };

// A top or bottom line: corner, a fill for every two columns short of the
// corners' four, corner.
void FrameLine(Ctx& c, const char (*set)[3], uint8_t first, int16_t row, int16_t col, int16_t width) {
  MoveCursor(c, row, col);
  WriteRaw(c, set[first]);
  for (int16_t i = 0; i < width - 4; i = int16_t(i + 2)) WriteRaw(c, set[first + 1]);
  WriteRaw(c, set[first + 2]);
}

void AnkLine(Ctx& c, uint8_t left, uint8_t right, int16_t row, int16_t col, int16_t width) {
  MoveCursor(c, row, col);
  RepeatChar(c, left, 1);
  RepeatChar(c, 0x95, uint16_t(width - 2));
  RepeatChar(c, right, 1);
}

}  // namespace

const char FrameStyleTable[10][8][3] = {
    {"\x84\xa1", "\x84\x9f", "\x84\xa2", "\x84\xa0", "\x84\xa0", "\x84\xa4", "\x84\x9f", "\x84\xa3"},
    {"\x86\xae", "\x86\xa2", "\x86\xb2", "\x86\xa4", "\x86\xa4", "\x86\xb6", "\x86\xa2", "\x86\xba"},
    {"\xec\x72", "\xec\x73", "\xec\x74", "\xec\x75", "\xec\x76", "\xec\x77", "\xec\x78", "\xec\x79"},
    {"\xec\x52", "\xec\x53", "\xec\x54", "\xec\x55", "\xec\x56", "\xec\x57", "\xec\x58", "\xec\x59"},
    {"\xec\x5a", "\xec\x5b", "\xec\x5c", "\xec\x5d", "\xec\x5e", "\xec\x5f", "\xec\x60", "\xec\x61"},
    {"\xec\x62", "\xec\x63", "\xec\x64", "\xec\x65", "\xec\x66", "\xec\x67", "\xec\x68", "\xec\x69"},
    {"\xec\x6a", "\xec\x6b", "\xec\x6c", "\xec\x6d", "\xec\x6e", "\xec\x6f", "\xec\x70", "\xec\x71"},
    {"\xec\x7a", "\xec\x7b", "\xec\x7c", "\xec\x7d", "\xec\x7e", "\xec\x80", "\xec\x81", "\xec\x82"},
    {"\xec\x83", "\xec\x84", "\xec\x85", "\xec\x86", "\xec\x87", "\xec\x88", "\xec\x89", "\xec\x8a"},
    {"\xec\x8b", "\xec\x8c", "\xec\x8d", "\xec\x8e", "\xec\x8f", "\xec\x90", "\xec\x91", "\xec\x92"},
};

void DrawFrame(Ctx& c, int16_t col, int16_t row, int16_t width, int16_t height) {
  // A style outside 0 to 9 (a negative F switch) is drawn as style 0.
  uint16_t style = uint16_t(c.console.FrameStyle) > 9 ? 0 : uint16_t(c.console.FrameStyle);
  if (c.console.MachineKind == kMachinePc98 && style == 0) {
    DrawFrameAnk(c, col, row, width, height);
    return;
  }
  if (width < 4 || height < 4) return;
  const char(*set)[3] = FrameStyleTable[style];
  SetColor(c, ColorValue(kItemWinbox));
  FrameLine(c, set, kTopLeft, row, col, width);
  for (int16_t r = int16_t(row + 1); r < row + height - 1; ++r) {
    MoveCursor(c, r, col);
    WriteRaw(c, set[kLeft]);
    MoveCursor(c, r, int16_t(col + width - 2));
    WriteRaw(c, set[kRight]);
  }
  FrameLine(c, set, kBottomLeft, int16_t(row + height - 1), col, width);
  SetColor(c, "");
}

void DrawFrameAnk(Ctx& c, int16_t col, int16_t row, int16_t width, int16_t height) {
  if (width < 2 || height < 2) return;
  SetColor(c, ColorValue(kItemWinbox));
  AnkLine(c, 0x9C, 0x9D, row, col, width);
  for (int16_t r = int16_t(row + 1); r < row + height - 1; ++r) {
    MoveCursor(c, r, col);
    RepeatChar(c, 0x96, 1);
    MoveCursor(c, r, int16_t(col + width - 1));
    RepeatChar(c, 0x96, 1);
  }
  AnkLine(c, 0x9E, 0x9F, int16_t(row + height - 1), col, width);
  SetColor(c, "");
}

}  // namespace ko
