#include "base/run_command.h"

#include "base/context.h"
#include "base/messages.h"
#include "platform/stream.h"

namespace ko {

int16_t RunCommandLine(Ctx& c, const char* line) {
  int16_t status = c.platform->process->RunCommand(line);
  if (status == ProcessService::kRunNotStarted) StreamWrite(*c.platform, kStdErr, kMsgNoInterpreter);
  return status;
}

}  // namespace ko
