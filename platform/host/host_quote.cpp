// Names from outside input as arguments for the host's command
// interpreter (platform/host/dos_command_line.h).
#include "platform/host/dos_files_impl.h"
#include "platform/host/host_platform.h"

namespace ko::host {

namespace {

enum : uint8_t { kFirstPrintable = 0x20 };

// Bytes that end a word or redirect when they stand outside quotes.
bool NeedsQuotes(uint8_t b) { return b == ' ' || b == '\t' || b == '<' || b == '>' || b == '|'; }

}  // namespace

// The interpreter knows double quotes and no escape: a name holding a
// blank, a tab, '<', '>' or '|' goes between double quotes, which it takes
// away again; one holding '"' or a control byte cannot be passed.
int16_t HostPlatform::QuoteArgument(const char* in, char* out, uint16_t size) {
  bool quote = !*in;
  uint16_t n = 0;
  for (; in[n]; ++n) {
    uint8_t b = uint8_t(in[n]);
    if (IsLeadByte(b) && in[n + 1]) {
      ++n;
      continue;
    }
    if (b == '"' || b < kFirstPrintable) return -2;
    quote = quote || NeedsQuotes(b);
  }
  uint16_t len = uint16_t(n + (quote ? 2 : 0));
  if (len >= size) return -1;
  uint16_t o = 0;
  if (quote) out[o++] = '"';
  for (uint16_t i = 0; i < n; ++i) out[o++] = in[i];
  if (quote) out[o++] = '"';
  out[o] = 0;
  return int16_t(len);
}

}  // namespace ko::host
