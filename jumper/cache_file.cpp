#include "jumper/cache_file.h"

#include "base/context.h"
#include "jumper/far_copy.h"
#include "jumper/tag_index.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/format.h"
#include "platform/open_file.h"

namespace ko {
namespace {

// The fields after the header text, as they lie in the file.
struct CacheHead {
  char text[kCacheHeaderSize];
  uint8_t date[2], time[2], count[2], sectioned[2];
};
static_assert(sizeof(CacheHead) == 64, "cache header layout");

void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The cache's entries as they must lie in the tag file: 0 and 0, then
// ascending, each right after a line feed, the last within the file. A
// cache of the same stamp but another file (planted, stale, or the file
// rewritten within one two-second step) fails, and the index is rebuilt.
bool EntriesFitTagFile(Ctx& c, const TagFile& t) {
  int32_t size = c.platform->Seek(t.handle, 0, kSeekEnd);
  if (size < 0 || IndexEntry(c, t, 0) != 0 || IndexEntry(c, t, 1) != 0) return false;
  // The block of the file in the work buffer: [base, base + len).
  uint32_t base = 0, len = 0, prev = 0;
  for (uint16_t k = 2; k <= t.LineCount; ++k) {
    uint32_t at = IndexEntry(c, t, k);
    if (at <= prev || at > uint32_t(size)) return false;
    prev = at;
    uint32_t lf = at - 1;
    if (lf < base || lf >= base + len) {
      base = lf - lf % kWorkSize;
      int32_t got = c.platform->Seek(t.handle, int32_t(base), kSeekSet) < 0 ? -1
                    : c.platform->Read(t.handle, c.Work, kWorkSize);
      len = got > 0 ? uint32_t(got) : 0;
      if (lf >= base + len) return false;
    }
    if (c.Work[lf - base] != '\n') return false;
  }
  return true;
}

}  // namespace

bool CacheFileName(Ctx& c, const char* tag_file, char* out) {
  return MakeCacheFileName(c.settings.TempDir, tag_file, out);
}

bool LoadCacheFile(Ctx& c, TagFile& t, const char* cache) {
  int16_t h = OpenDiskFile(*c.platform, cache, kOpenRead);
  if (h < 0) return false;
  CacheHead head;
  bool valid = c.platform->Read(h, &head, sizeof head) == int32_t(sizeof head);
  uint16_t count = Get16(head.count);
  valid = valid && count >= 1 && count < kIndexEntries;
  if (valid) {
    uint16_t bytes = uint16_t(4u * (count + 1u));
    valid = c.platform->Read(h, c.Work, bytes) == int32_t(bytes) && Get16(head.date) == t.date &&
            Get16(head.time) == t.time &&
            FarCopy(c, Far(MakeFar(t.index, 0)), Near(c.Work), kWorkSize) == 0;
  }
  c.platform->Close(h);
  if (!valid) return false;
  t.LineCount = count;
  t.Sectioned = int16_t(Get16(head.sectioned));
  valid = EntriesFitTagFile(c, t);
  // A rebuild scans from the start.
  c.platform->Seek(t.handle, 0, kSeekSet);
  return valid;
}

void SaveCacheFile(Ctx& c, const TagFile& t, const char* cache) {
  int16_t h = OpenForWrite(c, cache);
  if (h < 0) return;
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(t.name, drive, dir, name, ext);
  CacheHead head;
  memset(&head, 0, sizeof head);
  int32_t n = Format(head.text, sizeof head.text, "KOJ Tag File Infomation (%s%s)\r\n", name, ext);
  head.text[n] = 0x1A;
  // A stamp no tag file has until the entries are all written.
  Put16(head.date, uint16_t(~t.date));
  Put16(head.time, t.time);
  Put16(head.count, t.LineCount);
  Put16(head.sectioned, uint16_t(t.Sectioned));
  uint16_t bytes = uint16_t(4u * (t.LineCount + 1u));
  if (FarCopy(c, Near(c.Work), Far(MakeFar(t.index, 0)), kWorkSize) == 0 &&
      c.platform->Write(h, &head, sizeof head) == int32_t(sizeof head) &&
      c.platform->Write(h, c.Work, bytes) == int32_t(bytes) &&
      c.platform->Seek(h, kCacheHeaderSize, kSeekSet) == kCacheHeaderSize) {
    Put16(head.date, t.date);
    c.platform->Write(h, head.date, 2);
  }
  c.platform->Close(h);
}

}  // namespace ko
