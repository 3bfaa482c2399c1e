// What a host program makes sure of before it opens anything.
#pragma once

namespace ko::host {

// Descriptors 0, 1 and 2 that are closed are opened on /dev/null, so that
// no file the program opens becomes a standard stream; SIGPIPE is ignored,
// so that a closed pipe on an output fails a write instead of ending the
// run, and so is SIGXFSZ, so that a write past a file-size limit fails
// (children get their default actions back, platform/host/posix/host_spawn.h).
void PrepareProcess();

}  // namespace ko::host
