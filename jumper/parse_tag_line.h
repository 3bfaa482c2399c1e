// Takes a plain tag-file entry line apart: the file it names, the archive
// that holds it, and the line number.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

enum : uint16_t { kEntrySize = 256 };

// The largest line number an entry can hand on; a larger one (or one whose
// digits were cut) reads as kLineTooBig, which the jump refuses.
enum : uint16_t { kLineMax = 32767 };
enum : int16_t { kLineTooBig = -2 };

// The line number written with the decimal digits [first, end).
int16_t LineNumber(const char* first, const char* end);

// Changes line. file and archive are kEntrySize bytes. Returns the line
// number, -1 when a named file has none, 0 for a directory-listing line,
// kLineTooBig for a number that cannot be handed on;
// clears EjFlag when the number is written as (123). line_cut says that
// line is the start of a longer line; *cut is set to file or archive when
// that name ran into the end of line or of the 78 characters kept of the
// entry, so that what is left of it names another file, else to null.
int16_t ParseTagLine(Ctx& c, char* line, bool line_cut, char* file, char* archive, const char** cut);

}  // namespace ko
