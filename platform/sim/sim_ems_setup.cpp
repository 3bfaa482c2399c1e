// The expanded-memory manager as the program reaches it (INT 67h and the
// device EMMXXXX0) and as a test sets it up.
#include "platform/sim/sim_impl.h"

namespace ko::sim {

namespace {

const char kEmmDevice[] = "EMMXXXX0";
enum : uint8_t { kEmsOk = 0x00, kEmsNoSuchNameFirst = 0xA0, kEmsNoSuchNameLast = 0xAF };

bool NamesEmmDevice(const char* path) {
  std::string s = path;
  size_t cut = s.find_last_of("\\/:");
  if (cut != std::string::npos) s = s.substr(cut + 1);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s == kEmmDevice;
}

}  // namespace

void SimPlatform::InstallEms(uint16_t frame_seg) {
  impl_->ems.Install(frame_seg);
  impl_->fs.AddDevice(kEmmDevice);
}

void SimPlatform::RemoveEmsDevice() { impl_->fs.RemoveDevice(kEmmDevice); }

void SimPlatform::EmsDeviceAsFile() {
  RemoveEmsDevice();
  PutFile(kEmmDevice, "");
}

void SimPlatform::SetEmsDeviceReady(bool ready) { impl_->ems_device_ready = ready; }

void SimPlatform::FailEmsFunction(uint8_t function, uint8_t ah) { impl_->ems.faults[function] = ah; }

uint16_t SimPlatform::EmsAllocate(const std::string& name, uint16_t pages) { return impl_->ems.Allocate(name, pages); }

std::string SimPlatform::EmsPage(uint16_t handle, uint16_t logical) const { return impl_->ems.Page(handle, logical); }

void SimPlatform::SetEmsPage(uint16_t handle, uint16_t logical, const std::string& bytes) {
  impl_->ems.SetPage(handle, logical, bytes);
}

// Without a manager INT 67h returns at once and AH keeps the function
// number; with one, AH 0 is success.
bool SimPlatform::EmsWorking() { return impl_->ems.installed() && impl_->ems.Status() == kEmsOk; }

bool SimPlatform::EmsPageFrame(uint16_t* seg) { return impl_->ems.installed() && impl_->ems.PageFrame(seg) == kEmsOk; }

// A0h to AFh from the search all say the name is not there.
EmsNameSearch SimPlatform::EmsFindNamedHandle(const char* name8, uint16_t* handle) {
  if (!impl_->ems.installed()) return EmsNameSearch::kFailed;
  uint16_t dx;
  uint8_t ah = impl_->ems.FindNamedHandle(name8, &dx);
  if (ah == kEmsOk) {
    *handle = dx;
    return EmsNameSearch::kFound;
  }
  return ah >= kEmsNoSuchNameFirst && ah <= kEmsNoSuchNameLast ? EmsNameSearch::kNoSuchName : EmsNameSearch::kFailed;
}

bool SimPlatform::EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) {
  return impl_->ems.installed() && impl_->ems.Map(physical, logical, handle) == kEmsOk;
}

// Handles opened on the device name, so that its output status can be
// made "not ready".
int16_t SimPlatform::Open(const char* path, uint8_t mode) {
  int16_t h = impl_->fs.Open(path, mode);
  if (h >= 0 && NamesEmmDevice(path)) impl_->ems_device_handles.insert(h);
  return h;
}

int16_t SimPlatform::IoctlOutputStatus(int16_t h, uint8_t* status) {
  if (IsStdHandle(h)) {
    *status = 0xFF;
    return 0;
  }
  int16_t r = impl_->fs.IoctlOutputStatus(h, status);
  uint16_t info = 0;
  if (r == 0 && !impl_->ems_device_ready && impl_->ems_device_handles.count(h) &&
      impl_->fs.IoctlDeviceInfo(h, &info) == 0 && (info & 0x80))
    *status = 0x00;
  return r;
}

}  // namespace ko::sim
