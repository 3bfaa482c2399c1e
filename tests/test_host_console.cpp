// The host edition's console: the keyboard as the BIOS and DOS serve it
// (keys from a pipe standing for the terminal), the terminal's cursor
// report, the screen's two columns per double-byte character, raw mode
// around a command, and PATH in DOS form.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/terminal/host_console_input.h"
#include "platform/host/host_platform.h"
#include "platform/host/terminal/host_tty.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

// A ConsoleInput reading what the test writes, as from a terminal.
class HostKeyboard : public testing::Test {
 protected:
  HostKeyboard() {
    EXPECT_EQ(pipe(fds_), 0);
    in = std::make_unique<ConsoleInput>(fds_[0], true);
  }
  ~HostKeyboard() override {
    in.reset();
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Send(const std::string& bytes) { ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void CloseInput() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  // DOS direct input until it reports nothing (at most n bytes).
  std::vector<int> Direct(int n) {
    std::vector<int> got;
    for (int b; n-- > 0 && (b = in->DirectInput()) >= 0;) got.push_back(b);
    return got;
  }

  int fds_[2] = {-1, -1};
  std::unique_ptr<ConsoleInput> in;
};

TEST_F(HostKeyboard, BiosAndDosReadTheSameKeys) {
  Send("\x1b[Bx\x1b[1;5C");
  uint16_t ax = 0;
  ASSERT_TRUE(in->Peek(&ax));
  EXPECT_EQ(ax, 0x50E0);
  EXPECT_EQ(in->Read(), 0x50E0);
  EXPECT_EQ(in->DirectInput(), 'x');
  // DOS gives an extended key as 0 and then its scan code.
  EXPECT_EQ(in->InputNoEcho(), 0);
  EXPECT_EQ(in->ShiftBits(), kBiosCtrl) << "Ctrl came with the key";
  EXPECT_EQ(in->DirectInput(), 0x74);
  EXPECT_EQ(in->DirectInput(), -1);
  EXPECT_EQ(in->ShiftBits(), 0) << "released once the keyboard is found empty";
  EXPECT_FALSE(in->Ready());
}

// What waits to be written goes out before the keyboard is waited for:
// the hook runs, then the key typed after it is read.
TEST_F(HostKeyboard, TheWaitHookRunsBeforeTheKeyboardIsWaitedFor) {
  std::mutex m;
  std::condition_variable cv;
  int waits = 0;
  in->OnWait([&] {
    std::lock_guard<std::mutex> lock(m);
    if (++waits == 1) Send("k");
    cv.notify_all();
  });
  // Should the hook never run, a key comes anyway, so that the test ends.
  std::thread fallback([&] {
    std::unique_lock<std::mutex> lock(m);
    if (!cv.wait_for(lock, std::chrono::seconds(5), [&] { return waits > 0; })) Send("x");
  });
  uint16_t ax = 0;
  EXPECT_TRUE(in->Peek(&ax));
  fallback.join();
  EXPECT_EQ(ax, 'k');
  EXPECT_EQ(waits, 1);
}

TEST_F(HostKeyboard, HeldModifiersStayForTheWholeRun) {
  in->SetHeld(kBiosCtrl);
  EXPECT_EQ(in->ShiftBits(), kBiosCtrl);
  Send("\x1b[1;2D");
  EXPECT_EQ(in->Read(), 0x4BE0);
  EXPECT_EQ(in->ShiftBits(), kBiosCtrl | kBiosShift);
  EXPECT_EQ(in->DirectInput(), -1);
  EXPECT_EQ(in->ShiftBits(), kBiosCtrl);
}

TEST_F(HostKeyboard, TheCursorReportComesWholeAheadOfKeysTypedMeanwhile) {
  in->CursorRequested();
  Send("k\x1b[5;1R");
  EXPECT_EQ(Direct(20), (std::vector<int>{0x1B, '[', '5', ';', '1', 'R'}));
  EXPECT_EQ(Direct(20), std::vector<int>{'k'});
}

TEST_F(HostKeyboard, AClosedInputAnswersEsc) {
  CloseInput();
  uint16_t ax = 0;
  ASSERT_TRUE(in->Peek(&ax));
  EXPECT_EQ(ax, 0x011B);
  EXPECT_EQ(in->Read(), 0x011B);
  EXPECT_EQ(in->InputNoEcho(), 0x1B);
  // Direct input alternates ESC and nothing, so that a drain ends.
  EXPECT_EQ(Direct(20), std::vector<int>{0x1B});
  EXPECT_EQ(Direct(20), std::vector<int>{0x1B});
}

TEST_F(HostKeyboard, ATypedCtrlCIsTakenAsABreakWithTheKeysBeforeIt) {
  Send("ab");
  EXPECT_FALSE(in->TakeBreak());
  Send(
      "\x03"
      "c");
  EXPECT_TRUE(in->TakeBreak());
  EXPECT_EQ(Direct(20), std::vector<int>{});
}

TEST(HostKeyboardNoTerminal, EveryByteIsAKeystroke) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "\x1b[A\xE3", 4), 4);
  close(fds[1]);
  ConsoleInput in(fds[0], false);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) got.push_back(in.DirectInput());
  EXPECT_EQ(got, (std::vector<int>{0x1B, '[', 'A', 0xE3}));
  close(fds[0]);
}

