// The text the processor check writes (platform/dos/cpu_check.S), from the
// message table.
#include "base/messages.h"

extern "C" const char* const ko_cpu_message = ko::kMsgNeeds386;
