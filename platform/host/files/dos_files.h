// The DOS file layer over POSIX, shared by the host edition and the
// simulated machines: drive letters mapped to host folders, '\' and '/' as
// separators, names matched without regard to case, the NUL device, DOS
// date and time from the modification time, find first / next.
#pragma once
#include <signal.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ko::host {

constexpr bool kExactName = true;

// The handles the layer gives out: kFirstFileHandle and the next ones.
enum : int16_t { kFirstFileHandle = 5, kMaxOpenFiles = 20 };

class DosFileSystem {
 public:
  DosFileSystem();
  ~DosFileSystem();
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  // Drive letter (A to Z) to a host folder. C: is "/" until set otherwise.
  void MapDrive(char letter, const std::string& host_dir);
  // Reads DOSDRIVE_A .. DOSDRIVE_Z from the host environment.
  void MapDrivesFromEnvironment();
  // The current drive and directory from a host folder (the drive whose
  // folder is the longest prefix of it). False when no drive holds it.
  bool SetCurrentFromHost(const std::string& host_dir);
  // The current drive (0 = A) and its directory, DOS style without the
  // drive and leading backslash ("WORK\SRC").
  void SetCurrent(uint8_t drive, const std::string& dir);
  // DOS's change of drive (AH=0Eh, 0 = A): false for a drive no folder is
  // mapped to. Each drive keeps its own current directory.
  bool SelectDrive(uint8_t drive);
  // DOS's change of directory (AH=3Bh): the drive the path names (the
  // current one without a drive) gets it as its current directory, in the
  // names' real spelling; the current drive stays. False when the path
  // names no existing directory.
  bool ChangeDir(const char* dos_path);

  // A DOS path to the host path it names, with every existing component
  // matched without case and Shift-JIS names matched to their UTF-8 host
  // spelling; components that do not exist are spelt in UTF-8.
  std::string ToHostPath(const char* dos_path) const;
  // A host path to the DOS path that names it ("C:\WORK\X.TAG"), UTF-8
  // names in Shift-JIS; empty when no drive holds it or a name in it has no
  // Shift-JIS form.
  std::string ToDosPath(const std::string& host_path) const;

  // The file services, with the meaning of the same names in Platform.
  // Handles 0, 1 and 2 are not given out: they belong to the standard streams.
  // With kExactName the last name of the path is taken as spelt: no folder
  // scan looks for it in another case.
  int16_t Open(const char* path, uint8_t mode, bool exact_name = false);
  int16_t Create(const char* path, bool exact_name = false);
  int32_t Read(int16_t h, void* buf, uint16_t n);
  int32_t Write(int16_t h, const void* buf, uint16_t n);
  int32_t Seek(int16_t h, int32_t off, uint8_t whence);
  int16_t Close(int16_t h);
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time);
  int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time);
  // The modification time's nanoseconds and the low byte of its seconds.
  int16_t GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds);
  int16_t IoctlDeviceInfo(int16_t h, uint16_t* info);
  int16_t IoctlOutputStatus(int16_t h, uint8_t* status);
  int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd);
  int16_t FindNext(FindData* fd);
  uint8_t CurrentDrive() const;
  int16_t CurrentDir(uint8_t drive, char* out64) const;

  // Keeps each folder's listing for the rest of the run once a name had
  // to be matched without case in it, so that a folder is scanned once;
  // a listing is scanned again when the folder's time says it changed.
  void RememberListings(bool on);
  // Drops the kept listings (after another program has run).
  void ForgetListings();

  // The end of a program's run: its locks let go, the times it remembered
  // forgotten (a process does this by ending).
  void EndRun();

  // Test hook: files whose DOS path matches are treated as this device name
  // (used by the simulated machines for EMMXXXX0).
  void AddDevice(const std::string& name);
  void RemoveDevice(const std::string& name);

  // The state behind the services (platform/host/files/dos_files_impl.h).
  struct Impl;

 private:
  Impl* impl_;
};

// A name against a DOS wildcard pattern ('?' and '*' in the name and the
// extension fields, split at the last dot), without regard to case.
bool DosNameMatches(const std::string& pattern, const std::string& name);

// The DOS error of a failed host call on the host path: errno err as DOS
// tells it (a missing name is "file not found" in an existing folder,
// "path not found" else).
DosError DosErrorOf(int err, const std::string& host);

// Set from a signal that ends the run (platform/host/host_process.cpp):
// a wait for a file's lock stops waiting, as the run must end.
extern volatile sig_atomic_t g_run_ending;

// DOS date and time words from a host time, local time, two-second steps.
void HostTimeToDos(int64_t unix_seconds, uint16_t* date, uint16_t* time);
int64_t DosTimeToHost(uint16_t date, uint16_t time);

}  // namespace ko::host
