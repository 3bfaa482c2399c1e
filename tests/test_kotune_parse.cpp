// ParseConfigValue: the value of a KO.CFG setting, from the first letter of
// its name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "customizer/kotune.h"

namespace ko {
namespace {

struct ParseCase {
  const char* what;
  std::string text;  // from the first letter of the name to the end of the settings
  bool accepted;
  std::string value;  // when accepted
};

const std::string k61Blanks(61, ' ');

const ParseCase kParseCases[] = {
    {"plain value", "fatal=33;1\r\nwinbox=31\r\n", true, "33;1"},
    {"blanks and tabs after '='", "fatal= \t 33\r\n", true, "33"},
    {"comment and blanks cut", "fatal=33;1   // alarm\r\n", true, "33;1"},
    {"comment right after the value", "fatal=36//x\r\n", true, "36"},
    {"trailing blank and tab", "fatal=36 \t\r\n", true, "36"},
    {"blanks inside stay", "fatal=3 ; 7 // x\r\n", true, "3 ; 7"},
    {"six characters fill the slot", "fatal=1;2;34\r\n", true, "1;2;34"},
    {"seven characters", "fatal=1;2;345\r\n", false, ""},
    {"double-byte value", "title0=\x81\x73\r\n", true, "\x81\x73"},
    {"last line without CR LF", "fatal=35", true, "35"},
    {"CR alone at the end", "fatal=35\r", true, "35"},
    {"only a comment", "fatal=// none\r\nwinbox=31\r\n", false, ""},
    {"blanks then a comment", "fatal=   // none\r\n", false, ""},
    {"empty at the end", "fatal=", false, ""},
    {"empty, blanks to the end", "fatal=  \r\n\r\n", false, ""},
    {"empty takes the next line", "fatal=\r\n\r\n34\r\n", true, "34"},
    {"empty before a setting", "fatal=\r\nwinbox=31\r\n", false, ""},
    {"empty before a comment line", "fatal=\r\n// note\r\n", false, ""},
    {"no '=' takes a later one", "fatal 33\r\n[x]\r\nwinbox=31\r\n", true, "31"},
    {"no '=' anywhere", "fatal 33\r\nwinbox 31\r\n", false, ""},
    {"bare LF does not end the value", "fatal=36\nwinbox=31\n", false, ""},
    {"copy ends after 63 characters", "fatal=12" + k61Blanks + "3\r\n", true, "12"},
    {"64 characters", "fatal=12" + std::string(60, ' ') + "34\r\n", false, ""},
    {"long line", "fatal=" + std::string(300, '7') + "\r\n", false, ""},
};

TEST(ParseConfigValue, Rules) {
  for (const ParseCase& c : kParseCases) {
    char value[kValueSize + 8];
    memset(value, 0x5A, sizeof value);
    int16_t r = ParseConfigValue(c.text.c_str(), value);
    EXPECT_EQ(r, c.accepted ? 0 : 1) << c.what;
    if (c.accepted) {
      EXPECT_EQ(std::string(value), c.value) << c.what;
    }
    for (size_t i = kValueSize; i < sizeof value; ++i)
      ASSERT_EQ(value[i], 0x5A) << c.what << ": written past the value buffer";
  }
}

}  // namespace
}  // namespace ko
