// Takes a plain tag-file entry line apart: the file it names, the archive
// that holds it, and the line number.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

enum : uint16_t { kEntrySize = 256 };

// Changes line. file and archive are kEntrySize bytes. Returns the line
// number, -1 when a named file has none, 0 for a directory-listing line;
// clears EjFlag when the number is written as (123).
int16_t ParseTagLine(Ctx& c, char* line, char* file, char* archive);

}  // namespace ko
