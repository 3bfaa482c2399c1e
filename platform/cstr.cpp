#include "platform/cstr.h"

#include "platform/cmem.h"

namespace ko {

uint16_t StrLen(const char* s) {
  uint16_t n = 0;
  while (s[n]) ++n;
  return n;
}

bool StrCopy(char* dst, uint16_t size, const char* src) {
  if (size == 0) return false;
  uint16_t i = 0;
  for (; src[i] && i + 1 < size; ++i) dst[i] = src[i];
  dst[i] = 0;
  return src[i] == 0;
}

bool StrAppend(char* dst, uint16_t size, const char* src) {
  uint16_t d = StrLen(dst), s = StrLen(src);
  if (uint32_t(d) + s + 1 > size) return false;
  memcpy(dst + d, src, s + 1u);
  return true;
}

int16_t StrCmp(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return int16_t(uint8_t(*a)) - int16_t(uint8_t(*b));
}

bool StartsWith(const char* s, const char* prefix) {
  while (*prefix)
    if (*s++ != *prefix++) return false;
  return true;
}

const char* StrFind(const char* s, const char* needle) {
  if (!*needle) return s;
  for (; *s; ++s)
    if (*s == *needle && StartsWith(s, needle)) return s;
  return nullptr;
}

char* StrFind(char* s, const char* needle) { return const_cast<char*>(StrFind(static_cast<const char*>(s), needle)); }

const char* StrChr(const char* s, char c) {
  for (; *s; ++s)
    if (*s == c) return s;
  return nullptr;
}

char* StrChr(char* s, char c) { return const_cast<char*>(StrChr(static_cast<const char*>(s), c)); }

char* StrRChr(char* s, char c) {
  char* last = nullptr;
  for (; *s; ++s)
    if (*s == c) last = s;
  return last;
}

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWhite(uint8_t c) { return c == ' ' || (c >= 9 && c <= 13); }

int16_t ParseInt16(const char* s) {
  while (IsWhite(uint8_t(*s))) ++s;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  uint16_t v = 0;
  while (IsDigit(uint8_t(*s))) v = uint16_t(v * 10u + uint16_t(*s++ - '0'));
  return int16_t(neg ? uint16_t(0u - v) : v);
}

}  // namespace ko
