// The simulated console driver: escape sequences, cursor, scrolling,
// double-width characters, attributes, the cursor-position report, and on
// the PC-9800 the work bytes and text video memory.
#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"
#include "support/sim_machines.h"

namespace ko::sim {
namespace {

const FarPtr kPc98Row = FarPtr(0x60, 0x110);
const FarPtr kPc98Col = FarPtr(0x60, 0x11C);
const FarPtr kPc98Attr = FarPtr(0x60, 0x11D);

class ConsoleDriver : public ::testing::TestWithParam<MachineModel> {
 protected:
  SimPlatform p{GetParam()};
  void Out(const std::string& s) { ConsoleWrite(p, s); }
};

TEST_P(ConsoleDriver, TextAtTheCursorWithCarriageReturnAndLineFeed) {
  Out("ab\r\ncd\nef");
  EXPECT_EQ(p.ScreenRow(1), "ab");
  EXPECT_EQ(p.ScreenRow(2), "cd");
  EXPECT_EQ(p.ScreenRow(3), "  ef");  // a line feed moves down only
  EXPECT_EQ(p.CursorRow(), 3);
  EXPECT_EQ(p.CursorCol(), 5);
}

TEST_P(ConsoleDriver, CursorSequences) {
  Out("\x1b[3;10Hx");
  EXPECT_EQ(p.CellAt(3, 10).ch, 'x');
  Out("\x1b[2Ay\x1b[4Bz");
  EXPECT_EQ(p.CellAt(1, 11).ch, 'y');
  EXPECT_EQ(p.CellAt(5, 12).ch, 'z');
  Out("\x1b[9A");  // stops at the top row
  EXPECT_EQ(p.CursorRow(), 1);
  Out("\x1b[99;99H");
  EXPECT_EQ(p.CursorRow(), 25);
  EXPECT_EQ(p.CursorCol(), 80);
  Out("\x1b[H");
  EXPECT_EQ(p.CursorRow(), 1);
  EXPECT_EQ(p.CursorCol(), 1);
  Out("\x1b[2J");
  EXPECT_EQ(p.ScreenText(), "");
  EXPECT_TRUE(p.UnknownSequences().empty());
}

TEST_P(ConsoleDriver, LineFeedOnTheLastRowScrollsUp) {
  Out("top\x1b[25;1Hbottom\n");
  EXPECT_EQ(p.ScreenRow(24), "bottom");
  EXPECT_EQ(p.ScreenRow(25), "");
  EXPECT_EQ(p.ScreenRow(1), "");
  EXPECT_EQ(p.CursorRow(), 25);
  EXPECT_EQ(p.CursorCol(), 7);
}

// The PC-9800 console wraps only with the next character; an IBM BIOS
// console's teletype output wraps as soon as the last column is written,
// and on the last row that scrolls the screen at once.
TEST_P(ConsoleDriver, TheEightiethColumnOfTheLastRow) {
  const bool defers = GetParam() != MachineModel::kIbmAt && GetParam() != MachineModel::kIbmDosV;
  Out("\x1b[25;1H" + std::string(80, '-'));
  EXPECT_EQ(p.ScreenRow(defers ? 25 : 24), std::string(80, '-'));
  EXPECT_EQ(p.CursorRow(), 25);
  EXPECT_EQ(p.CursorCol(), defers ? 81 : 1);
  Out("x");
  EXPECT_EQ(p.ScreenRow(24), std::string(80, '-'));
  EXPECT_EQ(p.ScreenRow(25), "x");
}

TEST_P(ConsoleDriver, DoubleByteCharactersTakeTwoCellsAndWrapWhole) {
  Out("\x8A\xBF");  // 漢
  EXPECT_EQ(p.CellAt(1, 1).ch, 0x8ABF);
  EXPECT_FALSE(p.CellAt(1, 1).right_half);
  EXPECT_TRUE(p.CellAt(1, 2).right_half);
  EXPECT_EQ(p.CursorCol(), 3);
  Out("\x1b[1;80H\x8E\x9A");  // 字 does not fit in the last column
  EXPECT_EQ(p.ScreenRow(1), "漢");
  EXPECT_EQ(p.ScreenRow(2), "字");
  EXPECT_EQ(p.CursorCol(), 3);
}

TEST_P(ConsoleDriver, OverwritingHalfACharacterBlanksTheOtherHalf) {
  Out("\x8A\xBF\x8E\x9A\x1b[1;2Hx");
  EXPECT_EQ(p.ScreenRow(1), " x字");
  Out("\x1b[1;3Hy");
  EXPECT_EQ(p.ScreenRow(1), " xy");
}

TEST_P(ConsoleDriver, ReportsTheCursorAsKeyboardInput) {
  Out("\x1b[5;7H\x1b[6n");
  EXPECT_EQ(DrainConsoleInput(p), "\x1b[5;7R");
}

TEST_P(ConsoleDriver, HidesAndShowsTheCursor) {
  Out("\x1b[>5h");
  EXPECT_TRUE(p.CursorHidden());
  Out("\x1b[>5l");
  EXPECT_FALSE(p.CursorHidden());
}

TEST_P(ConsoleDriver, RecordsWhatItDoesNotKnowAndCountsBells) {
  Out("\x1b[3z\a\a");
  EXPECT_EQ(p.UnknownSequences(), std::vector<std::string>{"\x1b[3z"});
  EXPECT_EQ(p.Bells(), 2);
  EXPECT_EQ(p.ScreenText(), "");
}

INSTANTIATE_TEST_SUITE_P(Machines, ConsoleDriver, ::testing::ValuesIn(AllMachines()),
                         [](const auto& info) { return MachineName(info.param); });

struct AttrCase {
  const char* seq;
  uint8_t pc98;
  uint8_t ibm;
};
void PrintTo(const AttrCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.seq)); }

