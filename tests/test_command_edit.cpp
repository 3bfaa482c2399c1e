// Editing the command before it is handed off, while CTRL is held: the
// pre-filled forms, ESC, the editor's window, and what reaches the
// launcher's area through the tag jump and through the L switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "jumper/command_edit.h"
#include "jumper/main.h"
#include "support/run_kojrun.h"
#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::MachineModel;

// "起動オプション"
const char kTitle[] = "\xe8\xb5\xb7\xe5\x8b\x95\xe3\x82\xaa\xe3\x83\x97\xe3\x82\xb7\xe3\x83\xa7\xe3\x83\xb3";

// One call of EditJumpCommand: its arguments, the PlusSplit setting, the contents of KOJ.CFG, the
// keys typed and the command expected. An empty archive means a plain file, and an empty cfg
// leaves KOJ.CFG unwritten by the test.
struct JumpCase {
  const char* name;
  std::string file, archive;
  int16_t line;
  int16_t plus;
  std::string cfg;
  std::vector<std::string> bursts;
  std::string out;
};
// GoogleTest finds this function by its name and argument type. Without it a failure would print
// the raw bytes of the structure.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

// The pre-filled command ends in a blank, ready for more options. In "Edited" the three BS
// therefore remove the typed x, that blank and the 7, and the 9 makes it -9. An archive member
// gets " -12" even with PlusSplit on. In "CutTo76" the full text is longer than 76 characters, so
// the end of the name and the line number are lost.
const JumpCase kJumpCases[] = {
    {"PlusSplit", "C:\\A.C", "", 7, 1, "", {"Enter"}, "vane C:\\A.C+7 "},
    {"NoPlusSplit", "C:\\A.C", "", 7, 0, "", {"Enter"}, "vane C:\\A.C -7 "},
    {"ArchiveMember",
     "MAIN.C",
     "C:\\ARC\\SRC.LZH",
     12,
     1,
     ".C.\tvane\r\n",
     {"Enter"},
     "vane C:\\ARC\\SRC.LZH;MAIN.C -12 "},
    {"WordForTheType", "C:\\T\\R.TAG", "", 3, 0, "", {"Enter"}, "KOJ C:\\T\\R.TAG -3 "},
    {"TemplateOfTheFile", "C:\\A.C", "", 7, 0, ".C.\t%s -x // mine\r\n", {"Enter"}, "vane -x C:\\A.C -7 "},
    {"Edited", "C:\\A.C", "", 7, 0, "", {"=x BS BS BS =9 Enter"}, "vane C:\\A.C -9"},
    {"EscEmpties", "C:\\A.C", "", 7, 0, "", {"=x", "ESC"}, ""},
    {"CutTo76",
     "C:\\" + std::string(36, 'D') + "\\A.C",
     "C:\\" + std::string(40, 'L') + ".LZH",
     5,
     0,
     "",
     {"Enter"},
     ("vane C:\\" + std::string(40, 'L') + ".LZH;C:\\" + std::string(36, 'D')).substr(0, 76)},
};

class JumpEditing : public testing::TestWithParam<std::tuple<MachineModel, JumpCase>> {};

TEST_P(JumpEditing, PreFilledAndEdited) {
  const MachineModel model = std::get<0>(GetParam());
  const JumpCase& k = std::get<1>(GetParam());
  EditorMachine m(model);
  if (!k.cfg.empty()) m.sim.PutFile("C:\\BIN\\KOJ.CFG", k.cfg);
  m.c->settings.PlusSplit = k.plus;
  m.sim.HoldKeys("Ctrl");
  m.sim.bursts.assign(k.bursts.begin(), k.bursts.end());
  char out[128];
  // The fill holds no zero byte, so the string read back ends in the right place only if the
  // function wrote its own terminator.
  std::memset(out, 'Z', sizeof out);
  bool held = false;
  EXPECT_EQ(
      m.sim.Run([&] { held = ko::EditJumpCommand(*m.c, k.file.c_str(), k.archive.c_str(), k.line, out, sizeof out); }),
      -1);
  EXPECT_TRUE(held);
  EXPECT_EQ(std::string(out), k.out);
}

