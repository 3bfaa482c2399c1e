// An exclusive lock on an open file, waited for a bounded time, so that a
// holder that never lets go cannot hang the program.
#pragma once
#include <signal.h>

namespace ko::host {

enum class LockWait { kTaken, kTimedOut, kRefused };

// Tries flock every pause_ms until wait_ms have passed (0: one try).
// kRefused when the lock cannot be had at all, or when *stop is set (a
// signal ending the run) while it waits.
LockWait LockWithin(int fd, long wait_ms, long pause_ms, const volatile sig_atomic_t* stop = nullptr);

}  // namespace ko::host
