// The host platform's files, environment, memory, keyboard and machine
// services.
#include "platform/host/host_platform.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/files/dos_free_drive.h"
#include "platform/host/memory/host_page_file.h"
#include "platform/host/terminal/host_tty.h"
#include "platform/host/terminal/terminal_size.h"

namespace ko::host {

namespace {

bool IsStdStream(int16_t h) { return h >= 0 && h <= 2; }

// A standard stream redirected to a file is a file, as on DOS.
bool StreamIsFile(int16_t h) {
  struct stat st;
  return fstat(h, &st) == 0 && S_ISREG(st.st_mode);
}

const FarPtr kShiftByte = FarPtr(0x0040, 0x0017);

// KO_HOLD: the modifiers it names (CTRL, SHIFT, ALT, in any case and
// order) as BIOS shift bits.
uint8_t HeldModifiers(const char* value) {
  std::string v = value ? value : "";
  for (char& c : v) c = char(toupper(uint8_t(c)));
  return uint8_t((v.find("CTRL") != std::string::npos ? kBiosCtrl : 0) |
                 (v.find("SHIFT") != std::string::npos ? kBiosShift : 0) |
                 (v.find("ALT") != std::string::npos ? kBiosAlt : 0));
}

}  // namespace

HostPlatform::HostPlatform() : ems_(memory_.Linear0(), HistoryPageFile()) {
  files_.RememberListings(true);
  files_.MapDrivesFromEnvironment();
  if (ems_.Installed()) files_.AddDevice("EMMXXXX0");
  memory_.OnWrite([this](uint32_t lin, uint32_t n) { ems_.Written(lin, n); });
  std::string folder;
  if (!SetCurrentFromWorkingFolder(files_, &folder)) unplaced_folder_ = folder;
  if (const char* area = getenv("KO_LAUNCHER_AREA")) memory_.AttachArea(area);
  in_.SetHeld(HeldModifiers(getenv("KO_HOLD")));
  in_.OnWait([this] {
    out_.Send();
    err_.Send();
  });
  SyncShift();
}

void HostPlatform::AttachTerminal() {
  if (!StartRawTerminal(0)) return;
  in_.SetDecode(true);
  // The replies come on the terminal the requests went to.
  for (TerminalWriter* w : {&out_, &err_}) {
    if (w->Converts()) w->OnCursorRequest([this] { in_.CursorRequested(); });
    if (w->Converts()) w->Record(&screen_);
  }
  in_.OnSuspend([this] { Suspend(); }, [this] { Redraw(); });
}

void HostPlatform::SyncShift() { memory_.Poke8(kShiftByte, in_.ShiftBits()); }

HostPlatform::~HostPlatform() = default;

TerminalWriter* HostPlatform::Writer(int16_t h) {
  if (h == kStdOut) {
    err_.Send();
    return &out_;
  }
  if (h == kStdErr) {
    out_.Send();
    return &err_;
  }
  return nullptr;
}

int16_t HostPlatform::Open(const char* path, uint8_t mode) {
  CheckSignal();
  return files_.Open(path, mode);
}

int16_t HostPlatform::Create(const char* path) {
  CheckSignal();
  return files_.Create(path);
}

int16_t HostPlatform::OpenOwnFile(const char* path, uint8_t mode) {
  CheckSignal();
  return files_.Open(path, mode, kExactName);
}

int16_t HostPlatform::CreateOwnFile(const char* path) {
  CheckSignal();
  return files_.Create(path, kExactName);
}

int32_t HostPlatform::Read(int16_t h, void* buf, uint16_t n) {
  CheckSignal();
  if (!IsStdStream(h)) return files_.Read(h, buf, n);
  for (;;) {
    ssize_t r = read(h, buf, n);
    if (r >= 0) return int32_t(r);
    if (errno != EINTR) return DosFail(DosErrorOf(errno, std::string()));
  }
}

int32_t HostPlatform::Write(int16_t h, const void* buf, uint16_t n) {
  CheckSignal();
  if (!IsStdStream(h)) return files_.Write(h, buf, n);
  TerminalWriter* w = Writer(h);
  if (!w) return DosFail(DosError::kAccessDenied);
  CheckBreak();
  return w->Write(buf, n) ? n : DosFail(DosError::kAccessDenied);
}

int32_t HostPlatform::Seek(int16_t h, int32_t off, uint8_t whence) {
  CheckSignal();
  if (!IsStdStream(h)) return files_.Seek(h, off, whence);
  if (!StreamIsFile(h)) return 0;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (whence > kSeekEnd) return DosFail(DosError::kInvalidFunction);
  off_t r = lseek(h, whence == kSeekSet ? off_t(uint32_t(off)) : off_t(off), kWhence[whence]);
  return r < 0 ? DosFail(DosError::kInvalidFunction) : int32_t(uint32_t(r));
}

int16_t HostPlatform::Close(int16_t h) {
  CheckSignal();
  return IsStdStream(h) ? 0 : files_.Close(h);
}

int16_t HostPlatform::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  if (!IsStdStream(h)) return files_.GetFileTime(h, date, time);
  struct stat st;
  HostTimeToDos(fstat(h, &st) == 0 && S_ISREG(st.st_mode) ? int64_t(st.st_mtime) : int64_t(::time(nullptr)), date,
                time);
  return 0;
}

