// The size of the terminal a stream goes to.
#pragma once
#include <stdint.h>

namespace ko::host {

// The columns of the terminal behind fd; 0 when fd is no terminal or does
// not tell.
uint16_t TerminalColumns(int fd);

}  // namespace ko::host
