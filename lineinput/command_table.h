// The user's command table KOJ.CFG (or the built-in one) and its lookup.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

enum : uint16_t { kCommandSize = 64, kCommandTableSize = 4096 };

// The table used when KOJ.CFG cannot be read.
extern const char kBuiltInCommandTable[];

// key is a key name (".f01.") or an extension (".C"; a full stop is
// appended unless it ends in one). out receives the finished command
// (kCommandSize bytes): the template found behind the key with
// EditorCommand filled in, or EditorCommand. Always 0.
int16_t LookupCommand(Ctx& c, const char* key, char* out);

}  // namespace ko
