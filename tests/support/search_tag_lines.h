// The lines of a search's tag file as a reader sees them, for the tests of
// `ko` and `totag`: the section separator, the hit mark and the total line.
#pragma once
#include <string>

#include "support/cp932.h"

namespace ko::test {

inline const std::string kSep = "----------------- ";  // 17 hyphens and a blank
inline const std::string kMark = "\x1b[7;33m", kEnd = "\x1b[m";

// "---------- 合計" and the rest, in Shift-JIS with CR LF.
inline std::string Total(const std::string& utf8_rest) { return "---------- " + ToCp932("合計" + utf8_rest) + "\r\n"; }

}  // namespace ko::test
