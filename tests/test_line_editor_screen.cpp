// What the line editor shows and writes: the field's colours and bytes,
// the cursor form, colour 0, the end, and one redraw for a burst of
// type-ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::kA;
using edit_test::MachineModel;

int Count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// The console bytes from the field's first placement on.
std::string AfterTitle(const EditorMachine& m) {
  std::string b = m.sim.ConsoleBytes();
  size_t at = b.find("TITLE\x1b[4;3H");
  return at == std::string::npos ? "" : b.substr(at + 11);
}

TEST(LineEditorBytes, IbmRedrawThroughTheConsole) {
  EditorMachine m(MachineModel::kIbmAt);
  m.Edit("abc", {"=d"});
  EXPECT_EQ(AfterTitle(m), "\x1b[37;7m\x1b[4;3Habc\x1b[32;7m" + std::string(73, ' ') +
                               "\x1b[4;6H"
                               "\x1b[37;7m\x1b[4;3Habcd\x1b[32;7m" +
                               std::string(72, ' ') + "\x1b[4;7H");
}

TEST(LineEditorBytes, Pc98RedrawInVideoMemory) {
  EditorMachine m(MachineModel::kPc98);
  m.Edit("abc", {"=d"});
  // The cursor is hidden while the field is drawn, shown while a key is
  // awaited; a redraw while typing hides it once more.
  EXPECT_EQ(AfterTitle(m),
            "\x1b[>5h\x1b[37;7m\x1b[4;6H\x1b[32;7m\x1b[4;6H\x1b[>5l"
            "\x1b[>5h"
            "\x1b[>5h\x1b[>5h\x1b[37;7m\x1b[4;7H\x1b[32;7m\x1b[4;7H\x1b[>5l");
  EXPECT_EQ(m.sim.VramWord(0xA000, 2, 3), 'a');
  EXPECT_EQ(m.sim.VramWord(0xA000, 5, 3), 'd');
  EXPECT_EQ(m.sim.VramWord(0xA000, 6, 3), ' ');
}

TEST(LineEditorBytes, Pc98CursorFormFollowsTheMode) {
  EditorMachine m(MachineModel::kPc98);
  m.Edit("abc", {"Ins", "Enter"});
  // Insert mode: lines 8 to 15; overwrite mode and the end: 0 to 15.
  std::vector<uint8_t> one_form_insert = {0x8F, 0x08, 0x7C}, one_form_full = {0x8F, 0x00, 0x7C};
  std::vector<uint8_t> want;
  for (const auto* f : {&one_form_insert, &one_form_full, &one_form_full})
    want.insert(want.end(), f->begin(), f->end());
  EXPECT_EQ(m.sim.PortWrites(0x60), want);
  EXPECT_EQ(m.sim.PortWrites(0x62), std::vector<uint8_t>(3, 0x4B));
  EXPECT_TRUE(m.sim.CursorHidden());
}

class EditorScreen : public testing::TestWithParam<MachineModel> {};

TEST_P(EditorScreen, FieldTextAndColours) {
  EditorMachine m(GetParam());
  m.Edit("ab" + kA, {});
  EXPECT_NE(m.sim.ScreenRow(2).find("TITLE"), std::string::npos);
  EXPECT_EQ(m.sim.CellAt(4, 3).ch, 'a');
  EXPECT_EQ(m.sim.CellAt(4, 4).ch, 'b');
  EXPECT_EQ(m.sim.CellAt(4, 5).ch, 0x82A0);
  EXPECT_TRUE(m.sim.CellAt(4, 6).right_half);
  EXPECT_EQ(m.sim.CellAt(4, 7).ch, ' ');
  // The text in edleft, the rest of the field in the colour argument.
  EXPECT_NE(m.sim.CellAt(4, 3).attr, m.sim.CellAt(4, 7).attr);
  EXPECT_EQ(m.sim.CellAt(4, 7).attr, m.sim.CellAt(4, 78).attr);
  EXPECT_EQ(m.sim.CursorRow(), 4);
  EXPECT_EQ(m.sim.CursorCol(), 7);
}

TEST_P(EditorScreen, ColourZeroSendsNoColour) {
  EditorMachine m(GetParam());
  m.Edit("abc", {"=d", "Enter"}, -1, 76, 1, 0);
  std::string b = AfterTitle(m);
  EXPECT_EQ(b.find("m"), std::string::npos) << b;
}

TEST_P(EditorScreen, EndPutsColourBackAndLeavesTheWindow) {
  EditorMachine m(GetParam());
  m.Edit("abc", {"Enter"});
  std::string b = m.sim.ConsoleBytes();
  std::string hide = m.c->console.NoCursorToggle ? "" : "\x1b[>5h";
  std::string end = "\x1b[m" + hide + "\x1b[5;1H\r\n";
  ASSERT_GE(b.size(), end.size());
  EXPECT_EQ(b.substr(b.size() - end.size()), end);
  EXPECT_EQ(m.sim.CursorRow(), 6);
  EXPECT_EQ(m.sim.CursorCol(), 1);
}

// Keys that arrive while the field is drawn are taken without a redraw;
// the next redraw shows them all.
TEST_P(EditorScreen, OneRedrawForABurstOfTypeAhead) {
  EditorMachine burst(GetParam());
  burst.Edit("", {"=abcdefgh"});
  std::string b = AfterTitle(burst);
  EXPECT_EQ(Count(b, "\x1b[37;7m"), 2);
  EXPECT_EQ(burst.sim.CellAt(4, 10).ch, 'h');

  EditorMachine slow(GetParam());
  slow.Edit("", {"=a", "=b", "=c", "=d", "=e", "=f", "=g", "=h"});
  EXPECT_EQ(Count(AfterTitle(slow), "\x1b[37;7m"), 9);

  EditorMachine ahead(GetParam());
  auto r = ahead.Edit("", {"=abcdefgh Enter"});
  EXPECT_EQ(r.text, "abcdefgh");
  EXPECT_EQ(Count(AfterTitle(ahead), "\x1b[37;7m"), 1);
}

INSTANTIATE_TEST_SUITE_P(Machines, EditorScreen, testing::Values(MachineModel::kIbmAt, MachineModel::kPc98),
                         [](const auto& info) { return edit_test::MachineName(info.param); });

}  // namespace
