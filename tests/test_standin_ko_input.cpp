// The host search tool `ko` given input meant to mislead it: search texts
// that look like its options (from the command line and through the search
// chain), files it cannot or should not read, names a tag line cannot
// carry, a read-only tag file and arguments in the terminal's UTF-8.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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

class KoInput : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "TMP/.keep", "");
    PutHostFile(root / "NOTES.TXT", "keep me\r\n");
    PutHostFile(root / "A.TXT", "x -v y\r\nsee -q=NOTES.TXT\r\n");
  }
  HostResult Ko(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = {"TMP=C:\\TMP"};
    all.insert(all.end(), env.begin(), env.end());
    return RunHostEdition(root.path(), "ko", args, all);
  }
  std::string Tag() { return HostFile(root / "TMP/KOTMP.TAG"); }

  host::test::TempFolder root;
};

// What each switch-like text must find in A.TXT.
struct SwitchText {
  const char* text;
  std::string tag;
};

const SwitchText kSwitchTexts[] = {
    {"-q=NOTES.TXT",
     kSep + "C:\\A.TXT\r\n2: see " + kMark + "-q=NOTES.TXT" + kEnd + "\r\n" + Total(" 1 件 (1 ファイル)")},
    {"-v", kSep + "C:\\A.TXT\r\n1: x " + kMark + "-v" + kEnd + " y\r\n" + Total(" 1 件 (1 ファイル)")},
};

// The search chain quotes the text: typed in the dialog or given after -E,
// it reaches ko as text, and ko writes its tag file and nothing else
// (NOTES.TXT read-only too).
TEST_F(KoInput, TextLikeAnOptionReachesTheSearchThroughTheChain) {
  chmod((root / "NOTES.TXT").c_str(), 0444);
  for (const SwitchText& c : kSwitchTexts) {
    SCOPED_TRACE(c.text);
    HostResult r = RunHostEdition(root.path(), "launcher",
                                  {"--run", std::string(KO_BUILD_DIR) + "/kojrun", "-EXE", "-E", c.text, "A.TXT"},
                                  {"TMP=C:\\TMP", "PATH=/usr/bin:/bin", "VISUAL=true"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(HostFile(root / "NOTES.TXT"), "keep me\r\n");
    std::string tag = Tag();
    EXPECT_EQ(tag.substr(0, c.tag.size()), c.tag) << r.err;
  }
}

// On ko's own command line: after "--", or between double quotes.
TEST_F(KoInput, TextLikeAnOptionAfterTheEndOfOptions) {
  for (const SwitchText& c : kSwitchTexts) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--", c.text, "C:\\*.TXT"},
          std::vector<std::string>{"/u", "\"" + std::string(c.text) + "\"", "C:\\*.TXT"}}) {
      SCOPED_TRACE(args[1]);
      HostResult r = Ko(args);
      EXPECT_EQ(r.exit, 0) << r.err;
      EXPECT_EQ(Tag(), c.tag);
      EXPECT_EQ(HostFile(root / "NOTES.TXT"), "keep me\r\n");
    }
  }
}

// Names that would split the header line, read as another folder or start
// an escape sequence are left out and counted; the other hits stay.
TEST_F(KoInput, NamesATagLineCannotCarryAreLeftOutAndCounted) {
  for (const char* name : {"LF\nX.C", "BACK\\X.C", "ESC\x1bX.C", "MY FILE.C"})
    PutHostFile(root / ("SRC/" + std::string(name)), "hit\n");
  PutHostFile(root / "SRC/GOOD.C", "hit\n");
  HostResult r = Ko({"hit", "C:\\SRC\\*.C"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Tag(), kSep + "C:\\SRC\\GOOD.C\r\n1: " + kMark + "hit" + kEnd + "\r\n" + Total(" 1 件 (1 ファイル)"));
  EXPECT_NE(r.err.find("4 files left out"), std::string::npos) << r.err;
}

// A read-only tag file stays as it was, as DOS cannot create over it.
TEST_F(KoInput, ReadOnlyTagFileIsNotReplaced) {
  PutHostFile(root / "TMP/KOTMP.TAG", "old\r\n");
  chmod((root / "TMP/KOTMP.TAG").c_str(), 0444);
  HostResult r = Ko({"keep", "C:\\*.TXT"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
  EXPECT_EQ(Tag(), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "TMP"), {}), 2) << "a temporary file was left";
}

// Kernel files: one that never ends (kmsg) is not read, one that cannot be
// opened is reported by name; the search goes on and ends.
TEST_F(KoInput, FilesThatCannotBeReadAreReportedAndNeverWaitedOn) {
  std::string tmp_dos = "TMP=C:" + root / "TMP";
  std::replace(tmp_dos.begin(), tmp_dos.end(), '/', '\\');
  HostResult r =
      Ko({"x", "C:\\PROC\\KMSG", "C:\\PROC\\SYS\\VM\\COMPACT_MEMORY", root / "A.TXT"}, {"DOSDRIVE_C=/", tmp_dos});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.err.find("cannot read /proc/sys/vm/compact_memory"), std::string::npos) << r.err;
  EXPECT_NE(Tag().find("1: " + kMark + "x" + kEnd + " -v y"), std::string::npos) << Tag();
}

