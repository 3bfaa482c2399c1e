// The one door between the programs and the machine: typed DOS services and
// machine services. Register conventions live only inside the backends.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/dos_quote.h"
#include "platform/line_starts.h"

namespace ko {

// Far address: segment in the high word, offset in the low word.
typedef uint32_t FarAddr;
constexpr FarAddr MakeFar(uint16_t seg, uint16_t off) { return (FarAddr(seg) << 16) | off; }
inline uint16_t FarSeg(FarAddr a) { return uint16_t(a >> 16); }
inline uint16_t FarOff(FarAddr a) { return uint16_t(a & 0xFFFF); }

enum : uint8_t { kOpenRead = 0, kOpenWrite = 1, kOpenReadWrite = 2 };
enum : uint8_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
enum : int16_t { kStdIn = 0, kStdOut = 1, kStdErr = 2 };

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

typedef void (*BreakHandler)(void* arg);

// Why a run that ends with exit code 1 and no message of its own ends so.
enum class SilentEnd : uint8_t {
  kNoEntry,       // the jump line is past the entries (or only empty lines follow)
  kTotalLine,     // the jump line is a listing's total line
  kNameLength,    // the entry's file name is shorter than 3 or longer than 40
  kNoLineNumber,  // the line argument holds no digit
};

class Platform {
 public:
  // ---- DOS services: files (paths are DOS paths) ----
  // Handle, or -1.
  virtual int16_t Open(const char* path, uint8_t mode) = 0;
  // Creates or truncates, opened for reading and writing. Handle, or -1.
  virtual int16_t Create(const char* path) = 0;
  // Bytes transferred, or -1.
  virtual int32_t Read(int16_t h, void* buf, uint16_t n) = 0;
  virtual int32_t Write(int16_t h, const void* buf, uint16_t n) = 0;
  // New position from the start, or -1.
  virtual int32_t Seek(int16_t h, int32_t off, uint8_t whence) = 0;
  // 0, or -1.
  virtual int16_t Close(int16_t h) = 0;
  virtual int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) = 0;
  virtual int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) = 0;
  // What a file's modification time holds beyond its DOS stamp where the
  // machine keeps more (host: the nanoseconds and the second's low byte);
  // 0 and 0 on DOS. 0, or -1.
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
  // IOCTL 4400h: device information word. 0, or -1.
  virtual int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) = 0;
  // IOCTL 4407h: output status byte (FFh ready). 0, or -1.
  virtual int16_t IoctlOutputStatus(int16_t h, uint8_t* status) = 0;
  // 0 found (fd filled), -1 no more.
  virtual int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) = 0;
  virtual int16_t FindNext(FindData* fd) = 0;
  // Current drive, 0 = A.
  virtual uint8_t CurrentDrive() = 0;
  // Current directory of a drive (1 = A, 0 = current) without drive and
  // leading backslash, as DOS gives it, into 64 bytes. 0, or -1.
  virtual int16_t CurrentDir(uint8_t drive, char* out64) = 0;
  // Length of the value copied into out, -1 when not set, -2 when the value
  // and its terminator do not fit (nothing copied).
  virtual int16_t GetEnv(const char* name, char* out, uint16_t size) = 0;
  // INT 21h AX=6300h: the number of lead-byte ranges in DOS's double-byte
  // table; 0 when DOS pairs no bytes (an empty table, or no such call).
  virtual uint8_t DbcsLeadRangeCount() = 0;
  // INT 21h AH=35h: the vector of an interrupt.
  virtual FarAddr GetVector(uint8_t intno) = 0;
  // The command interpreter runs the line and is waited for; its status,
  // kRunNotStarted when the interpreter could not be started, kRunTooLong
  // when the line does not fit the interpreter's command line.
  enum : int16_t { kRunNotStarted = -1, kRunTooLong = -2 };
  virtual int16_t RunCommand(const char* line) = 0;
  // A name that passed IsSafeName (base/safe_name.h) as one argument of a
  // command line: its length in out, -1 when it does not fit size. By
  // default as it is (platform/dos_quote.h); a backend whose interpreter
  // knows quoting quotes a name with a blank.
  virtual int16_t QuoteArgument(const char* in, char* out, uint16_t size) { return DosQuoteArgument(in, out, size); }
  // Ends the process; never returns.
  [[noreturn]] virtual void Exit(uint8_t code) = 0;
  // The reason of a silent end, just before it (name: the tag file or the
  // entry's file, line: the jump line). DOS has nothing to say; a backend
  // whose user sees no other sign of it says it.
  virtual void ExplainEnd(SilentEnd, const char*, uint16_t) {}
  // Ctrl-C: install a handler, or ignore the signal from now on.
  virtual void SetBreakHandler(BreakHandler fn, void* arg) = 0;
  virtual void IgnoreBreak() = 0;

  // ---- console ----
  // INT 29h fast console output (no translation, no redirection).
  virtual void FastConsoleOut(uint8_t c) = 0;
  // INT 21h AH=06h DL=FFh: the byte, or -1 when none is ready.
  virtual int16_t DirectConsoleInput() = 0;
  // INT 21h AH=07h: waits for a byte, no echo.
  virtual uint8_t ConsoleInputNoEcho() = 0;
  // INT 21h AH=0Bh: a byte is waiting.
  virtual bool ConsoleInputReady() = 0;

  // ---- far memory ----
  // INT 21h AH=48h/49h: a block of paragraphs; its segment, 0 on failure.
  virtual uint16_t FarAlloc(uint16_t paragraphs) = 0;
  virtual void FarFree(uint16_t seg) = 0;
  virtual uint8_t Peek8(FarAddr a) = 0;
  virtual uint16_t Peek16(FarAddr a) = 0;
  virtual void Poke8(FarAddr a, uint8_t v) = 0;
  virtual void Poke16(FarAddr a, uint16_t v) = 0;
  virtual void FarRead(FarAddr src, void* dst, uint16_t n) = 0;
  virtual void FarWrite(FarAddr dst, const void* src, uint16_t n) = 0;
  // Copies within far memory, upwards from the start.
  virtual void FarMove(FarAddr dst, FarAddr src, uint16_t n) = 0;
  // FindLineStarts (platform/line_starts.h); DOS scans with a string
  // instruction loop.
  virtual uint16_t LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
    return FindLineStarts(p, n, pos, out, max);
  }
  // The data-segment offset of a near buffer (0 where near data is not in
  // the 1 MB address space).
  virtual uint16_t NearOffset(const void* p) = 0;

  // ---- machine services ----
  virtual uint8_t InPort8(uint16_t port) = 0;
  virtual uint16_t InPort16(uint16_t port) = 0;
  virtual void OutPort8(uint16_t port, uint8_t v) = 0;
  // INT 10h AH=0Fh: AX as it comes back.
  virtual uint16_t VideoGetMode() = 0;
  // INT 10h AH=FEh with ES:DI = 0: the ES:DI that comes back.
  virtual FarAddr VideoDosVBuffer() = 0;
  // INT 10h AH=03h: cursor of page 0 (0-based). 0, or -1 without a BIOS.
  virtual int16_t VideoGetCursor(uint8_t* row, uint8_t* col) = 0;
  // INT 16h AH=11h: true and AX when a key is waiting.
  virtual bool KbdPeekExtended(uint16_t* ax) = 0;
  // INT 16h AH=10h: AX.
  virtual uint16_t KbdReadExtended() = 0;
  // INT 90h AH=08h: AX.
  virtual uint16_t Int90ShiftFlags() = 0;
  // INT 90h AH=0Eh: set a key; AX as it comes back.
  virtual uint16_t Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) = 0;
  // INT 90h AH=0Fh: read a key into text (16 bytes; text[0] holds the
  // room on entry); AX as it comes back, *len = CX.
  virtual uint16_t Int90GetKey(uint16_t key, uint8_t* text, uint16_t* len) = 0;
  // INT DCh CL=0Ch / 0Dh with AX=00FFh: all 786 bytes of key definitions.
  virtual void Pc98ReadKeys(uint8_t* area) = 0;
  virtual void Pc98WriteKeys(const uint8_t* area) = 0;
  // INT DCh CL=0Fh with AX.
  virtual void Pc98KeyLine(uint16_t ax) = 0;
  // INT D2h with AX: AX as it comes back.
  virtual uint16_t FmpCall(uint16_t ax) = 0;
  // INT 67h; each returns AH.
  virtual uint8_t EmsStatus() = 0;
  virtual uint8_t EmsPageFrame(uint16_t* seg) = 0;
  virtual uint8_t EmsFindNamedHandle(const char* name8, uint16_t* handle) = 0;
  virtual uint8_t EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) = 0;

 protected:
  ~Platform() = default;
};

}  // namespace ko
