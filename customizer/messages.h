#pragma once

namespace ko {

#define MSG(name, readable, bytes) extern const char name[];
#include "customizer/messages.def"
#undef MSG

}  // namespace ko
