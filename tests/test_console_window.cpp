// Pop-up windows and their frames on the simulated machines.
#include <gtest/gtest.h>

#include "console/screen.h"
#include "console/window.h"
#include "test_console_support.h"

namespace console_test {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  while (n--) out += s;
  return out;
}

// The ten frame sets: top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right.
const uint16_t kFrames[10][8] = {
    {0x84A1, 0x849F, 0x84A2, 0x84A0, 0x84A0, 0x84A4, 0x849F, 0x84A3},
    {0x86AE, 0x86A2, 0x86B2, 0x86A4, 0x86A4, 0x86B6, 0x86A2, 0x86BA},
    {0xEC72, 0xEC73, 0xEC74, 0xEC75, 0xEC76, 0xEC77, 0xEC78, 0xEC79},
    {0xEC52, 0xEC53, 0xEC54, 0xEC55, 0xEC56, 0xEC57, 0xEC58, 0xEC59},
    {0xEC5A, 0xEC5B, 0xEC5C, 0xEC5D, 0xEC5E, 0xEC5F, 0xEC60, 0xEC61},
    {0xEC62, 0xEC63, 0xEC64, 0xEC65, 0xEC66, 0xEC67, 0xEC68, 0xEC69},
    {0xEC6A, 0xEC6B, 0xEC6C, 0xEC6D, 0xEC6E, 0xEC6F, 0xEC70, 0xEC71},
    {0xEC7A, 0xEC7B, 0xEC7C, 0xEC7D, 0xEC7E, 0xEC80, 0xEC81, 0xEC82},
    {0xEC83, 0xEC84, 0xEC85, 0xEC86, 0xEC87, 0xEC88, 0xEC89, 0xEC8A},
    {0xEC8B, 0xEC8C, 0xEC8D, 0xEC8E, 0xEC8F, 0xEC90, 0xEC91, 0xEC92},
};

// The eight frame characters of a box at (row, col) of width and height
// as the screen shows them: corners, fills and sides.
void ExpectDoubleByteFrame(Machine& m, int style, int row, int col, int width, int height) {
  const uint16_t* set = kFrames[style];
  auto ch = [&](int r, int c) { return m.sim.CellAt(r, c).ch; };
  int right = col + width - 2, bottom = row + height - 1;
  EXPECT_EQ(ch(row, col), set[0]) << style;
  EXPECT_EQ(ch(row, col + 2), set[1]) << style;
  EXPECT_EQ(ch(row, right), set[2]) << style;
  EXPECT_EQ(ch(row + 1, col), set[3]) << style;
  EXPECT_EQ(ch(row + 1, right), set[4]) << style;
  EXPECT_EQ(ch(bottom, col), set[5]) << style;
  EXPECT_EQ(ch(bottom, col + 2), set[6]) << style;
  EXPECT_EQ(ch(bottom, right), set[7]) << style;
  EXPECT_TRUE(m.sim.CellAt(row, right + 1).right_half) << style;
}

TEST(DrawFrame, EveryStyleOnEveryKindWithDoubleByteFrames) {
  const struct {
    MachineModel model;
    int16_t kind;
    int first_style;
  } kinds[] = {
      {MachineModel::kIbmAt, 3, 0}, {MachineModel::kIbmDosV, 0x103, 0}, {MachineModel::kInt90, -2, 0},
      {MachineModel::kPc98, -1, 1}, {MachineModel::kPc98Hires, -1, 1},
  };
  for (auto& k : kinds)
    for (int style = k.first_style; style < 10; ++style) {
      Machine m(k.model);
      m.c->console.MachineKind = k.kind;
      m.c->console.FrameStyle = int16_t(style);
      ko::DrawFrame(m.ctx(), 1, 3, 80, 5);
      SCOPED_TRACE(MachineName(k.model));
      ExpectDoubleByteFrame(m, style, 3, 1, 80, 5);
      EXPECT_EQ(m.sim.Stderr().substr(0, 5), "\x1b[36m");
      EXPECT_EQ(m.sim.Stderr().substr(m.sim.Stderr().size() - 3), "\x1b[m");
    }
}

TEST(DrawFrame, StyleZeroLooksTheSameOnIbmAndInt90) {
  const char* box[5] = {"┌──┐", "│    │", "│    │", "│    │", "└──┘"};
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kInt90}) {
    Machine m(model);
    m.c->console.MachineKind = model == MachineModel::kInt90 ? -2 : 3;
    ko::DrawFrame(m.ctx(), 5, 2, 8, 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(m.sim.ScreenRow(2 + r), "    " + std::string(box[r])) << MachineName(model);
  }
}

