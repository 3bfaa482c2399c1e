// The search dialog of the host edition in a real terminal: tmux runs
// `launcher kojrun` in an 80x25 pane with TERM=xterm, the test types as a
// user does and reads both the pane and what the launcher was left.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "test_terminal_e2e_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;
using host::test::ShellQuote;

class TerminalE2e : public TmuxFixture {
 protected:
  void Cancel(const char* key);
};

TEST_F(TerminalE2e, ThreeFieldsTypedMovedWithTabAndFinishedWithEnter) {
  PutHostFile(root / "BIN/GODIR.EXE", "MZ");
  Start("--print", "PATH=" + ShellQuote(root / "BIN") + ":\"$PATH\"");
  std::string s = WaitForScreen(kSearchTitle);
  Type("hello");
  s = WaitForScreen("hello");
  EXPECT_EQ(Box(s), FrameLine("\xE2\x94\x8C", "\xE2\x94\x90") + "\n" + Row(kSearchTitle, 32) + "\n" + Row("", 0) +
                        "\n" + Row("hello", 5) + "\n" + FrameLine("\xE2\x94\x94", "\xE2\x94\x98") + "\n");
  Keys("Tab");
  WaitForScreen(kFilesTitle);
  Type("*.C");
  s = WaitForScreen("*.C");
  EXPECT_EQ(Box(s).substr(Box(s).find('\n') + 1), Row(kFilesTitle, 12) + "\n" + Row("", 0) + "\n" + Row("*.C", 3) +
                                                      "\n" + FrameLine("\xE2\x94\x94", "\xE2\x94\x98") + "\n");
  Keys("Tab");
  // The title comes before the field's text: wait for the whole row.
  s = WaitForScreen(Row("KO /e0sun3q", 11));
  EXPECT_NE(Box(s).find(kOptionsTitle), std::string::npos) << s;
  EXPECT_NE(Box(s).find(Row("KO /e0sun3q", 11)), std::string::npos) << s;
  Keys("Enter");
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(HostFile(root / "out.txt"),
            "/c C:\\BIN\\GODIR.EXE \n"
            "/c ko /e0sun3q \"hello\" *.C\n"
            "/c C:\\BIN\\GODIR.EXE C:\\\n"
            "/c KOJRUN C:\\TMP\\KOTMP.TAG 1\n"
            "/c VANE C:\\TMP\\KOTMP.TAG -J1\n");
}

// Three fields typed in one burst (one write to the terminal, as a paste
// or a script gives): every key reaches its field, none is lost to the
// cursor-position query of the windows that follow.
TEST_F(TerminalE2e, TypedInOneBurstReachesAllThreeFields) {
  Start("--print");
  WaitForScreen(kSearchTitle);
  Keys("abc Enter def Enter ghi Enter");
  EXPECT_EQ(WaitForEnd(), 0) << Screen();
  EXPECT_EQ(HostFile(root / "out.txt"),
            "/c ko /e0sun3qghi \"abc\" def\n"
            "/c KOJRUN C:\\TMP\\KOTMP.TAG 1\n"
            "/c VANE C:\\TMP\\KOTMP.TAG -J1\n");
}

// ESC, or Ctrl+C (a byte 3 in raw mode): exit code 0, the area as the
// launcher lent it, the cursor on the row below the box (rows 3 to 7), and
// stty -a in the pane afterwards shows line editing, echo, signal keys and
// output processing on again.
void TerminalE2e::Cancel(const char* key) {
  Start("--hex");
  WaitForScreen(kSearchTitle);
  Type("abc");
  WaitForScreen("abc");
  Keys(key);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(CursorRow(), 7) << Screen();
  EXPECT_EQ(AreaFromHexDump(HostFile(root / "out.txt")), std::string(192, '\xEE'));
  std::string stty = HostFile(root / "stty.txt");
  std::set<std::string> words;
  std::istringstream in(stty);
  for (std::string w; in >> w;) words.insert(w);
  for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"})
    EXPECT_EQ(words.count(setting), 1u) << setting << " in\n" << stty;
}

