#include "customizer/kotune.h"

#include "console/maker_notice.h"
#include "customizer/messages.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/open_file.h"
#include "platform/sjis.h"
#include "platform/stream.h"

namespace ko {

namespace {

// Block offsets in the files as the family's builds lay them out.
const uint32_t kKoOffset = 0x900A, kKojrunOffset = 0xA90A, kKojrunFallback = 0xD490;

// ExeDir: argument 0 up to and including its last backslash (not the second
// byte of a double-byte character). False when that does not fit ExeDir.
bool SetExeDir(TuneCtx& t, const char* arg0) {
  uint16_t end = 0;
  for (uint16_t i = 0; arg0 && arg0[i]; ++i) {
    if (IsLeadByte(uint8_t(arg0[i])) && arg0[i + 1]) {
      ++i;
      continue;
    }
    if (arg0[i] == '\\') end = uint16_t(i + 1);
  }
  bool fits = end < kTunePathSize;
  if (!fits) end = kTunePathSize - 1;
  memcpy(t.ExeDir, arg0 ? arg0 : "", end);
  t.ExeDir[end] = 0;
  return fits;
}

// t.Path = ExeDir + name; ExeDir's room plus a short name always fits.
const char* UsePath(TuneCtx& t, const char* name) {
  StrCopy(t.Path, sizeof t.Path, t.ExeDir);
  StrAppend(t.Path, sizeof t.Path, name);
  return t.Path;
}

// False when a read fails: the settings are then not known.
bool ReadConfig(TuneCtx& t, int16_t h) {
  uint16_t n = 0;
  while (n < kConfigSize) {
    int32_t got = t.p->files->Read(h, t.ConfigText + n, uint16_t(kConfigSize - n));
    if (got < 0) return false;
    if (got == 0) break;
    n = uint16_t(n + got);
  }
  t.ConfigText[n] = 0;
  return true;
}

}  // namespace

int KotuneEntry(Platform& p, int argc, char** argv) {
  static TuneCtx t;
  memset(&t, 0, sizeof t);
  t.p = &p;
  StreamPrintf(p, kStdOut, "\nKOTUNE Ver 1.28  %s\n\n", kMakerNotice);
  bool fits = SetExeDir(t, argc > 0 ? argv[0] : nullptr);
  // A directory too long to hold is reported like a missing KO.CFG.
  int16_t h = fits ? OpenDiskFile(p, UsePath(t, "KO.CFG"), kOpenRead) : -1;
  if (h < 0) {
    StreamPrintf(p, kStdOut, kTuneMsgCannotRead, UsePath(t, "KO.CFG"));
    return 1;
  }
  bool read = ReadConfig(t, h);
  p.files->Close(h);
  // Settings that fail to read are reported like a missing KO.CFG, so that no
  // executable is rewritten and reported updated without them.
  if (!read) {
    StreamPrintf(p, kStdOut, kTuneMsgCannotRead, UsePath(t, "KO.CFG"));
    return 1;
  }

  int16_t r = PatchColorBlock(t, UsePath(t, "KO.EXE"), kKoOffset);
  if (r == 1) StreamPrintf(p, kStdOut, kTuneMsgCannotRead, t.Path);
  if (r == 2) StreamPrintf(p, kStdOut, kTuneMsgVersion, t.Path);

  UsePath(t, "KOJRUN.EXE");
  if (PatchColorBlock(t, t.Path, kKojrunOffset) == 2 && PatchColorBlock(t, t.Path, kKojrunFallback) == 2)
    StreamPrintf(p, kStdOut, kTuneMsgVersion, t.Path);
  return 0;
}

}  // namespace ko
