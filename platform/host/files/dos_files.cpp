// DOS file handles over POSIX descriptors: open modes, the NUL device and
// added devices, read, write, seek, file date and time, IOCTL.
#include "platform/host/files/dos_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

namespace {

// DOS's read-only attribute: no write permission at all, or none for us
// (root may write any file, DOS may not write a read-only one).
bool ReadOnlyFile(const std::string& host, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || access(host.c_str(), W_OK) != 0;
}

// A disk that is full takes what fits: a short count, as DOS gives.
bool DiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// A transfer on a handle that is open fails as DOS refuses one: the handle
// not open for it, or the disk's error.

int32_t Transfer(ssize_t (*op)(int, void*, size_t), int fd, void* buf, uint16_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = op(fd, static_cast<uint8_t*>(buf) + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return done || DiskFull(errno) ? int32_t(done) : DosFail(DosError::kAccessDenied);
    if (r == 0) break;
    done += size_t(r);
  }
  return int32_t(done);
}

ssize_t ReadOp(int fd, void* buf, size_t n) { return read(fd, buf, n); }

// The host path of a DOS path; with exact_name its last name as spelt (as
// it is, else in UTF-8, as a new file is named), so that a missing file
// costs no scan of its folder.
std::string HostPathOf(const DosFileSystem::Impl& im, const char* path, bool exact_name, uint8_t* drive) {
  if (!exact_name) return im.HostOf(path, drive);
  std::vector<std::string> comps;
  if (!im.Parse(path, drive, &comps) || comps.empty()) return std::string();
  std::string dir = im.Resolve(*drive, comps, comps.size() - 1);
  std::string as_written = JoinHost(dir, comps.back());
  struct stat st;
  return lstat(as_written.c_str(), &st) == 0 ? as_written : JoinHost(dir, HostNameOf(comps.back()));
}
ssize_t WriteOp(int fd, void* buf, size_t n) { return write(fd, buf, n); }

int16_t Fail(DosError e) { return DosFail(e); }

}  // namespace

DosError DosErrorOf(int err, const std::string& host) {
  switch (err) {
    case ENOENT: {
      size_t cut = host.find_last_of('/');
      struct stat st;
      std::string dir = cut == std::string::npos ? "." : cut == 0 ? "/" : host.substr(0, cut);
      return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? DosError::kFileNotFound : DosError::kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    case EBADF:
      return DosError::kInvalidHandle;
    case ENOMEM:
      return DosError::kInsufficientMemory;
    default:
      // EACCES, EPERM, EISDIR, EROFS, ELOOP (a link refused) and the rest:
      // DOS refuses what it cannot do with "access denied".
      return DosError::kAccessDenied;
  }
}

DosFileSystem::~DosFileSystem() {
  for (int16_t h = kFirstFileHandle; h < kFirstFileHandle + kMaxOpenFiles; ++h) Close(h);
  delete impl_;
}

bool DosFileSystem::Impl::IsDevice(const std::string& name, bool* is_nul) const {
  *is_nul = SameNameNoCase(name, "NUL");
  if (*is_nul) return true;
  std::string up = UpperName(name);
  for (const std::string& d : devices) {
    if (d == up) return true;
  }
  return false;
}

DosFileSystem::Impl::OpenFile* DosFileSystem::Impl::Get(int16_t h) {
  if (h < kFirstFileHandle || h >= kFirstFileHandle + kMaxOpenFiles) return nullptr;
  OpenFile* f = &files[h - kFirstFileHandle];
  return f->used ? f : nullptr;
}

int16_t DosFileSystem::Impl::NewHandle(int fd, bool device, const std::string& host, uint8_t drive) {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (files[i].used) continue;
    files[i] = OpenFile();
    files[i].used = true;
    files[i].fd = fd;
    files[i].device = device;
    files[i].host = host;
    files[i].drive = drive;
    return int16_t(kFirstFileHandle + i);
  }
  if (fd >= 0) close(fd);
  return Fail(DosError::kTooManyOpenFiles);
}

