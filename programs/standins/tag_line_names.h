// Which files a tag line can name: the one rule of `ko` and `totag` for
// names that would break a tag line or name another file.
#pragma once
#include <string>

namespace ko::host {

// False when the DOS path holds a blank or a control byte (a line end, an
// ESC, 7Fh), which would end the name or the line, or when the host path
// holds a backslash, which the DOS side would read as a folder separator.
bool TagLineCanName(const std::string& host, const std::string& dos);

}  // namespace ko::host
