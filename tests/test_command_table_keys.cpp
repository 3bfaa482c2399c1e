// The function keys in the line editor: a command put in place of the text,
// or run through the command interpreter with the user's own function keys
// in force and the window drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "support/cp932.h"
#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::MachineModel;

class KeyCommands : public testing::TestWithParam<MachineModel> {};

TEST_P(KeyCommands, BuiltInKeysFillTheText) {
  struct Case {
    std::string key;
    std::string text;
  } cases[] = {{"F1", "SIFTR -n -u -i -jf -s7"}, {"F2", "vane"}, {"Shift+F2", "vane"}, {"Ctrl+F9", "vane"}};
  for (const auto& k : cases) {
    EditorMachine m(GetParam());
    auto r = m.Edit("abc", {"Left", k.key});
    EXPECT_EQ(r.text, k.text) << k.key;
    EXPECT_EQ(m.FieldPos(), int(k.text.size())) << k.key;
    EXPECT_TRUE(m.sim.commands.empty());
  }
}

// The INT 90h machine has no HELP key: the control code stands for it.
std::string HelpKey(MachineModel model) { return model == MachineModel::kInt90 ? "#1f" : "End"; }

TEST_P(KeyCommands, KeyNamesOfTheFile) {
  struct Case {
    std::string key;
    std::string text;
  } cases[] = {{"F5", "five"}, {"Shift+F3", "shift three"}, {"Ctrl+F10", "ctrl ten"}, {HelpKey(GetParam()), "help"}};
  for (const auto& k : cases) {
    EditorMachine m(GetParam());
    m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".f05.\tfive\r\n.s03.\tshift three\r\n.c10.\tctrl ten\r\n.hlp.\thelp\r\n");
    EXPECT_EQ(m.Edit("", {k.key}).text, k.text) << k.key;
  }
}

TEST_P(KeyCommands, ShellCommandsOfTheBuiltInTable) {
  struct Case {
    std::string key;
    std::string command;
  } cases[] = {{"F10", "COMMAND"}, {"Shift+F1", "SIFTR -?"}, {HelpKey(GetParam()), "KO -?"}};
  for (const auto& k : cases) {
    EditorMachine m(GetParam());
    auto r = m.Edit("abc", {"Left", k.key});
    EXPECT_EQ(m.sim.commands, std::vector<std::string>{k.command}) << k.key;
    // On a cleared screen; the text, the cursor and the mode stay.
    EXPECT_NE(m.sim.ConsoleBytes().find("\x1b[2J\x1b[1;1H"), std::string::npos);
    EXPECT_EQ(r.text, "abc");
    EXPECT_EQ(m.FieldPos(), 2);
    EXPECT_NE(m.sim.ScreenRow(2).find("TITLE"), std::string::npos);
    EXPECT_EQ(m.sim.CellAt(4, 3).ch, 'a');
    EXPECT_EQ(m.sim.CursorRow(), 4);
  }
}

TEST_P(KeyCommands, ShellCommandBelowTheWindow) {
  EditorMachine m(GetParam());
  m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".f03.\t!echo %s // run it\r\n.f04.\t!\r\n");
  std::vector<int> rows;
  m.sim.on_command = [&](const std::string&) {
    // The command starts on the line below the window and writes a line.
    rows.push_back(m.sim.CursorRow());
    EXPECT_EQ(m.sim.CursorCol(), 1);
    m.c->platform->console->FastConsoleOut('x');
    m.c->platform->console->FastConsoleOut('\r');
    m.c->platform->console->FastConsoleOut('\n');
    return int16_t(0);
  };
  auto r = m.Edit("abc", {"F3", "=d", "F4"});
  EXPECT_EQ(m.sim.commands, (std::vector<std::string>{"echo vane", ""}));
  EXPECT_EQ(r.text, "abcd");
  EXPECT_EQ(rows, (std::vector<int>{6, 12}));
  // Each new window opens below what the command wrote: rows 7 to 11, then
  // 13 to 17 with its field on row 16.
  EXPECT_NE(m.sim.ScreenRow(8).find("TITLE"), std::string::npos);
  EXPECT_NE(m.sim.ScreenRow(14).find("TITLE"), std::string::npos);
  EXPECT_EQ(m.sim.CursorRow(), 16);
  EXPECT_EQ(m.FieldPos(), 4);
}

