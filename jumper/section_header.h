// The section header above a hit line of a sectioned tag file: the
// separator line that names the hit's file (and archive).
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;
struct TagFile;
struct TagEntry;

// Fills e's EntryFile, EntryArchive and EntryCut from the nearest line at
// or above line n that begins with the separator once its escape sequences
// are removed (its first 128 bytes, cut at the carriage return, as every
// line is read); the names stay empty when there is none. Uses the work
// buffer. The header's line, 0 when there is none.
uint16_t FindSectionHeader(Ctx& c, TagFile& t, uint16_t n, TagEntry& e);

}  // namespace ko