int16_t HostPlatform::GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) {
  if (!IsStdStream(h)) return files_.GetFileTimeDetail(h, nanoseconds, seconds);
  *nanoseconds = 0;
  *seconds = 0;
  return 0;
}

int16_t HostPlatform::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  CheckSignal();
  return IsStdStream(h) ? 0 : files_.SetFileTime(h, date, time);
}

int16_t HostPlatform::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  if (!IsStdStream(h)) return files_.IoctlDeviceInfo(h, info);
  // The console: bit 0 standard input, bit 1 standard output.
  *info = StreamIsFile(h) ? uint16_t(files_.CurrentDrive()) : uint16_t(0x80 | (h == 0 ? 1 : 2));
  return 0;
}

int16_t HostPlatform::IoctlOutputStatus(int16_t h, uint8_t* status) {
  if (!IsStdStream(h)) return files_.IoctlOutputStatus(h, status);
  *status = 0xFF;
  return 0;
}

int16_t HostPlatform::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  return files_.FindFirst(pattern, attrs, fd);
}
int16_t HostPlatform::FindNext(FindData* fd) { return files_.FindNext(fd); }
uint8_t HostPlatform::CurrentDrive() { return files_.CurrentDrive(); }
int16_t HostPlatform::CurrentDir(uint8_t drive, char* out64) { return files_.CurrentDir(drive, out64); }

int16_t HostPlatform::GetEnv(const char* name, char* out, uint16_t size) {
  std::string text;
  if (!DosEnvValue(files_, name, &text)) return -1;
  if (text.size() + 1 > size) return -2;
  memcpy(out, text.c_str(), text.size() + 1);
  return int16_t(text.size());
}

// The host edition's interpreter pairs Shift-JIS bytes: 81h-9Fh, E0h-FCh.
uint8_t HostPlatform::DbcsLeadRangeCount() { return 2; }

FarPtr HostPlatform::GetVector(uint8_t) { return {}; }

void HostPlatform::FastConsoleOut(uint8_t c) {
  CheckBreak();
  Writer(kStdErr)->Write(&c, 1);
}

// The keys come as BIOS words: scan code * 256 + character code.
bool HostPlatform::KbdPeekExtended(uint8_t* ch, uint8_t* scan) {
  CheckSignal();
  uint16_t word;
  bool ready = in_.Peek(&word);
  SyncShift();
  if (!ready) return false;
  *ch = uint8_t(word);
  *scan = uint8_t(word >> 8);
  return true;
}

