// Shift-JIS output to a UTF-8 terminal.
#include "platform/host/terminal/host_terminal.h"

#include <iconv.h>
#include <unistd.h>

#include "platform/sjis.h"
#include "platform/host/posix/write_all.h"

namespace ko::host {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD for a byte CP932 lacks
// A screenful of cells with their colours: output held beyond this goes out.
enum : size_t { kLongestSequence = 32, kHeldLimit = 16384 };

// The code point of one UTF-8 character.
uint32_t CodePoint(const char* s, size_t n) {
  uint8_t b = uint8_t(s[0]);
  if (n == 1) return b;
  uint32_t cp = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < n; ++i) cp = cp << 6 | (uint8_t(s[i]) & 0x3F);
  return cp;
}

// What terminals draw two columns wide: the East Asian wide and
// full-width characters.
bool IsWide(uint32_t cp) {
  return cp >= 0x1100 &&
         (cp <= 0x115F || cp == 0x2329 || cp == 0x232A || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE10 && cp <= 0xFE19) ||
          (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
          cp >= 0x20000);
}

// The second column of a double-byte character drawn in one: a box
// character with an arm to the right goes on as a line of that weight
// (so that frames stay closed), anything else is followed by a blank.
const char* SecondColumn(uint32_t cp) {
  static const uint16_t kLightRight[] = {0x2500, 0x250C, 0x2514, 0x251C, 0x252C, 0x2534,
                                         0x253C, 0x2520, 0x2530, 0x2538, 0x2542};
  static const uint16_t kHeavyRight[] = {0x2501, 0x250F, 0x2517, 0x2523, 0x2533, 0x253B,
                                         0x254B, 0x252F, 0x2537, 0x253F, 0x251D};
  for (uint16_t c : kLightRight)
    if (c == cp) return "\xE2\x94\x80";
  for (uint16_t c : kHeavyRight)
    if (c == cp) return "\xE2\x94\x81";
  return " ";
}

}  // namespace

TerminalWriter::TerminalWriter(int fd, int convert) : fd_(fd) {
  convert_ = convert < 0 ? isatty(fd) != 0 : convert != 0;
}

TerminalWriter::~TerminalWriter() { Flush(); }

void TerminalWriter::Character(const char* sjis, size_t n, std::string* out) {
  char* in = const_cast<char*>(sjis);
  char utf8[8];
  char* o = utf8;
  size_t room = sizeof utf8;
  iconv_t cd = iconv_t(converter_.Get());
  if (cd) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (!cd || iconv(cd, &in, &n, &o, &room) == size_t(-1)) {
    *out += kReplacement;
    if (IsLeadByte(uint8_t(sjis[0]))) *out += ' ';
    return;
  }
  out->append(utf8, size_t(o - utf8));
  uint32_t cp = CodePoint(utf8, size_t(o - utf8));
  if (IsLeadByte(uint8_t(sjis[0])) && !IsWide(cp)) *out += SecondColumn(cp);
}

void TerminalWriter::Sequence(std::string* out) {
  if (seq_ == "\x1b[>5h") {
    *out += "\x1b[?25l";
  } else if (seq_ == "\x1b[>5l") {
    *out += "\x1b[?25h";
  } else if (seq_ != "\x1b[6n") {
    *out += seq_;
  } else if (on_request_) {
    *out += seq_;
    ++requests_;
  }  // else nobody reads the reply: it would end up as typed text for the shell
  seq_.clear();
}

void TerminalWriter::Put(uint8_t b, std::string* out) {
  if (!seq_.empty()) {
    seq_ += char(b);
    if (seq_.size() == 2) {
      if (b != '[') {
        *out += seq_;
        seq_.clear();
      }
    } else if (b >= 0x40 && b <= 0x7E) {
      Sequence(out);
    } else if (b < 0x20 || b > 0x3F || seq_.size() > kLongestSequence) {
      *out += seq_;  // no sequence after all: the bytes as they came
      seq_.clear();
    }
    return;
  }
  if (lead_) {
    char pair[2] = {char(lead_), char(b)};
    lead_ = 0;
    if ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) {
      Character(pair, 2, out);
      return;
    }
    *out += kReplacement;  // a lead byte without its second byte
  }
  if (b == 0x1B) {
    seq_.push_back(char(b));  // seq_ is empty here
  } else if (IsLeadByte(b)) {
    lead_ = b;
  } else if (b < 0x80) {
    *out += char(b);
  } else {
    char one = char(b);
    Character(&one, 1, out);
  }
}

bool TerminalWriter::Write(const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  if (!convert_) return WriteAll(fd_, p, n);
  for (size_t i = 0; i < n; ++i) Put(uint8_t(p[i]), &held_);
  bool ok = held_.size() < kHeldLimit || Send();
  for (; requests_ > 0; --requests_)
    if (on_request_) on_request_();
  return ok;
}

bool TerminalWriter::Send() {
  if (log_) log_->Add(held_);
  bool ok = WriteAll(fd_, held_.data(), held_.size());
  held_.clear();
  return ok;
}

void TerminalWriter::Flush() {
  if (!convert_) return;
  if (lead_) held_ += kReplacement;
  lead_ = 0;
  held_ += seq_;
  seq_.clear();
  Send();
}

}  // namespace ko::host
