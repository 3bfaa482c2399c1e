// Path and text helpers on zero-terminated Shift-JIS texts; every routine
// that changes a text does so in place.
#pragma once
#include <stdint.h>

#include "platform/sjis.h"

namespace ko {

struct Ctx;

// Buffer sizes of the parts SplitPath delivers; the directory needs the
// length of the path plus one.
enum : uint16_t { kDriveSize = 3, kNameSize = 9, kExtSize = 5 };

void SplitPath(const char* path, char* drive, char* dir, char* name, char* ext);
char* UpperAscii(char* text);
char* LowerAscii(char* text);
char* StripEscapes(char* text);
// The text's last character, read from its start, is c standing on its own:
// a backslash that is the second byte of a double-byte character is not one.
bool EndsWithChar(const char* text, char c);
// The first byte of the text that is one of chars (FindAnyChar), or its
// last byte c (FindLastChar), standing on its own: the second byte of a
// double-byte character (] in 83 5D) is not one. Null when there is none.
char* FindAnyChar(char* text, const char* chars);
char* FindLastChar(char* text, char c);
// A text cut by a byte search may end in the lead byte of the character the
// cut split: that byte is dropped too, as if the cut had stopped before it.
void DropSplitLead(char* text);
// Ends the text after at most n bytes, before a double-byte character that
// the cut would split (the text must still be whole at byte n).
void CutText(char* text, uint16_t n);
// Appends c unless the text already ends with it (EndsWithChar); size
// bounds the buffer (nothing is appended when it would not fit).
void AppendChar(char* text, char c, uint16_t size);
// The decimal number whose digits follow the byte at *pos (16-bit, wrapping);
// *pos is left on its last digit. -1, *pos unchanged, when no digit follows.
int16_t ReadDigitsAfter(const char** pos);
int16_t FillAfterText(char* text, uint8_t value, uint16_t size);
int16_t IsLeadByteAt(const char* text, int16_t i);
// Creates name (own_file: a file the program names itself, created under
// exactly that spelling); says so on the standard error stream when it fails.
int16_t OpenForWrite(Ctx& c, const char* name, bool own_file = false);

}  // namespace ko
