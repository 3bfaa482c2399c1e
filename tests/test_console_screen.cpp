// Screen output on the simulated machines: colour, raw strings, repeated
// characters, positioned strings, the PC-9800 video memory writer, the
// cursor form and the cursor-position query.
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "console/screen.h"
#include "test_console_support.h"

namespace console_test {
namespace {

using ko::sim::SimPlatform;

const ko::FarPtr kPc98Col = ko::FarPtr(0x0060, 0x011C);
const ko::FarPtr kPc98Attr = ko::FarPtr(0x0060, 0x011D);

uint8_t Byte(SimPlatform& sim, ko::FarPtr a) { return sim.Peek8(a); }

TEST(SetColor, AttributeSequencesOnStandardError) {
  Machine m(MachineModel::kIbmAt);
  ko::SetColor(m.ctx(), "36;7");
  ko::SetColor(m.ctx(), "");
  EXPECT_EQ(m.sim.Stderr(), "\x1b[36;7m\x1b[m");
  EXPECT_EQ(m.sim.ConsoleBytes(), "\x1b[36;7m\x1b[m");
}

TEST(WriteRaw, BytesGoOutUntranslated) {
  Machine m(MachineModel::kIbmAt);
  m.sim.SetCursor(2, 5);
  ko::WriteRaw(m.ctx(), "ab\ncd");
  EXPECT_EQ(m.sim.Stderr(), "");
  EXPECT_EQ(m.sim.ConsoleBytes(), "ab\ncd");
  // A line feed moves down only.
  EXPECT_EQ(m.sim.ScreenRow(2), "    ab");
  EXPECT_EQ(m.sim.ScreenRow(3), "      cd");
}

TEST(RepeatChar, ThroughTheConsoleOffThePc98) {
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kInt90}) {
    Machine m(model);
    m.c->console.MachineKind = model == MachineModel::kInt90 ? -2 : 3;
    ko::RepeatChar(m.ctx(), '*', 3);
    ko::RepeatChar(m.ctx(), '-', 0);
    EXPECT_EQ(m.sim.ConsoleBytes(), "***") << MachineName(model);
  }
}

TEST(RepeatChar, Pc98WritesVideoMemoryAtTheConsoleCursor) {
  for (MachineModel model : {MachineModel::kPc98, MachineModel::kPc98Hires}) {
    Machine m(model);
    m.c->console.MachineKind = -1;
    uint16_t seg = model == MachineModel::kPc98 ? 0xA000 : 0xE000;
    m.sim.SetCursor(4, 78);
    ko::SetColor(m.ctx(), "33");
    uint8_t attr = Byte(m.sim, kPc98Attr);
    m.sim.ClearOutput();
    ko::RepeatChar(m.ctx(), 0x95, 4);
    EXPECT_EQ(m.sim.ConsoleBytes(), "") << MachineName(model);
    EXPECT_EQ(Byte(m.sim, kPc98Col), 77 + 4);
    // Past column 79 the cells of the next row follow.
    const int xs[4][2] = {{77, 3}, {78, 3}, {79, 3}, {0, 4}};
    for (auto& xy : xs) {
      EXPECT_EQ(m.sim.VramWord(seg, xy[0], xy[1]), 0x95) << xy[0];
      EXPECT_EQ(m.sim.VramWord(uint16_t(seg + 0x200), xy[0], xy[1]), attr) << xy[0];
    }
    EXPECT_EQ(m.sim.VramWord(seg, 76, 3), 0x20);
    EXPECT_EQ(m.sim.VramWord(seg, 1, 4), 0x20);
    ko::RepeatChar(m.ctx(), 0x96, 0);
    EXPECT_EQ(Byte(m.sim, kPc98Col), 81);
  }
}

TEST(WriteAt, Pc98WritesVideoMemoryAndMovesTheCursorBehind) {
  Machine m(MachineModel::kPc98);
  m.c->console.MachineKind = -1;
  ko::WriteAt(m.ctx(), 3, 10, "ab");
  EXPECT_EQ(m.sim.VramWord(0xA000, 9, 2), 'a');
  EXPECT_EQ(m.sim.VramWord(0xA000, 10, 2), 'b');
  EXPECT_EQ(m.sim.Stderr(), "\x1b[3;12H");
  EXPECT_EQ(m.sim.ScreenRow(3), "         ab");
  EXPECT_EQ(m.sim.CursorRow(), 3);
  EXPECT_EQ(m.sim.CursorCol(), 12);
}

