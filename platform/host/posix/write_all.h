// Writing a whole buffer to a descriptor on the host.
#pragma once
#include <stddef.h>

namespace ko::host {

// Writes n bytes from p to fd, going on after a signal and a short write.
// False when the descriptor takes no more.
bool WriteAll(int fd, const void* p, size_t n);

}  // namespace ko::host
