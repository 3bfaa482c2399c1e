// Takes a plain tag-file entry line apart: the file it names, the archive
// that holds it, and the line number.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

enum : uint16_t { kEntrySize = 256 };

// Changes line. file and archive are kEntrySize bytes. Returns the line
// number, -1 when a named file has none, 0 for a directory-listing line;
// clears EjFlag when the number is written as (123). line_cut says that
// line is the start of a longer line; *cut is set to file or archive when
// that name ran into the end of line or of the 78 characters kept of the
// entry, so that what is left of it names another file, else to null.
int16_t ParseTagLine(Ctx& c, char* line, bool line_cut, char* file, char* archive, const char** cut);

}  // namespace ko
