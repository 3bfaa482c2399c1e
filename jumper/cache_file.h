// The cache of a tag file's line index: TempDir, the tag file's name and
// ".KOJ", valid while its stamp equals the tag file's.
#pragma once
#include <stdint.h>

#include "base/temp_dir.h"

namespace ko {

struct Ctx;
struct TagFile;

enum : uint16_t { kCacheHeaderSize = 56 };

// The cache's name into out (kCacheNameSize bytes); false when the tag file
// has no cache (its own extension is .KOJ, so the cache could be the file).
bool CacheFileName(Ctx& c, const char* tag_file, char* out);
// True when the cache is valid for t (its stamp, and entries that fit the
// tag file): TagIndex, LineCount and Sectioned are then set from it.
bool LoadCacheFile(Ctx& c, TagFile& t, const char* cache);
// Writes the cache so that its stamp becomes valid only once the whole file
// is written.
void SaveCacheFile(Ctx& c, const TagFile& t, const char* cache);

}  // namespace ko
