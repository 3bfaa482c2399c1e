#include "platform/host/posix/host_process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ko::host {

void PrepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // open gives the lowest free descriptor: this one.
    int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got >= 0 && got != fd) close(got);
  }
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails (EFBIG) and the run takes its
  // failure path, as on a full disk, instead of ending in mid-write.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace ko::host
