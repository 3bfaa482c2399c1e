// Resident drivers: the FMP driver (INT D2h) and expanded memory (INT 67h).
#pragma once
#include <stdint.h>

namespace ko {

class FmpService {
 public:
  // INT D2h with AX: AX as it comes back.
  virtual uint16_t FmpCall(uint16_t ax) = 0;

 protected:
  ~FmpService() = default;
};

class EmsService {
 public:
  // INT 67h; each returns AH.
  virtual uint8_t EmsStatus() = 0;
  virtual uint8_t EmsPageFrame(uint16_t* seg) = 0;
  virtual uint8_t EmsFindNamedHandle(const char* name8, uint16_t* handle) = 0;
  virtual uint8_t EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) = 0;

 protected:
  ~EmsService() = default;
};

}  // namespace ko
