#pragma once

namespace ko {

#define MSG(name, readable, bytes) extern const char name[];
#include "jumper/messages.def"
#undef MSG

// The banner's two lines.
extern const char kBannerLine[];
extern const char kMakerNotice[];

}  // namespace ko
