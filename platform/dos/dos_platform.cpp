#include "platform/dos/dos_platform.h"

#include "platform/cstr.h"
#include "platform/dos/dos_calls.h"

extern "C" void ko_break_stub();
extern "C" void ko_ignore_stub();

namespace ko::dos {
namespace {

// The Ctrl-C handler that ko_break_stub calls.
BreakHandler break_fn;
void* break_arg;

Regs Call21(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Regs r = {ax, bx, cx, dx, 0, 0, 0, 0};
  Int21(r);
  return r;
}

// The calls hand back a segment:offset pair in one word, segment high.
FarPtr Unpacked(uint32_t segoff) { return FarPtr(uint16_t(segoff >> 16), uint16_t(segoff)); }

// With the carry flag set, AX holds the DOS error code.
int16_t Failure(const Regs& r) { return DosFail(DosError(uint8_t(r.ax))); }
int16_t HandleOrFail(const Regs& r) { return r.cf ? Failure(r) : int16_t(r.ax); }
int16_t ZeroOrFail(const Regs& r) { return r.cf ? Failure(r) : int16_t(0); }

// INT 90h, DCh, D2h and 67h go only where a handler is installed; without
// one, AX comes back as it went in (EMS: AH 80h, an internal error).
bool Serviced(uint8_t intno, Regs& r, void (*call)(Regs&)) {
  if (!VectorPresent(intno)) return false;
  call(r);
  return true;
}

// EMS status codes in AH: 0 success; A0h to AFh from the search for a
// named handle all say the name is not there.
enum : uint8_t { kEmsOk = 0x00, kEmsInternalError = 0x80, kEmsNoSuchNameFirst = 0xA0, kEmsNoSuchNameLast = 0xAF };

uint8_t Ems(Regs& r) {
  if (!Serviced(0x67, r, Int67)) return kEmsInternalError;
  return uint8_t(r.ax >> 8);
}

uint16_t Fmp(uint16_t ax) {
  Regs r = {ax, 0, 0, 0, 0, 0, 0, 0};
  Serviced(0xD2, r, IntD2);
  return r.ax;
}

// INT 10h AH=0Fh leaves AH at 0Fh when no video BIOS answers; otherwise
// AH holds the text columns.
enum : uint8_t { kNoVideoBios = 0x0F };

}  // namespace

extern "C" void KoOnBreak() {
  if (break_fn) break_fn(break_arg);
}

int16_t DosPlatform::Open(const char* path, uint8_t mode) {
  return HandleOrFail(Call21(uint16_t(0x3D00 | mode), 0, 0, Near(path)));
}

int16_t DosPlatform::Create(const char* path) { return HandleOrFail(Call21(0x3C00, 0, 0, Near(path))); }

int32_t DosPlatform::Read(int16_t h, void* buf, uint16_t n) {
  Regs r = Call21(0x3F00, uint16_t(h), n, Near(buf));
  return r.cf ? Failure(r) : int32_t(r.ax);
}

int32_t DosPlatform::Write(int16_t h, const void* buf, uint16_t n) {
  Regs r = Call21(0x4000, uint16_t(h), n, Near(buf));
  return r.cf ? Failure(r) : int32_t(r.ax);
}

int32_t DosPlatform::Seek(int16_t h, int32_t off, uint8_t whence) {
  Regs r = Call21(uint16_t(0x4200 | whence), uint16_t(h), uint16_t(uint32_t(off) >> 16), uint16_t(off));
  return r.cf ? Failure(r) : int32_t((uint32_t(r.dx) << 16) | r.ax);
}

int16_t DosPlatform::Close(int16_t h) { return ZeroOrFail(Call21(0x3E00, uint16_t(h))); }

int16_t DosPlatform::GetFileTime(int16_t h, uint16_t* date, uint16_t* time) {
  Regs r = Call21(0x5700, uint16_t(h));
  if (r.cf) return Failure(r);
  *date = r.dx;
  *time = r.cx;
  return 0;
}

int16_t DosPlatform::SetFileTime(int16_t h, uint16_t date, uint16_t time) {
  return ZeroOrFail(Call21(0x5701, uint16_t(h), time, date));
}

int16_t DosPlatform::IoctlDeviceInfo(int16_t h, uint16_t* info) {
  Regs r = Call21(0x4400, uint16_t(h));
  if (r.cf) return Failure(r);
  *info = r.dx;
  return 0;
}

int16_t DosPlatform::IoctlOutputStatus(int16_t h, uint8_t* status) {
  Regs r = Call21(0x4407, uint16_t(h));
  if (r.cf) return Failure(r);
  *status = uint8_t(r.ax);
  return 0;
}

int16_t DosPlatform::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  Call21(0x1A00, 0, 0, Near(fd));
  return ZeroOrFail(Call21(0x4E00, 0, attrs, Near(pattern)));
}

