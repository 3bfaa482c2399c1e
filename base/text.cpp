#include "base/text.h"

#include "base/context.h"
#include "base/messages.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {
namespace {

// The file part of a path is looked at up to this many bytes.
enum : uint16_t { kFilePartSize = 128 };

}  // namespace

namespace {

// The first byte of the text's last character, or null for an empty text.
const char* LastChar(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p += IsLeadByte(uint8_t(*p)) && p[1] ? 2 : 1) last = p;
  return last;
}

}  // namespace

void SplitPath(const char* path, char* drive, char* dir, char* name, char* ext) {
  // The copy plus 128 zero bytes behind its terminator, as the file part may
  // be read that far.
  char work[kArgTextSize + 130];
  StrCopy(work, kArgTextSize, path);
  FillAfterText(work, 0, sizeof work);
  UpperAscii(work);

  char* p = work;
  drive[0] = 0;
  if (p[0] && p[1] == ':') {
    drive[0] = p[0];
    drive[1] = ':';
    drive[2] = 0;
    p += 2;
  }
  uint16_t d = 0;
  while (*p == '.') dir[d++] = *p++;
  dir[d] = 0;

  // The last backslash that is not the second byte of a double-byte character.
  char* last = nullptr;
  for (char* q = p; *q; ++q) {
    if (IsLeadByte(uint8_t(*q)) && q[1]) {
      ++q;
      continue;
    }
    if (*q == '\\') last = q;
  }
  char* file = p;
  if (last) {
    uint16_t n = uint16_t(last + 1 - p);
    memcpy(dir + d, p, n);
    dir[d + n] = 0;
    file = last + 1;
  }

  // Every cut of the file part ends before a character it would split.
  CutText(file, kFilePartSize);
  char* dot = StrRChr(file, '.');
  if (dot) *dot = 0;
  CutText(file, kNameSize - 1);
  StrCopy(name, kNameSize, file);
  if (dot) {
    CutText(dot + 1, kExtSize - 2);
    ext[0] = '.';
    StrCopy(ext + 1, kExtSize - 1, dot + 1);
  } else {
    ext[0] = name[0] ? '.' : 0;
    ext[1] = 0;
  }
}

namespace {

char* ChangeCase(char* text, char from, char to) {
  for (uint8_t* p = reinterpret_cast<uint8_t*>(text); *p; ++p) {
    if (IsLeadByte(*p)) {
      if (!p[1]) break;
      ++p;
    } else if (*p >= from && *p <= from + 25) {
      *p = uint8_t(*p - from + to);
    }
  }
  return text;
}

}  // namespace

char* UpperAscii(char* text) { return ChangeCase(text, 'a', 'A'); }
char* LowerAscii(char* text) { return ChangeCase(text, 'A', 'a'); }

char* StripEscapes(char* text) {
  char* out = text;
  for (char* p = text; *p;) {
    if (*p != 0x1B) {
      *out++ = *p++;
      continue;
    }
    ++p;
    while (*p && !IsLetter(uint8_t(*p))) ++p;
    if (!*p) break;
    ++p;
  }
  *out = 0;
  return text;
}

bool EndsWithChar(const char* text, char c) {
  const char* last = LastChar(text);
  return last && last[0] == c && !last[1];
}

namespace {

// The next character after the one at p: a lead byte takes the byte after
// it along when that byte can be its second byte.
char* NextChar(char* p) { return p + (IsLeadByte(uint8_t(p[0])) && IsTrailByte(uint8_t(p[1])) ? 2 : 1); }

}  // namespace

char* FindAnyChar(char* text, const char* chars) {
  for (char* p = text; *p; p = NextChar(p))
    if (StrChr(chars, *p)) return p;
  return nullptr;
}

char* FindLastChar(char* text, char c) {
  char* last = nullptr;
  for (char* p = text; *p; p = NextChar(p))
    if (*p == c) last = p;
  return last;
}

void DropSplitLead(char* text) {
  char* last = const_cast<char*>(LastChar(text));
  if (last && IsLeadByte(uint8_t(*last)) && !last[1]) *last = 0;
}

void CutText(char* text, uint16_t n) {
  uint16_t i = 0;
  while (text[i]) {
    uint16_t step = IsLeadByte(uint8_t(text[i])) && text[i + 1] ? 2 : 1;
    if (i + step > n) break;
    i = uint16_t(i + step);
  }
  text[i] = 0;
}

void AppendChar(char* text, char c, uint16_t size) {
  if (EndsWithChar(text, c)) return;
  uint16_t n = StrLen(text);
  if (n + 2u > size) return;
  text[n] = c;
  text[n + 1] = 0;
}

int16_t ReadDigitsAfter(const char** pos) {
  const char* p = *pos;
  if (!IsDigit(uint8_t(p[1]))) return -1;
  uint16_t v = 0;
  while (IsDigit(uint8_t(p[1]))) {
    ++p;
    v = uint16_t(v * 10u + uint16_t(*p - '0'));
  }
  *pos = p;
  return int16_t(v);
}

int16_t FillAfterText(char* text, uint8_t value, uint16_t size) {
  const char* end = static_cast<const char*>(memchr(text, 0, size));
  if (end) {
    uint16_t used = uint16_t(end - text) + 1u;
    memset(text + used, value, size - used);
  }
  return 0;
}

int16_t IsLeadByteAt(const char* text, int16_t i) {
  int16_t k = 0;
  while (k < i && text[k]) k = int16_t(k + (IsLeadByte(uint8_t(text[k])) && text[k + 1] ? 2 : 1));
  return k == i && text[k] && IsLeadByte(uint8_t(text[k])) ? 1 : 0;
}

int16_t OpenForWrite(Ctx& c, const char* name, bool own_file) {
  // Create opens an existing file truncated, or makes a new one.
  int16_t h = own_file ? c.platform->files->CreateOwnFile(name) : c.platform->files->Create(name);
  if (h < 0) StreamPrintf(*c.platform, kStdErr, kMsgCannotCreate, name);
  return h;
}

}  // namespace ko