int DosFileSystem::Impl::OpenDevice(const char* path, int16_t* h) {
  uint8_t drive;
  std::vector<std::string> comps;
  if (!Parse(path, &drive, &comps) || comps.empty()) return 0;
  bool is_nul;
  if (!IsDevice(comps.back(), &is_nul)) return 0;
  if (is_nul) {
    struct stat st;
    std::string dir = Resolve(drive, comps, comps.size() - 1);
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      *h = Fail(DosError::kPathNotFound);
      return -1;
    }
  }
  *h = NewHandle(-1, true, std::string(), drive);
  return *h < 0 ? -1 : 1;
}

int16_t DosFileSystem::Open(const char* path, uint8_t mode, bool exact_name) {
  int16_t h;
  if (impl_->OpenDevice(path, &h) != 0) return h;
  mode &= 0x07;
  if (mode > kOpenReadWrite) return Fail(DosError::kInvalidAccessCode);
  uint8_t drive;
  std::string host = HostPathOf(*impl_, path, exact_name, &drive);
  if (host.empty()) return Fail(DosError::kPathNotFound);
  // A file the run writes is written as itself, never through a link, and
  // in its turn.
  if (mode != kOpenRead) impl_->Lock(host);
  static const int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  int fd = open(host.c_str(), kFlags[mode] | (mode != kOpenRead ? O_NOFOLLOW : 0) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(DosErrorOf(errno, host));
  // Only a regular file is a DOS file: a folder, a FIFO or a device would
  // never end or never answer.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (mode != kOpenRead && ReadOnlyFile(host, st)) ||
      fcntl(fd, F_SETFL, kFlags[mode]) != 0) {
    close(fd);
    return Fail(DosError::kAccessDenied);
  }
  impl_->RememberTime(host, st);
  return impl_->NewHandle(fd, false, host, drive);
}

int16_t DosFileSystem::Create(const char* path, bool exact_name) {
  int16_t h;
  if (impl_->OpenDevice(path, &h) != 0) return h;
  uint8_t drive;
  std::string host = HostPathOf(*impl_, path, exact_name, &drive);
  if (host.empty()) return Fail(DosError::kPathNotFound);
  // A link in the way (a symbolic one, or another name of the same file) is
  // refused like a file that cannot be created: the file it leads to is not
  // the run's to overwrite.
  struct stat st;
  bool existed = lstat(host.c_str(), &st) == 0;
  if (existed && (!S_ISREG(st.st_mode) || st.st_nlink > 1 || ReadOnlyFile(host, st)))
    return Fail(DosError::kAccessDenied);
  impl_->Lock(host);
  int fd = open(host.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(DosErrorOf(errno, host));
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1 || ftruncate(fd, 0) != 0 ||
      fcntl(fd, F_SETFL, O_RDWR) != 0) {
    close(fd);
    return Fail(DosError::kAccessDenied);
  }
  impl_->Lock(host);
  impl_->first_times.erase(host);
  impl_->Created(host);
  h = impl_->NewHandle(fd, false, host, drive);
  if (h >= 0) impl_->files[h - kFirstFileHandle].wrote = true;
  return h;
}

int32_t DosFileSystem::Read(int16_t h, void* buf, uint16_t n) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  if (f->device) return 0;
  return Transfer(ReadOp, f->fd, buf, n);
}

int32_t DosFileSystem::Write(int16_t h, const void* buf, uint16_t n) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  if (f->device) return n;
  f->wrote = true;
  if (n == 0) {
    // DOS: a write of no bytes cuts (or extends) the file at the position.
    off_t pos = lseek(f->fd, 0, SEEK_CUR);
    return (pos < 0 || ftruncate(f->fd, pos) != 0) ? Fail(DosErrorOf(errno, f->host)) : 0;
  }
  return Transfer(WriteOp, f->fd, const_cast<void*>(buf), n);
}

