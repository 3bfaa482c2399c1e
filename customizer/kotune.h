// The colour customizer: reads KO.CFG from its own directory and rewrites
// the colour block inside KO.EXE and KOJRUN.EXE in place.
#pragma once
#include <stdint.h>

#include "console/color_block.h"
#include "platform/platform.h"

namespace ko {

enum : uint16_t {
  kTunePathSize = 128,  // ExeDir; a path is ExeDir and a file name
  kTuneNameSize = 12,   // "KOJRUN.EXE" and its NUL, with room to spare
  kConfigSize = 8192,   // the part of KO.CFG that is read
  kValueSize = 64
};

// One run of the customizer.
struct TuneCtx {
  Platform* p;
  char ExeDir[kTunePathSize];
  char Path[kTunePathSize + kTuneNameSize];
  // The first kConfigSize bytes of KO.CFG and a NUL.
  char ConfigText[kConfigSize + 1];
  // A colour block from "colstart" up to, not including, "colend".
  char Block[kColorPatchSize];
  char Value[kValueSize];
};

// Rewrites the colour block that starts at offset in the file, taking every
// value KO.CFG gives, and puts the file's date and time back. 0 rewritten,
// 1 the file cannot be opened for writing, 2 no block at that offset (the
// file is left as it was).
int16_t PatchColorBlock(TuneCtx& t, const char* path, uint32_t offset);

// The value of the setting whose name starts at `at` in the settings text,
// into value (kValueSize bytes). 0 accepted, 1 rejected.
int16_t ParseConfigValue(const char* at, char* value);

// The program: banner, KO.CFG, then KO.EXE and KOJRUN.EXE. Returns the exit
// code (1 when KO.CFG cannot be read, 0 otherwise).
int KotuneEntry(Platform& p, int argc, char** argv);

}  // namespace ko
