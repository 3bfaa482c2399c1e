#include "programs/standins/ko_match.h"

#include <string.h>

#include "platform/host/posix/sjis_text.h"

namespace ko::host {
namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// ASCII letters to upper case; in Shift-JIS the byte after a lead byte is
// kept, in UTF-8 no byte of a wider character is ASCII.
std::string Folded(const std::string& s, Encoding enc) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    if (enc == Encoding::kSjis && IsLeadByte((unsigned char)out[i])) {
      ++i;
      continue;
    }
    out[i] = Fold(out[i]);
  }
  return out;
}

}  // namespace

size_t FindText(const std::string& line, const std::string& needle, Encoding enc, bool fold_case) {
  if (needle.empty()) return std::string::npos;
  const std::string hay = fold_case ? Folded(line, enc) : line;
  const std::string pin = fold_case ? Folded(needle, enc) : needle;
  if (enc == Encoding::kUtf8) return hay.find(pin);
  for (size_t i = 0; i + pin.size() <= hay.size();) {
    if (memcmp(hay.data() + i, pin.data(), pin.size()) == 0) return i;
    i += IsLeadByte((unsigned char)hay[i]) ? 2 : 1;
  }
  return std::string::npos;
}

}  // namespace ko::host
