// The parts of one simulated machine, shared by the files that implement
// SimPlatform's services.
#pragma once
#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "platform/sim/sim_console_driver.h"
#include "platform/sim/sim_ems.h"
#include "platform/sim/sim_int90.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_memory.h"
#include "platform/sim/sim_pc98.h"
#include "platform/sim/sim_platform.h"

namespace ko::sim {

struct SimPlatform::Impl {
  MachineModel model = MachineModel::kIbmAt;
  uint8_t dbcs_ranges = 0;

  std::string root;
  // The simulated drives are the host edition's DOS file layer
  // (platform/host/files/) over a temporary folder as C:.
  host::DosFileSystem fs;
  std::map<std::string, std::string> env;  // names in upper case

  std::string out, err, console, in;
  size_t in_pos = 0;

  SimMemory mem;
  SimKeyboard kbd;
  SimConsoleDriver con{mem, kbd};
  SimPc98Keys pc98;
  SimInt90Keys int90;
  SimEms ems{mem};

  // INT 10h.
  bool video_bios = true;
  uint16_t video_ax = 0x5003;
  FarPtr dosv_buffer;
  bool bios_cursor = true;

  std::map<uint16_t, uint8_t> port8;
  std::map<uint16_t, uint16_t> port16;
  std::map<uint16_t, std::vector<uint8_t>> port_writes;

  uint8_t int90_held = 0;
  bool int90_fail = false;

  bool fmp_installed = false;
  FmpDriver fmp;
  std::vector<uint16_t> fmp_calls;

  // The EMM device's output status, and the handles open on it.
  bool ems_device_ready = true;
  std::set<int16_t> ems_device_handles;

  BreakHandler break_fn = nullptr;
  void* break_arg = nullptr;
  bool break_ignored = false;
  bool input_exhausted = false;
};

// A new folder for C: under $TMPDIR (or /tmp).
std::string MakeTempRoot();

}  // namespace ko::sim
