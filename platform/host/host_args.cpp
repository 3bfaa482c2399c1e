// The host edition's start: the platform, the arguments in DOS form, the
// program's own DOS path, the run and the exit.
#include <stdlib.h>
#include <unistd.h>

#include "platform/host/files/dos_free_drive.h"
#include "platform/host/host_platform.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/posix/host_process_start.h"
#include "platform/host/segment_switch.h"

namespace ko::host {

bool DosArgument(const DosFileSystem& fs, const std::string& arg, std::string* dos) {
  *dos = arg;
  if (arg.empty() || arg[0] == '-') return true;
  bool slash_later = arg.find('/', 1) != std::string::npos;
  if (!slash_later) return true;
  if (arg[0] == '/') {
    *dos = fs.ToDosPath(arg);
    return !dos->empty();
  }
  for (char& c : *dos) {
    if (c == '/') c = '\\';
  }
  return true;
}

std::string DosPathList(const DosFileSystem& fs, const std::string& host_path) {
  std::string list;
  size_t start = 0;
  for (;;) {
    size_t end = host_path.find(':', start);
    std::string entry = host_path.substr(start, end == std::string::npos ? end : end - start);
    std::string dos = entry.empty() ? "." : entry;
    if (entry[0] == '/') {
      dos = fs.ToDosPath(entry);
    } else {
      for (char& c : dos) c = c == '/' ? '\\' : c;
    }
    if (!dos.empty()) list += (list.empty() ? "" : ";") + dos;
    if (end == std::string::npos) return list;
    start = end + 1;
  }
}

namespace {

// The folder of the program file gets a drive of its own when no drive
// holds it (the last free letter), so that its DOS path names it; the
// variable tells the programs it starts.
void MapOwnFolder(DosFileSystem& fs, const std::string& self) {
  if (fs.ToDosPath(self).empty()) MapFolderToFreeDrive(fs, self.substr(0, self.rfind('/')));
}

// A run no launcher lent an area to, and that is not one of a launcher's
// records.
bool WithoutLauncher(int argc, char** argv) {
  if (getenv("KO_LAUNCHER_AREA") || getenv(kLauncherRecordsVariable)) return false;
  for (int i = 1; i < argc; ++i) {
    if (IsSegmentSwitch(argv[i])) return false;
  }
  return true;
}

// The segment of a run's own area, below the far blocks.
const uint16_t kOwnSegment = 0x1A20;

}  // namespace

int RunDosProgram(int argc, char** argv, DosEntry entry, bool hands_off) {
  PrepareProcess();
  HostPlatform platform;
  // A lent area that cannot be loaded ends the run before it starts.
  if (!platform.Memory().AreaError().empty()) platform.Exit(1);
  std::vector<std::string> args;
  std::string self = ExecutablePath();
  if (self.empty() && argc > 0) self = argv[0];
  std::string name = self.substr(self.rfind('/') + 1);
  // Relative names would be taken from another folder's files.
  if (!platform.UnplacedWorkingFolder().empty()) {
    std::string msg = name + ": " + UnplacedFolderText(platform.UnplacedWorkingFolder()) + "\n";
    platform.files->Write(kStdErr, msg.data(), uint16_t(msg.size()));
    platform.Exit(1);
  }
  platform.AttachTerminal();
  if (!self.empty() && self[0] == '/') MapOwnFolder(platform.Files(), self);
  std::string self_dos = platform.Files().ToDosPath(self);
  if (self_dos.empty()) DosArgument(platform.Files(), self, &self_dos);
  args.push_back(self_dos);
  if (hands_off && WithoutLauncher(argc, argv)) {
    platform.LendOwnArea(kOwnSegment);
    args.push_back(SegmentSwitch(kOwnSegment));
  }
  for (int i = 1; i < argc; ++i) {
    std::string dos;
    if (!DosArgument(platform.Files(), argv[i], &dos)) {
      std::string msg = name + ": " + argv[i] +
                        ": no DOS drive holds this path, or a name in it has no Shift-JIS form (map a "
                        "drive to the folder holding it with DOSDRIVE_A..DOSDRIVE_Z)\n";
      platform.files->Write(kStdErr, msg.data(), uint16_t(msg.size()));
      platform.Exit(1);
    }
    args.push_back(dos);
  }
  std::vector<char*> dos_argv;
  for (std::string& a : args) dos_argv.push_back(a.data());
  dos_argv.push_back(nullptr);
  int code = entry(platform, int(args.size()), dos_argv.data());
  platform.Exit(uint8_t(code));
}

}  // namespace ko::host
