// The line that opens a file's section in a tag file: 17 hyphens and a
// blank, then the file's DOS path. The search tool writes it, the jumper
// and the editor bridge read it.
#pragma once

// As a literal too, for the header formats that go on after it.
#define KO_SEPARATOR_TEXT "----------------- "

namespace ko {

inline constexpr char kSeparator[] = KO_SEPARATOR_TEXT;

}  // namespace ko
