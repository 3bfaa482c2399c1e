// Names from outside input as arguments for the host's shell.
#pragma once
#include <stdint.h>

namespace ko::host {

// The name in single quotes, each ' in it written as '\'' (so that no
// character of it is special to sh): its length in out, -1 when it does not
// fit size. The host edition's Platform::QuoteArgument.
int16_t ShellQuote(const char* in, char* out, uint16_t size);

}  // namespace ko::host
