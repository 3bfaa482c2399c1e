#include "platform/host/posix/write_all.h"

#include <errno.h>
#include <stdint.h>
#include <unistd.h>

namespace ko::host {

bool WriteAll(int fd, const void* p, size_t n) {
  const uint8_t* at = static_cast<const uint8_t*>(p);
  while (n > 0) {
    ssize_t r = write(fd, at, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    at += r;
    n -= size_t(r);
  }
  return true;
}

}  // namespace ko::host
