// Terminal key sequences to IBM PC/AT keystrokes.
#include "platform/host/terminal/host_keys.h"

#include <iconv.h>
#include <string.h>

#include "platform/host/posix/sjis_text.h"

namespace ko::host {

namespace {

enum : uint8_t { kEsc = 0x1B };
enum : size_t { kLongestSequence = 40 };

// The keys with scan codes of their own, in kScan order.
enum Key { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1, kF11 = kF1 + 10, kF12 };

// Scan codes plain, with Shift, with Ctrl, with Alt.
const uint8_t kScan[][4] = {
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4B, 0x4B, 0x73, 0x9B}, {0x4D, 0x4D, 0x74, 0x9D},
    {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F}, {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1},
    {0x52, 0x52, 0x92, 0xA2}, {0x53, 0x53, 0x93, 0xA3}, {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71},
    {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
};

// xterm's modifier parameter minus 1: bit 0 Shift, bit 1 Alt, bit 2 Ctrl,
// bit 3 Meta (taken as Alt).
enum : int { kModShift = 1, kModAlt = 2, kModCtrl = 4, kModMeta = 8 };

uint8_t ShiftBits(int mods) {
  return uint8_t(((mods & kModShift) ? kBiosShift : 0) | ((mods & kModCtrl) ? kBiosCtrl : 0) |
                 ((mods & (kModAlt | kModMeta)) ? kBiosAlt : 0));
}

// The scan code of a letter or digit key, 0 for any other character.
uint8_t LetterScan(uint8_t c) {
  static const struct {
    const char* keys;
    uint8_t first;
  } kRows[] = {{"1234567890", 0x02}, {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
  if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
  for (const auto& row : kRows) {
    const char* at = c ? strchr(row.keys, c) : nullptr;
    if (at) return uint8_t(row.first + (at - row.keys));
  }
  return 0;
}

// Alt with a letter or digit: character 0 and the key's Alt scan code
// (Alt+1..0 have codes of their own).
uint16_t AltKey(uint8_t c) {
  uint8_t scan = LetterScan(c);
  if (c >= '0' && c <= '9') scan = uint8_t(c == '0' ? 0x81 : 0x78 + (c - '1'));
  return uint16_t(scan << 8);
}

bool IsAlnum(uint8_t c) { return LetterScan(c) != 0; }

// The key a "CSI n ~" names, -1 for none.
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 23:
      return kF11;
    case 24:
      return kF12;
  }
  if (n >= 11 && n <= 15) return kF1 + n - 11;
  if (n >= 17 && n <= 21) return kF1 + 5 + n - 17;
  return -1;
}

// The key a final letter of CSI or SS3 names, -1 for none.
int LetterKey(uint8_t f) {
  static const char kLetters[] = "ABCDHFPQRS";
  static const int kKeys[] = {kUp, kDown, kRight, kLeft, kHome, kEnd, kF1, kF1 + 1, kF1 + 2, kF1 + 3};
  const char* at = f ? strchr(kLetters, f) : nullptr;
  return at ? kKeys[at - kLetters] : -1;
}

void Utf8Encode(uint32_t cp, std::string* out) {
  if (cp < 0x800) {
    *out += char(0xC0 | (cp >> 6));
  } else {
    if (cp < 0x10000) {
      *out += char(0xE0 | (cp >> 12));
    } else {
      *out += char(0xF0 | (cp >> 18));
      *out += char(0x80 | ((cp >> 12) & 0x3F));
    }
    *out += char(0x80 | ((cp >> 6) & 0x3F));
  }
  *out += char(0x80 | (cp & 0x3F));
}

}  // namespace

void KeyDecoder::Feed(const uint8_t* p, size_t n) {
  held_.append(reinterpret_cast<const char*>(p), n);
  while (!held_.empty() && Step(false)) {
  }
}

void KeyDecoder::Flush() {
  while (!held_.empty()) Step(true);
}

bool KeyDecoder::Step(bool final) {
  uint8_t b = uint8_t(held_[0]);
  size_t used = 1;
  if (b == kEsc) {
    if (held_.size() < 2) {
      if (!final) return false;
      Byte(kEsc);
    } else if (held_[1] == '[') {
      used = Csi(final);
    } else if (held_[1] == 'O') {
      used = Ss3(final);
    } else if (IsAlnum(uint8_t(held_[1]))) {
      uint8_t c = uint8_t(held_[1]);
      keys.push_back({AltKey(c), uint8_t(kBiosAlt | (c >= 'A' && c <= 'Z' ? kBiosShift : 0))});
      used = 2;
    } else {
      Byte(kEsc);
    }
  } else if (b >= 0x80) {
    used = Utf8();
    if (used == 0 && final) used = held_.size();  // a character cut off: dropped
  } else {
    Byte(b);
  }
  if (used == 0) return false;
  held_.erase(0, used);
  return true;
}

// ESC [ params intermediates final; "ESC [ [ A".."E" is the Linux console's
// F1..F5. Returns the bytes taken, 0 while the sequence is incomplete.
size_t KeyDecoder::Csi(bool final) {
  size_t n = held_.size(), i = 2;
  if (i < n && held_[i] == '[') {
    if (i + 1 >= n) {
      if (final) Byte(kEsc);
      return final ? 1 : 0;
    }
    uint8_t f = uint8_t(held_[i + 1]);
    if (f >= 'A' && f <= 'E') Extended(kF1 + (f - 'A'), 0);
    return 4;
  }
  while (i < n && held_[i] >= 0x30 && held_[i] <= 0x3F) ++i;
  while (i < n && held_[i] >= 0x20 && held_[i] <= 0x2F) ++i;
  if (i >= n) {
    if (!final && n < kLongestSequence) return 0;
    Byte(kEsc);
    return 1;
  }
  uint8_t f = uint8_t(held_[i]);
  if (f < 0x40 || f > 0x7E) {
    Byte(kEsc);
    return 1;
  }
  std::string params = held_.substr(2, i - 2);
  size_t used = i + 1;
  // Private parameters ('<', '=', '>', '?': mouse, device reports) are no keys.
  if (!params.empty() && params[0] >= 0x3C) return used;
  int p[3] = {0, 0, 0};
  int count = 1;
  for (char ch : params) {
    if (ch == ';') {
      if (count == 3) return used;
      ++count;
    } else if (ch >= '0' && ch <= '9') {
      int& v = p[count - 1];
      if (v < 100000) v = v * 10 + (ch - '0');
    } else {
      return used;
    }
  }
  if (f == 'R' && expect_reply_ && count == 2) {
    replies.push_back(held_.substr(0, used));
    return used;
  }
  // Modifier values run from 2 to 16; and a letter form names its key
  // with the letter alone ("CSI 1 ; m letter").
  if (p[1] > 16 || (f != '~' && f != 'u' && p[0] > 1)) return used;
  int mods = p[1] > 1 ? p[1] - 1 : 0;
  if (f == '~') {
    if (p[0] == 27 && count == 3) {
      Unicode(uint32_t(p[2]), mods);
    } else if (int key = TildeKey(p[0]); key >= 0) {
      Extended(key, mods);
    }
  } else if (f == 'u') {
    Unicode(uint32_t(p[0]), mods);
  } else if (f == 'Z') {
    Unicode(9, mods | kModShift);
  } else if (int key = LetterKey(f); key >= 0) {
    Extended(key, mods);
  }
  return used;
}

// ESC O [modifier] final: the keys in application mode.
size_t KeyDecoder::Ss3(bool final) {
  size_t n = held_.size(), i = 2;
  while (i < n && held_[i] >= '0' && held_[i] <= '9') ++i;
  if (i >= n) {
    if (!final) return 0;
    keys.push_back({AltKey('o'), uint8_t(kBiosAlt | kBiosShift)});  // Alt+O after all
    return 2;
  }
  int m = i > 2 ? held_[i - 1] - '0' : 0;
  int mods = m > 1 ? m - 1 : 0;
  uint8_t f = uint8_t(held_[i]);
  if (int key = LetterKey(f); key >= 0) {
    Extended(key, mods);
  } else if (f == 'M') {
    Byte('\r');
  } else if (f >= 'j' && f <= 'y') {
    static const char kKeypad[] = "*+,-./0123456789";
    Byte(uint8_t(kKeypad[f - 'j']));
  }
  return i + 1;
}

// One UTF-8 character: its bytes taken, 0 while it is incomplete. An
// invalid byte is dropped.
size_t KeyDecoder::Utf8() {
  uint8_t b = uint8_t(held_[0]);
  size_t len = Utf8Length(b);
  if (len < 2) return 1;
  for (size_t i = 1; i < len; ++i) {
    if (i >= held_.size()) return 0;
    if ((uint8_t(held_[i]) & 0xC0) != 0x80) return 1;
  }
  Typed(held_.data(), len);
  return len;
}

// A character in UTF-8 as the Shift-JIS bytes it is typed as; a character
// CP932 lacks is not typed.
void KeyDecoder::Typed(const char* utf8, size_t n) {
  iconv_t cd = iconv_t(converter_.Get());
  if (!cd) return;
  char* in = const_cast<char*>(utf8);
  char sjis[8];
  char* out = sjis;
  size_t room = sizeof sjis;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &n, &out, &room) == size_t(-1)) return;
  for (char* q = sjis; q < out; ++q) keys.push_back({uint8_t(*q), 0});
}

