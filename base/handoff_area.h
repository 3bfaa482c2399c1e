// The hand-off area a launcher lends a program of the system: 140h bytes
// filled with EEh, its segment passed to the program with the "-*" switch;
// the program leaves its records there from offset 0080h. Header only, so
// that the launchers use it without the programs' code.
#pragma once
#include <stdint.h>

namespace ko {

enum : uint16_t {
  kAreaSize = 0x140,
  kAreaParagraphs = kAreaSize / 16,
  kAreaListStart = 0x80,
  kAreaListSize = kAreaSize - kAreaListStart,
  // The single-command record: length byte, "/C ", text with CR LF, zeros.
  kHandoffTextSize = 118,
  kCommandTextMax = kHandoffTextSize - 1,
  // "-*" and four characters '@' plus one hex digit each, and a terminator.
  kAreaSwitchSize = 7,
};
enum : uint8_t { kAreaFill = 0xEE };

// "-*" and seg's four characters into out (kAreaSwitchSize bytes).
inline void MakeAreaSwitch(uint16_t seg, char* out) {
  out[0] = '-';
  out[1] = '*';
  for (uint16_t k = 0; k < 4; ++k) out[2 + k] = char('@' + ((seg >> (12 - 4 * k)) & 0xF));
  out[6] = 0;
}

// The segment from the four characters after "-*"; false, *seg unchanged,
// when the text ends before four.
inline bool ReadAreaSegment(const char* text, uint16_t* seg) {
  for (uint16_t i = 0; i < 4; ++i)
    if (!text[i]) return false;
  uint16_t v = 0;
  for (uint16_t i = 0; i < 4; ++i) v = uint16_t(v * 16u + uint16_t(uint8_t(text[i]) - uint8_t('@')));
  *seg = v;
  return true;
}

}  // namespace ko
