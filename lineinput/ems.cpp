#include "lineinput/ems.h"

#include "base/context.h"

namespace ko {

int16_t CheckEmsDriver(Ctx& c) {
  Platform& p = *c.platform;
  int16_t h = p.files->Open("EMMXXXX0", kOpenRead);
  if (h < 0) return -1;
  uint16_t info;
  // A file of that name is no manager: the name must be a device.
  if (p.files->IoctlDeviceInfo(h, &info) != 0 || !(info & 0x80)) {
    p.files->Close(h);
    return -1;
  }
  uint8_t status;
  int16_t r = p.files->IoctlOutputStatus(h, &status);
  p.files->Close(h);
  if (r != 0 || status != 0xFF) return -1;
  return p.ems->EmsWorking() ? 0 : -1;
}

int16_t FindNamedHandle(Ctx& c, const char* name, uint16_t* handle) {
  EmsNameSearch found = c.platform->ems->EmsFindNamedHandle(name, handle);
  return found == EmsNameSearch::kFound ? 0 : found == EmsNameSearch::kNoSuchName ? 1 : -1;
}

int16_t MapEmsPage(Ctx& c, uint8_t physical, uint16_t logical, uint16_t handle) {
  return c.platform->ems->EmsMapPage(physical, logical, handle) ? 0 : -1;
}

}  // namespace ko
