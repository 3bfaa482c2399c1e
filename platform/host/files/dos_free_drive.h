// Drives given to host folders that no mapped drive holds: the program's
// own folder and the working folder.
#pragma once
#include <string>

#include "platform/host/files/dos_files.h"

namespace ko::host {

// Maps folder to the last free letter from Z: down to D: (one with no
// DOSDRIVE_ variable), and sets that variable for the programs started
// later, so that they see the same drive. False when no letter is free.
bool MapFolderToFreeDrive(DosFileSystem& fs, const std::string& folder);

// The current drive and directory from the host working directory; a
// working folder no drive holds gets a free drive first. False (with
// *folder the working folder) when it cannot be read or no letter is free:
// a relative name would then name a file of another folder.
bool SetCurrentFromWorkingFolder(DosFileSystem& fs, std::string* folder);

// The one-line reason a run refuses to start in such a folder.
std::string UnplacedFolderText(const std::string& folder);

}  // namespace ko::host
