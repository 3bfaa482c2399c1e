// Faults a test puts in front of any file service, in the manner of a test
// VFS: counted calls that fail, a disk that fills up, a file that vanishes
// between two opens. Everything is done through the wrapped service's own
// calls. Far memory that runs out is SimPlatform::FailFarAlloc.
#pragma once
#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_service.h"

namespace ko::sim {

enum class FileOp { kOpen, kCreate, kRead, kWrite, kSeek };

class FaultyFiles final : public FileService {
 public:
  // remove takes a file off the disk for VanishAfterOpens (a file service
  // has no call for that); true when it did.
  FaultyFiles(FileService& inner, std::function<bool(const char* dos_path)> remove);

  // The calls of op on a file named name (its last path part, any case; ""
  // for every file) are counted from now: the nth (1 is the next one) fails,
  // and so do the times - 1 after it (times -1: every one from the nth on).
  // A failing call changes nothing. It fails as DOS refuses a file that is
  // there: open, create, read and write with access denied, seek (for which
  // DOS knows no such refusal) with invalid handle.
  void FailCall(FileOp op, const std::string& name, int nth = 1, int times = 1);
  // The disk takes bytes more: a write that would grow a file past that
  // writes what still fits and reports the shorter count, as DOS does on a
  // full disk. A file cut by create gives its bytes back. -1: no limit.
  void SetDiskFree(int64_t bytes);
  int64_t DiskFree() const { return disk_free_; }
  // The file name is there for its first opens opens; at the next attempt it
  // is gone from the disk (removed, so every later open fails too, with
  // file not found from the wrapped service).
  void VanishAfterOpens(const std::string& name, int opens);
  // Faults injected so far: failed calls, short writes, files removed.
  int Injected() const { return injected_; }
  // No faults from now on, and none counted.
  void Clear();

  int16_t Open(const char* path, uint8_t mode) override;
  int16_t Create(const char* path) override;
  int16_t OpenOwnFile(const char* path, uint8_t mode) override;
  int16_t CreateOwnFile(const char* path) override;
  int32_t Read(int16_t h, void* buf, uint16_t n) override;
  int32_t Write(int16_t h, const void* buf, uint16_t n) override;
  int32_t Seek(int16_t h, int32_t off, uint8_t whence) override;
  int16_t Close(int16_t h) override;
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) override;
  int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) override;
  int16_t GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) override;
  int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) override;
  int16_t IoctlOutputStatus(int16_t h, uint8_t* status) override;
  int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) override;
  int16_t FindNext(FindData* fd) override;
  uint8_t CurrentDrive() override;
  int16_t CurrentDir(uint8_t drive, char* out64) override;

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
  // Counts a call of op on name: true when it is to fail.
  bool Match(FileOp op, const std::string& name);
  // Before an open or a create of path: true when the call is to fail.
  bool BeforeOpen(FileOp op, const char* path, bool own_file);
  // The handle of an open or a create, remembered with its file's name.
  int16_t Opened(int16_t h, const char* path);
  // A read, write or seek on handle h: true when it is to fail.
  bool Fails(FileOp op, int16_t h);
  // How many of n bytes about to be written at h's position the disk takes.
  uint16_t WriteRoom(int16_t h, uint16_t n);
  // The size of the file at path, -1 when it is no file that is there.
  int64_t SizeOf(const char* path, bool own_file);

  FileService& inner_;
  std::function<bool(const char*)> remove_;
  std::vector<Rule> rules_;
  std::vector<Vanish> vanish_;
  std::map<int16_t, std::string> names_;  // open handle -> file name
  int64_t disk_free_ = -1;
  int injected_ = 0;
};

}  // namespace ko::sim
