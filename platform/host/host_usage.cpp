// The usage texts of the host programs.
#include "platform/host/host_usage.h"

#include <stdio.h>
#include <string.h>

namespace ko::host {

bool PrintedUsage(int argc, char** argv, const char* usage) {
  if (argc != 2 || strcmp(argv[1], "--help") != 0) return false;
  fputs(usage, stdout);
  return true;
}

const char kKojrunUsage[] =
    "usage: kojrun [SWITCHES] [TARGET [LINE] [ARGS...]]\n"
    "The tag jumper; started by a launcher that lends it a hand-off area,\n"
    "e.g. build/launcher build/kojrun RESULT.TAG 12 (see build/launcher --help).\n"
    "  TAGFILE LINE  the entry at LINE of a tag file (a path holding .TAG): the\n"
    "                editor command for its file and line goes to the launcher\n"
    "  TAGFILE       the tag file itself in the editor\n"
    "  (nothing)     the search dialog: search text, files, options\n"
    "  OTHER         the search dialog with OTHER as the file specification\n"
    "Switches begin with - or /, in any case:\n"
    "  -FOR CMD   run CMD FILE for every entry of the tag file TARGET\n"
    "  -L CMD     open TARGET with the command for its type (KOJ.CFG), else CMD\n"
    "  -E TEXT    the search text to start the dialog with\n"
    "  -FAST      Enter in the first two fields of the dialog finishes it\n"
    "  -LOG       a path holding .LOG is a tag file too\n"
    "  -PLUMY     PLUMY mode: search options for it, PORTO after the editor\n"
    "  -EXE       no banner\n"
    "  -VJE       the cursor is never switched off\n"
    "  -Fn        frame style n\n"
    "  -Mn        machine kind n (-1 PC-9800, -2 INT 90h, 0 or more IBM PC/AT)\n"
    "  -*SSSS     the launcher's segment, four characters '@' + a hex digit\n"
    "  -OTHER     added to the editor command (-q: vane -Q)\n"
    "A '+' in the last argument splits it (RESULT.TAG 12+: the jump, offered\n"
    "for editing while CTRL is held).\n"
    "Environment: TMP (a DOS path such as C:\\TMP or a host folder such as\n"
    "/tmp, where KOTMP.TAG and the caches go), KOJ and KO (search options), TREKIT (directory tool), PATH,\n"
    "COMSPEC, DOSDRIVE_A..DOSDRIVE_Z (drive folders), KO_HOLD (CTRL, SHIFT,\n"
    "ALT held for the whole run), KO_LAUNCHER_AREA (set by the launcher).\n"
    "Exit code 0 for success or a cancelled dialog, 1 for a failure.\n";

const char kKotuneUsage[] =
    "usage: kotune\n"
    "The colour customizer: reads KO.CFG in its own folder and writes the colours\n"
    "it names into the colour blocks of KO.EXE and KOJRUN.EXE beside it, keeping\n"
    "their date and time. It takes no arguments (others are ignored).\n"
    "Exit code 1 when KO.CFG cannot be opened, else 0.\n";

}  // namespace ko::host
