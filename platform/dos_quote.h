// A name taken from outside input as one argument of a DOS command line:
// the interpreter knows no quoting, so the name goes as it is, once
// IsSafeName (base/safe_name.h) has let it pass.
#pragma once
#include <stdint.h>

namespace ko {

// The name copied as it is into out: its length, -1 when it does not fit
// size.
int16_t DosQuoteArgument(const char* in, char* out, uint16_t size);

}  // namespace ko