int16_t DosPlatform::FindNext(FindData* fd) {
  Call21(0x1A00, 0, 0, Near(fd));
  return ZeroOrFail(Call21(0x4F00));
}

uint8_t DosPlatform::CurrentDrive() { return uint8_t(Call21(0x1900).ax); }

int16_t DosPlatform::CurrentDir(uint8_t drive, char* out64) {
  Regs r = {0x4700, 0, 0, drive, Near(out64), 0, 0, 0};
  Int21(r);
  return ZeroOrFail(r);
}

int16_t DosPlatform::GetEnv(const char* name, char* out, uint16_t size) {
  uint16_t env = FarPeek16(psp_, 0x2C);
  uint16_t len = StrLen(name);
  // Each entry "NAME=value\0"; an empty entry ends the block.
  for (uint16_t off = 0; off < 0x8000 && FarPeek8(env, off);) {
    uint16_t i = 0;
    while (i < len && FarPeek8(env, uint16_t(off + i)) == uint8_t(name[i])) ++i;
    bool match = i == len && FarPeek8(env, uint16_t(off + i)) == '=';
    if (match) off = uint16_t(off + len + 1);
    uint16_t start = off;
    while (FarPeek8(env, off)) ++off;
    if (match) {
      uint16_t n = uint16_t(off - start);
      if (n >= size) return -2;
      FarToNear(out, env, start, n);
      out[n] = 0;
      return int16_t(n);
    }
    ++off;
  }
  return -1;
}

uint8_t DosPlatform::DbcsLeadRangeCount() {
  enum : uint8_t { kMaxRanges = 16 };
  uint32_t table = DosDbcsTable();
  if (!table) return 0;
  uint8_t n = 0;
  uint16_t seg = uint16_t(table >> 16), off = uint16_t(table);
  while (n < kMaxRanges && FarPeek16(seg, uint16_t(off + 2 * n)) != 0) ++n;
  return n;
}

FarPtr DosPlatform::GetVector(uint8_t intno) { return Unpacked(DosGetVector(intno)); }

int16_t DosPlatform::RunCommand(const char* line) {
  char shell[128];
  if (GetEnv("COMSPEC", shell, sizeof shell) <= 0) StrCopy(shell, sizeof shell, "command.com");
  // The command tail: length, " /C ", the line, CR; at most 126 bytes of text.
  uint8_t tail[128];
  char* text = reinterpret_cast<char*>(tail + 1);
  StrCopy(text, 127, " /C ");
  if (!StrAppend(text, 127, line)) return kRunTooLong;
  uint16_t n = StrLen(text);
  tail[0] = uint8_t(n);
  tail[1 + n] = '\r';
  return DosExec(shell, tail);
}

void DosPlatform::Exit(uint8_t code) {
  Call21(uint16_t(0x4C00 | code));
  __builtin_unreachable();
}

void DosPlatform::SetBreakHandler(BreakHandler fn, void* arg) {
  break_fn = fn;
  break_arg = arg;
  DosSetVectorHere(0x23, ko_break_stub);
}

void DosPlatform::IgnoreBreak() { DosSetVectorHere(0x23, ko_ignore_stub); }

void DosPlatform::FastConsoleOut(uint8_t c) { Int29(c); }

int16_t DosPlatform::DirectConsoleInput() {
  Regs r = Call21(0x0600, 0, 0, 0x00FF);
  return r.zf ? int16_t(-1) : int16_t(r.ax & 0xFF);
}

uint8_t DosPlatform::ConsoleInputNoEcho() { return uint8_t(Call21(0x0700).ax); }

bool DosPlatform::ConsoleInputReady() { return uint8_t(Call21(0x0B00).ax) != 0; }

uint16_t DosPlatform::FarAlloc(uint16_t paragraphs) {
  Regs r = Call21(0x4800, paragraphs);
  return r.cf ? 0 : r.ax;
}

void DosPlatform::FarFree(uint16_t seg) { DosFreeBlock(seg); }

uint8_t DosPlatform::Peek8(FarPtr a) { return FarPeek8(a.seg, a.off); }
uint16_t DosPlatform::Peek16(FarPtr a) { return FarPeek16(a.seg, a.off); }
void DosPlatform::Poke8(FarPtr a, uint8_t v) { FarPoke8(a.seg, a.off, v); }
void DosPlatform::Poke16(FarPtr a, uint16_t v) { FarPoke16(a.seg, a.off, v); }

void DosPlatform::FarRead(FarPtr src, void* dst, uint16_t n) { FarToNear(dst, src.seg, src.off, n); }

void DosPlatform::FarWrite(FarPtr dst, const void* src, uint16_t n) { NearToFar(dst.seg, dst.off, src, n); }

