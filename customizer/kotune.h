// The colour customizer's entry.
#pragma once
#include "platform/platform.h"

namespace ko {

int KotuneEntry(Platform& p, int argc, char** argv);

}  // namespace ko
