// Finding the search text in a line of a file, in the file's own
// encoding: Shift-JIS (matches begin on a character, never on the second
// byte of one) or UTF-8.
#pragma once
#include <stddef.h>

#include <string>

namespace ko::host {

enum class Encoding { kSjis, kUtf8 };

// The offset of the first match of needle in line, or std::string::npos.
// fold_case: ASCII letters match in either case (second bytes left alone).
size_t FindText(const std::string& line, const std::string& needle, Encoding enc, bool fold_case);

}  // namespace ko::host
