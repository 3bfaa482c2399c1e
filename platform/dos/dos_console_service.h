// DOS console input (INT 21h) and the fast console output (INT 29h).
#pragma once
#include "platform/console_service.h"

namespace ko::dos {

class DosConsole final : public ConsoleService {
 public:
  void FastConsoleOut(uint8_t c) override;
  int16_t DirectConsoleInput() override;
  uint8_t ConsoleInputNoEcho() override;
  bool ConsoleInputReady() override;
};

}  // namespace ko::dos
