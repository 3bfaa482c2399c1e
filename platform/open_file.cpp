#include "platform/open_file.h"

namespace ko {
namespace {

// IOCTL 4400h: bit 7 of the device information word marks a device.
enum : uint16_t { kIsDevice = 0x80 };

}  // namespace

int16_t OpenDiskFile(Platform& p, const char* path, uint8_t mode, bool own_file) {
  int16_t h = own_file ? p.files->OpenOwnFile(path, mode) : p.files->Open(path, mode);
  if (h < 0) return h;
  uint16_t info;
  if (p.files->IoctlDeviceInfo(h, &info) == 0 && !(info & kIsDevice)) return h;
  p.files->Close(h);
  return DosFail(DosError::kAccessDenied);
}

}  // namespace ko
