#include "jumper/parse_tag_line.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"

namespace ko {
namespace {

enum : uint16_t { kEntryTextMax = 78 };

// Ends s at its first byte that is one of chars.
void CutAtAny(char* s, const char* chars) {
  for (; *s; ++s)
    if (StrChr(chars, *s)) {
      *s = 0;
      return;
    }
}

// The number after the file's extension, looked for along the entry text
// (over the cuts) up to end.
int16_t NumberAfterExtension(Ctx& c, char* file, uint16_t end) {
  char drive[kDriveSize], dir[kEntrySize], name[kNameSize], ext[kExtSize];
  SplitPath(file, drive, dir, name, ext);
  const char* q = StrFind(file, ext);
  q = q ? q + StrLen(ext) : file + StrLen(file);
  for (; q < file + end; ++q) {
    if (!IsDigit(uint8_t(*q))) continue;
    const char* pos = q - 1;
    int16_t v = ReadDigitsAfter(&pos);
    if (pos[1] == ')') c.settings.EjFlag = 0;
    return v;
  }
  return -1;
}

// A directory-listing line: name in columns 1 to 8, extension from column 10.
void ListingName(char* file, uint16_t len, int16_t blank, const char* dir) {
  if (len > 8) file[8] = '.';
  if (blank < 0 || blank > 8) return;
  char out[kEntrySize];
  StrCopy(out, sizeof out, dir);
  uint16_t n = StrLen(out);
  for (int16_t i = 0; i < blank && n + 1u < sizeof out; ++i) out[n++] = file[i];
  uint16_t d = uint16_t(blank);
  while (d < len && file[d] != '.') ++d;
  while (d < len && file[d] && file[d] != ' ' && n + 1u < sizeof out) out[n++] = file[d++];
  out[n] = 0;
  StrCopy(file, kEntrySize, out);
}

}  // namespace

int16_t ParseTagLine(Ctx& c, char* line, char* file, char* archive) {
  UpperAscii(StripEscapes(line));
  char* paren = StrRChr(line, '(');
  if (paren && paren > line && paren[-1] == ' ') paren[-1] = 0;

  uint16_t len = StrLen(line);
  const char* dir = "";
  if (len && (line[len - 1] == '\\' || line[len - 1] == ':')) {
    const char* blank = StrRChr(line, ' ');
    if (blank) dir = blank + 1;
  }

  const char* s = line;
  while (*s == '-' || *s == ' ' || *s == '[') ++s;
  len = StrLen(s);
  if (len > kEntryTextMax) len = IsLeadByteAt(s, kEntryTextMax - 1) ? kEntryTextMax - 1 : kEntryTextMax;
  memcpy(file, s, len);
  file[len] = 0;

  archive[0] = 0;
  const char* arc = StrFind(file, " << ");
  if (arc) {
    StrCopy(archive, kEntrySize, arc + 4);
    CutAtAny(archive, "\r\n] ");
    if (archive[0] && !StrChr(archive, '.')) AppendChar(archive, '.', kEntrySize);
  }

  const char* lf = static_cast<const char*>(memchr(file, '\n', len));
  uint16_t end = lf ? uint16_t(lf - file) : len;
  CutAtAny(file, "\r\n");
  if (StrLen(file) >= 2) {
    char* p = StrChr(file + 2, '(');
    if (p) *p = 0;
  }
  char* blank = StrChr(file, ' ');
  int16_t at = blank ? int16_t(blank - file) : -1;
  if (blank) *blank = 0;

  if (StrChr(file, '.')) return NumberAfterExtension(c, file, end);
  ListingName(file, len, at, dir);
  return 0;
}

}  // namespace ko
