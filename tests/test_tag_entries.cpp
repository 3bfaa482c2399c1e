// The entries vane lists from a tag file's bytes: each line shown in UTF-8
// whether the line is Shift-JIS or already UTF-8, the hit mark in colour.
#include <gtest/gtest.h>

#include "platform/host/standins/tag_entries.h"
#include "support/cp932.h"

namespace ko::host {
namespace {

using ko::test::ToCp932;

TEST(TagEntries, EachLineIsShownAsWhatItIs) {
  struct Case {
    const char* what;
    std::string line, plain, shown_part;
  };
  const Case cases[] = {
      {"Shift-JIS name", ToCp932("C:\\SRC\\メモ.TXT(2): x"), "  C:\\SRC\\メモ.TXT(2): x", "メモ.TXT"},
      // ゃ ends in 83h, a Shift-JIS lead byte: the ESC after it still
      // starts the hit's colour.
      {"UTF-8 line, a hit after a byte that leads in Shift-JIS", "1: ゃ\x1b[7;33mx\x1b[m", "  1: ゃx",
       "ゃ\x1b[1;7;33mx"},
      {"Shift-JIS line with a hit", "3: " + ToCp932("漢字") + "\x1b[7;33mx\x1b[m", "  3: 漢字x", "漢字\x1b[1;7;33mx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TagEntry> entries = ReadTagEntries(c.line + "\r\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].plain, c.plain);
    EXPECT_NE(entries[0].shown.find(c.shown_part), std::string::npos) << entries[0].shown;
  }
}

}  // namespace
}  // namespace ko::host
