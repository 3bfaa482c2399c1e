#include "programs/standins/grep_hit_line.h"

namespace ko::host {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a run of digits at from that a ':' follows, or npos.
size_t NumberThenColon(const std::string& s, size_t from) {
  size_t i = from;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i > from && i < s.size() && s[i] == ':' ? i : std::string::npos;
}

}  // namespace

bool ParseGrepHit(const std::string& line, GrepHit* hit) {
  // The largest number a line of a tag file can be is far below this.
  const size_t kMaxDigits = 9;
  for (size_t colon = line.find(':'); colon != std::string::npos; colon = line.find(':', colon + 1)) {
    size_t end = NumberThenColon(line, colon + 1);
    if (colon == 0 || end == std::string::npos) continue;
    if (end - colon - 1 > kMaxDigits) return false;
    hit->file = line.substr(0, colon);
    hit->line = std::stol(line.substr(colon + 1, end - colon - 1));
    hit->text = line.substr(end + 1);
    return hit->line > 0;
  }
  return false;
}

bool DropColumn(std::string* text) {
  size_t end = NumberThenColon(*text, 0);
  if (end == std::string::npos) return false;
  text->erase(0, end + 1);
  return true;
}

}  // namespace ko::host
