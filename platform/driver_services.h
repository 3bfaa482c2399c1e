// Resident drivers: the FMP driver (INT D2h) and expanded memory (INT 67h).
#pragma once
#include <stdint.h>

namespace ko {

class FmpService {
 public:
  // INT D2h AX=0804h: the interrupt the driver hooks.
  virtual uint8_t FmpHookedInterrupt() = 0;
  // INT D2h AX=0504h: the offset of the driver's handler on that interrupt.
  virtual uint16_t FmpHookOffset() = 0;

 protected:
  ~FmpService() = default;
};

// What the search for a named handle found.
enum class EmsNameSearch : uint8_t { kFound, kNoSuchName, kFailed };

class EmsService {
 public:
  // INT 67h AH=40h: true when a manager answers and reports no fault.
  virtual bool EmsWorking() = 0;
  // INT 67h AH=41h: the segment of the page frame.
  virtual bool EmsPageFrame(uint16_t* seg) = 0;
  // INT 67h AX=5401h: the handle of an 8-byte name, set only when found.
  virtual EmsNameSearch EmsFindNamedHandle(const char* name8, uint16_t* handle) = 0;
  // INT 67h AH=44h: maps a logical page of a handle at a physical page.
  virtual bool EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) = 0;

 protected:
  ~EmsService() = default;
};

}  // namespace ko
