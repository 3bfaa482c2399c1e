// The host platform: its services pointed at from the table, and the
// current directory from the working folder.
#include "platform/host/host_platform.h"

#include "platform/host/files/dos_free_drive.h"

namespace ko::host {

HostPlatform::HostPlatform() : Platform{} {
  // The table is filled once the services exist.
  static_cast<Platform&>(*this) =
      Platform{&files_, &process_, &console_, &memory_, &ports_, &video_, &keyboard_, &pc98_, &int90_, &fmp_, &ems_};
  std::string folder;
  if (!SetCurrentFromWorkingFolder(state_.files, &folder)) unplaced_folder_ = folder;
}

HostPlatform::~HostPlatform() = default;

}  // namespace ko::host
