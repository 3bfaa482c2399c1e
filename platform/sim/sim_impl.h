// The parts of one simulated machine, shared by the files that implement
// SimPlatform's services.
#pragma once
#include <stdint.h>

#include <map>
#include <string>

#include "platform/host/dos_files.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_memory.h"
#include "platform/sim/sim_platform.h"

namespace ko::sim {

struct SimPlatform::Impl {
  std::string root;
  host::DosFileSystem fs;
  std::map<std::string, std::string> env;  // names in upper case

  std::string out, err, console, in;
  size_t in_pos = 0;

  SimMemory mem;
  SimKeyboard kbd;

  BreakHandler break_fn = nullptr;
  void* break_arg = nullptr;
  bool break_ignored = false;
  bool input_exhausted = false;
};

}  // namespace ko::sim
