#include "platform/dos/dos_driver_services.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {
namespace {

uint16_t Fmp(uint16_t ax) {
  Regs r = {ax, 0, 0, 0, 0, 0, 0, 0};
  Serviced(0xD2, r, IntD2);
  return r.ax;
}

// EMS status codes in AH: 0 success; A0h to AFh from the search for a
// named handle all say the name is not there. Without a manager the call
// reads as an internal error.
enum : uint8_t { kEmsOk = 0x00, kEmsInternalError = 0x80, kEmsNoSuchNameFirst = 0xA0, kEmsNoSuchNameLast = 0xAF };

uint8_t Ems(Regs& r) {
  if (!Serviced(0x67, r, Int67)) return kEmsInternalError;
  return uint8_t(r.ax >> 8);
}

}  // namespace

uint8_t DosFmp::FmpHookedInterrupt() { return uint8_t(Fmp(0x0804)); }
uint16_t DosFmp::FmpHookOffset() { return Fmp(0x0504); }

bool DosEms::EmsWorking() {
  Regs r = {0x4000, 0, 0, 0, 0, 0, 0, 0};
  return Ems(r) == kEmsOk;
}

bool DosEms::EmsPageFrame(uint16_t* seg) {
  Regs r = {0x4100, 0, 0, 0, 0, 0, 0, 0};
  if (Ems(r) != kEmsOk) return false;
  *seg = r.bx;
  return true;
}

EmsNameSearch DosEms::EmsFindNamedHandle(const char* name8, uint16_t* handle) {
  Regs r = {0x5401, 0, 0, 0, Near(name8), 0, 0, 0};
  uint8_t ah = Ems(r);
  if (ah == kEmsOk) {
    *handle = r.dx;
    return EmsNameSearch::kFound;
  }
  return ah >= kEmsNoSuchNameFirst && ah <= kEmsNoSuchNameLast ? EmsNameSearch::kNoSuchName : EmsNameSearch::kFailed;
}

bool DosEms::EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) {
  Regs r = {uint16_t(0x4400 | physical), logical, 0, handle, 0, 0, 0, 0};
  return Ems(r) == kEmsOk;
}

}  // namespace ko::dos