TEST(DrawFrame, Pc98StyleZeroIsTheSingleByteFrameInVideoMemory) {
  for (MachineModel model : {MachineModel::kPc98, MachineModel::kPc98Hires}) {
    Machine m(model);
    m.c->console.MachineKind = -1;
    uint16_t seg = model == MachineModel::kPc98 ? 0xA000 : 0xE000;
    ko::DrawFrame(m.ctx(), 1, 21, 80, 5);
    auto cell = [&](int x, int y) { return m.sim.VramWord(seg, x, y); };
    EXPECT_EQ(cell(0, 20), 0x9C) << MachineName(model);
    EXPECT_EQ(cell(1, 20), 0x95);
    EXPECT_EQ(cell(78, 20), 0x95);
    EXPECT_EQ(cell(79, 20), 0x9D);
    for (int y = 21; y <= 23; ++y) {
      EXPECT_EQ(cell(0, y), 0x96);
      EXPECT_EQ(cell(79, y), 0x96);
      EXPECT_EQ(cell(1, y), 0x20);
    }
    EXPECT_EQ(cell(0, 24), 0x9E);
    EXPECT_EQ(cell(40, 24), 0x95);
    EXPECT_EQ(cell(79, 24), 0x9F);
    EXPECT_EQ(m.sim.ScreenRow(21), "┌" + Repeat("─", 78) + "┐");
    // The winbox colour, cyan, in the frame's attribute words.
    EXPECT_EQ(m.sim.VramWord(uint16_t(seg + 0x200), 0, 20), 0xA1);
    EXPECT_EQ(m.sim.VramWord(uint16_t(seg + 0x200), 79, 24), 0xA1);
  }
}

TEST(DrawFrame, OutOfRangeStylesDrawStyleZero) {
  for (int style : {-3, -9, 10, 32767}) {
    Machine ibm(MachineModel::kIbmAt);
    ibm.c->console.MachineKind = 3;
    ibm.c->console.FrameStyle = int16_t(style);
    ko::DrawFrame(ibm.ctx(), 1, 1, 80, 5);
    ExpectDoubleByteFrame(ibm, 0, 1, 1, 80, 5);
    Machine pc98(MachineModel::kPc98);
    pc98.c->console.MachineKind = -1;
    pc98.c->console.FrameStyle = int16_t(style);
    ko::DrawFrame(pc98.ctx(), 1, 1, 80, 5);
    EXPECT_EQ(pc98.sim.VramWord(0xA000, 0, 0), 0x9C) << style;
  }
}

TEST(DrawFrame, OddWidthMakesTheLinesOneColumnWider) {
  Machine m(MachineModel::kIbmAt);
  m.c->console.MachineKind = 3;
  ko::DrawFrame(m.ctx(), 1, 1, 9, 4);
  EXPECT_EQ(m.sim.ScreenRow(1), "┌───┐");
  EXPECT_EQ(m.sim.ScreenRow(2), "│     │");
  EXPECT_EQ(m.sim.ScreenRow(4), "└───┘");
}

TEST(DrawFrame, TooSmallDrawsNothing) {
  const struct {
    MachineModel model;
    int16_t kind, width, height;
  } cases[] = {
      {MachineModel::kIbmAt, 3, 3, 5},
      {MachineModel::kIbmAt, 3, 80, 3},
      {MachineModel::kPc98, -1, 1, 5},
      {MachineModel::kPc98, -1, 80, 1},
  };
  for (auto& k : cases) {
    Machine m(k.model);
    m.c->console.MachineKind = k.kind;
    ko::DrawFrame(m.ctx(), 1, 1, k.width, k.height);
    EXPECT_EQ(m.sim.ConsoleBytes(), "") << MachineName(k.model) << " " << k.width << "x" << k.height;
    EXPECT_EQ(m.sim.ScreenText(), "");
  }
  // Two by two is the smallest single-byte frame: four corners.
  Machine m(MachineModel::kPc98);
  m.c->console.MachineKind = -1;
  ko::DrawFrame(m.ctx(), 1, 1, 2, 2);
  EXPECT_EQ(m.sim.ScreenRow(1), "┌┐");
  EXPECT_EQ(m.sim.ScreenRow(2), "└┘");
}

struct Opened {
  uint8_t in_col = 0xEE, in_row = 0xEE, win_col = 0xEE, win_row = 0xEE;
};

Opened Open(Machine& m, ko::WindowKind kind, const char* title) {
  Opened o;
  ko::OpenWindow(m.ctx(), &o.in_col, &o.in_row, &o.win_col, &o.win_row, kind, title);
  return o;
}

