// The host command interpreter: built-in changes of drive and directory,
// and programs started directly, with their words mapped and their
// streams redirected.
#include "platform/host/interpreter/dos_command_runner.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/files/dos_names.h"
#include "platform/sjis.h"
#include "platform/host/files/dos_free_drive.h"
#include "platform/host/interpreter/dos_program_search.h"
#include "platform/host/posix/host_spawn.h"

extern char** environ;

namespace ko::host {

namespace {

const char kNullDevice[] = "/dev/null";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(const std::string& text) { return text.size() >= 2 && IsLetter(text[0]) && text[1] == ':'; }

// A backslash of its own, not the second byte of a double-byte character.
bool HasBackslash(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(uint8_t(text[i]))) {
      ++i;
    } else if (text[i] == '\\') {
      return true;
    }
  }
  return false;
}

// A word the program is to get as a host path: a drive and colon first,
// or a backslash in a word that is no switch ('-', '/') and no archive
// member ('+'). Quoted words stay as written.
bool IsDosPathWord(const CommandWord& w) {
  if (w.quoted || w.text.empty()) return false;
  if (HasDrive(w.text)) return true;
  char first = w.text[0];
  return first != '-' && first != '/' && first != '+' && HasBackslash(w.text);
}

bool UnmappedDrive(const DosFileSystem& fs, const std::string& text, std::string* error) {
  if (!HasDrive(text) || !fs.ToHostPath(text.substr(0, 2).c_str()).empty()) return false;
  char up = char(text[0] & ~0x20);
  *error = std::string("drive ") + up + ": is not mapped to a folder (DOSDRIVE_" + up + ")";
  return true;
}

// What to do about a program the built-in function keys name but the host
// edition does not have; empty for any other name.
std::string MissingProgramHint(const std::string& name) {
  std::string base = UpperName(name.substr(name.rfind('/') + 1));
  base = base.substr(0, base.find('.'));
  if (base != "SIFTR") return std::string();
  return "; SIFTR, the grep-like tool of the built-in F1 (SIFTR -n ...) and Shift+F1 (SIFTR -?), is not part of the "
         "host edition: bind those keys to KO in a KOJ.CFG beside kojrun (the README's \"Function keys\" shows one)";
}

// The name of the last part of a DOS path without its extension.
std::string DeviceName(const std::string& text) {
  std::vector<std::string> parts = SplitDosPath(HasDrive(text) ? text.substr(2) : text);
  if (parts.empty()) return std::string();
  std::string last = parts.back();
  return UpperName(last.substr(0, last.find('.')));
}

// DOS's character devices the host edition has no counterpart for: a
// redirection to one would otherwise make a regular file of that name.
bool IsUnmappedDevice(const std::string& name) {
  if (name == "AUX" || name == "PRN") return true;
  bool numbered = name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0);
  return numbered && name[3] >= '1' && name[3] <= '9';
}

// A redirection's file, opened without waiting on a FIFO, and for output
// never through a link in its last part (as the file layer writes); only a
// regular file (or the null device NUL stands for) is taken. -1 after *error.
int OpenRedirection(const std::string& host, bool output, bool append, std::string* error) {
  int flags = output ? O_WRONLY | O_CREAT | O_NOFOLLOW | (append ? O_APPEND : 0) : O_RDONLY;
  int fd = open(host.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    int err = errno;
    *error = err == ELOOP ? "it is a symbolic link" : err == ENXIO ? "it is not a regular file" : strerror(err);
    return -1;
  }
  struct stat st;
  bool null_device = host == kNullDevice;
  if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || null_device)) {
    *error = "it is not a regular file";
  } else if (output && !append && !null_device && ftruncate(fd, 0) != 0) {
    *error = strerror(errno);
  } else if (fcntl(fd, F_SETFL, output && append ? O_APPEND : 0) != 0) {
    *error = strerror(errno);
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

// Descriptors opened for one line, closed when it has run.
struct Descriptors {
  std::vector<int> fds;
  ~Descriptors() {
    for (int fd : fds) close(fd);
  }
  int Add(int fd) {
    if (fd >= 0) fds.push_back(fd);
    return fd;
  }
};

// What one program of the line is started with.
struct Launch {
  std::string program;
  std::vector<std::string> args;
  int in = -1, out = -1;  // -1: the stream the interpreter has
};

// Starts every program of the line in the folder cwd, then waits for all;
// the exit code of the last. Ctrl-C meanwhile is theirs alone.
int Start(const std::vector<Launch>& launches, const std::string& cwd, Descriptors* fds) {
  fflush(nullptr);
  struct sigaction ign = {}, old;
  ign.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ign, &old);
  std::vector<pid_t> pids;
  int code = kRunnerFailed;
  for (const Launch& l : launches) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (l.in >= 0) posix_spawn_file_actions_adddup2(&actions, l.in, 0);
    if (l.out >= 0) posix_spawn_file_actions_adddup2(&actions, l.out, 1);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> argv;
    for (const std::string& a : l.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int err = SpawnWithOwnInterrupt(&pid, l.program.c_str(), argv.data(), environ, false, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
      RunnerMessage("cannot run " + l.program + ": " + strerror(err));
      break;
    }
    pids.push_back(pid);
  }
  // The programs hold their ends of the pipes now; a reader sees the end
  // of its input once the writer before it ends.
  for (int fd : fds->fds) close(fd);
  fds->fds.clear();
  for (size_t i = 0; i < pids.size(); ++i) {
    int c = WaitForExit(pids[i]);
    if (c < 0) c = kRunnerFailed;
    if (i + 1 == launches.size()) code = c;
  }
  sigaction(SIGINT, &old, nullptr);
  return code;
}

}  // namespace

