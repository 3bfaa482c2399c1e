#include "platform/dos/launch_area.h"

#include "base/handoff_area.h"
#include "platform/cstr.h"
#include "platform/dos/dos_calls.h"

namespace ko::dos {

uint16_t LendArea(Platform& p) {
  uint16_t area = p.memory->FarAlloc(kAreaParagraphs);
  for (uint16_t off = 0; area && off < kAreaParagraphs * 16; ++off) FarPoke8(area, off, kAreaFill);
  return area;
}

bool BuildTail(uint16_t area, int argc, char** argv, uint8_t* tail) {
  char* text = reinterpret_cast<char*>(tail + 1);
  text[0] = 0;
  if (area) {
    char sw[kAreaSwitchSize];
    MakeAreaSwitch(area, sw);
    StrAppend(text, kTailRoom, " ");
    StrAppend(text, kTailRoom, sw);
  }
  for (int i = 0; i < argc; ++i) {
    if (!StrAppend(text, kTailRoom, " ") || !StrAppend(text, kTailRoom, argv[i])) return false;
  }
  uint16_t n = StrLen(text);
  tail[0] = uint8_t(n);
  tail[1 + n] = '\r';
  return true;
}

}  // namespace ko::dos
