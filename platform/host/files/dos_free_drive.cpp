#include "platform/host/files/dos_free_drive.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace ko::host {

bool MapFolderToFreeDrive(DosFileSystem& fs, const std::string& folder) {
  const std::string host = folder.empty() ? "/" : folder;
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    std::string name = std::string("DOSDRIVE_") + letter;
    if (getenv(name.c_str())) continue;
    setenv(name.c_str(), host.c_str(), 1);
    fs.MapDrive(letter, host);
    return true;
  }
  return false;
}

bool SetCurrentFromWorkingFolder(DosFileSystem& fs, std::string* folder) {
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) {
    *folder = "(the working folder cannot be read)";
    return false;
  }
  *folder = cwd;
  if (fs.SetCurrentFromHost(cwd)) return true;
  return MapFolderToFreeDrive(fs, cwd) && fs.SetCurrentFromHost(cwd);
}

std::string UnplacedFolderText(const std::string& folder) {
  return "the working folder " + folder + " is on no DOS drive and no drive letter is free for it";
}

}  // namespace ko::host
