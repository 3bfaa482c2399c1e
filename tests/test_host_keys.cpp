// Terminal key sequences as the IBM PC/AT keystrokes the host edition's
// keyboard BIOS gives: the bytes a terminal sends in, scan code and
// character out, with the shift bits that came with the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/terminal/host_keys.h"

namespace ko::host {
namespace {

enum : uint8_t { S = kBiosShift, C = kBiosCtrl, A = kBiosAlt };

struct Case {
  std::vector<std::string> reads;  // what the terminal sent, read by read
  std::vector<Keystroke> keys;
};

std::vector<Keystroke> Decode(const std::vector<std::string>& reads, bool expect_reply = false,
                              std::vector<std::string>* replies = nullptr) {
  KeyDecoder d;
  d.ExpectReply(expect_reply);
  for (const std::string& r : reads) d.Feed(reinterpret_cast<const uint8_t*>(r.data()), r.size());
  d.Flush();
  if (replies) *replies = d.replies;
  return d.keys;
}

std::string Show(const std::vector<Keystroke>& keys) {
  std::string s;
  char buf[16];
  for (const Keystroke& k : keys) {
    snprintf(buf, sizeof buf, "%04X/%X ", k.ax, k.shift);
    s += buf;
  }
  return s;
}

TEST(HostKeys, TerminalSequencesBecomeIbmKeystrokes) {
  const Case cases[] = {
      // The cursor block, CSI and SS3 forms: grey keys, character E0h.
      {{"\x1b[A"}, {{0x48E0, 0}}},
      {{"\x1bOB"}, {{0x50E0, 0}}},
      {{"\x1b[D"}, {{0x4BE0, 0}}},
      {{"\x1bOC"}, {{0x4DE0, 0}}},
      {{"\x1b[H"}, {{0x47E0, 0}}},
      {{"\x1bOF"}, {{0x4FE0, 0}}},
      {{"\x1b[1~"}, {{0x47E0, 0}}},
      {{"\x1b[4~"}, {{0x4FE0, 0}}},
      {{"\x1b[5~"}, {{0x49E0, 0}}},
      {{"\x1b[6~"}, {{0x51E0, 0}}},
      {{"\x1b[2~"}, {{0x52E0, 0}}},
      {{"\x1b[3~"}, {{0x53E0, 0}}},
      // Shift keeps the scan code and sets the shift bit.
      {{"\x1b[1;2D"}, {{0x4BE0, S}}},
      {{"\x1b[1;2C"}, {{0x4DE0, S}}},
      {{"\x1b[3;2~"}, {{0x53E0, S}}},
      // Ctrl has codes of its own.
      {{"\x1b[1;5D"}, {{0x73E0, C}}},
      {{"\x1b[1;5C"}, {{0x74E0, C}}},
      {{"\x1b[1;5H"}, {{0x77E0, C}}},
      {{"\x1b[1;5F"}, {{0x75E0, C}}},
      {{"\x1b[5;5~"}, {{0x84E0, C}}},
      {{"\x1b[6;5~"}, {{0x76E0, C}}},
      {{"\x1b[1;5A"}, {{0x8DE0, C}}},
      {{"\x1b[1;5B"}, {{0x91E0, C}}},
      {{"\x1b[2;5~"}, {{0x92E0, C}}},
      {{"\x1b[3;5~"}, {{0x93E0, C}}},
      {{"\x1b[1;6C"}, {{0x74E0, C | S}}},
      {{"\x1b[1;3A"}, {{0x9800, A}}},
      // Function keys, character 0.
      {{"\x1bOP"}, {{0x3B00, 0}}},
      {{"\x1bOS"}, {{0x3E00, 0}}},
      {{"\x1b[15~"}, {{0x3F00, 0}}},
      {{"\x1b[21~"}, {{0x4400, 0}}},
      {{"\x1b[23~"}, {{0x8500, 0}}},
      {{"\x1b[24~"}, {{0x8600, 0}}},
      {{"\x1b[11~"}, {{0x3B00, 0}}},
      {{"\x1b[[E"}, {{0x3F00, 0}}},
      {{"\x1b[1;2P"}, {{0x5400, S}}},
      {{"\x1b[21;2~"}, {{0x5D00, S}}},
      {{"\x1b[1;5P"}, {{0x5E00, C}}},
      {{"\x1b[21;5~"}, {{0x6700, C}}},
      {{"\x1b[1;2R"}, {{0x5600, S}}},
      {{"\x1b[23;2~"}, {{0x8700, S}}},
      {{"\x1b[24;2~"}, {{0x8800, S}}},
      {{"\x1b[23;5~"}, {{0x8900, C}}},
      {{"\x1b[24;5~"}, {{0x8A00, C}}},
      {{"\x1b[1;3P"}, {{0x6800, A}}},
      // Tab and Enter with modifiers, where the terminal reports them.
      {{"\x1b[Z"}, {{0x0F00, S}}},
      {{"\x1b[27;5;9~"}, {{0x9400, C}}},
      {{"\x1b[9;5u"}, {{0x9400, C}}},
      {{"\x1b[13;2u"}, {{0x1C0D, S}}},
      {{"\x1b[97;5u"}, {{0x0001, C}}},
      // Alt with a letter or digit: character 0, the key's scan code.
      {{"\x1bx"}, {{0x2D00, A}}},
      {{"\x1b"
        "1"},
       {{0x7800, A}}},
      // The main block and control codes.
      {{"a"}, {{0x0061, 0}}},
      {{"\r"}, {{0x1C0D, 0}}},
      {{"\t"}, {{0x0F09, 0}}},
      {{"\x7f"}, {{0x0E08, 0}}},
      {{"\x08"}, {{0x0E08, 0}}},
      {{"\x03"}, {{0x0003, C}}},
      {{"\x0e"}, {{0x000E, C}}},
      {{"\x1bOM"}, {{0x1C0D, 0}}},
      // A lone ESC, and ESC before ESC.
      {{"\x1b"}, {{0x011B, 0}}},
      {{"\x1b\x1b"}, {{0x011B, 0}, {0x011B, 0}}},
      // Typed UTF-8 as Shift-JIS bytes, scan code 0 each; half-width kana
      // one byte; a character CP932 lacks is not typed.
      {{"\xE3\x81\x82"}, {{0x0082, 0}, {0x00A0, 0}}},
      {{"\xE8\xA1\xA8"}, {{0x0095, 0}, {0x005C, 0}}},
      {{"\xEF\xBD\xB1"}, {{0x00B1, 0}}},
      {{"\xC3\xA9"}, {}},
      {{"\x1b[12354u"}, {{0x0082, 0}, {0x00A0, 0}}},
      // Reports and modes that are no keys are dropped.
      {{"\x1b[?1;2c"}, {}},
      {{"\x1b[<0;3;4M"}, {}},
      {{"\x1b[200~"}, {}},
      // Several keys in one read, and keys cut across reads.
      {{"ab\x1b[Ac"}, {{0x0061, 0}, {0x0062, 0}, {0x48E0, 0}, {0x0063, 0}}},
      {{"\x1b[1;", "5C"}, {{0x74E0, C}}},
      {{"\x1b", "[B"}, {{0x50E0, 0}}},
      {{"\xE3\x81", "\x82"}, {{0x0082, 0}, {0x00A0, 0}}},
  };
  for (const Case& c : cases) {
    std::string in;
    for (const std::string& r : c.reads) in += r;
    EXPECT_EQ(Show(Decode(c.reads)), Show(c.keys)) << testing::PrintToString(in);
  }
}

TEST(HostKeys, CursorReportsAreSetApartOnlyWhileOneIsAwaited) {
  std::vector<std::string> replies;
  EXPECT_EQ(Show(Decode({"a\x1b[12;4", "0Rb"}, true, &replies)), Show({{0x0061, 0}, {0x0062, 0}}));
  EXPECT_EQ(replies, std::vector<std::string>{"\x1b[12;40R"});
  // Not awaited, the same form is Shift+F3 or nothing.
  EXPECT_EQ(Show(Decode({"\x1b[1;2R\x1b[12;40R"}, false, &replies)), Show({{0x5600, S}}));
  EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace ko::host
