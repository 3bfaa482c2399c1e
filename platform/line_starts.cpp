#include "platform/line_starts.h"

#include "platform/cmem.h"

namespace ko {

uint16_t FindLineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
  const uint8_t* end = p + n;
  uint16_t k = 0;
  for (const uint8_t* q = p; k < max && (q = static_cast<const uint8_t*>(memchr(q, '\n', size_t(end - q))));)
    out[k++] = pos + uint32_t(++q - p);
  return k;
}

}  // namespace ko
