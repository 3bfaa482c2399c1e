// The command per tag entry on a simulated machine: the commands the
// command interpreter was given, in order, and the exit code of the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "support/cp932.h"
#include "jumper/run_per_tag.h"
#include "test_line_editor_support.h"

namespace {

using Commands = std::vector<std::string>;

const char kUnsafe[] = "'%s'は名前に | < > \" か制御文字を含むので飛ばします。\n\a";

// A message as the standard error stream carries it, from its readable
// text: Shift-JIS, the name for "%s", CR LF for "\n".
std::string Message(const std::string& text, const std::string& arg) {
  std::string s = ko::test::ToCp932(text);
  s.replace(s.find("%s"), 2, arg);
  std::string out;
  for (char ch : s) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

class RunPerTag : public testing::Test {
 protected:
  edit_test::EditorMachine m;
  edit_test::ScriptedSim& sim = m.sim;
  std::unique_ptr<ko::Ctx>& c = m.c;

  // Walks a tag file of these bytes with the command word, key bursts played
  // whenever the editor waits; the exit code.
  int Walk(const std::string& bytes, const char* word = "TYPE", std::vector<std::string> bursts = {}) {
    sim.PutFile("C:\\T.TAG", bytes);
    sim.bursts.assign(bursts.begin(), bursts.end());
    return sim.Run([&] { sim.Exit(uint8_t(ko::RunPerTag(*c, word, "C:\\T.TAG"))); });
  }
};

struct WalkCase {
  const char* name;
  std::string tag;
  int code;
  Commands want;
};

TEST_F(RunPerTag, TagFilesOfEachKind) {
  const WalkCase cases[] = {
      {"plain entries, no separator",
       "C:\\SRC\\MAIN.C(12): x\r\nB.C 3: y\r\n",
       0,
       {"TYPE C:\\SRC\\MAIN.C", "TYPE B.C"}},
      {"separator first", "----------------- C:\\A.C\r\n123: x\r\n", 1, {}},
      {"separator ends the walk", "A.C 1: x\r\n----------------- B.C\r\nC.C 2: y\r\n", 1, {"TYPE A.C"}},
      {"escapes removed first", "\x1b[7;33mA.C\x1b[m 5: x\r\n\x1b[1m----------------- B.C\r\n", 1, {"TYPE A.C"}},
      {"archive member", "[B.C << A.LZH] 5: x\r\n", 0, {"TYPE A.LZH;B.C"}},
      {"no file name", "\r\n   \r\nA.C 1: x\n", 0, {"TYPE A.C"}},
      {"0x1A ends the file", "A.C 1: x\r\n\x1a" + std::string(28, '\n') + "B.C 2: y\r\n", 0, {"TYPE A.C"}},
      {"last line without line end", "A.C 1: x\r\nB.C 2: y", 0, {"TYPE A.C", "TYPE B.C"}},
      {"the rest of a long line is a line of its own",
       "A.C 1: " + std::string(248, 'x') + "B.C 2: y\r\n",
       0,
       {"TYPE A.C", "TYPE B.C"}},
      {"lower-case names in upper case", "c:\\src\\main.c(4): x\r\n", 0, {"TYPE C:\\SRC\\MAIN.C"}},
  };
  for (const WalkCase& k : cases) {
    sim.commands.clear();
    EXPECT_EQ(Walk(k.tag), k.code) << k.name;
    EXPECT_EQ(sim.commands, k.want) << k.name;
  }
}

TEST_F(RunPerTag, MissingTagFile) {
  EXPECT_EQ(sim.Run([&] { sim.Exit(uint8_t(ko::RunPerTag(*c, "TYPE", "C:\\NONE.TAG"))); }), 1);
  EXPECT_TRUE(sim.commands.empty());
}

TEST_F(RunPerTag, NamesThatWouldRedirectAreSkippedWithAMessage) {
  EXPECT_EQ(Walk("A|B.C 1: x\r\nX>Y.C 2: y\r\nOK.C 3: z\r\nT\tAB.C 4: w\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE OK.C"});
  // A tab would split the name into two arguments; it is shown as '?'.
  EXPECT_EQ(sim.Stderr(), Message(kUnsafe, "A|B.C") + Message(kUnsafe, "X>Y.C") + Message(kUnsafe, "T?AB.C"));
  // The second byte of a double-byte character is not a pipe where DOS
  // pairs bytes; where it pairs none, it is.
  sim.SetDbcsLeadRangeCount(2);
  sim.commands.clear();
  EXPECT_EQ(Walk("\x83\x7c.C 1: x\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE \x83\x7c.C"});
  sim.SetDbcsLeadRangeCount(0);
  sim.commands.clear();
  sim.ClearOutput();
  EXPECT_EQ(Walk("\x83\x7c.C 1: x\r\nOK.C 2: y\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE OK.C"});
  EXPECT_EQ(sim.Stderr(), Message(kUnsafe, "\x83\x7c.C"));
}

// A quote would end or open a quoted argument, control bytes and 7Fh are
// in no DOS name, and 3Eh is no second byte: each is skipped with the
// message that names them.
TEST_F(RunPerTag, QuotesAndControlBytesAreSkippedWithAMessage) {
  sim.SetDbcsLeadRangeCount(2);
  EXPECT_EQ(Walk("A\"B.C 1: x\r\nC\x01.C 2: y\r\nD\x7f.C 3: z\r\nB\x83>MAIN.C 4: w\r\nOK.C 5: v\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE OK.C"});
  EXPECT_EQ(sim.Stderr(), Message(kUnsafe, "A\"B.C") + Message(kUnsafe, "C?.C") + Message(kUnsafe, "D?.C") +
                              Message(kUnsafe, "B\x83>MAIN.C"));
}

TEST_F(RunPerTag, CommandThatDoesNotFitIsSkippedAndTheWalkGoesOn) {
  std::string word(200, 'W');
  std::string long_name = std::string(60, 'N') + ".C";
  EXPECT_EQ(Walk("A.C 1: x\r\n" + long_name + " 2: y\r\nB.C 3: z\r\n", word.c_str()), 0);
  EXPECT_EQ(sim.commands, (Commands{word + " A.C", word + " B.C"}));
  EXPECT_EQ(sim.Stderr(), Message("'%s'のコマンドが長すぎるので飛ばします。\n\a", long_name));
}

// A command that does not fit the interpreter's command line is skipped
// with its message; only an interpreter that cannot start ends the walk.
TEST_F(RunPerTag, CommandTooLongForTheInterpreterIsSkippedAndTheWalkGoesOn) {
  sim.on_command = [](const std::string& cmd) -> int16_t {
    if (cmd == "TYPE LONG.C") return ko::ProcessService::kRunTooLong;
    return cmd == "TYPE GONE.C" ? ko::ProcessService::kRunNotStarted : 0;
  };
  EXPECT_EQ(Walk("A.C 1: x\r\nLONG.C 2: y\r\nB.C 3: z\r\nGONE.C 4: w\r\nC.C 5: v\r\n"), 1);
  EXPECT_EQ(sim.commands, (Commands{"TYPE A.C", "TYPE LONG.C", "TYPE B.C", "TYPE GONE.C"}));
  EXPECT_EQ(sim.Stderr(), Message("'%s'のコマンドが長すぎるので飛ばします。\n\a", "LONG.C") +
                              ko::test::ToCp932("コマンドプロセッサが起動できません！\r\n\a"));
}

TEST_F(RunPerTag, CutNamesAreSkippedWithAMessageAndTheWalkGoesOn) {
  const char cut[] = "'%s'は名前が長すぎるので飛ばします。\n\a";
  const std::string file_cut = "C:\\SRC.D\\" + std::string(80, 'F') + ".C 1: x\r\n";
  const std::string archive_cut =
      "[" + std::string(28, 'M') + ".C << C:\\" + std::string(34, 'A') + "\\SRC.LZH] 2: y\r\n";
  // A line is read 255 bytes at a time: a name that ends at byte 255 with
  // its line is whole; one that goes on is cut, and so is the rest of it.
  const std::string at_255 = std::string(242, ' ') + "C:\\SRC\\MAIN.C\r\n";
  const std::string past_255 = std::string(242, ' ') + "C:\\SRC\\MAIN.CPP\r\n";
  EXPECT_EQ(Walk(file_cut + "A.C 3: z\r\n" + archive_cut + at_255 + past_255 + "B.C 4: w\r\n"), 0);
  EXPECT_EQ(sim.commands, (Commands{"TYPE A.C", "TYPE C:\\SRC\\MAIN.C", "TYPE B.C"}));
  EXPECT_EQ(sim.Stderr(), Message(cut, "C:\\SRC.D\\" + std::string(69, 'F')) +
                              Message(cut, "C:\\" + std::string(34, 'A') + "\\SRC.LZ") +
                              Message(cut, "C:\\SRC\\MAIN.C"));
}

const std::string kThree = "A.C 1: x\r\nB.C 2: y\r\nC.C 3: z\r\n";

TEST_F(RunPerTag, CtrlHeldForOneEntryOpensTheEditorForThatEntryOnly) {
  // CTRL goes down while the first command runs and up in the editor.
  sim.on_command = [&](const std::string& cmd) -> int16_t {
    if (cmd == "TYPE A.C") sim.HoldKeys("Ctrl");
    return 0;
  };
  EXPECT_EQ(Walk(kThree, "TYPE", {"+ BS =D Enter"}), 0);
  EXPECT_EQ(sim.commands, (Commands{"TYPE A.C", "TYPE B.D", "TYPE C.C"}));
  EXPECT_EQ(sim.KeysWaiting(), 0u);
  EXPECT_TRUE(sim.bursts.empty());
  EXPECT_NE(sim.ScreenText().find("\xe8\xb5\xb7\xe5\x8b\x95"), std::string::npos);  // the title 起動
}

TEST_F(RunPerTag, EscSkipsOneEntry) {
  sim.HoldKeys("Ctrl");
  EXPECT_EQ(Walk(kThree, "TYPE", {"ESC", "+ Enter"}), 0);
  EXPECT_EQ(sim.commands, (Commands{"TYPE B.C", "TYPE C.C"}));
}

TEST_F(RunPerTag, EditorShowsAtMost76Bytes) {
  sim.HoldKeys("Ctrl");
  std::string word(70, 'W');
  EXPECT_EQ(Walk("LONGNAME.C 1: x\r\n", word.c_str(), {"Enter"}), 0);
  EXPECT_EQ(sim.commands, Commands{word + " LONGN"});
}

TEST_F(RunPerTag, CtrlOnALineWithoutANameOffersAnEmptyCommand) {
  sim.HoldKeys("Ctrl");
  EXPECT_EQ(Walk("\r\nA.C 1: x\r\n", "TYPE", {"=ECHO Enter", "+ Enter"}), 0);
  EXPECT_EQ(sim.commands, (Commands{"ECHO", "TYPE A.C"}));
}

}  // namespace
