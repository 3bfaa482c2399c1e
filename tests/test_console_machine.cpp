// Machine detection and the machine layer's start-up and exit on each
// simulated machine.
#include <gtest/gtest.h>

#include "console/exit_program.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "console/window.h"
#include "test_console_support.h"

namespace console_test {
namespace {

using ko::sim::FmpDriver;

TEST(DetectMachine, EachModelGivesItsKind) {
  const struct {
    MachineModel model;
    int16_t kind;
  } cases[] = {
      {MachineModel::kIbmAt, 3},      {MachineModel::kIbmDosV, 0x103}, {MachineModel::kPc98, -1},
      {MachineModel::kPc98Hires, -1}, {MachineModel::kInt90, -2},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    EXPECT_EQ(ko::DetectMachine(m.ctx()), k.kind) << MachineName(k.model);
  }
}

TEST(DetectMachine, ColumnByteWithoutVideoBiosIsAPc98) {
  Machine m(MachineModel::kIbmAt);
  m.sim.SetVideoBios(false);
  EXPECT_EQ(ko::BiosVideoMode(m.ctx()), -1);
  EXPECT_EQ(ko::DetectMachine(m.ctx()), -1);
}

TEST(DetectMachine, VideoModeIsTheLowByteOfTheBiosAnswer) {
  Machine m(MachineModel::kIbmDosV);
  m.sim.SetVideoMode(0x2807);
  EXPECT_EQ(ko::DetectMachine(m.ctx()), 0x107);
  m.sim.SetDosVBuffer(0);
  EXPECT_EQ(ko::DetectMachine(m.ctx()), 7);
}

TEST(DetectMachine, Int90PortTest) {
  const struct {
    uint8_t port20e;
    uint16_t port30;
    int16_t kind;
  } cases[] = {
      {0x00, 0x0001, -2}, {0x01, 0x0007, -2}, {0x00, 0xFE03, -2}, {0x02, 0x0001, -1},
      {0x80, 0x0001, -1}, {0x00, 0x0000, -1}, {0x00, 0x0008, -1}, {0x00, 0xFF01, -1},
  };
  for (auto& k : cases) {
    Machine m(MachineModel::kPc98);
    m.sim.SetPortByte(0x20E, k.port20e);
    m.sim.SetPortWord(0x30, k.port30);
    EXPECT_EQ(ko::DetectMachine(m.ctx()), k.kind) << std::hex << int(k.port20e) << " " << k.port30;
  }
}

TEST(IsVjeResident, LooksUnderTheVectorOfTheDetectedKind) {
  const struct {
    MachineModel model;
    uint8_t vje_int;
    int16_t resident;
  } cases[] = {
      {MachineModel::kPc98, 0x70, 1},  {MachineModel::kPc98, 0xF7, 0},  {MachineModel::kIbmAt, 0xF7, 1},
      {MachineModel::kIbmAt, 0x70, 0}, {MachineModel::kInt90, 0xF7, 1}, {MachineModel::kInt90, 0x70, 0},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.sim.InstallVjeAt(k.vje_int);
    ko::StartMachineDetection(m.ctx());
    EXPECT_EQ(m.c->console.NoCursorToggle, k.resident) << MachineName(k.model) << " " << int(k.vje_int);
  }
  Machine none(MachineModel::kPc98);
  ko::StartMachineDetection(none.ctx());
  EXPECT_EQ(none.c->console.NoCursorToggle, 0);
}

TEST(CheckFmp, SignatureVersionAndHook) {
  const struct {
    const char* signature;
    uint16_t version;
    uint8_t revision;
    bool hook_in_place;
    int16_t status;
  } cases[] = {
      {"FMP", 0x0167, 0x79, true, 1}, {"FMP", 0x0167, 0xFF, true, 1}, {"FMP", 0x0168, 0x00, true, 1},
      {"FMP", 0x0167, 0x78, true, 3}, {"FMP", 0x0166, 0xFF, true, 3}, {"FMQ", 0x0200, 0x79, true, 2},
      {"FMP", 0x0167, 0x79, false, 4},
  };
  for (auto& k : cases) {
    Machine m(MachineModel::kPc98);
    FmpDriver d;
    d.signature = k.signature;
    d.version = k.version;
    d.revision = k.revision;
    d.hook_in_place = k.hook_in_place;
    m.sim.InstallFmp(d);
    EXPECT_EQ(ko::CheckFmp(m.ctx()), k.status) << k.signature << " " << std::hex << k.version << " "
                                               << int(k.revision) << " " << k.hook_in_place;
  }
  Machine none(MachineModel::kPc98);
  EXPECT_EQ(ko::CheckFmp(none.ctx()), 2);
}

TEST(QueryHiresText, TheHighResolutionBit) {
  Machine normal(MachineModel::kPc98), hires(MachineModel::kPc98Hires);
  EXPECT_EQ(ko::QueryHiresText(normal.ctx()), 0);
  EXPECT_EQ(ko::QueryHiresText(hires.ctx()), 1);
}

// The key reader that start-up chooses shows in what a key press gives.
TEST(StartMachineLayer, KeyReaderOfEachKind) {
  const struct {
    MachineModel model;
    const char* key;
    ko::KeyCode code;
  } cases[] = {
      {MachineModel::kIbmAt, "F3", 0xFF3D},      {MachineModel::kIbmDosV, "Alt+X", 0xFF2D},
      {MachineModel::kPc98, "F3", 0xFF3D},       {MachineModel::kPc98Hires, "HELP", 0xFF4F},
      {MachineModel::kInt90, "Ctrl+F1", 0xFF5E},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.StartUp();
    m.sim.PressKey(k.key);
    EXPECT_EQ(ko::WaitKey(m.ctx()), k.code) << MachineName(k.model) << " " << k.key;
  }
}

TEST(StartMachineLayer, IbmKindsForceNoCursorToggleAndProgramNoKeys) {
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kIbmDosV}) {
    Machine m(model);
    m.StartUp();
    EXPECT_EQ(m.c->console.NoCursorToggle, 1);
    EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); }), 0);
    EXPECT_EQ(m.sim.Stderr(), "\x1b[m") << MachineName(model);
    EXPECT_FALSE(m.sim.CursorHidden());
  }
}

