// One command made from a template and one argument, handed to the launcher.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

int16_t LaunchCommand(Ctx& c, const char* tmpl, const char* arg);

}  // namespace ko
