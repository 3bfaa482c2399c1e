// The simulated machine's life cycle: the temporary C: drive, the run that
// ends through Exit, the environment, captured output and the command
// interpreter.
#include "platform/sim/sim_platform.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/sim/sim_impl.h"
#include "platform/sim/sim_key_names.h"

namespace ko::sim {

std::string MakeTempRoot() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ko_sim_XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
  return pattern;
}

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

bool SimPlatform::InputExhausted() const { return impl_->input_exhausted; }

void SimPlatform::SetEnv(const std::string& name, const std::string& value) {
  impl_->env[UpperAscii(name)] = value;
}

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
