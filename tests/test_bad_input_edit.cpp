// Findings of the line editor's fuzz target, kept as regression tests: a
// double-byte character whose second byte lies in the lead-byte range
// (0x81 to 0x9F, 0xE0 to 0xFC) is typed as one character in both modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::kA;

// 0x9C 0x98: a character whose second byte would also begin one.
const std::string kLeadLikeSecond = "\x9c\x98";

struct Case {
  const char* name;
  std::string initial;
  int8_t cursor, width;
  uint8_t insert;
  std::string text;  // after typing the character, then Enter
};

TEST(BadInputEdit, SecondByteInLeadRangeIsTypedWithItsCharacter) {
  const Case cases[] = {
      // The character fits the last two places.
      {"insert at width - 2", "abc", -1, 5, 1, "abc" + kLeadLikeSecond},
      // 'd' is pushed off the end by the whole character.
      {"insert into a full field", "abcd", 3, 5, 1, "abc" + kLeadLikeSecond},
      // The character behind the two overwritten bytes keeps both of its own.
      {"overwrite before a character", "ab" + kA, 0, 10, 0, kLeadLikeSecond + kA},
      {"overwrite at the end", "ab", 1, 4, 0, "a" + kLeadLikeSecond},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EditorMachine m;
    auto r = m.Edit(k.initial, {"=" + kLeadLikeSecond, "Enter"}, k.cursor, k.width, k.insert);
    EXPECT_EQ(r.key, 13);
    EXPECT_EQ(r.text, k.text);
  }
}

}  // namespace
