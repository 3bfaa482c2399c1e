// The host's keyboard: keystrokes read from standard input (decoded from
// a terminal's key sequences, or byte by byte from a file or pipe) and
// served as the IBM PC/AT BIOS (INT 16h) and DOS (INT 21h AH=06h, 07h,
// 0Bh) give them, with the shift byte that goes with each key and the
// terminal's answer to a cursor-position request.
#pragma once
#include <stdint.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/host/terminal/host_keys.h"

namespace ko::host {

class ConsoleInput {
 public:
  // decode: fd is a terminal whose key sequences and UTF-8 are decoded;
  // otherwise every byte is one keystroke.
  ConsoleInput(int fd, bool decode);

  void SetDecode(bool on) { decode_ = on; }
  // Shift bits that count as held for the whole run.
  void SetHeld(uint8_t bits) { held_ = shift_ = bits; }
  // A terminal's Ctrl+Z is no key: suspend is called instead; redraw is
  // called when raw mode came back after a stop from elsewhere.
  void OnSuspend(std::function<void()> suspend, std::function<void()> redraw) {
    suspend_ = std::move(suspend);
    redraw_ = std::move(redraw);
  }
  // A cursor-position request went out to the terminal: its reply is
  // waited for by the next DirectInput.
  void CursorRequested();

  // Called before the input is waited for (the output goes out first).
  void OnWait(std::function<void()> fn) { on_wait_ = std::move(fn); }

  // INT 16h AH=11h: when nothing is queued, waits until something arrives
  // (a program polls the keyboard only to wait for a key), or a signal.
  bool Peek(uint16_t* ax);
  // INT 16h AH=10h: waits for a key.
  uint16_t Read();
  // INT 21h AH=06h DL=FFh: the byte, or -1; an extended key comes as 0
  // and then its scan code.
  int16_t DirectInput();
  // INT 21h AH=07h: waits for a byte.
  uint8_t InputNoEcho();
  // INT 21h AH=0Bh.
  bool Ready();
  // A typed Ctrl+C among the keys waiting (on a terminal, those typed
  // ahead too): the keys are dropped and true.
  bool TakeBreak();

  // The BIOS shift byte 0040:0017: the held bits and the modifiers of the
  // key last read, until the keyboard is next found empty.
  uint8_t ShiftBits() const { return shift_; }

 private:
  // Reads what comes within timeout_ms (at least what is there at once);
  // kUntilInput: until something comes.
  enum : int { kUntilInput = -1 };
  void Fill(int timeout_ms);
  void TakeDecoded();
  // The next keystroke, or false; a closed input gives ESC.
  bool Front(Keystroke* k);
  Keystroke Pop();
  // Waits until a keystroke is queued (or the input is closed).
  void WaitForKey();

  int fd_;
  bool decode_;
  bool closed_ = false;
  KeyDecoder decoder_;
  std::deque<Keystroke> queue_;
  int16_t scan_after_zero_ = -1;  // DOS: the scan code after a 0
  bool esc_given_ = false;        // DOS at a closed input: ESC, then nothing
  // Cursor-position requests not answered yet, and those no longer waited
  // for, whose late reply is dropped.
  int outstanding_ = 0;
  int abandoned_ = 0;
  std::string reply_;
  bool reply_end_ = false;  // the reply was served: one "nothing" follows
  uint8_t held_ = 0;
  uint8_t shift_ = 0;
  std::function<void()> on_wait_;
  std::function<void()> suspend_, redraw_;
};

}  // namespace ko::host
