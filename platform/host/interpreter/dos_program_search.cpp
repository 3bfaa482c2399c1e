// The command interpreter's search for a program file.
#include "platform/host/interpreter/dos_program_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host/files/dos_names.h"

namespace ko::host {

namespace {

bool IsProgram(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool EndsWithNoCase(const std::string& name, const char* ext) {
  std::string e = ext;
  return name.size() > e.size() && SameNameNoCase(name.substr(name.size() - e.size()), e);
}

// The spellings to try, best first.
std::vector<std::string> Candidates(const std::string& name) {
  std::vector<std::string> c = {name, name + ".EXE", name + ".COM", name + ".exe", name + ".com"};
  for (const char* ext : {".EXE", ".COM"}) {
    if (EndsWithNoCase(name, ext)) c.push_back(name.substr(0, name.size() - 4));
  }
  return c;
}

}  // namespace

std::vector<std::string> PathFolders(const char* path_value, const std::string& base) {
  std::vector<std::string> folders;
  std::string path = path_value ? path_value : "";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::filesystem::path entry = std::filesystem::path(path.substr(start, end - start)).lexically_normal();
    if (entry.is_absolute()) {
      folders.push_back(entry.string());
    } else if (!base.empty() && !entry.empty() && entry != "." && entry != "./") {
      folders.push_back(JoinHost(base, entry.string()));
    }
    start = end + 1;
  }
  return folders;
}

std::string FindInFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return std::string();
  std::vector<std::string> candidates = Candidates(name);
  for (const std::string& c : candidates) {
    if (IsProgram(JoinHost(folder, c))) return JoinHost(folder, c);
  }
  DIR* d = opendir(folder.c_str());
  if (!d) return std::string();
  std::vector<std::string> found(candidates.size());
  while (dirent* e = readdir(d)) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (found[i].empty() && SameNameNoCase(e->d_name, candidates[i]) && IsProgram(JoinHost(folder, e->d_name)))
        found[i] = JoinHost(folder, e->d_name);
    }
  }
  closedir(d);
  for (const std::string& f : found) {
    if (!f.empty()) return f;
  }
  return std::string();
}

std::string FindProgram(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    std::string found = FindInFolder(folder, name);
    if (!found.empty()) return found;
  }
  return std::string();
}

}  // namespace ko::host
