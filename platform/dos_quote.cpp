#include "platform/dos_quote.h"

#include "platform/cstr.h"

namespace ko {

int16_t DosQuoteArgument(const char* in, char* out, uint16_t size) {
  return StrCopy(out, size, in) ? int16_t(StrLen(in)) : int16_t(-1);
}

}  // namespace ko
