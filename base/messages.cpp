#include "base/messages.h"

namespace ko {

#define MSG(name, readable, bytes) const char name[] = bytes;
#include "base/messages.def"
#undef MSG

const char kBannerLine[] = "KOJ \"Nimble Seek Tag jumper\" Ver 1.28 \n";

}  // namespace ko
