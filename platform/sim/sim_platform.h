// A simulated machine for tests: 1 MB of memory, ports, the BIOS and driver
// services of the three machine kinds, files in a temporary folder through
// the host file layer, captured output, and an exit that hands the exit
// code back to the test.
#pragma once
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/dos_files.h"
#include "platform/platform.h"

namespace ko::sim {

// Thrown by Exit; SimPlatform::Run catches it.
struct SimExit {
  int code;
};

class SimPlatform : public Platform {
 public:
  // A fresh machine: C: is a new temporary folder (removed again by the
  // destructor), the current directory C:\, an empty environment, and an
  // IBM PC/AT without DOS/V (column byte 80, video mode 3).
  SimPlatform();
  virtual ~SimPlatform();

  // Runs body; returns the exit code when body ends through Exit, -1 when
  // it returns normally, kRunOutOfInput when the program waited for input
  // that the test never queued (polled 100000 times in a row, or a blocking
  // read with nothing waiting).
  enum : int { kRunOutOfInput = -2 };
  int Run(const std::function<void()>& body);
  bool InputExhausted() const;

  // Environment and directories.
  void SetEnv(const std::string& name, const std::string& value);
  void UnsetEnv(const std::string& name);
  // The host folder of C:.
  const std::string& Root() const;
  // "C:\WORK": the directory is created when missing.
  void SetCurrentDir(const std::string& dos_dir);
  std::string HostPath(const std::string& dos_path) const;
  void PutFile(const std::string& dos_path, const std::string& bytes);
  std::string GetFile(const std::string& dos_path) const;
  bool FileExists(const std::string& dos_path) const;

  // What the program wrote: standard output, standard error, and the
  // console stream (standard error and INT 29h output in the order written).
  std::string Stdout() const;
  std::string Stderr() const;
  std::string ConsoleBytes() const;
  void ClearOutput();

  // Standard input as a redirected file would give it (Read on handle 0).
  void SetStdin(const std::string& bytes);

  // Memory: 1 MB and the 64 KB above it, linear addresses.
  uint8_t* Memory();
  // Far blocks still allocated (a test can check that nothing leaked).
  int FarBlocksInUse() const;
  // FarFree calls with a segment that FarAlloc did not hand out.
  int InvalidFarFrees() const;
  // Make FarAlloc fail from now on.
  void FailFarAlloc(bool fail);

  // Ctrl-C: calls the installed break handler at once (it normally ends
  // the run through Exit, so call it inside Run or from on_command).
  // Nothing happens without a handler or after IgnoreBreak.
  void PressCtrlC();
  bool BreakIgnored() const;

  // The command interpreter: commands given to RunCommand, in order, and
  // a hook that runs in place of the command.
  std::vector<std::string> commands;
  std::function<int16_t(const std::string&)> on_command;

  host::DosFileSystem& Files();

  // Platform.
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
  FarAddr GetVector(uint8_t intno) override;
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
  uint8_t Peek8(FarAddr a) override;
  uint16_t Peek16(FarAddr a) override;
  void Poke8(FarAddr a, uint8_t v) override;
  void Poke16(FarAddr a, uint16_t v) override;
  void FarRead(FarAddr src, void* dst, uint16_t n) override;
  void FarWrite(FarAddr dst, const void* src, uint16_t n) override;
  void FarMove(FarAddr dst, FarAddr src, uint16_t n) override;
  uint16_t NearOffset(const void* p) override;
  uint8_t InPort8(uint16_t port) override;
  uint16_t InPort16(uint16_t port) override;
  void OutPort8(uint16_t port, uint8_t v) override;
  uint16_t VideoGetMode() override;
  FarAddr VideoDosVBuffer() override;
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
  void SetupMachine();
  // A byte that reaches the console (standard error, INT 29h).
  void ConsoleByte(uint8_t b);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ko::sim
