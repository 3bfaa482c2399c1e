// Faults a test injects into the simulated machine's file services, in the
// manner of a test VFS: counted calls that fail, a disk that fills up, a
// file that vanishes between two opens. Far memory that runs out is
// SimPlatform::FailFarAlloc.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/dos_files.h"

namespace ko::sim {

enum class FileOp { kOpen, kCreate, kRead, kWrite, kSeek };

class SimFaults {
 public:
  // A failing call fails as DOS refuses a file that is there: open, create,
  // read and write with access denied, seek (for which DOS knows no such
  // refusal) with invalid handle.
  static constexpr DosError kRefused = DosError::kAccessDenied;
  static constexpr DosError kSeekRefused = DosError::kInvalidHandle;

  // The calls of op on a file named name (its last path part, any case; ""
  // for every file) are counted from now: the nth (1 is the next one) fails,
  // and so do the times - 1 after it (times -1: every one from the nth on).
  // A failing call changes nothing.
  void FailCall(FileOp op, const std::string& name, int nth = 1, int times = 1);
  // The disk takes bytes more: a write that would grow a file past that
  // writes what still fits and reports the shorter count, as DOS does on a
  // full disk. A file cut by create gives its bytes back. -1: no limit.
  void SetDiskFree(int64_t bytes);
  int64_t DiskFree() const { return disk_free_; }
  // The file name is there for its first opens opens; at the next attempt it
  // is gone from the disk (removed, so every later open fails too).
  void VanishAfterOpens(const std::string& name, int opens);
  // Faults injected so far: failed calls, short writes, files removed.
  int Injected() const { return injected_; }
  // No faults from now on, and none counted.
  void Clear();

  // ---- hooks of SimPlatform's file services ----
  // Before an open or a create of path: true when the call is to fail.
  bool BeforeOpen(host::DosFileSystem& fs, FileOp op, const char* path);
  void Opened(int16_t h, const char* path);
  void Closed(int16_t h);
  // A read, write or seek on handle h: true when it is to fail.
  bool Fails(FileOp op, int16_t h);
  // How many of n bytes about to be written at h's position the disk takes.
  uint16_t WriteRoom(host::DosFileSystem& fs, int16_t h, uint16_t n);

 private:
  struct Rule {
    FileOp op;
    std::string name;
    int first, last;  // matching call numbers that fail; last -1: no end
    int seen;
  };
  struct Vanish {
    std::string name;
    int opens, seen;
  };
  bool Match(FileOp op, const std::string& name);

  std::vector<Rule> rules_;
  std::vector<Vanish> vanish_;
  std::map<int16_t, std::string> names_;  // open handle -> file name
  int64_t disk_free_ = -1;
  int injected_ = 0;
};

}  // namespace ko::sim
