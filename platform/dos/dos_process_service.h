// The running DOS program: its environment through the PSP, the interrupt
// vectors, the command interpreter (INT 21h AH=4Bh), Ctrl-C (INT 23h) and
// the end of the run.
#pragma once
#include "platform/process_service.h"

namespace ko::dos {

class DosProcess final : public ProcessService {
 public:
  explicit DosProcess(uint16_t psp) : psp_(psp) {}

  int16_t GetEnv(const char* name, char* out, uint16_t size) override;
  uint8_t DbcsLeadRangeCount() override;
  FarPtr GetVector(uint8_t intno) override;
  int16_t RunCommand(const char* line) override;
  [[noreturn]] void Exit(uint8_t code) override;
  void SetBreakHandler(BreakHandler fn, void* arg) override;
  void IgnoreBreak() override;

 private:
  uint16_t psp_;
};

}  // namespace ko::dos