void HostPlatform::KbdReadExtended(uint8_t* ch, uint8_t* scan) {
  uint16_t word = in_.Read();
  SyncShift();
  *ch = uint8_t(word);
  *scan = uint8_t(word >> 8);
}

int16_t HostPlatform::DirectConsoleInput() {
  CheckSignal();
  int16_t b = in_.DirectInput();
  SyncShift();
  return b;
}

uint8_t HostPlatform::ConsoleInputNoEcho() {
  uint8_t b = in_.InputNoEcho();
  SyncShift();
  return b;
}

bool HostPlatform::ConsoleInputReady() {
  CheckSignal();
  bool ready = in_.Ready();
  SyncShift();
  return ready;
}

uint16_t HostPlatform::FarAlloc(uint16_t paragraphs) { return memory_.Alloc(paragraphs); }
void HostPlatform::FarFree(uint16_t seg) { memory_.Free(seg); }
uint8_t HostPlatform::Peek8(FarPtr a) { return memory_.Peek8(a); }
uint16_t HostPlatform::Peek16(FarPtr a) { return memory_.Peek16(a); }
void HostPlatform::Poke8(FarPtr a, uint8_t v) { memory_.Poke8(a, v); }
void HostPlatform::Poke16(FarPtr a, uint16_t v) { memory_.Poke16(a, v); }
void HostPlatform::FarRead(FarPtr src, void* dst, uint16_t n) { memory_.Read(src, dst, n); }
void HostPlatform::FarWrite(FarPtr dst, const void* src, uint16_t n) { memory_.Write(dst, src, n); }
void HostPlatform::FarMove(FarPtr dst, FarPtr src, uint16_t n) { memory_.Move(dst, src, n); }
uint16_t HostPlatform::NearOffset(const void*) { return 0; }

// No ports are decoded: reads float high, writes go nowhere.
uint8_t HostPlatform::InPort8(uint16_t) { return 0xFF; }
uint16_t HostPlatform::InPort16(uint16_t) { return 0xFFFF; }
void HostPlatform::OutPort8(uint16_t, uint8_t) {}

// Mode 3 with the terminal's columns (80 when the screen output is no
// terminal, at most 255).
bool HostPlatform::VideoGetMode(uint8_t* mode, uint8_t* columns) {
  uint16_t n = TerminalColumns(kStdErr);
  *mode = 3;
  *columns = uint8_t(n == 0 ? 80 : n > 255 ? 255 : n);
  return true;
}
FarPtr HostPlatform::VideoDosVBuffer() { return {}; }  // no DOS/V
bool HostPlatform::VideoGetCursor(uint8_t*, uint8_t*) { return false; }

// No INT 90h key BIOS, no INT DCh function-key service, no FMP driver.
bool HostPlatform::Int90ShiftFlags(uint8_t*) { return false; }
void HostPlatform::Int90SetKey(uint8_t, uint16_t, uint16_t, const uint8_t*) {}
bool HostPlatform::Int90GetKey(uint16_t, uint8_t*, uint8_t*, uint16_t*) { return false; }
void HostPlatform::Pc98ReadKeys(uint8_t*) {}
void HostPlatform::Pc98WriteKeys(const uint8_t*) {}
void HostPlatform::Pc98ShowKeyLine(bool) {}
// The driver's signature is not in memory, so the check stops before it
// asks for the hook; asked, it gets an offset no vector has here (all 0).
uint8_t HostPlatform::FmpHookedInterrupt() { return 0; }
uint16_t HostPlatform::FmpHookOffset() { return 0xFFFF; }

bool HostPlatform::EmsWorking() { return ems_.Working(); }
bool HostPlatform::EmsPageFrame(uint16_t* seg) { return ems_.PageFrame(seg); }
EmsNameSearch HostPlatform::EmsFindNamedHandle(const char* name8, uint16_t* handle) {
  return ems_.FindNamedHandle(name8, handle);
}
bool HostPlatform::EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) {
  return ems_.Map(physical, logical, handle);
}

}  // namespace ko::host
