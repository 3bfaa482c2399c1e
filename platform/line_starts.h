// Where the lines of a buffer start, for the tag file's index.
#pragma once
#include <stdint.h>

namespace ko {

// For each line feed in [p, p + n), up to max of them, stores pos plus the
// offset just past it into out; returns how many it stored, fewer than max
// only when it reached the end.
uint16_t FindLineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max);

}  // namespace ko
