// The simulated keyboards: what a key press delivers on each machine kind,
// the function-key services and the shift keys.
#include <gtest/gtest.h>

#include <string.h>

#include "platform/sim/sim_platform.h"
#include "support/sim_machines.h"

namespace ko::sim {
namespace {

struct IbmCase {
  const char* key;
  uint16_t word;  // scan code * 256 + character code
};
void PrintTo(const IbmCase& c, std::ostream* os) { *os << c.key; }

class IbmKeys : public ::testing::TestWithParam<IbmCase> {};

TEST_P(IbmKeys, BiosBufferGetsScanAndCharacterCode) {
  SimPlatform p(MachineModel::kIbmDosV);
  p.PressKey(GetParam().key);
  uint16_t ax = 0;
  ASSERT_TRUE(p.KbdPeekExtended(&ax));
  EXPECT_EQ(ax, GetParam().word);
  EXPECT_EQ(p.KbdReadExtended(), GetParam().word);
  EXPECT_FALSE(p.KbdPeekExtended(&ax));
}

INSTANTIATE_TEST_SUITE_P(Keys, IbmKeys,
                         ::testing::Values(IbmCase{"F1", 0x3B00}, IbmCase{"F10", 0x4400}, IbmCase{"Shift+F3", 0x5600},
                                           IbmCase{"Ctrl+F1", 0x5E00}, IbmCase{"F11", 0x8500},
                                           IbmCase{"Shift+F12", 0x8800}, IbmCase{"Ctrl+F12", 0x8A00},
                                           IbmCase{"Alt+X", 0x2D00}, IbmCase{"Home", 0x4700},
                                           IbmCase{"Grey Up", 0x48E0}, IbmCase{"Up", 0x4800},
                                           IbmCase{"Grey Ctrl+Left", 0x73E0}, IbmCase{"Ctrl+Home", 0x7700},
                                           IbmCase{"Ctrl+PgUp", 0x8400}, IbmCase{"Ins", 0x5200}, IbmCase{"Del", 0x5300},
                                           IbmCase{"End", 0x4F00}, IbmCase{"Enter", 0x1C0D}, IbmCase{"Tab", 0x0F09},
                                           IbmCase{"Ctrl+Tab", 0x9400}, IbmCase{"ESC", 0x011B},
                                           IbmCase{"Ctrl+C", 0x2E03}, IbmCase{"BS", 0x0E08}));

TEST(IbmKeyboard, DosInputGivesAsciiAndExtendedKeysAsZeroThenScanCode) {
  SimPlatform p;
  p.TypeText("a");
  p.PressKey("F3");
  p.PressKey("Grey Left");
  EXPECT_TRUE(p.ConsoleInputReady());
  EXPECT_EQ(p.ConsoleInputNoEcho(), 'a');
  EXPECT_EQ(DrainConsoleInput(p), std::string("\0\x3D\0\x4B", 4));
  EXPECT_FALSE(p.ConsoleInputReady());
}

TEST(IbmKeyboard, ShiftJisCharacterArrivesAsTwoCharacterCodes) {
  SimPlatform p;
  p.TypeUtf8("漢");
  EXPECT_EQ(p.KeysWaiting(), 2u);
  EXPECT_EQ(p.KbdReadExtended(), 0x008A);
  EXPECT_EQ(p.KbdReadExtended(), 0x00BF);
}

TEST(IbmKeyboard, NamesOfOtherMachinesAreRefused) {
  SimPlatform p;
  EXPECT_THROW(p.PressKey("F13"), std::invalid_argument);
  EXPECT_THROW(p.PressKey("Nope"), std::invalid_argument);
}

// A key table in the layout of the INT DCh service whose keys send 0xFF and
// a code, as the program's own table does.
std::vector<uint8_t> ProgramStyleTable() {
  std::vector<uint8_t> t(786, 0);
  auto fn = [&](int off, uint8_t code) {
    t[off] = 0xFE;
    memcpy(&t[off + 1], " f-x ", 5);
    t[off + 6] = 0xFF;
    t[off + 7] = code;
  };
  for (int k = 0; k < 10; ++k) {
    fn(k * 16, uint8_t(0x3B + k));
    fn(240 + k * 16, uint8_t(0x54 + k));
    fn(546 + k * 16, uint8_t(0x5E + k));
  }
  const uint8_t edit[11] = {0x49, 0x51, 0x52, 0x53, 0x48, 0x4B, 0x4D, 0x50, 0x47, 0x4F, 0x77};
  for (int i = 0; i < 11; ++i) {
    t[480 + i * 6] = 0xFF;
    t[480 + i * 6 + 1] = edit[i];
  }
  return t;
}

struct SendCase {
  const char* key;
  const char* bytes;
};
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.key; }

class Pc98Keys : public ::testing::TestWithParam<SendCase> {};

TEST_P(Pc98Keys, KeySendsTheDefinitionTheServiceHolds) {
  SimPlatform p(MachineModel::kPc98);
  std::vector<uint8_t> table = ProgramStyleTable();
  p.Pc98WriteKeys(table.data());
  p.PressKey(GetParam().key);
  EXPECT_EQ(DrainConsoleInput(p), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Keys, Pc98Keys,
                         ::testing::Values(SendCase{"F3", "\xFF\x3D"}, SendCase{"Shift+F3", "\xFF\x56"},
                                           SendCase{"Ctrl+F1", "\xFF\x5E"}, SendCase{"HELP", "\xFF\x4F"},
                                           SendCase{"Shift+HOME/CLR", "\xFF\x77"}, SendCase{"Ctrl+Home", "\xFF\x77"},
                                           SendCase{"HOME/CLR", "\xFF\x47"}, SendCase{"ROLL UP", "\xFF\x49"},
                                           SendCase{"ROLL DOWN", "\xFF\x51"}, SendCase{"Up", "\xFF\x48"},
                                           SendCase{"Del", "\xFF\x53"}, SendCase{"Enter", "\r"},
                                           SendCase{"ESC", "\x1B"}, SendCase{"Ctrl+X", "\x18"},
                                           // No definition in the table: the key's built-in code.
                                           SendCase{"F11",
                                                    "\x1B"
                                                    "f11"},
                                           SendCase{"Shift+F13", "\x1Bs13"}));

TEST(Pc98Keyboard, StartupDefinitionsAreTheUsersKeys) {
  SimPlatform p(MachineModel::kPc98);
  uint8_t area[786];
  p.Pc98ReadKeys(area);
  EXPECT_EQ(std::vector<uint8_t>(area, area + 786), SimPlatform::Pc98StartupKeys());
  p.PressKey("F1");
  p.PressKey("Up");
  p.PressKey("Shift+F2");
  EXPECT_EQ(DrainConsoleInput(p), "\x1BS\x0B\x1Bs2");
}

TEST(Pc98Keyboard, ServiceHoldsWhatWasWrittenAndRecordsKeyLineCalls) {
  SimPlatform p(MachineModel::kPc98);
  std::vector<uint8_t> table = ProgramStyleTable();
  p.Pc98WriteKeys(table.data());
  EXPECT_EQ(p.Pc98KeyDefinitions(), table);
  p.Pc98KeyLine(0);
  p.Pc98KeyLine(1);
  EXPECT_EQ(p.Pc98KeyLineCalls(), (std::vector<uint16_t>{0, 1}));
}

TEST(Pc98Keyboard, TextAndShiftJisGoToTheQueueAsTyped) {
  SimPlatform p(MachineModel::kPc98Hires);
  p.TypeUtf8("a漢");
  EXPECT_EQ(DrainConsoleInput(p), "a\x8A\xBF");
}

TEST(Pc98Keyboard, OtherMachinesHaveNoKeyService) {
  SimPlatform p;
  uint8_t area[786];
  memset(area, 0x55, sizeof area);
  p.Pc98ReadKeys(area);
  EXPECT_EQ(area[0], 0x55);
  EXPECT_TRUE(p.Pc98KeyLineCalls().empty());
}

// Sets every key as the program's INT 90h table does: 0xFF and the code.
void LoadProgramInt90Keys(SimPlatform& p) {
  const struct {
    uint16_t key;
    uint8_t code;
  } keys[] = {{0x8001, 0x3B}, {0x8003, 0x3D}, {0x8016, 0x49}, {0x001E, 0x48}, {0x000B, 0x47}, {0x000C, 0x77}};
  for (const auto& k : keys) {
    uint8_t text[16] = {0xFF, k.code};
    EXPECT_EQ(p.Int90SetKey(0, k.key, 2, text), 0);
  }
}

struct Int90Case {
  const char* key;
  const char* bytes;
  uint16_t flags;  // AX of AH=08h while the key is read
};
void PrintTo(const Int90Case& c, std::ostream* os) { *os << c.key; }

class Int90Keys : public ::testing::TestWithParam<Int90Case> {};

TEST_P(Int90Keys, KeySendsItsDefinitionWithTheShiftFlags) {
  SimPlatform p(MachineModel::kInt90);
  LoadProgramInt90Keys(p);
  p.PressKey(GetParam().key);
  std::string first(1, char(p.DirectConsoleInput()));
  EXPECT_EQ(p.Int90ShiftFlags(), GetParam().flags);
  EXPECT_EQ(first + DrainConsoleInput(p), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Keys, Int90Keys,
                         ::testing::Values(Int90Case{"F1", "\xFF\x3B", 0}, Int90Case{"Shift+F3", "\xFF\x3D", 0x04},
                                           Int90Case{"Ctrl+Shift+F1", "\xFF\x3B", 0x14},
                                           Int90Case{"Shift+Home", "\xFF\x47", 0x04},
                                           Int90Case{"Ctrl+Home", "\xFF\x77", 0x10},
                                           Int90Case{"ROLL UP", "\xFF\x49", 0},
                                           // Not set: the key's built-in code.
                                           Int90Case{"F2",
                                                     "\x1B"
                                                     "b",
                                                     0},
                                           Int90Case{"Del", "\x7F", 0}));

TEST(Int90Keyboard, ReadBackGivesModeLengthAndTextBehindOneByte) {
  SimPlatform p(MachineModel::kInt90);
  uint8_t def[16] = {0xFF, 0x3B};
  EXPECT_EQ(p.Int90SetKey(0, 0x8001, 2, def), 0);
  EXPECT_EQ(p.Int90KeyDefinition(0x8001), (SimPlatform::Int90Key{0, "\xFF\x3B"}));
  uint8_t text[16] = {15};
  uint16_t len = 99;
  EXPECT_EQ(p.Int90GetKey(0x8001, text, &len), 0x0000);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(text[1], 0xFF);
  EXPECT_EQ(text[2], 0x3B);

  p.HideInt90Key(0x8002);
  EXPECT_NE(p.Int90GetKey(0x8002, text, &len) & 0xFF00, 0);
  EXPECT_NE(p.Int90SetKey(0, 0x1234, 2, def) & 0xFF00, 0);
}

TEST(Int90Keyboard, HeldKeysAndAFailingShiftService) {
  SimPlatform p(MachineModel::kInt90);
  p.PressKey("Shift+F1");
  p.HoldKeys("Ctrl");
  EXPECT_EQ(p.Int90ShiftFlags(), 0x14);
  DrainConsoleInput(p);
  EXPECT_EQ(p.Int90ShiftFlags(), 0x10);
  p.FailInt90ShiftFlags(true);
  EXPECT_NE(p.Int90ShiftFlags() & 0xFF00, 0);
  SimPlatform ibm;
  EXPECT_EQ(ibm.Int90ShiftFlags(), 0x0800);  // no INT 90h: AH comes back 08h
}

struct HoldCase {
  MachineModel machine;
  const char* keys;
  FarPtr where;
  uint8_t byte;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << MachineName(c.machine) << " " << c.keys; }

class HeldShiftKeys : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldShiftKeys, AreWrittenWhereTheMachineKeepsThem) {
  SimPlatform p(GetParam().machine);
  p.HoldKeys(GetParam().keys);
  EXPECT_EQ(p.Peek8(GetParam().where), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Machines, HeldShiftKeys,
                         ::testing::Values(HoldCase{MachineModel::kIbmAt, "Ctrl+Caps", FarPtr(0x40, 0x17), 0x44},
                                           HoldCase{MachineModel::kIbmAt, "RightShift", FarPtr(0x40, 0x17), 0x01},
                                           HoldCase{MachineModel::kIbmDosV, "Shift+Alt", FarPtr(0x40, 0x17), 0x0A},
                                           HoldCase{MachineModel::kPc98, "Ctrl+Caps", FarPtr(0, 0x53A), 0x12},
                                           HoldCase{MachineModel::kPc98Hires, "Shift+Kana", FarPtr(0, 0x53A), 0x05},
                                           HoldCase{MachineModel::kPc98, "", FarPtr(0, 0x53A), 0x00}));

}  // namespace
}  // namespace ko::sim
