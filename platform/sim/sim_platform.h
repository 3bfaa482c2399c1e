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

#include "platform/host/files/dos_files.h"
#include "platform/platform.h"
#include "platform/sim/faulty_files.h"

namespace ko::sim {

// Thrown by Exit; SimPlatform::Run catches it.
struct SimExit {
  int code;
};

// The machines a test can build.
//  kIbmAt      IBM PC/AT, no DOS/V: column byte 80, INT 10h AH=0Fh gives 5003h.
//  kIbmDosV    the same with the DOS/V service: INT 10h AH=FEh gives B800:0000.
//  kPc98       NEC PC-9800, normal mode: column byte 0, no INT 10h, text
//              video memory at A000h/A200h, the INT DCh key service.
//  kPc98Hires  the PC-9800 in high-resolution mode: bit 3 of 0000:0501h,
//              text video memory at E000h/E200h.
//  kInt90      the INT 90h machine: column byte 0, port 30h word 0001h,
//              port 20Eh byte 00h, the INT 90h key BIOS.
enum class MachineModel { kIbmAt, kIbmDosV, kPc98, kPc98Hires, kInt90 };

// What an FMP driver installed under INT D2h shows. The driver hooks
// hook_int; with hook_in_place false another program has hooked it since,
// so the offset that function 0504h reports no longer matches the vector.
struct FmpDriver {
  std::string signature = "FMP";
  uint16_t version = 0x0167;
  uint8_t revision = 0x79;
  uint8_t hook_int = 0x18;
  bool hook_in_place = true;
};

// A cell of the screen. ch is the character as Shift-JIS: a byte, or
// lead * 256 + trail on both cells of a double-width character; attr is
// the attribute byte (PC-9800: the text attribute, E1h white; IBM: the
// colour byte, 07h light grey on black). right_half marks the second cell
// of a double-width character.
struct ScreenCell {
  uint16_t ch;
  uint8_t attr;
  bool right_half;
};

class SimPlatform : public PlatformBackend {
 public:
  // A fresh machine: C: is a new temporary folder (removed again by the
  // destructor), the current directory C:\, an empty environment, the
  // screen blank with the cursor at row 1, column 1, and no EMS.
  explicit SimPlatform(MachineModel model = MachineModel::kIbmAt);
  virtual ~SimPlatform();

  // Powers the machine on again as another model: memory, ports, keys,
  // screen and EMS start afresh; files, environment and output are kept.
  void SetMachine(MachineModel model);
  MachineModel Machine() const;
  // The machine as new, of the same model and on the same C: folder: files
  // closed, every file under C: removed (its folders stay, empty), the
  // current directory C:\, no environment, output, commands or faults, and
  // the machine itself as at power-on. Cheaper than a new machine, for the
  // fuzz targets.
  void Reset();

  // Runs body; returns the exit code when body ends through Exit, -1 when
  // it returns normally, kRunOutOfInput when the program waited for input
  // that the test never queued (polled 100000 times in a row, or a blocking
  // read with nothing waiting).
  enum : int { kRunOutOfInput = -2 };
  int Run(const std::function<void()>& body);
  bool InputExhausted() const;

  // The lead-byte ranges DOS reports (INT 21h AX=6300h): two (Shift-JIS)
  // on the PC-9800 and with DOS/V, none on a plain IBM PC/AT; SetMachine
  // sets the model's count again.
  void SetDbcsLeadRangeCount(uint8_t n);

  // Environment and directories.
  void SetEnv(const std::string& name, const std::string& value);
  void UnsetEnv(const std::string& name);
  // The host folder of C:.
  const std::string& Root() const;
  // "C:\WORK": the directory is created when missing.
  void SetCurrentDir(const std::string& dos_dir);
  std::string HostPath(const std::string& dos_path) const;
  // Writes a file, creating its folders.
  void PutFile(const std::string& dos_path, const std::string& bytes);
  // Throws std::runtime_error when the file does not exist.
  std::string GetFile(const std::string& dos_path) const;
  bool FileExists(const std::string& dos_path) const;

  // What the program wrote: standard output, standard error, and the
  // console stream (standard error and INT 29h output in the order written,
  // which is also what the console driver shows on the screen).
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
  // Faults injected into the file services: the machine's files entry is
  // this decorator in front of its own (platform/sim/faulty_files.h).
  FaultyFiles faults;

