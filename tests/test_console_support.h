// A simulated machine of one model with a fresh jumper context on it, for
// the console layer's tests.
#pragma once
#include <memory>
#include <string>

#include "console/machine.h"
#include "base/context.h"
#include "support/sim_machines.h"
#include "platform/sim/sim_platform.h"

namespace console_test {

using ko::sim::MachineModel;

struct Machine {
  explicit Machine(MachineModel model) : sim(model), c(std::make_unique<ko::Ctx>()) { c->platform = &sim; }

  // The machine layer's start-up with the F switch's FrameStyle; StartUpAs
  // also with the M switch's MachineKind.
  void StartUp(int frame_style = 0) {
    ko::StartMachineDetection(*c);
    c->console.FrameStyle = int16_t(frame_style);
    ko::StartMachineLayer(*c);
  }
  void StartUpAs(int16_t kind, int frame_style = 0) {
    ko::StartMachineDetection(*c);
    c->console.MachineKind = kind;
    c->console.FrameStyle = int16_t(frame_style);
    ko::StartMachineLayer(*c);
  }
  ko::Ctx& ctx() { return *c; }

  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c;
};

using ko::sim::MachineName;

}  // namespace console_test
