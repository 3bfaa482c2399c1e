// DOS paths over host folders: drive letters, per-drive current
// directories, both separators, names matched without regard to case.
#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Drops the dots that end a name ("FOO." names FOO, as on DOS).
std::string WithoutTrailingDots(const std::string& name) {
  if (name == "." || name == "..") return name;
  size_t n = name.size();
  while (n > 0 && name[n - 1] == '.') --n;
  return name.substr(0, n);
}

// Whether host names an entry; *no_folder tells that what should be its
// folder is a file, so that nothing below it can exist either.
bool Exists(const std::string& host, bool* no_folder) {
  struct stat st;
  if (lstat(host.c_str(), &st) == 0) return true;
  *no_folder = errno == ENOTDIR;
  return false;
}

// The folder's identity and time, which tell whether a kept listing still
// holds: false when it cannot be read or is no folder.
bool FolderStamp(const std::string& dir, int64_t* mtime_ns, uint64_t* inode) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  *inode = uint64_t(st.st_ino);
  return true;
}

void Scan(const std::string& dir, DosFileSystem::Impl::Listing* l) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string entry = e->d_name;
      if (entry == "." || entry == "..") continue;
      std::string dos;
      l->names.push_back(entry);
      l->dos_names.push_back(DosNameOf(entry, &dos) ? dos : std::string());
    }
    closedir(d);
  }
}

// A host path made absolute and lexically normal ("/a/./b/../c" → "/a/c").
std::string NormalHost(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return std::string();
    full = std::string(cwd) + "/" + full;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// The host path with its links resolved when it exists, else as written.
std::string RealHost(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? std::string(real) : NormalHost(path);
}

// The rest of host below folder ("" for the folder itself), or false when
// host does not lie in it.
bool Below(const std::string& folder, const std::string& host, std::string* rest) {
  if (folder == "/") {
    *rest = host.substr(1);
    return true;
  }
  if (host == folder) {
    rest->clear();
    return true;
  }
  if (host.size() > folder.size() && host.compare(0, folder.size(), folder) == 0 && host[folder.size()] == '/') {
    *rest = host.substr(folder.size() + 1);
    return true;
  }
  return false;
}

// The drive whose folder is the longest prefix of a normal host path.
int LexicalDriveOf(const DosFileSystem::Impl& im, const std::string& host, std::string* rest) {
  int best = -1;
  size_t best_len = 0;
  for (int d = 0; d < 26; ++d) {
    for (const std::string& folder : {im.drives[d].host, im.drives[d].alias}) {
      std::string r;
      if (folder.empty() || !Below(folder, host, &r)) continue;
      if (best < 0 || folder.size() > best_len) {
        best = d;
        best_len = folder.size();
        *rest = r;
      }
    }
  }
  return best;
}

// The same, for the path as written or, failing that, with its links
// resolved (drive folders are kept resolved).
int DriveOf(const DosFileSystem::Impl& im, const std::string& host, std::string* rest) {
  std::string normal = NormalHost(host);
  int d = LexicalDriveOf(im, normal, rest);
  if (d >= 0) return d;
  std::string real = RealHost(normal);
  return real == normal ? -1 : LexicalDriveOf(im, real, rest);
}

}  // namespace

bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  bool second = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (second) {
      if (a[i] != b[i]) return false;
      second = false;
      continue;
    }
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    second = IsLeadByte(uint8_t(a[i]));
  }
  return true;
}

std::string UpperName(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsLeadByte(uint8_t(out[i]))) {
      ++i;
      continue;
    }
    out[i] = FoldCase(out[i]);
  }
  return out;
}

bool DosFileSystem::Impl::AppendMatch(std::string* path, const std::string& name) const {
  const size_t dir_len = path->size();
  auto spell = [&](const std::string& spelling) {
    path->resize(dir_len);
    AppendHost(path, spelling);
  };
  std::string bare = WithoutTrailingDots(name);
  bool no_folder = false;
  // The name as written, then its UTF-8 spelling, each with and without
  // its trailing dots.
  const std::string spellings[] = {name, bare, HostNameOf(name), HostNameOf(bare)};
  for (const std::string& s : spellings) {
    if (no_folder) break;
    if (s.empty() || std::find(spellings, &s, s) != &s) continue;
    spell(s);
    if (Exists(*path, &no_folder)) return true;
  }
  spell(spellings[2]);
  const std::string dir = path->substr(0, dir_len);
  Listing fresh;
  const Listing* l = &fresh;
  if (no_folder || !FolderStamp(dir, &fresh.mtime_ns, &fresh.inode)) return false;
  auto kept = listings.find(dir);
  if (kept != listings.end() && kept->second.mtime_ns == fresh.mtime_ns && kept->second.inode == fresh.inode) {
    l = &kept->second;
  } else {
    Scan(dir, &fresh);
    if (remember_listings) l = &(listings[dir] = std::move(fresh));
  }
  for (size_t i = 0; i < l->names.size(); ++i) {
    const std::string& dos = l->dos_names[i];
    if (dos.empty()) continue;
    if (SameNameNoCase(dos, name) || (!bare.empty() && SameNameNoCase(dos, bare))) {
      spell(l->names[i]);
      return true;
    }
  }
  return false;
}