  // ---- probes and BIOS answers ----
  void SetVector(uint8_t intno, FarPtr handler);
  // VJE resident: its signature under the vector of INT 70h on the
  // PC-9800, INT F7h on the other models (or under intno).
  void InstallVje();
  void InstallVjeAt(uint8_t intno);
  void InstallFmp(const FmpDriver& driver = FmpDriver());
  // The AX of every INT D2h call, in order.
  std::vector<uint16_t> FmpCalls() const;
  // I/O ports: what a read answers (FFh / FFFFh unless set) and the bytes
  // written, in order.
  void SetPortByte(uint16_t port, uint8_t v);
  void SetPortWord(uint16_t port, uint16_t v);
  std::vector<uint8_t> PortWrites(uint16_t port) const;
  // INT 10h: present or not (without it AH=0Fh comes back unchanged and
  // AH=03h is not available), the AX of AH=0Fh, the ES:DI of AH=FEh.
  void SetVideoBios(bool present);
  void SetVideoMode(uint16_t ax);
  void SetDosVBuffer(FarPtr buffer);
  // INT 10h AH=03h alone can be made unavailable.
  void SetBiosCursorAvailable(bool available);

  // ---- keyboard ----
  // Presses a key by name; the bytes it sends are queued for the program.
  // Names (case does not matter): F1 to F12 (F13 to F15 on the PC-9800),
  // with "Shift+", "Ctrl+" (and on the IBM models "Alt+"); Up, Down, Left,
  // Right, Home, End, PgUp, PgDn, Ins, Del, with "Ctrl+" on the IBM models
  // and "Grey " for the grey keys (character code E0h) there; the PC-9800
  // names ROLL UP, ROLL DOWN, HOME/CLR, HELP, Shift+HOME/CLR (aliases of
  // PgUp, PgDn, Home, End, Ctrl+Home); Enter, Tab, ESC, BS, Space; a letter
  // with "Ctrl+" or "Alt+"; Ctrl+Tab. A name the model has no key for
  // throws std::invalid_argument.
  //  IBM: the BIOS buffer gets character code and scan code.
  //  PC-9800: the bytes of the definition that the INT DCh service holds
  //  for the key, or its built-in code when the definition is empty.
  //  INT 90h: likewise for the INT 90h service; the modifiers of the name
  //  show in the flags of AH=08h (with the held keys) while its bytes are
  //  read.
  // The key's bytes are queued behind those already waiting.
  void PressKey(const std::string& name);
  // Characters as typed: each byte of a Shift-JIS text, in order.
  void TypeText(const std::string& sjis);
  // The same for a UTF-8 text, converted to Shift-JIS (CP932) first.
  void TypeUtf8(const std::string& utf8);
  // Bytes straight into the DOS console input queue.
  void QueueConsoleInput(const std::string& bytes);
  // Keys not yet read (bytes of DOS input and IBM BIOS keys).
  size_t KeysWaiting() const;
  // The shift keys held from now on, joined by '+': Shift, RightShift,
  // Ctrl, Alt (or Grph), Caps, Kana (ScrollLock on the IBM models); ""
  // releases them. Written where the model keeps them: 0040:0017h,
  // 0000:053Ah, or the flags of INT 90h AH=08h; the program sees them
  // whenever it looks, also for keys queued before.
  void HoldKeys(const std::string& names);
  // INT 90h AH=08h answers with a non-zero AH (AL still holding the flags).
  void FailInt90ShiftFlags(bool fail);

  // ---- the function-key services ----
  // The 786 bytes of definitions the PC-9800 service holds, and those it
  // holds when the machine starts (the user's own keys).
  std::vector<uint8_t> Pc98KeyDefinitions() const;
  void SetPc98KeyDefinitions(const std::vector<uint8_t>& area);
  static std::vector<uint8_t> Pc98StartupKeys();
  // AX of every INT DCh CL=0Fh call, in order.
  std::vector<uint16_t> Pc98KeyLineCalls() const;
  // A key definition of the INT 90h service.
  struct Int90Key {
    uint8_t mode;
    std::string text;
    bool operator==(const Int90Key&) const = default;
  };
  // The definition held for a key identifier (0x8001 F1 .. 0x800A F10,
  // 0x8016 ROLL UP, 0x8017 ROLL DOWN, and the keys 0x0012 Ins, 0x007F Del,
  // 0x001E Up, 0x001D Left, 0x001C Right, 0x001F Down, 0x000B Home,
  // 0x000C Ctrl+Home). Throws std::invalid_argument for another identifier.
  Int90Key Int90KeyDefinition(uint16_t key) const;
  void SetInt90KeyDefinition(uint16_t key, const Int90Key& def);
  // The service refuses to report this key (AH=0Fh answers AH non-zero).
  void HideInt90Key(uint16_t key);

