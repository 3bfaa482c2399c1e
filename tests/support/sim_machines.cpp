#include "support/sim_machines.h"

namespace ko::sim {

const std::vector<MachineModel>& AllMachines() {
  static const std::vector<MachineModel> kAll = {MachineModel::kIbmAt, MachineModel::kIbmDosV, MachineModel::kPc98,
                                                 MachineModel::kPc98Hires, MachineModel::kInt90};
  return kAll;
}

std::string MachineName(MachineModel m) {
  switch (m) {
    case MachineModel::kIbmAt:
      return "IbmAt";
    case MachineModel::kIbmDosV:
      return "IbmDosV";
    case MachineModel::kPc98:
      return "Pc98";
    case MachineModel::kPc98Hires:
      return "Pc98Hires";
    case MachineModel::kInt90:
      return "Int90";
  }
  return "Unknown";
}

void PrintTo(MachineModel m, std::ostream* os) { *os << MachineName(m); }

void ConsoleWrite(SimPlatform& p, const std::string& text) { p.Write(kStdErr, text.data(), uint16_t(text.size())); }

std::string DrainConsoleInput(SimPlatform& p) {
  std::string s;
  for (int16_t b; (b = p.DirectConsoleInput()) >= 0;) s += char(b);
  return s;
}

}  // namespace ko::sim
