// The simulated machine's life cycle: the temporary C: drive, the run that
// ends through Exit, the environment, captured output and the command
// interpreter.
#include "platform/sim/sim_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/host/files/dos_names.h"
#include "platform/sim/sim_impl.h"
#include "platform/sim/sim_key_names.h"

namespace ko::sim {

std::string MakeTempRoot() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ko_sim_XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
  return pattern;
}

namespace {

// Removes every entry below the folder open as dir other than the folders
// themselves, then closes dir. The names are read with getdents64 into a
// buffer on the stack: this runs once per fuzzer input.
void RemoveFilesBelow(int dir) {
  if (dir < 0) return;
  enum : size_t { kBufferSize = 4096 };
  alignas(dirent64) char buf[kBufferSize];
  std::vector<std::string> files, folders;
  for (ssize_t n; (n = getdents64(dir, buf, sizeof buf)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buf + at);
      at += e->d_reclen;
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = e->d_type;
      struct stat st;
      if (type == DT_UNKNOWN && fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        type = DT_DIR;
      (type == DT_DIR ? folders : files).push_back(name);
    }
  }
  for (const std::string& f : files) unlinkat(dir, f.c_str(), 0);
  for (const std::string& f : folders)
    RemoveFilesBelow(openat(dir, f.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  close(dir);
}

}  // namespace

SimPlatform::~SimPlatform() {
  std::error_code ec;
  std::filesystem::remove_all(impl_->root, ec);
}

int SimPlatform::Run(const std::function<void()>& body) {
  int code = -1;
  try {
    body();
  } catch (const SimExit& e) {
    code = e.code;
  } catch (const SimInputExhausted&) {
    impl_->input_exhausted = true;
    code = kRunOutOfInput;
  }
  // As a process's end: the run's file locks and remembered times go.
  impl_->fs.EndRun();
  return code;
}

void SimPlatform::Reset() {
  Impl& m = *impl_;
  for (int16_t h = host::kFirstFileHandle; h < host::kFirstFileHandle + host::kMaxOpenFiles; ++h) files->Close(h);
  m.fs.EndRun();
  m.fs.ForgetListings();
  // The files go; the folders stay, so that a test that makes the same
  // folders each time finds them (and pays no more for them).
  RemoveFilesBelow(open(m.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  m.fs.SetCurrent(2, "");
  m.env.clear();
  ClearOutput();
  SetStdin("");
  m.break_fn = nullptr;
  m.break_arg = nullptr;
  m.break_ignored = false;
  m.input_exhausted = false;
  commands.clear();
  on_command = nullptr;
  faults.Clear();
  m.mem.FailAlloc(false);
  SetMachine(m.model);
}

bool SimPlatform::InputExhausted() const { return impl_->input_exhausted; }

void SimPlatform::SetEnv(const std::string& name, const std::string& value) { impl_->env[UpperAscii(name)] = value; }

void SimPlatform::UnsetEnv(const std::string& name) { impl_->env.erase(UpperAscii(name)); }

int16_t SimPlatform::GetEnv(const char* name, char* out, uint16_t size) {
  auto it = impl_->env.find(UpperAscii(name));
  if (it == impl_->env.end()) return -1;
  const std::string& v = it->second;
  if (v.size() + 1 > size) return -2;
  v.copy(out, v.size());
  out[v.size()] = 0;
  return int16_t(v.size());
}

uint8_t SimPlatform::DbcsLeadRangeCount() { return impl_->dbcs_ranges; }
void SimPlatform::SetDbcsLeadRangeCount(uint8_t n) { impl_->dbcs_ranges = n; }

std::string SimPlatform::Stdout() const { return impl_->out; }
std::string SimPlatform::Stderr() const { return impl_->err; }
std::string SimPlatform::ConsoleBytes() const { return impl_->console; }

void SimPlatform::ClearOutput() {
  impl_->out.clear();
  impl_->err.clear();
  impl_->console.clear();
}

void SimPlatform::SetStdin(const std::string& bytes) {
  impl_->in = bytes;
  impl_->in_pos = 0;
}

int16_t SimPlatform::RunCommand(const char* line) {
  commands.push_back(line);
  return on_command ? on_command(line) : 0;
}

void SimPlatform::Exit(uint8_t code) { throw SimExit{code}; }

void SimPlatform::SetBreakHandler(BreakHandler fn, void* arg) {
  impl_->break_fn = fn;
  impl_->break_arg = arg;
}

void SimPlatform::IgnoreBreak() { impl_->break_ignored = true; }

bool SimPlatform::BreakIgnored() const { return impl_->break_ignored; }

void SimPlatform::PressCtrlC() {
  if (impl_->break_ignored || !impl_->break_fn) return;
  impl_->break_fn(impl_->break_arg);
}

}  // namespace ko::sim
