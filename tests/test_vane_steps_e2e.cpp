// vane --next / --prev in a terminal (a tmux pane): the hit after or before
// the one last jumped to, opened through the jump so that the visited mark
// is written, and a message with exit code 1 at either end; and the fzf
// list's cursor, query and banner across jumps. The editor is a stub that
// logs its arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/skip.h"
#include "support/tmux_pane.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;
using host::test::ShellQuote;

const char kStub[] = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$EDIT_LOG\"\n";
const std::string kSep = "----------------- ";
const std::string kFresh = "\x1b[7;33m", kVisited = "\x1b[3;33m", kEnd = "\x1b[m";

class VaneSteps : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) KO_CANNOT_RUN("tmux is not installed");
    PutHostFile(root / "BIN/edit", kStub);
    std::filesystem::permissions(root / "BIN/edit", std::filesystem::perms::owner_all);
    PutHostFile(root / "SRC/A.C", "alpha\nx\nbeta\n");
    PutHostFile(root / "SRC/B.C", "y\ngamma\n");
  }
  // Three hits in two files; the first marked visited when asked.
  void PutTag(bool first_visited) {
    PutHostFile(root / "TMP/KOTMP.TAG", kSep + "C:\\SRC\\A.C\r\n1: " + (first_visited ? kVisited : kFresh) + "alpha" +
                                            kEnd + "\r\n3: " + kFresh + "beta" + kEnd + "\r\n" + kSep +
                                            "C:\\SRC\\B.C\r\n2: " + kFresh + "gamma" + kEnd + "\r\n");
  }
  // Runs the shell lines in the pane with the host edition's variables;
  // done.txt appears when they are through.
  void Start(const std::string& lines) {
    std::string env = "export TERM=xterm DOSDRIVE_C=" + ShellQuote(root.path()) +
                      " TMP='C:\\TMP' VISUAL=" + ShellQuote(root / "BIN/edit") +
                      " EDIT_LOG=" + ShellQuote(root / "edit.log") + " PATH=" + ShellQuote(std::string(KO_BUILD_DIR)) +
                      ":\"$PATH\"\n";
    PutHostFile(root / "run.sh", env + lines + "touch " + ShellQuote(root / "done.txt") + "\nexec sleep 600\n");
    pane.Start(root.path(), root / "run.sh");
  }
  bool Done() {
    return WaitUntil([&] { return access((root / "done.txt").c_str(), F_OK) == 0; });
  }
  std::string Opened(const char* file, int line) {
    return "[+" + std::to_string(line) + "]\n[" + (root / ("SRC/" + std::string(file))) + "]\n";
  }

  host::test::TempFolder root;
  TmuxPane pane{root / "tmux.sock"};
};

TEST_F(VaneSteps, NextAndPrevStepThroughThreeHitsInTwoFilesAndBack) {
  PutTag(false);
  Start(
      "for s in next next next next prev prev prev; do vane --$s; echo \"$s $?\" >> codes.txt; done\n"
      "vane --next 'C:\\TMP\\KOTMP.TAG'; echo \"named $?\" >> codes.txt\n");
  ASSERT_TRUE(Done()) << pane.Screen();
  EXPECT_EQ(HostFile(root / "codes.txt"), "next 0\nnext 0\nnext 0\nnext 1\nprev 0\nprev 0\nprev 1\nnamed 0\n");
  EXPECT_EQ(HostFile(root / "edit.log"), Opened("A.C", 1) + Opened("A.C", 3) + Opened("B.C", 2) + Opened("A.C", 3) +
                                             Opened("A.C", 1) + Opened("A.C", 3));
  const std::string tag = HostFile(root / "TMP/KOTMP.TAG");
  for (const std::string& hit : {"1: " + kVisited + "alpha", "3: " + kVisited + "beta", "2: " + kVisited + "gamma"})
    EXPECT_NE(tag.find(hit), std::string::npos) << "no visited mark: " << hit << "\n" << tag;
  std::string screen = pane.Screen();
  EXPECT_NE(screen.find("no hit after the last one"), std::string::npos) << screen;
  EXPECT_NE(screen.find("no hit before the last one"), std::string::npos) << screen;
}

// Without a jump kept for this tag file (ko wrote it anew), the last hit
// marked visited is where the steps go on from.
TEST_F(VaneSteps, AFreshTagFileGoesOnFromItsVisitedMarks) {
  PutTag(true);
  Start("vane --next; echo \"next $?\" >> codes.txt\n");
  ASSERT_TRUE(Done()) << pane.Screen();
  EXPECT_EQ(HostFile(root / "codes.txt"), "next 0\n");
  EXPECT_EQ(HostFile(root / "edit.log"), Opened("A.C", 3));
}

// In fzf the cursor starts on the first hit not yet visited (not on the
// separator above it), the query typed stays for the next round, and the
// jumper's banner is written once however many jumps follow.
TEST_F(VaneSteps, FzfListStartsOnTheFirstFreshHitAndKeepsTheQuery) {
  if (system("command -v fzf >/dev/null 2>&1") != 0) KO_CANNOT_RUN("fzf is not installed");
  PutTag(true);
  Start("vane 'C:\\TMP\\KOTMP.TAG'\n");
  std::string screen;
  ASSERT_TRUE(pane.WaitForText("Enter: jump to the entry", &screen)) << screen;
  pane.Keys("Enter");
  ASSERT_TRUE(WaitUntil([&] { return HostFile(root / "edit.log") == Opened("A.C", 3); })) << pane.Screen();
  ASSERT_TRUE(pane.WaitForText("Enter: jump to the entry", &screen)) << screen;
  pane.Type("'gamma");
  ASSERT_TRUE(pane.WaitForText("1/", &screen)) << screen;
  pane.Keys("Enter");
  ASSERT_TRUE(WaitUntil([&] { return HostFile(root / "edit.log") == Opened("A.C", 3) + Opened("B.C", 2); }))
      << pane.Screen();
  EXPECT_TRUE(pane.WaitForText("KOTMP.TAG> 'gamma", &screen)) << screen;
  pane.Keys("Escape");
  ASSERT_TRUE(Done()) << pane.Screen();
  // What the jumps wrote to the terminal stays below fzf's screen.
  screen = pane.Screen();
  size_t banners = 0;
  for (size_t at = screen.find("Nimble Seek"); at != std::string::npos; at = screen.find("Nimble Seek", at + 1))
    ++banners;
  EXPECT_EQ(banners, 1u) << screen;
}

}  // namespace
}  // namespace ko::test
