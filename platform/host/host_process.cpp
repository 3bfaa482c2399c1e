// The host platform's processes: the command interpreter, the exit, and
// Ctrl-C.
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/host/interpreter/dos_command_runner.h"
#include "platform/host/host_platform.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/terminal/host_tty.h"

namespace ko::host {

namespace {

// The one break handler of the process, called at the next DOS service
// after a signal (as DOS checks for Ctrl-C), never inside the signal: the
// exit path it takes writes files and frees memory.
BreakHandler g_break_fn = nullptr;
void* g_break_arg = nullptr;

void OnSignal(int) { g_run_ending = 1; }

// Where the hand-off begins in an area.
enum : uint16_t { kOwnAreaList = 0x80 };

// Ctrl-C, and the signals that end a run from outside: the exit path puts
// back what the run changed (the tag file's stamp).
void SetEndingSignalsAction(void (*action)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = action;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

}  // namespace

int16_t HostPlatform::RunCommand(const char* line) {
  out_.Flush();
  err_.Flush();
  files_.ForgetListings();  // the command may change any folder
  // The command gets the terminal as the user's shell left it, and Ctrl-C
  // while it runs is its own.
  DosCommandRunner runner(ExecutableFolder());
  // A COMSPEC that names no program: the interpreter cannot be started,
  // which the program reports.
  const char* comspec = getenv("COMSPEC");
  std::string error;
  if (comspec && *comspec && runner.ProgramPath(CommandWord{comspec, false}, &error).empty()) return -1;
  RestoreTerminal();
  int code = runner.RunInterpreted(line);
  ResumeRawTerminal();
  return int16_t(code);
}

void HostPlatform::Exit(uint8_t code) {
  // A failure the program itself does not report is said in one line.
  if (code != 0 && !end_note_.empty()) err_.Write(end_note_.data(), end_note_.size());
  // A command was composed for a launcher that is not there.
  if (code == 0 && own_area_ && memory_.Peek8(FarPtr(own_area_, kOwnAreaList)) != 0) {
    std::string text = std::string(program_invocation_short_name) +
                       ": no launcher took the command it left (start it as: launcher --run " +
                       program_invocation_short_name + " ...)\n";
    err_.Write(text.data(), text.size());
    code = 1;
  }
  out_.Flush();
  err_.Flush();
  RestoreTerminal();
  // A launcher that lent an area must not take a run whose hand-off did not
  // reach it for one that handed nothing off.
  const std::string& area = memory_.AreaError();
  if (!area.empty()) {
    fprintf(stderr, "%s: the hand-off area of KO_LAUNCHER_AREA cannot be used: %s\n", program_invocation_short_name,
            area.c_str());
    code = 1;
  }
  _exit(code);
}

void HostPlatform::SetBreakHandler(BreakHandler fn, void* arg) {
  g_break_fn = fn;
  g_break_arg = arg;
  SetEndingSignalsAction(OnSignal);
}

void HostPlatform::IgnoreBreak() {
  g_break_fn = nullptr;
  SetEndingSignalsAction(SIG_IGN);
}

void HostPlatform::CheckSignal() {
  if (g_break_fn && g_run_ending) g_break_fn(g_break_arg);
}

void HostPlatform::CheckBreak() {
  CheckSignal();
  if (g_break_fn && in_.TakeBreak()) g_break_fn(g_break_arg);
}

}  // namespace ko::host
