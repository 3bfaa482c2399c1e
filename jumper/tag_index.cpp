#include "jumper/tag_index.h"

#include "console/color_block.h"
#include "console/screen.h"
#include "jumper/cache_file.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "base/messages.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/open_file.h"
#include "platform/stream.h"

namespace ko {
namespace {

enum : uint16_t { kFixupLines = 28, kFixupSize = 29 };

void SetEntry(Ctx& c, TagFile& t, uint16_t k, uint32_t v) {
  c.platform->memory->FarWrite(FarPtr(t.index, uint16_t(4u * k)), &v, 4);
}

[[noreturn]] void TooManyLines(Ctx& c, TagFile& t) {
  ReleaseTagFile(c, t);
  SetColor(c, ColorValue(kItemFatal));
  StreamPrintf(*c.platform, kStdOut, kMsgTooManyLines, int(kIndexEntries));
  SetColor(c, "");
  ExitProgram(c, 1);
}

[[noreturn]] void CannotRead(Ctx& c, TagFile& t) {
  StreamPrintf(*c.platform, kStdErr, kMsgCannotRead, t.name);
  EndTagJump(c, t, 1);
}

// Entries found by the scan, copied to far memory a batch at a time: one
// far copy per 128 lines instead of one per line.
enum : uint16_t { kEntryBatch = 128 };
struct EntryBatch {
  uint16_t first, n;
  uint32_t v[kEntryBatch];
};

void FlushEntries(Ctx& c, TagFile& t, EntryBatch& b) {
  if (b.n) c.platform->memory->FarWrite(FarPtr(t.index, uint16_t(4u * b.first)), b.v, uint16_t(4u * b.n));
  b.first = uint16_t(b.first + b.n);
  b.n = 0;
}

// Entries 0 to LineCount from a scan of the whole file in 32 KB blocks;
// returns the file size. Each block is scanned a batch of lines a call.
uint32_t ScanLines(Ctx& c, TagFile& t) {
  t.LineCount = 1;
  SetEntry(c, t, 0, 0);
  SetEntry(c, t, 1, 0);
  EntryBatch batch;
  batch.first = 2;
  batch.n = 0;
  uint32_t base = 0;
  for (;;) {
    int32_t got = c.platform->files->Read(t.handle, c.Work, kWorkSize);
    // A file that fails to read gets no index, no fix-up and no cache.
    if (got < 0) CannotRead(c, t);
    if (got == 0) break;
    const uint8_t* p = c.Work;
    const uint8_t* end = c.Work + got;
    for (;;) {
      // One line more than the index holds is asked for, to tell a file at
      // the limit from one past it.
      uint16_t room = uint16_t(kEntryBatch - batch.n), left = uint16_t(kIndexEntries - t.LineCount);
      uint16_t max = room < left ? room : left;
      uint32_t* out = batch.v + batch.n;
      uint16_t found = c.platform->memory->LineStarts(p, uint16_t(end - p), base + uint32_t(p - c.Work), out, max);
      if (found) p = c.Work + (out[found - 1] - base);
      batch.n = uint16_t(batch.n + found);
      t.LineCount = uint16_t(t.LineCount + found);
      if (t.LineCount == kIndexEntries) TooManyLines(c, t);
      if (batch.n == kEntryBatch) FlushEntries(c, t, batch);
      if (found < max) break;
    }
    base += uint32_t(got);
    if (got < int32_t(kWorkSize)) break;
  }
  FlushEntries(c, t, batch);
  return base;
}

// 0x1A and 28 line feeds at the end, unless an earlier run left them there.
void FixUpEnd(Ctx& c, TagFile& t, uint32_t size) {
  uint16_t tail = size < kFixupSize ? uint16_t(size) : uint16_t(kFixupSize);
  c.platform->files->Seek(t.handle, int32_t(size - tail), kSeekSet);
  if (c.platform->files->Read(t.handle, c.Work, tail) != tail) return;
  for (uint16_t i = 0; i + 3u <= tail; ++i)
    if (memcmp(c.Work + i, "\x1a\n\n", 3) == 0) return;
  uint8_t fix[1 + kFixupLines];
  uint16_t n = 0;
  if (!tail || c.Work[tail - 1] != 0x1A) fix[n++] = 0x1A;
  memset(fix + n, '\n', kFixupLines);
  c.platform->files->Seek(t.handle, 0, kSeekEnd);
  t.written = true;
  uint16_t want = uint16_t(n + kFixupLines);
  if (c.platform->files->Write(t.handle, fix, want) != want) {
    // A fix-up the disk cannot take whole is not left in part: a write of no
    // bytes cuts the file back to its old end.
    c.platform->files->Seek(t.handle, int32_t(size), kSeekSet);
    c.platform->files->Write(t.handle, fix, 0);
  }
}

int16_t FindSections(Ctx& c, TagFile& t, uint32_t size) {
  for (uint16_t k = 1; k <= 16 && k <= t.LineCount; ++k) {
    bool cut;
    char* line = ReadTagLine(c, t, k, k < t.LineCount ? IndexEntry(c, t, k + 1) : size, &cut);
    if (StartsWith(StripEscapes(line), kSeparator)) return 1;
  }
  return 0;
}

// An interrupted jump still puts the tag file's stamp back.
void ReleaseOnExit(Ctx& c, void* t) { ReleaseTagFile(c, *static_cast<TagFile*>(t)); }

}  // namespace

void OpenTagIndex(Ctx& c, TagFile& t, const char* name) {
  t = TagFile{name, OpenDiskFile(*c.platform, name, kOpenReadWrite), true, false, 0, 0, 0, 0, 0, 0, 0, false, false};
  c.OnExit = ExitHook{ReleaseOnExit, &t};
  if (t.handle < 0) {
    t.writable = false;
    t.handle = OpenDiskFile(*c.platform, name, kOpenRead);
  }
  if (t.handle < 0) {
    StreamPrintf(*c.platform, kStdErr, kMsgCannotRead, name);
    ExitProgram(c, 1);
  }
  c.platform->files->GetFileTime(t.handle, &t.date, &t.time);
  c.platform->files->GetFileTimeDetail(t.handle, &t.nanoseconds, &t.seconds);
  t.index = c.platform->memory->FarAlloc(kIndexParagraphs);
  if (!t.index) {
    StreamWrite(*c.platform, kStdErr, kMsgNoMemory);
    EndTagJump(c, t, 1);
  }
  char cache[kCacheNameSize];
  t.from_cache = CacheFileName(c, name, cache) && LoadCacheFile(c, t, cache);
  if (!t.from_cache) BuildTagIndex(c, t);
}

void BuildTagIndex(Ctx& c, TagFile& t) {
  t.from_cache = false;
  c.platform->files->Seek(t.handle, 0, kSeekSet);
  uint32_t size = ScanLines(c, t);
  // The fix-up's line feeds would take the file to the line limit: every
  // later index of it would stop, so the file is left without one.
  if (t.writable && t.LineCount + kFixupLines < kIndexEntries) FixUpEnd(c, t, size);
  t.Sectioned = FindSections(c, t, size);
  if (t.read_failed) CannotRead(c, t);
  char cache[kCacheNameSize];
  if (CacheFileName(c, t.name, cache)) SaveCacheFile(c, t, cache);
}

uint32_t IndexEntry(Ctx& c, const TagFile& t, uint16_t k) {
  uint32_t v;
  c.platform->memory->FarRead(FarPtr(t.index, uint16_t(4u * k)), &v, 4);
  return v;
}

char* ReadTagLine(Ctx& c, TagFile& t, uint16_t k, uint32_t end, bool* cut) {
  uint32_t start = IndexEntry(c, t, k);
  uint32_t len = end > start ? end - start : 0;
  uint16_t n = len < kLineReadSize ? uint16_t(len) : uint16_t(kLineReadSize);
  char* line = reinterpret_cast<char*>(c.Work);
  int32_t got =
      c.platform->files->Seek(t.handle, int32_t(start), kSeekSet) < 0 ? -1 : c.platform->files->Read(t.handle, line, n);
  if (got < 0) {
    t.read_failed = true;
    got = 0;
  }
  *cut = CutTagLine(line, uint16_t(got));
  return line;
}

bool CutTagLine(char* line, uint16_t got) {
  line[got] = 0;
  // Whatever the index says, a line ends at its first line end.
  for (char* p = line; *p; ++p)
    if (*p == '\r' || *p == '\n') {
      *p = 0;
      break;
    }
  if (StrLen(line) <= kLineBufferSize) return false;
  line[kLineBufferSize] = 0;
  return true;
}

void ReleaseTagFile(Ctx& c, TagFile& t) {
  if (t.handle >= 0) c.platform->files->Close(t.handle);
  t.handle = -1;
  if (t.written) {
    int16_t h = c.platform->files->Open(t.name, kOpenReadWrite);
    if (h >= 0) {
      c.platform->files->SetFileTime(h, t.date, t.time);
      c.platform->files->Close(h);
    }
    t.written = false;
  }
  if (t.index) c.platform->memory->FarFree(t.index);
  t.index = 0;
  c.OnExit.fn = nullptr;
}

void EndTagJump(Ctx& c, TagFile& t, uint16_t code) {
  ReleaseTagFile(c, t);
  ExitProgram(c, code);
}

}  // namespace ko