TEST(OpenWindow, OnTheLastRowTheScreenScrollsToMakeRoom) {
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90}) {
    Machine m(model);
    m.StartUp();
    m.sim.SetCursor(24, 1);
    ko::WriteRaw(m.ctx(), "C>kojrun");
    m.sim.SetCursor(25, 1);
    Opened o = Open(m, 0, "Title");
    SCOPED_TRACE(MachineName(model));
    // An IBM console scrolls once more when the bottom line fills the last
    // cell: the box then stands one row higher, whole.
    const int top = model == MachineModel::kIbmAt ? 20 : 21;
    EXPECT_EQ(m.sim.ScreenRow(top - 1), "C>kojrun");
    EXPECT_EQ(o.win_row, top);
    EXPECT_EQ(o.win_col, 1);
    EXPECT_EQ(o.in_row, top + 3);
    EXPECT_EQ(o.in_col, 3);
    EXPECT_EQ(m.sim.CursorRow(), top + 3);
    EXPECT_EQ(m.sim.CursorCol(), 3);
    EXPECT_EQ(m.sim.CellAt(top + 1, 3).ch, 'T');
    EXPECT_EQ(m.sim.CellAt(top + 1, 7).ch, 'e');
    EXPECT_EQ(m.sim.CellAt(top, 1).ch, model == MachineModel::kPc98 ? 0x9C : 0x84A1);
    EXPECT_EQ(m.sim.CellAt(top + 4, 1).ch, model == MachineModel::kPc98 ? 0x9E : 0x84A4);
    for (int row = top + 1; row < top + 4; ++row)
      EXPECT_EQ(m.sim.CellAt(row, 1).ch, model == MachineModel::kPc98 ? 0x96 : 0x84A0) << row;
  }
}

// Kind 0 at row 3 on an IBM machine, byte for byte: room made, the cursor
// asked, the frame in winbox's colour, the attributes reset, the title and
// the input position.
TEST(OpenWindow, SequencesInOrder) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.SetCursor(3, 1);
  m.sim.ClearOutput();
  Open(m, 0, "T");
  const std::string fill = Repeat("\x84\x9f", 38);
  std::string side;
  for (int r = 4; r <= 6; ++r)
    side += "\x1b[" + std::to_string(r) + ";1H\x84\xa0\x1b[" + std::to_string(r) + ";79H\x84\xa0";
  EXPECT_EQ(m.sim.ConsoleBytes(),
            "\n\n\n\n\x1b[4A\x1b[6n"
            "\x1b[36m\x1b[3;1H\x84\xa1" +
                fill + "\x84\xa2" + side + "\x1b[7;1H\x84\xa4" + fill +
                "\x84\xa3\x1b[m"
                "\x1b[0;0m\x1b[4;3HT\x1b[6;3H");
}

// The box is 80 columns wide: a BIOS that tells fewer text columns (a
// 40-column mode, a narrow terminal in the host edition) gets a message
// and the run ends with 1 before anything of the frame is drawn.
TEST(OpenWindow, AScreenNarrowerThanTheBoxEndsTheRunWithAMessage) {
  struct Case {
    uint16_t ax;
    ko::WindowKind kind;
    int exit;
  } cases[] = {{0x2801, 0, 1}, {0x4F03, 0, 1}, {0x5003, 0, -1}, {0x8403, 0, -1}, {0x2801, 1, -1}};
  for (const Case& k : cases) {
    Machine m(MachineModel::kIbmAt);
    m.StartUp();
    m.sim.SetVideoMode(k.ax);
    m.sim.SetCursor(3, 1);
    std::string before = m.sim.Stderr();
    int exit = m.sim.Run([&] { Open(m, k.kind, "Title"); });
    EXPECT_EQ(exit, k.exit) << std::hex << k.ax;
    if (k.exit < 0) continue;
    int columns = k.ax >> 8;
    // 画面の幅がN桁しかありません。80桁以上にしてください。
    std::string said = m.sim.Stderr().substr(before.size());
    EXPECT_EQ(said.substr(0, said.find('\a') + 1),
              "\r\n\x89\xe6\x96\xca\x82\xcc\x95\x9d\x82\xaa" + std::to_string(columns) +
                  "\x8c\x85\x82\xb5\x82\xa9\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42"
                  "80"
                  "\x8c\x85\x88\xc8\x8f\xe3\x82\xc9\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\r\n\a");
    EXPECT_EQ(m.sim.ScreenRow(3), "") << "no frame";
  }
}

