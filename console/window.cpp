// Pop-up windows: room made below the cursor line, the frame, the title and
// the input position.
#include "console/window.h"

#include "console/exit_program.h"
#include "console/bios_data.h"
#include "console/screen.h"
#include "base/context.h"
#include "base/messages.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {
namespace {

// The cursor, 1-based. A console that does not answer "\e[6n" leaves the
// BIOS of the IBM kinds to ask; false when neither can tell.
bool CursorNow(Ctx& c, uint8_t* row, uint8_t* col) {
  if (QueryCursor(c, row, col) != 0 && (c.console.MachineKind < 0 || !c.platform->video->VideoGetCursor(row, col)))
    return false;
  ++*row;
  ++*col;
  return true;
}

// An IBM-compatible BIOS tells the text columns; a framed window wider
// than that would break its frame, so the run ends with a message instead.
void CheckScreenWidth(Ctx& c, uint8_t width) {
  if (width == 0 || c.console.MachineKind < 0) return;
  uint8_t mode, columns;
  if (!c.platform->video->VideoGetMode(&mode, &columns) || columns >= width) return;
  StreamPrintf(*c.platform, kStdErr, kMsgScreenTooNarrow, columns, width);
  ExitProgram(c, 1);
}

// An IBM console wraps as soon as the last column is written, so a frame
// whose bottom line ends there on the last row scrolls the screen: the BIOS
// cursor then stands on column 1 of the bottom row, not of the row below,
// and the box has moved up with the screen.
void FollowFrameScroll(Ctx& c, const WindowGeometryRow& g, uint8_t win_col, uint8_t* win_row) {
  uint8_t row, col;
  if (c.console.MachineKind < 0 || g.width == 0 || win_col + g.width - 1 < kScreenColumns) return;
  if (!c.platform->video->VideoGetCursor(&row, &col) || col != 0) return;
  int16_t below = int16_t(*win_row + g.height), now = int16_t(row + 1);
  if (now < below) *win_row = uint8_t(*win_row - (below - now));
}

}  // namespace

const WindowGeometryRow WindowGeometry[4] = {
    {80, 5, 0, 5, 2, 1, 2, 3},
    {0, 2, 0, 2, 0, 0, 0, 1},
    {0, 1, 0, 1, 0, 0, 127, 127},
    {0, 1, 0, 1, 0, 0, 0, 0},
};

void OpenWindow(Ctx& c, uint8_t* in_col, uint8_t* in_row, uint8_t* win_col, uint8_t* win_row, WindowKind kind,
                const char* title) {
  const WindowGeometryRow& g = WindowGeometry[kind < 4 ? kind : 0];
  CheckScreenWidth(c, g.width);
  HideCursor(c);
  if (g.height > 1) {
    for (uint8_t i = 1; i < g.height; ++i) c.platform->console->FastConsoleOut('\n');
    ScreenPrintf(c, "\x1b[%dA", g.height - 1);
  }
  if (!CursorNow(c, win_row, win_col)) {
    // Nobody knows where the cursor is: the dialog gets a cleared screen.
    ScreenPrintf(c, "\x1b[2J\x1b[1;1H");
    *win_row = *win_col = 1;
  }
  DrawFrame(c, *win_col, *win_row, g.width, g.height);
  FollowFrameScroll(c, g, *win_col, win_row);
  ScreenPrintf(c, "\x1b[%d;%dm", 0, 0);
  MoveCursor(c, int16_t(*win_row + g.title_row), int16_t(*win_col + g.title_col));
  WriteRaw(c, title);
  if (g.input_col == 127 && g.input_row == 127) {
    // Just after the title, where the cursor now stands.
    if (!CursorNow(c, in_row, in_col)) {
      *in_row = uint8_t(*win_row + g.title_row);
      *in_col = uint8_t(*win_col + g.title_col + StrLen(title));
    }
    return;
  }
  *in_row = uint8_t(*win_row + g.input_row);
  *in_col = uint8_t(*win_col + g.input_col);
  MoveCursor(c, *in_row, *in_col);
}

void CursorBelowWindow(Ctx& c, int16_t row, int16_t col) {
  MoveCursor(c, int16_t(row - 1), col);
  ScreenPrintf(c, "\n");
}

}  // namespace ko
