// The advisory lock a run keeps on each file it writes, so that two runs on
// one file take turns: the second finds the file, and its time, as the
// first left them.
#include <fcntl.h>
#include <unistd.h>

#include "platform/host/files/dos_files_impl.h"
#include "platform/host/posix/file_lock.h"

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
  // A signal ends the wait: the run is ending, and must not wait to. Once
  // a wait has run out, the run waits for no other lock.
  LockWait got = LockWithin(fd, lock_wait_spent ? 0L : long(kLockWaitMs), kLockPollMs, &g_run_ending);
  if (got == LockWait::kTimedOut) lock_wait_spent = true;
  if (got != LockWait::kTaken) {
    close(fd);
    return;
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
