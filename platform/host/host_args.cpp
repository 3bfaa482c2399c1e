// The host edition's start: the platform, the arguments in DOS form, the
// program's own DOS path, the run and the exit.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/host/host_platform.h"
#include "platform/host/host_process_start.h"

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
  if (!fs.ToDosPath(self).empty()) return;
  std::string folder = self.substr(0, self.rfind('/'));
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    std::string name = std::string("DOSDRIVE_") + letter;
    if (getenv(name.c_str())) continue;
    setenv(name.c_str(), folder.empty() ? "/" : folder.c_str(), 1);
    fs.MapDrive(letter, folder.empty() ? "/" : folder);
    return;
  }
}

}  // namespace

int RunDosProgram(int argc, char** argv, DosEntry entry) {
  PrepareProcess();
  HostPlatform platform;
  // A lent area that cannot be loaded ends the run before it starts.
  if (!platform.Memory().AreaError().empty()) platform.Exit(1);
  platform.AttachTerminal();
  std::vector<std::string> args;
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string self = n > 0 ? std::string(exe, size_t(n)) : std::string(argc > 0 ? argv[0] : "");
  if (!self.empty() && self[0] == '/') MapOwnFolder(platform.Files(), self);
  std::string self_dos = platform.Files().ToDosPath(self);
  if (self_dos.empty()) DosArgument(platform.Files(), self, &self_dos);
  args.push_back(self_dos);
  for (int i = 1; i < argc; ++i) {
    std::string dos;
    if (!DosArgument(platform.Files(), argv[i], &dos)) {
      std::string name = self.substr(self.rfind('/') + 1);
      std::string msg = name + ": " + argv[i] +
                        ": no DOS drive holds this path, or a name in it has no Shift-JIS form (map a "
                        "drive to the folder holding it with DOSDRIVE_A..DOSDRIVE_Z)\n";
      platform.Write(kStdErr, msg.data(), uint16_t(msg.size()));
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