int32_t DosFileSystem::Seek(int16_t h, int32_t off, uint8_t whence) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  if (f->device) return 0;
  off_t target;
  if (whence == kSeekSet) {
    target = off_t(uint32_t(off));
  } else if (whence == kSeekCur || whence == kSeekEnd) {
    off_t base = whence == kSeekCur ? lseek(f->fd, 0, SEEK_CUR) : lseek(f->fd, 0, SEEK_END);
    if (base < 0) return Fail(DosErrorOf(errno, f->host));
    target = base + off;
  } else {
    return Fail(DosError::kInvalidFunction);
  }
  // A position before the start or past 4 GB is refused like a bad method.
  if (target < 0 || target > off_t(0xFFFFFFFFu)) return Fail(DosError::kInvalidFunction);
  if (lseek(f->fd, target, SEEK_SET) < 0) return Fail(DosErrorOf(errno, f->host));
  return int32_t(uint32_t(target));
}

int16_t DosFileSystem::Close(int16_t h) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  int16_t r = 0;
  if (f->fd >= 0 && close(f->fd) != 0) r = Fail(DosErrorOf(errno, f->host));
  if (f->time_set) {
    // Closing a handle that wrote may stamp the file anew: put the set
    // time back afterwards.
    struct timespec ts[2] = {{0, UTIME_OMIT}, f->mtime};
    utimensat(AT_FDCWD, f->host.c_str(), ts, AT_SYMLINK_NOFOLLOW);
  }
  *f = Impl::OpenFile();
  return r;
}

int16_t DosFileSystem::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  int64_t t;
  if (f->time_set) {
    t = int64_t(f->mtime.tv_sec);
  } else if (f->device) {
    t = int64_t(::time(nullptr));
  } else {
    struct stat st;
    if (fstat(f->fd, &st) != 0) return Fail(DosErrorOf(errno, f->host));
    t = int64_t(st.st_mtime);
  }
  HostTimeToDos(t, date, time);
  return 0;
}

int16_t DosFileSystem::GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  struct timespec t = {0, 0};
  struct stat st;
  if (f->time_set) {
    t = f->mtime;
  } else if (!f->device) {
    if (fstat(f->fd, &st) != 0) return Fail(DosErrorOf(errno, f->host));
    t = st.st_mtim;
  }
  *nanoseconds = uint32_t(t.tv_nsec);
  *seconds = uint8_t(t.tv_sec);
  return 0;
}

int16_t DosFileSystem::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  if (f->device) return 0;
  struct timespec ts[2] = {{0, UTIME_OMIT}, impl_->TimeForStamp(f->host, date, time)};
  if (futimens(f->fd, ts) != 0) return Fail(DosErrorOf(errno, f->host));
  f->time_set = true;
  f->mtime = ts[1];
  return 0;
}

int16_t DosFileSystem::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  Impl::OpenFile* f = impl_->Get(h);
  if (!f) return Fail(DosError::kInvalidHandle);
  if (f->device) {
    *info = 0x80;
    return 0;
  }
  // A file: its drive in the low bits, bit 6 while nothing was written.
  *info = uint16_t(f->drive | (f->wrote ? 0 : 0x40));
  return 0;
}

int16_t DosFileSystem::IoctlOutputStatus(int16_t h, uint8_t* status) {
  if (!impl_->Get(h)) return Fail(DosError::kInvalidHandle);
  *status = 0xFF;
  return 0;
}

void DosFileSystem::AddDevice(const std::string& name) {
  std::string up = UpperName(name);
  RemoveDevice(up);
  impl_->devices.push_back(up);
}

void DosFileSystem::RemoveDevice(const std::string& name) {
  std::string up = UpperName(name);
  std::vector<std::string>& d = impl_->devices;
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i] == up) {
      d.erase(d.begin() + long(i));
      return;
    }
  }
}

}  // namespace ko::host
