// The host edition's line for a run that ends with exit code 1 and says
// nothing itself (DOS shows no message there): on a terminal the user
// would otherwise see only the banner.
#include <errno.h>
#include <stdio.h>

#include "platform/host/host_process_service.h"

namespace ko::host {

void HostProcess::ExplainEnd(SilentEnd why, const char* name, uint16_t line) {
  char text[512];
  const char* program = program_invocation_short_name;
  switch (why) {
    case SilentEnd::kNoEntry:
      snprintf(text, sizeof text, "%s: no entry at line %u of %s or after it\n", program, unsigned(line), name);
      break;
    case SilentEnd::kTotalLine:
      snprintf(text, sizeof text, "%s: line %u of %s is the total line, not an entry\n", program, unsigned(line), name);
      break;
    case SilentEnd::kNameLength:
      snprintf(text, sizeof text, "%s: the entry at line %u names '%s', not a file name of 3 to 40 characters\n",
               program, unsigned(line), name);
      break;
    case SilentEnd::kNoLineNumber:
      snprintf(text, sizeof text, "%s: '%s' is not a line number\n", program, name);
      break;
  }
  end_note_ = text;
}

}  // namespace ko::host
