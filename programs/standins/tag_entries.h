// The entries of a tag file as the bridge `vane` lists them: every line
// that is not empty, the search tool's total line and the end-of-file
// fix-up excepted, shown in UTF-8 with its hit in colour.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

struct TagEntry {
  long line = 0;         // in the tag file, from 1: what the jump is given
  std::string shown;     // UTF-8, with the terminal's colour sequences
  std::string plain;     // the same without them, for a pipe
  bool header = false;   // a separator line naming a file
  bool hit = false;      // holds a hit mark
  bool visited = false;  // its hit mark says it was jumped to
};

// From the bytes of a tag file (Shift-JIS).
std::vector<TagEntry> ReadTagEntries(const std::string& bytes);

// A whole file's bytes (a tag file, fzf's answer): false when it cannot be
// read.
bool ReadWholeFile(const std::string& path, std::string* bytes);

}  // namespace ko::host
