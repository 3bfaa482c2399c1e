// What the host stand-ins share about paths: the drive map as the host
// edition sets it up, a word from a command line as a host path, and the
// folder the stand-ins were installed in.
#pragma once
#include <string>

#include "platform/host/files/dos_files.h"

namespace ko::host {

// Drives from DOSDRIVE_A..Z, the current drive and directory from the
// host's working directory, as the host edition's programs have them (a
// working folder no drive holds gets a free one). False after a message
// when it cannot be placed on a drive.
bool SetUpDrives(DosFileSystem* fs);

// A word naming a file: an absolute host path ('/' first) stays as it is,
// anything else is a DOS path (drive, backslashes, relative to the current
// directory) and goes through the drive map, each part in its real
// spelling. Empty when no drive holds it.
std::string HostPathOf(const DosFileSystem& fs, const std::string& word);

// The temporary directory as the jumper has it (base/temp_dir.h): TMP as a
// DOS program sees it (a host folder through the drive map), else the
// current directory, with a backslash at its end.
std::string TempDirDos(const DosFileSystem& fs);
// TempDirDos followed by KOTMP.TAG.
std::string TempTagFileDos(const DosFileSystem& fs);

// The folder of the running program (no trailing '/').
std::string OwnFolder();

}  // namespace ko::host
