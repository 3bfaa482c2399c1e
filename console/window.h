// Pop-up windows and their frames.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

typedef uint16_t WindowKind;

struct WindowGeometryRow {
  uint8_t width, height, close_col, close_row, title_col, title_row, input_col, input_row;
};
extern const WindowGeometryRow WindowGeometry[4];
// Ten sets of eight double-byte characters (as "\x84\xa1" strings).
extern const char FrameStyleTable[10][8][3];

void OpenWindow(Ctx& c, uint8_t* in_col, uint8_t* in_row, uint8_t* win_col, uint8_t* win_row, WindowKind kind,
                const char* title);
void DrawFrame(Ctx& c, int16_t col, int16_t row, int16_t width, int16_t height);
void DrawFrameAnk(Ctx& c, int16_t col, int16_t row, int16_t width, int16_t height);
void CursorBelowWindow(Ctx& c, int16_t row, int16_t col);

}  // namespace ko