TEST(StartMachineLayer, Pc98LoadsTheProgramsKeys) {
  Machine m(MachineModel::kPc98);
  m.StartUp();
  std::vector<uint8_t> table(ko::Pc98KeyTable, ko::Pc98KeyTable + 786);
  EXPECT_EQ(m.sim.Pc98KeyDefinitions(), table);
  EXPECT_EQ(m.sim.Pc98KeyLineCalls(), std::vector<uint16_t>{0});
  EXPECT_EQ(m.c->console.NoCursorToggle, 0);
  EXPECT_EQ(m.c->console.HiresText, 0);
}

TEST(StartMachineLayer, Int90LoadsTheProgramsKeys) {
  Machine m(MachineModel::kInt90);
  m.StartUp();
  using Key = ko::sim::SimPlatform::Int90Key;
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8001), (Key{0, "\xff\x3b"}));
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x800A), (Key{0, "\xff\x44"}));
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x000C), (Key{0, "\xff\x77"}));
  EXPECT_EQ(m.c->console.NoCursorToggle, 0);
}

TEST(StartMachineLayer, HiresProbeOnlyOnThePc98Path) {
  Machine hires(MachineModel::kPc98Hires);
  hires.StartUp();
  EXPECT_EQ(hires.c->console.HiresText, 1);
  // Another negative kind takes the PC-9800 path of start-up.
  Machine other(MachineModel::kPc98Hires);
  other.StartUpAs(-3);
  EXPECT_EQ(other.c->console.HiresText, 1);
  Machine ibm(MachineModel::kPc98Hires);
  ibm.StartUpAs(3);
  EXPECT_EQ(ibm.c->console.HiresText, 0);
}

TEST(StartMachineLayer, FrameStyleLimitWithoutFmp) {
  const struct {
    MachineModel model;
    int16_t kind;
    bool fmp;
    int style, kept;
  } cases[] = {
      {MachineModel::kPc98, -1, false, 1, 1},  {MachineModel::kPc98, -1, false, 2, 0},
      {MachineModel::kPc98, -1, false, 9, 0},  {MachineModel::kPc98, -1, true, 9, 9},
      {MachineModel::kPc98, -3, false, 5, 0},  {MachineModel::kIbmAt, 3, false, 5, 5},
      {MachineModel::kInt90, -2, false, 9, 9}, {MachineModel::kPc98, -1, false, -3, -3},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    if (k.fmp) m.sim.InstallFmp();
    m.StartUpAs(k.kind, k.style);
    EXPECT_EQ(m.c->console.FrameStyle, k.kept) << MachineName(k.model) << " " << k.kind << " " << k.style;
  }
}

