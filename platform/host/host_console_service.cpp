#include "platform/host/host_console_service.h"

namespace ko::host {

void HostConsole::FastConsoleOut(uint8_t c) {
  state_.CheckBreak();
  state_.Writer(kStdErr)->Write(&c, 1);
}

int16_t HostConsole::DirectConsoleInput() {
  state_.CheckSignal();
  int16_t b = state_.in.DirectInput();
  state_.SyncShift();
  return b;
}

uint8_t HostConsole::ConsoleInputNoEcho() {
  uint8_t b = state_.in.InputNoEcho();
  state_.SyncShift();
  return b;
}

bool HostConsole::ConsoleInputReady() {
  state_.CheckSignal();
  bool ready = state_.in.Ready();
  state_.SyncShift();
  return ready;
}

}  // namespace ko::host
