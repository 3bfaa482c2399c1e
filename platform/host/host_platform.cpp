// The host platform: its services pointed at from the table, and the
// current directory from the working folder.
#include "platform/host/host_platform.h"

#include "platform/host/files/dos_free_drive.h"

namespace ko::host {

// The table holds the services' addresses, which are known before the
// services are built.
HostPlatform::HostPlatform()
    : Platform{&files_, &process_, &console_, &memory_, &ports_, &video_, &keyboard_, &pc98_, &int90_, &fmp_, &ems_} {
  std::string folder;
  if (!SetCurrentFromWorkingFolder(state_.files, &folder)) unplaced_folder_ = folder;
}

HostPlatform::~HostPlatform() = default;

}  // namespace ko::host
