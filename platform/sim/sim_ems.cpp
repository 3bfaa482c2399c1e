#include "platform/sim/sim_ems.h"

#include <stdexcept>

namespace ko::sim {

namespace {

// LIM return codes.
enum : uint8_t {
  kOk = 0x00,
  kBadHandle = 0x83,
  kBadLogicalPage = 0x8A,
  kBadPhysicalPage = 0x8B,
  kNameNotFound = 0xA0,
  kUnnamedHandle = 0xA1
};

// Where the manager's vector points; the device header name lies at
// offset 0Ah of that segment, as programs that probe the vector expect.
const uint16_t kDriverSeg = 0x0900;

}  // namespace

void SimEms::Reset() {
  installed_ = false;
  frame_ = 0;
  next_handle_ = 1;
  handles_.clear();
  faults.clear();
  for (Mapping& m : phys_) m = Mapping();
}

void SimEms::Install(uint16_t frame_seg) {
  installed_ = true;
  frame_ = frame_seg;
  mem_.Write(FarPtr(kDriverSeg, 0x000A), "EMMXXXX0", 8);
  mem_.Set16(FarPtr(0, 0x67 * 4), 0x0000);
  mem_.Set16(FarPtr(0, 0x67 * 4 + 2), kDriverSeg);
}

bool SimEms::Fails(uint8_t function, uint8_t* ah) const {
  auto it = faults.find(function);
  if (it == faults.end() || it->second == 0) return false;
  *ah = it->second;
  return true;
}

uint8_t SimEms::Status() {
  uint8_t ah;
  if (Fails(0x40, &ah)) return ah;
  return kOk;
}

uint8_t SimEms::PageFrame(uint16_t* seg) {
  uint8_t ah;
  if (Fails(0x41, &ah)) return ah;
  *seg = frame_;
  return kOk;
}

uint8_t SimEms::FindNamedHandle(const char* name8, uint16_t* handle) {
  uint8_t ah;
  if (Fails(0x54, &ah)) return ah;
  std::string name(name8, 8);
  if (name == std::string(8, '\0')) return kUnnamedHandle;
  for (const auto& [h, info] : handles_) {
    if (info.name == name) {
      *handle = h;
      return kOk;
    }
  }
  return kNameNotFound;
}

uint8_t SimEms::Map(uint8_t physical, uint16_t logical, uint16_t handle) {
  uint8_t ah;
  if (Fails(0x44, &ah)) return ah;
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kBadHandle;
  if (physical >= kPhysicalPages) return kBadPhysicalPage;
  bool unmap = logical == 0xFFFF;
  if (!unmap && logical >= it->second.pages.size()) return kBadLogicalPage;
  WriteBack(physical);
  phys_[physical] = Mapping();
  if (unmap) return kOk;
  // A page is tracked at one frame position at a time: the latest mapping.
  for (int p = 0; p < kPhysicalPages; ++p) {
    if (phys_[p].mapped && phys_[p].handle == handle && phys_[p].logical == logical) {
      WriteBack(p);
      phys_[p] = Mapping();
    }
  }
  phys_[physical] = {true, handle, logical};
  const std::string& page = it->second.pages[logical];
  for (uint16_t off = 0; off < kPageSize; off += 0x1000)
    mem_.Write(FarPtr(FrameSeg(physical), off), page.data() + off, 0x1000);
  return kOk;
}

void SimEms::WriteBack(int physical) {
  const Mapping& m = phys_[physical];
  if (!m.mapped) return;
  std::string& page = handles_.at(m.handle).pages[m.logical];
  for (uint16_t off = 0; off < kPageSize; off += 0x1000)
    mem_.Read(FarPtr(FrameSeg(physical), off), page.data() + off, 0x1000);
}

uint16_t SimEms::Allocate(const std::string& name, uint16_t pages) {
  if (name.size() > 8) throw std::invalid_argument("EMS handle names have 8 bytes");
  Handle h;
  if (!name.empty()) h.name = name + std::string(8 - name.size(), '\0');
  h.pages.assign(pages, std::string(kPageSize, '\0'));
  uint16_t id = next_handle_++;
  handles_[id] = h;
  return id;
}

std::string SimEms::Page(uint16_t handle, uint16_t logical) const {
  for (int p = 0; p < kPhysicalPages; ++p) {
    if (phys_[p].mapped && phys_[p].handle == handle && phys_[p].logical == logical) {
      std::string s(kPageSize, '\0');
      for (uint16_t off = 0; off < kPageSize; off += 0x1000)
        mem_.Read(FarPtr(FrameSeg(p), off), s.data() + off, 0x1000);
      return s;
    }
  }
  const std::string* page = Find(handle, logical);
  if (!page) throw std::invalid_argument("no such EMS page");
  return *page;
}

void SimEms::SetPage(uint16_t handle, uint16_t logical, const std::string& bytes) {
  if (!Find(handle, logical)) throw std::invalid_argument("no such EMS page");
  std::string page = bytes.substr(0, kPageSize);
  page.resize(kPageSize, '\0');
  handles_.at(handle).pages[logical] = page;
  for (int p = 0; p < kPhysicalPages; ++p) {
    if (phys_[p].mapped && phys_[p].handle == handle && phys_[p].logical == logical) {
      for (uint16_t off = 0; off < kPageSize; off += 0x1000)
        mem_.Write(FarPtr(FrameSeg(p), off), page.data() + off, 0x1000);
    }
  }
}

const std::string* SimEms::Find(uint16_t handle, uint16_t logical) const {
  auto it = handles_.find(handle);
  if (it == handles_.end() || logical >= it->second.pages.size()) return nullptr;
  return &it->second.pages[logical];
}

}  // namespace ko::sim
