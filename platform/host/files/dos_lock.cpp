// The advisory lock a run keeps on each file it writes, so that two runs on
// one file take turns: the second finds the file, and its time, as the
// first left them.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

namespace {

// A run holds its locks for the few milliseconds of a jump; a holder that
// keeps one longer than this is waited for no more, so that nothing hangs.
enum : long { kLockWaitMs = 10000, kLockPollMs = 2 };

long NowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return long(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

volatile sig_atomic_t g_run_ending = 0;

void DosFileSystem::Impl::Lock(const std::string& host) {
  if (locks.count(host)) return;
  int fd = open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct timespec pause = {0, kLockPollMs * 1000000L};
  long deadline = NowMs() + kLockWaitMs;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A signal ends the wait: the run is ending, and must not wait to.
    bool give_up = (errno != EWOULDBLOCK && errno != EINTR) || lock_wait_spent || g_run_ending;
    if (!give_up && NowMs() >= deadline) lock_wait_spent = give_up = true;
    if (give_up || nanosleep(&pause, nullptr) != 0) {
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
  impl_->lock_wait_spent = false;
}

}  // namespace ko::host
