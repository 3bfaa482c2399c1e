// What the machine layer settles at start-up and keeps for the run.
#pragma once
#include <stdint.h>

namespace ko {

enum : uint16_t { kKeySaveAreaSize = 786 };
// Console bytes typed ahead of a cursor-position reply, kept for the reader.
enum : uint8_t { kTypeAheadSize = 128 };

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
  // Bytes taken from the console while its cursor report was read, oldest
  // first; the key readers serve them before the console.
  uint8_t TypeAheadCount;
  uint8_t TypeAhead[kTypeAheadSize];
};

}  // namespace ko
