// The frameless window kinds 1 and 3 as the line editor opens and closes
// them: the rows they take, where the field starts, what the screen holds
// and where the cursor stands after the editor ends, on the IBM and the
// PC-9800 screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/screen.h"
#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::MachineModel;

const char kTitle[] = "Name of the file to find";
// A field narrower than the title, so that where kind 3 puts the field
// over its title the title's tail still shows.
const int8_t kFieldWidth = 20;
const std::string kText = "abc";

// A screen of 25 rows, written into as the console would, compared with
// what the simulated screen shows.
struct Screen {
  std::vector<std::string> rows = std::vector<std::string>(25);

  void Put(int row, int col, const std::string& text) {
    std::string& r = rows[size_t(row - 1)];
    if (r.size() < size_t(col - 1) + text.size()) r.resize(size_t(col - 1) + text.size(), ' ');
    r.replace(size_t(col - 1), text.size(), text);
  }
  // Up by n rows, as line feeds on the last row scroll it.
  void Scroll(int n) {
    rows.erase(rows.begin(), rows.begin() + n);
    rows.resize(25);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out = rows;
    for (std::string& r : out) r.erase(r.find_last_not_of(' ') + 1);
    return out;
  }
};

struct Case {
  ko::WindowKind kind;
  int row, col;             // the cursor when the editor starts
  int top, in_row, in_col;  // the box's first row and the field's first cell
  int close_scroll;         // rows the screen scrolls when the editor ends
  int end_row;              // the cursor's row then; it stands in column 1
  const char* what;
};

// Kind 1: the title on the cursor row, the field on the row below it, the
// cursor after the end on the row below the field. Kind 3: one row, the
// field over the title's first cells, the cursor after the end on the next
// row. Only kind 1 makes room below the cursor before it opens.
const Case kCases[] = {
    {1, 10, 1, 10, 11, 1, 0, 12, "kind 1 mid-screen"},
    {1, 10, 3, 10, 11, 3, 0, 12, "kind 1 after a prompt on the cursor row"},
    {1, 24, 1, 24, 25, 1, 1, 25, "kind 1 fitting the last two rows"},
    {1, 25, 1, 24, 25, 1, 1, 25, "kind 1 on the last row"},
    {3, 10, 1, 10, 10, 1, 0, 11, "kind 3 mid-screen"},
    {3, 10, 3, 10, 10, 3, 0, 11, "kind 3 after a prompt on the cursor row"},
    {3, 24, 1, 24, 24, 1, 0, 25, "kind 3 on the row above the last"},
    {3, 25, 1, 25, 25, 1, 1, 25, "kind 3 on the last row"},
};

const MachineModel kModels[] = {MachineModel::kIbmAt, MachineModel::kIbmDosV, MachineModel::kPc98};

// What the screen holds before the editor starts: the command line above
// the cursor row, a prompt left of the cursor, and a line of text on the
// row where the cursor goes after the end when that row is on the screen
// already; written into the machine and into the expected screen alike.
void Prepare(EditorMachine& m, Screen& s, const Case& k) {
  auto put = [&](int row, int col, const std::string& text) {
    m.sim.SetCursor(row, col);
    ko::WriteRaw(*m.c, text.c_str());
    s.Put(row, col, text);
  };
  put(k.row - 1, 1, "C>kojrun");
  if (k.close_scroll == 0 && k.end_row != k.row) put(k.end_row, 1, "older text");
  if (k.col > 1) put(k.row, 1, std::string("C>").substr(0, size_t(k.col - 1)));
  m.sim.SetCursor(k.row, k.col);
}

// The box as it stands while the field waits for keys.
Screen Opened(Screen s, const Case& k) {
  s.Scroll(k.row - k.top);
  s.Put(k.top, k.col, kTitle);
  s.Put(k.in_row, k.in_col, kText + std::string(size_t(kFieldWidth) - kText.size(), ' '));
  return s;
}

std::string Name(MachineModel model, const Case& k) {
  return std::string(k.what) + " on " + edit_test::MachineName(model);
}

TEST(WindowKinds, TheBoxAndItsFieldWhileTheEditorWaits) {
  for (MachineModel model : kModels)
    for (const Case& k : kCases) {
      SCOPED_TRACE(Name(model, k));
      EditorMachine m(model);
      Screen s;
      Prepare(m, s, k);
      auto r = m.Edit(kText, {}, 0, kFieldWidth, 1, 32, kTitle, k.kind);
      ASSERT_EQ(r.exit, ko::sim::SimPlatform::kRunOutOfInput);
      EXPECT_EQ(m.sim.ScreenRows(), Opened(s, k).Shown());
      EXPECT_EQ(m.sim.CursorRow(), k.in_row);
      EXPECT_EQ(m.sim.CursorCol(), k.in_col);
    }
}

// The end leaves the box on the screen as it was and only moves the
// cursor: to the box's last row at the box's column, then a new line, which
// takes it to column 1 of the row below the box and scrolls the screen when
// the box ends on the last row.
TEST(WindowKinds, TheEndLeavesTheBoxAndPutsTheCursorBelowIt) {
  for (MachineModel model : kModels)
    for (const Case& k : kCases) {
      SCOPED_TRACE(Name(model, k));
      EditorMachine m(model);
      Screen s;
      Prepare(m, s, k);
      auto r = m.Edit(kText, {"Enter"}, 0, kFieldWidth, 1, 32, kTitle, k.kind);
      EXPECT_EQ(r.key, 13);
      Screen closed = Opened(s, k);
      closed.Scroll(k.close_scroll);
      EXPECT_EQ(m.sim.ScreenRows(), closed.Shown());
      EXPECT_EQ(m.sim.CursorRow(), k.end_row);
      EXPECT_EQ(m.sim.CursorCol(), 1);
      // The field stands on the box's last row in both kinds.
      std::string to_last_row = "\x1b[" + std::to_string(k.in_row) + ";" + std::to_string(k.col) + "H\r\n";
      std::string b = m.sim.ConsoleBytes();
      EXPECT_EQ(b.substr(b.size() - std::min(b.size(), to_last_row.size())), to_last_row);
    }
}

}  // namespace
