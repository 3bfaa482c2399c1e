// The IBM PC/AT keyboard: the BIOS word (scan code * 256 + character code)
// that a key puts into the buffer.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/sim/sim_key_names.h"

namespace ko::sim {

uint16_t IbmKeyWord(const KeyName& k, const std::string& name);
// A typed byte: no scan code, except for the keys that have one.
uint16_t IbmTypedWord(uint8_t b);

}  // namespace ko::sim
