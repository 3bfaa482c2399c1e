#include "platform/host/posix/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/posix/write_all.h"

namespace ko::host {

namespace {

// Removes the file and keeps errno as the failure before it left it.
void RemoveKeepingError(const std::string& tmp) {
  int err = errno;
  unlink(tmp.c_str());
  errno = err;
}

}  // namespace

bool WriteBeside(const std::string& path, const void* data, size_t n, mode_t mode, std::string* tmp) {
  size_t cut = path.find_last_of('/');
  std::string dir = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
  *tmp = dir + "/." + base + ".XXXXXX";
  int fd = mkostemp(tmp->data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data, n) && fdatasync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok) RemoveKeepingError(*tmp);
  return ok;
}

bool ReplaceFile(const std::string& path, const void* data, size_t n, mode_t mode) {
  std::string tmp;
  if (!WriteBeside(path, data, n, mode, &tmp)) return false;
  if (rename(tmp.c_str(), path.c_str()) == 0) return true;
  RemoveKeepingError(tmp);
  return false;
}

}  // namespace ko::host
