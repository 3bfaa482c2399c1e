// The file-backed expanded-memory manager.
#include "platform/host/memory/host_ems.h"

#include <string.h>

#include "platform/host/memory/host_page_file.h"

namespace ko::host {

namespace {

enum : uint16_t { kUnmap = 0xFFFF, kParagraphsPerPage = 0x400 };
const char kHistoryName[8] = {'V', 'A', 'N', 'E', 'H', 'I', 'S', '$'};

}  // namespace

FileEms::FileEms(uint8_t* memory, std::string page_file)
    : mem_(memory), file_(std::move(page_file)), saved_(kPageFileSize) {}

uint8_t* FileEms::Frame(int physical) const {
  return mem_ + (uint32_t(kFrameSeg) + uint32_t(physical) * kParagraphsPerPage) * 16;
}

bool FileEms::PageFrame(uint16_t* seg) {
  if (!Installed()) return false;
  *seg = kFrameSeg;
  return true;
}

// Only the history's name has a handle (never the eight zero bytes of an
// unnamed one); a page file that cannot be made leaves it without.
EmsNameSearch FileEms::FindNamedHandle(const char* name8, uint16_t* handle) {
  if (!Installed()) return EmsNameSearch::kFailed;
  if (memcmp(name8, kHistoryName, sizeof kHistoryName) != 0 || !CreatePageFile(file_))
    return EmsNameSearch::kNoSuchName;
  *handle = kHandle;
  return EmsNameSearch::kFound;
}

bool FileEms::Map(uint8_t physical, uint16_t logical, uint16_t handle) {
  if (!Installed() || handle != kHandle || physical >= kPhysicalPages) return false;
  if (logical != 0 && logical != kUnmap) return false;
  if (mapped_ == physical) mapped_ = -1;
  if (logical == kUnmap) return true;
  // The page as the file holds it now: what another run stored meanwhile
  // is seen. A file that cannot be read whole is not mapped at all.
  std::vector<uint8_t> page(kPageFileSize);
  if (ReadPageFile(file_, page.data()) != PageRead::kRead) return false;
  memcpy(Frame(physical), page.data(), kPageFileSize);
  saved_ = page;
  mapped_ = physical;
  return true;
}

void FileEms::Written(uint32_t lin, uint32_t n) {
  if (mapped_ < 0) return;
  const uint8_t* frame = Frame(mapped_);
  uint32_t first = uint32_t(frame - mem_);
  if (lin >= first + kPageFileSize || lin + n <= first) return;
  if (memcmp(frame, saved_.data(), kPageFileSize) == 0) return;
  // When the file cannot take the page, the change stays in memory only
  // and the next write tries again.
  if (ReplacePageFile(file_, frame)) memcpy(saved_.data(), frame, kPageFileSize);
}

}  // namespace ko::host
