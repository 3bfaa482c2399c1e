// A simulated machine of one model with a fresh jumper context on it, for
// the console layer's tests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "console/machine.h"
#include "base/context.h"
#include "jumper/main.h"
#include "support/sim_machines.h"
#include "platform/sim/sim_platform.h"

namespace console_test {

using ko::sim::MachineModel;

struct Machine {
  explicit Machine(MachineModel model) : sim(model), c(std::make_unique<ko::Ctx>()) { c->platform = &sim; }

  // The machine layer's start-up with the F switch's FrameStyle.
  void StartUp(int frame_style = 0) {
    ko::StartMachineDetection(*c);
    c->console.FrameStyle = int16_t(frame_style);
    ko::StartMachineLayer(*c);
  }
  // KOJRUN's whole start-up with these switches, then a dispatch that ends
  // at once (a tag file and a line without digits, exit code 1); what the
  // start-up settled stays in the context.
  int RunKojrun(std::vector<std::string> switches) {
    std::vector<std::string> args = {"C:\\BIN\\KOJRUN.EXE"};
    args.insert(args.end(), switches.begin(), switches.end());
    args.insert(args.end(), {"R.TAG", "X"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return sim.Run([&] { ko::KojrunMain(*c, int(argv.size()), argv.data()); });
  }
  ko::Ctx& ctx() { return *c; }

  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c;
};

using ko::sim::MachineName;

}  // namespace console_test
