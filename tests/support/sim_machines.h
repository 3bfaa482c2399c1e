// The simulated machine kinds for parameterised tests, and small helpers
// for driving a SimPlatform's console.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_platform.h"

namespace ko::sim {

// Every model, and readable names for test parameters.
const std::vector<MachineModel>& AllMachines();
std::string MachineName(MachineModel m);
// Test parameters print as the machine's name, not as raw bytes.
void PrintTo(MachineModel m, std::ostream* os);

// Writes text to standard error, as the program's screen output goes.
void ConsoleWrite(SimPlatform& p, const std::string& text);
// Reads everything waiting in the DOS console input queue.
std::string DrainConsoleInput(SimPlatform& p);

}  // namespace ko::sim
