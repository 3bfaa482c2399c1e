// The jumper's settings: set once at start-up and by the switches, read
// afterwards.
#pragma once
#include <stdint.h>

namespace ko {

enum : uint16_t { kPathSize = 68, kTempTagFileSize = kPathSize + 12, kTextSize = 128, kArgTextSize = 256 };

struct Settings {
  char EditorCommand[kTextSize];
  uint16_t LauncherSegment;
  uint16_t PlumyFlag, ForFlag, ExeFlag, FastFlag, LogFlag, LFlag;
  char EText[kTextSize];
  int16_t HistorySelector;
  int16_t EjFlag;
  int16_t PlusSplit;
  char ExeDir[kTextSize];
  char StartDir[kPathSize];
  char TempDir[kPathSize];
  // TempDir and "KOTMP.TAG": room for the longest TempDir, never cut.
  char TempTagFile[kTempTagFileSize];
  char FirstArgument[kTextSize];
  uint16_t JumpLine;
  // The editor colours of the colour block as numbers.
  int16_t EdLeft, EdRight, EdAttr;
};

}  // namespace ko
