// The running host program: the environment with PATH and TMP in DOS form,
// the command interpreter (platform/host/interpreter), Ctrl-C and the
// ending signals, and the end of the run with a line for a failure the
// program does not report and for a command no launcher took.
#pragma once
#include <string>

#include "platform/host/host_state.h"
#include "platform/process_service.h"

namespace ko::host {

class HostProcess final : public ProcessService {
 public:
  explicit HostProcess(HostState& state) : state_(state) {}

  // The segment of an area the run lends itself (no launcher lent one).
  void LendOwnArea(uint16_t seg) { own_area_ = seg; }

  int16_t GetEnv(const char* name, char* out, uint16_t size) override;
  uint8_t DbcsLeadRangeCount() override;
  FarPtr GetVector(uint8_t intno) override;
  int16_t RunCommand(const char* line) override;
  // Names from a tag file quoted for the host command interpreter
  // (platform/host/host_quote.cpp).
  int16_t QuoteArgument(const char* in, char* out, uint16_t size) override;
  [[noreturn]] void Exit(uint8_t code) override;
  // Kept for Exit, which says it on standard error when the run fails
  // (platform/host/host_end_note.cpp).
  void ExplainEnd(SilentEnd why, const char* name, uint16_t line) override;
  void SetBreakHandler(BreakHandler fn, void* arg) override;
  void IgnoreBreak() override;

 private:
  HostState& state_;
  // The reason of a silent end, as one line; empty when there is none.
  std::string end_note_;
  uint16_t own_area_ = 0;
};

}  // namespace ko::host
