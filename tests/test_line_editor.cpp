// The line editor on the simulated machines: the key table row by row,
// typing in both modes, double-byte characters kept whole, the initial cut
// and cursor, and the keys that end the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::kA;
using edit_test::kI;
using edit_test::kU;
using edit_test::MachineModel;

struct KeyCase {
  const char* name;
  std::string initial;
  int8_t cursor;
  uint8_t insert;
  int8_t width;
  std::vector<std::string> bursts;
  std::string text;
  int pos;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Every burst comes when the editor waits; the editor still waits at the end.
const KeyCase kKeyCases[] = {
    {"CtrlA", "abc", -1, 1, 76, {"Ctrl+A"}, "abc", 0},
    {"CtrlK", "abc", -1, 1, 76, {"Ctrl+K"}, "abc", 0},
    {"ShiftLeftToStart", "abc", -1, 1, 76, {"+Shift Left"}, "abc", 0},
    {"LeftOne", "abc", -1, 1, 76, {"Left"}, "abc", 2},
    {"CtrlSOne", "abc", -1, 1, 76, {"Ctrl+S"}, "abc", 2},
    {"LeftAtStart", "abc", 0, 1, 76, {"Left"}, "abc", 0},
    {"LeftOverDoubleByte", "a" + kA, -1, 1, 76, {"Left"}, "a" + kA, 1},
    {"ShiftDelToEnd", "abc", 1, 1, 76, {"+Shift Del"}, "a", 1},
    {"ShiftBackspaceToStart", "abcd", 2, 1, 76, {"+Shift BS"}, "cd", 0},
    {"ShiftBackspaceAtStart", "abcd", 0, 1, 76, {"+Shift BS"}, "abcd", 0},
    {"CtrlFToEnd", "abc", 0, 1, 76, {"Ctrl+F"}, "abc", 3},
    {"CtrlLToEnd", "abc", 0, 1, 76, {"Ctrl+L"}, "abc", 3},
    {"ShiftRightToEnd", "abc", 0, 1, 76, {"+Shift Right"}, "abc", 3},
    {"RightOne", "abc", 0, 1, 76, {"Right"}, "abc", 1},
    {"CtrlDOne", "abc", 0, 1, 76, {"Ctrl+D"}, "abc", 1},
    {"RightOverDoubleByte", kA + "b", 0, 1, 76, {"Right"}, kA + "b", 2},
    {"RightAtEnd", "abc", -1, 1, 76, {"Right"}, "abc", 3},
    {"DelSingle", "abc", 1, 1, 76, {"Del"}, "ac", 1},
    {"CtrlGSingle", "abc", 1, 1, 76, {"Ctrl+G"}, "ac", 1},
    {"DelDoubleByte", kA + "b", 0, 1, 76, {"Del"}, "b", 0},
    {"DelAtEnd", "abc", -1, 1, 76, {"Del"}, "abc", 3},
    {"BackspaceSingle", "abc", -1, 1, 76, {"BS"}, "ab", 2},
    {"BackspaceDoubleByte", "a" + kA, -1, 1, 76, {"BS"}, "a", 1},
    {"BackspaceAfterDoubleByte", kA + "b", -1, 1, 76, {"BS"}, kA, 2},
    {"BackspaceAtStart", "abc", 0, 1, 76, {"BS"}, "abc", 0},
    {"CtrlYClears", "abc", 1, 1, 76, {"Ctrl+Y"}, "", 0},
    {"InsertTyping", "ac", 1, 1, 76, {"=b"}, "abc", 2},
    {"InsTogglesToOverwrite", "abc", 0, 1, 76, {"Ins", "=x"}, "xbc", 1},
    {"CtrlVTogglesToInsert", "abc", 0, 0, 76, {"Ctrl+V", "=x"}, "xabc", 1},
    {"OverwriteAppends", "ab", -1, 0, 76, {"=cd"}, "abcd", 4},
    {"HomeUndoes", "abc", -1, 1, 76, {"=xy", "Left BS", "Home"}, "abc", 3},
    {"CtrlZUndoes", "abc", -1, 1, 76, {"Ctrl+Y", "Ctrl+Z"}, "abc", 3},
    {"CtrlHomeKeepsUndo", "abc", -1, 1, 76, {"=d", "Ctrl+Home", "=e", "Home"}, "abcd", 4},
    {"HistoryKeysWithoutEms", "abc", -1, 1, 76, {"Up Down Ctrl+E Ctrl+X"}, "abc", 3},
    {"UnknownKeyIgnored", "abc", 1, 1, 76, {"F11 F12"}, "abc", 1},
    // Overwrite keeps double-byte characters whole.
    {"OverwriteSingleOnLead", kA + "c", 0, 0, 76, {"=x"}, "x c", 1},
    {"OverwriteDoubleOnSingle", "a" + kI + "c", 0, 0, 76, {"=" + kU}, kU + " c", 2},
    {"TypedDoubleByte", "ab", 1, 1, 76, {"=" + kA}, "a" + kA + "b", 3},
    // A full field of 76 bytes ending in a double-byte character: a byte
    // typed at 0 turns it into two blanks, the last of which falls off.
    {"InsertIntoFullField", std::string(74, 'a') + kA, 0, 1, 76, {"=x"}, "x" + std::string(74, 'a') + " ", 1},
    {"InsertIntoFullFieldLosesLastByte", "abcd", 1, 1, 4, {"=x"}, "axbc", 2},
    {"NoRoomAtWidth", "abc", -1, 1, 3, {"=d"}, "abc", 3},
    // A lead byte with one place left is refused with its second byte.
    {"LeadByteAtLastPlaceRefused", "abc", -1, 1, 4, {"=" + kA, "=d"}, "abcd", 4},
    {"LeadByteAtLastPlaceOverwrite", "abcd", 3, 0, 4, {"=" + kA}, "abcd", 3},
    {"WidthOneOverwrite", "a", -1, 0, 1, {"=b", "=c"}, "c", 0},
    {"WidthOneInsert", "", -1, 1, 1, {"=a", "=b"}, "b", 0},
    // The initial text: cut to the width, never inside a double-byte character.
    {"CutToWidth", std::string(80, 'a'), -1, 1, 76, {}, std::string(76, 'a'), 76},
    {"CutBeforeDoubleByte", std::string(75, 'a') + kA + "bb", -1, 1, 76, {}, std::string(75, 'a'), 75},
    {"CursorPastEnd", "abc", 10, 1, 76, {}, "abc", 3},
    {"CursorNegative", "abc", -5, 1, 76, {}, "abc", 3},
    {"CursorInside", "abc", 1, 1, 76, {}, "abc", 1},
    {"CursorInsideDoubleByte", "a" + kA, 2, 1, 76, {}, "a" + kA, 1},
};

class KeyTable : public testing::TestWithParam<std::tuple<MachineModel, KeyCase>> {};

TEST_P(KeyTable, TextAndCursor) {
  const auto& [model, k] = GetParam();
  EditorMachine m(model);
  auto r = m.Edit(k.initial, k.bursts, k.cursor, k.width, k.insert);
  EXPECT_EQ(r.exit, ko::sim::SimPlatform::kRunOutOfInput);
  EXPECT_EQ(r.text, k.text);
  EXPECT_EQ(m.FieldPos(), k.pos);
  // Nothing is written behind the field's terminator.
  size_t end = 2 + std::max<size_t>(k.initial.size(), size_t(k.width)) + 1;
  EXPECT_EQ(m.buffer.substr(end), std::string(m.buffer.size() - end, '\x55'));
}

INSTANTIATE_TEST_SUITE_P(Machines, KeyTable,
                         testing::Combine(testing::Values(MachineModel::kIbmAt, MachineModel::kPc98),
                                          testing::ValuesIn(kKeyCases)),
                         [](const auto& info) {
                           return std::string(edit_test::MachineName(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Bytes that only the console input gives (the PC-9800 reads keys there).
TEST(LineEditorBytes, ControlBytesAndIgnoredBytes) {
  struct Case {
    std::string initial;
    int8_t cursor;
    std::string bursts;
    std::string text;
    int pos;
  } cases[] = {
      {"ab", -1, "#7f", "ab\x7f", 3},         // 0x7F is stored like a character
      {"ab", -1, "#fd #fe", "ab", 2},         // 0xFD and 0xFE are ignored
      {"ab", -1, "#1a", "ab", 2},             // Ctrl+Z
      {"ab", -1, "=c #00 =d #1a", "abc", 3},  // the byte 0 takes the undo text
      {"ab", 0, "#0b #0c", "ab", 2},          // Ctrl+K, Ctrl+L
  };
  for (const auto& k : cases) {
    EditorMachine m(MachineModel::kPc98);
    auto r = m.Edit(k.initial, {k.bursts}, k.cursor);
    EXPECT_EQ(r.text, k.text) << k.bursts;
    EXPECT_EQ(m.FieldPos(), k.pos) << k.bursts;
  }
}

class EndingKeys : public testing::TestWithParam<MachineModel> {};

TEST_P(EndingKeys, ResultOfEachKey) {
  struct Case {
    std::string bursts;
    ko::KeyCode key;
  } cases[] = {
      {"Enter", 13},           {"Tab", 9},         {"PgUp", 0xFF49}, {"PgDn", 0xFF51}, {"+Shift Enter", 0xFF94},
      {"+Shift PgDn", 0xFF94}, {"Ctrl+N", 0xFF94}, {"ESC", 27},
  };
  for (const auto& k : cases) {
    EditorMachine m(GetParam());
    auto r = m.Edit("abc", {"=x", k.bursts});
    EXPECT_EQ(r.exit, -1) << k.bursts;
    EXPECT_EQ(r.key, k.key) << k.bursts;
    // ESC leaves the edited text: the caller empties it.
    EXPECT_EQ(r.text, "abcx") << k.bursts;
  }
}

TEST_P(EndingKeys, CtrlCEndsTheProgram) {
  EditorMachine m(GetParam());
  auto r = m.Edit("abc", {"=x", "Ctrl+C"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.key, 0);
}

// Also when Ctrl+C ends the program: what comes next is not written into
// the box.
TEST_P(EndingKeys, CursorBelowTheWindowAfterwards) {
  for (const char* key : {"Enter", "ESC", "Ctrl+C"}) {
    EditorMachine m(GetParam());
    m.sim.SetCursor(3, 1);
    m.Edit("abc", {key});
    // The box fills rows 3 to 7; the cursor ends at column 1 of row 8.
    EXPECT_EQ(m.sim.CursorRow(), 8) << key;
    EXPECT_EQ(m.sim.CursorCol(), 1) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, EndingKeys,
                         testing::Values(MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90),
                         [](const auto& info) { return edit_test::MachineName(info.param); });

TEST(LineEditorStart, TwoBytesInFrontAreCleared) {
  EditorMachine m;
  m.Edit("abc", {"Enter"});
  EXPECT_EQ(m.buffer[0], 0);
  EXPECT_EQ(m.buffer[1], 0);
}

TEST(LineEditorStart, CursorColumnStopsAt80) {
  EditorMachine m;
  // A window opened at column 8 has its field from column 10.
  m.sim.SetCursor(1, 8);
  m.Edit(std::string(75, 'a'), {});
  EXPECT_EQ(m.sim.CursorRow(), 4);
  EXPECT_EQ(m.sim.CursorCol(), 80);
}

}  // namespace
