#include "platform/sjis.h"

namespace ko {

uint16_t SjisToJis(uint16_t pair) {
  uint8_t h = uint8_t(pair >> 8), l = uint8_t(pair);
  if (!IsJisLeadByte(h)) return 0;
  if (l < 0x40 || l == 0x7F || l > 0xFC) return 0;
  // Each lead byte covers two rows: trail bytes up to 0x9E the odd one,
  // from 0x9F the even one; 0x7F is not a trail byte.
  uint16_t row = uint16_t((h & 0x3F) * 2 + 0x1F), cell;
  if (l <= 0x7E) {
    cell = uint16_t(l - 0x1F);
  } else if (l <= 0x9E) {
    cell = uint16_t(l - 0x20);
  } else {
    ++row;
    cell = uint16_t(l - 0x7E);
  }
  return uint16_t(row << 8 | cell);
}

}  // namespace ko
