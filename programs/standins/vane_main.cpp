// vane, the host edition's editor bridge: opens the user's editor at a line
// of a file or of an archive member, or lists a tag file's entries.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "platform/host/posix/host_process_start.h"
#include "programs/standins/standin_paths.h"
#include "programs/standins/vane_archive.h"
#include "programs/standins/vane_editor.h"
#include "programs/standins/vane_list.h"
#include "programs/standins/vane_step.h"

namespace ko::host {
namespace {

const char kUsage[] =
    "usage: vane FILE [+MEMBER] [-EJ] [-Jn]\n"
    "       vane --next|--prev [TAGFILE]\n"
    "Opens FILE (a DOS or host path) in $VISUAL, else $EDITOR, else vi, at line n.\n"
    "  +MEMBER  FILE is an LZH archive: MEMBER is unpacked (with lhasa) and opened\n"
    "  -Jn      the line; -EJ and other switches are accepted and ignored\n"
    "A FILE whose own name holds .TAG is a tag file: its entries are listed (with fzf\n"
    "when installed, unless KO_NO_FZF is set), and choosing one jumps there through\n"
    "the launcher and comes back to the list.\n"
    "  --next, --prev  jump to the hit after or before the one last jumped to in\n"
    "                  TAGFILE (default: KOTMP.TAG in TMP)\n";

// By the file's own name only: a folder named X.TAG or X.TAGGED above it
// does not make its files tag files.
bool IsTagFile(const std::string& path) {
  std::string up = path.substr(path.rfind('/') + 1);
  for (char& c : up) c = char(toupper((unsigned char)c));
  return up.find(".TAG") != std::string::npos;
}

int Run(int argc, char** argv) {
  std::string file, member;
  long line = 0;
  int step = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-?") {
      fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--next" || a == "--prev") {
      step = a == "--next" ? 1 : -1;
      continue;
    }
    if (a.size() > 2 && a[0] == '-' && toupper((unsigned char)a[1]) == 'J' && isdigit((unsigned char)a[2])) {
      line = atol(a.c_str() + 2);
    } else if (a[0] == '-' && a.size() > 1) {
      continue;
    } else if (a[0] == '+' && a.size() > 1 && !file.empty()) {
      member = a.substr(1);
    } else if (file.empty()) {
      file = a;
    } else {
      fprintf(stderr, "vane: one file at a time (%s)\n%s", a.c_str(), kUsage);
      return 1;
    }
  }
  DosFileSystem fs;
  if (!SetUpDrives(&fs)) return 1;
  if (step != 0 && file.empty()) file = TempTagFileDos(fs);
  if (file.empty()) {
    fputs(kUsage, stderr);
    return 1;
  }
  std::string host = HostPathOf(fs, file);
  if (host.empty()) {
    fprintf(stderr, "vane: no drive holds %s\n", file.c_str());
    return 1;
  }
  if (step != 0) return StepToHit(host, step);
  if (!member.empty()) return OpenArchiveMember(host, member, line);
  if (IsTagFile(host)) return ShowTagList(host, line);
  return OpenInEditor(line, host);
}

}  // namespace
}  // namespace ko::host

int main(int argc, char** argv) {
  ko::host::PrepareProcess();
  return ko::host::Run(argc, argv);
}
