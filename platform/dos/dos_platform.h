// The real-mode MS-DOS platform: INT 21h and 29h, the BIOS (10h, 16h), the
// PC-9800 and INT 90h services (DCh, 90h), the FMP driver (D2h), EMS (67h),
// far memory through FS and ES, and the I/O ports.
#pragma once
#include "platform/platform.h"

namespace ko::dos {

class DosPlatform final : public PlatformBackend {
 public:
  explicit DosPlatform(uint16_t psp) : psp_(psp) {}

  int16_t Open(const char* path, uint8_t mode) override;
  int16_t Create(const char* path) override;
  int32_t Read(int16_t h, void* buf, uint16_t n) override;
  int32_t Write(int16_t h, const void* buf, uint16_t n) override;
  int32_t Seek(int16_t h, int32_t off, uint8_t whence) override;
  int16_t Close(int16_t h) override;
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) override;
  int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) override;
  int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) override;
  int16_t IoctlOutputStatus(int16_t h, uint8_t* status) override;
  int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) override;
  int16_t FindNext(FindData* fd) override;
  uint8_t CurrentDrive() override;
  int16_t CurrentDir(uint8_t drive, char* out64) override;
  int16_t GetEnv(const char* name, char* out, uint16_t size) override;
  uint8_t DbcsLeadRangeCount() override;
  FarPtr GetVector(uint8_t intno) override;
  int16_t RunCommand(const char* line) override;
  [[noreturn]] void Exit(uint8_t code) override;
  void SetBreakHandler(BreakHandler fn, void* arg) override;
  void IgnoreBreak() override;
  void FastConsoleOut(uint8_t c) override;
  int16_t DirectConsoleInput() override;
  uint8_t ConsoleInputNoEcho() override;
  bool ConsoleInputReady() override;
  uint16_t FarAlloc(uint16_t paragraphs) override;
  void FarFree(uint16_t seg) override;
  uint8_t Peek8(FarPtr a) override;
  uint16_t Peek16(FarPtr a) override;
  void Poke8(FarPtr a, uint8_t v) override;
  void Poke16(FarPtr a, uint16_t v) override;
  void FarRead(FarPtr src, void* dst, uint16_t n) override;
  void FarWrite(FarPtr dst, const void* src, uint16_t n) override;
  void FarMove(FarPtr dst, FarPtr src, uint16_t n) override;
  uint16_t LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) override;
  uint16_t NearOffset(const void* p) override;
  uint8_t InPort8(uint16_t port) override;
  uint16_t InPort16(uint16_t port) override;
  void OutPort8(uint16_t port, uint8_t v) override;
  uint16_t VideoGetMode() override;
  FarPtr VideoDosVBuffer() override;
  int16_t VideoGetCursor(uint8_t* row, uint8_t* col) override;
  bool KbdPeekExtended(uint16_t* ax) override;
  uint16_t KbdReadExtended() override;
  uint16_t Int90ShiftFlags() override;
  uint16_t Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) override;
  uint16_t Int90GetKey(uint16_t key, uint8_t* text, uint16_t* len) override;
  void Pc98ReadKeys(uint8_t* area) override;
  void Pc98WriteKeys(const uint8_t* area) override;
  void Pc98KeyLine(uint16_t ax) override;
  uint16_t FmpCall(uint16_t ax) override;
  uint8_t EmsStatus() override;
  uint8_t EmsPageFrame(uint16_t* seg) override;
  uint8_t EmsFindNamedHandle(const char* name8, uint16_t* handle) override;
  uint8_t EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) override;

 private:
  uint16_t psp_;
};

}  // namespace ko::dos
