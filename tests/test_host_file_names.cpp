// Host file names in UTF-8 through the DOS file layer, which speaks
// Shift-JIS: what find first / next and ToDosPath show, and which host file
// a Shift-JIS name opens or creates.
#include <gtest/gtest.h>

#include <set>

#include "platform/host/files/dos_files.h"
#include "support/cp932.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

using ko::test::ToCp932;
using test::HostFile;
using test::PutHostFile;

// 表 in Shift-JIS is 95h 5Ch: its second byte is the one of '\'.
const char kSjisHyo[] = "\x95\x5c";

class HostFileNames : public ::testing::Test {
 protected:
  HostFileNames() {
    fs.MapDrive('C', tmp.path());
    fs.SetCurrent(2, "");
    PutHostFile(tmp / "日本/メモ.txt", "memo");
    PutHostFile(tmp / "日本/a.txt", "a");
    PutHostFile(tmp / "日本/😀.txt", "no Shift-JIS form");
    PutHostFile(tmp / "日本/caf\xc3\xa9.txt", "no Shift-JIS form either");
    // A name already in Shift-JIS bytes, as an unpacked archive leaves it.
    PutHostFile(tmp / ("日本/" + std::string(kSjisHyo) + ".TXT"), "sjis");
  }

  std::set<std::string> Found(const std::string& pattern) {
    std::set<std::string> names;
    FindData fd;
    for (int16_t r = fs.FindFirst(pattern.c_str(), kAttrDirectory, &fd); r == 0; r = fs.FindNext(&fd))
      names.insert(fd.name);
    return names;
  }

  std::string ReadAll(const std::string& dos_path) {
    int16_t h = fs.Open(dos_path.c_str(), kOpenRead);
    if (h < 0) return "<no file>";
    char buf[64];
    int32_t n = fs.Read(h, buf, sizeof buf);
    fs.Close(h);
    return std::string(buf, size_t(n < 0 ? 0 : n));
  }

  test::TempFolder tmp;
  DosFileSystem fs;
};

// A name with no Shift-JIS form is not shown: the DOS side could neither
// print nor name it.
TEST_F(HostFileNames, FindAndToDosPathShowUtf8NamesInShiftJis) {
  EXPECT_EQ(Found(ToCp932("C:\\日本\\*.TXT")),
            (std::set<std::string>{"A.TXT", ToCp932("メモ.TXT"), std::string(kSjisHyo) + ".TXT"}));
  EXPECT_EQ(Found("C:\\*.*"), (std::set<std::string>{ToCp932("日本")}));
  EXPECT_EQ(fs.ToDosPath(tmp / "日本/メモ.txt"), ToCp932("C:\\日本\\メモ.TXT"));
  EXPECT_EQ(fs.ToDosPath(tmp / ("日本/" + std::string(kSjisHyo) + ".TXT")), ToCp932("C:\\日本\\") + kSjisHyo + ".TXT");
  EXPECT_EQ(fs.ToDosPath(tmp / "日本/😀.txt"), "");
  EXPECT_EQ(fs.ToDosPath(tmp / "日本/caf\xc3\xa9.txt"), "");
}

TEST_F(HostFileNames, ShiftJisNamesOpenAndCreateTheUtf8HostFile) {
  struct Case {
    const char* what;
    std::string dos, contents;
  };
  const Case cases[] = {
      {"UTF-8 host name, other case", ToCp932("C:\\日本\\メモ.TXT"), "memo"},
      {"from the current folder, trailing dot", ToCp932("日本\\メモ.txt."), "memo"},
      {"host name already Shift-JIS", ToCp932("\\日本\\") + kSjisHyo + ".txt", "sjis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.dos), c.contents);
  }
  EXPECT_EQ(fs.ToHostPath(ToCp932("C:\\日本\\メモ.TXT").c_str()), tmp / "日本/メモ.txt");
  EXPECT_EQ(fs.ToHostPath(ToCp932("C:\\日本\\新\\規.TXT").c_str()), tmp / "日本/新/規.TXT");

  int16_t h = fs.Create(ToCp932("C:\\日本\\新規.TXT").c_str());
  ASSERT_GE(h, 0);
  EXPECT_EQ(fs.Write(h, "new", 3), 3);
  EXPECT_EQ(fs.Close(h), 0);
  EXPECT_EQ(HostFile(tmp / "日本/新規.TXT"), "new");
}

// The current folder is kept and told in Shift-JIS, however it was set.
TEST_F(HostFileNames, CurrentFolderIsShiftJis) {
  char dir[64];
  ASSERT_TRUE(fs.ChangeDir(ToCp932("\\日本").c_str()));
  ASSERT_EQ(fs.CurrentDir(0, dir), 0);
  EXPECT_EQ(std::string(dir), ToCp932("日本"));
  EXPECT_EQ(ReadAll(ToCp932("メモ.TXT")), "memo");

  fs.SetCurrent(2, "");
  ASSERT_TRUE(fs.SetCurrentFromHost(tmp / "日本"));
  ASSERT_EQ(fs.CurrentDir(0, dir), 0);
  EXPECT_EQ(std::string(dir), ToCp932("日本"));
  EXPECT_EQ(ReadAll("A.TXT"), "a");
}

}  // namespace
}  // namespace ko::host
