#include "customizer/messages.h"

namespace ko {

#define MSG(name, readable, bytes) const char name[] = bytes;
#include "customizer/messages.def"
#undef MSG

}  // namespace ko
