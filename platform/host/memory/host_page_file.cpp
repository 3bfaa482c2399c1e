// The page file: read and written whole, a new file renamed over the old
// one, so that a reader meets the old page or the new one and never a mix.
#include "platform/host/memory/host_page_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/posix/file_lock.h"
#include "platform/host/posix/replace_file.h"

namespace ko::host {

namespace {

// How long a writer waits for another one to finish its replacement.
enum : long { kLockWaitMs = 2000, kLockPauseMs = 5 };
enum : mode_t { kPrivateFolder = 0700, kPrivateFile = 0600 };

const char kStateFolder[] = "/kojrun";
const char kPageName[] = "/history.page";

std::string Folder(const std::string& path) {
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// The file a symbolic link names, so that the link itself stays.
std::string Target(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? std::string(real) : path;
}

void MakeFolders(const std::string& dir) {
  for (size_t at = 1; at <= dir.size(); ++at) {
    if (at == dir.size() || dir[at] == '/') mkdir(dir.substr(0, at).c_str(), kPrivateFolder);
  }
}

bool IsPageFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size == off_t(kPageFileSize); }

}  // namespace

std::string HistoryPageFile() {
  if (const char* file = getenv("KO_HISTORY_FILE")) return file;
  std::string base;
  const char* state = getenv("XDG_STATE_HOME");
  const char* home = getenv("HOME");
  if (state && state[0] == '/')
    base = state;
  else if (home && home[0] == '/')
    base = std::string(home) + "/.local/state";
  else
    return "";
  return base + kStateFolder + kPageName;
}

PageRead ReadPageFile(const std::string& path, uint8_t* page) {
  // Not blocking: a FIFO in its place must not hold the program up.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? PageRead::kMissing : PageRead::kBad;
  struct stat st;
  size_t got = 0;
  if (fstat(fd, &st) == 0 && IsPageFile(st)) {
    while (got < kPageFileSize) {
      ssize_t r = pread(fd, page + got, kPageFileSize - got, off_t(got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += size_t(r);
    }
  }
  close(fd);
  return got == kPageFileSize ? PageRead::kRead : PageRead::kBad;
}

bool CreatePageFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return true;
  MakeFolders(Folder(path));
  static const uint8_t kEmpty[kPageFileSize] = {};
  std::string tmp;
  if (WriteBeside(path, kEmpty, kPageFileSize, kPrivateFile, &tmp)) {
    // link, unlike rename, leaves a file that another run made meanwhile.
    if (link(tmp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
      unlink(tmp.c_str());
      return false;
    }
    unlink(tmp.c_str());
  }
  return stat(path.c_str(), &st) == 0;
}

bool ReplacePageFile(const std::string& path, const uint8_t* page) {
  std::string target = Target(path);
  int lock = open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
  if (lock < 0) return false;
  bool ok = false;
  struct stat st;
  // A file made read-only by its owner stays as it is, also for root.
  if (LockWithin(lock, kLockWaitMs, kLockPauseMs) == LockWait::kTaken && stat(target.c_str(), &st) == 0 &&
      IsPageFile(st) && (st.st_mode & 0222) && access(target.c_str(), W_OK) == 0) {
    ok = ReplaceFile(target, page, kPageFileSize, st.st_mode & 07777);
  }
  close(lock);
  return ok;
}

}  // namespace ko::host
