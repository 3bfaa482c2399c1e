// Keys as the programs read them on every machine kind: a byte for a
// character or a control code, FFh and the scan code for any other key.
#pragma once
#include <stdint.h>

namespace ko {

typedef uint16_t KeyCode;

// clang-format off
enum : KeyCode {
  kNoKey = 0xFFFF,
  // What a key reader gives when the input is finished (no more keys).
  kKeyFinish = 0xFF94,
  kKeyF1 = 0xFF3B, kKeyF10 = 0xFF44,
  kKeyHome = 0xFF47, kKeyUp = 0xFF48, kKeyPgUp = 0xFF49, kKeyLeft = 0xFF4B, kKeyRight = 0xFF4D,
  kKeyEnd = 0xFF4F, kKeyDown = 0xFF50, kKeyPgDn = 0xFF51, kKeyIns = 0xFF52, kKeyDel = 0xFF53,
  kKeyShiftF1 = 0xFF54, kKeyShiftF10 = 0xFF5D, kKeyCtrlF1 = 0xFF5E, kKeyCtrlF10 = 0xFF67,
  kKeyCtrlHome = 0xFF77,
};

// The control codes, by the letter typed with CTRL.
enum : KeyCode {
  kCtrlAt = 0x00, kCtrlA = 0x01, kCtrlC = 0x03, kCtrlD = 0x04, kCtrlE = 0x05, kCtrlF = 0x06,
  kCtrlG = 0x07, kBackspace = 0x08, kTab = 0x09, kCtrlK = 0x0B, kCtrlL = 0x0C, kEnter = 0x0D,
  kCtrlN = 0x0E, kCtrlS = 0x13, kCtrlV = 0x16, kCtrlX = 0x18, kCtrlY = 0x19, kCtrlZ = 0x1A,
  kEsc = 0x1B, kCtrlUnderscore = 0x1F
};
// clang-format on

}  // namespace ko
