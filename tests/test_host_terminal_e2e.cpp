// The search dialog of the host edition in a real terminal: tmux runs
// `launcher kojrun` in an 80x25 pane with TERM=xterm, the test types as a
// user does and reads both the pane and what the launcher was left.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/host_edition.h"
#include "support/skip.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

using host::test::RunShell;
using host::test::ShellQuote;

// What a shell command wrote on standard output.
std::string Output(const std::string& cmd) { return RunShell(cmd).first; }

// One tmux server of its own, its pane in a temporary folder that is also
// drive C:, with TMP C:\TMP.
class TerminalE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v tmux >/dev/null 2>&1") != 0) KO_CANNOT_RUN("tmux is not installed");
    PutHostFile(root / "TMP/.keep", "");
    tmux = "LC_ALL=C.UTF-8 TERM=xterm tmux -u -S " + ShellQuote(root / "tmux.sock") + " -f /dev/null";
  }
  void TearDown() override {
    if (!tmux.empty()) Output(tmux + " kill-server 2>/dev/null");
  }

  // Starts `launcher [mode] kojrun [args]` in the pane; after it the pane writes
  // the terminal's settings and then the exit code, and stays.
  void Start(const std::string& mode, const std::string& env = "", const std::string& args = "") {
    std::string script = "cd " + ShellQuote(root.path()) + "\n" +
                         "env TERM=xterm DOSDRIVE_C=" + ShellQuote(root.path()) + " TMP='C:\\TMP' " + env +
                         " " + ShellQuote(std::string(KO_BUILD_DIR) + "/launcher") + " " + mode + " " +
                         ShellQuote(std::string(KO_BUILD_DIR) + "/kojrun") + " " + args + " > out.txt\n" +
                         "rc=$?\n"
                         "stty -a > stty.txt\n"
                         "echo $rc > exit.tmp && mv exit.tmp exit.txt\n"
                         "exec sleep 600\n";
    PutHostFile(root / "run.sh", script);
    Output(tmux + " new-session -d -x 80 -y 25 -c " + ShellQuote(root.path()) + " 'sh ./run.sh'");
  }

  std::string Screen() { return Output(tmux + " capture-pane -p"); }
  void Keys(const std::string& keys) { Output(tmux + " send-keys " + keys); }
  void Type(const std::string& text) { Output(tmux + " send-keys -l -- " + ShellQuote(text)); }

  // Waits (at most 15 s) until the pane shows text; the screen then.
  std::string WaitForScreen(const std::string& text) {
    std::string s;
    for (int i = 0; i < 300; ++i) {
      s = Screen();
      if (s.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(s.find(text), std::string::npos) << "the pane never showed " << text << ":\n" << s;
    return s;
  }

  // Waits (at most 15 s) for the launcher to end: its exit code, -1 when
  // it did not end.
  int WaitForEnd() {
    for (int i = 0; i < 300; ++i) {
      if (access((root / "exit.txt").c_str(), F_OK) == 0) return atoi(HostFile(root / "exit.txt").c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the launcher did not end:\n" << Screen();
    return -1;
  }

  // The pane's rows 3 to 7, where the dialog's box stands below the banner.
  static std::string Box(const std::string& screen) {
    size_t start = 0;
    for (int row = 0; row < 2 && start != std::string::npos; ++row) start = screen.find('\n', start) + 1;
    std::string box;
    for (int row = 0; row < 5; ++row) {
      size_t end = screen.find('\n', start);
      box += screen.substr(start, end - start) + "\n";
      start = end + 1;
    }
    return box;
  }

  void Cancel(const char* key);

  static std::string FrameLine(const char* left, const char* right) {
    std::string line = left;
    for (int i = 0; i < 77; ++i) line += "\xE2\x94\x80";
    return line + right;
  }

  host::test::TempFolder root;
  std::string tmux;
};

const char kSearchTitle[] =
    "\xE6\xA4\x9C\xE7\xB4\xA2\xE6\x96\x87\xE5\xAD\x97\xE5\x88\x97\xEF\xBC\x88[RET]="
    "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE6\xA4\x9C\xE7\xB4\xA2\xEF\xBC\x89";  // 検索文字列（[RET]=ファイル検索）
const char kFilesTitle[] = "\xE6\xA4\x9C\xE7\xB4\xA2\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB";  // 検索ファイル
const char kOptionsTitle[] =
    "\xE8\xB5\xB7\xE5\x8B\x95\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3";  // 起動オプション

// A row of the box: the side, a blank, the text, blanks to column 78, the
// side in column 79 (the last column stays blank).
std::string Row(const std::string& text, int columns) {
  return "\xE2\x94\x82 " + text + std::string(size_t(76 - columns), ' ') + "\xE2\x94\x82";
}

TEST_F(TerminalE2e, ThreeFieldsTypedMovedWithTabAndFinishedWithEnter) {
  PutHostFile(root / "BIN/GODIR.EXE", "MZ");
  Start("--print", "PATH=" + ShellQuote(root / "BIN") + ":\"$PATH\"");
  std::string s = WaitForScreen(kSearchTitle);
  Type("hello");
  s = WaitForScreen("hello");
  EXPECT_EQ(Box(s), FrameLine("\xE2\x94\x8C", "\xE2\x94\x90") + "\n" + Row(kSearchTitle, 32) + "\n" +
                        Row("", 0) + "\n" + Row("hello", 5) + "\n" +
                        FrameLine("\xE2\x94\x94", "\xE2\x94\x98") + "\n");
  Keys("Tab");
  WaitForScreen(kFilesTitle);
  Type("*.C");
  s = WaitForScreen("*.C");
  EXPECT_EQ(Box(s).substr(Box(s).find('\n') + 1),
            Row(kFilesTitle, 12) + "\n" + Row("", 0) + "\n" + Row("*.C", 3) + "\n" +
                FrameLine("\xE2\x94\x94", "\xE2\x94\x98") + "\n");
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

// ESC, or Ctrl+C (a byte 3 in raw mode): exit code 0, the area as the
// launcher lent it, and stty -a in the pane afterwards shows line editing,
// echo, signal keys and output processing on again.
void TerminalE2e::Cancel(const char* key) {
  Start("--hex");
  WaitForScreen(kSearchTitle);
  Type("abc");
  WaitForScreen("abc");
  Keys(key);
  EXPECT_EQ(WaitForEnd(), 0);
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
