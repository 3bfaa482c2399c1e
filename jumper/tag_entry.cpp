#include "jumper/tag_entry.h"

#include "base/context.h"
#include "base/messages.h"
#include "jumper/cache_file.h"
#include "jumper/section_header.h"
#include "jumper/tag_index.h"
#include "base/text.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// A hit line's number: the digits just before its first ':' (a drive
// letter's colon passed over).
int16_t HitLineNumber(const char* line) {
  const char* s = line;
  if (s[0] && !IsDigit(uint8_t(s[0])) && s[1] == ':') s += 2;
  const char* colon = StrChr(s, ':');
  if (!colon) return 0;
  const char* d = colon;
  while (d > line && IsDigit(uint8_t(d[-1]))) --d;
  return LineNumber(d, colon);
}

// The entry's line: the first at or after the jump line that holds more
// than a line end; 0 when there is none.
uint16_t EntryLineFrom(Ctx& c, const TagFile& t, uint16_t n) {
  for (; n < t.LineCount; ++n)
    if (IndexEntry(c, t, n + 1) - IndexEntry(c, t, n) > 2) return n;
  return 0;
}

// The entry's line, its section header taken into e. An index from the cache
// is trusted for the lines the jump reads only once they are whole lines of
// the file; otherwise, and when it holds no entry there, it is rebuilt.
uint16_t FindEntryLine(Ctx& c, TagFile& t, TagEntry& e) {
  for (;;) {
    e.EntryFile[0] = e.EntryArchive[0] = 0;
    e.EntryCut = nullptr;
    uint16_t n = EntryLineFrom(c, t, c.settings.JumpLine);
    bool fits = n && (!t.from_cache || CachedLinesFit(c, t, c.settings.JumpLine, n));
    if (fits && t.Sectioned) {
      uint16_t header = FindSectionHeader(c, t, n, e);
      fits = !t.from_cache || !header || CachedLinesFit(c, t, header, header);
    }
    if (fits || (!n && !t.from_cache)) return n;
    BuildTagIndex(c, t);
  }
}

}  // namespace

void SelectTagEntry(Ctx& c, TagFile& t, TagEntry& e) {
  uint16_t n = FindEntryLine(c, t, e);
  if (!n) {
    c.platform->process->ExplainEnd(SilentEnd::kNoEntry, t.name, c.settings.JumpLine);
    EndTagJump(c, t, 1);
  }

  uint32_t start = IndexEntry(c, t, n);
  bool line_cut;
  char* line = ReadTagLine(c, t, n, IndexEntry(c, t, n + 1), &line_cut);
  char* mark = StrFind(line, "\x1b[7;");
  if (mark && t.writable) {
    mark[2] = '3';
    t.written = true;
    if (c.platform->files->Seek(t.handle, int32_t(start + uint32_t(mark - line)), kSeekSet) >= 0)
      c.platform->files->Write(t.handle, mark, 4);
  }
  StripEscapes(line);
  if (StrFind(line, kTextTotalLine)) {
    c.platform->process->ExplainEnd(SilentEnd::kTotalLine, t.name, c.settings.JumpLine);
    EndTagJump(c, t, 1);
  }
  e.EntryLine =
      t.Sectioned ? HitLineNumber(line) : ParseTagLine(c, line, line_cut, e.EntryFile, e.EntryArchive, &e.EntryCut);
  ReleaseTagFile(c, t);
}

}  // namespace ko
