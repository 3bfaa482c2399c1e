// The host edition's real-mode memory and its far-block allocator.
#include "platform/host/memory/host_memory.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/handoff_area.h"

namespace ko::host {

namespace {

// 1 MB, and the 64 KB that segment FFFF reaches beyond it.
enum : uint32_t { kMemorySize = 0x110000 };
// Far blocks come from conventional memory above the programs' own.
enum : uint32_t { kHeapFirst = 0x2000, kHeapEnd = 0xA000 };

}  // namespace

// Anonymous pages read as zero and cost nothing until touched: a run
// touches a few of the 272 pages, and start-up does not fill them all.
FarMemory::FarMemory()
    : mem_(static_cast<uint8_t*>(
          mmap(nullptr, kMemorySize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
  if (mem_ == MAP_FAILED) abort();
  mem_[0x44A] = 80;  // BIOS: an 80-column text screen
}

FarMemory::~FarMemory() {
  if (area_fd_ >= 0) close(area_fd_);
  munmap(mem_, kMemorySize);
}

bool FarMemory::AttachArea(const std::string& spec) {
  size_t colon = spec.find(':');
  std::string hex = colon == std::string::npos ? std::string() : spec.substr(0, colon);
  if (colon == 0 || colon > 4 || colon == std::string::npos || colon + 1 >= spec.size() ||
      hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    area_error_ = "not of the form SSSS:/path";
    return false;
  }
  uint16_t seg = uint16_t(strtoul(hex.c_str(), nullptr, 16));
  // The lent file itself, never one a link leads to.
  int fd = open(spec.c_str() + colon + 1, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    area_error_ = fd < 0 ? strerror(errno) : "not a regular file";
    if (fd >= 0) close(fd);
    return false;
  }
  // The whole area is lent, or none of it.
  uint8_t bytes[kAreaSize];
  if (pread(fd, bytes, kAreaSize, 0) != ssize_t(kAreaSize)) {
    area_error_ = "shorter than the 320 bytes of the area";
    close(fd);
    return false;
  }
  if (area_fd_ >= 0) close(area_fd_);
  area_fd_ = fd;
  area_lin_ = uint32_t(seg) * 16;
  memcpy(&mem_[area_lin_], bytes, kAreaSize);
  return true;
}

uint16_t FarMemory::Alloc(uint16_t paragraphs) {
  uint32_t need = std::max<uint32_t>(paragraphs, 1);
  std::vector<std::pair<uint32_t, uint32_t>> used(blocks_.begin(), blocks_.end());
  if (area_fd_ >= 0) used.push_back({area_lin_ / 16, (kAreaSize + 15) / 16});
  std::sort(used.begin(), used.end());
  uint32_t cur = kHeapFirst;
  for (const auto& [seg, len] : used) {
    if (seg >= cur + need) break;
    cur = std::max(cur, seg + len);
  }
  if (cur + need > kHeapEnd) return 0;
  blocks_[uint16_t(cur)] = uint16_t(need);
  return uint16_t(cur);
}

void FarMemory::Free(uint16_t seg) { blocks_.erase(seg); }

uint8_t FarMemory::Peek8(FarPtr a) const { return mem_[Linear(a)]; }

uint16_t FarMemory::Peek16(FarPtr a) const {
  uint16_t v;
  Read(a, &v, 2);
  return v;
}

void FarMemory::Poke8(FarPtr a, uint8_t v) { Write(a, &v, 1); }

void FarMemory::Poke16(FarPtr a, uint16_t v) { Write(a, &v, 2); }

void FarMemory::Read(FarPtr src, void* dst, uint16_t n) const {
  uint32_t first = std::min<uint32_t>(n, 0x10000 - src.off);
  memcpy(dst, &mem_[Linear(src)], first);
  if (first < n) memcpy(static_cast<uint8_t*>(dst) + first, &mem_[uint32_t(src.seg) * 16], n - first);
}

void FarMemory::Write(FarPtr dst, const void* src, uint16_t n) {
  uint32_t first = std::min<uint32_t>(n, 0x10000 - dst.off);
  memcpy(&mem_[Linear(dst)], src, first);
  Touched(Linear(dst), first);
  if (first < n) {
    uint32_t base = uint32_t(dst.seg) * 16;
    memcpy(&mem_[base], static_cast<const uint8_t*>(src) + first, n - first);
    Touched(base, n - first);
  }
}

void FarMemory::Move(FarPtr dst, FarPtr src, uint16_t n) {
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t b = Peek8(src + i);
    mem_[Linear(dst + i)] = b;
  }
  uint32_t first = std::min<uint32_t>(n, 0x10000 - dst.off);
  Touched(Linear(dst), first);
  if (first < n) Touched(uint32_t(dst.seg) * 16, n - first);
}

void FarMemory::Touched(uint32_t lin, uint32_t n) {
  if (on_write_) on_write_(lin, n);
  if (area_fd_ < 0) return;
  uint32_t lo = std::max(lin, area_lin_), hi = std::min(lin + n, area_lin_ + kAreaSize);
  if (lo >= hi) return;
  if (pwrite(area_fd_, &mem_[lo], hi - lo, lo - area_lin_) != ssize_t(hi - lo) && area_error_.empty())
    area_error_ = std::string("a write did not reach the file: ") + strerror(errno);
}

}  // namespace ko::host
