// The advisory lock a run keeps on each file it writes, so that two runs on
// one file take turns: the second finds the file, and its time, as the
// first left them.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/dos_files_impl.h"

namespace ko::host {

namespace {

// A run holds its locks for the few milliseconds of a jump; a holder that
// keeps one longer than this is waited for no more, so that nothing hangs.
enum : long { kLockWaitMs = 10000, kLockPollMs = 2 };

}  // namespace

volatile sig_atomic_t g_run_ending = 0;

void DosFileSystem::Impl::Lock(const std::string& host) {
  if (locks.count(host)) return;
  int fd = open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct timespec pause = {0, kLockPollMs * 1000000L};
  for (long waited = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; waited += kLockPollMs) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMs || g_run_ending) {
      close(fd);
      return;
    }
    // A signal ends the wait: the run is ending, and must not wait to.
    if (nanosleep(&pause, nullptr) != 0) {
      close(fd);
      return;
    }
  }
  locks[host] = fd;
}

void DosFileSystem::EndRun() {
  for (auto& [host, fd] : impl_->locks) close(fd);
  impl_->locks.clear();
  impl_->first_times.clear();
}

}  // namespace ko::host
