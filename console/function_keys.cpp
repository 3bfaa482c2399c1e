// Saving and loading the function-key definitions of the PC-9800 and the
// INT 90h machine; IBM-compatible machines have none to program.
#include "console/keyboard.h"
#include "console/machine.h"
#include "base/context.h"
#include "platform/cmem.h"

namespace ko {
namespace {

enum : uint16_t { kTextRoom = 15 };

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void SetWord(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace

void SaveFunctionKeys(Ctx& c, uint8_t* area) {
  if (c.console.MachineKind == kMachinePc98) {
    c.platform->pc98->Pc98ReadKeys(area);
    return;
  }
  if (c.console.MachineKind != kMachineInt90) return;
  memcpy(area, Int90KeyTable, sizeof Int90KeyTable);
  uint8_t* end = area + sizeof Int90KeyTable;
  for (uint8_t* e = area; e < end && Word(e + 2); e += kInt90EntrySize) {
    uint8_t* text = e + 6;
    text[0] = kTextRoom;
    uint16_t len = 0;
    uint8_t mode;
    if (!c.platform->int90->Int90GetKey(Word(e + 2), &mode, text, &len)) {
      len = 0;
      text[0] = 0;
    } else {
      // The BIOS puts a byte before the definition; the field holds 15 more.
      if (len > kTextRoom) len = kTextRoom;
      SetWord(e, mode);
      memmove(text, text + 1, len);
    }
    SetWord(e + 4, len);
  }
}

void LoadFunctionKeys(Ctx& c, const uint8_t* table, int16_t on) {
  if (c.console.MachineKind == kMachinePc98) {
    c.platform->pc98->Pc98WriteKeys(table);
    c.platform->pc98->Pc98ShowKeyLine(on != 0);
    return;
  }
  if (c.console.MachineKind != kMachineInt90) return;
  const uint8_t* end = table + sizeof Int90KeyTable;
  for (const uint8_t* e = table; e < end && Word(e + 2); e += kInt90EntrySize)
    c.platform->int90->Int90SetKey(e[0], Word(e + 2), Word(e + 4), e + 6);
}

}  // namespace ko
