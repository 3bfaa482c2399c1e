// Ctrl+Z in the search dialog of the host edition, in a real terminal: an
// interactive shell in a tmux pane runs `launcher kojrun` as a job; Ctrl+Z
// stops the job with the terminal cooked, `fg` brings the dialog back
// drawn where it was and taking keys, and after it the terminal is cooked.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "test_terminal_e2e_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

class SuspendE2e : public TmuxFixture {
 protected:
  // A shell with job control in the pane, and `launcher --print kojrun`
  // typed at its prompt as one job (a subshell, so that the files are
  // written when the job really ends).
  void StartJob() {
    std::string job = "(env DOSDRIVE_C=" + ShellQuote(root.path()) + " TMP='C:\\TMP' " +
                      ShellQuote(std::string(KO_BUILD_DIR) + "/launcher") + " --print " +
                      ShellQuote(std::string(KO_BUILD_DIR) + "/kojrun") +
                      " > out.txt; e=$?; stty -a > stty.txt; echo $e > exit.tmp; mv exit.tmp exit.txt)";
    Output(tmux + " new-session -d -s e2e -n main -x 80 -y 25 -c " + ShellQuote(root.path()) +
           " \"env PS1='$ ' bash --norc --noprofile -i\"");
    WaitForScreen("$");
    Type(job);
    Keys("Enter");
  }
  // The pane's rows from the window's top line to its bottom line, each
  // with its row number.
  static std::string Window(const std::string& screen) {
    std::istringstream in(screen);
    std::string rows, line;
    bool inside = false;
    for (int row = 1; std::getline(in, line); ++row) {
      inside = inside || line.rfind("\xE2\x94\x8C", 0) == 0;  // ┌
      if (inside) rows += std::to_string(row) + ": " + line + "\n";
      if (inside && line.rfind("\xE2\x94\x94", 0) == 0) break;  // └
    }
    return rows;
  }
  std::set<std::string> SttyWords() {
    std::set<std::string> words;
    std::istringstream in(HostFile(root / "stty.txt"));
    for (std::string w; in >> w;) words.insert(w);
    return words;
  }
};

TEST_F(SuspendE2e, CtrlZThenFgLeavesTheDialogWhereItWasAndWorking) {
  StartJob();
  WaitForScreen(kSearchTitle);
  Type("abc");
  std::string before = WaitForScreen("abc");
  Keys("C-z");
  // The shell has the terminal, cooked: what is typed is echoed by it.
  WaitForScreen("Stopped");
  Type("echo cooked-$((6*7))");
  Keys("Enter");
  WaitForScreen("cooked-42");
  Type("fg");
  Keys("Enter");
  // The window stands on the rows it stood on, and typing goes on in it.
  std::string back = WaitForScreen(Row("abc", 3));
  EXPECT_NE(Window(before), "");
  EXPECT_EQ(Window(back), Window(before)) << back;
  EXPECT_EQ(back.find("Stopped"), std::string::npos) << back;
  Type("def");
  WaitForScreen("abcdef");
  Keys("C-n");
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_NE(HostFile(root / "out.txt").find("\"abcdef\""), std::string::npos) << HostFile(root / "out.txt");
  std::set<std::string> words = SttyWords();
  for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"})
    EXPECT_EQ(words.count(setting), 1u) << setting << " in\n" << HostFile(root / "stty.txt");
}

}  // namespace
}  // namespace ko::test
