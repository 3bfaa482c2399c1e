// Keys as KeyCode values, the shift state and the hand-over of the
// function keys, on each simulated machine.
#include <gtest/gtest.h>

#include <string.h>

#include "console/exit_program.h"
#include "console/keyboard.h"
#include "test_console_support.h"

namespace console_test {
namespace {

struct KeyCase {
  const char* key;
  ko::KeyCode code;
};

void ExpectKeys(MachineModel model, const std::vector<KeyCase>& cases) {
  Machine m(model);
  m.StartUp();
  for (const KeyCase& k : cases) {
    m.sim.PressKey(k.key);
    EXPECT_EQ(ko::WaitKey(m.ctx()), k.code) << MachineName(model) << " " << k.key;
    EXPECT_EQ(m.sim.KeysWaiting(), 0u) << k.key;
  }
}

TEST(WaitKey, Pc98KeysThroughTheProgramsDefinitions) {
  ExpectKeys(MachineModel::kPc98, {
                                      {"F1", 0xFF3B},
                                      {"F3", 0xFF3D},
                                      {"F10", 0xFF44},
                                      {"F11", 0xFF85},
                                      {"F12", 0xFF86},
                                      {"F13", 0xFFF0},
                                      {"F15", 0xFFF2},
                                      {"Shift+F3", 0xFF56},
                                      {"Shift+F10", 0xFF5D},
                                      {"Shift+F12", 0xFF88},
                                      {"Shift+F14", 0xFFF4},
                                      {"Ctrl+F1", 0xFF5E},
                                      {"Ctrl+F11", 0xFF89},
                                      {"Ctrl+F15", 0xFFF8},
                                      {"ROLL UP", 0xFF49},
                                      {"ROLL DOWN", 0xFF51},
                                      {"Ins", 0xFF52},
                                      {"Del", 0xFF53},
                                      {"Up", 0xFF48},
                                      {"Left", 0xFF4B},
                                      {"Right", 0xFF4D},
                                      {"Down", 0xFF50},
                                      {"HOME/CLR", 0xFF47},
                                      {"HELP", 0xFF4F},
                                      {"Shift+HOME/CLR", 0xFF77},
                                      {"ESC", 0x1B},
                                      {"Enter", 0x0D},
                                  });
}

TEST(WaitKey, IbmKeysFromTheBios) {
  ExpectKeys(MachineModel::kIbmAt, {
                                       {"F1", 0xFF3B},
                                       {"F12", 0xFF86},
                                       {"Shift+F1", 0xFF54},
                                       {"Ctrl+F10", 0xFF67},
                                       {"Shift+F11", 0xFF87},
                                       {"Ctrl+F12", 0xFF8A},
                                       {"Alt+X", 0xFF2D},
                                       {"Up", 0xFF48},
                                       {"Grey Up", 0xFF48},
                                       {"Grey Del", 0xFF53},
                                       {"Ctrl+Home", 0xFF77},
                                       {"Ctrl+PgUp", 0xFF84},
                                       {"Ctrl+Left", 0xFF73},
                                       {"End", 0xFF4F},
                                       {"Ctrl+Tab", 0xFF94},
                                       {"Tab", 0x09},
                                       {"ESC", 0x1B},
                                       {"Ctrl+A", 0x01},
                                   });
}

TEST(WaitKey, Int90KeysWithTheShiftFlags) {
  ExpectKeys(MachineModel::kInt90, {
                                       {"F1", 0xFF3B},
                                       {"F10", 0xFF44},
                                       {"Shift+F2", 0xFF55},
                                       {"Ctrl+F1", 0xFF5E},
                                       {"Ctrl+Shift+F1", 0xFF5E},
                                       {"Shift+Home", 0xFF47},
                                       {"Ctrl+Home", 0xFF77},
                                       {"Ctrl+Up", 0xFF8D},
                                       {"Ctrl+PgUp", 0xFF84},
                                       {"Ctrl+Left", 0xFF73},
                                       {"Ctrl+Right", 0xFF74},
                                       {"Ctrl+Down", 0xFF91},
                                       {"Ctrl+PgDn", 0xFF76},
                                       {"Ctrl+Ins", 0xFF92},
                                       {"Ctrl+Del", 0xFF93},
                                       {"PgUp", 0xFF49},
                                       {"Ins", 0xFF52},
                                   });
}

TEST(WaitKey, DoubleByteCharacterArrivesAsTwoCodesOnEveryKind) {
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90}) {
    Machine m(model);
    m.StartUp();
    m.sim.TypeUtf8("漢a");
    EXPECT_EQ(ko::WaitKey(m.ctx()), 0x8A) << MachineName(model);
    EXPECT_EQ(ko::WaitKey(m.ctx()), 0xBF) << MachineName(model);
    EXPECT_EQ(ko::WaitKey(m.ctx()), 'a') << MachineName(model);
    // A lead byte E0h arrives with scan code 0 on the IBM BIOS: a character,
    // not a grey key.
    m.sim.TypeText("\xE0\x40");
    EXPECT_EQ(ko::WaitKey(m.ctx()), 0xE0) << MachineName(model);
    EXPECT_EQ(ko::WaitKey(m.ctx()), 0x40) << MachineName(model);
  }
}

TEST(ReadKeyDos, PrefixWithoutItsCodeIsDropped) {
  Machine m(MachineModel::kPc98);
  m.sim.QueueConsoleInput("\xff");
  EXPECT_EQ(ko::ReadKeyDos(m.ctx()), ko::kNoKey);
  EXPECT_EQ(m.sim.KeysWaiting(), 0u);
  EXPECT_EQ(ko::ReadKeyDos(m.ctx()), ko::kNoKey);
  m.sim.QueueConsoleInput("\xff\x3b");
  EXPECT_EQ(ko::ReadKeyDos(m.ctx()), 0xFF3B);
}

