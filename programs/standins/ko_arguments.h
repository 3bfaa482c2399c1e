// The command-line words of `ko` in Shift-JIS, the DOS side's encoding.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

// argv[1..] with each word the locale gives in UTF-8 (or the C locale,
// whose terminal speaks UTF-8 in practice) converted to Shift-JIS. A word
// that is not well-formed UTF-8 (the chain's own Shift-JIS text) and an
// absolute host path stay as they are.
std::vector<std::string> ArgumentsInSjis(int argc, char** argv);

}  // namespace ko::host
