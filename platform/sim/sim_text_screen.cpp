#include "platform/sim/sim_text_screen.h"

#include <iconv.h>
#include <string.h>

#include "platform/sjis.h"

namespace ko::sim {

namespace {

const char kGeta[] = "\xE3\x80\x93";  // U+3013, for a character CP932 lacks

std::string Convert(const char* to, const char* from, const std::string& in, bool* ok) {
  *ok = false;
  iconv_t cd = iconv_open(to, from);
  if (cd == (iconv_t)-1) return std::string();
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (r == size_t(-1) || src_left != 0) return std::string();
  out.resize(out.size() - dst_left);
  *ok = true;
  return out;
}

// The PC-9800 single-byte frame characters as box-drawing characters.
const char* Pc98Graphic(uint8_t b) {
  switch (b) {
    case 0x95:
      return "\xE2\x94\x80";  // ─
    case 0x96:
      return "\xE2\x94\x82";  // │
    case 0x9C:
      return "\xE2\x94\x8C";  // ┌
    case 0x9D:
      return "\xE2\x94\x90";  // ┐
    case 0x9E:
      return "\xE2\x94\x94";  // └
    case 0x9F:
      return "\xE2\x94\x98";  // ┘
  }
  return nullptr;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& sjis) {
  bool ok;
  std::string s = Convert("UTF-8", "CP932", sjis, &ok);
  return ok ? s : std::string(kGeta);
}

std::string Utf8ToCp932(const std::string& utf8) {
  bool ok;
  std::string s = Convert("CP932", "UTF-8", utf8, &ok);
  return s;
}

void SimTextScreen::Configure(bool pc98, bool hires) {
  pc98_ = pc98;
  hires_ = pc98 && hires;
  for (uint8_t& k : ibm_kind_) k = 0;
  Blank(0, kCells, NormalAttr());
}

bool SimTextScreen::IsRightHalf(int i) const {
  if (i < 0 || i >= kCells) return false;
  if (!pc98_) return ibm_kind_[i] == 2;
  uint16_t w = mem_.Get16(CharAt(i));
  return (w >> 8) != 0 && (w & 0x80);
}

bool SimTextScreen::IsLeftHalf(int i) const {
  if (i < 0 || i >= kCells) return false;
  if (!pc98_) return ibm_kind_[i] == 1;
  uint16_t w = mem_.Get16(CharAt(i));
  uint8_t lo = uint8_t(w);
  return (w >> 8) != 0 && !(lo & 0x80) && lo != 0x09 && lo != 0x0A;
}

void SimTextScreen::SetBlank(int i) {
  if (pc98_) {
    mem_.Set16(CharAt(i), 0x0020);
  } else {
    mem_.Set8(CharAt(i), 0x20);
    ibm_kind_[i] = 0;
  }
}

void SimTextScreen::RepairAround(int i) {
  if (IsRightHalf(i) && i > 0) SetBlank(i - 1);
  if (IsLeftHalf(i) && i + 1 < kCells) SetBlank(i + 1);
}

void SimTextScreen::PutSingle(int i, uint8_t ch, uint8_t attr) {
  if (i < 0 || i >= kCells) return;
  RepairAround(i);
  if (pc98_) {
    mem_.Set16(CharAt(i), ch);
    mem_.Set16(AttrAt(i), attr);
  } else {
    mem_.Set8(CharAt(i), ch);
    mem_.Set8(AttrAt(i), attr);
    ibm_kind_[i] = 0;
  }
}

int SimTextScreen::WidthOf(uint8_t lead, uint8_t trail) const {
  if (!pc98_) return 2;
  uint16_t jis = SjisToJisCode(lead, trail);
  uint8_t row = uint8_t(jis >> 8);
  return (row == 0x29 || row == 0x2A) ? 1 : 2;
}

int SimTextScreen::PutDouble(int i, uint8_t lead, uint8_t trail, uint8_t attr) {
  int width = WidthOf(lead, trail);
  if (i < 0 || i >= kCells) return width;
  RepairAround(i);
  if (width == 2 && i + 1 < kCells) RepairAround(i + 1);
  if (!pc98_) {
    mem_.Set8(CharAt(i), lead);
    mem_.Set8(AttrAt(i), attr);
    ibm_kind_[i] = 1;
    if (i + 1 < kCells) {
      mem_.Set8(CharAt(i + 1), trail);
      mem_.Set8(AttrAt(i + 1), attr);
      ibm_kind_[i + 1] = 2;
    }
    return 2;
  }
  uint16_t jis = SjisToJisCode(lead, trail);
  uint16_t left = jis ? uint16_t(((jis & 0xFF) << 8) | ((jis >> 8) - 0x20)) : 0;
  mem_.Set16(CharAt(i), left);
  mem_.Set16(AttrAt(i), attr);
  if (width == 2 && i + 1 < kCells) {
    mem_.Set16(CharAt(i + 1), jis ? uint16_t(left | 0x80) : 0);
    mem_.Set16(AttrAt(i + 1), attr);
  }
  return width;
}

void SimTextScreen::Blank(int from, int to, uint8_t attr) {
  if (to > kCells) to = kCells;
  if (from < 0 || from >= to) return;
  // The cells in one write each, two bytes a cell: the PC-9800 blank word
  // 0020h and the attribute word, or the IBM blank and colour byte.
  uint8_t cells[kCells * 2];
  const uint16_t n = uint16_t(to - from);
  for (uint16_t k = 0; k < n; ++k) {
    cells[2 * k] = 0x20;
    cells[2 * k + 1] = pc98_ ? 0 : attr;
  }
  mem_.Write(CharAt(from), cells, uint16_t(n * 2));
  if (!pc98_) {
    memset(ibm_kind_ + from, 0, n);
    return;
  }
  for (uint16_t k = 0; k < n; ++k) cells[2 * k] = attr;
  mem_.Write(AttrAt(from), cells, uint16_t(n * 2));
}

void SimTextScreen::ScrollUp() {
  for (int i = 0; i + kCols < kCells; ++i) {
    if (pc98_) {
      mem_.Set16(CharAt(i), mem_.Get16(CharAt(i + kCols)));
      mem_.Set16(AttrAt(i), mem_.Get16(AttrAt(i + kCols)));
    } else {
      mem_.Set8(CharAt(i), mem_.Get8(CharAt(i + kCols)));
      mem_.Set8(AttrAt(i), mem_.Get8(AttrAt(i + kCols)));
      ibm_kind_[i] = ibm_kind_[i + kCols];
    }
  }
  Blank(kCells - kCols, kCells, NormalAttr());
}

ScreenCell SimTextScreen::Cell(int i) const {
  ScreenCell c{0, 0, false};
  if (!pc98_) {
    c.attr = mem_.Get8(AttrAt(i));
    uint8_t b = mem_.Get8(CharAt(i));
    if (ibm_kind_[i] == 1 && i + 1 < kCells) {
      c.ch = uint16_t((b << 8) | mem_.Get8(CharAt(i + 1)));
    } else if (ibm_kind_[i] == 2 && i > 0) {
      c.ch = uint16_t((mem_.Get8(CharAt(i - 1)) << 8) | b);
      c.right_half = true;
    } else {
      c.ch = b;
    }
    return c;
  }
  c.attr = uint8_t(mem_.Get16(AttrAt(i)));
  uint16_t w = mem_.Get16(CharAt(i));
  if ((w >> 8) == 0) {
    c.ch = uint8_t(w);
    return c;
  }
  c.right_half = (w & 0x80) != 0;
  uint16_t jis = uint16_t((((w & 0x7F) + 0x20) << 8) | (w >> 8));
  c.ch = JisToSjisCode(jis);
  return c;
}

std::string SimTextScreen::RowText(int row) const {
  std::string out;
  for (int col = 0; col < kCols; ++col) {
    int i = row * kCols + col;
    ScreenCell c = Cell(i);
    if (c.right_half) {
      // Shown with its left half, unless that half is gone.
      if (i > 0 && IsLeftHalf(i - 1) && Cell(i - 1).ch == c.ch) continue;
      out += kGeta;
      continue;
    }
    if (c.ch > 0xFF) {
      out += Cp932ToUtf8(std::string{char(c.ch >> 8), char(c.ch & 0xFF)});
      continue;
    }
    uint8_t b = uint8_t(c.ch);
    if (b == 0 || b == 0x20) {
      out += ' ';
    } else if (pc98_ && Pc98Graphic(b)) {
      out += Pc98Graphic(b);
    } else if (b < 0x20 || b == 0x7F || b == 0x80 || b == 0xA0 || IsLeadByte(b)) {
      out += kGeta;
    } else {
      out += Cp932ToUtf8(std::string(1, char(b)));
    }
  }
  size_t end = out.find_last_not_of(' ');
  out.resize(end == std::string::npos ? 0 : end + 1);
  return out;
}

}  // namespace ko::sim