// A command that does not fit the interpreter's command line says so, not
// that the interpreter cannot start; editing goes on.
TEST_P(KeyCommands, ShellCommandTooLongOrWithoutInterpreter) {
  for (int16_t status : {int16_t(ko::ProcessService::kRunTooLong), int16_t(ko::ProcessService::kRunNotStarted)}) {
    EditorMachine m(GetParam());
    m.sim.PutFile("C:\\BIN\\KOJ.CFG", ".f03.\t!echo %s\r\n");
    m.sim.on_command = [&](const std::string&) { return status; };
    auto r = m.Edit("abc", {"F3", "=d"});
    EXPECT_EQ(r.text, "abcd");
    std::string message = status == ko::ProcessService::kRunTooLong ? "コマンドが長すぎます！\r\n\a"
                                                                    : "コマンドプロセッサが起動できません！\r\n\a";
    EXPECT_NE(m.sim.Stderr().find(ko::test::ToCp932(message)), std::string::npos) << status;
  }
}

TEST_P(KeyCommands, ColoursResetAndCursorShownForTheCommand) {
  for (int8_t colour : {32, 0}) {
    EditorMachine m(GetParam());
    std::string before;
    m.sim.on_command = [&](const std::string&) {
      before = m.sim.ConsoleBytes();
      return int16_t(0);
    };
    m.Edit("abc", {"F10"}, -1, 76, 1, colour);
    std::string tail = before.substr(before.rfind("\x1b[2J\x1b[1;1H") + 10);
    std::string show = m.c->console.NoCursorToggle ? "" : "\x1b[>5l";
    EXPECT_EQ(tail, (colour ? "\x1b[m" : "") + show) << int(colour);
  }
}

TEST_P(KeyCommands, CommandIsCutToANarrowField) {
  EditorMachine m(GetParam());
  EXPECT_EQ(m.Edit("", {"F1"}, -1, 10).text, "SIFTR -n -");
}

INSTANTIATE_TEST_SUITE_P(Machines, KeyCommands,
                         testing::Values(MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90),
                         [](const auto& info) { return edit_test::MachineName(info.param); });

// Around a "!" command the user's keys are in force; afterwards the
// program's come back, whatever the command changed.
TEST(KeyCommandKeys, Pc98UserKeysInForceWhileTheCommandRuns) {
  EditorMachine m(MachineModel::kPc98);
  const std::vector<uint8_t> program = m.sim.Pc98KeyDefinitions();
  std::vector<uint8_t> during;
  m.sim.on_command = [&](const std::string&) {
    during = m.sim.Pc98KeyDefinitions();
    m.sim.SetPc98KeyDefinitions(std::vector<uint8_t>(786, 0));
    return int16_t(0);
  };
  m.Edit("abc", {"F10", "=d"});
  EXPECT_EQ(during, ko::sim::SimPlatform::Pc98StartupKeys());
  EXPECT_EQ(m.sim.Pc98KeyDefinitions(), program);
  // The function-key line: the user's (AX 1) during the command, then the
  // program's (AX 0) again.
  auto calls = m.sim.Pc98KeyLineCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], 1);
  EXPECT_EQ(calls.back(), 0);
  // The keys work as before after the command.
  EXPECT_EQ(m.Text(), std::string("abcd"));
  m.sim.PressKey("Shift+F3");
  EXPECT_EQ(ko::WaitKey(*m.c), 0xFF56);
}

TEST(KeyCommandKeys, Int90UserKeysInForceWhileTheCommandRuns) {
  EditorMachine m(MachineModel::kInt90);
  using Key = ko::sim::SimPlatform::Int90Key;
  Key program = m.sim.Int90KeyDefinition(0x8001);
  Key during;
  m.sim.on_command = [&](const std::string&) {
    during = m.sim.Int90KeyDefinition(0x8001);
    m.sim.SetInt90KeyDefinition(0x8002, Key{0, "x"});
    return int16_t(0);
  };
  ko::sim::SimPlatform fresh(MachineModel::kInt90);
  m.Edit("abc", {"F10"});
  EXPECT_EQ(during, fresh.Int90KeyDefinition(0x8001));
  EXPECT_NE(during, program);
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8001), program);
  m.sim.PressKey("F2");
  EXPECT_EQ(ko::WaitKey(*m.c), 0xFF3C);
}

TEST(KeyCommandKeys, ControlUnderscoreIsHelp) {
  EditorMachine m(MachineModel::kPc98);
  m.Edit("abc", {"#1f"});
  EXPECT_EQ(m.sim.commands, std::vector<std::string>{"KO -?"});
}

}  // namespace
