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

// Ends s at its first character that is one of chars.
void CutAtAny(char* s, const char* chars) {
  char* at = FindAnyChar(s, chars);
  if (at) *at = 0;
}

// A name that reaches the end of the kept text goes on past it unless the
// byte after that end (next, -1 when it was not read) is one of ends.
bool GoesOn(int16_t next, const char* ends) { return next < 0 || !StrChr(ends, char(next)); }

// The number after the file's extension: its first digit is looked for
// along the whole line (over the cuts of the entry text), so that the 78
// characters kept of the entry cut neither the number nor its start. A
// number whose digits run into the end of a line that goes on (line_cut)
// is not whole: kLineTooBig.
int16_t NumberAfterExtension(Ctx& c, char* file, const char* line, bool line_cut) {
  char drive[kDriveSize], dir[kEntrySize], name[kNameSize], ext[kExtSize];
  SplitPath(file, drive, dir, name, ext);
  const char* q = StrFind(file, ext);
  q = line + ((q ? q + StrLen(ext) : file + StrLen(file)) - file);
  for (; *q; ++q) {
    if (!IsDigit(uint8_t(*q))) continue;
    const char* pos = q - 1;
    ReadDigitsAfter(&pos);
    if (pos[1] == ')') c.settings.EjFlag = 0;
    return !pos[1] && line_cut ? int16_t(kLineTooBig) : LineNumber(q, pos + 1);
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
// True when the name is cut: it ran to the end of the text and end_cut says
// that end is a cut, or, in columns, its folder comes from the end of a line
// that went on (folder_cut).
bool ListingName(char* file, uint16_t len, int16_t blank, const char* dir, bool ninth_is_second_byte, bool end_cut,
                 bool folder_cut) {
  bool columns = blank >= 0 && blank <= kListingDot;
  bool at_end = StrLen(file) == len;
  // Without such a blank the cut text gets the '.' only when it is longer
  // than eight characters.
  if (len > kListingDot && (columns || StrLen(file) > kListingDot))
    len = PutListingDot(file, len, ninth_is_second_byte);
  if (!columns) return at_end && end_cut;
  char out[kEntrySize];
  StrCopy(out, sizeof out, dir);
  uint16_t n = StrLen(out);
  for (int16_t i = 0; i < blank && n + 1u < sizeof out; ++i) out[n++] = file[i];
  uint16_t d = uint16_t(blank);
  while (d < len && file[d] != '.') ++d;
  while (d < len && file[d] && file[d] != ' ' && n + 1u < sizeof out) out[n++] = file[d++];
  out[n] = 0;
  StrCopy(file, kEntrySize, out);
  return (d == len && end_cut) || folder_cut;
}

}  // namespace

int16_t LineNumber(const char* first, const char* end) {
  uint32_t v = 0;
  for (; first < end; ++first) {
    v = v * 10u + uint32_t(*first - '0');
    if (v > kLineMax) return kLineTooBig;
  }
  return int16_t(v);
}

int16_t ParseTagLine(Ctx& c, char* line, bool line_cut, char* file, char* archive, const char** cut) {
  *cut = nullptr;
  // The line without its line feed: a bare LF as line end reads as CR LF.
  CutAtAny(line, "\n");
  UpperAscii(StripEscapes(line));
  char* paren = StrRChr(line, '(');
  // Cut there, the line ends at a blank of its own.
  if (paren && paren > line && paren[-1] == ' ') {
    paren[-1] = 0;
    line_cut = false;
  }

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
  // The entry text kept ends where its line did not; next is the first
  // byte left out of it.
  bool end_cut = line_cut || len < StrLen(s);
  int16_t next = len < StrLen(s) ? int16_t(uint8_t(s[len])) : -1;

  archive[0] = 0;
  const char* arc = StrFind(file, " << ");
  if (arc) {
    StrCopy(archive, kEntrySize, arc + 4);
    CutAtAny(archive, "\r] ");
    if (end_cut && arc + 4 + StrLen(archive) == file + len && GoesOn(next, "\r] ")) *cut = archive;
    DropSplitLead(archive);
    if (archive[0] && !StrChr(archive, '.')) AppendChar(archive, '.', kEntrySize);
  }

  CutAtAny(file, "\r");
  // The listing form's writes and looks stay before the line end.
  uint16_t line_end = StrLen(file);
  // A carriage return ends the text before any cut.
  if (line_end < len) end_cut = false;
  bool name_end_cut = end_cut && GoesOn(next, " (\r");
  if (line_end >= 2) {
    char* p = StrChr(file + 2, '(');
    if (p) *p = 0;
  }
  char* blank = StrChr(file, ' ');
  int16_t at = blank ? int16_t(blank - file) : -1;
  if (blank) *blank = 0;

  int16_t number = 0;
  if (StrChr(file, '.')) {
    number = NumberAfterExtension(c, file, s, line_cut);
    if (name_end_cut && StrLen(file) == line_end) *cut = file;
  } else if (ListingName(file, line_end, at, dir, ninth_is_second_byte, name_end_cut, line_cut)) {
    *cut = file;
  }
  DropSplitLead(file);
  return number;
}

}  // namespace ko