void RunnerMessage(const std::string& text) {
  std::string line = "command: " + text + "\n";
  ssize_t ignored = write(2, line.data(), line.size());
  (void)ignored;
}

DosCommandRunner::DosCommandRunner(const std::string& own_folder) : own_folder_(own_folder) {
  files_.MapDrivesFromEnvironment();
  std::string folder;
  if (!SetCurrentFromWorkingFolder(files_, &folder)) unplaced_folder_ = folder;
  if (folder[0] == '/') start_folder_ = folder;
}

std::string DosCommandRunner::CurrentHostFolder() const { return files_.ToHostPath("."); }

bool DosCommandRunner::HostWord(const CommandWord& word, std::string* out, std::string* error) const {
  if (!IsDosPathWord(word)) {
    *out = word.text;
    return true;
  }
  if (UnmappedDrive(files_, word.text, error)) return false;
  size_t member = word.text.find(';');
  std::string path = word.text.substr(0, member);
  *out = files_.ToHostPath(path.c_str());
  if (out->empty()) {
    *error = "no drive holds " + word.text;
    return false;
  }
  if (member != std::string::npos) *out += word.text.substr(member);
  return true;
}

bool DosCommandRunner::TargetPath(const CommandWord& target, std::string* host, std::string* error) const {
  const std::string& text = target.text;
  if (text.empty()) {
    *error = "a redirection names an empty file name";
    return false;
  }
  std::string device = DeviceName(text);
  if (device == "NUL") {
    *host = kNullDevice;
  } else if (IsUnmappedDevice(device)) {
    *error = "the device " + device + " is not available on the host";
    return false;
  } else if (device == "CON") {
    host->clear();
  } else if (text[0] == '/') {
    *host = text;
  } else if (UnmappedDrive(files_, text, error)) {
    return false;
  } else {
    *host = files_.ToHostPath(text.c_str());
  }
  return true;
}

int DosCommandRunner::RunTail(const std::string& tail) {
  std::string text;
  if (!CommandTailText(tail, &text)) {
    RunnerMessage("not a command tail (it begins with /C): " + tail);
    return kRunnerFailed;
  }
  return RunInterpreted(text);
}

bool DosCommandRunner::Placed() const {
  if (unplaced_folder_.empty()) return true;
  RunnerMessage(UnplacedFolderText(unplaced_folder_));
  return false;
}

int DosCommandRunner::RunLine(const std::string& line) {
  if (!Placed()) return kRunnerFailed;
  // The lines before may have changed any folder.
  files_.ForgetListings();
  std::vector<CommandStage> stages;
  std::string error;
  if (!ParseCommandLine(line, &stages, &error)) {
    RunnerMessage(error + ": " + line);
    return kRunnerFailed;
  }
  if (stages.empty()) return 0;
  int code;
  if (stages.size() == 1 && RunBuiltIn(stages[0], &code)) return code;
  return RunPrograms(stages);
}

