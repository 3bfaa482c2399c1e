// Shift-JIS byte classes, the one home of these tests for the core, the
// backends, the tests and the fuzz targets.
#pragma once
#include <stdint.h>

namespace ko {

// A byte that begins a double-byte character: 0x81 to 0x9F or 0xE0 to 0xFC.
inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A byte that can follow a lead byte as the second byte of a character:
// 0x40 to 0x7E or 0x80 to 0xFC.
inline bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// A lead byte of the JIS X 0208 rows the PC-9800 text screen holds (0x81 to
// 0x9F, 0xE0 to 0xEF); the user-defined rows above them it cannot show.
inline bool IsJisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }

// A Shift-JIS pair (lead << 8 | trail) as its JIS X 0208 code (row << 8 |
// cell, each 0x21 to 0x7E); 0 when it is not such a pair.
uint16_t SjisToJis(uint16_t pair);

}  // namespace ko