// Every case runs on both machines, since keyboard and screen differ between them.
INSTANTIATE_TEST_SUITE_P(Machines, JumpEditing,
                         testing::Combine(testing::Values(MachineModel::kIbmAt, MachineModel::kPc98),
                                          testing::ValuesIn(kJumpCases)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the case names must not contain blanks.
                           return std::string(edit_test::MachineName(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Shift and Alt are held to show that only CTRL opens the editor. Without it both functions return
// false, leave their buffers alone and draw nothing.
TEST(CommandEditing, WithoutCtrlNothingHappens) {
  for (auto model : {MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90}) {
    EditorMachine m(model);
    m.sim.HoldKeys("Shift+Alt");
    char out[128] = "untouched";
    char text[256] = "vane C:\\T\\RESULT.TAG";
    // Both start as true, so a false can only come from the calls.
    bool jump = true, launch = true;
    m.sim.Run([&] {
      jump = ko::EditJumpCommand(*m.c, "C:\\A.C", "", 7, out, sizeof out);
      launch = ko::EditLaunchCommand(*m.c, text, sizeof text);
    });
    EXPECT_FALSE(jump);
    EXPECT_FALSE(launch);
    EXPECT_STREQ(out, "untouched");
    EXPECT_STREQ(text, "vane C:\\T\\RESULT.TAG");
    EXPECT_EQ(m.sim.ConsoleBytes(), "");
  }
}

// The text buffer is both input and result. In the second case Ctrl+A puts the cursor at the
// start, where four Del remove "vane" before "view" is typed. A command of 100 characters comes
// back cut to 76, even when it is only confirmed.
TEST(CommandEditing, LaunchCommandEditedInPlace) {
  struct Case {
    std::string text;
    std::vector<std::string> bursts;
    std::string out;
  } cases[] = {
      {"vane C:\\T\\RESULT.TAG", {"Enter"}, "vane C:\\T\\RESULT.TAG"},
      {"vane C:\\T\\RESULT.TAG", {"Ctrl+A Del Del Del Del =view Enter"}, "view C:\\T\\RESULT.TAG"},
      {"vane C:\\T\\RESULT.TAG", {"ESC"}, ""},
      {std::string(100, 'x'), {"Enter"}, std::string(76, 'x')},
  };
  for (const auto& k : cases) {
    EditorMachine m(MachineModel::kPc98);
    m.sim.HoldKeys("Ctrl");
    m.sim.bursts.assign(k.bursts.begin(), k.bursts.end());
    char text[256];
    std::strcpy(text, k.text.c_str());
    bool held = false;
    m.sim.Run([&] { held = ko::EditLaunchCommand(*m.c, text, sizeof text); });
    EXPECT_TRUE(held);
    EXPECT_EQ(std::string(text), k.out);
  }
}

TEST(CommandEditing, EditorWindowAndColour) {
  EditorMachine m(MachineModel::kIbmAt);
  // The number set here must turn up in the escape sequence checked below, as the 33 before ";7m".
  m.c->settings.EdRight = 33;
  m.sim.HoldKeys("Ctrl");
  m.sim.bursts = {"Enter"};
  char text[256] = "vane X";
  m.sim.Run([&] { ko::EditLaunchCommand(*m.c, text, sizeof text); });
  EXPECT_NE(m.sim.ScreenRow(2).find(kTitle), std::string::npos);
  EXPECT_NE(m.sim.ScreenRow(4).find("vane X"), std::string::npos);
  EXPECT_NE(m.sim.ConsoleBytes().find("\x1b[33;7m"), std::string::npos);
  // The cursor is left below the row with the command, so later output does not overwrite the
  // window.
  EXPECT_EQ(m.sim.CursorRow(), 6);
}

// Whole runs: the launcher's segment 1A20, its area at offset 0080h.
class HandOffWithCtrl : public testing::TestWithParam<MachineModel> {
 protected:
  // A real-mode address is the segment times 16 plus the offset, here 0x1A280.
  static constexpr uint32_t kArea = 0x1A200 + 0x80;
  EditorMachine m{GetParam()};
  std::vector<std::string> store;

  // Runs KOJRUN from its arguments to the hand-off with CTRL held throughout. The area is filled
  // with 0xEE first, so a record found there afterwards comes from this run.
  int Kojrun(std::vector<std::string> args, std::vector<std::string> bursts) {
    std::memset(m.sim.Memory() + kArea, 0xEE, 128);
    m.sim.SetCurrentDir("C:\\WORK");
    m.sim.SetEnv("TMP", "C:\\WORK");
    m.sim.HoldKeys("Ctrl");
    m.sim.bursts.assign(bursts.begin(), bursts.end());
    args.insert(args.begin(), "-*AJB@");
    store = std::move(args);
    // Clears the settings made by EditorMachine, so that the run has to build its own as the real
    // program does at its start.
    std::memset(m.c.get(), 0, sizeof(ko::Ctx));
    return ko::test::RunKojrun(m.sim, *m.c, store);
  }
  // The record: length byte, "/C ", the command and its zero byte.
  std::string Area(size_t n) { return std::string(reinterpret_cast<char*>(m.sim.Memory() + kArea), n); }
};

// The length byte counts "/C ", the command and the CR LF, but neither itself nor the zero at the
// end. Here it is 29, and the two bytes left out are the + 2 in the call of Area.
TEST_P(HandOffWithCtrl, TagJump) {
  m.sim.PutFile("C:\\WORK\\RESULT.TAG", "C:\\SRC\\MAIN.C 123: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}, {"Enter"}), 0);
  std::string cmd = "/C vane C:\\SRC\\MAIN.C -123 \r\n";
  EXPECT_EQ(Area(cmd.size() + 2), char(cmd.size()) + cmd + '\0');
}

// The plus sign after the line number switches PlusSplit on. Typing starts behind the blank at the
// end of the pre-filled command, so "-EJ" becomes a word of its own.
TEST_P(HandOffWithCtrl, TagJumpWithPlusSplit) {
  m.sim.PutFile("C:\\WORK\\RESULT.TAG", "C:\\SRC\\MAIN.C 123: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1+"}, {"=-EJ Enter"}), 0);
  std::string cmd = "/C vane C:\\SRC\\MAIN.C+123 -EJ\r\n";
  EXPECT_EQ(Area(cmd.size() + 2), char(cmd.size()) + cmd + '\0');
}

// ESC does not cancel the hand-off: the run still returns 0 and leaves a record with no command.
// Its length 5 is made up of "/C " and the CR LF.
TEST_P(HandOffWithCtrl, EscHandsOffAnEmptyCommand) {
  m.sim.PutFile("C:\\WORK\\RESULT.TAG", "C:\\SRC\\MAIN.C 123: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}, {"ESC"}), 0);
  EXPECT_EQ(Area(7), std::string("\x05/C \r\n\0", 7));
}

// The command word is the one for the member's type, not the archive's;
// the archive is made absolute.
TEST_P(HandOffWithCtrl, ArchiveMemberTakesTheWordForItsOwnType) {
  // Both types have an entry, so taking the archive's by mistake would show as lview.
  m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".C.\tcview\r\n.LZH.\tlview\r\n");
  m.sim.PutFile("C:\\WORK\\RESULT.TAG", "----------------- [MAIN.C << ARC\\SRC.LZH]\r\n12: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}, {"Enter"}), 0);
  std::string cmd = "/C cview C:\\WORK\\ARC\\SRC.LZH;MAIN.C -12 \r\n";
  EXPECT_EQ(Area(cmd.size() + 2), char(cmd.size()) + cmd + '\0');
}

// The word after -L takes the place of %s, in capitals, and the file name is made absolute. No
// line number follows, and the command has no blank at its end.
TEST_P(HandOffWithCtrl, LSwitchTakesTheCommandForTheType) {
  m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".TXT.\t%s -r\r\n");
  m.sim.PutFile("C:\\WORK\\README.TXT", "text\r\n");
  EXPECT_EQ(Kojrun({"-L", "view", "README.TXT"}, {"Enter"}), 0);
  std::string cmd = "/C VIEW -r C:\\WORK\\README.TXT\r\n";
  EXPECT_EQ(Area(cmd.size() + 2), char(cmd.size()) + cmd + '\0');
}

TEST_P(HandOffWithCtrl, LSwitchEscHandsOffAnEmptyCommand) {
  m.sim.PutFile("C:\\WORK\\README.TXT", "text\r\n");
  EXPECT_EQ(Kojrun({"-L", "view", "README.TXT"}, {"ESC"}), 0);
  EXPECT_EQ(Area(7), std::string("\x05/C \r\n\0", 7));
}

// These whole runs cover two machines. The third model, kInt90, is used in this file only by the
// test without CTRL.
INSTANTIATE_TEST_SUITE_P(Machines, HandOffWithCtrl, testing::Values(MachineModel::kIbmAt, MachineModel::kPc98),
                         [](const auto& info) { return edit_test::MachineName(info.param); });

}  // namespace