TEST(ReadKeyBios, NothingWaiting) {
  Machine m(MachineModel::kIbmAt);
  EXPECT_EQ(ko::ReadKeyBios(m.ctx()), ko::kNoKey);
}

TEST(GetShiftState, EachKindInThePc98Layout) {
  const struct {
    MachineModel model;
    int16_t kind;
    const char* held;
    uint8_t state;
  } cases[] = {
      {MachineModel::kIbmAt, 3, "Ctrl+Caps", 0x12},  {MachineModel::kIbmAt, 3, "RightShift", 0x01},
      {MachineModel::kIbmAt, 3, "Shift", 0x01},      {MachineModel::kIbmDosV, 0x103, "Alt", 0x08},
      {MachineModel::kIbmAt, 3, "ScrollLock", 0x04}, {MachineModel::kIbmAt, 3, "", 0x00},
      {MachineModel::kPc98, -1, "Shift+Ctrl", 0x11}, {MachineModel::kPc98, -1, "Grph+Kana+Caps", 0x0E},
      {MachineModel::kPc98, -3, "Ctrl", 0x10},       {MachineModel::kInt90, -2, "Shift", 0x01},
      {MachineModel::kInt90, -2, "Ctrl", 0x10},      {MachineModel::kInt90, -2, "Caps+Kana", 0x06},
      {MachineModel::kInt90, -2, "Grph", 0x08},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.c->console.MachineKind = k.kind;
    m.sim.HoldKeys(k.held);
    uint8_t out = 0xEE;
    uint16_t both = ko::GetShiftState(m.ctx(), &out);
    EXPECT_EQ(out, k.state) << MachineName(k.model) << " " << k.held;
    EXPECT_EQ(both, k.state * 0x101) << k.held;
  }
}

// A failing shift-flags call counts as no shift key: Ctrl+F1 stays F1.
TEST(ReadKeyInt90, ShiftFlagsErrorLeavesTheKeyAlone) {
  Machine m(MachineModel::kInt90);
  m.StartUp();
  m.sim.FailInt90ShiftFlags(true);
  m.sim.PressKey("Ctrl+F1");
  EXPECT_EQ(ko::ReadKeyInt90(m.ctx()), 0xFF3B);
  m.sim.FailInt90ShiftFlags(false);
  m.sim.PressKey("Ctrl+F1");
  EXPECT_EQ(ko::ReadKeyInt90(m.ctx()), 0xFF5E);
}

TEST(GetShiftState, Int90ErrorCountsAsNoFlags) {
  Machine m(MachineModel::kInt90);
  m.c->console.MachineKind = -2;
  m.sim.HoldKeys("Ctrl+Shift");
  m.sim.FailInt90ShiftFlags(true);
  uint8_t out = 0xEE;
  ko::GetShiftState(m.ctx(), &out);
  EXPECT_EQ(out, 0);
}

TEST(FunctionKeys, Int90KeyTheBiosWillNotReportIsPutBackEmpty) {
  Machine m(MachineModel::kInt90);
  using Key = ko::sim::SimPlatform::Int90Key;
  m.sim.SetInt90KeyDefinition(0x001E, Key{2, "up"});
  m.sim.HideInt90Key(0x001E);
  m.StartUp();
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x001E), (Key{0, "\xff\x48"}));
  m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); });
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x001E), (Key{0, ""}));
}

TEST(FunctionKeys, Int90SavedDefinitionsKeepModeAndText) {
  Machine m(MachineModel::kInt90);
  using Key = ko::sim::SimPlatform::Int90Key;
  const std::string longest(15, 'z');
  m.sim.SetInt90KeyDefinition(0x800A, Key{5, longest});
  m.c->console.MachineKind = -2;
  uint8_t area[786];
  ko::SaveFunctionKeys(m.ctx(), area);
  const uint8_t* e = area + 22 * 9;
  EXPECT_EQ(e[0], 5);
  EXPECT_EQ(e[2] | e[3] << 8, 0x800A);
  EXPECT_EQ(e[4] | e[5] << 8, 15);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 6), 15), longest);
  EXPECT_EQ(area[22 * 20 + 2] | area[22 * 20 + 3], 0);
}

// A key the BIOS will not report is saved empty: no length, no text, the
// mode of the program's table.
TEST(FunctionKeys, Int90KeyTheBiosWillNotReportIsSavedEmpty) {
  Machine m(MachineModel::kInt90);
  using Key = ko::sim::SimPlatform::Int90Key;
  m.sim.SetInt90KeyDefinition(0x8009, Key{4, "dir"});
  m.sim.HideInt90Key(0x8009);
  m.c->console.MachineKind = -2;
  uint8_t area[786];
  memset(area, 0x55, sizeof area);
  ko::SaveFunctionKeys(m.ctx(), area);
  const uint8_t* e = area + 22 * 8;
  EXPECT_EQ(e[2] | e[3] << 8, 0x8009);
  EXPECT_EQ(e[0] | e[1] << 8, 0);
  EXPECT_EQ(e[4] | e[5] << 8, 0);
  EXPECT_EQ(e[6], 0);
}

TEST(FunctionKeys, IbmHasNoneToProgram) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); });
  EXPECT_TRUE(m.sim.Pc98KeyLineCalls().empty());
  m.sim.PressKey("F1");
  EXPECT_EQ(ko::ReadKeyBios(m.ctx()), 0xFF3B);
}

}  // namespace
}  // namespace console_test
