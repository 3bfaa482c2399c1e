#include "platform/dos/dos_file_service.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {

int16_t DosFiles::Open(const char* path, uint8_t mode) {
  return HandleOrFail(Call21(uint16_t(0x3D00 | mode), 0, 0, Near(path)));
}

int16_t DosFiles::Create(const char* path) { return HandleOrFail(Call21(0x3C00, 0, 0, Near(path))); }

int32_t DosFiles::Read(int16_t h, void* buf, uint16_t n) {
  Regs r = Call21(0x3F00, uint16_t(h), n, Near(buf));
  return r.cf ? Failure(r) : int32_t(r.ax);
}

int32_t DosFiles::Write(int16_t h, const void* buf, uint16_t n) {
  Regs r = Call21(0x4000, uint16_t(h), n, Near(buf));
  return r.cf ? Failure(r) : int32_t(r.ax);
}

int32_t DosFiles::Seek(int16_t h, int32_t off, uint8_t whence) {
  Regs r = Call21(uint16_t(0x4200 | whence), uint16_t(h), uint16_t(uint32_t(off) >> 16), uint16_t(off));
  return r.cf ? Failure(r) : int32_t((uint32_t(r.dx) << 16) | r.ax);
}

int16_t DosFiles::Close(int16_t h) { return ZeroOrFail(Call21(0x3E00, uint16_t(h))); }

int16_t DosFiles::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  Regs r = Call21(0x5700, uint16_t(h));
  if (r.cf) return Failure(r);
  *date = r.dx;
  *time = r.cx;
  return 0;
}

int16_t DosFiles::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  return ZeroOrFail(Call21(0x5701, uint16_t(h), time, date));
}

int16_t DosFiles::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  Regs r = Call21(0x4400, uint16_t(h));
  if (r.cf) return Failure(r);
  *info = r.dx;
  return 0;
}

int16_t DosFiles::IoctlOutputStatus(int16_t h, uint8_t* status) {
  Regs r = Call21(0x4407, uint16_t(h));
  if (r.cf) return Failure(r);
  *status = uint8_t(r.ax);
  return 0;
}

int16_t DosFiles::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  Call21(0x1A00, 0, 0, Near(fd));
  return ZeroOrFail(Call21(0x4E00, 0, attrs, Near(pattern)));
}

int16_t DosFiles::FindNext(FindData* fd) {
  Call21(0x1A00, 0, 0, Near(fd));
  return ZeroOrFail(Call21(0x4F00));
}

uint8_t DosFiles::CurrentDrive() { return uint8_t(Call21(0x1900).ax); }

int16_t DosFiles::CurrentDir(uint8_t drive, char* out64) {
  Regs r = {0x4700, 0, 0, drive, Near(out64), 0, 0, 0};
  Int21(r);
  return ZeroOrFail(r);
}

}  // namespace ko::dos