TEST(WriteAt, EscapeSequenceAndRawOutputElsewhere) {
  const struct {
    MachineModel model;
    int16_t kind;
  } cases[] = {{MachineModel::kIbmAt, 3}, {MachineModel::kInt90, -2}, {MachineModel::kPc98Hires, -1}};
  for (auto& k : cases) {
    Machine m(k.model);
    m.c->console.MachineKind = k.kind;
    m.c->console.HiresText = k.model == MachineModel::kPc98Hires;
    ko::WriteAt(m.ctx(), 3, 10, "a\x8a\xbf");
    EXPECT_EQ(m.sim.Stderr(), "\x1b[3;10H") << MachineName(k.model);
    EXPECT_EQ(m.sim.ConsoleBytes(), "\x1b[3;10Ha\x8a\xbf");
    EXPECT_EQ(m.sim.ScreenRow(3), "         a漢");
    EXPECT_EQ(m.sim.CursorCol(), 13);
  }
}

// 漢 is JIS 3441h: left cell 4114h, right cell 4194h.
const char kKan[] = "\x8a\xbf";

struct Pc98Vram : ::testing::Test {
  Pc98Vram() : m(MachineModel::kPc98) { m.c->console.MachineKind = -1; }
  uint16_t Cell(int x, int y = 0) { return m.sim.VramWord(0xA000, x, y); }
  Machine m;
};

TEST_F(Pc98Vram, DoubleWidthCharacterTakesTwoCells) {
  ko::SetColor(m.ctx(), "32");
  uint8_t attr = Byte(m.sim, kPc98Attr);
  ko::VramWriteString(m.ctx(), 10, 0, kKan);
  EXPECT_EQ(Cell(10), 0x4114);
  EXPECT_EQ(Cell(11), 0x4194);
  EXPECT_EQ(m.sim.VramWord(0xA200, 10, 0), attr);
  EXPECT_EQ(m.sim.VramWord(0xA200, 11, 0), attr);
  EXPECT_EQ(m.sim.ScreenRow(1), "          漢");
}

TEST_F(Pc98Vram, DoubleWidthCharacterAtColumn79WrapsToTheNextRow) {
  ko::VramWriteString(m.ctx(), 79, 2, kKan);
  EXPECT_EQ(Cell(79, 2), 0x4114);
  EXPECT_EQ(Cell(0, 3), 0x4194);
}

TEST_F(Pc98Vram, SingleByteOverALeftHalfBlanksItsRightHalf) {
  ko::VramWriteString(m.ctx(), 10, 0, kKan);
  ko::VramWriteString(m.ctx(), 10, 0, "x");
  EXPECT_EQ(Cell(10), 'x');
  EXPECT_EQ(Cell(11), 0x20);
  EXPECT_EQ(m.sim.ScreenRow(1), "          x");
}

TEST_F(Pc98Vram, SingleByteOverARightHalfBlanksItsLeftHalf) {
  ko::VramWriteString(m.ctx(), 10, 0, kKan);
  ko::VramWriteString(m.ctx(), 11, 0, "x");
  EXPECT_EQ(Cell(10), 0x20);
  EXPECT_EQ(Cell(11), 'x');
}

TEST_F(Pc98Vram, DoubleWidthOverALeftHalfBlanksTheOldRightHalf) {
  ko::VramWriteString(m.ctx(), 10, 0, kKan);
  ko::VramWriteString(m.ctx(), 9, 0, "\x82\xa0");  // あ, JIS 2422h
  EXPECT_EQ(Cell(9), 0x2204);
  EXPECT_EQ(Cell(10), 0x2284);
  EXPECT_EQ(Cell(11), 0x20);
  EXPECT_EQ(m.sim.ScreenRow(1), "         あ");
}

TEST_F(Pc98Vram, RightHalfAtColumnZeroHasNoLeftHalfToRepair) {
  ko::VramWriteString(m.ctx(), 79, 0, kKan);
  ko::VramWriteString(m.ctx(), 0, 1, "x");
  EXPECT_EQ(Cell(79, 0), 0x4114);
  EXPECT_EQ(Cell(0, 1), 'x');
}

TEST_F(Pc98Vram, LoneLeadByteEndsTheString) {
  ko::VramWriteString(m.ctx(), 0, 0, "ab\x8a");
  EXPECT_EQ(Cell(0), 'a');
  EXPECT_EQ(Cell(1), 'b');
  EXPECT_EQ(Cell(2), 0x20);
}

