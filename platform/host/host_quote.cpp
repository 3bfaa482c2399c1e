#include "platform/host/host_quote.h"

#include <string>

namespace ko::host {

int16_t ShellQuote(const char* in, char* out, uint16_t size) {
  std::string q = "'";
  for (const char* p = in; *p; ++p) q += *p == '\'' ? std::string("'\\''") : std::string(1, *p);
  q += '\'';
  if (q.size() >= size) return -1;
  q.copy(out, q.size());
  out[q.size()] = 0;
  return int16_t(q.size());
}

}  // namespace ko::host
