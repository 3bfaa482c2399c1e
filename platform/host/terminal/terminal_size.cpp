#include "platform/host/terminal/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace ko::host {

uint16_t TerminalColumns(int fd) {
  struct winsize ws = {};
  if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &ws) != 0) return 0;
  return ws.ws_col;
}

}  // namespace ko::host
