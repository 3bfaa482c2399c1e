// The INT 90h key BIOS: key definitions set with AH=0Eh and read back with
// AH=0Fh, and its keyboard, where each key sends its definition (or its
// built-in code when the definition is empty) and the shift keys show in
// the flags of AH=08h.
#pragma once
#include <stdint.h>

#include <map>
#include <set>
#include <string>

#include "platform/sim/sim_key_names.h"
#include "platform/sim/sim_platform.h"

namespace ko::sim {

class SimInt90Keys {
 public:
  // Flags of AH=08h: bit 0 CAPS, 1 KANA, 2 SHIFT, 3 GRPH, 4 CTRL.
  enum : uint8_t { kCaps = 0x01, kKana = 0x02, kShift = 0x04, kGrph = 0x08, kCtrl = 0x10 };

  SimInt90Keys() { Reset(); }
  void Reset();

  // AH=0Eh: a key it does not know, or a text over 15 bytes, is refused
  // and nothing changes. AH=0Fh: AX as it comes back (AH non-zero for a
  // key it will not report, AL the mode).
  void Set(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text);
  uint16_t Get(uint16_t key, uint8_t* text, uint16_t* len) const;

  // The key identifier of a name and the flags it is pressed with.
  uint16_t KeyOf(const KeyName& k, const std::string& name, uint8_t* flags) const;
  std::string Send(uint16_t key) const;

  std::map<uint16_t, SimPlatform::Int90Key> defs;
  std::set<uint16_t> hidden;
};

}  // namespace ko::sim
