#include "platform/host/host_driver_services.h"

namespace ko::host {

// The driver's signature is not in memory, so the check stops before it
// asks for the hook; asked, it gets an offset no vector has here (all 0).
uint8_t HostFmp::FmpHookedInterrupt() { return 0; }
uint16_t HostFmp::FmpHookOffset() { return 0xFFFF; }

bool HostEms::EmsWorking() { return ems_.Working(); }
bool HostEms::EmsPageFrame(uint16_t* seg) { return ems_.PageFrame(seg); }
EmsNameSearch HostEms::EmsFindNamedHandle(const char* name8, uint16_t* handle) {
  return ems_.FindNamedHandle(name8, handle);
}
bool HostEms::EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) {
  return ems_.Map(physical, logical, handle);
}

}  // namespace ko::host
