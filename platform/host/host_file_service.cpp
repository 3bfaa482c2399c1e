#include "platform/host/host_file_service.h"

#include <errno.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace ko::host {

namespace {

// A standard stream redirected to a file is a file, as on DOS.
bool StreamIsFile(int16_t h) {
  struct stat st;
  return fstat(h, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int16_t HostFiles::Open(const char* path, uint8_t mode) {
  state_.CheckSignal();
  return state_.files.Open(path, mode);
}

int16_t HostFiles::Create(const char* path) {
  state_.CheckSignal();
  return state_.files.Create(path);
}

int16_t HostFiles::OpenOwnFile(const char* path, uint8_t mode) {
  state_.CheckSignal();
  return state_.files.Open(path, mode, kExactName);
}

int16_t HostFiles::CreateOwnFile(const char* path) {
  state_.CheckSignal();
  return state_.files.Create(path, kExactName);
}

int32_t HostFiles::Read(int16_t h, void* buf, uint16_t n) {
  state_.CheckSignal();
  if (!IsStdHandle(h)) return state_.files.Read(h, buf, n);
  for (;;) {
    ssize_t r = read(h, buf, n);
    if (r >= 0) return int32_t(r);
    if (errno != EINTR) return DosFail(DosErrorOf(errno, std::string()));
  }
}

int32_t HostFiles::Write(int16_t h, const void* buf, uint16_t n) {
  state_.CheckSignal();
  if (!IsStdHandle(h)) return state_.files.Write(h, buf, n);
  TerminalWriter* w = state_.Writer(h);
  if (!w) return DosFail(DosError::kAccessDenied);
  state_.CheckBreak();
  return w->Write(buf, n) ? n : DosFail(DosError::kAccessDenied);
}

int32_t HostFiles::Seek(int16_t h, int32_t off, uint8_t whence) {
  state_.CheckSignal();
  if (!IsStdHandle(h)) return state_.files.Seek(h, off, whence);
  if (!StreamIsFile(h)) return 0;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (whence > kSeekEnd) return DosFail(DosError::kInvalidFunction);
  off_t r = lseek(h, whence == kSeekSet ? off_t(uint32_t(off)) : off_t(off), kWhence[whence]);
  return r < 0 ? DosFail(DosError::kInvalidFunction) : int32_t(uint32_t(r));
}

int16_t HostFiles::Close(int16_t h) {
  state_.CheckSignal();
  return IsStdHandle(h) ? 0 : state_.files.Close(h);
}

int16_t HostFiles::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  if (!IsStdHandle(h)) return state_.files.GetFileTime(h, date, time);
  struct stat st;
  HostTimeToDos(fstat(h, &st) == 0 && S_ISREG(st.st_mode) ? int64_t(st.st_mtime) : int64_t(::time(nullptr)), date,
                time);
  return 0;
}

int16_t HostFiles::GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) {
  if (!IsStdHandle(h)) return state_.files.GetFileTimeDetail(h, nanoseconds, seconds);
  *nanoseconds = 0;
  *seconds = 0;
  return 0;
}

int16_t HostFiles::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  state_.CheckSignal();
  return IsStdHandle(h) ? 0 : state_.files.SetFileTime(h, date, time);
}

int16_t HostFiles::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  if (!IsStdHandle(h)) return state_.files.IoctlDeviceInfo(h, info);
  // The console: bit 0 standard input, bit 1 standard output.
  *info = StreamIsFile(h) ? uint16_t(state_.files.CurrentDrive()) : uint16_t(0x80 | (h == 0 ? 1 : 2));
  return 0;
}

int16_t HostFiles::IoctlOutputStatus(int16_t h, uint8_t* status) {
  if (!IsStdHandle(h)) return state_.files.IoctlOutputStatus(h, status);
  *status = 0xFF;
  return 0;
}

int16_t HostFiles::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  return state_.files.FindFirst(pattern, attrs, fd);
}
int16_t HostFiles::FindNext(FindData* fd) { return state_.files.FindNext(fd); }
uint8_t HostFiles::CurrentDrive() { return state_.files.CurrentDrive(); }
int16_t HostFiles::CurrentDir(uint8_t drive, char* out64) { return state_.files.CurrentDir(drive, out64); }

}  // namespace ko::host
