// The list of a tag file's entries: fzf where it is installed (and
// KO_NO_FZF is not set), else a numbered prompt. Choosing an entry runs
// the jump through the launcher ("launcher --run kojrun TAGFILE LINE"),
// which opens the editor there; then the list comes back, read afresh so
// that the visited marks show, fzf's cursor on the first hit not yet
// visited and the query typed before kept.
#pragma once
#include <string>

namespace ko::host {

// first_line: the tag file's line to start on. The exit code: 0 when the
// user leaves the list, 1 when the tag file cannot be read.
int ShowTagList(const std::string& tag_host, long first_line);

}  // namespace ko::host
