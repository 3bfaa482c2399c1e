#include "platform/dos/dos_process_service.h"

#include "platform/cstr.h"
#include "platform/dos/service_calls.h"

extern "C" void ko_break_stub();
extern "C" void ko_ignore_stub();

namespace ko::dos {
namespace {

// The Ctrl-C handler that ko_break_stub calls.
BreakHandler break_fn;
void* break_arg;

}  // namespace

extern "C" void KoOnBreak() {
  if (break_fn) break_fn(break_arg);
}

int16_t DosProcess::GetEnv(const char* name, char* out, uint16_t size) {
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

uint8_t DosProcess::DbcsLeadRangeCount() {
  enum : uint8_t { kMaxRanges = 16 };
  uint32_t table = DosDbcsTable();
  if (!table) return 0;
  uint8_t n = 0;
  uint16_t seg = uint16_t(table >> 16), off = uint16_t(table);
  while (n < kMaxRanges && FarPeek16(seg, uint16_t(off + 2 * n)) != 0) ++n;
  return n;
}

FarPtr DosProcess::GetVector(uint8_t intno) { return Unpacked(DosGetVector(intno)); }

int16_t DosProcess::RunCommand(const char* line) {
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

void DosProcess::Exit(uint8_t code) {
  Call21(uint16_t(0x4C00 | code));
  __builtin_unreachable();
}

void DosProcess::SetBreakHandler(BreakHandler fn, void* arg) {
  break_fn = fn;
  break_arg = arg;
  DosSetVectorHere(0x23, ko_break_stub);
}

void DosProcess::IgnoreBreak() { DosSetVectorHere(0x23, ko_ignore_stub); }

}  // namespace ko::dos
