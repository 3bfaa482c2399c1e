// The host platform's processes: the command interpreter, the exit, and
// Ctrl-C.
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/host_platform.h"
#include "platform/host/host_spawn.h"
#include "platform/host/host_tty.h"

extern char** environ;

namespace ko::host {

namespace {

// The one break handler of the process, called from the signal.
BreakHandler g_break_fn = nullptr;
void* g_break_arg = nullptr;

void OnInterrupt(int) {
  if (g_break_fn) g_break_fn(g_break_arg);
}

void SetInterruptAction(void (*action)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = action;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

int16_t HostPlatform::RunCommand(const char* line) {
  out_.Flush();
  err_.Flush();
  files_.ForgetListings();  // the command may change any folder
  // The command gets the terminal as the user's shell left it.
  RestoreTerminal();
  const char* comspec = getenv("COMSPEC");
  const char* shell = comspec && *comspec ? comspec : "/bin/sh";
  char* argv[] = {const_cast<char*>(shell), const_cast<char*>("-c"), const_cast<char*>(line),
                  nullptr};
  // Ctrl-C while the command runs is the command's; it gets the default
  // action whatever this process does with the signal.
  struct sigaction old;
  struct sigaction ign = {};
  ign.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ign, &old);
  pid_t pid;
  int err = SpawnWithOwnInterrupt(&pid, shell, argv, environ, false);
  int status = 0;
  if (err == 0) {
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        err = errno;
        break;
      }
    }
  }
  sigaction(SIGINT, &old, nullptr);
  ResumeRawTerminal();
  if (err != 0) return -1;
  if (WIFEXITED(status)) return int16_t(WEXITSTATUS(status));
  return int16_t(128 + WTERMSIG(status));
}

void HostPlatform::Exit(uint8_t code) {
  out_.Flush();
  err_.Flush();
  RestoreTerminal();
  _exit(code);
}

void HostPlatform::SetBreakHandler(BreakHandler fn, void* arg) {
  g_break_fn = fn;
  g_break_arg = arg;
  SetInterruptAction(OnInterrupt);
}

void HostPlatform::IgnoreBreak() {
  g_break_fn = nullptr;
  SetInterruptAction(SIG_IGN);
}

void HostPlatform::CheckBreak() {
  if (g_break_fn && in_.TakeBreak()) g_break_fn(g_break_arg);
}

}  // namespace ko::host
