// Ctrl+Z in a terminal: the shell gets the terminal as it was found, with
// the cursor on a line of its own below everything, and when the job goes
// on the screen is cleared and what the run had drawn is drawn again, so
// that the window stands where it stood.

#include "platform/host/host_state.h"
#include "platform/host/terminal/host_tty.h"
#include "platform/host/posix/write_all.h"

namespace ko::host {

namespace {

// Plain colours, the cursor shown, on a new line below the last row.
const char kLeave[] = "\x1b[0m\x1b[?25h\x1b[999;1H\r\n";
const char kClear[] = "\x1b[H\x1b[2J";

void Send(int fd, const std::string& bytes) { WriteAll(fd, bytes.data(), bytes.size()); }

}  // namespace

void HostState::Suspend() {
  out.Send();
  err.Send();
  Send(err.Converts() ? kStdErr : kStdOut, kLeave);
  SuspendTerminal();
  if (TakeResumed()) Redraw();
}

void HostState::Redraw() {
  if (!screen.Whole()) return;
  Send(err.Converts() ? kStdErr : kStdOut, kClear + screen.Bytes());
}

}  // namespace ko::host
