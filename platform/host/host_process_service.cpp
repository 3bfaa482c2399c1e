#include "platform/host/host_process_service.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/host/interpreter/dos_command_runner.h"
#include "platform/host/host_platform.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/terminal/host_tty.h"

namespace ko::host {

namespace {

// A signal only marks the run as ending: the break handler is called at the
// next DOS service (as DOS checks for Ctrl-C), never inside the signal, as
// the exit path it takes writes files and frees memory.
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

int16_t HostProcess::GetEnv(const char* name, char* out, uint16_t size) {
  std::string text;
  if (!DosEnvValue(state_.files, name, &text)) return -1;
  if (text.size() + 1 > size) return -2;
  memcpy(out, text.c_str(), text.size() + 1);
  return int16_t(text.size());
}

// The host edition's interpreter pairs Shift-JIS bytes: 81h-9Fh, E0h-FCh.
uint8_t HostProcess::DbcsLeadRangeCount() { return 2; }

FarPtr HostProcess::GetVector(uint8_t) { return {}; }

int16_t HostProcess::RunCommand(const char* line) {
  state_.out.Flush();
  state_.err.Flush();
  state_.files.ForgetListings();  // the command may change any folder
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

void HostProcess::Exit(uint8_t code) {
  // A failure the program itself does not report is said in one line.
  if (code != 0 && !end_note_.empty()) state_.err.Write(end_note_.data(), end_note_.size());
  // A command was composed for a launcher that is not there.
  if (code == 0 && own_area_ && state_.memory.Peek8(FarPtr(own_area_, kOwnAreaList)) != 0) {
    std::string text = std::string(program_invocation_short_name) +
                       ": no launcher took the command it left (start it as: launcher --run " +
                       program_invocation_short_name + " ...)\n";
    state_.err.Write(text.data(), text.size());
    code = 1;
  }
  state_.out.Flush();
  state_.err.Flush();
  RestoreTerminal();
  // A launcher that lent an area must not take a run whose hand-off did not
  // reach it for one that handed nothing off.
  const std::string& area = state_.memory.AreaError();
  if (!area.empty()) {
    fprintf(stderr, "%s: the hand-off area of KO_LAUNCHER_AREA cannot be used: %s\n", program_invocation_short_name,
            area.c_str());
    code = 1;
  }
  _exit(code);
}

void HostProcess::SetBreakHandler(BreakHandler fn, void* arg) {
  state_.SetBreakHandler(fn, arg);
  SetEndingSignalsAction(OnSignal);
}

void HostProcess::IgnoreBreak() {
  state_.SetBreakHandler(nullptr, nullptr);
  SetEndingSignalsAction(SIG_IGN);
}

}  // namespace ko::host
