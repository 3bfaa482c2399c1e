// Raw mode and its undoing.
#include "platform/host/terminal/host_tty.h"

#include <errno.h>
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
// Stopped out of raw mode, and raw mode back after such a stop.
volatile sig_atomic_t g_stopped = 0;
volatile sig_atomic_t g_resumed = 0;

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

bool InForeground() { return tcgetpgrp(g_fd) == getpgrp(); }

// SIGCONT: raw mode again once the job is back in the foreground (in the
// background it would stop the job again at once).
void Continued(int) {
  int saved = errno;
  if (g_stopped && InForeground()) {
    SetRaw();
    g_stopped = 0;
    g_resumed = 1;
  }
  errno = saved;
}

void StopJob() {
  g_stopped = 1;
  RestoreTerminal();
  kill(0, SIGTSTP);
}

// A SIGTSTP sent from elsewhere: the terminal restored before this process
// stops by the signal's own action.
void Stopped(int sig) {
  int saved = errno;
  g_stopped = 1;
  RestoreTerminal();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  signal(sig, Stopped);
  errno = saved;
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
  sa.sa_handler = Continued;
  sigaction(SIGCONT, &sa, nullptr);
  struct sigaction old;
  if (sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) signal(SIGTSTP, Stopped);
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

void SuspendTerminal() {
  if (!g_raw) return;
  // The handler of a SIGTSTP from elsewhere would stop this process alone;
  // here the whole job stops, launcher and all, so that the shell sees it.
  void (*before)(int) = signal(SIGTSTP, SIG_DFL);
  StopJob();
  signal(SIGTSTP, before);
  Continued(SIGCONT);
}

bool TakeResumed() {
  if (!g_resumed) return false;
  g_resumed = 0;
  return true;
}

}  // namespace ko::host
