// The user's command table KOJ.CFG (or the built-in one) and its lookup.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

enum : uint16_t { kCommandSize = 64 };

// out receives the finished command (kCommandSize bytes). Always 0.
int16_t LookupCommand(Ctx& c, const char* key, char* out);

}  // namespace ko
