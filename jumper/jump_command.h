// The editor command for a tag entry, handed to the launcher.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;
struct TagEntry;

// File types searched in their converted text form: "ko_cnv_cfg=", then
// lines of a key (".JSW.") a tab and the converter, each ended by CR LF.
// Not const: the field may be patched in the program file, so it is read at
// run time.
extern char ConverterTable[256];

// Composes the command for e (CTRL lets the user edit it), hands it off and
// ends the run: 0, or 1 for an unusable file name or a command too long.
[[noreturn]] void JumpCommand(Ctx& c, TagEntry& e);

}  // namespace ko