// The PC-9800 path asks the driver whatever the style; the other paths
// never call it.
TEST(StartMachineLayer, Pc98AsksTheFmpDriverForEveryStyle) {
  const struct {
    MachineModel model;
    int16_t kind;
    int style;
    std::vector<uint16_t> calls;
  } cases[] = {
      {MachineModel::kPc98, -1, 0, {0x0804, 0x0504}}, {MachineModel::kPc98, -1, 1, {0x0804, 0x0504}},
      {MachineModel::kPc98, -1, 5, {0x0804, 0x0504}}, {MachineModel::kIbmAt, 3, 5, {}},
      {MachineModel::kInt90, -2, 5, {}},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.sim.InstallFmp();
    m.StartUpAs(k.kind, k.style);
    EXPECT_EQ(m.sim.FmpCalls(), k.calls) << MachineName(k.model) << " " << k.style;
    EXPECT_EQ(m.c->console.FrameStyle, k.style);
  }
}

TEST(StartMachineLayer, MSwitchReplacesTheKindButNotTheVjeProbe) {
  // Detected as IBM with VJE at F7h: the probe found it, and M-1 keeps it.
  Machine m(MachineModel::kIbmAt);
  m.sim.InstallVjeAt(0xF7);
  m.StartUpAs(-1);
  EXPECT_EQ(m.c->console.NoCursorToggle, 1);
  // Detected as IBM with VJE at 70h only: not found, and the PC-9800 kind
  // chosen by M sends the cursor sequences.
  Machine n(MachineModel::kIbmAt);
  n.sim.InstallVjeAt(0x70);
  n.StartUpAs(-1);
  EXPECT_EQ(n.c->console.NoCursorToggle, 0);
}

// ExitProgram's machine-layer steps: colour reset, the user's keys back,
// the cursor shown unless NoCursorToggle.
TEST(RestoreMachineLayer, Pc98PutsTheUsersKeysBackAndShowsTheCursor) {
  Machine m(MachineModel::kPc98);
  m.StartUp();
  m.sim.ClearOutput();
  EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 1); }), 1);
  EXPECT_EQ(m.sim.Pc98KeyDefinitions(), ko::sim::SimPlatform::Pc98StartupKeys());
  EXPECT_EQ(m.sim.Pc98KeyLineCalls(), (std::vector<uint16_t>{0, 1}));
  EXPECT_EQ(m.sim.Stderr(), "\x1b[m\x1b[>5l");
}

TEST(RestoreMachineLayer, VjeKeepsTheCursorSequencesOut) {
  Machine m(MachineModel::kPc98);
  m.sim.InstallVje();
  m.StartUp();
  EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); }), 0);
  EXPECT_EQ(m.sim.Stderr(), "\x1b[m");
}

TEST(RestoreMachineLayer, Int90PutsTheUsersKeysBack) {
  Machine m(MachineModel::kInt90);
  using Key = ko::sim::SimPlatform::Int90Key;
  m.sim.SetInt90KeyDefinition(0x8003, Key{1, "dir\r"});
  m.StartUp();
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8003), (Key{0, "\xff\x3d"}));
  EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); }), 0);
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8003), (Key{1, "dir\r"}));
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8001), (Key{0, ""}));
}

// An exit before the user's keys were saved leaves them as they are.
TEST(RestoreMachineLayer, ExitBeforeStartUpLeavesTheUsersKeys) {
  Machine m(MachineModel::kPc98);
  ko::StartMachineDetection(m.ctx());
  EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); }), 0);
  EXPECT_EQ(m.sim.Pc98KeyDefinitions(), ko::sim::SimPlatform::Pc98StartupKeys());
  EXPECT_TRUE(m.sim.Pc98KeyLineCalls().empty());
}

}  // namespace
}  // namespace console_test
