#include "console/maker_notice.h"

namespace ko {

const char kMakerNotice[] = "Tagjump Project 2026, free software for MS-DOS and Linux";

}  // namespace ko
