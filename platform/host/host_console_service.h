// DOS console input from standard input (decoded from a terminal's key
// sequences), and the fast console output to standard error.
#pragma once
#include "platform/console_service.h"
#include "platform/host/host_state.h"

namespace ko::host {

class HostConsole final : public ConsoleService {
 public:
  explicit HostConsole(HostState& state) : state_(state) {}

  void FastConsoleOut(uint8_t c) override;
  int16_t DirectConsoleInput() override;
  uint8_t ConsoleInputNoEcho() override;
  bool ConsoleInputReady() override;

 private:
  HostState& state_;
};

}  // namespace ko::host
