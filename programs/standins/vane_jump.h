// vane's jump to a line of a tag file, through the launcher beside it
// ("launcher --run kojrun TAGFILE LINE", which writes the visited mark and
// opens the editor), and the line it last jumped to in each tag file.
#pragma once
#include <string>
#include <vector>

#include "programs/standins/tag_entries.h"

namespace ko::host {

// quiet: the jumper's banner is left out (it was shown once already). The
// launcher's exit code, -1 with a message when it could not be run. The
// line is kept as the tag file's last jump.
int JumpTo(const std::string& tag_host, long line, bool quiet);

// The line of the hit last jumped to: the one kept by JumpTo while the tag
// file is the same file (a new search replaces it), else the last hit
// marked visited; 0 when there is none.
long LastJumped(const std::string& tag_host, const std::vector<TagEntry>& entries);

}  // namespace ko::host
