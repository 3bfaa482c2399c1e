// The probes that tell the machine kinds apart and find resident helpers.
#include "console/machine.h"
#include "console/bios_data.h"
#include "base/context.h"

namespace ko {

int16_t DetectMachine(Ctx& c) {
  uint8_t columns = c.platform->memory->Peek8(kIbmScreenColumns);
  if (columns != 40 && columns != 80) return IsInt90Machine(c) ? kMachineInt90 : kMachinePc98;
  int16_t mode = BiosVideoMode(c);
  if (mode < 0) return mode;
  return !DosVBuffer(c).IsNull() ? int16_t(mode + 0x100) : mode;
}

int16_t BiosVideoMode(Ctx& c) {
  uint16_t ax = c.platform->video->VideoGetMode();
  return (ax >> 8) == kNoVideoBios ? int16_t(-1) : int16_t(ax & 0xFF);
}

FarPtr DosVBuffer(Ctx& c) { return c.platform->video->VideoDosVBuffer(); }

int16_t IsInt90Machine(Ctx& c) {
  uint16_t w = c.platform->ports->InPort16(0x30);
  uint8_t b = c.platform->ports->InPort8(0x20E);
  uint8_t lo = uint8_t(w), hi = uint8_t(w >> 8);
  return (b & 0xFE) == 0 && lo >= 1 && lo <= 7 && hi != 0xFF;
}

int16_t IsVjeResident(Ctx& c) {
  FarPtr v = c.platform->process->GetVector(c.console.MachineKind == kMachinePc98 ? 0x70 : 0xF7);
  return c.platform->memory->Peek16(FarPtr(v.seg, 0x0012)) == 0x4A56;
}

int16_t QueryHiresText(Ctx& c) { return (c.platform->memory->Peek8(kPc98DisplayMode) >> kPc98HiresShift) & 1; }

int16_t CheckFmp(Ctx& c) {
  FarPtr v = c.platform->process->GetVector(0xD2);
  for (uint16_t i = 0; i < 3; ++i)
    if (c.platform->memory->Peek8(v + uint16_t(2 + i)) != uint8_t("FMP"[i])) return 2;
  uint16_t version = c.platform->memory->Peek16(v + 5);
  if (version < 0x0167) return 3;
  if (version == 0x0167 && c.platform->memory->Peek8(v + 7) < 0x79) return 3;
  uint16_t hook = c.platform->process->GetVector(uint8_t(c.platform->fmp->FmpCall(0x0804))).off;
  return c.platform->fmp->FmpCall(0x0504) == hook ? 1 : 4;
}

}  // namespace ko
