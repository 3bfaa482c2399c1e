#include "support/tmux_pane.h"

#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::ShellQuote;

enum : int { kPolls = 400, kPollMs = 50 };

std::string Output(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  pclose(f);
  return out;
}

}  // namespace

TmuxPane::TmuxPane(const std::string& socket)
    : tmux_("LC_ALL=C.UTF-8 TERM=xterm tmux -u -S " + ShellQuote(socket) + " -f /dev/null") {}

TmuxPane::~TmuxPane() { Output(tmux_ + " kill-server 2>/dev/null"); }

bool TmuxPane::Available() { return system("command -v tmux >/dev/null 2>&1") == 0; }

void TmuxPane::Start(const std::string& dir, const std::string& script) {
  Output(tmux_ + " new-session -d -x 80 -y 25 -c " + ShellQuote(dir) + " " + ShellQuote("sh " + ShellQuote(script)));
}

std::string TmuxPane::Screen() const { return Output(tmux_ + " capture-pane -p"); }

void TmuxPane::Keys(const std::string& keys) const { Output(tmux_ + " send-keys " + keys); }

void TmuxPane::Type(const std::string& text) const { Output(tmux_ + " send-keys -l -- " + ShellQuote(text)); }

bool TmuxPane::WaitForText(const std::string& text, std::string* screen) const {
  std::string s;
  for (int i = 0; i < kPolls; ++i) {
    s = Screen();
    if (s.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  if (screen) *screen = s;
  return s.find(text) != std::string::npos;
}

bool WaitUntil(const std::function<bool()>& pred) {
  for (int i = 0; i < kPolls; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  return pred();
}

}  // namespace ko::test
