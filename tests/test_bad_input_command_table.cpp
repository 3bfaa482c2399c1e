// A finding of the command table's fuzz target, kept as a regression test:
// the second byte of a double-byte character in a template is never taken
// for the '%' of a conversion, so EditorCommand is never put between the two
// bytes of a character and the command never ends in half of one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lineinput/command_table.h"
#include "test_line_editor_support.h"

namespace {

TEST(BadInputCommandTable, SecondByteIsNoConversion) {
  struct Case {
    const char* name;
    std::string tmpl, command;
  } cases[] = {
      // 0x95 0x25: a character whose second byte looks like '%'.
      {"second byte like '%' before 's'", "ab\x95%s", "ab\x95%s"},
      {"second byte like '%' before '%'", "\x95%%s", "\x95%vane"},
      {"a real %s after a character", "\x95\x5c%s", "\x95\x5cvane"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    edit_test::EditorMachine m;
    m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".f05.\t" + k.tmpl + "\r\n");
    char out[ko::kCommandSize];
    std::memset(out, 0x55, sizeof out);
    EXPECT_EQ(m.sim.Run([&] { ko::LookupCommand(*m.c, ".f05.", out); }), -1);
    ASSERT_NE(std::memchr(out, 0, sizeof out), nullptr);
    EXPECT_EQ(std::string(out), k.command);
  }
}

}  // namespace