TEST(OpenWindow, HidesTheCursorUnlessNoCursorToggle) {
  Machine pc98(MachineModel::kPc98), ibm(MachineModel::kIbmAt);
  pc98.StartUp();
  ibm.StartUp();
  Open(pc98, 0, "T");
  Open(ibm, 0, "T");
  EXPECT_TRUE(pc98.sim.CursorHidden());
  EXPECT_EQ(pc98.sim.Stderr().substr(0, 5), "\x1b[>5h");
  EXPECT_EQ(ibm.sim.Stderr().find("\x1b[>5"), std::string::npos);
}

TEST(OpenWindow, Pc98WithoutFmpFallsBackToTheSingleByteFrame) {
  Machine m(MachineModel::kPc98);
  m.StartUp(4);
  m.sim.SetCursor(1, 1);
  Open(m, 0, "T");
  EXPECT_EQ(m.sim.VramWord(0xA000, 0, 0), 0x9C);
  Machine fmp(MachineModel::kPc98);
  fmp.sim.InstallFmp();
  fmp.StartUp(4);
  fmp.sim.SetCursor(1, 1);
  Open(fmp, 0, "T");
  EXPECT_EQ(fmp.sim.CellAt(1, 1).ch, 0xEC5A);
}

TEST(OpenWindow, InputRightAfterTheTitle) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.SetCursor(6, 1);
  Opened o = Open(m, 2, "\x8c\x9f\x8d\xf5:");  // 検索:
  EXPECT_EQ(o.win_row, 6);
  EXPECT_EQ(o.in_row, 6);
  EXPECT_EQ(o.in_col, 6);
  EXPECT_EQ(m.sim.ScreenRow(6), "検索:");
}

TEST(OpenWindow, KindWithoutAFrame) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.SetCursor(10, 1);
  Opened o = Open(m, 1, "Name");
  EXPECT_EQ(o.win_row, 10);
  EXPECT_EQ(o.in_row, 11);
  EXPECT_EQ(o.in_col, 1);
  EXPECT_EQ(m.sim.ScreenRow(10), "Name");
  EXPECT_EQ(m.sim.CursorRow(), 11);
}

TEST(OpenWindow, SilentConsoleOnIbmAsksTheBios) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.SetAnswersCursorQuery(false);
  m.sim.SetCursor(10, 1);
  Opened o = Open(m, 0, "Title");
  EXPECT_EQ(o.win_row, 10);
  EXPECT_EQ(o.in_row, 13);
  EXPECT_EQ(m.sim.CellAt(11, 3).ch, 'T');
  EXPECT_EQ(m.sim.CellAt(11, 79).ch, 0x84A0);
  EXPECT_EQ(m.sim.Stderr().find("\x1b[2J"), std::string::npos);
}

TEST(OpenWindow, NobodyKnowsTheCursorTheScreenIsCleared) {
  Machine m(MachineModel::kIbmAt);
  m.StartUp();
  m.sim.SetAnswersCursorQuery(false);
  m.sim.SetBiosCursorAvailable(false);
  m.sim.SetCursor(10, 1);
  ko::WriteRaw(m.ctx(), "old text");
  m.sim.SetCursor(12, 1);
  Opened o = Open(m, 0, "Title");
  EXPECT_EQ(o.win_row, 1);
  EXPECT_EQ(o.win_col, 1);
  EXPECT_EQ(o.in_row, 4);
  EXPECT_EQ(o.in_col, 3);
  EXPECT_EQ(m.sim.CellAt(2, 3).ch, 'T');
  EXPECT_EQ(m.sim.ScreenRow(10), "");
  // Input after the title: where the title ended.
  Machine k2(MachineModel::kIbmAt);
  k2.StartUp();
  k2.sim.SetAnswersCursorQuery(false);
  k2.sim.SetBiosCursorAvailable(false);
  Opened p = Open(k2, 2, "abc");
  EXPECT_EQ(p.in_row, 1);
  EXPECT_EQ(p.in_col, 4);
  EXPECT_EQ(k2.sim.CursorCol(), 4);
}

TEST(CursorBelowWindow, ColumnOneOfTheRowAfterTheBox) {
  for (MachineModel model : {MachineModel::kIbmAt, MachineModel::kPc98}) {
    Machine m(model);
    m.StartUp();
    m.sim.SetCursor(3, 1);
    Opened o = Open(m, 0, "T");
    const ko::WindowGeometryRow& g = ko::WindowGeometry[0];
    m.sim.ClearOutput();
    ko::CursorBelowWindow(m.ctx(), o.win_row + g.close_row, o.win_col + g.close_col);
    EXPECT_EQ(m.sim.Stderr(), "\x1b[7;1H\r\n") << MachineName(model);
    EXPECT_EQ(m.sim.CursorRow(), 8);
    EXPECT_EQ(m.sim.CursorCol(), 1);
  }
}

}  // namespace
}  // namespace console_test