// A file far larger than a block: its last line is found, and the memory
// used stays far below the file's size.
TEST_F(KoInput, LargeFileIsReadInBoundedBlocks) {
  const off_t kSize = 300 << 20;
  {
    std::string path = root / "BIG.DAT";
    PutHostFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), kSize), 0);
    FILE* f = fopen(path.c_str(), "r+");
    fseeko(f, kSize, SEEK_SET);
    fputs("\nlast needle\n", f);
    fclose(f);
  }
  HostResult r = Ko({"needle", "C:\\BIG.DAT"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Tag(), kSep + "C:\\BIG.DAT\r\n2: last " + kMark + "needle" + kEnd + "\r\n" + Total(" 1 件 (1 ファイル)"));
  struct rusage use;
  getrusage(RUSAGE_CHILDREN, &use);
  EXPECT_LT(use.ru_maxrss, 150L << 10) << "kilobytes";
}

struct BlockCase {
  const char* what;
  std::string content;
  std::vector<std::string> args;  // before the file's name
  std::string hits;               // the tag file less its header and total
};

// Files of more than one 256 KB block: line numbers run on across blocks,
// a match across a block's edge is found once, a long line is one hit
// (shown from the piece its match lies in: the last bytes of the block
// before, as far back as the text is long, then the next block), and
// a file whose first byte above 7Fh comes late is still read as UTF-8.
TEST_F(KoInput, BlocksKeepLineNumbersAndMatchesAcrossTheirEdges) {
  const size_t kBlock = 256 << 10;
  std::string short_lines;
  for (int i = 0; i < 150000; ++i) short_lines += "ab\n";
  const std::string kanji = ToCp932("日本語");
  const BlockCase cases[] = {
      {"hits after 450 KB of short lines, the last without its line end",
       short_lines + "x needle\n" + short_lines + "needle",
       {"needle"},
       "150001: x " + kMark + "needle" + kEnd + "\r\n300002: " + kMark + "needle" + kEnd + "\r\n"},
      {"a match across the edge of a block in a line longer than a block, found once",
       "first\n" + std::string(kBlock - 3, 'a') + "needle" + std::string(kBlock, 'a') + "needle\nlast needle\n",
       {"needle"},
       "2: aa" + kMark + "needle" + kEnd + std::string(152, 'a') + "\r\n3: last " + kMark + "needle" + kEnd + "\r\n"},
      {"either case across the edge",
       "first\n" + std::string(kBlock - 3, 'a') + "NeEdLe\n",
       {"/u", "needle"},
       "2: aa" + kMark + "NeEdLe" + kEnd + "\r\n"},
      {"UTF-8 after 300 KB of ASCII, the hit written in Shift-JIS",
       short_lines.substr(0, 300000) + "メモ 日本語\n",
       {kanji},
       "100001: " + ToCp932("メモ ") + kMark + kanji + kEnd + "\r\n"},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    PutHostFile(root / "BLOCK.TXT", c.content);
    std::vector<std::string> args = c.args;
    args.push_back("C:\\BLOCK.TXT");
    HostResult r = Ko(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    size_t hits = std::count(c.hits.begin(), c.hits.end(), '\n');
    EXPECT_EQ(Tag(), kSep + "C:\\BLOCK.TXT\r\n" + c.hits + Total(" " + std::to_string(hits) + " 件 (1 ファイル)"));
  }
}

// UTF-8 arguments, as a terminal gives them, find what the same text in
// Shift-JIS finds, in files of either encoding.
TEST_F(KoInput, Utf8ArgumentsAreSearchedAsShiftJis) {
  PutHostFile(root / "DOC/SJ.TXT", ToCp932("仕様の日本語") + "\r\n");
  PutHostFile(root / "DOC/U8.TXT", "メモ 日本語\n");
  const std::string expected = kSep + "C:\\DOC\\SJ.TXT\r\n1: " + ToCp932("仕様の") + kMark + ToCp932("日本語") + kEnd +
                               "\r\n" + kSep + "C:\\DOC\\U8.TXT\r\n1: " + ToCp932("メモ ") + kMark + ToCp932("日本語") +
                               kEnd + "\r\n" + Total(" 2 件 (2 ファイル)");
  for (const std::string& text : {std::string("日本語"), ToCp932("日本語")}) {
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
      SCOPED_TRACE(locale);
      HostResult r = Ko({text, "C:\\DOC\\*.TXT"}, {locale});
      EXPECT_EQ(r.exit, 0) << r.err;
      EXPECT_EQ(Tag(), expected);
    }
  }
}

}  // namespace
}  // namespace ko::test
