// KODRV's model of the INT 90h keyboard BIOS: the shift flags, reading and
// setting the text of a key, with definitions of its own, each call's
// registers recorded.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko::dos {

// Definitions and shift flags from a file: a flags byte, then records of
// key (16 bits), mode (8), length (8) and 16 text bytes.
// False when the file cannot be read or holds no key (or too many).
bool Int90ModelLoad(Platform& p, const char* name);
// The definitions as they are now, in the same form, and the call records.
void Int90ModelSave(Platform& p, const char* defs, const char* log);

}  // namespace ko::dos
