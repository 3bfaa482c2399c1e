// Key sequences from the fuzzer's bytes into the line editor on a simulated
// machine: one key (or one double-byte character) each time the program
// waits for a key, with a look at the editor's text and screen in between.
#pragma once
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>

#include "console/keyboard.h"
#include "fuzz/support.h"
#include "platform/sim/sim_platform.h"

namespace ko::fuzz {

class KeySim : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  // The keys still to come, as bytes (see PlayNext), and what to look at
  // each time the program waits for a key with nothing queued.
  std::string keys;
  std::function<void()> on_wait;

  // The machine as new, for the next input (SimPlatform::Reset), no keys.
  void Reset();

  int16_t DirectConsoleInput() override;
  bool KbdPeekExtended(uint8_t* ch, uint8_t* scan) override;

 private:
  // A reader that found nothing twice in a row is waiting for a key (the
  // cursor query stops at its first empty poll).
  void NoteEmpty();
  // A byte that is no lead byte and below 0xFD: typed as it is; a lead
  // byte: typed with the next byte as its second; 0xFD and 0xFE: the key
  // named by the next byte (cursor, editing and function keys); 0xFF: SHIFT
  // held or let go by the next byte's bit 0. Once the keys are used up, ESC.
  void PlayNext();
  int empties_ = 0;
};

// A jumper context on a KeySim of the given model, machine layer started,
// with the editor's colours 37, 32 and 7.
struct EditorRig {
  std::unique_ptr<KeySim> owned;
  KeySim& sim;
  std::unique_ptr<Ctx> c;
  // The text buffer: two bytes in front, width + 1 bytes, nothing more.
  std::unique_ptr<char[]> buffer;
  int width = 76;

  explicit EditorRig(sim::MachineModel model);
  // The same on a machine of the caller's (a KeySim that watches more).
  explicit EditorRig(std::unique_ptr<KeySim> machine);
  char* Text() { return buffer.get() + 2; }
  // EditLine on initial; the exit code as SimPlatform::Run gives it.
  int Edit(const std::string& initial, int8_t cursor, int8_t width, uint8_t insert, KeyCode* key);
};

// A text made of whole characters without control bytes, from any bytes.
std::string PrintableText(const std::string& raw);

}  // namespace ko::fuzz
