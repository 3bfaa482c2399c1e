// The text screen's cells in the machine's own memory: PC-9800 text video
// memory (JIS words, A000h/A200h or E000h/E200h) or the IBM colour text
// buffer at B800h (a Shift-JIS byte and a colour byte a cell, as DOS/V
// keeps them). The console driver writes through it; tests read it.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/sim/sim_memory.h"
#include "platform/sim/sim_platform.h"

namespace ko::sim {

class SimTextScreen {
 public:
  enum : int { kRows = 25, kCols = 80, kCells = kRows * kCols };
  enum : uint8_t { kPc98Normal = 0xE1, kIbmNormal = 0x07 };

  SimTextScreen(SimMemory& mem) : mem_(mem) {}
  void Configure(bool pc98, bool hires);
  bool Pc98() const { return pc98_; }
  uint8_t NormalAttr() const { return pc98_ ? kPc98Normal : kIbmNormal; }

  // Cells by linear index (row * 80 + column, both 0-based).
  void PutSingle(int i, uint8_t ch, uint8_t attr);
  // A double-byte character from cell i on (two cells, or one for the
  // single-width PC-9800 rows 29h and 2Ah); the cells it took.
  int PutDouble(int i, uint8_t lead, uint8_t trail, uint8_t attr);
  // Cells a double-byte character takes.
  int WidthOf(uint8_t lead, uint8_t trail) const;
  void Blank(int from, int to, uint8_t attr);
  void ScrollUp();
  ScreenCell Cell(int i) const;

  // A row as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;

 private:
  bool IsLeftHalf(int i) const;
  bool IsRightHalf(int i) const;
  // Blanks the other half of a double-width character that cell i cuts.
  void RepairAround(int i);
  void SetBlank(int i);
  uint16_t CharSeg() const { return hires_ ? 0xE000 : 0xA000; }
  FarPtr CharAt(int i) const { return FarPtr(pc98_ ? CharSeg() : 0xB800, uint16_t(i * 2)); }
  FarPtr AttrAt(int i) const {
    return pc98_ ? FarPtr(uint16_t(CharSeg() + 0x200), uint16_t(i * 2)) : FarPtr(0xB800, uint16_t(i * 2 + 1));
  }

  SimMemory& mem_;
  bool pc98_ = false;
  bool hires_ = false;
  // IBM cells: 0 single, 1 left half, 2 right half (the byte buffer cannot
  // tell a lone lead byte from a character's first half).
  uint8_t ibm_kind_[kCells] = {};
};

// Shift-JIS pair to JIS X 0208 (0 when the pair has no JIS code), and
// back: a table from iconv (sim_jis_table.cpp), not the program's own
// conversion, so that a fault in that one shows against it.
uint16_t SjisToJisCode(uint8_t lead, uint8_t trail);
uint16_t JisToSjisCode(uint16_t jis);
// One character of CP932 as UTF-8 (U+3013 when CP932 has none).
std::string Cp932ToUtf8(const std::string& sjis);
std::string Utf8ToCp932(const std::string& utf8);

}  // namespace ko::sim
