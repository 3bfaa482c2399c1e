// LookupCommand: KOJ.CFG in the program's directory read afresh at every
// lookup, the built-in table, the first occurrence of the key anywhere, the
// cuts of the template and the filling in of EditorCommand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "lineinput/command_table.h"
#include "test_host_support.h"
#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::kA;

class CommandTable : public testing::Test {
 protected:
  EditorMachine m;

  std::string Lookup(const std::string& key) {
    char out[ko::kCommandSize];
    std::memset(out, 0x55, sizeof out);
    EXPECT_EQ(m.sim.Run([&] { EXPECT_EQ(ko::LookupCommand(*m.c, key.c_str(), out), 0); }), -1);
    EXPECT_NE(std::memchr(out, 0, sizeof out), nullptr);
    return out;
  }
  void Cfg(const std::string& bytes) { m.sim.PutFile("C:\\BIN\\KOJ.CFG", bytes); }
};

TEST_F(CommandTable, BuiltInTableByteForByte) {
  EXPECT_STREQ(ko::kBuiltInCommandTable,
               ".TAG.\t\t\tKOJ \r\n"
               ".f01.\t\t\tSIFTR -n -u -i -jf -s7 \r\n"
               ".f10.\t\t\t!#COMMAND \r\n"
               ".s01.\t\t\t!#SIFTR -? \r\n"
               ".hlp.\t\t\t!#KO -? \r\n");
}

TEST_F(CommandTable, WithoutKojCfg) {
  EXPECT_EQ(Lookup(".TAG"), "KOJ");
  EXPECT_EQ(Lookup(".TAG."), "KOJ");
  EXPECT_EQ(Lookup(".f01."), "SIFTR -n -u -i -jf -s7");
  EXPECT_EQ(Lookup(".f10."), "!#COMMAND");
  EXPECT_EQ(Lookup(".s01."), "!#SIFTR -?");
  EXPECT_EQ(Lookup(".hlp."), "!#KO -?");
  EXPECT_EQ(Lookup(".f02."), "vane");
  EXPECT_EQ(Lookup(".C"), "vane");
  // Keys compare byte for byte: case counts.
  EXPECT_EQ(Lookup(".tag"), "vane");
}

