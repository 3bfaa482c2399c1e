#include "jumper/tag_entry.h"

#include "base/context.h"
#include "base/messages.h"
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

}  // namespace

void SelectTagEntry(Ctx& c, TagFile& t, TagEntry& e) {
  e.EntryFile[0] = e.EntryArchive[0] = 0;
  e.EntryCut = nullptr;
  uint16_t n = c.settings.JumpLine;
  for (;; ++n) {
    if (n >= t.LineCount) {
      c.platform->ExplainEnd(SilentEnd::kNoEntry, t.name, c.settings.JumpLine);
      EndTagJump(c, t, 1);
    }
    if (IndexEntry(c, t, n + 1) - IndexEntry(c, t, n) > 2) break;
  }
  if (t.Sectioned) FindSectionHeader(c, t, n, e);

  uint32_t start = IndexEntry(c, t, n);
  bool line_cut;
  char* line = ReadTagLine(c, t, n, IndexEntry(c, t, n + 1), &line_cut);
  char* mark = StrFind(line, "\x1b[7;");
  if (mark && t.writable) {
    mark[2] = '3';
    t.written = true;
    if (c.platform->Seek(t.handle, int32_t(start + uint32_t(mark - line)), kSeekSet) >= 0)
      c.platform->Write(t.handle, mark, 4);
  }
  StripEscapes(line);
  if (StrFind(line, kTextTotalLine)) {
    c.platform->ExplainEnd(SilentEnd::kTotalLine, t.name, c.settings.JumpLine);
    EndTagJump(c, t, 1);
  }
  e.EntryLine = t.Sectioned ? HitLineNumber(line)
                            : ParseTagLine(c, line, line_cut, e.EntryFile, e.EntryArchive, &e.EntryCut);
  ReleaseTagFile(c, t);
}

}  // namespace ko
