// The inside of DosFileSystem, shared by its source files only: drives, open
// handles, open searches, and the name mapping they use. Other code uses
// dos_files.h and the name rules of dos_names.h.
#pragma once
#include <stdint.h>

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "platform/host/files/dos_names.h"
#include "platform/sjis.h"

namespace ko::host {

// A host name as the DOS side sees it: ASCII and names already in
// Shift-JIS as they are, UTF-8 in Shift-JIS; false when it has no
// Shift-JIS form (such a file is not shown to the DOS side).
bool DosNameOf(const std::string& host_name, std::string* dos_name);
// A DOS name as a host file is spelt when none matches it: in UTF-8 when
// its Shift-JIS converts, else as written.
std::string HostNameOf(const std::string& dos_name);
// The part of a host path below a drive's folder ("a/b") as DOS
// components ("A\B" before case); false when a name has no DOS form.
bool DosRestOf(const std::string& host_rest, std::string* dos_rest);

struct DosFileSystem::Impl {
  struct Drive {
    std::string host;   // links resolved; empty: not mapped
    std::string alias;  // the folder as it was named, when that differs
    std::string cur;    // DOS style, no drive, no leading backslash
  };
  struct OpenFile {
    bool used = false;
    int fd = -1;
    bool device = false;
    bool wrote = false;
    bool time_set = false;
    struct timespec mtime = {0, 0};
    std::string host;
    uint8_t drive = 2;  // the drive the DOS path named (0 = A)
  };
  // A file's modification time when the run first opened it, and the DOS
  // stamp that time reads as.
  struct FirstTime {
    uint16_t date, time;
    struct timespec mtime;
  };
  struct Entry {
    std::string name;
    uint8_t attr;
    uint32_t size;
    uint16_t date, time;
  };
  struct Search {
    std::vector<Entry> entries;
  };

  // A folder's names in the order one scan found them, with the folder's
  // time and identity at that scan.
  struct Listing {
    int64_t mtime_ns = 0;
    uint64_t inode = 0;
    std::vector<std::string> names;
    std::vector<std::string> dos_names;  // DosNameOf each name, empty: none
  };

  Drive drives[26];
  uint8_t current = 2;
  OpenFile files[kMaxOpenFiles];
  std::vector<std::string> devices;  // upper case
  std::map<uint32_t, Search> searches;
  uint32_t next_search = 1;
  // Listings kept for the run, by host folder (when remembering is on).
  bool remember_listings = false;
  mutable std::map<std::string, Listing> listings;

  // Appends to *path, a host folder, the spelling of name inside it: the
  // exact name when it exists, else the first entry equal without regard
  // to case, else name as written (false: no entry matched).
  bool AppendMatch(std::string* path, const std::string& name) const;
  // A file this layer created: its folder's kept listing gains it.
  void Created(const std::string& host);
  // By host path, for the run (platform/host/files/dos_time.cpp).
  std::map<std::string, FirstTime> first_times;
  // By host path: a descriptor holding the run's advisory lock on a file it
  // writes (platform/host/files/dos_lock.cpp).
  std::map<std::string, int> locks;
  // Set once the run has waited its one bounded wait for a lock: later
  // locks of the run are only tried, never waited for.
  bool lock_wait_spent = false;

  // A DOS path to its drive and the components from that drive's root,
  // with "." and ".." applied. False for an unmapped drive.
  bool Parse(const char* dos_path, uint8_t* drive, std::vector<std::string>* comps) const;
  // The host path a DOS path names (ToHostPath) and its drive; empty for
  // an unmapped drive.
  std::string HostOf(const char* dos_path, uint8_t* drive) const;
  // The host path of the first count components on a drive.
  std::string Resolve(uint8_t drive, const std::vector<std::string>& comps, size_t count) const;
  // True when name is the NUL device or an added device.
  bool IsDevice(const std::string& name, bool* is_nul) const;
  OpenFile* Get(int16_t h);
  // The next free handle on fd, or too many open files (fd closed).
  int16_t NewHandle(int fd, bool device, const std::string& host, uint8_t drive);
  // Remembers the time of a file the run had not seen yet.
  void RememberTime(const std::string& host, const struct stat& st);
  // The time that puts the DOS stamp date and time on host: its first time
  // when that reads as this stamp, else the stamp's own second.
  struct timespec TimeForStamp(const std::string& host, uint16_t date, uint16_t time) const;
  // Waits for the advisory lock of a file the run is about to write, and
  // keeps it until the run ends; other runs that write it take their turn.
  // The run waits once, at most kLockWaitMs over all its files; after that
  // it goes on without the locks it could not take.
  void Lock(const std::string& host);
  // Opens a device name (any prefix for added devices, an existing
  // directory for NUL): 1 opened into *h, 0 not a device name, -1 refused
  // (*h the failure).
  int OpenDevice(const char* path, int16_t* h);
};

}  // namespace ko::host
