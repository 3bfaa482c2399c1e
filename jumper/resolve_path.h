// Makes a target path absolute and marks directories with a backslash.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// path is a buffer of size bytes, changed in place; never written past.
void ResolvePath(Ctx& c, char* path, uint16_t size);

}  // namespace ko
