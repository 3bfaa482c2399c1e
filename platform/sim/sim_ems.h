// An expanded-memory manager (LIM EMS 4.0 as INT 67h answers it): status,
// the page frame, handles with names, the search for a named handle and
// the mapping of logical pages into the frame in the 1 MB memory.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sim/sim_memory.h"

namespace ko::sim {

class SimEms {
 public:
  enum : uint16_t { kPageSize = 16384 };
  enum : int { kPhysicalPages = 4 };

  explicit SimEms(SimMemory& mem) : mem_(mem) {}
  void Reset();
  void Install(uint16_t frame_seg);
  bool installed() const { return installed_; }

  // INT 67h; each returns AH.
  uint8_t Status();
  uint8_t PageFrame(uint16_t* seg);
  uint8_t FindNamedHandle(const char* name8, uint16_t* handle);
  uint8_t Map(uint8_t physical, uint16_t logical, uint16_t handle);

  std::map<uint8_t, uint8_t> faults;  // function -> AH it fails with

  uint16_t Allocate(const std::string& name, uint16_t pages);
  std::string Page(uint16_t handle, uint16_t logical) const;
  void SetPage(uint16_t handle, uint16_t logical, const std::string& bytes);

 private:
  struct Handle {
    std::string name;  // 8 bytes, zero-padded; empty when unnamed
    std::vector<std::string> pages;
  };
  struct Mapping {
    bool mapped = false;
    uint16_t handle = 0, logical = 0;
  };
  uint16_t FrameSeg(int physical) const { return uint16_t(frame_ + physical * 0x400); }
  // Copies what the program wrote through the frame back into the page.
  void WriteBack(int physical);
  const std::string* Find(uint16_t handle, uint16_t logical) const;
  bool Fails(uint8_t function, uint8_t* ah) const;

  SimMemory& mem_;
  bool installed_ = false;
  uint16_t frame_ = 0;
  uint16_t next_handle_ = 1;
  std::map<uint16_t, Handle> handles_;
  Mapping phys_[kPhysicalPages];
};

}  // namespace ko::sim
