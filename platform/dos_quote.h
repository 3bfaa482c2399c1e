// The DOS command interpreter's rule for a name taken from outside input as
// one argument of a command line: it knows no quoting, so a name that could
// pipe or redirect is refused.
#pragma once
#include <stdint.h>

namespace ko {

// The name copied as it is into out: its length, -1 when it does not fit
// size, -2 when it holds '|', '<' or '>' outside a double-byte character.
int16_t DosQuoteArgument(const char* in, char* out, uint16_t size);

}  // namespace ko
