// The colour-settings block every executable of the family carries: 37
// pairs of a 10-byte name slot and a 7-byte value slot, 629 bytes in all.
// The customizer rewrites it inside the executable files; the programs read
// it at run time through ColorSlotTable.
#pragma once
#include <stdint.h>

namespace ko {

struct ColorPair {
  char name[10];
  char value[7];
};

struct ColorBlockLayout {
  ColorPair pairs[37];  // start mark, items 1 to 35, end mark
};
static_assert(sizeof(ColorBlockLayout) == 629, "colour block layout");

enum : uint16_t { kColorBlockSize = 629, kColorPatchSize = 612, kColorItems = 35 };

// Items this system reads by number.
enum ColorItem : uint16_t {
  kItemTitle0 = 29,
  kItemTitle1 = 30,
  kItemFatal = 31,
  kItemEdLeft = 32,
  kItemEdRight = 33,
  kItemEdAttr = 34,
  kItemWinbox = 35
};

// Not const: the file is patched after the build, so every read must happen
// at run time.
extern ColorBlockLayout ColorBlock;
// Pointers to the block's 74 strings in block order; entry 2i + 1 is the
// value of item i.
extern const char* ColorSlotTable[74];

inline const char* ColorValue(uint16_t item) { return ColorSlotTable[2 * item + 1]; }
inline const char* ColorName(uint16_t item) { return ColorSlotTable[2 * item]; }

}  // namespace ko
