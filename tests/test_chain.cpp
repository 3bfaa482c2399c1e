// The command chain of a search: the records left for the launcher for a
// table of inputs, the record form and the binary-file test.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "platform/sim/sim_platform.h"
#include "search/command_chain.h"
#include "test_search_support.h"

namespace {

using search_test::ReadList;
using search_test::Records;

// Every test gets its own simulated machine, context and list, so a setting changed in one test
// never reaches the next. The tests change c->settings, call Build and compare the records it
// returns.
class Chain : public testing::Test {
 protected:
  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c = std::make_unique<ko::Ctx>();
  uint8_t list[ko::kCommandListSize];

  void SetUp() override {
    c->platform = &sim;
    strcpy(c->settings.StartDir, "C:\\WORK\\");
    strcpy(c->settings.TempTagFile, "C:\\TMP\\KOTMP.TAG");
    // The 0xAA fill lets a test tell a byte that was never written from a zero written by the
    // builder.
    memset(list, 0xAA, sizeof list);
  }

  // A refusal is turned into one record that no real chain contains, since the real ones begin
  // with "/c ". A test can thus compare both outcomes as Records.
  Records Build(const char* s, const char* f, const char* o, const char* dir_tool = "") {
    int16_t r = ko::BuildCommandList(*c, s, f, o, dir_tool, list);
    if (r != 0) return {"<refused>"};
    return ReadList(list, sizeof list);
  }
};

// With no search text the command gets /i and an empty, unquoted text, hence the two spaces before
// *.*, which stands in for the missing file specification. That specification names no drive
// either, so the first go line ends in a blank.
TEST_F(Chain, DirectoryToolAroundTheSearchOfFileNames) {
  EXPECT_EQ(Build("", "", "KO /e0sun3q", "C:\\BIN\\GODIR.EXE"),
            (Records{"/c C:\\BIN\\GODIR.EXE ", "/c ko /e0sun3q /i  *.*", "/c C:\\BIN\\GODIR.EXE C:\\WORK",
                     "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}));
  // Everything after the end record is zero.
  size_t used = 0;
  while (list[used]) used += 1 + list[used];
  // The loop above steps over a length byte and its text at a time and stops on the zero length
  // that ends the list. SetUp filled the list with 0xAA, so zeros from there on were written by
  // BuildCommandList.
  for (size_t i = used; i < sizeof list; ++i) EXPECT_EQ(list[i], 0) << i;
}

// One input of BuildCommandList and the records it must leave. The end record is not part of want.
struct ChainCase {
  const char* name;
  const char* search;
  const char* files;
  const char* options;
  const char* dir_tool;
  Records want;
};

// Only a command word in capitals, KO, is rewritten: the word and its options go to lower case and
// no redirection is added. Any other word keeps its spelling and has its output sent to the tag
// file with '>'. In the q= rows the name without its last extension gets .tag, so a.b.c becomes
// a.b.tag, and both later records use that name instead of TempTagFile.
const ChainCase kCases[] = {
    {"directory part: no directory lines",
     "main",
     "C:\\SRC\\*.C",
     "KO /e0sun3q",
     "GODIR.EXE",
     {"/c ko /e0sun3q \"main\" C:\\SRC\\*.C", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"drive only: go line with the drive",
     "x",
     "D:",
     "KO /e0sun3q",
     "GODIR.EXE",
     {"/c GODIR.EXE D:", "/c ko /e0sun3q \"x\" D:*.*", "/c GODIR.EXE C:\\WORK", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
      "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"no directory tool: no directory lines",
     "x",
     "*.C",
     "KO /e0sun3q",
     "",
     {"/c ko /e0sun3q \"x\" *.C", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"lower-case ko is another program",
     "",
     "",
     "ko /e0sun3q",
     "",
     {"/c ko /e0sun3q  *.*>C:\\TMP\\KOTMP.TAG", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"SIFTR with its redirection",
     "x",
     "*.C",
     "SIFTR -n",
     "",
     {"/c SIFTR -n \"x\" *.C $.$ >C:\\TMP\\KOTMP.TAG", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
      "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"q= names the tag file",
     "x",
     "*.C",
     "KO /e0sun3Q=MyTags",
     "",
     {"/c ko /e0sun3q=mytags /q=mytags.tag \"x\" *.C", "/c KOJRUN mytags.tag 1", "/c VANE mytags.tag -J1"}},
    {"q= cut at its last dot",
     "x",
     "*.C",
     "KO q=c:\\my.dir\\x",
     "",
     {"/c ko q=c:\\my.dir\\x /q=c:\\my.tag \"x\" *.C", "/c KOJRUN c:\\my.tag 1", "/c VANE c:\\my.tag -J1"}},
    {"q= with two dots cut at the last",
     "x",
     "*.C",
     "KO q=a.b.c",
     "",
     {"/c ko q=a.b.c /q=a.b.tag \"x\" *.C", "/c KOJRUN a.b.tag 1", "/c VANE a.b.tag -J1"}},
    {"an i in the tag name keeps /i out",
     "",
     "*.C",
     "KO q=big",
     "",
     {"/c ko q=big /q=big.tag  *.C", "/c KOJRUN big.tag 1", "/c VANE big.tag -J1"}},
    {"an archive gets /!",
     "x",
     "C:\\WORK\\FOO.LZH",
     "KO /e0sun3q",
     "",
     {"/c ko /e0sun3q /! \"x\" C:\\WORK\\FOO.LZH", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"lower-case .lzh is tested as a file",
     "x",
     "c:\\foo.lzh",
     "KO /e0sun3q",
     "",
     {"/c ko /e0sun3q \"x\" c:\\foo.lzh", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"a binary file gets /s0",
     "x",
     "C:\\BIN.DAT",
     "KO /e0sun3q",
     "",
     {"/c ko /e0sun3q /s0 \"x\" C:\\BIN.DAT", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"a text file gets nothing",
     "x",
     "C:\\TEXT.TXT",
     "KO /e0sun3q",
     "",
     {"/c ko /e0sun3q \"x\" C:\\TEXT.TXT", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
    {"another program gets no options",
     "",
     "C:\\BIN.DAT",
     "GREP -n",
     "",
     {"/c GREP -n  C:\\BIN.DAT>C:\\TMP\\KOTMP.TAG", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
      "/c VANE C:\\TMP\\KOTMP.TAG -J1"}},
};

TEST_F(Chain, TableOfInputs) {
  // The length is given because the text holds a zero byte, which would otherwise end it after
  // "MZ". That zero is what makes the file binary.
  sim.PutFile("C:\\BIN.DAT", std::string("MZ\0\x01", 4));
  sim.PutFile("C:\\TEXT.TXT", "int main() {}\r\n");
  // The name is printed because all rows share one expectation, and a failure would not tell which
  // row it was.
  for (const ChainCase& k : kCases) EXPECT_EQ(Build(k.search, k.files, k.options, k.dir_tool), k.want) << k.name;
}

// Each target would get an option of its own without PLUMY: /s0 for the binary file, /! for the
// archive. With PlumyFlag set, /n0s0g0@ takes the place of both, and a first argument adds the
// PORTO record at the end.
TEST_F(Chain, PlumyTakesPrecedenceAndAddsPorto) {
  sim.PutFile("C:\\BIN.DAT", std::string("\0", 1));
  c->settings.PlumyFlag = 1;
  strcpy(c->settings.FirstArgument, "FOO.C");
  EXPECT_EQ(Build("x", "C:\\BIN.DAT", "KO /e0sun3q"),
            (Records{"/c ko /e0sun3q /n0s0g0@ \"x\" C:\\BIN.DAT", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
                     "/c VANE C:\\TMP\\KOTMP.TAG -J1", "/c PORTO FOO.C"}));
  // A .TIL target: PLUMY on, no first argument, no PORTO record.
  c->settings.FirstArgument[0] = 0;
  EXPECT_EQ(Build("x", "C:\\A.LZH", "KO /e0sun3q"),
            (Records{"/c ko /e0sun3q /n0s0g0@ \"x\" C:\\A.LZH", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
                     "/c VANE C:\\TMP\\KOTMP.TAG -J1"}));
}

// "C:" without its backslash means the current directory of the drive, not the root, so the
// backslash of a root has to stay. With a directory tool the go-back line is the third record,
// r[2].
TEST_F(Chain, BackLineKeepsTheBackslashOfARoot) {
  strcpy(c->settings.StartDir, "C:\\");
  Records r = Build("x", "", "KO /e0sun3q", "GODIR.EXE");
  // A refused chain has a single record, so the size is asserted before r[2] is read.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[2], "/c GODIR.EXE C:\\");
  // The second byte of 表 (95 5C) is not the backslash that is dropped;
  // the one after it is.
  strcpy(c->settings.StartDir, "C:\\\x95\x5c");
  r = Build("x", "", "KO /e0sun3q", "GODIR.EXE");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[2], "/c GODIR.EXE C:\\\x95\x5c");
  // Here the last 5C follows a complete character, so it is a real separator and is dropped. The
  // result equals the one for the directory given without it.
  strcpy(c->settings.StartDir, "C:\\\x95\x5c\\");
  r = Build("x", "", "KO /e0sun3q", "GODIR.EXE");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[2], "/c GODIR.EXE C:\\\x95\x5c");
}

TEST_F(Chain, ListThatWouldNotFitIsRefusedAndNothingWritten) {
  // The search text that makes the list exactly 192 bytes, end record included.
  strcpy(c->settings.TempTagFile, ("C:\\" + std::string(60, 'T') + ".TAG").c_str());
  // Works out the size of the list independently of the builder: a length byte and the text for
  // each of the three records, plus one byte for the end record. The tag name has 67 characters,
  // so the last two records take 80 bytes each and the total is 183 plus the length of s. Nine
  // characters make 192.
  auto size_for = [&](const std::string& s) {
    std::string tag = c->settings.TempTagFile;
    std::string recs[] = {"/c ko /e0sun3q \"" + s + "\" *.C", "/c KOJRUN " + tag + " 1", "/c VANE " + tag + " -J1"};
    size_t n = 1;
    for (auto& r : recs) n += 1 + r.size();
    return n;
  };
  // The search starts from one character because an empty text gives a record of another form,
  // with /i and no quotes, which size_for does not model.
  std::string s(1, 'x');
  while (size_for(s) < ko::kCommandListSize) s += 'x';
  ASSERT_EQ(size_for(s), ko::kCommandListSize);
  EXPECT_EQ(Build(s.c_str(), "*.C", "KO /e0sun3q").size(), 3u);
  // In a full list the end record is the very last byte, with no padding behind it.
  EXPECT_EQ(list[ko::kCommandListSize - 1], 0);

  // The build that fitted has overwritten the list, so the pattern is set again before the refusal
  // is tested.
  memset(list, 0xAA, sizeof list);
  s += 'x';
  EXPECT_EQ(Build(s.c_str(), "*.C", "KO /e0sun3q"), Records{"<refused>"});
  for (uint8_t b : list) ASSERT_EQ(b, 0xAA);
}

// The conversion is done in place: the line feed before a line takes the length of that line. Here
// the bytes at 0, 3 and 7 become 2, 3 and 0, and the result 8 counts the end record but not the
// last line feed.
TEST(CommandList, EveryNewlineBecomesALengthByte) {
  char chain[] = "\nab\nxyz\n\n";
  ASSERT_EQ(ko::ToCommandList(chain), 8);
  // The literal is split after \x02 because a and b are hexadecimal digits and would be read as
  // part of the escape.
  EXPECT_EQ(std::string(chain, 8), std::string("\x02"
                                               "ab\x03"
                                               "xyz\0",
                                               8));
}

// A length byte holds at most 255, so a line of 256 is refused. With 255 the result is 257: the
// length byte, the text and the end record. A chain without the empty line that closes it is
// refused too.
TEST(CommandList, LongLineOrMissingEndIsRefused) {
  std::string chain = "\n" + std::string(256, 'a') + "\n\n";
  EXPECT_EQ(ko::ToCommandList(chain.data()), -1);
  chain = "\n" + std::string(255, 'a') + "\n\n";
  EXPECT_EQ(ko::ToCommandList(chain.data()), 257);
  EXPECT_EQ(uint8_t(chain[0]), 255);
  char open_end[] = "\nab";
  EXPECT_EQ(ko::ToCommandList(open_end), -1);
}

TEST(BinaryFile, ControlBytesInTheFirst128) {
  ko::sim::SimPlatform sim;
  auto c = std::make_unique<ko::Ctx>();
  c->platform = &sim;
  // The rows sit on both sides of each limit: 07 to 0D, 1A and 1B count as text, while 06, 0E, 19
  // and 1C make a file binary. A zero as byte 129 lies beyond the part that is tested.
  struct {
    std::string bytes;
    int16_t want;
  } cases[] = {
      {"text\t\r\n\x07\x08\x0b\x0c\x1a\x1b[0m", 0},
      {std::string("a\0b", 3), 1},
      {"a\x06", 1},
      {"a\x0e", 1},
      {"a\x19", 1},
      {"a\x1c", 1},
      {"a\x1f", 1},
      {std::string(128, 'a') + std::string("\0", 1), 0},
      {"", 0},
  };
  for (auto& k : cases) {
    sim.PutFile("C:\\F.DAT", k.bytes);
    EXPECT_EQ(ko::IsBinaryFile(*c, "C:\\F.DAT"), k.want) << testing::PrintToString(k.bytes);
  }
  // A file that cannot be found counts as text.
  EXPECT_EQ(ko::IsBinaryFile(*c, "C:\\MISSING.DAT"), 0);
}

}  // namespace
