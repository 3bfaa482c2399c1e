/*
 * Hands queued keys to the program through DOS and BIOS reads, both of which can drain the BIOS
 * queue; a long run of polls that find nothing ends in SimInputExhausted.
 */
#include "platform/sim/sim_keyboard.h"

namespace ko::sim {

int16_t SimKeyboard::DosPoll() {
  if (!dos_.empty()) {
    uint8_t b = dos_.front().value;
    dos_.pop_front();
    empty_polls_ = 0;
    return b;
  }
  if (!bios_.empty()) {
    uint16_t w = bios_.front();
    bios_.pop_front();
    empty_polls_ = 0;
    uint8_t ch = uint8_t(w);
    uint8_t scan = uint8_t(w >> 8);
    if ((ch == 0 || ch == 0xE0) && scan != 0) {
      // The scan code goes to the front so that the very next DosPoll returns it: the word 3B00h
      // gives 0, then 3Bh.
      dos_.push_front({scan, 0});
      return 0;
    }
    return ch;
  }
  NoteEmptyPoll();
  return -1;
}

bool SimKeyboard::BiosPeek(uint16_t* word) {
  if (bios_.empty()) {
    NoteEmptyPoll();
    return false;
  }
  empty_polls_ = 0;
  *word = bios_.front();
  return true;
}

uint16_t SimKeyboard::BiosRead() {
  if (bios_.empty()) throw SimInputExhausted{};
  uint16_t w = bios_.front();
  bios_.pop_front();
  return w;
}

void SimKeyboard::NoteEmptyPoll() {
  if (++empty_polls_ >= kEmptyPollLimit) {
    empty_polls_ = 0;
    throw SimInputExhausted{};
  }
}

}  // namespace ko::sim
