// The host edition's start: the platform, the arguments in DOS form, the
// program's own DOS path, the run and the exit.
#include <limits.h>
#include <unistd.h>

#include "platform/host/host_platform.h"

namespace ko::host {

std::string DosArgument(const DosFileSystem& fs, const std::string& arg) {
  if (arg.empty() || arg[0] == '-') return arg;
  bool slash_later = arg.find('/', 1) != std::string::npos;
  if (!slash_later) return arg;
  if (arg[0] == '/') {
    std::string dos = fs.ToDosPath(arg);
    if (!dos.empty()) return dos;
  }
  std::string out = arg;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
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

int RunDosProgram(int argc, char** argv, DosEntry entry) {
  HostPlatform platform;
  platform.AttachTerminal();
  std::vector<std::string> args;
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string self = n > 0 ? std::string(exe, size_t(n)) : std::string(argc > 0 ? argv[0] : "");
  std::string self_dos = platform.Files().ToDosPath(self);
  args.push_back(self_dos.empty() ? DosArgument(platform.Files(), self) : self_dos);
  for (int i = 1; i < argc; ++i) args.push_back(DosArgument(platform.Files(), argv[i]));
  std::vector<char*> dos_argv;
  for (std::string& a : args) dos_argv.push_back(a.data());
  dos_argv.push_back(nullptr);
  int code = entry(platform, int(args.size()), dos_argv.data());
  platform.Exit(uint8_t(code));
}

}  // namespace ko::host
