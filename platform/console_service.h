// DOS console input and the fast console output.
#pragma once
#include <stdint.h>

namespace ko {

class ConsoleService {
 public:
  // INT 29h fast console output (no translation, no redirection).
  virtual void FastConsoleOut(uint8_t c) = 0;
  // INT 21h AH=06h DL=FFh: the byte, or -1 when none is ready.
  virtual int16_t DirectConsoleInput() = 0;
  // INT 21h AH=07h: waits for a byte, no echo.
  virtual uint8_t ConsoleInputNoEcho() = 0;
  // INT 21h AH=0Bh: a byte is waiting.
  virtual bool ConsoleInputReady() = 0;

 protected:
  ~ConsoleService() = default;
};

}  // namespace ko