// A byte as its key gives it: the keys of the main block with their scan
// codes, the control codes as Ctrl with a key, everything else scan code 0.
void KeyDecoder::Byte(uint8_t b) {
  switch (b) {
    case '\r':
      keys.push_back({0x1C0D, 0});
      return;
    case '\t':
      keys.push_back({0x0F09, 0});
      return;
    case 0x08:
    case 0x7F:
      keys.push_back({0x0E08, 0});
      return;
    case kEsc:
      keys.push_back({0x011B, 0});
      return;
    case 0x00:
      keys.push_back({0x0300, kBiosCtrl});
      return;
  }
  keys.push_back({b, uint8_t(b < 0x20 ? kBiosCtrl : 0)});
}

void KeyDecoder::Extended(int key, int mods) {
  int col = (mods & kModCtrl) ? 2 : (mods & (kModAlt | kModMeta)) ? 3 : (mods & kModShift) ? 1 : 0;
  uint8_t ch = key < kF1 && col != 3 ? 0xE0 : 0x00;  // the grey keys of the cursor block
  keys.push_back({uint16_t(kScan[key][col] << 8 | ch), ShiftBits(mods)});
}

// A key reported by its character and modifiers ("CSI u" and xterm's
// modifyOtherKeys form).
void KeyDecoder::Unicode(uint32_t cp, int mods) {
  uint8_t bits = ShiftBits(mods);
  bool ctrl = mods & kModCtrl, alt = mods & (kModAlt | kModMeta);
  if (cp == '\t') {
    keys.push_back({uint16_t(ctrl ? 0x9400 : (mods & kModShift) ? 0x0F00 : 0x0F09), bits});
  } else if (cp == '\r' || cp == kEsc || cp == 0x7F || cp == 0x08) {
    Byte(uint8_t(cp));
    keys.back().shift = bits;
  } else if (alt && cp < 0x80 && IsAlnum(uint8_t(cp))) {
    keys.push_back({AltKey(uint8_t(cp)), bits});
  } else if (ctrl && ((cp >= '@' && cp <= '_') || (cp >= 'a' && cp <= 'z'))) {
    keys.push_back({uint16_t(cp & 0x1F), bits});
  } else if (cp >= 0x20 && cp < 0x80) {
    keys.push_back({uint16_t(cp), bits});
  } else if (cp >= 0x80 && cp <= 0x10FFFF) {
    std::string utf8;
    Utf8Encode(cp, &utf8);
    Typed(utf8.data(), utf8.size());
  }
}

}  // namespace ko::host
