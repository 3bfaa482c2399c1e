// The host edition's platform: the DOS layer over POSIX, the terminal, the
// environment, a DOS-style command interpreter, and the launcher's
// area when a launcher lends one.
#pragma once
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "platform/host/terminal/host_console_input.h"
#include "platform/host/memory/host_ems.h"
#include "platform/host/memory/host_memory.h"
#include "platform/host/terminal/host_terminal.h"
#include "platform/platform.h"

namespace ko::host {

// A program's DOS-style entry: argument 0 is the program file as a DOS path.
typedef int (*DosEntry)(Platform& p, int argc, char** argv);

// Sets up the host platform, turns the host arguments into DOS form, runs
// the entry and ends the process with its exit code. The program's own
// folder gets a free drive (the last, DOSDRIVE_ set for it) when no drive
// holds it; a host path that no drive holds ends the run with a message
// and exit code 1.
// With hands_off (kojrun), a run started without a launcher (no "*" switch,
// no KO_LAUNCHER_AREA, not one of a launcher's records) gets an area of its
// own, and a command left in it ends the run with a message and exit code 1
// instead of being dropped in silence.
int RunDosProgram(int argc, char** argv, DosEntry entry, bool hands_off = false);

// One host argument in DOS form: a switch ('-' first) stays; an absolute
// host path (a '/' first and another later) becomes a DOS path through the
// drive map, and false when no drive holds it; any other '/' after the
// first byte becomes '\'.
bool DosArgument(const DosFileSystem& fs, const std::string& arg, std::string* dos);

// The host PATH in DOS form: each entry through the drive map (a relative
// one with backslashes for '/', an empty one as "."), joined with ';'.
// Entries that no drive holds are left out; empty when none is left.
std::string DosPathList(const DosFileSystem& fs, const std::string& host_path);

// An environment variable as a DOS program sees it, into value; false when
// it counts as unset. Set but empty is unset, as DOS keeps no empty
// variable. PATH becomes DosPathList, unset when nothing is left; a TMP
// beginning with '/' is a host folder and becomes its DOS path, unset when
// no drive holds it.
bool DosEnvValue(const DosFileSystem& fs, const char* name, std::string* value);

// An IBM PC/AT with an 80-column text screen and no DOS/V, INT 90h,
// INT DCh or FMP; expanded memory with the history page in a file
// (platform/host/memory/host_ems.h, HistoryPageFile) and its device EMMXXXX0
// unless there is no place for that file; the keyboard BIOS and DOS console input read
// standard input (platform/host/terminal/host_console_input.h), the shift byte
// 0040:0017 follows the keys, with KO_HOLD (CTRL, SHIFT, ALT) holding
// modifiers for the whole run; files through DosFileSystem (drives from
// DOSDRIVE_A..Z, the current directory from the host's), handles 0, 1 and
// 2 the host's standard streams, the environment the host's with PATH in
// DOS form, KO_LAUNCHER_AREA attached when set.
class HostPlatform : public PlatformBackend {
 public:
  HostPlatform();
  virtual ~HostPlatform();

  // A program's run: a terminal on standard input goes into raw mode (until
  // Exit, and out of it around RunCommand) and its key sequences are
  // decoded; the cursor reports of the terminal are read back.
  void AttachTerminal();

  DosFileSystem& Files() { return files_; }
  FarMemory& Memory() { return memory_; }
  // The working folder when no drive holds it and none could be given to
  // it; empty otherwise.
  const std::string& UnplacedWorkingFolder() const { return unplaced_folder_; }
  FileEms& Ems() { return ems_; }

  int16_t Open(const char* path, uint8_t mode) override;
  int16_t Create(const char* path) override;
  int32_t Read(int16_t h, void* buf, uint16_t n) override;
  int32_t Write(int16_t h, const void* buf, uint16_t n) override;
  int32_t Seek(int16_t h, int32_t off, uint8_t whence) override;
  int16_t Close(int16_t h) override;
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) override;
  int16_t GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) override;
  int16_t OpenOwnFile(const char* path, uint8_t mode) override;
  int16_t CreateOwnFile(const char* path) override;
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
  // Names from a tag file quoted for the host command interpreter
  // (platform/host/host_quote.cpp).
  int16_t QuoteArgument(const char* in, char* out, uint16_t size) override;
  [[noreturn]] void Exit(uint8_t code) override;
  // Kept for Exit, which says it on standard error when the run fails
  // (platform/host/host_end_note.cpp).
  void ExplainEnd(SilentEnd why, const char* name, uint16_t line) override;
  // The segment of an area the run lends itself (no launcher lent one).
  void LendOwnArea(uint16_t seg) { own_area_ = seg; }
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
  // The writer behind handle 1 or 2, null for any other handle; the other
  // one has sent what it held, so that the two streams reach a shared
  // terminal in the order written.
  TerminalWriter* Writer(int16_t h);
  // A Ctrl+C typed ahead, or a signal that ends the run, calls the break
  // handler, as DOS checks at console output.
  void CheckBreak();
  // The same for a signal alone: at the start of every other DOS service.
  void CheckSignal();
  // The BIOS shift byte from the keyboard's state.
  void SyncShift();
  // Ctrl+Z in a terminal: the job stopped with the terminal as it was
  // found, and the screen drawn again when it goes on
  // (platform/host/host_suspend.cpp).
  void Suspend();
  void Redraw();

  DosFileSystem files_;
  FarMemory memory_;
  FileEms ems_;
  TerminalWriter out_{1};
  TerminalWriter err_{2};
  ScreenLog screen_;
  ConsoleInput in_{0, false};
  std::string unplaced_folder_;
  // The reason of a silent end, as one line; empty when there is none.
  std::string end_note_;
  uint16_t own_area_ = 0;
};

}  // namespace ko::host
