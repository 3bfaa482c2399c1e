// The resident drivers: FMP (INT D2h) and expanded memory (INT 67h).
#pragma once
#include "platform/driver_services.h"

namespace ko::dos {

class DosFmp final : public FmpService {
 public:
  uint8_t FmpHookedInterrupt() override;
  uint16_t FmpHookOffset() override;
};

class DosEms final : public EmsService {
 public:
  bool EmsWorking() override;
  bool EmsPageFrame(uint16_t* seg) override;
  EmsNameSearch EmsFindNamedHandle(const char* name8, uint16_t* handle) override;
  bool EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) override;
};

}  // namespace ko::dos
