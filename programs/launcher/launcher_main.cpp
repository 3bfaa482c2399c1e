// The host launcher: lends PROGRAM a hand-off area (a file standing for
// segment 1A20h, offsets 0000h to 013Fh), runs it with the "*" switch, and
// then prints, dumps or runs the records PROGRAM left at offset 0080h.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/handoff_area.h"
#include "platform/host/interpreter/dos_command_runner.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/posix/host_process_start.h"
#include "platform/host/posix/host_spawn.h"
#include "platform/host/terminal/host_terminal.h"
#include "platform/host/segment_switch.h"

extern char** environ;

namespace {

using ko::kAreaFill;
using ko::kAreaListStart;
using ko::kAreaSize;

const uint16_t kSegment = 0x1A20;

enum class Mode { kPrint, kHex, kRun };

const char kUsage[] =
    "usage: launcher [--print | --hex | --run] PROGRAM [ARGS...]\n"
    "Lends PROGRAM a hand-off area (segment 1A20h), runs PROGRAM -*AJB@ ARGS...,\n"
    "then takes the records PROGRAM left at offset 0080h:\n"
    "  --print  prints each record as one line (the default; Shift-JIS as UTF-8\n"
    "           on a terminal)\n"
    "  --hex    dumps the 192 bytes of the area\n"
    "  --run    runs the records in order through the command interpreter\n"
    "           (build/command's rules, no shell; COMSPEC, when set, names\n"
    "           another, run as COMSPEC /C TEXT); a change of drive or\n"
    "           directory holds for the records after it\n"
    "           and stops at the first that fails (a program that cannot start or\n"
    "           ends with another code than 0)\n"
    "  --help   this text\n"
    "Exit code: PROGRAM's; else the code of the record that failed, 1 for a list\n"
    "without its end record or output that cannot be written, 127 when PROGRAM\n"
    "cannot be started, 2 for a bad command line (an argument -* among them: the\n"
    "hand-off segment is the launcher's own).\n";

int Usage() {
  fputs(kUsage, stderr);
  return 2;
}

// The area file's name while it exists, and PROGRAM while it runs: what a
// SIGHUP or SIGTERM has to clean up.
char g_area_path[4096];
volatile pid_t g_child = 0;

// Removes the area file, hands the signal on to PROGRAM, and ends the
// launcher by it (only async-signal-safe calls).
void OnEndingSignal(int sig) {
  if (g_area_path[0]) unlink(g_area_path);
  if (g_child > 0) kill(g_child, sig);
  signal(sig, SIG_DFL);
  raise(sig);
}

void RemoveAreaFile() {
  if (g_area_path[0]) unlink(g_area_path);
  g_area_path[0] = '\0';
}

// Runs argv with the extra environment entry; its exit status, 128 + the
// signal that ended it, or -1 when it could not be started.
int Spawn(const std::vector<std::string>& args, const std::string& env_entry) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  std::string key = env_entry.substr(0, env_entry.find('=') + 1);
  for (char** e = environ; *e; ++e) {
    if (key.empty() || strncmp(*e, key.c_str(), key.size()) != 0) envp.push_back(*e);
  }
  if (!env_entry.empty()) envp.push_back(const_cast<char*>(env_entry.c_str()));
  envp.push_back(nullptr);

  // Ctrl-C belongs to the program; the launcher carries on after it.
  pid_t pid;
  int err = ko::host::SpawnWithOwnInterrupt(&pid, argv[0], argv.data(), envp.data(), true);
  if (err != 0) {
    fprintf(stderr, "launcher: cannot run %s: %s\n", argv[0], strerror(err));
    return -1;
  }
  g_child = pid;
  int code = ko::host::WaitForExit(pid);
  g_child = 0;
  return code;
}

// The records from offset 0080h: false when no end record comes within
// the area.
bool ReadRecords(const uint8_t* area, std::vector<std::string>* records) {
  size_t pos = kAreaListStart;
  while (pos < kAreaSize) {
    size_t len = area[pos];
    if (len == 0) return true;
    if (pos + 1 + len > kAreaSize) return false;
    records->push_back(std::string(reinterpret_cast<const char*>(area + pos + 1), len));
    pos += 1 + len;
  }
  return false;
}

std::string WithoutCrLf(const std::string& text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text.substr(0, text.size() - 2);
  return text;
}

// False when standard output cannot take the dump.
bool Dump(const uint8_t* area) {
  for (size_t off = kAreaListStart; off < kAreaSize; off += 16) {
    printf("%04zX:", off);
    for (size_t i = 0; i < 16; ++i) printf(" %02X", area[off + i]);
    printf("\n");
  }
  return fflush(stdout) == 0 && !ferror(stdout);
}

