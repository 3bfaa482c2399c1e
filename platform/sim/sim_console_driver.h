// The console driver: interprets what reaches the console (escape
// sequences, control characters, Shift-JIS text) into the text screen,
// keeps the cursor and the current attribute where the machine keeps them
// (PC-9800: the work bytes 0060:0110h, 011Ch, 011Dh; IBM: the BIOS cursor
// at 0040:0050h), and answers the cursor-position request as keyboard input.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_memory.h"
#include "platform/sim/sim_text_screen.h"

namespace ko::sim {

class SimConsoleDriver {
 public:
  SimConsoleDriver(SimMemory& mem, SimKeyboard& kbd) : mem_(mem), kbd_(kbd), screen_(mem) {}

  // Power on: a blank screen, the cursor at the top left, normal attributes.
  void Reset(bool pc98, bool hires);
  void Put(uint8_t b);

  const SimTextScreen& Screen() const { return screen_; }
  // The cursor, 0-based; column 80 while a wrap is pending (PC-9800).
  int Row() const;
  int Col() const;
  void SetCursor(int row, int col);
  bool hidden = false;
  bool answers_query = true;
  // The IBM BIOS consoles wrap (and on the last row scroll) as soon as the
  // last column is written; the others keep the cursor past it until the
  // next character.
  bool wraps_at_once = false;
  std::vector<std::string> unknown;
  int bells = 0;

 private:
  enum State { kText, kEsc, kCsi, kTrail };
  uint8_t Attr() const;
  void SetAttr(uint8_t a);
  void NewLine();
  void Printable(uint8_t b);
  void Advance(int width);
  void DoubleByte(uint8_t lead, uint8_t trail);
  void Sequence(uint8_t final);
  void Sgr(const std::vector<int>& params);
  std::vector<int> Params(int missing) const;

  SimMemory& mem_;
  SimKeyboard& kbd_;
  SimTextScreen screen_;
  State state_ = kText;
  std::string params_;
  uint8_t lead_ = 0;
  int saved_row_ = 0, saved_col_ = 0;
  // IBM colours as the attribute escape sequences left them.
  int fg_ = 7, bg_ = 0;
  bool bold_ = false, blink_ = false, reverse_ = false, conceal_ = false;
  uint8_t ibm_attr_ = SimTextScreen::kIbmNormal;
};

}  // namespace ko::sim