// The writer's lead bytes end at EFh: EF 9F is a character (JIS 7E21h),
// F0h a byte of its own.
TEST_F(Pc98Vram, LeadBytesUpToEFh) {
  ko::VramWriteString(m.ctx(), 0, 0,
                      "\xef\x9f"
                      "\xf0"
                      "A");
  EXPECT_EQ(Cell(0), 0x215E);
  EXPECT_EQ(Cell(1), 0x21DE);
  EXPECT_EQ(Cell(2), 0xF0);
  EXPECT_EQ(Cell(3), 'A');
}

TEST_F(Pc98Vram, InvalidPairIsACellOfZeroAndTwoColumns) {
  ko::VramWriteString(m.ctx(), 0, 0, "\x81\x20z\xf0");
  EXPECT_EQ(Cell(0), 0);
  EXPECT_EQ(Cell(1), 0x20);
  EXPECT_EQ(Cell(2), 'z');
  EXPECT_EQ(Cell(3), 0xF0);
}

TEST_F(Pc98Vram, SingleWidthRowsTakeOneCell) {
  ko::VramPutCell(m.ctx(), 5, 0, 0x2921);
  ko::VramPutCell(m.ctx(), 6, 0, 0x2A7E);
  EXPECT_EQ(Cell(5), 0x2109);
  EXPECT_EQ(Cell(6), 0x7E0A);
  EXPECT_EQ(Cell(7), 0x20);
}

TEST_F(Pc98Vram, AlwaysTheNormalSegmentsEvenInHighResolution) {
  Machine hires(MachineModel::kPc98Hires);
  hires.c->console.MachineKind = -1;
  ko::VramPutCell(hires.ctx(), 0, 0, 'q');
  EXPECT_EQ(hires.sim.VramWord(0xA000, 0, 0), 'q');
  EXPECT_NE(hires.sim.VramWord(0xE000, 0, 0), 'q');
}

TEST(SetCursorForm, Pc98ProgramsTheDisplayController) {
  const struct {
    uint16_t top, bottom, blink;
    bool twenty_lines;
    uint8_t b1, b2, b3;
  } cases[] = {
      {8, 15, 16, false, 0x8F, 0x08, 0x7C},                                         // insert: lower half
      {0, 15, 16, false, 0x8F, 0x00, 0x7C},                                         // overwrite: full block
      {0, 15, 16, true, 0x93, 0x00, 0x7C},  {0, 15, 0, false, 0x8F, 0x20, 0x78},    // steady
      {3, 7, 5, false, 0x8F, 0x43, 0x39},   {17, 31, 37, false, 0x8F, 0x41, 0x79},  // remainders by 16, 16 and 32
  };
  for (auto& k : cases) {
    Machine m(MachineModel::kPc98);
    m.c->console.MachineKind = -1;
    if (k.twenty_lines) m.sim.Memory()[0x53C] |= 1;
    ko::SetCursorForm(m.ctx(), k.top, k.bottom, k.blink);
    EXPECT_EQ(m.sim.PortWrites(0x62), std::vector<uint8_t>{0x4B});
    EXPECT_EQ(m.sim.PortWrites(0x60), (std::vector<uint8_t>{k.b1, k.b2, k.b3}))
        << k.top << " " << k.bottom << " " << k.blink;
  }
}

TEST(SetCursorForm, NothingOffThePc98) {
  const struct {
    MachineModel model;
    int16_t kind;
  } cases[] = {{MachineModel::kIbmAt, 3}, {MachineModel::kInt90, -2}, {MachineModel::kPc98, -3}};
  for (auto& k : cases) {
    Machine m(k.model);
    m.c->console.MachineKind = k.kind;
    ko::SetCursorForm(m.ctx(), 8, 15, 16);
    EXPECT_TRUE(m.sim.PortWrites(0x60).empty()) << MachineName(k.model);
    EXPECT_TRUE(m.sim.PortWrites(0x62).empty());
  }
}

// A console whose reply to "\e[6n" a test chooses.
class ReplyingSim : public SimPlatform {
 public:
  explicit ReplyingSim(MachineModel model) : SimPlatform(model) { SetAnswersCursorQuery(false); }
  int32_t Write(int16_t h, const void* buf, uint16_t n) override {
    int32_t r = SimPlatform::Write(h, buf, n);
    if (h == ko::kStdErr && std::string(static_cast<const char*>(buf), n) == "\x1b[6n") QueueConsoleInput(reply);
    return r;
  }
  std::string reply;
};