void DosPlatform::FarMove(FarPtr dst, FarPtr src, uint16_t n) { FarToFar(dst.seg, dst.off, src.seg, src.off, n); }

uint16_t DosPlatform::LineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
  return ScanLineStarts(p, n, pos, out, max);
}

uint16_t DosPlatform::NearOffset(const void* p) { return Near(p); }

uint8_t DosPlatform::InPort8(uint16_t port) { return PortIn8(port); }
uint16_t DosPlatform::InPort16(uint16_t port) { return PortIn16(port); }
void DosPlatform::OutPort8(uint16_t port, uint8_t v) { PortOut8(port, v); }

bool DosPlatform::VideoGetMode(uint8_t* mode, uint8_t* columns) {
  Regs r = {0x0F00, 0, 0, 0, 0, 0, 0, 0};
  Int10(r);
  *mode = uint8_t(r.ax);
  *columns = uint8_t(r.ax >> 8);
  return *columns != kNoVideoBios;
}

FarPtr DosPlatform::VideoDosVBuffer() { return Unpacked(VideoShadowBuffer()); }

bool DosPlatform::VideoGetCursor(uint8_t* row, uint8_t* col) {
  if (!VectorPresent(0x10)) return false;
  Regs r = {0x0300, 0, 0, 0, 0, 0, 0, 0};
  Int10(r);
  *row = uint8_t(r.dx >> 8);
  *col = uint8_t(r.dx);
  return true;
}

bool DosPlatform::KbdPeekExtended(uint8_t* ch, uint8_t* scan) {
  Regs r = {0x1100, 0, 0, 0, 0, 0, 0, 0};
  Int16(r);
  if (r.zf) return false;
  *ch = uint8_t(r.ax);
  *scan = uint8_t(r.ax >> 8);
  return true;
}

void DosPlatform::KbdReadExtended(uint8_t* ch, uint8_t* scan) {
  Regs r = {0x1000, 0, 0, 0, 0, 0, 0, 0};
  Int16(r);
  *ch = uint8_t(r.ax);
  *scan = uint8_t(r.ax >> 8);
}

// INT 90h reports an error in AH; without the service AH keeps the
// function number, which counts as one too.
bool DosPlatform::Int90ShiftFlags(uint8_t* flags) {
  Regs r = {0x0800, 0, 0, 0, 0, 0, 0, 0};
  Serviced(0x90, r, Int90);
  *flags = uint8_t(r.ax);
  return (r.ax >> 8) == 0;
}

void DosPlatform::Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) {
  Regs r = {uint16_t(0x0E00 | mode), 0, len, key, 0, Near(text), 0, 0};
  Serviced(0x90, r, Int90);
}

bool DosPlatform::Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) {
  Regs r = {0x0F00, 0, 0, key, 0, Near(text), 0, 0};
  Serviced(0x90, r, Int90);
  *mode = uint8_t(r.ax);
  *len = r.cx;
  return (r.ax >> 8) == 0;
}

void DosPlatform::Pc98ReadKeys(uint8_t* area) {
  Regs r = {0x00FF, 0, 0x0C, Near(area), 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

void DosPlatform::Pc98WriteKeys(const uint8_t* area) {
  Regs r = {0x00FF, 0, 0x0D, Near(area), 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

// AX 0 shows the line, 1 hides it.
void DosPlatform::Pc98ShowKeyLine(bool shown) {
  Regs r = {uint16_t(shown ? 0 : 1), 0, 0x0F, 0, 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

uint8_t DosPlatform::FmpHookedInterrupt() { return uint8_t(Fmp(0x0804)); }
uint16_t DosPlatform::FmpHookOffset() { return Fmp(0x0504); }

bool DosPlatform::EmsWorking() {
  Regs r = {0x4000, 0, 0, 0, 0, 0, 0, 0};
  return Ems(r) == kEmsOk;
}

bool DosPlatform::EmsPageFrame(uint16_t* seg) {
  Regs r = {0x4100, 0, 0, 0, 0, 0, 0, 0};
  if (Ems(r) != kEmsOk) return false;
  *seg = r.bx;
  return true;
}

EmsNameSearch DosPlatform::EmsFindNamedHandle(const char* name8, uint16_t* handle) {
  Regs r = {0x5401, 0, 0, 0, Near(name8), 0, 0, 0};
  uint8_t ah = Ems(r);
  if (ah == kEmsOk) {
    *handle = r.dx;
    return EmsNameSearch::kFound;
  }
  return ah >= kEmsNoSuchNameFirst && ah <= kEmsNoSuchNameLast ? EmsNameSearch::kNoSuchName : EmsNameSearch::kFailed;
}

bool DosPlatform::EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) {
  Regs r = {uint16_t(0x4400 | physical), logical, 0, handle, 0, 0, 0, 0};
  return Ems(r) == kEmsOk;
}

}  // namespace ko::dos