// The records in order through one interpreter, so that a change of drive
// or directory holds for the records after it (each through COMSPEC when
// it names another); the commands keep the launcher's standard input. The
// first record that fails ends the run, since the records after it rely
// on it (a search's results, a folder): its exit code, else 0.
int RunRecords(const std::vector<std::string>& records) {
  setenv(ko::host::kLauncherRecordsVariable, "1", 1);
  ko::host::DosCommandRunner runner(ko::host::ExecutableFolder());
  for (size_t i = 0; i < records.size(); ++i) {
    int code = runner.RunTail(records[i]);
    if (code == 0) continue;
    std::string rest = i + 1 < records.size() ? "; the records after it were not run" : "";
    std::string text = "launcher: record " + std::to_string(i + 1) + " (" + WithoutCrLf(records[i]) +
                       ") failed with exit code " + std::to_string(code) + rest + "\n";
    // The record's Shift-JIS in the terminal's encoding.
    ko::host::TerminalWriter err(2);
    err.Write(text.data(), text.size());
    err.Flush();
    return code;
  }
  return 0;
}

// The records, one a line; Shift-JIS shown as UTF-8 on a terminal. False
// when standard output cannot take them.
bool PrintRecords(const std::vector<std::string>& records) {
  ko::host::TerminalWriter out(1);
  bool ok = true;
  for (const std::string& r : records) {
    std::string text = WithoutCrLf(r) + "\n";
    ok = out.Write(text.data(), text.size()) && ok;
  }
  ok = out.Send() && ok;
  out.Flush();
  return ok;
}

int CannotWrite() {
  fprintf(stderr, "launcher: cannot write the records to standard output: %s\n", strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  ko::host::PrepareProcess();
  Mode mode = Mode::kPrint;
  int i = 1;
  for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
    if (strcmp(argv[i], "--print") == 0) {
      mode = Mode::kPrint;
    } else if (strcmp(argv[i], "--hex") == 0) {
      mode = Mode::kHex;
    } else if (strcmp(argv[i], "--run") == 0) {
      mode = Mode::kRun;
    } else if (strcmp(argv[i], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  // Another segment among the arguments would send PROGRAM's list to
  // memory the launcher never reads.
  for (int a = i + 1; a < argc; ++a) {
    if (ko::host::IsSegmentSwitch(argv[a])) {
      fprintf(stderr, "launcher: %s: the hand-off segment is the launcher's own; leave this argument out\n", argv[a]);
      return 2;
    }
  }

  const char* tmpdir = getenv("TMPDIR");
  std::string path = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/launcher-area-XXXXXX";
  // Close-on-exec: PROGRAM reaches the area through its name, and no
  // command run later inherits it.
  struct sigaction ending = {};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  // Blocked until the name is noted, so that no signal leaves the file.
  sigset_t block, old_mask;
  sigemptyset(&block);
  sigaddset(&block, SIGHUP);
  sigaddset(&block, SIGTERM);
  sigprocmask(SIG_BLOCK, &block, &old_mask);
  for (int sig : {SIGHUP, SIGTERM}) sigaction(sig, &ending, nullptr);
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0 && path.size() < sizeof g_area_path) memcpy(g_area_path, path.c_str(), path.size() + 1);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  uint8_t area[kAreaSize];
  memset(area, kAreaFill, sizeof area);
  if (fd < 0 || !g_area_path[0] || pwrite(fd, area, sizeof area, 0) != ssize_t(sizeof area)) {
    fprintf(stderr, "launcher: cannot make the hand-off area file: %s\n", strerror(errno));
    if (fd >= 0) unlink(path.c_str());
    return 1;
  }

  std::vector<std::string> args = {argv[i], ko::host::SegmentSwitch(kSegment)};
  args.insert(args.end(), argv + i + 1, argv + argc);
  char seg[8];
  snprintf(seg, sizeof seg, "%04X", kSegment);
  signal(SIGINT, SIG_IGN);  // the launcher outlives a Ctrl-C of its commands
  // The terminal comes back as it was however PROGRAM ends, a crash or a
  // kill included.
  struct termios tty;
  bool have_tty = isatty(0) && tcgetattr(0, &tty) == 0;
  int code = Spawn(args, std::string("KO_LAUNCHER_AREA=") + seg + ":" + path);
  if (have_tty) tcsetattr(0, TCSADRAIN, &tty);

  ssize_t got = pread(fd, area, sizeof area, 0);
  close(fd);
  RemoveAreaFile();
  if (code < 0) return 127;
  if (got != ssize_t(sizeof area)) {
    fputs("launcher: the hand-off area file was cut short\n", stderr);
    return code != 0 ? code : 1;
  }

  if (mode == Mode::kHex) return Dump(area) ? code : CannotWrite();
  if (area[kAreaListStart] == kAreaFill) return code;  // nothing was handed off
  std::vector<std::string> records;
  if (!ReadRecords(area, &records)) {
    fputs("launcher: no well-formed list in the hand-off area (no end record within 192 bytes)\n", stderr);
    return code != 0 ? code : 1;
  }
  if (fflush(stdout) != 0) return CannotWrite();
  if (mode == Mode::kPrint) return PrintRecords(records) ? code : CannotWrite();
  int failed = RunRecords(records);
  return failed != 0 ? failed : code;
}
