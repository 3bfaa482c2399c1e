// The program's own function-key definitions: every function and editing
// key sends 0xFF and the IBM scan code of the matching key.
#include "console/keyboard.h"

namespace ko {

// A 16-byte function-key entry: 0xFE, the 5-byte label, 0xFF and the code.
#define KO_FK(a, b, dot, d1, d2, code) 0xFE, a, b, dot, d1, d2, 0xFF, code, 0, 0, 0, 0, 0, 0, 0, 0
// Keys 1 to 15 of one shift state: keys 1 to 10 send base to base + 9.
#define KO_FROW(a, b, dot10, base, k11, k12, k13, k14, k15)                                                        \
  KO_FK(a, b, 0xA5, '1', ' ', base), KO_FK(a, b, 0xA5, '2', ' ', base + 1), KO_FK(a, b, 0xA5, '3', ' ', base + 2), \
      KO_FK(a, b, 0xA5, '4', ' ', base + 3), KO_FK(a, b, 0xA5, '5', ' ', base + 4),                                \
      KO_FK(a, b, 0xA5, '6', ' ', base + 5), KO_FK(a, b, 0xA5, '7', ' ', base + 6),                                \
      KO_FK(a, b, 0xA5, '8', ' ', base + 7), KO_FK(a, b, 0xA5, '9', ' ', base + 8),                                \
      KO_FK(a, b, dot10, '1', '0', base + 9), KO_FK(a, b, 0xA5, '1', '1', k11), KO_FK(a, b, 0xA5, '1', '2', k12),  \
      KO_FK(a, b, 0xA5, '1', '3', k13), KO_FK(a, b, 0xA5, '1', '4', k14), KO_FK(a, b, 0xA5, '1', '5', k15)
// A 6-byte editing-key entry.
#define KO_EK(code) 0xFF, code, 0, 0, 0, 0

const uint8_t Pc98KeyTable[786] = {
    KO_FROW(' ', 'f', '.', 0x3B, 0x85, 0x86, 0xF0, 0xF1, 0xF2),
    KO_FROW('s', 'f', 0xA5, 0x54, 0x87, 0x88, 0xF3, 0xF4, 0xF5),
    // ROLL UP, ROLL DOWN, INS, DEL, up, left, right, down, HOME/CLR, HELP,
    // Shift+HOME/CLR.
    KO_EK(0x49),
    KO_EK(0x51),
    KO_EK(0x52),
    KO_EK(0x53),
    KO_EK(0x48),
    KO_EK(0x4B),
    KO_EK(0x4D),
    KO_EK(0x50),
    KO_EK(0x47),
    KO_EK(0x4F),
    KO_EK(0x77),
    KO_FROW('c', 'f', 0xA5, 0x5E, 0x89, 0x8A, 0xF6, 0xF7, 0xF8),
};

// An entry: mode 0, the key's identifier, length 2, the text 0xFF and code.
#define KO_K90(key, code) 0, 0, (key)&0xFF, (key) >> 8, 2, 0, 0xFF, code, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0

const uint8_t Int90KeyTable[21 * 22] = {
    KO_K90(0x8001, 0x3B), KO_K90(0x8002, 0x3C), KO_K90(0x8003, 0x3D), KO_K90(0x8004, 0x3E), KO_K90(0x8005, 0x3F),
    KO_K90(0x8006, 0x40), KO_K90(0x8007, 0x41), KO_K90(0x8008, 0x42), KO_K90(0x8009, 0x43), KO_K90(0x800A, 0x44),
    KO_K90(0x8016, 0x49), KO_K90(0x8017, 0x51), KO_K90(0x0012, 0x52), KO_K90(0x007F, 0x53), KO_K90(0x001E, 0x48),
    KO_K90(0x001D, 0x4B), KO_K90(0x001C, 0x4D), KO_K90(0x001F, 0x50), KO_K90(0x000B, 0x47), KO_K90(0x000C, 0x77),
    // The end marker, key 0, is the all-zero entry that fills the rest.
};

}  // namespace ko