TEST_F(TerminalE2e, EscLeavesNothingAndTheTerminalAsItWas) { Cancel("Escape"); }

TEST_F(TerminalE2e, CtrlCLeavesNothingAndTheTerminalAsItWas) { Cancel("C-c"); }

// A terminal narrower than the dialog's 80 columns: a message that says
// so, exit code 1, and no frame.
TEST_F(TerminalE2e, ANarrowTerminalGetsAMessageInsteadOfABrokenFrame) {
  columns = 60;
  Start("--hex");
  EXPECT_EQ(WaitForEnd(), 1);
  // 画面の幅が60桁しかありません。80桁以上にしてください。
  std::string s = WaitForScreen(
      "\xE7\x94\xBB\xE9\x9D\xA2\xE3\x81\xAE\xE5\xB9\x85\xE3\x81\x8C"
      "60");
  EXPECT_NE(s.find("80\xE6\xA1\x81\xE4\xBB\xA5\xE4\xB8\x8A"), std::string::npos) << s;
  EXPECT_EQ(s.find("\xE2\x94\x80"), std::string::npos) << "no frame line:\n" << s;
  EXPECT_EQ(AreaFromHexDump(HostFile(root / "out.txt")), std::string(192, '\xEE'));
}

TEST_F(TerminalE2e, JapaneseTypedInUtf8ArrivesAsShiftJis) {
  Start("--hex");
  WaitForScreen(kSearchTitle);
  Type("\xE6\xBC\xA2\xE5\xAD\x97x");  // 漢字x
  std::string s = WaitForScreen("\xE6\xBC\xA2\xE5\xAD\x97x");
  EXPECT_NE(Box(s).find(Row("\xE6\xBC\xA2\xE5\xAD\x97x", 5)), std::string::npos) << s;
  Keys("C-n");  // the finish request
  EXPECT_EQ(WaitForEnd(), 0);
  std::string area = AreaFromHexDump(HostFile(root / "out.txt"));
  EXPECT_NE(area.find("\"\x8A\xBF\x8E\x9Ax\""), std::string::npos) << HostFile(root / "out.txt");
}

// KO_HOLD=CTRL stands for a CTRL held at hand-off: the jump's command is
// offered for editing first.
TEST_F(TerminalE2e, HeldCtrlOffersTheJumpCommandForEditing) {
  PutHostFile(root / "JUMP.TAG", "C:\\SRC\\MAIN.C(2): int main\r\n");
  PutHostFile(root / "SRC/MAIN.C", "int main;\n");
  Start("--print", "KO_HOLD=CTRL", "JUMP.TAG 1");
  // The title comes before the field's text: wait for the whole row.
  std::string s = WaitForScreen(Row("vane C:\\SRC\\MAIN.C -2 ", 22));
  EXPECT_NE(Box(s).find(kOptionsTitle), std::string::npos) << s;
  EXPECT_NE(Box(s).find(Row("vane C:\\SRC\\MAIN.C -2 ", 22)), std::string::npos) << s;
  Type("-x");
  WaitForScreen("-2 -x");
  Keys("Enter");
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(HostFile(root / "out.txt"), "/C vane C:\\SRC\\MAIN.C -2 -x\n");
}

// The keys as tmux sends them for an xterm: Left, Shift+Left (to the start
// of the field), Shift+Right (to its end), Backspace, Del.
TEST_F(TerminalE2e, CursorKeysAndTheirShiftFormsMoveInTheField) {
  Start("--print");
  WaitForScreen(kSearchTitle);
  Type("heloo");
  WaitForScreen("heloo");
  Keys("BSpace Left");
  Type("l");
  WaitForScreen("hello");
  Keys("S-Left DC");
  Type("[h");
  Keys("S-Right");
  Type("]");
  std::string s = WaitForScreen("[hello]");
  EXPECT_NE(Box(s).find(Row("[hello]", 7)), std::string::npos) << s;
  Keys("C-n");
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_NE(HostFile(root / "out.txt").find("\"[hello]\""), std::string::npos) << HostFile(root / "out.txt");
}

}  // namespace
}  // namespace ko::test
