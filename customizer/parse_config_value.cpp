#include "customizer/kotune.h"
#include "platform/cstr.h"

namespace ko {

int16_t ParseConfigValue(const char* at, char* value) {
  const char* eq = StrChr(at, '=');
  if (!eq) return 1;
  const char* from = eq + 1;
  while (IsWhite(uint8_t(*from))) ++from;
  StrCopy(value, kValueSize, from);
  if (char* crlf = StrFind(value, "\r\n")) *crlf = 0;
  if (char* comment = StrFind(value, "//")) *comment = 0;
  uint16_t n = StrLen(value);
  while (n > 0 && IsWhite(uint8_t(value[n - 1]))) value[--n] = 0;
  // A value slot holds six characters and the NUL.
  return n >= 1 && n <= 6 ? 0 : 1;
}

}  // namespace ko
