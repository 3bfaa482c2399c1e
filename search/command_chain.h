// The command chain of a search: change directory, search into a tag file,
// change back, jump to entry 1 and open the editor; as the length-prefixed
// records of the launcher's area.
#pragma once
#include <stdint.h>

#include "base/handoff_area.h"

namespace ko {

struct Ctx;

enum : uint16_t { kCommandListSize = kAreaListSize };

// Builds the list for the search text, file specification and search
// options (with DirTool, StartDir, TempTagFile, the PLUMY flag and
// FirstArgument of c.settings) into list (kCommandListSize bytes, zero after the
// end record). 0, or 1 when the list would not fit: list is then untouched.
int16_t BuildCommandList(Ctx& c, const char* search, const char* files, const char* options, const char* dir_tool,
                         uint8_t* list);
// Turns a chain (a newline, lines ended by "\n", an empty line) into a
// command list in place. The list's length with its end record, or -1 for a
// line longer than 255 bytes or a chain without its empty line.
int16_t ToCommandList(char* chain);
// 1 when the first 128 bytes of the file hold a binary control byte; 0
// otherwise, also when the file cannot be opened.
int16_t IsBinaryFile(Ctx& c, const char* name);

}  // namespace ko