void DosFileSystem::Impl::Created(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return;
  std::string dir = slash == 0 ? "/" : host.substr(0, slash);
  auto kept = listings.find(dir);
  if (kept == listings.end()) return;
  Listing& l = kept->second;
  if (!FolderStamp(dir, &l.mtime_ns, &l.inode)) {
    listings.erase(kept);
    return;
  }
  std::string name = host.substr(slash + 1), dos;
  l.names.push_back(name);
  l.dos_names.push_back(DosNameOf(name, &dos) ? dos : std::string());
}

void DosFileSystem::RememberListings(bool on) {
  impl_->remember_listings = on;
  if (!on) impl_->listings.clear();
}

void DosFileSystem::ForgetListings() { impl_->listings.clear(); }

std::vector<std::string> SplitDosPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (IsLeadByte(uint8_t(c)) && i + 1 < path.size()) {
      part += c;
      part += path[++i];
    } else if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  std::string host = dir;
  AppendHost(&host, name);
  return host;
}

void AppendHost(std::string* dir, const std::string& name) {
  if (dir->empty() || dir->back() != '/') *dir += '/';
  *dir += name;
}

// C: is the host root until a map says otherwise. The root is appended
// rather than assigned: g++ 12 at -O3 warns (-Wrestrict) on a falsely
// overlapping copy inside std::string's assignment here.
DosFileSystem::DosFileSystem() : impl_(new Impl) { impl_->drives['C' - 'A'].host.push_back('/'); }

void DosFileSystem::MapDrive(char letter, const std::string& host_dir) {
  char up = FoldCase(letter);
  if (up < 'A' || up > 'Z') return;
  Impl::Drive& d = impl_->drives[up - 'A'];
  d.host = host_dir.empty() ? std::string() : RealHost(host_dir);
  d.alias = host_dir.empty() ? std::string() : NormalHost(host_dir);
  if (d.alias == d.host) d.alias.clear();
  d.cur.clear();
}

void DosFileSystem::MapDrivesFromEnvironment() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = std::string("DOSDRIVE_") + letter;
    const char* value = getenv(name.c_str());
    if (value && *value) MapDrive(letter, value);
  }
}

bool DosFileSystem::SetCurrentFromHost(const std::string& host_dir) {
  std::string rest;
  std::string dos;
  int d = DriveOf(*impl_, host_dir, &rest);
  if (d < 0 || !DosRestOf(rest, &dos)) return false;
  impl_->current = uint8_t(d);
  impl_->drives[d].cur = dos;
  return true;
}

void DosFileSystem::SetCurrent(uint8_t drive, const std::string& dir) {
  if (drive >= 26) return;
  impl_->current = drive;
  std::string joined;
  for (const std::string& p : SplitDosPath(dir)) joined += (joined.empty() ? "" : "\\") + p;
  impl_->drives[drive].cur = joined;
}

bool DosFileSystem::Impl::Parse(const char* dos_path, uint8_t* drive, std::vector<std::string>* comps) const {
  std::string path = dos_path ? dos_path : "";
  uint8_t d = current;
  if (path.size() >= 2 && path[1] == ':') {
    char up = FoldCase(path[0]);
    if (up < 'A' || up > 'Z') return false;
    d = uint8_t(up - 'A');
    path = path.substr(2);
  }
  if (drives[d].host.empty()) return false;
  comps->clear();
  bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (!rooted) *comps = SplitDosPath(drives[d].cur);
  for (const std::string& p : SplitDosPath(path)) {
    if (p == ".") continue;
    if (p == "..") {
      if (!comps->empty()) comps->pop_back();
      continue;
    }
    comps->push_back(p);
  }
  *drive = d;
  return true;
}

std::string DosFileSystem::Impl::Resolve(uint8_t drive, const std::vector<std::string>& comps, size_t count) const {
  enum : size_t { kUsualPathSize = 256 };
  std::string host;
  host.reserve(kUsualPathSize);
  host = drives[drive].host;
  bool found = true;
  // Below a name that is not there nothing is: the rest is kept as written.
  for (size_t i = 0; i < count && i < comps.size(); ++i) {
    if (found) {
      found = AppendMatch(&host, comps[i]);
    } else {
      AppendHost(&host, HostNameOf(comps[i]));
    }
  }
  return host;
}

std::string DosFileSystem::Impl::HostOf(const char* dos_path, uint8_t* drive) const {
  std::vector<std::string> comps;
  if (!Parse(dos_path, drive, &comps)) return std::string();
  return Resolve(*drive, comps, comps.size());
}

std::string DosFileSystem::ToHostPath(const char* dos_path) const {
  uint8_t drive;
  return impl_->HostOf(dos_path, &drive);
}

std::string DosFileSystem::ToDosPath(const std::string& host_path) const {
  std::string rest, dos;
  int d = DriveOf(*impl_, host_path, &rest);
  if (d < 0 || !DosRestOf(rest, &dos)) return std::string();
  return std::string(1, char('A' + d)) + ":\\" + UpperName(dos);
}

uint8_t DosFileSystem::CurrentDrive() const { return impl_->current; }

int16_t DosFileSystem::CurrentDir(uint8_t drive, char* out64) const {
  uint8_t d = drive == 0 ? impl_->current : uint8_t(drive - 1);
  if (d >= 26 || impl_->drives[d].host.empty()) return DosFail(DosError::kInvalidDrive);
  std::string dir = UpperName(impl_->drives[d].cur);
  if (dir.size() >= 64) return DosFail(DosError::kPathNotFound);
  memcpy(out64, dir.c_str(), dir.size() + 1);
  return 0;
}

}  // namespace ko::host
