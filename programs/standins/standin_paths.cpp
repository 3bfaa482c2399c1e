#include "programs/standins/standin_paths.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "base/temp_dir.h"
#include "platform/host/host_platform.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/files/dos_free_drive.h"

namespace ko::host {

bool SetUpDrives(DosFileSystem* fs) {
  fs->MapDrivesFromEnvironment();
  std::string folder;
  if (SetCurrentFromWorkingFolder(*fs, &folder)) return true;
  fprintf(stderr, "%s: %s\n", program_invocation_short_name, UnplacedFolderText(folder).c_str());
  return false;
}

std::string HostPathOf(const DosFileSystem& fs, const std::string& word) {
  if (!word.empty() && word[0] == '/') return word;
  return fs.ToHostPath(word.c_str());
}

std::string TempDirDos(const DosFileSystem& fs) {
  char cur[64], start[kPathSize], dir[kPathSize];
  MakeStartDir(fs.CurrentDrive(), fs.CurrentDir(0, cur) == 0 ? cur : nullptr, start);
  std::string tmp;
  MakeTempDir(DosEnvValue(fs, "TMP", &tmp) ? tmp.c_str() : nullptr, start, dir);
  return dir;
}

std::string TempTagFileDos(const DosFileSystem& fs) {
  char tag[kTempTagFileSize];
  MakeTempTagFile(TempDirDos(fs).c_str(), tag);
  return tag;
}

std::string OwnFolder() {
  std::string folder = ExecutableFolder();
  return folder.empty() ? "." : folder;
}

}  // namespace ko::host