TEST(HostTerminal, DoubleByteCharactersTakeTwoColumnsAndSequencesAreTranslated) {
  struct Case {
    std::vector<std::string> writes;
    std::string shown;
  } cases[] = {
      // Style 0 frame: each box character goes on to the right as a line
      // when it has an arm there, else with a blank.
      {{"\x84\xA1\x84\x9F\x84\xA2"},
       "\xE2\x94\x8C\xE2\x94\x80"
       "\xE2\x94\x80\xE2\x94\x80"
       "\xE2\x94\x90 "},
      {{"\x84\xA0", "\x84\xA4\x84\xA3"},
       "\xE2\x94\x82 "
       "\xE2\x94\x94\xE2\x94\x80"
       "\xE2\x94\x98 "},
      {{"\x84\xAA"}, "\xE2\x94\x81\xE2\x94\x81"},
      {{"\x83\xBF"}, "\xCE\xB1 "},                     // alpha, drawn narrow
      {{"\x86\xA2"}, "\xEF\xBF\xBD "},                 // not in CP932: still two columns
      {{"\x82\xA0\xB1"}, "\xE3\x81\x82\xEF\xBD\xB1"},  // wide, and half-width kana
      {{"\x82\x1b[m"}, "\xEF\xBF\xBD\x1b[m"},          // a lead byte cut off by a sequence
      {{"\x1b[>5h"}, "\x1b[?25l"},
      {{"\x1b[>", "5l"}, "\x1b[?25h"},
      {{"\x1b[7;36m\x1b"
        "7"},
       "\x1b[7;36m\x1b"
       "7"},
      {{"a\x1b[6nb"}, "ab"},  // a cursor request nobody would read the reply of
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
      TerminalWriter w(fds[1], 1);
      for (const std::string& s : c.writes) EXPECT_TRUE(w.Write(s.data(), s.size()));
    }
    close(fds[1]);
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    close(fds[0]);
    EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), c.shown) << testing::PrintToString(c.writes[0]);
  }
}

// Output to a terminal is held and goes out at once when sent, so that a
// redraw reaches the terminal in one piece.
TEST(HostTerminal, OutputIsHeldUntilSent) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalWriter w(fds[1], 1);
  for (const char* piece : {"\x1b[2;3H", "ab", "\x82\xA0", "\x1b[m"}) EXPECT_TRUE(w.Write(piece, strlen(piece)));
  struct pollfd p = {fds[0], POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0) << "written before it was sent";
  EXPECT_TRUE(w.Send());
  char buf[64];
  ssize_t n = read(fds[0], buf, sizeof buf);
  EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), "\x1b[2;3Hab\xE3\x81\x82\x1b[m");
  close(fds[0]);
  close(fds[1]);
}

TEST(HostTerminal, ACursorRequestIsPassedOnWithWord) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int requests = 0;
  {
    TerminalWriter w(fds[1], 1);
    w.OnCursorRequest([&] { ++requests; });
    w.Write("\x1b[6", 3);
    EXPECT_EQ(requests, 0);
    w.Write("n", 1);
    EXPECT_EQ(requests, 1);
  }
  close(fds[1]);
  char buf[16];
  EXPECT_EQ(std::string(buf, size_t(read(fds[0], buf, sizeof buf))), "\x1b[6n");
  close(fds[0]);
}

// Standard input a pseudo-terminal: raw while the program runs, cooked for
// a command it runs and after the run.
TEST(HostTerminalMode, RawWhileRunningCookedForACommand) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  test::TempFolder tmp;
  int saved_in = dup(0);
  dup2(slave, 0);
  struct termios t;
  {
    HostPlatform p;
    p.AttachTerminal();
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    EXPECT_EQ(p.process->RunCommand(("stty -a > " + tmp / "stty.txt").c_str()), 0);
    std::string stty = test::HostFile(tmp / "stty.txt");
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_lflag & ICANON, 0u) << "raw again after the command";

    // Keys come decoded, with the shift byte.
    ASSERT_EQ(write(master, "\x1b[1;5D", 6), 6);
    uint8_t ch = 0, scan = 0;
    p.keyboard->KbdReadExtended(&ch, &scan);
    EXPECT_EQ(ch, 0xE0);
    EXPECT_EQ(scan, 0x73);
    EXPECT_EQ(p.memory->Peek8(FarPtr(0x40, 0x17)), kBiosCtrl);
    RestoreTerminal();
  }
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_NE(t.c_lflag & ICANON, 0u);
  EXPECT_NE(t.c_lflag & ECHO, 0u);
  dup2(saved_in, 0);
  close(saved_in);
  close(slave);
  close(master);
}

// A signal that ends the run puts the terminal back before the process
// ends.
TEST(HostTerminalMode, ASignalThatEndsTheRunPutsTheSettingsBack) {
  for (int sig : {SIGTERM, SIGHUP}) {
    int master, slave, ready[2];
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
      StartRawTerminal(slave);
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) pause();
    }
    char r;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    struct termios t;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_lflag & ICANON, 0u);
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_NE(t.c_lflag & ICANON, 0u) << sig;
    EXPECT_NE(t.c_lflag & ECHO, 0u) << sig;
    for (int fd : {master, slave, ready[0], ready[1]}) close(fd);
  }
}

TEST(HostPath, PathEntriesThroughTheDriveMap) {
  DosFileSystem fs;
  fs.MapDrive('C', "/");
  fs.MapDrive('D', "/srv/tools");
  EXPECT_EQ(DosPathList(fs, "/usr/bin:/srv/tools/bin:"), "C:\\USR\\BIN;D:\\BIN;.");
  EXPECT_EQ(DosPathList(fs, "bin/x::/bin"), "bin\\x;.;C:\\BIN");
  DosFileSystem only_d;
  only_d.MapDrive('C', "");
  only_d.MapDrive('D', "/srv/tools");
  EXPECT_EQ(DosPathList(only_d, "/usr/bin:/srv/tools"), "D:\\");
  EXPECT_EQ(DosPathList(only_d, "/usr/bin"), "");
}

}  // namespace
}  // namespace ko::host
