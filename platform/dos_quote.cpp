#include "platform/dos_quote.h"

#include "platform/sjis.h"

namespace ko {

int16_t DosQuoteArgument(const char* in, char* out, uint16_t size) {
  uint16_t n = 0;
  for (; in[n]; ++n) {
    uint8_t b = uint8_t(in[n]);
    if (IsLeadByte(b) && in[n + 1])
      ++n;
    else if (b == '|' || b == '<' || b == '>')
      return -2;
  }
  if (n >= size) return -1;
  for (uint16_t i = 0; i <= n; ++i) out[i] = in[i];
  return int16_t(n);
}

}  // namespace ko
