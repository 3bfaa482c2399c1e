#include "platform/sim/sim_ibm_keys.h"

namespace ko::sim {

namespace {

uint16_t Word(uint8_t scan, uint8_t ch) { return uint16_t((scan << 8) | ch); }

// The cursor and editing keys: scan codes plain, with Ctrl, with Alt.
struct EditKey {
  const char* base;
  uint8_t plain, ctrl, alt;
};
const EditKey kEditKeys[] = {
    {"HOME", 0x47, 0x77, 0x97},  {"UP", 0x48, 0x8D, 0x98},  {"PGUP", 0x49, 0x84, 0x99}, {"LEFT", 0x4B, 0x73, 0x9B},
    {"RIGHT", 0x4D, 0x74, 0x9D}, {"END", 0x4F, 0x75, 0x9F}, {"DOWN", 0x50, 0x91, 0xA0}, {"PGDN", 0x51, 0x76, 0xA1},
    {"INS", 0x52, 0x92, 0xA2},   {"DEL", 0x53, 0x93, 0xA3},
};

// Scan codes of the letter keys, A to Z.
const uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

uint16_t IbmKeyWord(const KeyName& k, const std::string& name) {
  if (k.fkey) {
    if (k.fkey > 12 || k.grey) NoSuchKey(name);
    int i = k.fkey - 1;
    if (k.fkey <= 10) {
      uint8_t base = k.alt ? 0x68 : k.ctrl ? 0x5E : k.shift ? 0x54 : 0x3B;
      return Word(uint8_t(base + i), 0);
    }
    uint8_t base = k.alt ? 0x8B : k.ctrl ? 0x89 : k.shift ? 0x87 : 0x85;
    return Word(uint8_t(base + i - 10), 0);
  }
  for (const EditKey& e : kEditKeys) {
    if (k.base != e.base) continue;
    if (k.alt) return Word(e.alt, 0);
    return Word(k.ctrl ? e.ctrl : e.plain, k.grey ? 0xE0 : 0);
  }
  if (k.grey) NoSuchKey(name);
  if (k.base.size() == 1) {
    char ch = k.base[0];
    uint8_t scan = kLetterScan[ch - 'A'];
    if (k.alt) return Word(scan, 0);
    if (k.ctrl) return Word(scan, uint8_t(ch - 'A' + 1));
    return Word(scan, uint8_t(k.shift ? ch : ch - 'A' + 'a'));
  }
  if (k.base == "ESC") return Word(0x01, 0x1B);
  if (k.base == "ENTER") return Word(0x1C, k.ctrl ? 0x0A : 0x0D);
  if (k.base == "TAB") return k.ctrl ? Word(0x94, 0) : k.shift ? Word(0x0F, 0) : Word(0x0F, 0x09);
  if (k.base == "BS") return Word(0x0E, k.ctrl ? 0x7F : 0x08);
  if (k.base == "SPACE") return Word(0x39, 0x20);
  NoSuchKey(name);
}

uint16_t IbmTypedWord(uint8_t b) {
  switch (b) {
    case 0x1B:
      return Word(0x01, b);
    case 0x0D:
      return Word(0x1C, b);
    case 0x09:
      return Word(0x0F, b);
    case 0x08:
      return Word(0x0E, b);
    case 0x20:
      return Word(0x39, b);
  }
  return b;
}

}  // namespace ko::sim
