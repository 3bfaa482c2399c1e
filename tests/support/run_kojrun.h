// KOJRUN's main routine on a simulated machine, as the tests and the fuzz
// targets start it.
#pragma once
#include <string>
#include <vector>

#include "base/context.h"
#include "jumper/main.h"
#include "platform/sim/sim_platform.h"

namespace ko::test {

// Runs KOJRUN with argument 0 C:\BIN\KOJRUN.EXE and then args, in c with the
// machine as its platform; the exit code. args keeps the texts (argument 0
// put in front), since the run's settings may point into them afterwards.
inline int RunKojrun(sim::SimPlatform& sim, Ctx& c, std::vector<std::string>& args) {
  args.insert(args.begin(), "C:\\BIN\\KOJRUN.EXE");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  c.platform = &sim;
  return sim.Run([&] { KojrunMain(c, int(argv.size()), argv.data()); });
}

}  // namespace ko::test
