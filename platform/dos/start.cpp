// The C++ side of the start-up: constructors, the argument vector from the
// PSP, the platform, and the program's entry.
#include <stdint.h>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_platform.h"
#include "platform/dos/start.h"

extern "C" void (*__init_array_start[])();
extern "C" void (*__init_array_end[])();

namespace ko::dos {
namespace {

enum : uint16_t { kMaxArgs = 40, kPathRoom = 128 };

char program_path[kPathRoom];
char tail_text[128];
char* arg_vector[kMaxArgs + 1];

// Argument 0: the program's path, after the environment's last entry and
// the count word that follows the empty entry.
void ReadProgramPath(uint16_t psp) {
  uint16_t env = FarPeek16(psp, 0x2C);
  uint16_t off = 0;
  while (off < 0x8000 && (FarPeek8(env, off) || FarPeek8(env, uint16_t(off + 1)))) ++off;
  off = uint16_t(off + 4);
  uint16_t i = 0;
  for (uint8_t c; i < kPathRoom - 1 && (c = FarPeek8(env, uint16_t(off + i))) != 0; ++i) program_path[i] = char(c);
  program_path[i] = 0;
}

// The command tail at PSP:0080h split at blanks and tabs; a double-quoted
// part keeps its blanks and loses the quotes.
int SplitTail(uint16_t psp) {
  uint8_t len = FarPeek8(psp, 0x80);
  if (len > 126) len = 126;
  FarToNear(tail_text, psp, 0x81, len);
  tail_text[len] = 0;
  int argc = 1;
  arg_vector[0] = program_path;
  char* in = tail_text;
  char* out = tail_text;
  while (*in && argc < kMaxArgs) {
    while (*in == ' ' || *in == '\t' || *in == '\r') ++in;
    if (!*in) break;
    arg_vector[argc++] = out;
    bool quoted = false;
    for (; *in && *in != '\r' && (quoted || (*in != ' ' && *in != '\t')); ++in) {
      if (*in == '"') {
        quoted = !quoted;
        continue;
      }
      *out++ = *in;
    }
    if (*in) ++in;
    *out++ = 0;
  }
  arg_vector[argc] = nullptr;
  return argc;
}

}  // namespace
}  // namespace ko::dos

extern "C" int KoDosStart(uint16_t psp) {
  for (void (**f)() = __init_array_start; f < __init_array_end; ++f) (*f)();
  ko::dos::ReadProgramPath(psp);
  int argc = ko::dos::SplitTail(psp);
  return KoProgramEntry(ko::dos::DosPlatform(psp), argc, ko::dos::arg_vector);
}
