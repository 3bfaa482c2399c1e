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

// The header text of the longest name (8 + 4 bytes) with its 0x1A and zero
// byte ends at kKeyAt; the key fills the header's bytes after it.
constexpr uint16_t kKeyAt = 42;
// Marks a header that carries the key; a cache without it is stale.
enum : uint8_t { kKeyMark = 1 };

// The fields after the header text, as they lie in the file.
struct CacheHead {
  char text[kKeyAt];
  uint8_t mark;
  // The tag file's size, a hash of its full DOS path, and its modification
  // time beyond the DOS stamp (nanoseconds, the second's low byte).
  uint8_t size[4], path[4], nanoseconds[4], seconds;
  uint8_t date[2], time[2], count[2], sectioned[2];
};
static_assert(sizeof(CacheHead) == 64, "cache header layout");
static_assert(sizeof "KOJ Tag File Infomation (12345678.EXT)\r\n\x1a" <= kKeyAt, "header text before the key");

void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, uint16_t(v));
  Put16(p + 2, uint16_t(v >> 16));
}
uint32_t Get32(const uint8_t* p) { return Get16(p) | uint32_t(Get16(p + 2)) << 16; }

// FNV-1a of the tag file's full DOS path: caches of tag files of one name
// in different folders tell each other apart.
uint32_t PathHash(const char* path) {
  uint32_t h = 2166136261u;
  for (; *path; ++path) h = (h ^ uint8_t(*path)) * 16777619u;
  return h;
}

// The key of t as it lies on disk now; false when its size is unknown.
bool MakeKey(Ctx& c, const TagFile& t, CacheHead& head) {
  int32_t size = c.platform->files->Seek(t.handle, 0, kSeekEnd);
  if (size < 0) return false;
  head.mark = kKeyMark;
  Put32(head.size, uint32_t(size));
  Put32(head.path, PathHash(t.name));
  Put32(head.nanoseconds, t.nanoseconds);
  head.seconds = t.seconds;
  return true;
}

// Entries 0 and 1 are 0, the rest strictly ascending, the last within the
// file: checked on the entries as read, before they go to far memory. Both
// machines are little-endian, as the file is, so an entry is loaded whole
// (an inlined copy); four at a step keep this to a few instructions an
// entry on DOS, where it is most of a warm jump's own work.
bool EntriesInOrder(const uint8_t* entries, uint16_t count, uint32_t size) {
  if (Get32(entries) != 0 || Get32(entries + 4) != 0) return false;
  uint32_t prev = 0, a, b, c, d;
  const uint8_t *p = entries + 8, *end = entries + 4u * (count + 1u);
  for (; end - p >= 16; p += 16) {
    __builtin_memcpy(&a, p, 4);
    __builtin_memcpy(&b, p + 4, 4);
    __builtin_memcpy(&c, p + 8, 4);
    __builtin_memcpy(&d, p + 12, 4);
    if (a <= prev || b <= a || c <= b || d <= c) return false;
    prev = d;
  }
  for (; p < end; p += 4) {
    __builtin_memcpy(&a, p, 4);
    if (a <= prev) return false;
    prev = a;
  }
  return prev <= size;
}

}  // namespace

bool CacheFileName(Ctx& c, const char* tag_file, char* out) {
  return MakeCacheFileName(c.settings.TempDir, tag_file, out);
}

bool LoadCacheFile(Ctx& c, TagFile& t, const char* cache) {
  CacheHead key;
  if (!MakeKey(c, t, key)) return false;
  int16_t h = OpenDiskFile(*c.platform, cache, kOpenRead, true);
  if (h < 0) return false;
  CacheHead head;
  bool valid = c.platform->files->Read(h, &head, sizeof head) == int32_t(sizeof head);
  uint16_t count = Get16(head.count);
  valid = valid && count >= 1 && count < kIndexEntries && Get16(head.date) == t.date && Get16(head.time) == t.time &&
          memcmp(&head.mark, &key.mark, kCacheHeaderSize - kKeyAt) == 0;
  if (valid) {
    uint16_t bytes = uint16_t(4u * (count + 1u));
    valid = c.platform->files->Read(h, c.Work, bytes) == int32_t(bytes) &&
            EntriesInOrder(c.Work, count, Get32(key.size)) && FarCopy(c, FarPtr(t.index, 0), c.Work, kWorkSize) == 0;
  }
  c.platform->files->Close(h);
  if (!valid) return false;
  t.LineCount = count;
  t.Sectioned = int16_t(Get16(head.sectioned));
  return true;
}

bool CachedLinesFit(Ctx& c, TagFile& t, uint16_t first, uint16_t last) {
  uint32_t start = IndexEntry(c, t, first), end = IndexEntry(c, t, uint16_t(last + 1));
  // The line feeds of [start - 1, end) must lie just before entries k, k + 1,
  // up to last + 1, and nowhere else; line 1 follows none.
  uint16_t k = start ? first : uint16_t(first + 1);
  uint32_t want = IndexEntry(c, t, k) - 1;
  for (uint32_t pos = start ? start - 1 : 0; pos < end;) {
    uint16_t n = end - pos < kWorkSize ? uint16_t(end - pos) : uint16_t(kWorkSize);
    if (c.platform->files->Seek(t.handle, int32_t(pos), kSeekSet) < 0 ||
        c.platform->files->Read(t.handle, c.Work, n) != n)
      return false;
    const uint8_t* stop = c.Work + n;
    for (const uint8_t* p = c.Work; (p = static_cast<const uint8_t*>(memchr(p, '\n', size_t(stop - p)))); ++p) {
      if (k > last + 1u || pos + uint32_t(p - c.Work) != want) return false;
      ++k;
      want = k <= last + 1u ? IndexEntry(c, t, k) - 1 : 0;
    }
    pos += n;
  }
  return k == last + 2u;
}

void SaveCacheFile(Ctx& c, const TagFile& t, const char* cache) {
  CacheHead head;
  memset(&head, 0, sizeof head);
  if (!MakeKey(c, t, head)) return;
  int16_t h = OpenForWrite(c, cache, true);
  if (h < 0) return;
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(t.name, drive, dir, name, ext);
  int32_t n = Format(head.text, sizeof head.text, "KOJ Tag File Infomation (%s%s)\r\n", name, ext);
  head.text[n] = 0x1A;
  // A stamp no tag file has until the entries are all written.
  Put16(head.date, uint16_t(~t.date));
  Put16(head.time, t.time);
  Put16(head.count, t.LineCount);
  Put16(head.sectioned, uint16_t(t.Sectioned));
  uint16_t bytes = uint16_t(4u * (t.LineCount + 1u));
  if (FarCopy(c, c.Work, FarPtr(t.index, 0), kWorkSize) == 0 &&
      c.platform->files->Write(h, &head, sizeof head) == int32_t(sizeof head) &&
      c.platform->files->Write(h, c.Work, bytes) == int32_t(bytes) &&
      c.platform->files->Seek(h, kCacheHeaderSize, kSeekSet) == kCacheHeaderSize) {
    Put16(head.date, t.date);
    c.platform->files->Write(h, head.date, 2);
  }
  c.platform->files->Close(h);
}

}  // namespace ko
