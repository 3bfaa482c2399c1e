// The entries vane lists from a tag file's bytes: each line shown in UTF-8
// whether the line is Shift-JIS or already UTF-8, the hit mark in colour.
#include <gtest/gtest.h>

#include "programs/standins/tag_entries.h"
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

// A line with a visited and a fresh hit, in either order: not visited, and
// each hit in its own colour.
TEST(TagEntries, VisitedAndFreshHitsOnOneLine) {
  const std::string fresh = "\x1b[1;7;33m", visited = "\x1b[2;33m", reset = "\x1b[0m";
  struct Case {
    const char* what;
    std::string line, shown_part;
    bool visited;
  };
  const Case cases[] = {
      {"visited, then fresh", "3: \x1b[3;33ma\x1b[m \x1b[7;33mb\x1b[m",
       visited + "a" + reset + " " + fresh + "b" + reset, false},
      {"fresh, then visited", "4: \x1b[7;33mc\x1b[m \x1b[3;33md\x1b[m",
       fresh + "c" + reset + " " + visited + "d" + reset, false},
      {"visited only", "5: \x1b[3;33me\x1b[m \x1b[3;33mf\x1b[m", visited + "e" + reset + " " + visited + "f", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TagEntry> entries = ReadTagEntries(c.line + "\r\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].hit);
    EXPECT_EQ(entries[0].visited, c.visited);
    EXPECT_NE(entries[0].shown.find(c.shown_part), std::string::npos) << entries[0].shown;
  }
}

}  // namespace
}  // namespace ko::host
