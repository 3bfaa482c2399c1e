// The resident drivers on the host: no FMP driver, and expanded memory
// with the history page in a file (platform/host/memory/host_ems.h).
#pragma once
#include "platform/driver_services.h"
#include "platform/host/memory/host_ems.h"

namespace ko::host {

class HostFmp final : public FmpService {
 public:
  uint8_t FmpHookedInterrupt() override;
  uint16_t FmpHookOffset() override;
};

class HostEms final : public EmsService {
 public:
  explicit HostEms(FileEms& ems) : ems_(ems) {}

  bool EmsWorking() override;
  bool EmsPageFrame(uint16_t* seg) override;
  EmsNameSearch EmsFindNamedHandle(const char* name8, uint16_t* handle) override;
  bool EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) override;

 private:
  FileEms& ems_;
};

}  // namespace ko::host
