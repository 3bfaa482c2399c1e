// Console input from the host's standard input. At the end of the input
// the keyboard answers ESC, so that a waiting dialog is cancelled instead
// of waiting for ever.
#include "platform/host/terminal/host_console_input.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/terminal/host_tty.h"

namespace ko::host {

namespace {

// A DOS key poll waits this long before it says "no key", so that a
// program polling for a key does not spin; the rest of an escape sequence
// is waited for this long; a terminal's cursor report this long.
enum : int { kKeyPollMs = 10, kEscapeMs = 50, kReplyWaitMs = 2000 };
enum : uint16_t { kEscKey = 0x011B };
enum : uint8_t { kCtrlC = 0x03, kCtrlZ = 0x1A };

int64_t NowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// 1 readable (or closed), 0 nothing within ms (a negative ms: no limit,
// and a signal ends the wait with 0).
int WaitReadable(int fd, int ms) {
  struct pollfd p = {fd, POLLIN, 0};
  int64_t end = NowMs() + ms;
  for (;;) {
    int r = poll(&p, 1, ms);
    if (r >= 0) return r > 0 ? 1 : 0;
    if (errno != EINTR) return 1;  // the read that follows tells what is wrong
    if (ms < 0) return 0;
    ms = int(end - NowMs());
    if (ms < 0) ms = 0;
  }
}

// DOS gives an extended key (character 0, or E0h with a scan code) as 0.
bool IsExtended(const Keystroke& k) {
  uint8_t ch = uint8_t(k.ax);
  return ch == 0 || (ch == 0xE0 && (k.ax >> 8) != 0);
}

}  // namespace

ConsoleInput::ConsoleInput(int fd, bool decode) : fd_(fd), decode_(decode) { closed_ = fcntl(fd, F_GETFD) < 0; }

void ConsoleInput::CursorRequested() {
  if (decode_ && !closed_) ++outstanding_;
}

void ConsoleInput::Fill(int timeout_ms) {
  int64_t deadline = NowMs() + timeout_ms;
  size_t before = queue_.size() + reply_.size();
  while (!closed_) {
    bool got = queue_.size() + reply_.size() != before;
    int64_t left = deadline - NowMs();
    int wait = decoder_.Waiting()          ? kEscapeMs
               : got                       ? 0
               : timeout_ms == kUntilInput ? kUntilInput
               : left < 0                  ? 0
                                           : int(left);
    if (wait != 0 && on_wait_) on_wait_();
    int ready = WaitReadable(fd_, wait);
    if (redraw_ && TakeResumed()) redraw_();
    if (ready == 0) {
      if (!decoder_.Waiting()) return;
      decoder_.Flush();
      TakeDecoded();
      continue;
    }
    uint8_t buf[256];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      closed_ = true;
      decoder_.Flush();
      TakeDecoded();
      return;
    }
    if (!decode_) {
      for (ssize_t i = 0; i < n; ++i) queue_.push_back({buf[i], 0});
      continue;
    }
    decoder_.ExpectReply(outstanding_ > 0);
    decoder_.Feed(buf, size_t(n));
    TakeDecoded();
  }
}

void ConsoleInput::TakeDecoded() {
  for (const Keystroke& k : decoder_.keys) {
    if (suspend_ && uint8_t(k.ax) == kCtrlZ)
      suspend_();
    else
      queue_.push_back(k);
  }
  decoder_.keys.clear();
  for (const std::string& r : decoder_.replies) {
    if (outstanding_ > 0) --outstanding_;
    if (abandoned_ > 0) {
      --abandoned_;  // late: its request has had its answer
      continue;
    }
    reply_ += r;
  }
  decoder_.replies.clear();
}

bool ConsoleInput::Front(Keystroke* k) {
  if (!queue_.empty()) {
    *k = queue_.front();
    return true;
  }
  *k = {kEscKey, 0};
  return closed_;
}

Keystroke ConsoleInput::Pop() {
  Keystroke k;
  Front(&k);
  if (!queue_.empty()) queue_.pop_front();
  shift_ = uint8_t(held_ | k.shift);
  return k;
}

void ConsoleInput::WaitForKey() {
  while (queue_.empty() && !closed_) Fill(kUntilInput);
}

bool ConsoleInput::Peek(uint16_t* ax) {
  if (queue_.empty()) Fill(kUntilInput);
  Keystroke k;
  if (!Front(&k)) {
    shift_ = held_;
    return false;
  }
  *ax = k.ax;
  return true;
}

uint16_t ConsoleInput::Read() {
  WaitForKey();
  return Pop().ax;
}

int16_t ConsoleInput::DirectInput() {
  if (reply_.empty() && !reply_end_ && outstanding_ > abandoned_) {
    int64_t deadline = NowMs() + kReplyWaitMs;
    while (reply_.empty() && outstanding_ > abandoned_ && !closed_) {
      int64_t left = deadline - NowMs();
      if (left <= 0) {
        abandoned_ = outstanding_;  // the terminal does not answer
        break;
      }
      Fill(int(left));
    }
  }
  // The reply first, ahead of any key typed meanwhile, and then one
  // "nothing", so that it is read whole and alone.
  if (!reply_.empty()) {
    uint8_t b = uint8_t(reply_[0]);
    reply_.erase(0, 1);
    reply_end_ = reply_.empty();
    return b;
  }
  if (reply_end_) {
    reply_end_ = false;
    return -1;
  }
  if (scan_after_zero_ >= 0) {
    int16_t s = scan_after_zero_;
    scan_after_zero_ = -1;
    return s;
  }
  if (queue_.empty()) Fill(kKeyPollMs);
  if (queue_.empty()) {
    shift_ = held_;
    // A closed input alternates ESC and nothing: a wait for a key ends,
    // and so does a loop that reads until nothing comes.
    if (closed_ && (esc_given_ = !esc_given_)) return 0x1B;
    return -1;
  }
  return InputNoEcho();
}

uint8_t ConsoleInput::InputNoEcho() {
  if (scan_after_zero_ >= 0) {
    uint8_t s = uint8_t(scan_after_zero_);
    scan_after_zero_ = -1;
    return s;
  }
  WaitForKey();
  Keystroke k = Pop();
  if (!IsExtended(k)) return uint8_t(k.ax);
  scan_after_zero_ = int16_t(k.ax >> 8);
  return 0;
}

bool ConsoleInput::Ready() {
  if (scan_after_zero_ >= 0) return true;
  if (queue_.empty()) Fill(0);
  if (!queue_.empty() || closed_) return true;
  shift_ = held_;
  return false;
}

bool ConsoleInput::TakeBreak() {
  // Only a terminal is a keyboard to look at: input from a file or pipe is
  // read when a key is asked for, and what nobody asks for is left to
  // whoever reads it next.
  if (decode_) Fill(0);
  for (const Keystroke& k : queue_) {
    if (k.ax == kCtrlC) {
      queue_.clear();
      scan_after_zero_ = -1;
      return true;
    }
  }
  return false;
}

}  // namespace ko::host
