// The host search tool `ko` on real files: the tag file it writes (its
// bytes), and the jumper reading that tag file back through the launcher.
// C: is a temporary folder, TMP is C:\TMP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp932.h"
#include "support/host_edition.h"
#include "support/search_tag_lines.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

class KoTool : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "TMP/.keep", "");
    PutHostFile(root / "SRC/main.c", "int main(void)\n{\n  hello();\n  return 0;\n}\n");
    PutHostFile(root / "SRC/SJ.C", "x " + ToCp932("漢字") + " Hello\r\n");
    PutHostFile(root / "SRC/u8.c", "/* 漢字 */\nsay HELLO\n");
    PutHostFile(root / "SRC/main.cpp", "hello from c++\n");
    PutHostFile(root / "SRC/SUB/DEEP.C", "deep hello\n");
    PutHostFile(root / "SRC/BIN.C", std::string("hello\0\x01\x02", 8));
    // ソ ends in the byte of '\\': its second byte and the 'a' after it are
    // no "\\a".
    PutHostFile(root / "KANA/K.C", ToCp932("ソ") + "a\r\nx\\A\r\n");
  }
  HostResult Ko(const std::vector<std::string>& args) {
    return RunHostEdition(root.path(), "ko", args, {"TMP=C:\\TMP"});
  }
  std::string Tag() { return HostFile(root / "TMP/KOTMP.TAG"); }
  // The record the jumper leaves for line n of the tag file.
  std::string Jump(const std::string& tag, int n) {
    HostResult r = RunHostEdition(root.path(), "launcher",
                                  {std::string(KO_BUILD_DIR) + "/kojrun", tag, std::to_string(n)}, {"TMP=C:\\TMP"});
    return r.exit == 0 ? r.out : "exit " + std::to_string(r.exit);
  }

  host::test::TempFolder root;
};

struct SearchCase {
  const char* what;
  std::vector<std::string> args;
  std::string tag;
};

TEST_F(KoTool, SearchWritesSectionsHitLinesAndTheTotal) {
  const std::string kanji = ToCp932("漢字");
  const SearchCase cases[] = {
      {"exact case, DOS wildcard without case, no subfolders",
       {"hello", "C:\\SRC\\*.C"},
       kSep + "C:\\SRC\\MAIN.C\r\n3:   " + kMark + "hello" + kEnd + "();\r\n" + Total(" 1 件 (1 ファイル)")},
      {"u: either case, in Shift-JIS and UTF-8 files",
       {"/u", "hello", "C:\\SRC\\*.C"},
       kSep + "C:\\SRC\\MAIN.C\r\n3:   " + kMark + "hello" + kEnd + "();\r\n" + kSep + "C:\\SRC\\SJ.C\r\n1: x " +
           kanji + " " + kMark + "Hello" + kEnd + "\r\n" + kSep + "C:\\SRC\\U8.C\r\n2: say " + kMark + "HELLO" + kEnd +
           "\r\n" + Total(" 3 件 (3 ファイル)")},
      // The dialog's options for a file field naming an existing file.
      {"u0 after u: exact case again (s: with subfolders)",
       {"/e0sun3u0q", "hello", "C:\\SRC\\*.C"},
       kSep + "C:\\SRC\\MAIN.C\r\n3:   " + kMark + "hello" + kEnd + "();\r\n" + kSep +
           "C:\\SRC\\SUB\\DEEP.C\r\n1: deep " + kMark + "hello" + kEnd + "\r\n" + Total(" 2 件 (2 ファイル)")},
      {"a Shift-JIS text found in both encodings, the UTF-8 line written in Shift-JIS",
       {"/e0sun3q", kanji, "SRC\\*.C"},
       kSep + "C:\\SRC\\SJ.C\r\n1: x " + kMark + kanji + kEnd + " Hello\r\n" + kSep + "C:\\SRC\\U8.C\r\n1: /* " +
           kMark + kanji + kEnd + " */\r\n" + Total(" 2 件 (2 ファイル)")},
      {"s: subfolders too; a binary file found by a wildcard is passed over",
       {"/s", "hello", "C:\\SRC\\*.C"},
       kSep + "C:\\SRC\\MAIN.C\r\n3:   " + kMark + "hello" + kEnd + "();\r\n" + kSep +
           "C:\\SRC\\SUB\\DEEP.C\r\n1: deep " + kMark + "hello" + kEnd + "\r\n" + Total(" 2 件 (2 ファイル)")},
      {"a match never begins on the second byte of a character",
       {"/u", "\\a", "C:\\KANA\\*.C"},
       kSep + "C:\\KANA\\K.C\r\n2: x" + kMark + "\\A" + kEnd + "\r\n" + Total(" 1 件 (1 ファイル)")},
      {"no hit: the total line alone", {"nothing", "C:\\SRC\\*.C"}, Total(" 0 件 (0 ファイル)")},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    HostResult r = Ko(c.args);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Tag(), c.tag);
  }
}

