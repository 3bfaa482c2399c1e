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

// Only a column byte of 40 or 80 asks the video BIOS.
TEST(DetectMachine, FortyOrEightyColumnsMeanAnIbmBios) {
  const struct {
    uint8_t columns;
    int16_t kind;
  } cases[] = {{40, 3}, {80, 3}, {0, -1}, {39, -1}, {41, -1}, {79, -1}, {81, -1}};
  for (auto& k : cases) {
    Machine m(MachineModel::kIbmAt);
    m.sim.Memory()[0x44A] = k.columns;
    EXPECT_EQ(ko::DetectMachine(m.ctx()), k.kind) << int(k.columns);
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
  m.sim.SetDosVBuffer(ko::FarPtr());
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
      {"FMP", 0x0167, 0x79, true, 1},  {"FMP", 0x0167, 0xFF, true, 1}, {"FMP", 0x0168, 0x00, true, 1},
      {"FMP", 0x0167, 0x78, true, 3},  {"FMP", 0x0166, 0xFF, true, 3}, {"FMQ", 0x0200, 0x79, true, 2},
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
    EXPECT_EQ(ko::CheckFmp(m.ctx()), k.status)
        << k.signature << " " << std::hex << k.version << " " << int(k.revision) << " " << k.hook_in_place;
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

// Every function key in every shift state, and every editing key, sends
// 0xFF and the code of the key table after start-up.
TEST(StartMachineLayer, Pc98LoadsTheProgramsKeys) {
  Machine m(MachineModel::kPc98);
  m.StartUp();
  const uint8_t plain[15] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85, 0x86, 0xF0, 0xF1, 0xF2};
  const uint8_t shift[15] = {0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x87, 0x88, 0xF3, 0xF4, 0xF5};
  const uint8_t ctrl[15] = {0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x89, 0x8A, 0xF6, 0xF7, 0xF8};
  for (int n = 1; n <= 15; ++n) {
    const std::pair<std::string, uint8_t> keys[] = {
        {"F" + std::to_string(n), plain[n - 1]},
        {"Shift+F" + std::to_string(n), shift[n - 1]},
        {"Ctrl+F" + std::to_string(n), ctrl[n - 1]},
    };
    for (const auto& [name, code] : keys) {
      m.sim.PressKey(name);
      EXPECT_EQ(ko::WaitKey(m.ctx()), 0xFF00 | code) << name;
    }
  }
  const std::pair<const char*, uint8_t> editing[] = {
      {"ROLL UP", 0x49},        {"ROLL DOWN", 0x51}, {"INS", 0x52},  {"DEL", 0x53},      {"UP", 0x48},
      {"LEFT", 0x4B},           {"RIGHT", 0x4D},     {"DOWN", 0x50}, {"HOME/CLR", 0x47}, {"HELP", 0x4F},
      {"Shift+HOME/CLR", 0x77},
  };
  for (const auto& [name, code] : editing) {
    m.sim.PressKey(name);
    EXPECT_EQ(ko::WaitKey(m.ctx()), 0xFF00 | code) << name;
  }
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

// The start-up through KOJRUN's main routine: the switches are read after
// the detection and the VJE probe, and before the machine layer's steps.
TEST(StartMachineLayer, HiresProbeOnlyOnThePc98Path) {
  Machine hires(MachineModel::kPc98Hires);
  hires.RunKojrun({});
  EXPECT_EQ(hires.c->console.HiresText, 1);
  // Another negative kind takes the PC-9800 path of start-up.
  Machine other(MachineModel::kPc98Hires);
  other.RunKojrun({"-M-3"});
  EXPECT_EQ(other.c->console.HiresText, 1);
  Machine ibm(MachineModel::kPc98Hires);
  ibm.RunKojrun({"-M3"});
  EXPECT_EQ(ibm.c->console.HiresText, 0);
}

TEST(StartMachineLayer, FrameStyleLimitWithoutFmp) {
  const struct {
    MachineModel model;
    const char* kind;
    bool fmp;
    const char* style;
    int kept;
  } cases[] = {
      {MachineModel::kPc98, "-M-1", false, "-F1", 1},  {MachineModel::kPc98, "-M-1", false, "-F2", 0},
      {MachineModel::kPc98, "-M-1", false, "-F9", 0},  {MachineModel::kPc98, "-M-1", true, "-F9", 9},
      {MachineModel::kPc98, "-M-3", false, "-F5", 0},  {MachineModel::kIbmAt, "-M3", false, "-F5", 5},
      {MachineModel::kInt90, "-M-2", false, "-F9", 9}, {MachineModel::kPc98, "-M-1", false, "-F-3", -3},
      {MachineModel::kPc98, "-M-1", true, "-F13", 3},  {MachineModel::kPc98, "-M-1", false, "-F-13", -3},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    if (k.fmp) m.sim.InstallFmp();
    EXPECT_EQ(m.RunKojrun({k.kind, k.style}), 1);
    EXPECT_EQ(m.c->console.FrameStyle, k.kept) << MachineName(k.model) << " " << k.kind << " " << k.style;
  }
}

// The PC-9800 path asks the driver whatever the style; the other paths
// never call it.
TEST(StartMachineLayer, Pc98AsksTheFmpDriverForEveryStyle) {
  const struct {
    MachineModel model;
    const char* style;
    int kept;
    std::vector<uint16_t> calls;
  } cases[] = {
      {MachineModel::kPc98, "-F0", 0, {0x0804, 0x0504}},
      {MachineModel::kPc98, "-F1", 1, {0x0804, 0x0504}},
      {MachineModel::kPc98, "-F5", 5, {0x0804, 0x0504}},
      {MachineModel::kIbmAt, "-F5", 5, {}},
      {MachineModel::kInt90, "-F5", 5, {}},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.sim.InstallFmp();
    m.RunKojrun({k.style});
    EXPECT_EQ(m.sim.FmpCalls(), k.calls) << MachineName(k.model) << " " << k.style;
    EXPECT_EQ(m.c->console.FrameStyle, k.kept);
  }
}

TEST(StartMachineLayer, MSwitchReplacesTheKindButNotTheVjeProbe) {
  // Detected as IBM with VJE at F7h: the probe found it, and M-1 keeps it.
  Machine m(MachineModel::kIbmAt);
  m.sim.InstallVjeAt(0xF7);
  m.RunKojrun({"-M-1"});
  EXPECT_EQ(m.c->console.MachineKind, -1);
  EXPECT_EQ(m.c->console.NoCursorToggle, 1);
  // Detected as IBM with VJE at 70h only: not found, and the PC-9800 kind
  // chosen by M sends the cursor sequences.
  Machine n(MachineModel::kIbmAt);
  n.sim.InstallVjeAt(0x70);
  n.RunKojrun({"-M-1"});
  EXPECT_EQ(n.c->console.NoCursorToggle, 0);
  EXPECT_NE(n.sim.Stderr().find("\x1b[>5l"), std::string::npos);
}

// M, VJE and F together on each machine: nothing detected after the
// switches replaces what they set.
TEST(StartMachineLayer, SwitchesOfTheWholeStartUp) {
  const struct {
    MachineModel model;
    std::vector<std::string> switches;
    int16_t kind, no_toggle, style;
  } cases[] = {
      {MachineModel::kIbmAt, {"-M-1", "-VJE", "-F5"}, -1, 1, 0},
      {MachineModel::kIbmAt, {"-M-1", "-F1"}, -1, 0, 1},
      {MachineModel::kPc98, {"-M3", "-F5"}, 3, 1, 5},
      {MachineModel::kPc98, {"-VJE", "-F9"}, -1, 1, 0},
      {MachineModel::kPc98, {"-m-2", "-f4"}, -2, 0, 4},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    SCOPED_TRACE(testing::PrintToString(k.switches));
    EXPECT_EQ(m.RunKojrun(k.switches), 1);
    EXPECT_EQ(m.c->console.MachineKind, k.kind);
    EXPECT_EQ(m.c->console.NoCursorToggle, k.no_toggle);
    EXPECT_EQ(m.c->console.FrameStyle, k.style);
    // The exit shows the cursor only where the sequences are sent.
    EXPECT_EQ(m.sim.Stderr().find("\x1b[>5"), k.no_toggle ? std::string::npos : m.sim.Stderr().size() - 5);
  }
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
  // The save asks for up to 15 bytes: a key of 15 comes back whole.
  m.sim.SetInt90KeyDefinition(0x8004, Key{2, "copy a:*.* c:\r\n"});
  m.StartUp();
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8003), (Key{0, "\xff\x3d"}));
  EXPECT_EQ(m.sim.Run([&] { ko::ExitProgram(m.ctx(), 0); }), 0);
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8003), (Key{1, "dir\r"}));
  EXPECT_EQ(m.sim.Int90KeyDefinition(0x8004), (Key{2, "copy a:*.* c:\r\n"}));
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
