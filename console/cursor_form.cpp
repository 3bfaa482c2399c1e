// The PC-9800 cursor shape, programmed through the text display controller.
#include "console/machine.h"
#include "console/screen.h"
#include "base/context.h"

namespace ko {

void SetCursorForm(Ctx& c, uint16_t top, uint16_t bottom, uint16_t blink) {
  if (c.console.MachineKind != kMachinePc98) return;
  uint8_t t = uint8_t(top % 16), b = uint8_t(bottom % 16), r = uint8_t(blink % 32);
  uint8_t steady = r == 0;
  c.platform->ports->OutPort8(0x62, 0x4B);
  // Cursor displayed; 20 raster lines a row when bit 0 of 0000:053Ch is set, else 16.
  c.platform->ports->OutPort8(0x60, (c.platform->memory->Peek8(FarPtr(0, 0x053C)) & 1) ? 0x93 : 0x8F);
  c.platform->ports->OutPort8(0x60, uint8_t(t + (r % 4) * 64 + steady * 32));
  c.platform->ports->OutPort8(0x60, uint8_t(r / 4 + b * 8));
}

}  // namespace ko
