// The search launcher: the three-field dialog and the command chain it
// leaves for the launcher.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

int16_t SearchDialog(Ctx& c, const char* file_spec);

}  // namespace ko
