// Names from outside input as arguments for the host's shell.
#include <string>

#include "platform/host/host_platform.h"

namespace ko::host {

// In single quotes, each ' written as '\'': no character of the name is
// special to sh, so it cannot start another command or redirect output.
int16_t HostPlatform::QuoteArgument(const char* in, char* out, uint16_t size) {
  std::string q = "'";
  for (const char* p = in; *p; ++p) q += *p == '\'' ? std::string("'\\''") : std::string(1, *p);
  q += '\'';
  if (q.size() >= size) return -1;
  q.copy(out, q.size());
  out[q.size()] = 0;
  return int16_t(q.size());
}

}  // namespace ko::host
