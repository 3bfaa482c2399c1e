#include "programs/standins/vane_step.h"

#include <stdio.h>

#include "programs/standins/tag_entries.h"
#include "programs/standins/vane_jump.h"

namespace ko::host {

int StepToHit(const std::string& tag_host, int step) {
  std::string bytes;
  if (!ReadWholeFile(tag_host, &bytes)) {
    fprintf(stderr, "vane: cannot read %s\n", tag_host.c_str());
    return 1;
  }
  std::vector<TagEntry> entries = ReadTagEntries(bytes);
  const long last = LastJumped(tag_host, entries);
  long target = 0;
  for (const TagEntry& e : entries) {
    if (!e.hit || e.header) continue;
    if (step > 0 && e.line > last) {
      target = e.line;
      break;
    }
    if (step < 0 && last > 0 && e.line < last) target = e.line;
  }
  if (target == 0) {
    fprintf(stderr, step > 0 ? "vane: no hit after the last one in %s\n" : "vane: no hit before the last one in %s\n",
            tag_host.c_str());
    return 1;
  }
  return JumpTo(tag_host, target, false);
}

}  // namespace ko::host
