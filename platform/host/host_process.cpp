// The host platform's processes: the command interpreter, the exit, and
// Ctrl-C.
#include <signal.h>
#include <unistd.h>

#include "platform/host/dos_command_runner.h"
#include "platform/host/host_platform.h"
#include "platform/host/host_tty.h"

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
  // The command gets the terminal as the user's shell left it, and Ctrl-C
  // while it runs is its own.
  RestoreTerminal();
  DosCommandRunner runner(ExecutableFolder());
  int code = runner.RunInterpreted(line);
  ResumeRawTerminal();
  return int16_t(code);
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