bool DosCommandRunner::RunBuiltIn(const CommandStage& stage, int* code) {
  const CommandWord& first = stage.words[0];
  if (first.quoted) return false;
  std::string word = UpperName(first.text);
  *code = 0;
  if (word.size() == 2 && HasDrive(word)) {
    if (!files_.SelectDrive(uint8_t(word[0] - 'A'))) {
      RunnerMessage("drive " + word + " is not mapped to a folder (DOSDRIVE_" + word[0] + ")");
      *code = kRunnerFailed;
    }
    return true;
  }
  // "CD", "CHDIR", and the forms that run on into the path ("CD..", "CD\X").
  std::string arg;
  bool cd = false;
  for (const char* name : {"CD", "CHDIR"}) {
    size_t n = strlen(name);
    if (word == name) {
      cd = true;
      if (stage.words.size() > 1) arg = stage.words[1].text;
    } else if (word.compare(0, n, name) == 0 && (word[n] == '.' || word[n] == '\\')) {
      cd = true;
      arg = first.text.substr(n);
    }
  }
  if (!cd) return false;
  if (arg.empty() || (arg.size() == 2 && HasDrive(arg))) {
    // Without a directory: the current directory of the drive, as CD shows it.
    uint8_t drive = arg.empty() ? files_.CurrentDrive() : uint8_t((arg[0] & ~0x20) - 'A');
    char dir[64];
    if (files_.CurrentDir(uint8_t(drive + 1), dir) != 0) {
      RunnerMessage("drive " + arg + " is not mapped to a folder");
      *code = kRunnerFailed;
      return true;
    }
    printf("%c:\\%s\n", char('A' + drive), dir);
    fflush(stdout);
    return true;
  }
  if (!files_.ChangeDir(arg.c_str())) {
    RunnerMessage("no such directory: " + arg);
    *code = kRunnerFailed;
  }
  return true;
}

std::string DosCommandRunner::ProgramPath(const CommandWord& word, std::string* error) const {
  std::string name;
  if (!HostWord(word, &name, error)) return std::string();
  std::string found;
  if (name.find('/') == std::string::npos) {
    std::vector<std::string> folders = {own_folder_};
    for (const std::string& f : PathFolders(getenv("PATH"), start_folder_)) folders.push_back(f);
    found = FindProgram(folders, name);
  } else {
    if (name[0] != '/') name = JoinHost(CurrentHostFolder(), name);
    size_t slash = name.rfind('/');
    found = FindInFolder(slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1));
  }
  if (found.empty()) {
    *error = word.text + ": no such program in " + own_folder_ + " or on PATH" + MissingProgramHint(name);
  }
  return found;
}

int DosCommandRunner::RunInterpreted(const std::string& line) {
  const char* comspec = getenv("COMSPEC");
  if (!comspec || !*comspec) return RunLine(line);
  if (!Placed()) return kRunnerFailed;
  std::string error;
  Launch l;
  l.program = ProgramPath(CommandWord{comspec, false}, &error);
  if (l.program.empty()) {
    RunnerMessage("COMSPEC: " + error);
    return kRunnerNoProgram;
  }
  l.args = {l.program, "/C", line};
  Descriptors none;
  return Start({l}, CurrentHostFolder(), &none);
}

int DosCommandRunner::RunPrograms(const std::vector<CommandStage>& stages) {
  Descriptors fds;
  std::vector<Launch> launches(stages.size());
  std::string error;
  std::string cwd = CurrentHostFolder();
  for (size_t i = 0; i < stages.size(); ++i) {
    const CommandStage& st = stages[i];
    Launch& l = launches[i];
    l.program = ProgramPath(st.words[0], &error);
    if (l.program.empty()) {
      RunnerMessage(error);
      return kRunnerNoProgram;
    }
    l.args.push_back(l.program);
    for (size_t w = 1; w < st.words.size(); ++w) {
      std::string arg;
      if (!HostWord(st.words[w], &arg, &error)) {
        RunnerMessage(error);
        return kRunnerFailed;
      }
      // A quoted argument that would read as a switch keeps its quotes, so
      // that the program can tell it is text (a search text "-v").
      const CommandWord& word = st.words[w];
      bool switch_like = word.quoted && !arg.empty() && (arg[0] == '-' || arg[0] == '/');
      l.args.push_back(switch_like ? '"' + arg + '"' : arg);
    }
    if (st.has_input || st.has_output) {
      std::string in, out;
      if ((st.has_input && !TargetPath(st.input, &in, &error)) ||
          (st.has_output && !TargetPath(st.output, &out, &error))) {
        RunnerMessage(error);
        return kRunnerFailed;
      }
      if (!in.empty() && (l.in = fds.Add(OpenRedirection(in, false, false, &error))) < 0) {
        RunnerMessage("cannot read " + st.input.text + ": " + error);
        return kRunnerFailed;
      }
      if (!out.empty() && (l.out = fds.Add(OpenRedirection(out, true, st.append, &error))) < 0) {
        RunnerMessage("cannot write " + st.output.text + ": " + error);
        return kRunnerFailed;
      }
    }
  }
  // Pipes between neighbours, unless a redirection names the stream.
  for (size_t i = 0; i + 1 < launches.size(); ++i) {
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) {
      RunnerMessage(std::string("cannot make a pipe: ") + strerror(errno));
      return kRunnerFailed;
    }
    fds.Add(p[0]);
    fds.Add(p[1]);
    if (launches[i].out < 0) launches[i].out = p[1];
    if (launches[i + 1].in < 0) launches[i + 1].in = p[0];
  }
  return Start(launches, cwd, &fds);
}

}  // namespace ko::host
