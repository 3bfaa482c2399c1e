#include "platform/sim/sim_faults.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ko::sim {

namespace {

// The last part of a DOS path, in upper case.
std::string BaseName(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  std::string s = cut == std::string::npos ? path : path.substr(cut + 1);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

}  // namespace

void SimFaults::FailCall(FileOp op, const std::string& name, int nth, int times) {
  rules_.push_back(Rule{op, BaseName(name), nth, times < 0 ? -1 : nth + times - 1, 0});
}

void SimFaults::SetDiskFree(int64_t bytes) { disk_free_ = bytes; }

void SimFaults::VanishAfterOpens(const std::string& name, int opens) {
  vanish_.push_back(Vanish{BaseName(name), opens, 0});
}

void SimFaults::Clear() {
  rules_.clear();
  vanish_.clear();
  disk_free_ = -1;
  injected_ = 0;
}

bool SimFaults::Match(FileOp op, const std::string& name) {
  bool fail = false;
  for (Rule& r : rules_) {
    if (r.op != op || (!r.name.empty() && r.name != name)) continue;
    ++r.seen;
    if (r.seen >= r.first && (r.last < 0 || r.seen <= r.last)) fail = true;
  }
  if (fail) ++injected_;
  return fail;
}

bool SimFaults::BeforeOpen(host::DosFileSystem& fs, FileOp op, const char* path) {
  const std::string name = BaseName(path);
  // The host file is looked up only for a fault that needs it: a lookup
  // per open would cost more than the open.
  if (op == FileOp::kOpen) {
    for (Vanish& v : vanish_) {
      if (v.name != name || ++v.seen <= v.opens) continue;
      if (unlink(fs.ToHostPath(path).c_str()) == 0) ++injected_;
    }
  }
  if (Match(op, name)) return true;
  struct stat st;
  if (op == FileOp::kCreate && disk_free_ >= 0 && stat(fs.ToHostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    disk_free_ += st.st_size;
  return false;
}

void SimFaults::Opened(int16_t h, const char* path) {
  if (h >= 0) names_[h] = BaseName(path);
}

void SimFaults::Closed(int16_t h) { names_.erase(h); }

bool SimFaults::Fails(FileOp op, int16_t h) {
  auto it = names_.find(h);
  return it != names_.end() && Match(op, it->second);
}

uint16_t SimFaults::WriteRoom(host::DosFileSystem& fs, int16_t h, uint16_t n) {
  uint16_t info = 0;
  // Devices (NUL) take no room on the disk.
  if (disk_free_ < 0 || !names_.count(h) || (fs.IoctlDeviceInfo(h, &info) == 0 && (info & 0x80))) return n;
  int32_t pos = fs.Seek(h, 0, kSeekCur);
  int32_t size = fs.Seek(h, 0, kSeekEnd);
  fs.Seek(h, pos, kSeekSet);
  if (pos < 0 || size < 0) return n;
  int64_t start = uint32_t(pos), end = uint32_t(size);
  int64_t room = end + disk_free_ - start;
  int64_t take = room < 0 ? 0 : room < n ? room : n;
  if (start + take > end) disk_free_ -= start + take - end;
  if (take < n) ++injected_;
  return uint16_t(take);
}

}  // namespace ko::sim