// The jumper reads what ko wrote: each hit line opens the editor at its
// file and line, and the jump leaves the visited mark.
TEST_F(KoTool, JumperReadsTheSearchBack) {
  ASSERT_EQ(Ko({"/e0sun3q", "hello", "C:\\SRC\\*.C"}).exit, 0);
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 2), "/C vane C:\\SRC\\MAIN.C -EJ -J3\n");
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 4), "/C vane C:\\SRC\\SJ.C -J1\n");
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 8), "/C vane C:\\SRC\\SUB\\DEEP.C -J1\n");
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 9), "exit 1") << "the total line is no entry";
  std::string tag = Tag();
  EXPECT_NE(tag.find("3:   \x1b[3;33mhello"), std::string::npos) << tag;
  EXPECT_NE(tag.find("2: say \x1b[7;33mHELLO"), std::string::npos) << "a hit not jumped to keeps its mark";
}

// A search rewritten within the two seconds of a DOS time stamp must not
// be jumped through the cache of the one before.
TEST_F(KoTool, NewSearchIsNotReadThroughTheOldCache) {
  ASSERT_EQ(Ko({"/e0sun3q", "hello", "C:\\SRC\\*.C"}).exit, 0);
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 2), "/C vane C:\\SRC\\MAIN.C -EJ -J3\n");
  ASSERT_EQ(Ko({"/e0sun3q", "deep", "C:\\SRC\\*.C"}).exit, 0);
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 2), "/C vane C:\\SRC\\SUB\\DEEP.C -J1\n");
}

TEST_F(KoTool, ListingOfFileNamesIsReadBackAsPlainEntries) {
  HostResult r = Ko({"/e0sun3q", "/i", "C:\\SRC\\SUB\\*.*"});
  EXPECT_EQ(r.exit, 0) << r.err;
  std::string tag = Tag();
  ASSERT_EQ(tag.compare(0, 13, "DEEP     C   "), 0) << tag;
  EXPECT_NE(tag.find("  C:\\SRC\\SUB\\\r\n" + Total(" 1 ファイル")), std::string::npos) << tag;
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 1), "/C vane C:\\SRC\\SUB\\DEEP.C -J1\n");
  // A name that does not fit the columns is given whole.
  PutHostFile(root / "SRC/command_chain.c", "x\n");
  ASSERT_EQ(Ko({"/i", "C:\\SRC\\COMMAND_CHAIN.C"}).exit, 0);
  EXPECT_EQ(Tag(), "C:\\SRC\\COMMAND_CHAIN.C\r\n" + Total(" 1 ファイル"));
  EXPECT_EQ(Jump("C:\\TMP\\KOTMP.TAG", 1), "/C vane C:\\SRC\\COMMAND_CHAIN.C -J1\n");
}

TEST_F(KoTool, QOptionNamesTheTagFile) {
  HostResult r = Ko({"/e0sun3q=mine", "/q=c:\\tmp\\mine.tag", "hello", "src\\main.c"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(HostFile(root / "TMP/mine.tag"),
            kSep + "C:\\SRC\\MAIN.C\r\n3:   " + kMark + "hello" + kEnd + "();\r\n" + Total(" 1 件 (1 ファイル)"));
  EXPECT_FALSE(std::filesystem::exists(root / "TMP/KOTMP.TAG"));
}

// A tag file name that is taken by a folder cannot be written: a message,
// exit code 1, and nothing left behind in the folder.
TEST_F(KoTool, TagFileThatCannotBeWrittenGivesAMessageAndLeavesNothing) {
  std::filesystem::create_directories(root / "TMP/DIR.TAG");
  HostResult r = Ko({"/q=C:\\TMP\\DIR.TAG", "hello", "C:\\SRC\\*.C"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  size_t entries = 0;
  for (auto& e : std::filesystem::directory_iterator(root / "TMP")) entries += e.path().filename() != ".keep";
  EXPECT_EQ(entries, 1u) << "a temporary file was left";
  r = Ko({"hello", "C:\\NOWHERE\\*.C"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.err.find("no file matches C:\\NOWHERE\\*.C"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ko::test
