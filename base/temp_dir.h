// The temporary folder all programs of the system share and the names they
// keep in it: the search result and the caches of tag files' indexes.
#pragma once
#include <stdint.h>

#include "base/settings.h"

namespace ko {

struct Ctx;

inline constexpr char kTempTagName[] = "KOTMP.TAG";
inline constexpr char kCacheExtension[] = ".KOJ";
// TempDir, a tag file's name (8 bytes) and ".KOJ" with its terminator.
enum : uint16_t { kCacheNameSize = 84 };

// TempDir into out (kPathSize bytes): value with a backslash at its end (one
// that is the second byte of a double-byte character is not one). With value
// null or empty, or too long for out with its backslash (never cut, as a cut
// path names another folder), start_dir. 1 when start_dir was taken, else 0.
int16_t MakeTempDir(const char* value, const char* start_dir, char* out);

// TempDir from the variable name (always "TMP") and StartDir, by
// MakeTempDir; 1 when StartDir was taken.
int16_t GetTempDir(Ctx& c, const char* name);

// StartDir into out (kPathSize bytes): drive (0 = A), a colon and the
// current directory cur (null when it cannot be reported: the root) with a
// backslash at its end.
void MakeStartDir(uint8_t drive, const char* cur, char* out);

// temp_dir followed by "KOTMP.TAG" into out (kTempTagFileSize bytes).
void MakeTempTagFile(const char* temp_dir, char* out);

// The cache of tag_file's index: temp_dir, the tag file's name and ".KOJ",
// into out (kCacheNameSize bytes). False when the tag file is itself named
// .KOJ, as its cache would be the file itself.
bool MakeCacheFileName(const char* temp_dir, const char* tag_file, char* out);

}  // namespace ko
