// The jumper's "*" switch, which names the segment of a launcher's
// hand-off area, as the host launcher and the host kojrun build and spot it.
#pragma once
#include <stdint.h>

#include <string>

#include "base/handoff_area.h"

namespace ko::host {

// "-*" and the segment as four characters, '@' plus one hex digit each.
inline std::string SegmentSwitch(uint16_t seg) {
  char s[kAreaSwitchSize];
  MakeAreaSwitch(seg, s);
  return s;
}

// An argument that is such a switch ('-' or '/', then '*').
inline bool IsSegmentSwitch(const char* arg) { return (arg[0] == '-' || arg[0] == '/') && arg[1] == '*'; }

// Set by the launcher for the records it runs: a jumper run there hands
// nothing off by design (it prepares a tag file), and the launcher itself
// reports a record that fails.
inline const char kLauncherRecordsVariable[] = "KO_LAUNCHER_RECORDS";

}  // namespace ko::host
