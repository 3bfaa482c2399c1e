// The state of one call of the line editor, in one plain record: the text
// and its cursor, the mode, the window, the undo text and the history.
#pragma once
#include <stdint.h>

#include "console/window.h"
#include "platform/platform.h"

namespace ko {

// The widest field (127) and its terminator.
enum : uint16_t { kEditTextSize = 128 };

struct HistoryState {
  int16_t available;
  // The list in the mapped page: its first slot and the slot size.
  FarPtr list;
  uint16_t slot;
  int16_t count, pos;
  uint8_t filtering;
  char recalled[kEditTextSize];
  char prefix[kEditTextSize];
};

struct EditState {
  char* text;
  int16_t width, pos, len;
  uint8_t insert;
  // The shift state read with the last key.
  uint8_t shift;
  int8_t colour;
  WindowKind kind;
  const char* title;
  uint8_t in_col, in_row, win_col, win_row;
  char undo[kEditTextSize];
  HistoryState hist;
};

// Cuts s to width bytes, one less when a double-byte character begins at
// width - 1; s must have width + 1 bytes.
void CutToWidth(char* s, int16_t width);

}  // namespace ko
