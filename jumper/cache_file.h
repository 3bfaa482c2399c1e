// The cache of a tag file's line index: TempDir, the tag file's name and
// ".KOJ", valid while its stamp and its key (the tag file's size, exact
// time and folder) are the tag file's.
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
// True when the cache holds t's stamp and key and its entries are 0 and 0,
// then ascending within the file's size: TagIndex, LineCount and Sectioned
// are then set from it. Reads nothing of the tag file but its size.
bool LoadCacheFile(Ctx& c, TagFile& t, const char* cache);
// Whether lines first to last, as a loaded cache gives them, are whole
// lines of the tag file: each follows a line feed (or starts the file) and
// ends at the next entry, with no line feed inside. Reads just those lines.
bool CachedLinesFit(Ctx& c, TagFile& t, uint16_t first, uint16_t last);
// Writes the cache so that its stamp becomes valid only once the whole file
// is written.
void SaveCacheFile(Ctx& c, const TagFile& t, const char* cache);

}  // namespace ko
