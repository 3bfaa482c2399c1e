#include "platform/dos/dos_console_service.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {

void DosConsole::FastConsoleOut(uint8_t c) { Int29(c); }

int16_t DosConsole::DirectConsoleInput() {
  Regs r = Call21(0x0600, 0, 0, 0x00FF);
  return r.zf ? int16_t(-1) : int16_t(r.ax & 0xFF);
}

uint8_t DosConsole::ConsoleInputNoEcho() { return uint8_t(Call21(0x0700).ax); }

bool DosConsole::ConsoleInputReady() { return uint8_t(Call21(0x0B00).ax) != 0; }

}  // namespace ko::dos
