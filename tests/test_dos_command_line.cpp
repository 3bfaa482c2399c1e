// The host command interpreter's reading of a line: words, quotes,
// redirections and pipes, as tables of lines and what they give.
#include <gtest/gtest.h>

#include "platform/host/interpreter/dos_command_line.h"

namespace ko::host {
namespace {

// The stages as "[word][q:quoted word] <in >out | [next]".
std::string Show(const std::vector<CommandStage>& stages) {
  std::string s;
  for (const CommandStage& st : stages) {
    if (!s.empty()) s += " | ";
    for (const CommandWord& w : st.words) s += "[" + std::string(w.quoted ? "q:" : "") + w.text + "]";
    if (st.has_input) s += " <" + st.input.text;
    if (st.has_output) s += (st.append ? " >>" : " >") + st.output.text;
  }
  return s;
}

TEST(DosCommandLine, WordsQuotesRedirectionsAndPipes) {
  struct Case {
    const char* line;
    const char* stages;
  } cases[] = {
      {"vane C:\\SRC\\MAIN.C -EJ -J3", "[vane][C:\\SRC\\MAIN.C][-EJ][-J3]"},
      {"  a\t\tb  ", "[a][b]"},
      {"ko /e0sun3q \"two words\" *.*", "[ko][/e0sun3q][q:two words][*.*]"},
      {"x \"a\"b\"c d\"", "[x][q:abc d]"},
      {"x \"\" y", "[x][q:][y]"},
      {"x \"a b", "[x][q:a b]"},
      {"x A;B.C $(X).C `X`.C A&B.C 'it'", "[x][A;B.C][$(X).C][`X`.C][A&B.C]['it']"},
      {"x \"A|B.C\" \"a>b\" \"<c\"", "[x][q:A|B.C][q:a>b][q:<c]"},
      {"x>out", "[x] >out"},
      {"x >> out", "[x] >>out"},
      {"x<in>out y", "[x][y] <in >out"},
      {"x > a > \"b c\"", "[x] >b c"},
      {"a|b", "[a] | [b]"},
      {"a x | b < in | c >> out", "[a][x] | [b] <in | [c] >>out"},
      // A second byte of a double-byte character is never a separator,
      // a backslash or a '|'.
      {"cd \x95\x5C", "[cd][\x95\x5C]"},
      {"x \x83\x7C y", "[x][\x83\x7C][y]"},
      {"", ""},
      {" \t ", ""},
  };
  for (const Case& c : cases) {
    std::vector<CommandStage> stages;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.line, &stages, &error)) << c.line << ": " << error;
    EXPECT_EQ(Show(stages), c.stages) << c.line;
  }
}

TEST(DosCommandLine, LinesThatCannotRunAreRefused) {
  const std::string lines[] = {
      "x >",
      "x > | y",
      "x <",
      "| x",
      "x |",
      "x || y",
      "> out",
      "< in",
      std::string("x\r\ny"),
      std::string("x\ny"),
      std::string("x\0y", 3),
      std::string("x \"a\nb\""),
  };
  for (const std::string& line : lines) {
    std::vector<CommandStage> stages;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(line, &stages, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(DosCommandLine, TheTailBeginsWithSlashC) {
  struct Case {
    const char* tail;
    bool ok;
    const char* text;
  } cases[] = {
      {"/C vane X.C -J1\r\n", true, " vane X.C -J1"},
      {"/c cd \\SRC", true, " cd \\SRC"},
      {"  /C x", true, " x"},
      {"/Cdir", true, "dir"},
      {"/C x\n", true, " x"},
      {"/K x", false, ""},
      {"vane X.C", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(CommandTailText(c.tail, &text), c.ok) << c.tail;
    if (c.ok) EXPECT_EQ(text, c.text) << c.tail;
  }
}

}  // namespace
}  // namespace ko::host
