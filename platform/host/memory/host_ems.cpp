// The file-backed expanded-memory manager.
#include "platform/host/memory/host_ems.h"

#include <string.h>

#include "platform/host/memory/host_page_file.h"

namespace ko::host {

namespace {

// LIM return codes.
enum : uint8_t {
  kOk = 0x00,
  kSoftwareFault = 0x80,
  kBadHandle = 0x83,
  kBadLogicalPage = 0x8A,
  kBadPhysicalPage = 0x8B,
  kNameNotFound = 0xA0,
  kUnnamedHandle = 0xA1
};
enum : uint8_t { kFnStatus = 0x40, kFnFrame = 0x41, kFnMap = 0x44, kFnNames = 0x54 };
enum : uint16_t { kUnmap = 0xFFFF, kParagraphsPerPage = 0x400 };
const char kHistoryName[8] = {'V', 'A', 'N', 'E', 'H', 'I', 'S', '$'};

}  // namespace

FileEms::FileEms(uint8_t* memory, std::string page_file)
    : mem_(memory), file_(std::move(page_file)), saved_(kPageFileSize) {}

uint8_t* FileEms::Frame(int physical) const {
  return mem_ + (uint32_t(kFrameSeg) + uint32_t(physical) * kParagraphsPerPage) * 16;
}

// Without a manager INT 67h returns at once and AH keeps the function.
uint8_t FileEms::Status() { return Installed() ? uint8_t(kOk) : uint8_t(kFnStatus); }

uint8_t FileEms::PageFrame(uint16_t* seg) {
  if (!Installed()) return kFnFrame;
  *seg = kFrameSeg;
  return kOk;
}

uint8_t FileEms::FindNamedHandle(const char* name8, uint16_t* handle) {
  if (!Installed()) return kFnNames;
  static const char kNoName[8] = {};
  if (memcmp(name8, kNoName, sizeof kNoName) == 0) return kUnnamedHandle;
  if (memcmp(name8, kHistoryName, sizeof kHistoryName) != 0) return kNameNotFound;
  if (!CreatePageFile(file_)) return kNameNotFound;
  *handle = kHandle;
  return kOk;
}

uint8_t FileEms::Map(uint8_t physical, uint16_t logical, uint16_t handle) {
  if (!Installed()) return kFnMap;
  if (handle != kHandle) return kBadHandle;
  if (physical >= kPhysicalPages) return kBadPhysicalPage;
  if (logical != 0 && logical != kUnmap) return kBadLogicalPage;
  if (mapped_ == physical) mapped_ = -1;
  if (logical == kUnmap) return kOk;
  // The page as the file holds it now: what another run stored meanwhile
  // is seen. A file that cannot be read whole is not mapped at all.
  std::vector<uint8_t> page(kPageFileSize);
  if (ReadPageFile(file_, page.data()) != PageRead::kRead) return kSoftwareFault;
  memcpy(Frame(physical), page.data(), kPageFileSize);
  saved_ = page;
  mapped_ = physical;
  return kOk;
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
