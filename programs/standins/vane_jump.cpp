#include "programs/standins/vane_jump.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/posix/replace_file.h"
#include "programs/standins/standin_paths.h"
#include "programs/standins/standin_process.h"

namespace ko::host {
namespace {

enum : size_t { kRecordSize = 64 };
enum : mode_t { kRecordMode = 0600 };

// The record beside the tag file, hidden as DOS hides dot names:
// "DEVICE INODE LINE" of the tag file.
std::string RecordPath(const std::string& tag_host) {
  size_t slash = tag_host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : tag_host.substr(0, slash + 1);
  return dir + "." + tag_host.substr(slash + 1) + ".vane";
}

bool Identity(const std::string& path, unsigned long long* dev, unsigned long long* ino) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  *dev = st.st_dev;
  *ino = st.st_ino;
  return true;
}

// Written whole beside the tag file and renamed into place; a record that
// cannot be written only loses the position.
void Keep(const std::string& tag_host, long line) {
  unsigned long long dev, ino;
  if (!Identity(tag_host, &dev, &ino)) return;
  char text[kRecordSize];
  int n = snprintf(text, sizeof text, "%llu %llu %ld\n", dev, ino, line);
  if (n > 0) ReplaceFile(RecordPath(tag_host), text, size_t(n), kRecordMode);
}

long Kept(const std::string& tag_host) {
  unsigned long long dev, ino, kept_dev, kept_ino;
  long line = 0;
  if (!Identity(tag_host, &dev, &ino)) return 0;
  int fd = open(RecordPath(tag_host).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  char text[kRecordSize] = {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && read(fd, text, sizeof text - 1) > 0;
  close(fd);
  if (!ok || sscanf(text, "%llu %llu %ld", &kept_dev, &kept_ino, &line) != 3) return 0;
  return kept_dev == dev && kept_ino == ino ? line : 0;
}

}  // namespace

int JumpTo(const std::string& tag_host, long line, bool quiet) {
  std::string dir = OwnFolder();
  std::vector<std::string> argv = {dir + "/launcher", "--run", dir + "/kojrun"};
  if (quiet) argv.push_back("-EXE");
  argv.push_back(tag_host);
  argv.push_back(std::to_string(line));
  std::string error;
  int code = RunAndWait(argv, &error);
  if (code < 0) fprintf(stderr, "vane: %s\n", error.c_str());
  if (code == 0) Keep(tag_host, line);
  return code;
}

long LastJumped(const std::string& tag_host, const std::vector<TagEntry>& entries) {
  long kept = Kept(tag_host), visited = 0;
  for (const TagEntry& e : entries) {
    if (!e.hit || e.header) continue;
    if (e.line == kept) return kept;
    if (e.visited) visited = e.line;
  }
  return visited;
}

}  // namespace ko::host
