// The key readers of the three machine kinds, WaitKey and the shift state.
#include "console/keyboard.h"

#include "console/bios_data.h"
#include "console/machine.h"
#include "base/context.h"

namespace ko {
namespace {

// The INT 90h shift flags, 0 when the service reports an error.
uint8_t Int90Flags(Ctx& c) {
  uint8_t flags;
  return c.platform->int90->Int90ShiftFlags(&flags) ? flags : 0;
}

// Ctrl with an INT 90h editing key: the codes an IBM keyboard sends.
const uint8_t kInt90CtrlKeys[][2] = {
    {0x47, 0x77}, {0x48, 0x8D}, {0x49, 0x84}, {0x4B, 0x73}, {0x4D, 0x74},
    {0x50, 0x91}, {0x51, 0x76}, {0x52, 0x92}, {0x53, 0x93},
};

// Shift bits of an IBM BIOS byte and of the INT 90h flags, each bit with
// the ShiftState bit it stands for.
const uint8_t kIbmShiftBits[][2] = {
    {0x03, kShiftShift}, {0x04, kShiftCtrl}, {0x08, kShiftGrph}, {0x10, kShiftKana}, {0x40, kShiftCaps},
};
const uint8_t kInt90ShiftBits[][2] = {
    {0x01, kShiftCaps}, {0x02, kShiftKana}, {0x04, kShiftShift}, {0x08, kShiftGrph}, {0x10, kShiftCtrl},
};

uint8_t MapShiftBits(uint8_t b, const uint8_t (*map)[2]) {
  uint8_t s = 0;
  for (uint16_t i = 0; i < 5; ++i)
    if (b & map[i][0]) s |= map[i][1];
  return s;
}

}  // namespace

int16_t PollConsoleByte(Ctx& c) {
  int16_t b = TakeTypedByte(c);
  return b >= 0 ? b : c.platform->console->DirectConsoleInput();
}

KeyCode ReadKeyDos(Ctx& c) {
  int16_t b = PollConsoleByte(c);
  if (b != 0xFF) return KeyCode(b);
  // A prefix without its code is dropped: the result is then kNoKey.
  return KeyCode(0xFF00 | PollConsoleByte(c));
}

KeyCode ReadKeyBios(Ctx& c) {
  // Kept bytes came through DOS: an extended key as 0 and its scan code.
  int16_t kept = TakeTypedByte(c);
  if (kept == 0) return KeyCode(0xFF00 | uint8_t(TakeTypedByte(c)));
  if (kept > 0) return KeyCode(kept);
  uint8_t ch, scan;
  if (!c.platform->keyboard->KbdPeekExtended(&ch, &scan)) return kNoKey;
  // E0h and F0h with scan code 0 are typed bytes (a Shift-JIS lead byte),
  // not extended keys.
  bool extended = ch == 0x00 || ((ch == 0xE0 || ch == 0xF0) && scan != 0);
  if (!extended) return c.platform->console->ConsoleInputNoEcho();
  c.platform->keyboard->KbdReadExtended(&ch, &scan);
  return KeyCode(0xFF00 | scan);
}

KeyCode ReadKeyInt90(Ctx& c) {
  int16_t b = PollConsoleByte(c);
  if (b != 0xFF) return KeyCode(b);
  uint8_t f = Int90Flags(c);
  KeyCode k = KeyCode(0xFF00 | PollConsoleByte(c));
  bool fkey = k >= kKeyF1 && k <= kKeyF10;
  if (f & 0x10) {
    if (fkey) return KeyCode(k + (kKeyCtrlF1 - kKeyF1));
    for (uint16_t i = 0; i < sizeof kInt90CtrlKeys / 2; ++i)
      if (uint8_t(k) == kInt90CtrlKeys[i][0]) return KeyCode(0xFF00 | kInt90CtrlKeys[i][1]);
  } else if ((f & 0x04) && fkey) {
    return KeyCode(k + (kKeyShiftF1 - kKeyF1));
  }
  return k;
}

KeyCode WaitKey(Ctx& c) {
  for (;;) {
    KeyCode k = c.console.KeyReader == kReadKeyBios    ? ReadKeyBios(c)
                : c.console.KeyReader == kReadKeyInt90 ? ReadKeyInt90(c)
                                                       : ReadKeyDos(c);
    if (k != kNoKey) return k;
  }
}

uint16_t GetShiftState(Ctx& c, uint8_t* out) {
  int16_t kind = c.console.MachineKind;
  uint8_t s = kind >= 0               ? MapShiftBits(c.platform->memory->Peek8(kIbmShiftFlags), kIbmShiftBits)
              : kind == kMachineInt90 ? MapShiftBits(Int90Flags(c), kInt90ShiftBits)
                                      : c.platform->memory->Peek8(kPc98ShiftState);
  *out = s;
  return uint16_t(s | (s << 8));
}

}  // namespace ko
