// The current drive and the drives' current directories, changed as DOS
// changes them.
#include <sys/stat.h>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

bool DosFileSystem::SelectDrive(uint8_t drive) {
  if (drive >= 26 || impl_->drives[drive].host.empty()) return false;
  impl_->current = drive;
  return true;
}

bool DosFileSystem::ChangeDir(const char* dos_path) {
  uint8_t drive;
  std::vector<std::string> comps;
  if (!impl_->Parse(dos_path, &drive, &comps)) return false;
  std::string host = impl_->Resolve(drive, comps, comps.size());
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // The real spelling is what the resolved host path holds below the
  // drive's folder.
  const std::string& root = impl_->drives[drive].host;
  std::string rest = host.size() > root.size() ? host.substr(root == "/" ? 1 : root.size() + 1) : std::string();
  std::string dos;
  if (!DosRestOf(rest, &dos)) return false;
  impl_->drives[drive].cur = dos;
  return true;
}

}  // namespace ko::host
