// What the machine layer settles at start-up and keeps for the run.
#pragma once
#include <stdint.h>

namespace ko {

enum : uint16_t { kKeySaveAreaSize = 786 };

enum KeyReaderKind : uint8_t { kReadKeyDos = 0, kReadKeyBios = 1, kReadKeyInt90 = 2 };

struct ConsoleState {
  int16_t MachineKind;
  int16_t NoCursorToggle;
  int16_t HiresText;
  int16_t FrameStyle;
  KeyReaderKind KeyReader;
  // SavedKeys holds the user's definitions (set once they are saved).
  uint8_t KeysSaved;
  uint8_t SavedKeys[kKeySaveAreaSize];
  uint8_t ShellKeys[kKeySaveAreaSize];
};

}  // namespace ko
