// The host edition in a real terminal: one tmux server per test, its panes
// 80x25 with TERM=xterm in a temporary folder that is also drive C: (TMP
// C:\TMP); `launcher kojrun` runs in them, the test types as a user does
// and reads the pane and what the launcher was left.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/host_edition.h"
#include "support/skip.h"
#include "test_host_support.h"

namespace ko::test {

using host::test::ShellQuote;

// What a shell command wrote on standard output.
inline std::string Output(const std::string& cmd) { return host::test::RunShell(cmd).first; }

class TmuxFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v tmux >/dev/null 2>&1") != 0) KO_CANNOT_RUN("tmux is not installed");
    host::test::PutHostFile(root / "TMP/.keep", "");
    tmux = "LC_ALL=C.UTF-8 TERM=xterm tmux -u -S " + ShellQuote(root / "tmux.sock") + " -f /dev/null";
  }
  void TearDown() override {
    if (!tmux.empty()) Output(tmux + " kill-server 2>/dev/null");
  }

  // Starts `launcher [mode] kojrun [args]` in a pane, runs times one after
  // the other (the pane cleared in between); after each run the pane writes
  // its exit code (File("exit", run, pane)), after the last one the
  // terminal's settings first (File("stty", 1, pane)), and stays. The first pane
  // opens the session; each further pane is a window of its own.
  void Start(const std::string& mode, const std::string& env = "", const std::string& args = "", int runs = 1,
             const std::string& pane = "") {
    std::string script = "cd " + ShellQuote(root.path()) + "\n";
    for (int run = 1; run <= runs; ++run) {
      script += "env TERM=xterm DOSDRIVE_C=" + ShellQuote(root.path()) + " TMP='C:\\TMP' " + env + " " +
                ShellQuote(std::string(KO_BUILD_DIR) + "/launcher") + " " + mode + " " +
                ShellQuote(std::string(KO_BUILD_DIR) + "/kojrun") + " " + args + " > " + File("out", run, pane) + "\n" +
                "echo $? > exit.tmp" + pane + "\n" +
                (run < runs ? "clear\n" : "stty -a > " + File("stty", 1, pane) + "\n") + "mv exit.tmp" + pane + " " +
                File("exit", run, pane) + "\n";
    }
    script += "exec sleep 600\n";
    std::string name = "run" + pane + ".sh";
    host::test::PutHostFile(root / name, script);
    if (!started_)
      Output(tmux + " new-session -d -s e2e -n main -x " + std::to_string(columns) + " -y 25 -c " +
             ShellQuote(root.path()) + " 'sh ./" + name + "'");
    else
      Output(tmux + " new-window -d -t e2e -n " + ShellQuote(pane) + " -c " + ShellQuote(root.path()) + " 'sh ./" +
             name + "'");
    started_ = true;
  }

  // The file a run of a pane writes: "out.txt" for the first run of the
  // first pane, "out2.txt" for its second, "out-B.txt" for pane B.
  static std::string File(const std::string& what, int run = 1, const std::string& pane = "") {
    return what + (pane.empty() ? "" : "-" + pane) + (run == 1 ? "" : std::to_string(run)) + ".txt";
  }

  std::string Screen(const std::string& pane = "") { return Output(tmux + " capture-pane -p -t " + Target(pane)); }
  // The cursor's row in the pane, counted from 0.
  int CursorRow(const std::string& pane = "") {
    return atoi(Output(tmux + " display-message -p -t " + Target(pane) + " '#{cursor_y}'").c_str());
  }
  void Keys(const std::string& keys, const std::string& pane = "") {
    Output(tmux + " send-keys -t " + Target(pane) + " " + keys);
  }
  void Type(const std::string& text, const std::string& pane = "") {
    Output(tmux + " send-keys -t " + Target(pane) + " -l -- " + ShellQuote(text));
  }

  // Waits (at most 15 s) until the pane shows text; the screen then.
  std::string WaitForScreen(const std::string& text, const std::string& pane = "") {
    std::string s;
    for (int i = 0; i < 300; ++i) {
      s = Screen(pane);
      if (s.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(s.find(text), std::string::npos) << "the pane never showed " << text << ":\n" << s;
    return s;
  }

  // Waits (at most 15 s) for a run of the launcher to end: its exit code,
  // -1 when it did not end.
  int WaitForEnd(int run = 1, const std::string& pane = "") {
    std::string exit = root / File("exit", run, pane);
    for (int i = 0; i < 300; ++i) {
      if (access(exit.c_str(), F_OK) == 0) return atoi(host::test::HostFile(exit).c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the launcher did not end:\n" << Screen(pane);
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

  static std::string FrameLine(const char* left, const char* right) {
    std::string line = left;
    for (int i = 0; i < 77; ++i) line += "\xE2\x94\x80";
    return line + right;
  }

  host::test::TempFolder root;
  std::string tmux;
  // The width of the session's window, set before the first Start.
  int columns = 80;

 private:
  static std::string Target(const std::string& pane) { return ShellQuote("e2e:" + (pane.empty() ? "main" : pane)); }
  bool started_ = false;
};

inline const char kSearchTitle[] =
    "\xE6\xA4\x9C\xE7\xB4\xA2\xE6\x96\x87\xE5\xAD\x97\xE5\x88\x97\xEF\xBC\x88[RET]="
    "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE6\xA4\x9C\xE7\xB4\xA2\xEF\xBC\x89";  // 検索文字列（[RET]=ファイル検索）
inline const char kFilesTitle[] =
    "\xE6\xA4\x9C\xE7\xB4\xA2\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB";  // 検索ファイル
inline const char kOptionsTitle[] =
    "\xE8\xB5\xB7\xE5\x8B\x95\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3";  // 起動オプション

// A row of the box: the side, a blank, the text, blanks to column 78, the
// side in column 79 (the last column stays blank).
inline std::string Row(const std::string& text, int columns) {
  return "\xE2\x94\x82 " + text + std::string(size_t(76 - columns), ' ') + "\xE2\x94\x82";
}

}  // namespace ko::test
