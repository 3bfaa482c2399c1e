// What a terminal sends, turned into the keystrokes of an IBM PC/AT
// keyboard BIOS: xterm and VT key sequences (CSI and SS3 forms, with their
// Shift, Alt and Ctrl modifiers) as extended keys with their scan codes,
// typed UTF-8 as Shift-JIS bytes, and cursor-position reports set apart.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "platform/host/posix/iconv_converter.h"

namespace ko::host {

// The shift byte 0040:0017 of the BIOS.
enum : uint8_t { kBiosShift = 0x02, kBiosCtrl = 0x04, kBiosAlt = 0x08 };

struct Keystroke {
  uint16_t ax;    // INT 16h AH=10h: scan code << 8 | character
  uint8_t shift;  // the BIOS shift bits the terminal reported with the key
  bool operator==(const Keystroke& o) const { return ax == o.ax && shift == o.shift; }
};

class KeyDecoder {
 public:
  KeyDecoder() = default;
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  // While set, "\e[row;colR" is a cursor-position report, not Shift+F3.
  void ExpectReply(bool on) { expect_reply_ = on; }

  // Decodes the bytes; a sequence cut off at the end waits for the next
  // bytes or for Flush.
  void Feed(const uint8_t* p, size_t n);
  // Nothing more came: what waits is taken as it stands (a lone ESC is
  // the ESC key).
  void Flush();
  bool Waiting() const { return !held_.empty(); }

  // Decoded so far; the owner takes them out.
  std::vector<Keystroke> keys;
  // Cursor-position reports, each exactly as the terminal sent it.
  std::vector<std::string> replies;

 private:
  // Decodes from the front of held_; false when more bytes are needed.
  bool Step(bool final);
  size_t Csi(bool final);
  size_t Ss3(bool final);
  size_t Utf8();
  void Typed(const char* utf8, size_t n);
  void Byte(uint8_t b);
  void Extended(int key, int mods);
  void Unicode(uint32_t cp, int mods);

  std::string held_;
  bool expect_reply_ = false;
  // Opened by the first character typed beyond ASCII.
  IconvConverter converter_{"CP932", "UTF-8"};
};

}  // namespace ko::host
