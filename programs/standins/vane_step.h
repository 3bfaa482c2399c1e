// vane --next and --prev: the hit after or before the one last jumped to
// in a tag file, opened through the jump, as an editor's quickfix list
// steps.
#pragma once
#include <string>

namespace ko::host {

// step: +1 for the next hit, -1 for the previous one. The jump's exit code;
// 1 with a message at either end or when the tag file cannot be read.
int StepToHit(const std::string& tag_host, int step);

}  // namespace ko::host
