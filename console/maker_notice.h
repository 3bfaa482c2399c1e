#pragma once

namespace ko {

// The maker's notice that both programs print in their banners.
extern const char kMakerNotice[];

}  // namespace ko