struct FileCase {
  const char* name;
  std::string file;
  std::string key;
  std::string command;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase kFileCases[] = {
    {"TemplateWithComment", ".f03.\t%s *.c // sources\r\n", ".f03.", "vane *.c"},
    {"BlanksAroundTemplate", ".f03. \t \t %s -x   // c\r\n", ".f03.", "vane -x"},
    {"TrailingWhiteAtLineEnd", ".f03.\tcmd \t \r\n.f04.\tb\r\n", ".f03.", "cmd"},
    {"OneDigitKeyNeverFound", ".f1.\tone\r\n", ".f01.", "vane"},
    {"FirstOccurrenceInComment", ".f02.\tA // see .f05. here\r\n.f05.\tB\r\n", ".f05.", "here"},
    {"FirstOccurrenceInsideAWord", "x.TAG.y\tZZ\r\n.TAG.\tKOJ\r\n", ".TAG", "ZZ"},
    {"KeyWithNothingBehind", ".f07.\r\n", ".f07.", ""},
    {"KeyAtTheVeryEnd", "x .f07.", ".f07.", ""},
    {"BareLineFeedsRunOn", ".f04.\tone\ntwo\nthree\n.f05.\tX\n", ".f04.", "one\ntwo\nthree\n.f05.\tX"},
    {"TemplateCutAt63", ".f06.\t" + std::string(70, 'x') + "\r\n", ".f06.", std::string(63, 'x')},
    {"CutKeepsDoubleByteWhole", ".f06.\t" + std::string(62, 'x') + kA + "\r\n", ".f06.", std::string(62, 'x')},
    {"ZeroByteEndsTheTable", std::string(".f01.\tA\r\n\0.f02.\tB\r\n", 19), ".f02.", "vane"},
    {"SecondPercentSCopied", ".f03.\t%s %s\r\n", ".f03.", "vane %s"},
    {"NumberConversionCopied", ".f03.\t%d %s %5s\r\n", ".f03.", "%d vane %5s"},
    {"DoublePercent", ".f03.\t100%% %s%\r\n", ".f03.", "100% vane%"},
    {"TemplateWithoutConversion", ".C.\tview\r\n", ".C", "view"},
    {"FilledCommandCutAt63", ".f03.\t%s" + std::string(61, 'y') + "\r\n", ".f03.", "vane" + std::string(59, 'y')},
};

class CommandTableFile : public CommandTable, public testing::WithParamInterface<FileCase> {};

TEST_P(CommandTableFile, Lookup) {
  Cfg(GetParam().file);
  EXPECT_EQ(Lookup(GetParam().key), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTableFile, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTable, OnlyTheFirst4096BytesCount) {
  // A key that begins at byte 4093 runs past the end of the table; one
  // that ends at byte 4095 is found, with nothing behind it.
  Cfg(std::string(4093, ' ') + ".f05.\tLATE\r\n");
  EXPECT_EQ(Lookup(".f05."), "vane");
  Cfg(std::string(4091, ' ') + ".f05.\tLATE\r\n");
  EXPECT_EQ(Lookup(".f05."), "");
  // A template that crosses byte 4096 ends there.
  std::string head = ".f06.\t";
  Cfg(std::string(4096 - head.size() - 4, ' ') + head + "ABCDEFGH\r\n");
  EXPECT_EQ(Lookup(".f06."), "ABCD");
  // Everything in front of the limit is found in a longer file.
  Cfg(".f07.\tEARLY\r\n" + std::string(9000, 'z'));
  EXPECT_EQ(Lookup(".f07."), "EARLY");
}

TEST_F(CommandTable, ReadAfreshAtEveryLookup) {
  Cfg(".f02.\tfirst\r\n");
  EXPECT_EQ(Lookup(".f02."), "first");
  Cfg(".f02.\tsecond\r\n");
  EXPECT_EQ(Lookup(".f02."), "second");
  // A file without the key does not fall back to the built-in table.
  EXPECT_EQ(Lookup(".f01."), "vane");
}

TEST_F(CommandTable, LongExeDirIsNeverCut) {
  std::string dir = "C:\\";
  for (int i = 0; i < 11; ++i) dir += "ABCDEFGH\\";
  std::strcpy(m.c->settings.ExeDir, dir.c_str());
  m.sim.PutFile(dir + "KOJ.CFG", ".f02.\tdeep\r\n");
  // A cut name would be one of these instead.
  m.sim.PutFile(dir.substr(0, 63), ".f02.\tcut\r\n");
  EXPECT_EQ(Lookup(".f02."), "deep");
}

TEST_F(CommandTable, LongEditorCommandCutBetweenCharacters) {
  std::strcpy(m.c->settings.EditorCommand, (std::string(62, 'e') + kA + "zz").c_str());
  EXPECT_EQ(Lookup(".NONE"), std::string(62, 'e'));
  std::strcpy(m.c->settings.EditorCommand, std::string(100, 'e').c_str());
  EXPECT_EQ(Lookup(".NONE"), std::string(63, 'e'));
  Cfg(".f03.\tx %s\r\n");
  EXPECT_EQ(Lookup(".f03."), "x " + std::string(61, 'e'));
}

TEST_F(CommandTable, UnreadableFileCountsAsMissing) {
  // A directory of that name opens on some systems but cannot be read.
  m.sim.PutFile("C:\\BIN\\KOJ.CFG\\X", "");
  EXPECT_EQ(Lookup(".f01."), "SIFTR -n -u -i -jf -s7");
}

// The KOJ.CFG the README makes for the host edition (its printf line run as
// written, into a file of the test's) binds F1 and Shift+F1 to ko and keeps
// the other rows of the built-in table.
TEST_F(CommandTable, TheReadmesKojCfgBindsTheSearchKeysToKo) {
  std::ifstream in(std::string(KO_SOURCE_DIR) + "/README.md");
  std::string line, printf_line;
  while (std::getline(in, line)) {
    if (line.rfind("    printf '.TAG.", 0) == 0) printf_line = line.substr(4);
  }
  const std::string target = " > build/KOJ.CFG";
  ASSERT_NE(printf_line.find(target), std::string::npos) << printf_line;
  ko::host::test::TempFolder tmp;
  printf_line.replace(printf_line.find(target), target.size(), " > " + tmp / "KOJ.CFG");
  ASSERT_EQ(system(("sh -c " + ko::host::test::ShellQuote(printf_line)).c_str()), 0);
  Cfg(ko::host::test::HostFile(tmp / "KOJ.CFG"));
  EXPECT_EQ(Lookup(".f01."), "KO -s -u");
  EXPECT_EQ(Lookup(".s01."), "!#KO --help");
  EXPECT_EQ(Lookup(".hlp."), "!#KO --help");
  EXPECT_EQ(Lookup(".f10."), "!#COMMAND");
  EXPECT_EQ(Lookup(".TAG."), "KOJ");
}

}  // namespace
