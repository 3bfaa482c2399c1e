#include "programs/standins/vane_archive.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/host/files/dos_files.h"
#include "platform/host/files/dos_names.h"
#include "programs/standins/standin_process.h"
#include "programs/standins/vane_editor.h"

namespace ko::host {
namespace {

// The entry of dir equal to name without case, empty when none ("." and
// ".." are no entries).
std::string EntryNoCase(const std::string& dir, const std::string& name) {
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string entry = e->d_name;
      if (entry != "." && entry != ".." && SameNameNoCase(entry, name)) {
        found = e->d_name;
        break;
      }
    }
    closedir(d);
  }
  return found;
}

// Whether path is a folder or (folder false) a regular file itself, not
// a link to one: a member that is a link may point out of the archive.
bool IsOwn(const std::string& path, bool folder) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// The first regular file named name anywhere below dir (links not followed).
std::string FindByName(const std::string& dir, const std::string& name) {
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    if (SameNameNoCase(it->path().filename().string(), name)) return it->path().string();
  }
  return std::string();
}

struct Stamp {
  bool ok = false;
  struct timespec mtime = {};
  off_t size = 0;
  bool operator==(const Stamp& o) const {
    return ok == o.ok && size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

Stamp StampOf(const std::string& path) {
  Stamp s;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    s.ok = true;
    s.mtime = st.st_mtim;
    s.size = st.st_size;
  }
  return s;
}

// A member name with a part of dots only ("..", ".") would name a place
// outside the unpacked folder or beside the member: no member has one.
bool MemberClimbs(const std::string& member) {
  for (const std::string& p : SplitDosPath(member)) {
    if (p.find_first_not_of('.') == std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::string FindMember(const std::string& folder, const std::string& member) {
  std::vector<std::string> parts = SplitDosPath(member);
  if (parts.empty() || MemberClimbs(member)) return std::string();
  std::string path = folder;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string e = EntryNoCase(path, parts[i]);
    if (e.empty()) return FindByName(folder, parts.back());
    path += "/" + e;
    if (!IsOwn(path, i + 1 < parts.size())) return FindByName(folder, parts.back());
  }
  return path;
}

int OpenArchiveMember(const std::string& archive_host, const std::string& member, long line) {
  std::string archiver;
  for (const char* name : {"lhasa", "lha"}) {
    if (ProgramExists(name)) {
      archiver = name;
      break;
    }
  }
  if (MemberClimbs(member)) {
    fprintf(stderr, "vane: member name %s climbs out of %s\n", member.c_str(), archive_host.c_str());
    return 1;
  }
  if (archiver.empty()) {
    fprintf(stderr, "vane: cannot open %s of %s: no LZH archiver is installed (Debian: apt-get install lhasa)\n",
            member.c_str(), archive_host.c_str());
    return 1;
  }
  const char* tmp = getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vane-XXXXXX";
  if (!mkdtemp(folder.data())) {
    perror("vane: cannot make a temporary folder");
    return 1;
  }
  std::string error;
  int code = RunAndWait({archiver, "xqw=" + folder, archive_host}, &error);
  std::string file = code == 0 ? FindMember(folder, member) : std::string();
  if (file.empty()) {
    if (code < 0) fprintf(stderr, "vane: %s\n", error.c_str());
    fprintf(stderr, "vane: %s holds no member %s\n", archive_host.c_str(), member.c_str());
    std::filesystem::remove_all(folder);
    return 1;
  }
  Stamp before = StampOf(file);
  code = OpenInEditor(line, file);
  if (StampOf(file) == before) {
    std::filesystem::remove_all(folder);
  } else {
    fprintf(stderr, "vane: your changes to %s are in %s; %s itself is unchanged\n", member.c_str(), file.c_str(),
            archive_host.c_str());
  }
  return code;
}

}  // namespace ko::host
