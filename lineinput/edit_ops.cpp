#include "lineinput/edit_ops.h"

#include "base/text.h"
#include "lineinput/line_editor.h"
#include "platform/cstr.h"

namespace ko {

void CutToWidth(char* s, int16_t width) { s[IsLeadByteAt(s, int16_t(width - 1)) ? width - 1 : width] = 0; }

namespace {

// 2 when a whole double-byte character begins at i, else 1.
int16_t CharLenAt(const char* t, int16_t i) { return IsLeadByteAt(t, i) && t[i + 1] ? 2 : 1; }

}  // namespace

void TypeByte(EditState& e, uint8_t k, bool second) {
  char* t = e.text;
  const int16_t w = e.width;
  if (e.insert) {
    // The character that would be cut in two at the end becomes blanks. The
    // characters are counted from the cursor, which stands on a character
    // boundary of the text behind it even between the two bytes of one.
    if (e.pos <= w - 2 && IsLeadByteAt(t + e.pos, int16_t(w - 2 - e.pos))) t[w - 2] = t[w - 1] = ' ';
    OpenGap(t, uint16_t(w), uint16_t(e.pos), 1);
    t[e.pos++] = char(k);
    if (e.len == w)
      t[w] = 0;
    else
      ++e.len;
  } else {
    // Never leave half of a double-byte character behind the typed byte; a
    // second byte takes the place its lead byte already made room for.
    int16_t half = IsLeadByte(k) ? int16_t(e.pos + 1) : e.pos;
    if (!second && IsLeadByteAt(t, half) && t[half + 1]) t[half + 1] = ' ';
    t[e.pos++] = char(k);
    if (e.pos > e.len) {
      t[e.pos] = 0;
      e.len = e.pos;
    }
  }
  if (w == 1) e.pos = 0;
}

void MoveLeft(EditState& e) {
  e.pos = int16_t(e.pos - (e.pos >= 2 && IsLeadByteAt(e.text, int16_t(e.pos - 2)) ? 2 : 1));
}

void MoveRight(EditState& e) { e.pos = int16_t(e.pos + CharLenAt(e.text, e.pos)); }

void DeleteAtCursor(EditState& e) {
  int16_t n = CharLenAt(e.text, e.pos);
  CloseGap(e.text, uint16_t(e.width + 1), uint16_t(e.pos), uint16_t(n));
  e.len = int16_t(e.len - n);
}

void DeleteBeforeCursor(EditState& e) {
  for (int16_t i = 0; i < 2; ++i) {
    --e.pos;
    CloseGap(e.text, uint16_t(e.width + 1), uint16_t(e.pos), 1);
    --e.len;
    // Behind a double-byte character its lead byte goes too.
    if (e.pos == 0 || !IsLeadByteAt(e.text, int16_t(e.pos - 1))) break;
  }
}

void DeleteToStart(EditState& e) {
  CloseGap(e.text, uint16_t(e.width + 1), 0, uint16_t(e.pos));
  e.len = int16_t(e.len - e.pos);
  e.pos = 0;
}

void SetText(EditState& e, const char* s) {
  StrCopy(e.text, uint16_t(e.width + 1), s);
  CutToWidth(e.text, e.width);
  e.pos = e.len = int16_t(StrLen(e.text));
}

}  // namespace ko
