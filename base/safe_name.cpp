#include "base/safe_name.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/stream.h"

namespace ko {
namespace {

enum : uint16_t { kShownNameSize = 256 };

enum : uint8_t { kFirstPrintable = 0x20, kDelete = 0x7F };

bool IsRefusedByte(uint8_t b) {
  return b < kFirstPrintable || b == kDelete || b == '"' || b == '|' || b == '<' || b == '>';
}

}  // namespace

bool IsSafeName(const char* name, bool pairs) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(name); *p; ++p) {
    if (IsRefusedByte(*p)) return false;
    if (!IsLeadByte(*p) || !p[1]) continue;
    ++p;
    if (IsRefusedByte(*p) && !(pairs && *p == '|')) return false;
  }
  return true;
}

bool IsSafeName(Ctx& c, const char* name) { return IsSafeName(name, c.platform->process->DbcsLeadRangeCount() != 0); }

void ReportRefusedName(Ctx& c, const char* msg, const char* name) {
  char shown[kShownNameSize];
  uint16_t n = 0;
  for (; name[n] && n + 1u < sizeof shown; ++n) {
    uint8_t b = uint8_t(name[n]);
    shown[n] = b < kFirstPrintable || b == kDelete ? '?' : name[n];
  }
  shown[n] = 0;
  StreamPrintf(*c.platform, kStdErr, msg, shown);
}

}  // namespace ko
