#include "console/exit_program.h"

#include "base/context.h"
#include "console/machine.h"

namespace ko {

void ExitProgram(Ctx& c, uint16_t code) {
  ExitHook hook = c.OnExit;
  c.OnExit.fn = nullptr;
  if (hook.fn) hook.fn(c, hook.arg);
  RestoreMachineLayer(c);
  c.platform->process->Exit(uint8_t(code));
  __builtin_unreachable();
}

}  // namespace ko