  // ---- the screen (25 rows of 80 columns) ----
  // A row as UTF-8, trailing blanks removed; row 1 to 25. PC-9800
  // single-byte frame characters show as box-drawing characters, a
  // character CP932 has no mapping for as U+3013.
  std::string ScreenRow(int row) const;
  std::vector<std::string> ScreenRows() const;
  // All rows joined by '\n', trailing empty rows removed.
  std::string ScreenText() const;
  // Row 1 to 25, column 1 to 80.
  ScreenCell CellAt(int row, int col) const;
  // The console cursor, 1-based; a column of 81 means the last column was
  // just written and the next character goes to the next row.
  int CursorRow() const;
  int CursorCol() const;
  // Puts the console cursor at row, col (1-based), as a test's setup.
  void SetCursor(int row, int col);
  bool CursorHidden() const;
  // The console cursor is reported in answer to "\e[6n" (the IBM models
  // can be made silent, as some consoles are).
  void SetAnswersCursorQuery(bool answers);
  // The words of PC-9800 text video memory at seg (A000h, A200h, E000h,
  // E200h), cell x 0 to 79, y 0 to 24.
  uint16_t VramWord(uint16_t seg, int x, int y) const;
  // Escape sequences the console driver did not understand, and the bells.
  std::vector<std::string> UnknownSequences() const;
  int Bells() const;

  // ---- expanded memory ----
  // Installs the manager with its page frame (four 16 KB pages) and the
  // device EMMXXXX0.
  void InstallEms(uint16_t frame_seg = 0xD000);
  void RemoveEmsDevice();
  // A plain file named EMMXXXX0 in the current directory in place of the
  // device.
  void EmsDeviceAsFile();
  // IOCTL output status of the device: FFh ready (default) or not.
  void SetEmsDeviceReady(bool ready);
  // The AH that INT 67h function (40h, 41h, 44h, 54h) returns from now on,
  // in place of its own result; 0 ends the failure.
  void FailEmsFunction(uint8_t function, uint8_t ah);
  // Allocates pages for a handle with an 8-byte name ("" for none); the
  // handle number. Pages start zero-filled.
  uint16_t EmsAllocate(const std::string& name, uint16_t pages);
  // A logical page of a handle, 16384 bytes, including what the program
  // wrote through the page frame; and a way to fill it.
  std::string EmsPage(uint16_t handle, uint16_t logical) const;
  void SetEmsPage(uint16_t handle, uint16_t logical, const std::string& bytes);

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
  uint16_t NearOffset(const void* p) override;
  uint8_t InPort8(uint16_t port) override;
  uint16_t InPort16(uint16_t port) override;
  void OutPort8(uint16_t port, uint8_t v) override;
  bool VideoGetMode(uint8_t* mode, uint8_t* columns) override;
  FarPtr VideoDosVBuffer() override;
  bool VideoGetCursor(uint8_t* row, uint8_t* col) override;
  bool KbdPeekExtended(uint8_t* ch, uint8_t* scan) override;
  void KbdReadExtended(uint8_t* ch, uint8_t* scan) override;
  bool Int90ShiftFlags(uint8_t* flags) override;
  void Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) override;
  bool Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) override;
  void Pc98ReadKeys(uint8_t* area) override;
  void Pc98WriteKeys(const uint8_t* area) override;
  void Pc98ShowKeyLine(bool shown) override;
  uint8_t FmpHookedInterrupt() override;
  uint16_t FmpHookOffset() override;
  bool EmsWorking() override;
  bool EmsPageFrame(uint16_t* seg) override;
  EmsNameSearch EmsFindNamedHandle(const char* name8, uint16_t* handle) override;
  bool EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) override;

 private:
  // A byte that reaches the console (standard error, INT 29h).
  void ConsoleByte(uint8_t b);
  bool IsPc98() const;
  // INT D2h with AX: the AX the driver gives back, the call recorded.
  uint16_t FmpCall(uint16_t ax);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ko::sim
