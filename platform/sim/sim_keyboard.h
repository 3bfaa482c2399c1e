// The keyboard queues of the simulated machine: the IBM BIOS buffer of
// character/scan-code words and the byte queue that DOS console input
// reads (the PC-9800 and INT 90h keyboards, the console driver's replies,
// the second byte of an IBM extended key).
#pragma once
#include <stdint.h>

#include <stddef.h>

#include <deque>

namespace ko::sim {

struct SimInputExhausted {};

class SimKeyboard {
 public:
  // A byte of DOS console input with the INT 90h shift flags its key was
  // pressed with.
  struct Byte {
    uint8_t value;
    uint8_t int90_flags;
  };
  // How many polls in a row may find nothing before the run is taken to
  // wait for keys that will never come.
  enum : int { kEmptyPollLimit = 100000 };

  void PushBios(uint16_t word) { bios_.push_back(word); }
  void PushByte(uint8_t b, uint8_t int90_flags = 0) { dos_.push_back({b, int90_flags}); }
  void Clear() {
    bios_.clear();
    dos_.clear();
  }

  // INT 21h AH=06h: the next byte or -1. An IBM extended key (character
  // code 0 or E0h) comes as 0 and then its scan code.
  int16_t DosPoll();
  // INT 21h AH=0Bh.
  bool DosReady() const { return !dos_.empty() || !bios_.empty(); }
  // INT 16h AH=11h / 10h.
  bool BiosPeek(uint16_t* word);
  uint16_t BiosRead();
  // The INT 90h shift flags while a key is read: the keys held now and
  // those the next waiting byte's key was pressed with.
  uint8_t Int90Flags(uint8_t held) const { return uint8_t(held | (dos_.empty() ? 0 : dos_.front().int90_flags)); }

  size_t BytesWaiting() const { return dos_.size(); }
  size_t BiosWaiting() const { return bios_.size(); }
  // Counts a poll that found nothing; throws SimInputExhausted when the
  // program has polled too long for input that no test queued.
  void NoteEmptyPoll();

 private:
  std::deque<uint16_t> bios_;
  std::deque<Byte> dos_;
  int empty_polls_ = 0;
};

}  // namespace ko::sim
