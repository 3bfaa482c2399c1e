#pragma once

namespace ko {

#define MSG(name, readable, bytes) extern const char name[];
#include "base/messages.def"
#undef MSG

// The banner's first line; the second is the maker's notice.
extern const char kBannerLine[];

}  // namespace ko
