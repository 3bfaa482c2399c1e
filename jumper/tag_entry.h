// Picks the entry at the jump line of an indexed tag file, marks its hit
// visited and takes it apart.
#pragma once
#include <stdint.h>

#include "jumper/parse_tag_line.h"

namespace ko {

struct Ctx;
struct TagFile;

struct TagEntry {
  char EntryFile[kEntrySize];
  char EntryArchive[kEntrySize];
  int16_t EntryLine;
  // EntryFile or EntryArchive when that name ran into the end of a text
  // that did not hold the whole line (the line buffer, the entry text's 78
  // characters): what was kept names another file. Null when neither did.
  const char* EntryCut;
};

// Fills e from the entry at c.settings.JumpLine and releases the tag file; ends
// the run with exit code 1 when there is no entry there.
void SelectTagEntry(Ctx& c, TagFile& t, TagEntry& e);

}  // namespace ko
