// Find first / find next over a host folder: DOS attribute masks, 8.3-style
// wildcards matched without case, names in upper case and in Shift-JIS.
// The found entries are taken when the search starts; the find buffer holds
// the search's number and the position of the next entry.
#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

namespace {

enum : size_t { kMaxSearches = 64, kMaxNameLen = 12 };
const uint8_t kMagic[2] = {'K', 'F'};

// A name's two fields, split at its last dot ("." and ".." have no
// extension).
void SplitFields(const std::string& name, std::string* base, std::string* ext) {
  size_t dot = name.rfind('.');
  if (name == "." || name == ".." || dot == std::string::npos) {
    *base = name;
    ext->clear();
    return;
  }
  *base = name.substr(0, dot);
  *ext = name.substr(dot + 1);
}

// One field as DOS compares them: '?' matches any byte or the blanks past
// the end, '*' everything from there on.
bool FieldMatches(const std::string& pat, const std::string& name) {
  for (size_t i = 0;; ++i) {
    bool pat_end = i >= pat.size(), name_end = i >= name.size();
    if (!pat_end && pat[i] == '*') return true;
    if (pat_end && name_end) return true;
    if (pat_end) return false;
    if (pat[i] == '?') continue;
    if (name_end || pat[i] != name[i]) return false;
  }
}

bool MakeEntry(const std::string& path, const std::string& name, DosFileSystem::Impl::Entry* e) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  uint8_t attr;
  if (S_ISDIR(st.st_mode)) {
    attr = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attr = kAttrArchive;
    if ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) attr |= kAttrReadOnly;
  } else {
    attr = kAttrSystem;
  }
  if (name[0] == '.' && name != "." && name != "..") attr |= kAttrHidden;
  e->name = UpperName(name);
  e->attr = attr;
  e->size = S_ISREG(st.st_mode) ? uint32_t(std::min<off_t>(st.st_size, 0xFFFFFFFF)) : 0;
  HostTimeToDos(int64_t(st.st_mtime), &e->date, &e->time);
  return true;
}

void Fill(FindData* fd, const DosFileSystem::Impl::Entry& e, uint32_t id, uint32_t next) {
  memset(fd, 0, sizeof *fd);
  memcpy(fd->reserved, kMagic, 2);
  memcpy(fd->reserved + 2, &id, 4);
  memcpy(fd->reserved + 6, &next, 4);
  fd->attr = e.attr;
  fd->time = e.time;
  fd->date = e.date;
  fd->size = e.size;
  memcpy(fd->name, e.name.c_str(), e.name.size() + 1);
}

}  // namespace

bool DosNameMatches(const std::string& pattern, const std::string& name) {
  std::string pb, pe, nb, ne;
  SplitFields(UpperName(pattern), &pb, &pe);
  SplitFields(UpperName(name), &nb, &ne);
  return FieldMatches(pb, nb) && FieldMatches(pe, ne);
}

int16_t DosFileSystem::FindFirst(const char* pattern, uint16_t attrs, FindData* fd) {
  uint8_t drive;
  std::vector<std::string> comps;
  // DOS finds nothing in a folder that is not there (or cannot be listed)
  // with "path not found", and no match with "no more files".
  if (!impl_->Parse(pattern, &drive, &comps) || comps.empty()) return DosFail(DosError::kPathNotFound);
  const std::string& want = comps.back();
  std::string dir = impl_->Resolve(drive, comps, comps.size() - 1);
  bool root = comps.size() == 1;
  uint8_t allowed = uint8_t(attrs & (kAttrHidden | kAttrSystem | kAttrDirectory));

  // Each entry's host name and the name the DOS side sees (a name with no
  // Shift-JIS form is left out).
  std::vector<std::pair<std::string, std::string>> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name, dos;
      if (n != "." && n != ".." && DosNameOf(n, &dos)) names.emplace_back(UpperName(dos), n);
    }
    closedir(d);
  } else {
    return DosFail(DosError::kPathNotFound);
  }
  std::sort(names.begin(), names.end());
  if (!root) names.insert(names.begin(), {{".", "."}, {"..", ".."}});

  Impl::Search search;
  for (const auto& [dos, n] : names) {
    if (dos.size() > kMaxNameLen || !DosNameMatches(want, dos)) continue;
    Impl::Entry e;
    if (!MakeEntry(JoinHost(dir, n), dos, &e)) continue;
    if (e.attr & (kAttrHidden | kAttrSystem | kAttrDirectory) & ~allowed) continue;
    search.entries.push_back(e);
  }
  if (search.entries.empty()) return DosFail(DosError::kNoMoreFiles);

  while (impl_->searches.size() >= kMaxSearches) impl_->searches.erase(impl_->searches.begin());
  uint32_t id = impl_->next_search++;
  Fill(fd, search.entries[0], id, 1);
  if (search.entries.size() > 1) impl_->searches[id] = std::move(search);
  return 0;
}

int16_t DosFileSystem::FindNext(FindData* fd) {
  const int16_t kNoMore = DosFail(DosError::kNoMoreFiles);
  if (memcmp(fd->reserved, kMagic, 2) != 0) return kNoMore;
  uint32_t id, next;
  memcpy(&id, fd->reserved + 2, 4);
  memcpy(&next, fd->reserved + 6, 4);
  auto it = impl_->searches.find(id);
  if (it == impl_->searches.end()) return kNoMore;
  const std::vector<Impl::Entry>& entries = it->second.entries;
  if (next >= entries.size()) {
    impl_->searches.erase(it);
    return kNoMore;
  }
  Fill(fd, entries[next], id, next + 1);
  if (next + 1 >= entries.size()) impl_->searches.erase(it);
  return 0;
}

}  // namespace ko::host
