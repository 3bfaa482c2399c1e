// The PC-9800 function-key service (INT DCh CL=0Ch/0Dh/0Fh) and its
// keyboard: each function and editing key sends the bytes of the
// definition the service holds, or its built-in code when that is empty.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "platform/sim/sim_key_names.h"

namespace ko::sim {

class SimPc98Keys {
 public:
  enum : int { kAreaSize = 786, kShiftOffset = 240, kEditOffset = 480, kCtrlOffset = 546 };

  SimPc98Keys() { Reset(); }
  // The definitions of a freshly started machine.
  void Reset();
  static std::vector<uint8_t> StartupArea();

  std::vector<uint8_t> area;
  std::vector<uint16_t> key_line_calls;

  // The bytes the named key sends now.
  std::string Send(const KeyName& k, const std::string& name) const;

 private:
  static std::vector<uint8_t> BuildStartupArea();
};

}  // namespace ko::sim
