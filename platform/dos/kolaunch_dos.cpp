// KOLAUNCH, a DOS launcher for KOJRUN:
//   KOLAUNCH PROGRAM [ARGS...]
// lends PROGRAM a hand-off area, starts it with "-*" and the area's segment
// ahead of ARGS, and then runs each record PROGRAM left there through the
// command interpreter (COMSPEC), in order, each to its end. A change of
// drive or directory made by one record holds for the records after it.
// PROGRAM may be given without .EXE or .COM, and is looked for along PATH.
// The exit code is PROGRAM's, or 1 when a record could not be run.
#include <stdint.h>

#include "base/handoff_area.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/launch_area.h"
#include "platform/dos/start.h"
#include "platform/stream.h"

namespace ko::dos {
namespace {

enum : uint16_t { kNameRoom = 128, kPathRoom = 256, kRecordRoom = 256 };
enum : int { kFailed = 1 };

uint8_t area_copy[kAreaListSize];

bool Exists(Platform& p, const char* name) {
  int16_t h = p.files->Open(name, kOpenRead);
  if (h < 0) return false;
  p.files->Close(h);
  return true;
}

// name, or name with .EXE or .COM when it has no extension of its own.
bool WithExtension(Platform& p, const char* name, char* out) {
  if (!StrCopy(out, kNameRoom, name)) return false;
  if (Exists(p, out)) return true;
  const char* base = name;
  for (const char* q = name; *q; ++q) {
    if (*q == '\\' || *q == ':') base = q + 1;
  }
  if (StrChr(base, '.')) return false;
  static const char* const kExtensions[] = {".EXE", ".COM"};
  for (const char* ext : kExtensions) {
    StrCopy(out, kNameRoom, name);
    if (StrAppend(out, kNameRoom, ext) && Exists(p, out)) return true;
  }
  return false;
}

// The program file: as named, else in each directory of PATH when the
// name has no directory of its own.
bool FindProgram(Platform& p, const char* name, char* out) {
  if (WithExtension(p, name, out)) return true;
  if (StrChr(name, '\\') || StrChr(name, ':')) return false;
  char path[kPathRoom];
  if (p.process->GetEnv("PATH", path, sizeof path) <= 0) return false;
  for (char* dir = path; *dir;) {
    char* end = StrChr(dir, ';');
    if (end) *end = 0;
    char full[kNameRoom];
    if (StrCopy(full, sizeof full, dir) &&
        (StrLen(full) == 0 || full[StrLen(full) - 1] == '\\' || StrAppend(full, sizeof full, "\\")) &&
        StrAppend(full, sizeof full, name) && WithExtension(p, full, out))
      return true;
    if (!end) break;
    dir = end + 1;
  }
  return false;
}

// Runs the records of the copied area in order: 0, or 1 when the list is
// malformed or a record cannot be run (the records after it are not run:
// they may rely on it).
int RunRecords(Platform& p) {
  if (area_copy[0] == kAreaFill) return 0;  // nothing was handed off
  // The whole list must end within the area before anything runs.
  uint16_t pos = 0;
  while (pos < kAreaListSize && area_copy[pos]) pos = uint16_t(pos + 1 + area_copy[pos]);
  if (pos >= kAreaListSize) {
    StreamWrite(p, kStdErr, "KOLAUNCH: no end record in the hand-off area; nothing is run\n");
    return kFailed;
  }
  for (pos = 0; area_copy[pos]; pos = uint16_t(pos + 1 + area_copy[pos])) {
    char text[kRecordRoom];
    uint16_t n = area_copy[pos];
    memcpy(text, area_copy + pos + 1, n);
    text[n] = 0;
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) text[--n] = 0;
    bool tail = n >= 3 && text[0] == '/' && (text[1] == 'C' || text[1] == 'c') && text[2] == ' ';
    if (!tail || p.process->RunCommand(text + 3) < 0) {
      StreamPrintf(p, kStdErr, "KOLAUNCH: cannot run the record: %s\n", text);
      return kFailed;
    }
  }
  return 0;
}

int Run(Platform& p, int argc, char** argv) {
  if (argc < 2) {
    StreamWrite(p, kStdErr, "usage: KOLAUNCH PROGRAM [ARGS...]\n");
    return kFailed;
  }
  char program[kNameRoom];
  if (!FindProgram(p, argv[1], program)) {
    StreamPrintf(p, kStdErr, "KOLAUNCH: cannot find %s\n", argv[1]);
    return kFailed;
  }
  uint16_t area = LendArea(p);
  if (!area) {
    StreamWrite(p, kStdErr, "KOLAUNCH: no memory for the hand-off area\n");
    return kFailed;
  }
  uint8_t tail[128];
  if (!BuildTail(area, argc - 2, argv + 2, tail)) {
    p.memory->FarFree(area);
    StreamWrite(p, kStdErr, "KOLAUNCH: the arguments do not fit a command line\n");
    return kFailed;
  }
  int16_t code = DosExec(program, tail);
  FarToNear(area_copy, area, kAreaListStart, kAreaListSize);
  p.memory->FarFree(area);
  if (code < 0) {
    StreamPrintf(p, kStdErr, "KOLAUNCH: cannot run %s\n", program);
    return kFailed;
  }
  int records = RunRecords(p);
  return code ? code : records;
}

}  // namespace
}  // namespace ko::dos

extern "C" int KoProgramEntry(ko::Platform& p, int argc, char** argv) { return ko::dos::Run(p, argc, argv); }
