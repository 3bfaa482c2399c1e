// DOS files, folders and devices (paths are DOS paths).
#pragma once
#include <stdint.h>

namespace ko {

enum : uint8_t { kOpenRead = 0, kOpenWrite = 1, kOpenReadWrite = 2 };
enum : uint8_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
enum : int16_t { kStdIn = 0, kStdOut = 1, kStdErr = 2 };
constexpr bool IsStdHandle(int16_t h) { return h >= kStdIn && h <= kStdErr; }

// DOS file attributes.
enum : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20
};

// The find buffer (DTA) of find first / find next, in DOS's layout.
struct __attribute__((packed)) FindData {
  uint8_t reserved[21];  // the backend's search state
  uint8_t attr;
  uint16_t time;
  uint16_t date;
  uint32_t size;
  char name[13];
};
static_assert(sizeof(FindData) == 43, "DTA layout");

// The error codes DOS gives in AX with the carry flag set, those these
// services can give. A full disk is no error: a write takes what fits.
enum class DosError : uint8_t {
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInsufficientMemory = 8,
  kInvalidAccessCode = 12,
  kInvalidDrive = 15,
  kNoMoreFiles = 18
};

// A file call's result: a value >= 0 is the result, a failure the negated
// DOS error code, so that every failure is < 0.
constexpr int16_t DosFail(DosError e) { return int16_t(-int16_t(e)); }
// The error of a failed call (result < 0).
constexpr DosError ErrorOf(int32_t result) { return DosError(uint8_t(-result)); }

// Each call fails with DosFail of the error DOS gives for it.
class FileService {
 public:
  // Handle, or a failure.
  virtual int16_t Open(const char* path, uint8_t mode) = 0;
  // Creates or truncates, opened for reading and writing. Handle, or a failure.
  virtual int16_t Create(const char* path) = 0;
  // Bytes transferred (fewer on a full disk), or a failure.
  virtual int32_t Read(int16_t h, void* buf, uint16_t n) = 0;
  virtual int32_t Write(int16_t h, const void* buf, uint16_t n) = 0;
  // New position from the start, or a failure.
  virtual int32_t Seek(int16_t h, int32_t off, uint8_t whence) = 0;
  // 0, or a failure.
  virtual int16_t Close(int16_t h) = 0;
  virtual int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) = 0;
  virtual int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) = 0;
  // What a file's modification time holds beyond its DOS stamp where the
  // machine keeps more (host: the nanoseconds and the second's low byte);
  // 0 and 0 on DOS. 0, or a failure.
  virtual int16_t GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) {
    (void)h;
    *nanoseconds = 0;
    *seconds = 0;
    return 0;
  }
  // Open and Create for a file the program names and writes itself: its
  // last name is taken exactly as spelt, never matched in a folder scan.
  // DOS names know no case, so by default these are Open and Create.
  virtual int16_t OpenOwnFile(const char* path, uint8_t mode) { return Open(path, mode); }
  virtual int16_t CreateOwnFile(const char* path) { return Create(path); }
  // IOCTL 4400h: device information word. 0, or a failure.
  virtual int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) = 0;
  // IOCTL 4407h: output status byte (FFh ready). 0, or a failure.
  virtual int16_t IoctlOutputStatus(int16_t h, uint8_t* status) = 0;
  // 0 found (fd filled), or a failure: kNoMoreFiles when nothing (more)
  // matches, kPathNotFound for a folder that is not there.
  virtual int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) = 0;
  virtual int16_t FindNext(FindData* fd) = 0;
  // Current drive, 0 = A.
  virtual uint8_t CurrentDrive() = 0;
  // Current directory of a drive (1 = A, 0 = current) without drive and
  // leading backslash, as DOS gives it, into 64 bytes. 0, or a failure.
  virtual int16_t CurrentDir(uint8_t drive, char* out64) = 0;

 protected:
  ~FileService() = default;
};

}  // namespace ko
