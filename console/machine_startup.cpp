// The machine layer's steps of start-up and of every exit.
#include "console/color_block.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "console/screen.h"
#include "base/context.h"

namespace ko {

void StartMachineDetection(Ctx& c) {
  c.console.MachineKind = DetectMachine(c);
  c.console.NoCursorToggle = IsVjeResident(c);
}

void StartMachineLayer(Ctx& c) {
  SaveFunctionKeys(c, c.console.SavedKeys);
  c.console.KeysSaved = 1;
  int16_t kind = c.console.MachineKind;
  if (kind >= 0) {
    c.console.KeyReader = kReadKeyBios;
    c.console.NoCursorToggle = 1;
  } else if (kind == kMachineInt90) {
    c.console.KeyReader = kReadKeyInt90;
    LoadFunctionKeys(c, Int90KeyTable, -1);
  } else {
    LoadFunctionKeys(c, Pc98KeyTable, -1);
    c.console.HiresText = QueryHiresText(c);
    // The driver is asked whatever the style; only styles 2 to 9 need it.
    int16_t fmp = CheckFmp(c);
    if (fmp != 1 && c.console.FrameStyle >= 2) c.console.FrameStyle = 0;
  }
}

void RestoreMachineLayer(Ctx& c) {
  SetColor(c, "");
  // Before the user's keys were saved there is nothing to put back, and
  // writing the empty area would wipe the user's definitions.
  if (c.console.KeysSaved) LoadFunctionKeys(c, c.console.SavedKeys, 0);
  ShowCursor(c);
}

}  // namespace ko
