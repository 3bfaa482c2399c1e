// Starting a child process whose Ctrl-C is its own: the interrupt signal
// (and SIGPIPE and SIGXFSZ) has its default action in the child, whatever
// this process does with it.
#pragma once
#include <spawn.h>
#include <sys/types.h>

namespace ko::host {

// posix_spawn (or posix_spawnp when search_path) with SIGINT, SIGPIPE and
// SIGXFSZ set to their defaults in the child and the file actions, when given; 0 or
// the error number.
int SpawnWithOwnInterrupt(pid_t* pid, const char* path, char* const argv[], char* const envp[], bool search_path,
                          const posix_spawn_file_actions_t* actions = nullptr);

// Waits for the child, going on after a signal: its exit code, 128 + the
// signal that ended it, or -1 (errno says why) when it cannot be waited for.
int WaitForExit(pid_t pid);

}  // namespace ko::host
