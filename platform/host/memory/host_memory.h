// The host edition's 1 MB real-mode memory: segment:offset addressing with
// offsets wrapping inside their segment, a paragraph allocator for the
// programs' far blocks, the BIOS bytes of an IBM PC/AT, and the launcher's
// area mirrored into the launcher's file.
#pragma once
#include <stdint.h>

#include <functional>
#include <map>
#include <string>

#include "platform/platform.h"

namespace ko::host {

class FarMemory {
 public:
  FarMemory();
  ~FarMemory();
  FarMemory(const FarMemory&) = delete;
  FarMemory& operator=(const FarMemory&) = delete;

  // "SSSS:/path/to/file": the file, a regular one, holds S:0000..S:013F;
  // its bytes are loaded at S:0000 and every later write into that range
  // goes to the file at once. False when the text or the file is not
  // usable (AreaError says why).
  bool AttachArea(const std::string& spec);
  // Empty while the lent area works; otherwise what went wrong with it: it
  // could not be loaded, or a write into it did not reach the file.
  const std::string& AreaError() const { return area_error_; }

  // Called after every write with the linear range written.
  void OnWrite(std::function<void(uint32_t lin, uint32_t n)> fn) { on_write_ = std::move(fn); }
  // The linear memory, address 0 first.
  uint8_t* Linear0() { return mem_; }

  uint16_t Alloc(uint16_t paragraphs);
  void Free(uint16_t seg);
  int BlocksInUse() const { return int(blocks_.size()); }

  uint8_t Peek8(FarPtr a) const;
  uint16_t Peek16(FarPtr a) const;
  void Poke8(FarPtr a, uint8_t v);
  void Poke16(FarPtr a, uint16_t v);
  void Read(FarPtr src, void* dst, uint16_t n) const;
  void Write(FarPtr dst, const void* src, uint16_t n);
  // Byte by byte upwards from the start, as a string move does.
  void Move(FarPtr dst, FarPtr src, uint16_t n);

 private:
  static uint32_t Linear(FarPtr a) { return uint32_t(a.seg) * 16 + a.off; }
  // Bytes written at linear addresses [lin, lin + n): mirrored when they
  // touch the area.
  void Touched(uint32_t lin, uint32_t n);

  uint8_t* mem_;                         // zero pages mapped on first touch
  std::map<uint16_t, uint16_t> blocks_;  // segment -> paragraphs
  int area_fd_ = -1;
  uint32_t area_lin_ = 0;
  std::function<void(uint32_t, uint32_t)> on_write_;
  std::string area_error_;
};

}  // namespace ko::host
