// The converter `totag` on real input: grep -n/-Hn and rg --vimgrep lines
// on its standard input become a sectioned tag file in Shift-JIS with DOS
// paths, which the jumper reads back. C: is a temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/cp932.h"
#include "support/host_edition.h"
#include "support/search_tag_lines.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::PutHostFile;

struct TotagCase {
  const char* what;
  std::vector<std::string> args;
  std::string input;
  std::string tag;
  const char* warning;  // a part of standard error, or ""
};

class Totag : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "src/main.c", "int x;\nint main(void)\n");
    PutHostFile(root / "src/u8.c", "/* メモ */ main\n");
  }
  host::test::TempFolder root;
};

TEST_F(Totag, GrepAndRipgrepLinesBecomeSections) {
  const std::string main_c = kSep + "C:\\SRC\\MAIN.C\r\n";
  const TotagCase cases[] = {
      {"grep -Hn with the text: its match marked, a UTF-8 line in Shift-JIS",
       {"main"},
       "src/main.c:2:int main(void)\nsrc/u8.c:1:/* メモ */ main\n",
       main_c + "2: int " + kMark + "main" + kEnd + "(void)\r\n" + kSep + "C:\\SRC\\U8.C\r\n1: " +
           ToCp932("/* メモ */ ") + kMark + "main" + kEnd + "\r\n" + Total(" 2 件 (2 ファイル)"),
       ""},
      {"without the text the number carries the mark; ./ and .. resolved",
       {},
       "./src/main.c:1:int x;\nsrc/../src/main.c:2:int main(void)\n",
       main_c + kMark + "1" + kEnd + ": int x;\r\n" + kMark + "2" + kEnd + ": int main(void)\r\n" +
           Total(" 2 件 (1 ファイル)"),
       ""},
      {"rg --vimgrep: the column goes; a ':' later in the text stays",
       {"main"},
       "src/main.c:2:5:int main(void) // a:1:b\n",
       main_c + "2: int " + kMark + "main" + kEnd + "(void) // a:1:b\r\n" + Total(" 1 件 (1 ファイル)"),
       ""},
      {"names a tag line cannot carry are left out and counted",
       {},
       "my dir/notes.txt:2:x\nback\\slash.c:1:y\nsrc/main.c:1:int x;\n",
       main_c + kMark + "1" + kEnd + ": int x;\r\n" + Total(" 1 件 (1 ファイル)"),
       "2 files left out"},
      {"a line without FILE:N: (grep -n on one file, a message) is left out",
       {},
       "2:int main(void)\ngrep: x: No such file or directory\n",
       Total(" 0 件 (0 ファイル)"),
       "2 lines left out"},
  };
  for (const TotagCase& c : cases) {
    SCOPED_TRACE(c.what);
    HostResult r = RunHostEdition(root.path(), "totag", c.args, {}, c.input);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, c.tag);
    EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
  }
}

// The tag file from real grep output, read back by the jumper: line 2 of
// it, the first hit, opens the editor at main.c line 2.
TEST_F(Totag, JumperReadsWhatGrepGaveThroughTotag) {
  ASSERT_EQ(system(("cd " + host::test::ShellQuote(root.path()) + " && grep -rn main src >grep.out").c_str()), 0);
  HostResult r = RunHostEdition(root.path(), "totag", {"main"}, {}, host::test::HostFile(root / "grep.out"));
  ASSERT_EQ(r.exit, 0) << r.err;
  PutHostFile(root / "RESULT.TAG", r.out);
  HostResult jump =
      RunHostEdition(root.path(), "launcher", {std::string(KO_BUILD_DIR) + "/kojrun", "RESULT.TAG", "2"}, {"TMP=C:\\"});
  EXPECT_EQ(jump.exit, 0) << jump.err;
  EXPECT_EQ(jump.out, "/C vane C:\\SRC\\MAIN.C -EJ -J2\n");
}

}  // namespace
}  // namespace ko::test
