#include "platform/sim/faulty_files.h"

#include <utility>

namespace ko::sim {

namespace {

// IOCTL 4400h: bit 7 of the device information word marks a device.
enum : uint16_t { kIsDevice = 0x80 };

// The last part of a DOS path, in upper case.
std::string BaseName(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  std::string s = cut == std::string::npos ? path : path.substr(cut + 1);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

DosError FailureOf(FileOp op) { return op == FileOp::kSeek ? DosError::kInvalidHandle : DosError::kAccessDenied; }

}  // namespace

FaultyFiles::FaultyFiles(FileService& inner, std::function<bool(const char*)> remove)
    : inner_(inner), remove_(std::move(remove)) {}

void FaultyFiles::FailCall(FileOp op, const std::string& name, int nth, int times) {
  rules_.push_back(Rule{op, BaseName(name), nth, times < 0 ? -1 : nth + times - 1, 0});
}

void FaultyFiles::SetDiskFree(int64_t bytes) { disk_free_ = bytes; }

void FaultyFiles::VanishAfterOpens(const std::string& name, int opens) {
  vanish_.push_back(Vanish{BaseName(name), opens, 0});
}

void FaultyFiles::Clear() {
  rules_.clear();
  vanish_.clear();
  disk_free_ = -1;
  injected_ = 0;
}

bool FaultyFiles::Match(FileOp op, const std::string& name) {
  bool fail = false;
  for (Rule& r : rules_) {
    if (r.op != op || (!r.name.empty() && r.name != name)) continue;
    ++r.seen;
    if (r.seen >= r.first && (r.last < 0 || r.seen <= r.last)) fail = true;
  }
  if (fail) ++injected_;
  return fail;
}

int64_t FaultyFiles::SizeOf(const char* path, bool own_file) {
  int16_t h = own_file ? inner_.OpenOwnFile(path, kOpenRead) : inner_.Open(path, kOpenRead);
  if (h < 0) return -1;
  uint16_t info = 0;
  int32_t size = inner_.IoctlDeviceInfo(h, &info) == 0 && !(info & kIsDevice) ? inner_.Seek(h, 0, kSeekEnd) : -1;
  inner_.Close(h);
  return size < 0 ? -1 : int64_t(uint32_t(size));
}

bool FaultyFiles::BeforeOpen(FileOp op, const char* path, bool own_file) {
  const std::string name = BaseName(path);
  if (op == FileOp::kOpen) {
    for (Vanish& v : vanish_) {
      if (v.name == name && ++v.seen > v.opens && remove_(path)) ++injected_;
    }
  }
  if (Match(op, name)) return true;
  // The size is looked up only for a limit that needs it: a lookup per
  // create would cost more than the create.
  if (op == FileOp::kCreate && disk_free_ >= 0) {
    int64_t size = SizeOf(path, own_file);
    if (size > 0) disk_free_ += size;
  }
  return false;
}

int16_t FaultyFiles::Opened(int16_t h, const char* path) {
  if (h >= 0) names_[h] = BaseName(path);
  return h;
}

bool FaultyFiles::Fails(FileOp op, int16_t h) {
  auto it = names_.find(h);
  return it != names_.end() && Match(op, it->second);
}

uint16_t FaultyFiles::WriteRoom(int16_t h, uint16_t n) {
  uint16_t info = 0;
  // Devices (NUL) take no room on the disk.
  if (disk_free_ < 0 || !names_.count(h) || (inner_.IoctlDeviceInfo(h, &info) == 0 && (info & kIsDevice))) return n;
  int32_t pos = inner_.Seek(h, 0, kSeekCur);
  int32_t size = inner_.Seek(h, 0, kSeekEnd);
  inner_.Seek(h, pos, kSeekSet);
  if (pos < 0 || size < 0) return n;
  int64_t start = uint32_t(pos), end = uint32_t(size);
  int64_t room = end + disk_free_ - start;
  int64_t take = room < 0 ? 0 : room < n ? room : n;
  if (start + take > end) disk_free_ -= start + take - end;
  if (take < n) ++injected_;
  return uint16_t(take);
}

int16_t FaultyFiles::Open(const char* path, uint8_t mode) {
  if (BeforeOpen(FileOp::kOpen, path, false)) return DosFail(FailureOf(FileOp::kOpen));
  return Opened(inner_.Open(path, mode), path);
}

int16_t FaultyFiles::Create(const char* path) {
  if (BeforeOpen(FileOp::kCreate, path, false)) return DosFail(FailureOf(FileOp::kCreate));
  return Opened(inner_.Create(path), path);
}

int16_t FaultyFiles::OpenOwnFile(const char* path, uint8_t mode) {
  if (BeforeOpen(FileOp::kOpen, path, true)) return DosFail(FailureOf(FileOp::kOpen));
  return Opened(inner_.OpenOwnFile(path, mode), path);
}

int16_t FaultyFiles::CreateOwnFile(const char* path) {
  if (BeforeOpen(FileOp::kCreate, path, true)) return DosFail(FailureOf(FileOp::kCreate));
  return Opened(inner_.CreateOwnFile(path), path);
}

int32_t FaultyFiles::Read(int16_t h, void* buf, uint16_t n) {
  if (Fails(FileOp::kRead, h)) return DosFail(FailureOf(FileOp::kRead));
  return inner_.Read(h, buf, n);
}

int32_t FaultyFiles::Write(int16_t h, const void* buf, uint16_t n) {
  if (Fails(FileOp::kWrite, h)) return DosFail(FailureOf(FileOp::kWrite));
  uint16_t room = WriteRoom(h, n);
  // A full disk takes nothing more (a write of no bytes would cut the file).
  if (n && !room) return 0;
  return inner_.Write(h, buf, room);
}

int32_t FaultyFiles::Seek(int16_t h, int32_t off, uint8_t whence) {
  if (Fails(FileOp::kSeek, h)) return DosFail(FailureOf(FileOp::kSeek));
  return inner_.Seek(h, off, whence);
}

int16_t FaultyFiles::Close(int16_t h) {
  names_.erase(h);
  return inner_.Close(h);
}

int16_t FaultyFiles::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  return inner_.GetFileTime(h, date, time);
}
int16_t FaultyFiles::SetFileTime(int16_t h, uint16_t date, uint16_t time) { return inner_.SetFileTime(h, date, time); }
int16_t FaultyFiles::GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) {
  return inner_.GetFileTimeDetail(h, nanoseconds, seconds);
}
int16_t FaultyFiles::IoctlDeviceInfo(int16_t h, uint16_t* info) { return inner_.IoctlDeviceInfo(h, info); }
int16_t FaultyFiles::IoctlOutputStatus(int16_t h, uint8_t* status) { return inner_.IoctlOutputStatus(h, status); }
int16_t FaultyFiles::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  return inner_.FindFirst(pattern, attrs, fd);
}
int16_t FaultyFiles::FindNext(FindData* fd) { return inner_.FindNext(fd); }
uint8_t FaultyFiles::CurrentDrive() { return inner_.CurrentDrive(); }
int16_t FaultyFiles::CurrentDir(uint8_t drive, char* out64) { return inner_.CurrentDir(drive, out64); }

}  // namespace ko::sim
