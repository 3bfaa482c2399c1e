// Names from outside input as arguments for the host's command
// interpreter (platform/host/interpreter/dos_command_line.h).
#include <string.h>

#include "platform/host/host_process_service.h"

namespace ko::host {

// The interpreter knows double quotes and no escape: an empty name or one
// holding a blank (never a second byte) goes between double quotes, which
// it takes away again. IsSafeName has refused '"' and control bytes.
int16_t HostProcess::QuoteArgument(const char* in, char* out, uint16_t size) {
  size_t n = strlen(in);
  bool quote = !n || strchr(in, ' ');
  size_t len = n + (quote ? 2 : 0);
  if (len >= size) return -1;
  size_t o = 0;
  if (quote) out[o++] = '"';
  memcpy(out + o, in, n);
  o += n;
  if (quote) out[o++] = '"';
  out[o] = 0;
  return int16_t(len);
}

}  // namespace ko::host
