#include "programs/standins/ko_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/host/files/dos_names.h"
#include "programs/standins/standin_paths.h"

namespace ko::host {
namespace {

const char kAllFiles[] = "*.*";

struct Walk {
  const DosFileSystem& fs;
  bool subdirs;
  std::vector<KoFile>* out;
  std::set<std::string> seen;

  void Add(const std::string& host, bool named, const struct stat& st) {
    if (!seen.insert(host).second) return;
    std::string dos = fs.ToDosPath(host);
    if (!dos.empty()) out->push_back({host, dos, named, st.st_dev, st.st_ino});
  }

  // The folder's files matching the pattern, then its subfolders' when
  // subdirs is set; entries in the order of their upper-case names.
  void Folder(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      }
      closedir(d);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperName(a) < UpperName(b); });
    std::vector<std::string> folders;
    for (const std::string& n : names) {
      std::string path = JoinHostPath(dir, n);
      struct stat st;
      if (lstat(path.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        folders.push_back(path);
      } else if (DosNameMatches(pattern, n) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        Add(path, false, st);
      }
    }
    if (!subdirs) return;
    for (const std::string& f : folders) Folder(f, pattern);
  }

  static std::string JoinHostPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
  }
};

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// A file pattern's folder part (with its last separator) and its name part.
void SplitSpec(const std::string& spec, std::string* folder, std::string* name) {
  size_t cut = spec.find_last_of("\\/:");
  *folder = cut == std::string::npos ? std::string() : spec.substr(0, cut + 1);
  *name = cut == std::string::npos ? spec : spec.substr(cut + 1);
}

}  // namespace

std::vector<KoFile> FindKoFiles(const DosFileSystem& fs, const std::vector<std::string>& specs, bool subdirs,
                                std::vector<std::string>* missing) {
  std::vector<KoFile> files;
  Walk walk{fs, subdirs, &files, {}};
  std::vector<std::string> list = specs.empty() ? std::vector<std::string>{kAllFiles} : specs;
  for (const std::string& spec : list) {
    size_t before = files.size();
    std::string folder, name;
    SplitSpec(spec, &folder, &name);
    std::string host_folder = HostPathOf(fs, folder.empty() ? "." : folder);
    while (host_folder.size() > 1 && host_folder.back() == '/') host_folder.pop_back();
    struct stat st;
    if (!HasWildcard(name) && !name.empty()) {
      std::string host = HostPathOf(fs, spec);
      if (!host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        walk.Folder(host, kAllFiles);
      } else if (!host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        walk.Add(host, true, st);
        if (subdirs) {
          std::string dir = host.substr(0, host.rfind('/'));
          walk.Folder(dir.empty() ? "/" : dir, name);
        }
      }
    } else if (!host_folder.empty() && stat(host_folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      walk.Folder(host_folder, name.empty() ? kAllFiles : name);
    }
    if (files.size() == before) missing->push_back(spec);
  }
  return files;
}

}  // namespace ko::host