class Attributes : public ::testing::TestWithParam<AttrCase> {};

TEST_P(Attributes, SetTheAttributeOfWhatFollows) {
  SimPlatform pc98(MachineModel::kPc98);
  SimPlatform ibm(MachineModel::kIbmAt);
  ConsoleWrite(pc98, std::string(GetParam().seq) + "x");
  ConsoleWrite(ibm, std::string(GetParam().seq) + "x");
  EXPECT_EQ(pc98.CellAt(1, 1).attr, GetParam().pc98);
  EXPECT_EQ(pc98.Peek8(kPc98Attr), GetParam().pc98);
  EXPECT_EQ(ibm.CellAt(1, 1).attr, GetParam().ibm);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Attributes,
                         ::testing::Values(AttrCase{"", 0xE1, 0x07}, AttrCase{"\x1b[36m", 0xA1, 0x03},
                                           AttrCase{"\x1b[7;36m", 0xA5, 0x30}, AttrCase{"\x1b[31m\x1b[m", 0xE1, 0x07},
                                           AttrCase{"\x1b[0;0m", 0xE1, 0x07}, AttrCase{"\x1b[33;1m", 0xC1, 0x0E},
                                           AttrCase{"\x1b[5m", 0xE3, 0x87}));

TEST(IbmConsole, CanBeMadeNotToAnswerTheCursorQuery) {
  SimPlatform p;
  p.SetAnswersCursorQuery(false);
  ConsoleWrite(p, "\x1b[6n");
  EXPECT_EQ(p.KeysWaiting(), 0u);
}

TEST(IbmConsole, KeepsTheCursorInTheBiosDataArea) {
  SimPlatform p(MachineModel::kIbmDosV);
  ConsoleWrite(p, "\x1b[4;9H");
  EXPECT_EQ(p.Peek8(FarPtr(0x40, 0x50)), 8);
  EXPECT_EQ(p.Peek8(FarPtr(0x40, 0x51)), 3);
  uint8_t row = 0, col = 0;
  EXPECT_EQ(p.VideoGetCursor(&row, &col), 0);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 8);
}

class Pc98Console : public ::testing::TestWithParam<MachineModel> {
 protected:
  SimPlatform p{GetParam()};
  uint16_t seg = GetParam() == MachineModel::kPc98Hires ? 0xE000 : 0xA000;
};

TEST_P(Pc98Console, KeepsCursorAndAttributeInItsWorkBytes) {
  ConsoleWrite(p, "\x1b[3;10H\x1b[36m");
  EXPECT_EQ(p.Peek8(kPc98Row), 2);
  EXPECT_EQ(p.Peek8(kPc98Col), 9);
  EXPECT_EQ(p.Peek8(kPc98Attr), 0xA1);
}

TEST_P(Pc98Console, WritesTextVideoMemoryInJis) {
  ConsoleWrite(p, "\x1b[2;1H\x1b[7mA\x8A\xBF\x85\x40");  // A, 漢 (JIS 3441), a single-width row-29h character
  EXPECT_EQ(p.VramWord(seg, 0, 1), 0x0041);
  EXPECT_EQ(p.VramWord(seg, 1, 1), 0x4114);
  EXPECT_EQ(p.VramWord(seg, 2, 1), 0x4194);
  EXPECT_EQ(p.VramWord(seg, 3, 1), 0x2109);
  EXPECT_EQ(p.VramWord(uint16_t(seg + 0x200), 1, 1), 0x00E5);
  EXPECT_EQ(p.CursorCol(), 5);
}

TEST_P(Pc98Console, ShowsWhatTheProgramWroteIntoVideoMemory) {
  p.Poke16(FarPtr(seg, (80 * 4 + 2) * 2), 0x009C);  // single-byte corner
  p.Poke16(FarPtr(seg, (80 * 4 + 3) * 2), 0x4114);  // 漢, left half
  p.Poke16(FarPtr(seg, (80 * 4 + 4) * 2), 0x4194);  // and its right half
  EXPECT_EQ(p.ScreenRow(5), "  ┌漢");
  EXPECT_EQ(p.CellAt(5, 4).ch, 0x8ABF);
}

TEST_P(Pc98Console, ContinuesFromAColumnTheProgramAdvanced) {
  ConsoleWrite(p, "\x1b[1;1H");
  p.Poke8(kPc98Col, 5);
  ConsoleWrite(p, "z");
  EXPECT_EQ(p.CellAt(1, 6).ch, 'z');
  EXPECT_EQ(p.Peek8(kPc98Col), 6);
}

INSTANTIATE_TEST_SUITE_P(Modes, Pc98Console, ::testing::Values(MachineModel::kPc98, MachineModel::kPc98Hires),
                         [](const auto& info) { return MachineName(info.param); });

TEST(Pc98Console, HighResolutionLeavesTheNormalSegmentsAlone) {
  SimPlatform p(MachineModel::kPc98Hires);
  ConsoleWrite(p, "Q");
  EXPECT_EQ(p.VramWord(0xE000, 0, 0), 'Q');
  EXPECT_EQ(p.VramWord(0xA000, 0, 0), 0);
}

}  // namespace
}  // namespace ko::sim
