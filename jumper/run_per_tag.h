// One command per tag entry (the FOR switch).
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

int16_t RunPerTag(Ctx& c, const char* word, const char* tag_file);

}  // namespace ko
