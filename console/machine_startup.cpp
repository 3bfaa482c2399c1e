// The machine layer's steps of start-up and of every exit.
#include "console/color_block.h"
#include "console/keyboard.h"
#include "console/machine.h"
#include "console/screen.h"
#include "base/context.h"

namespace ko {

void StartMachineDetection(Ctx& c) {
  c.con.MachineKind = DetectMachine(c);
  c.con.NoCursorToggle = IsVjeResident(c);
}

void StartMachineLayer(Ctx& c) {
  SaveFunctionKeys(c, c.con.SavedKeys);
  c.con.KeysSaved = 1;
  int16_t kind = c.con.MachineKind;
  if (kind >= 0) {
    c.con.KeyReader = kReadKeyBios;
    c.con.NoCursorToggle = 1;
  } else if (kind == kMachineInt90) {
    c.con.KeyReader = kReadKeyInt90;
    LoadFunctionKeys(c, Int90KeyTable, -1);
  } else {
    LoadFunctionKeys(c, Pc98KeyTable, -1);
    c.con.HiresText = QueryHiresText(c);
    if (c.con.FrameStyle >= 2 && CheckFmp(c) != 1) c.con.FrameStyle = 0;
  }
}

void RestoreMachineLayer(Ctx& c) {
  SetColor(c, "");
  // Before the user's keys were saved there is nothing to put back, and
  // writing the empty area would wipe the user's definitions.
  if (c.con.KeysSaved) LoadFunctionKeys(c, c.con.SavedKeys, 0);
  ShowCursor(c);
}

}  // namespace ko
