#include "base/safe_name.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/stream.h"

namespace ko {
namespace {

enum : uint16_t { kShownNameSize = 256 };

bool IsControlByte(uint8_t b) { return b == '\r' || b == '\n' || b == '\t' || b == 0x1B; }

}  // namespace

bool IsSafeName(const char* name) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(name); *p; ++p) {
    if (IsControlByte(*p)) return false;
    if (*p == '|' || *p == '<' || *p == '>') return false;
    if (IsLeadByte(*p) && p[1] && !IsControlByte(p[1])) ++p;
  }
  return true;
}

void ReportRefusedName(Ctx& c, const char* msg, const char* name) {
  char shown[kShownNameSize];
  uint16_t n = 0;
  for (; name[n] && n + 1u < sizeof shown; ++n) shown[n] = uint8_t(name[n]) < 0x20 ? '?' : name[n];
  shown[n] = 0;
  StreamPrintf(*c.platform, kStdErr, msg, shown);
}

}  // namespace ko
