#include "platform/host/posix/file_lock.h"

#include <errno.h>
#include <sys/file.h>
#include <time.h>

namespace ko::host {

namespace {

long NowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return long(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

LockWait LockWithin(int fd, long wait_ms, long pause_ms, const volatile sig_atomic_t* stop) {
  struct timespec pause = {pause_ms / 1000, (pause_ms % 1000) * 1000000L};
  long deadline = NowMs() + wait_ms;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || (stop && *stop)) return LockWait::kRefused;
    if (NowMs() >= deadline) return LockWait::kTimedOut;
    if (nanosleep(&pause, nullptr) != 0) return LockWait::kRefused;
  }
  return LockWait::kTaken;
}

}  // namespace ko::host
