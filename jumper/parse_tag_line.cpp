#include "jumper/parse_tag_line.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// The entry text holds at most this many bytes; a listing line has its name
// in the columns before kListingDot and its extension after it.
enum : uint16_t { kEntryTextMax = 78, kListingDot = 8 };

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

// The '.' in the ninth column of the entry text (len bytes, over the cuts).
// A double-byte character standing in columns 8 and 9 is replaced by it
// whole, so that no lone lead byte is left before it. Returns the new length.
uint16_t PutListingDot(char* file, uint16_t len, bool ninth_is_second_byte) {
  if (!ninth_is_second_byte) {
    file[kListingDot] = '.';
    return len;
  }
  file[kListingDot - 1] = '.';
  memmove(file + kListingDot, file + kListingDot + 1, len - kListingDot);
  return uint16_t(len - 1);
}

// A directory-listing line: name in columns 1 to 8, extension from column 10.
void ListingName(char* file, uint16_t len, int16_t blank, const char* dir, bool ninth_is_second_byte) {
  bool columns = blank >= 0 && blank <= kListingDot;
  // Without such a blank the cut text gets the '.' only when it is longer
  // than eight characters.
  if (len > kListingDot && (columns || StrLen(file) > kListingDot))
    len = PutListingDot(file, len, ninth_is_second_byte);
  if (!columns) return;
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
  // The line without its line feed: a bare LF as line end reads as CR LF.
  CutAtAny(line, "\n");
  UpperAscii(StripEscapes(line));
  char* paren = StrRChr(line, '(');
  if (paren && paren > line && paren[-1] == ' ') paren[-1] = 0;

  const char* dir = "";
  if (EndsWithChar(line, '\\') || EndsWithChar(line, ':')) {
    const char* blank = StrRChr(line, ' ');
    if (blank) dir = blank + 1;
  }

  const char* s = line;
  while (*s == '-' || *s == ' ' || *s == '[') ++s;
  // One byte more than is kept, so that the cut sees a character it splits.
  StrCopy(file, kEntryTextMax + 2, s);
  CutText(file, kEntryTextMax);
  uint16_t len = StrLen(file);
  bool ninth_is_second_byte = IsLeadByteAt(file, kListingDot - 1) && len > kListingDot;

  archive[0] = 0;
  const char* arc = StrFind(file, " << ");
  if (arc) {
    StrCopy(archive, kEntrySize, arc + 4);
    CutAtAny(archive, "\r] ");
    DropSplitLead(archive);
    if (archive[0] && !StrChr(archive, '.')) AppendChar(archive, '.', kEntrySize);
  }

  CutAtAny(file, "\r");
  // The listing form's writes and looks stay before the line end.
  uint16_t line_end = StrLen(file);
  if (line_end >= 2) {
    char* p = StrChr(file + 2, '(');
    if (p) *p = 0;
  }
  char* blank = StrChr(file, ' ');
  int16_t at = blank ? int16_t(blank - file) : -1;
  if (blank) *blank = 0;

  int16_t number = 0;
  if (StrChr(file, '.')) number = NumberAfterExtension(c, file, len);
  else ListingName(file, line_end, at, dir, ninth_is_second_byte);
  DropSplitLead(file);
  return number;
}

}  // namespace ko
