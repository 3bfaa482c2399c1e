// EditLine: start, the edit cycle with its redraw and typing, the key
// table, and the end. The editing itself is in edit_ops.cpp.
#include "lineinput/line_editor.h"

#include "console/screen.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "console/keyboard.h"
#include "base/text.h"
#include "lineinput/edit_ops.h"
#include "lineinput/history.h"
#include "lineinput/key_command.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// Returned by the key table when the input goes on.
enum : KeyCode { kGoOn = kNoKey };

void Redraw(Ctx& c, EditState& e, bool typing) {
  HideCursor(c);
  SetCursorForm(c, e.insert ? 8 : 0, 15, 16);
  if (typing) HideCursor(c);
  if (e.colour) ScreenPrintf(c, "\x1b[%d;%dm", c.settings.EdLeft, c.settings.EdAttr);
  WriteAt(c, e.in_row, e.in_col, e.text);
  if (e.colour) ScreenPrintf(c, "\x1b[%d;%dm", e.colour, c.settings.EdAttr);
  RepeatChar(c, ' ', uint16_t(e.width - e.len));
  int16_t col = int16_t(e.in_col + e.pos);
  MoveCursor(c, e.in_row, col >= 80 ? 80 : col);
}

// The cursor shows only while a key is awaited.
KeyCode NextKey(Ctx& c, EditState& e) {
  ShowCursor(c);
  KeyCode k = WaitKey(c);
  HideCursor(c);
  GetShiftState(c, &e.shift);
  return k;
}

bool IsTrailByte(KeyCode k) { return k >= 0x40 && k <= 0xFC && k != 0x7F; }

// Typing, as long as printable bytes come and the field has room; no redraw
// while further keys are waiting. Returns the first key that is no typing.
KeyCode Type(Ctx& c, EditState& e, KeyCode k) {
  // k is the second byte of the character whose lead byte came just before
  // (it may look like a lead byte itself).
  bool second = false;
  while (k >= 0x20 && k <= 0xFC && e.pos < e.width) {
    if (!second && IsLeadByte(uint8_t(k)) && e.pos == e.width - 1) {
      // No room for both bytes: the character is refused whole.
      k = NextKey(c, e);
      if (IsTrailByte(k)) k = NextKey(c, e);
      continue;
    }
    TypeByte(e, uint8_t(k), second);
    second = !second && IsLeadByte(uint8_t(k));
    if (!KeyWaiting(c)) Redraw(c, e, true);
    k = NextKey(c, e);
  }
  return k;
}

KeyCode Accept(Ctx& c, EditState& e, KeyCode result) {
  if (e.hist.available && e.text[0]) AddHistory(c, e.hist, e.text);
  return result;
}

KeyCode End(Ctx& c, EditState& e, KeyCode result);

// The key table, its rows in order: the first row whose key and condition
// hold is carried out. kGoOn unless the key ends the input.
KeyCode ApplyKey(Ctx& c, EditState& e, KeyCode k) {
  const bool shift = e.shift & kShiftShift;
  if (k == kCtrlA || k == kCtrlK || (k == kKeyLeft && shift)) {
    e.pos = 0;
  } else if (k == kCtrlC) {
    // The program ends, with the cursor below the window as after Enter,
    // so that what comes next is not written into the box.
    End(c, e, 0);
    ExitProgram(c, 0);
  } else if (k == kKeyDel && shift) {
    e.text[e.pos] = 0;
    e.len = e.pos;
  } else if (k == kBackspace && shift) {
    if (e.pos > 0) DeleteToStart(e);
  } else if (k == kCtrlF || k == kCtrlL || (k == kKeyRight && shift)) {
    e.pos = e.len;
  } else if ((k == kKeyRight || k == kCtrlD) && e.pos < e.len) {
    MoveRight(e);
  } else if ((k == kKeyLeft || k == kCtrlS) && e.pos > 0) {
    MoveLeft(e);
  } else if ((k == kKeyDel || k == kCtrlG) && e.pos < e.len) {
    DeleteAtCursor(e);
  } else if (k == kBackspace && e.pos > 0) {
    DeleteBeforeCursor(e);
  } else if (k == kCtrlY) {
    e.text[0] = 0;
    e.pos = e.len = 0;
  } else if (k == kKeyIns || k == kCtrlV) {
    e.insert = !e.insert;
  } else if (k == kEsc) {
    return kEsc;
  } else if (k == kEnter || k == kTab || k == kKeyPgUp || k == kKeyPgDn) {
    return Accept(c, e, shift ? KeyCode(kKeyFinish) : k);
  } else if (k == kCtrlN) {
    return Accept(c, e, kKeyFinish);
  } else if (k == kKeyHome || k == kCtrlZ) {
    SetText(e, e.undo);
    StrCopy(e.hist.recalled, sizeof e.hist.recalled, e.undo);
  } else if (k == kKeyCtrlHome || k == kCtrlAt) {
    StrCopy(e.undo, sizeof e.undo, e.text);
  } else if ((k == kKeyUp || k == kCtrlE) && e.hist.available) {
    StepHistory(c, e, kHistoryOlder);
  } else if ((k == kKeyDown || k == kCtrlX) && e.hist.available) {
    StepHistory(c, e, kHistoryNewer);
  } else if ((k >= kKeyF1 && k <= kKeyF10) || (k >= kKeyShiftF1 && k <= kKeyCtrlF10) || k == kKeyEnd ||
             k == kCtrlUnderscore) {
    RunKeyCommand(c, e, k);
  }
  return kGoOn;
}

KeyCode End(Ctx& c, EditState& e, KeyCode result) {
  if (e.colour) SetColor(c, "");
  SetCursorForm(c, 0, 15, 16);
  HideCursor(c);
  const WindowGeometryRow& g = WindowGeometry[e.kind];
  CursorBelowWindow(c, e.win_row + g.close_row, e.win_col + g.close_col);
  return result;
}

}  // namespace

KeyCode EditLine(Ctx& c, char* text, int8_t cursor, int8_t width, uint8_t insert, int8_t colour, const char* title,
                 WindowKind kind) {
  EditState e;
  e.text = text;
  e.width = width < 1 ? 1 : width;
  e.insert = insert;
  e.colour = colour;
  e.title = title;
  e.kind = kind < 4 ? kind : 0;
  e.shift = 0;
  CutToWidth(text, e.width);
  StrCopy(e.undo, sizeof e.undo, text);
  StrCopy(e.hist.recalled, sizeof e.hist.recalled, text);
  StartHistory(c, e.hist);
  text[-2] = text[-1] = 0;
  OpenWindow(c, &e.in_col, &e.in_row, &e.win_col, &e.win_row, e.kind, title);
  text[e.width] = 0;
  e.len = int16_t(StrLen(text));
  // Any negative position (-1 above all) means the end of the text.
  e.pos = uint16_t(int16_t(cursor)) > uint16_t(e.len) ? e.len : cursor;
  // Never inside a double-byte character.
  if (e.pos > 0 && IsLeadByteAt(text, int16_t(e.pos - 1))) --e.pos;

  for (;;) {
    if (e.width == 1) e.pos = 0;
    Redraw(c, e, false);
    KeyCode k = Type(c, e, NextKey(c, e));
    KeyCode result = ApplyKey(c, e, k);
    if (result != kGoOn) return End(c, e, result);
  }
}

}  // namespace ko
