// Bounded string primitives for the freestanding core.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace ko {

uint16_t StrLen(const char* s);
// Copies at most size - 1 bytes and terminates; true when s fit whole.
bool StrCopy(char* dst, uint16_t size, const char* src);
// Appends within size; true when src fit whole (nothing is appended otherwise).
bool StrAppend(char* dst, uint16_t size, const char* src);
int16_t StrCmp(const char* a, const char* b);
bool StartsWith(const char* s, const char* prefix);
// First occurrence of needle in s, or null.
const char* StrFind(const char* s, const char* needle);
char* StrFind(char* s, const char* needle);
// First / last occurrence of a byte, or null.
char* StrChr(char* s, char c);
const char* StrChr(const char* s, char c);
char* StrRChr(char* s, char c);
bool IsDigit(uint8_t c);
bool IsLetter(uint8_t c);
// Blank, tab, LF, VT, FF, CR.
bool IsWhite(uint8_t c);
// Leading-digit decimal conversion with optional sign, as atoi; 16-bit wrap.
int16_t ParseInt16(const char* s);

}  // namespace ko
