// Raw mode and its undoing.
#include "platform/host/host_tty.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <initializer_list>

namespace ko::host {

namespace {

// Read by the signal handlers, so plain statics.
int g_fd = -1;
struct termios g_saved;
volatile sig_atomic_t g_raw = 0;

void SetRaw() {
  struct termios t = g_saved;
  t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~tcflag_t(OPOST);
  t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(g_fd, TCSADRAIN, &t) == 0) g_raw = 1;
}

// The settings back, then the signal's own action.
void RestoreAndEnd(int sig) {
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

bool StartRawTerminal(int fd) {
  if (g_raw) return true;
  if (!isatty(fd) || tcgetattr(fd, &g_saved) != 0) return false;
  g_fd = fd;
  struct sigaction sa = {};
  sa.sa_handler = RestoreAndEnd;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) sigaction(sig, &sa, nullptr);
  }
  SetRaw();
  return true;
}

void RestoreTerminal() {
  if (!g_raw) return;
  tcsetattr(g_fd, TCSADRAIN, &g_saved);
  g_raw = 0;
}

void ResumeRawTerminal() {
  if (g_fd >= 0 && !g_raw) SetRaw();
}

}  // namespace ko::host
