// Files of the simulated machine: the DOS file layer over the temporary C:
// folder, with handles 0 to 2 as the captured standard streams.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/host/files/dos_names.h"
#include "platform/sim/sim_impl.h"

namespace ko::sim {

namespace {

// The device information word of the console: a character device that is
// standard input and output.
enum : uint16_t { kConsoleDeviceInfo = 0x80D3 };

}  // namespace

host::DosFileSystem& SimPlatform::Files() { return impl_->fs; }
const std::string& SimPlatform::Root() const { return impl_->root; }

std::string SimPlatform::HostPath(const std::string& dos_path) const { return impl_->fs.ToHostPath(dos_path.c_str()); }

void SimPlatform::SetCurrentDir(const std::string& dos_dir) {
  std::filesystem::create_directories(HostPath(dos_dir));
  std::string rest = dos_dir;
  uint8_t drive = impl_->fs.CurrentDrive();
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = uint8_t((rest[0] | 0x20) - 'a');
    rest = rest.substr(2);
  }
  // The separators between the names, never the second byte of a
  // double-byte character (表 ends in 5Ch).
  std::string dir;
  for (const std::string& part : host::SplitDosPath(rest)) dir += (dir.empty() ? "" : "\\") + part;
  rest = dir;
  impl_->fs.SetCurrent(drive, rest);
}

void SimPlatform::PutFile(const std::string& dos_path, const std::string& bytes) {
  std::filesystem::path host = HostPath(dos_path);
  if (host.has_parent_path()) std::filesystem::create_directories(host.parent_path());
  std::ofstream f(host, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + host.string());
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string SimPlatform::GetFile(const std::string& dos_path) const {
  std::string host = HostPath(dos_path);
  std::ifstream f(host, std::ios::binary);
  if (!f) throw std::runtime_error("no such file " + host);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool SimPlatform::FileExists(const std::string& dos_path) const {
  return std::filesystem::is_regular_file(HostPath(dos_path));
}

int16_t SimPlatform::Create(const char* path) { return impl_->fs.Create(path); }

int32_t SimPlatform::Read(int16_t h, void* buf, uint16_t n) {
  if (h == kStdIn) {
    size_t left = impl_->in.size() - impl_->in_pos;
    size_t k = left < n ? left : n;
    impl_->in.copy(static_cast<char*>(buf), k, impl_->in_pos);
    impl_->in_pos += k;
    return int32_t(k);
  }
  if (IsStdHandle(h)) return 0;
  return impl_->fs.Read(h, buf, n);
}

int32_t SimPlatform::Write(int16_t h, const void* buf, uint16_t n) {
  const char* s = static_cast<const char*>(buf);
  if (h == kStdOut) {
    impl_->out.append(s, n);
    return n;
  }
  if (h == kStdErr) {
    impl_->err.append(s, n);
    for (uint16_t i = 0; i < n; ++i) ConsoleByte(uint8_t(s[i]));
    return n;
  }
  if (IsStdHandle(h)) return n;
  return impl_->fs.Write(h, buf, n);
}

int32_t SimPlatform::Seek(int16_t h, int32_t off, uint8_t whence) {
  if (IsStdHandle(h)) return 0;
  return impl_->fs.Seek(h, off, whence);
}

int16_t SimPlatform::Close(int16_t h) {
  if (IsStdHandle(h)) return 0;
  impl_->ems_device_handles.erase(h);
  return impl_->fs.Close(h);
}

int16_t SimPlatform::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  if (IsStdHandle(h)) return DosFail(DosError::kInvalidHandle);
  return impl_->fs.GetFileTime(h, date, time);
}

int16_t SimPlatform::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  if (IsStdHandle(h)) return DosFail(DosError::kInvalidHandle);
  return impl_->fs.SetFileTime(h, date, time);
}

int16_t SimPlatform::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  if (IsStdHandle(h)) {
    *info = kConsoleDeviceInfo;
    return 0;
  }
  return impl_->fs.IoctlDeviceInfo(h, info);
}

int16_t SimPlatform::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  return impl_->fs.FindFirst(pattern, attrs, fd);
}
int16_t SimPlatform::FindNext(FindData* fd) { return impl_->fs.FindNext(fd); }
uint8_t SimPlatform::CurrentDrive() { return impl_->fs.CurrentDrive(); }
int16_t SimPlatform::CurrentDir(uint8_t drive, char* out64) { return impl_->fs.CurrentDir(drive, out64); }

}  // namespace ko::sim