// The bytes the key readers get after a query: those it kept.
std::string KeptBytes(ko::Ctx& c) {
  std::string kept;
  for (int16_t b; (b = ko::TakeTypedByte(c)) >= 0;) kept += char(b);
  return kept;
}

TEST(QueryCursor, RepliesOfTheConsole) {
  const struct {
    std::string reply;
    int16_t result;
    uint8_t row, col;
    std::string kept;
  } cases[] = {
      {"\x1b[5;1R", 0, 4, 0, ""},
      {"\x1b[25;80R", 0, 24, 79, ""},
      {"\x1b[0;0R", 0, 0, 0, ""},
      {"\x1b[;7R", 0, 0, 6, ""},
      {"\x1b[3;4", 0, 2, 3, ""},
      {"\x1b[5R", 1, 4, 0xEE, ""},
      // No reply at all: what came is typed text.
      {"[5;1R", 1, 0xEE, 0xEE, "[5;1R"},
      {"\x1b", 1, 0xEE, 0xEE, "\x1b"},
      {"", 1, 0xEE, 0xEE, ""},
      // Keys around the reply are the user's, in order.
      {"ab\x1b[7;9Rcd", 0, 6, 8, "abcd"},
      {"\x1b\x1b[7;9R\r", 0, 6, 8, "\x1b\r"},
      {"\x1b[7;9R" + std::string(23, 'x'), 0, 6, 8, std::string(23, 'x')},
      // The store holds 128 bytes; more are dropped as a full buffer would.
      {"\x1b[7;9R" + std::string(200, 'x'), 0, 6, 8, std::string(128, 'x')},
      // A reply that runs past 28 bytes without its final byte.
      {"\x1b[7;" + std::string(23, '0') + "9", 0, 6, 8, ""},
      {"\x1b[7;" + std::string(23, '0') + "9R", 1, 0xEE, 0xEE, ""},
  };
  for (auto& k : cases) {
    auto c = std::make_unique<ko::Ctx>();
    ReplyingSim sim(MachineModel::kIbmAt);
    c->platform = &sim;
    sim.reply = k.reply;
    uint8_t row = 0xEE, col = 0xEE;
    EXPECT_EQ(ko::QueryCursor(*c, &row, &col), k.result) << k.reply;
    EXPECT_EQ(row, k.row) << k.reply;
    EXPECT_EQ(col, k.col) << k.reply;
    EXPECT_EQ(sim.KeysWaiting(), 0u) << k.reply;
    EXPECT_EQ(KeptBytes(*c), k.kept) << k.reply;
  }
}

// Keys typed before the request, and those arriving after the console's
// reply, reach the key reader in order; the reply does not.
TEST(QueryCursor, RealConsoleAnswerKeepsTypeAhead) {
  for (MachineModel model : {MachineModel::kPc98, MachineModel::kIbmAt}) {
    Machine m(model);
    m.sim.SetCursor(7, 12);
    m.sim.TypeText("abc");
    uint8_t row = 0, col = 0;
    EXPECT_EQ(ko::QueryCursor(m.ctx(), &row, &col), 0) << MachineName(model);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 11);
    EXPECT_EQ(m.sim.Stderr(), "\x1b[6n");
    m.sim.TypeText("d");
    EXPECT_TRUE(ko::KeyWaiting(m.ctx()));
    std::string keys;
    for (int i = 0; i < 4; ++i) keys += char(ko::WaitKey(m.ctx()));
    EXPECT_EQ(keys, "abcd") << MachineName(model);
    EXPECT_FALSE(ko::KeyWaiting(m.ctx()));
  }
}

TEST(QueryCursor, SilentConsole) {
  Machine m(MachineModel::kIbmAt);
  m.sim.SetAnswersCursorQuery(false);
  uint8_t row = 0xEE, col = 0xEE;
  EXPECT_EQ(ko::QueryCursor(m.ctx(), &row, &col), 1);
  EXPECT_EQ(row, 0xEE);
}

TEST(CursorToggle, SentUnlessNoCursorToggle) {
  Machine m(MachineModel::kPc98);
  ko::HideCursor(m.ctx());
  EXPECT_TRUE(m.sim.CursorHidden());
  ko::ShowCursor(m.ctx());
  EXPECT_FALSE(m.sim.CursorHidden());
  m.c->console.NoCursorToggle = 1;
  ko::HideCursor(m.ctx());
  EXPECT_FALSE(m.sim.CursorHidden());
  EXPECT_EQ(m.sim.Stderr(), "\x1b[>5h\x1b[>5l");
}

}  // namespace
}  // namespace console_test
