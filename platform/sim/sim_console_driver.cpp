#include "platform/sim/sim_console_driver.h"

#include "platform/sjis.h"

namespace ko::sim {

namespace {

const FarPtr kPc98Row = FarPtr(0x0060, 0x0110);
const FarPtr kPc98Col = FarPtr(0x0060, 0x011C);
const FarPtr kPc98Attr = FarPtr(0x0060, 0x011D);
const FarPtr kIbmCursor = FarPtr(0x0040, 0x0050);  // column, then row

enum : int { kRows = SimTextScreen::kRows, kCols = SimTextScreen::kCols, kMaxParams = 64 };

// ANSI colour number (1 red, 2 green, 4 blue) to the PC-9800 attribute
// bits (20h blue, 40h red, 80h green) and to the IBM colour (1 blue,
// 2 green, 4 red).
uint8_t Pc98Colour(int n) { return uint8_t(((n & 1) ? 0x40 : 0) | ((n & 2) ? 0x80 : 0) | ((n & 4) ? 0x20 : 0)); }
int IbmColour(int n) { return ((n & 1) << 2) | (n & 2) | ((n & 4) >> 2); }

}  // namespace

void SimConsoleDriver::Reset(bool pc98, bool hires) {
  screen_.Configure(pc98, hires);
  state_ = kText;
  params_.clear();
  hidden = false;
  answers_query = true;
  unknown.clear();
  bells = 0;
  fg_ = 7;
  bg_ = 0;
  bold_ = blink_ = reverse_ = conceal_ = false;
  ibm_attr_ = SimTextScreen::kIbmNormal;
  SetAttr(screen_.NormalAttr());
  SetCursor(0, 0);
}

int SimConsoleDriver::Row() const { return screen_.Pc98() ? mem_.Get8(kPc98Row) : mem_.Get8(kIbmCursor + 1); }

int SimConsoleDriver::Col() const { return screen_.Pc98() ? mem_.Get8(kPc98Col) : mem_.Get8(kIbmCursor); }

void SimConsoleDriver::SetCursor(int row, int col) {
  row = row < 0 ? 0 : row >= kRows ? kRows - 1 : row;
  col = col < 0 ? 0 : col > kCols ? kCols : col;
  if (screen_.Pc98()) {
    mem_.Set8(kPc98Row, uint8_t(row));
    mem_.Set8(kPc98Col, uint8_t(col));
  } else {
    mem_.Set8(kIbmCursor, uint8_t(col));
    mem_.Set8(kIbmCursor + 1, uint8_t(row));
  }
}

uint8_t SimConsoleDriver::Attr() const { return screen_.Pc98() ? mem_.Get8(kPc98Attr) : ibm_attr_; }

void SimConsoleDriver::SetAttr(uint8_t a) {
  if (screen_.Pc98())
    mem_.Set8(kPc98Attr, a);
  else
    ibm_attr_ = a;
}

void SimConsoleDriver::NewLine() {
  int row = Row();
  if (row >= kRows - 1) {
    screen_.ScrollUp();
    row = kRows - 1;
  } else {
    ++row;
  }
  SetCursor(row, 0);
}

// The column byte may point past the screen when a program moved it (the
// PC-9800 RepeatChar advances it): such a column wraps like a full line.
void SimConsoleDriver::Printable(uint8_t b) {
  if (Row() >= kRows) SetCursor(kRows - 1, Col());
  if (Col() >= kCols) NewLine();
  screen_.PutSingle(Row() * kCols + Col(), b, Attr());
  Advance(1);
}

void SimConsoleDriver::Advance(int width) {
  SetCursor(Row(), Col() + width);
  if (wraps_at_once && Col() >= kCols) NewLine();
}

void SimConsoleDriver::DoubleByte(uint8_t lead, uint8_t trail) {
  int width = screen_.WidthOf(lead, trail);
  if (Row() >= kRows) SetCursor(kRows - 1, Col());
  if (Col() + width > kCols) NewLine();
  screen_.PutDouble(Row() * kCols + Col(), lead, trail, Attr());
  Advance(width);
}

void SimConsoleDriver::Put(uint8_t b) {
  switch (state_) {
    case kEsc:
      if (b == '[') {
        state_ = kCsi;
        params_.clear();
      } else {
        state_ = kText;
        if (b == '*' && screen_.Pc98()) {
          screen_.Blank(0, SimTextScreen::kCells, screen_.NormalAttr());
          SetCursor(0, 0);
        } else {
          unknown.push_back(std::string("\x1b") + char(b));
        }
      }
      return;
    case kCsi:
      if (b >= 0x40 && b <= 0x7E) {
        state_ = kText;
        Sequence(b);
      } else if (b >= 0x20 && b <= 0x3F && params_.size() < kMaxParams) {
        params_ += char(b);
      } else if (b < 0x20 || params_.size() >= kMaxParams) {
        state_ = kText;
        unknown.push_back("\x1b[" + params_ + char(b));
      }
      return;
    case kTrail:
      state_ = kText;
      if (b >= 0x40) {
        DoubleByte(lead_, b);
        return;
      }
      break;  // a lone lead byte is dropped; the byte is taken as it is
    case kText:
      break;
  }
  switch (b) {
    case 0x1B:
      state_ = kEsc;
      return;
    case '\r':
      SetCursor(Row(), 0);
      return;
    case '\n': {
      int col = Col();
      NewLine();
      SetCursor(Row(), col >= kCols ? kCols - 1 : col);
      return;
    }
    case '\b':
      if (Col() > 0) SetCursor(Row(), (Col() >= kCols ? kCols - 1 : Col()) - 1);
      return;
    case '\a':
      ++bells;
      return;
    case '\t': {
      int col = Col() >= kCols ? kCols : (Col() / 8 + 1) * 8;
      SetCursor(Row(), col > kCols - 1 ? kCols - 1 : col);
      return;
    }
  }
  if (b < 0x20) return;
  if (IsLeadByte(b)) {
    lead_ = b;
    state_ = kTrail;
    return;
  }
  Printable(b);
}

std::vector<int> SimConsoleDriver::Params(int missing) const {
  std::vector<int> out;
  std::string p = params_;
  if (!p.empty() && (p[0] == '>' || p[0] == '?' || p[0] == '=')) p.erase(0, 1);
  size_t start = 0;
  while (true) {
    size_t end = p.find(';', start);
    std::string part = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int v = missing;
    if (!part.empty()) {
      v = 0;
      for (char ch : part) v = (ch >= '0' && ch <= '9' && v < 10000) ? v * 10 + (ch - '0') : v;
    }
    out.push_back(v);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void SimConsoleDriver::Sequence(uint8_t final) {
  std::vector<int> n = Params(-1);
  auto arg = [&](size_t i, int dflt) { return i < n.size() && n[i] > 0 ? n[i] : dflt; };
  int row = Row();
  int col = Col() >= kCols ? kCols - 1 : Col();
  bool private_mode = !params_.empty() && params_[0] == '>';
  if (private_mode) {
    if ((final == 'h' || final == 'l') && n.size() == 1 && (n[0] == 5 || n[0] == 1)) {
      if (n[0] == 5) hidden = final == 'h';
      return;
    }
    unknown.push_back("\x1b[" + params_ + char(final));
    return;
  }
  switch (final) {
    case 'm':
      Sgr(Params(0));
      return;
    case 'H':
    case 'f':
      SetCursor(arg(0, 1) - 1, arg(1, 1) > kCols ? kCols - 1 : arg(1, 1) - 1);
      return;
    case 'A':
      SetCursor(row - arg(0, 1), col);
      return;
    case 'B':
      SetCursor(row + arg(0, 1), col);
      return;
    case 'C':
      SetCursor(row, col + arg(0, 1) > kCols - 1 ? kCols - 1 : col + arg(0, 1));
      return;
    case 'D':
      SetCursor(row, col - arg(0, 1));
      return;
    case 'J': {
      int mode = n[0] < 0 ? 0 : n[0];
      int here = row * kCols + col;
      if (mode == 2) {
        screen_.Blank(0, SimTextScreen::kCells, screen_.NormalAttr());
        SetCursor(0, 0);
      } else if (mode == 0) {
        screen_.Blank(here, SimTextScreen::kCells, screen_.NormalAttr());
      } else if (mode == 1) {
        screen_.Blank(0, here + 1, screen_.NormalAttr());
      }
      return;
    }
    case 'K':
      if (n[0] <= 0) {
        screen_.Blank(row * kCols + col, (row + 1) * kCols, screen_.NormalAttr());
        return;
      }
      break;
    case 'n':
      if (n.size() == 1 && n[0] == 6) {
        if (!answers_query) return;
        std::string reply =
            "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(Col() >= kCols ? kCols : Col() + 1) + "R";
        for (char r : reply) kbd_.PushByte(uint8_t(r));
        return;
      }
      break;
    case 's':
      saved_row_ = row;
      saved_col_ = col;
      return;
    case 'u':
      SetCursor(saved_row_, saved_col_);
      return;
  }
  unknown.push_back("\x1b[" + params_ + char(final));
}

void SimConsoleDriver::Sgr(const std::vector<int>& params) {
  bool pc98 = screen_.Pc98();
  uint8_t a = Attr();
  for (int p : params) {
    if (p == 0) {
      a = SimTextScreen::kPc98Normal;
      fg_ = 7;
      bg_ = 0;
      bold_ = blink_ = reverse_ = conceal_ = false;
    } else if (p == 1) {
      bold_ = true;
    } else if (p == 4) {
      a |= 0x08;
    } else if (p == 5) {
      a |= 0x02;
      blink_ = true;
    } else if (p == 7) {
      a |= 0x04;
      reverse_ = true;
    } else if (p == 8) {
      a &= uint8_t(~0x01);
      conceal_ = true;
    } else if (p >= 30 && p <= 37) {
      a = uint8_t((a & 0x1F) | Pc98Colour(p - 30));
      fg_ = IbmColour(p - 30);
    } else if (p >= 40 && p <= 47) {
      a = uint8_t((a & 0x1F) | Pc98Colour(p - 40) | 0x04);
      bg_ = IbmColour(p - 40);
    } else {
      unknown.push_back("\x1b[" + std::to_string(p) + "m");
    }
  }
  if (pc98) {
    SetAttr(a);
    return;
  }
  int fg = fg_ | (bold_ ? 8 : 0);
  int bg = bg_;
  if (reverse_) {
    fg = bg_;
    bg = fg_;
  }
  if (conceal_) fg = bg;
  ibm_attr_ = uint8_t((blink_ ? 0x80 : 0) | (bg << 4) | fg);
}

}  // namespace ko::sim
