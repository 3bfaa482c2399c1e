// The section header search, reading the tag file backwards in blocks.
#include "jumper/section_header.h"

#include "base/context.h"
#include "base/tag_separator.h"
#include "base/text.h"
#include "jumper/tag_entry.h"
#include "jumper/tag_index.h"
#include "platform/cmem.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// The first block holds the usual few lines up to the header; each further
// one is twice as large, up to the work buffer.
enum : uint16_t { kFirstBlock = 1024 };
// Index entries are read from far memory this many lines at a time.
enum : uint16_t { kEntryBatch = 64 };

// Reads words by a pattern as scanf does: "%s" a word without blanks, a
// blank any run of blanks, other characters themselves. Words read; *at_end
// says whether the last word read ran to the end of the text.
int16_t ScanWords(const char* text, const char* pat, char* w1, char* w2, bool* at_end) {
  char* words[2] = {w1, w2};
  int16_t got = 0;
  for (; *pat; ++pat) {
    if (*pat == ' ') {
      while (IsWhite(uint8_t(*text))) ++text;
    } else if (pat[0] == '%' && pat[1] == 's') {
      ++pat;
      while (IsWhite(uint8_t(*text))) ++text;
      uint16_t n = 0;
      for (; *text && !IsWhite(uint8_t(*text)); ++text)
        if (n + 1u < kEntrySize) words[got][n++] = *text;
      if (!n) return got;
      words[got++][n] = 0;
      *at_end = !*text;
    } else if (*text++ != *pat) {
      return got;
    }
  }
  return got;
}

// The header's names. In a line cut by its read, the name that runs to the
// end of what was read is cut: it names another file.
void TakeHeader(const char* line, bool line_cut, TagEntry& e) {
  bool at_end = false;
  const char* last = e.EntryArchive;
  if (ScanWords(line, KO_SEPARATOR_TEXT "[%s << %s", e.EntryFile, e.EntryArchive, &at_end) == 2) {
    char* close = FindLastChar(e.EntryArchive, ']');
    if (close) *close = 0;
  } else {
    e.EntryArchive[0] = 0;
    at_end = false;
    last = e.EntryFile;
    if (ScanWords(line, KO_SEPARATOR_TEXT "%s", e.EntryFile, nullptr, &at_end) != 1) e.EntryFile[0] = 0;
  }
  e.EntryCut = line_cut && at_end ? last : nullptr;
  // A word cut at a byte that was the second byte of a character.
  DropSplitLead(e.EntryFile);
  DropSplitLead(e.EntryArchive);
}

// A stretch of the tag file in the work buffer: bytes [first, end) were
// asked for, [first, last) came.
struct Block {
  uint32_t first, last, end;
  uint16_t size;
};

// Reads the block of b.size bytes (fewer at the start of the file) that
// ends at end. A failed read leaves the block empty.
void ReadBlockEndingAt(Ctx& c, TagFile& t, Block& b, uint32_t end) {
  b.first = end > b.size ? end - b.size : 0;
  b.end = end;
  int32_t got = c.platform->files->Seek(t.handle, int32_t(b.first), kSeekSet) < 0
                    ? -1
                    : c.platform->files->Read(t.handle, c.Work, uint16_t(end - b.first));
  if (got < 0) {
    t.read_failed = true;
    got = 0;
  }
  b.last = b.first + uint32_t(got);
  b.size = b.size < kWorkSize / 2 ? uint16_t(b.size * 2) : uint16_t(kWorkSize);
}

}  // namespace

uint16_t FindSectionHeader(Ctx& c, TagFile& t, uint16_t n, TagEntry& e) {
  char line[kLineReadSize + 1];
  uint32_t entry[kEntryBatch + 1];
  Block b = {0, 0, 0, kFirstBlock};
  bool loaded = false;
  for (uint16_t hi = n; hi >= 1;) {
    // Entries lo to hi + 1: where lines lo to hi start and end.
    uint16_t lo = hi > kEntryBatch ? uint16_t(hi - kEntryBatch + 1) : uint16_t(1);
    c.platform->memory->FarRead(FarPtr(t.index, uint16_t(4u * lo)), entry, uint16_t(4u * (hi - lo + 2)));
    for (uint16_t k = hi; k >= lo; --k) {
      uint32_t start = entry[k - lo], next = entry[k - lo + 1];
      uint32_t len = next > start ? next - start : 0;
      uint32_t end = start + (len < kLineReadSize ? len : uint32_t(kLineReadSize));
      if (!loaded || start < b.first || end > b.end) {
        ReadBlockEndingAt(c, t, b, end);
        loaded = true;
      }
      uint32_t stop = end < b.last ? end : b.last;
      uint16_t got = stop > start ? uint16_t(stop - start) : 0;
      const uint8_t* bytes = c.Work + (start - b.first);
      // Only a line that begins with a hyphen or an escape sequence can
      // begin with the separator once its escape sequences are removed.
      if (!got || (bytes[0] != '-' && bytes[0] != 0x1B)) continue;
      memcpy(line, bytes, got);
      bool cut = CutTagLine(line, got);
      if (!StartsWith(StripEscapes(line), kSeparator)) continue;
      TakeHeader(line, cut, e);
      return k;
    }
    hi = uint16_t(lo - 1);
  }
  return 0;
}

}  // namespace ko
