#include "programs/standins/tag_entries.h"

#include <fstream>
#include <sstream>

#include "base/tag_separator.h"
#include "platform/host/posix/sjis_text.h"

namespace ko::host {
namespace {

const char kTotal[] = "---------- ";
const char kFresh[] = "\x1b[7;";
const char kVisited[] = "\x1b[3;";
// How the list shows them: a hit not yet visited in bold reverse yellow, a
// visited one faint, a header in bold cyan.
const char kShowFresh[] = "\x1b[1;7;33m";
const char kShowVisited[] = "\x1b[2;33m";
const char kShowHeader[] = "\x1b[1;36m";
const char kShowReset[] = "\x1b[0m";
const char kVisitedSign[] = "\xE2\x9C\x93 ";  // a check mark
const char kFreshSign[] = "  ";

// The line with its escape sequences taken out, except that the start of
// a hit becomes the list's colour and the end of one a reset. A Shift-JIS
// line keeps its double-byte pairs whole.
std::string Shown(const std::string& line, bool utf8) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    unsigned char b = (unsigned char)line[i];
    if (b == 0x1B) {
      size_t end = i + 1;
      if (end < line.size() && line[end] == '[') {
        ++end;
        while (end < line.size() && !((line[end] >= '@' && line[end] <= '~'))) ++end;
      }
      std::string seq = line.substr(i, end + 1 - i);
      if (seq.compare(0, 4, kFresh) == 0)
        out += kShowFresh;
      else if (seq.compare(0, 4, kVisited) == 0)
        out += kShowVisited;
      else if (seq == "\x1b[m" || seq == "\x1b[0m")
        out += kShowReset;
      i = end + 1;
    } else if (b < 0x20 && b != '\t') {
      ++i;
    } else {
      size_t n = !utf8 && IsLeadByte(b) && i + 1 < line.size() ? 2 : 1;
      out.append(line, i, n);
      i += n;
    }
  }
  return out;
}

std::string Plain(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != 0x1B) {
      out += line[i];
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && !(line[i] >= '@' && line[i] <= '~')) ++i;
    }
  }
  return out;
}

}  // namespace

std::vector<TagEntry> ReadTagEntries(const std::string& bytes) {
  std::vector<TagEntry> entries;
  long number = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    std::string plain = Plain(line);
    if (plain.find_first_not_of(" \t\x1a") == std::string::npos) continue;
    if (plain.compare(0, sizeof kTotal - 1, kTotal) == 0) continue;
    TagEntry e;
    e.line = number;
    e.header = plain.compare(0, sizeof kSeparator - 1, kSeparator) == 0;
    e.hit = line.find(kFresh) != std::string::npos || line.find(kVisited) != std::string::npos;
    e.visited = line.find(kFresh) == std::string::npos && line.find(kVisited) != std::string::npos;
    // A line is shown as what it is: a UTF-8 file's line or name as it
    // is, any other as Shift-JIS.
    const bool utf8 = LooksLikeUtf8(line);
    std::string text = Shown(line, utf8);
    if (e.header) text = kShowHeader + text.substr(sizeof kSeparator - 1) + kShowReset;
    e.shown = (e.visited ? kVisitedSign : kFreshSign) + (utf8 ? text : SjisToUtf8(text));
    e.plain = Plain(e.shown);
    entries.push_back(e);
  }
  return entries;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

}  // namespace ko::host
