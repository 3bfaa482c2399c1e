// Console input from the host's standard input, as bytes. At the end of
// the input the console answers ESC, so that a waiting dialog is cancelled
// instead of waiting for ever.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "platform/host/host_platform.h"

namespace ko::host {

namespace {

enum : uint8_t { kEndOfInput = 27 };

bool InputReady() {
  struct pollfd p = {0, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  return r > 0;
}

// A blocking read of one byte; ESC at the end of the input.
uint8_t ReadByte() {
  uint8_t c;
  for (;;) {
    ssize_t r = read(0, &c, 1);
    if (r == 1) return c;
    if (r < 0 && errno == EINTR) continue;
    return kEndOfInput;
  }
}

}  // namespace

int16_t HostPlatform::DirectConsoleInput() { return InputReady() ? ReadByte() : -1; }

uint8_t HostPlatform::ConsoleInputNoEcho() { return ReadByte(); }

bool HostPlatform::ConsoleInputReady() { return InputReady(); }

}  // namespace ko::host
