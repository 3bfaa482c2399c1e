// Single tag-file lines through ParseTagLine, StripEscapes and SplitPath.
// Every buffer is a heap block of exactly its size, so that a byte read or
// written past it is caught.
// Input: a byte whose bit 0 chooses the jump's line buffer or the command
// per tag's, then the line, cut at its first zero byte and otherwise as
// that buffer holds it.
#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz/support.h"
#include "jumper/parse_tag_line.h"
#include "base/text.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

std::unique_ptr<char[]> Block(const std::string& s, size_t size) {
  std::unique_ptr<char[]> b(new char[size]);
  memset(b.get(), 0x5A, size);
  memcpy(b.get(), s.c_str(), s.size() + 1);
  return b;
}

size_t Terminated(const char* s, size_t size, const char* what) {
  const void* z = memchr(s, 0, size);
  Require(z != nullptr, what);
  return size_t(static_cast<const char*>(z) - s);
}

void CheckStripEscapes(const std::string& line) {
  auto b = Block(line, line.size() + 1);
  StripEscapes(b.get());
  std::string out = b.get();
  Require(out.find('\x1b') == std::string::npos, "no escape character stays");
  // What stays is the text outside the sequences, in its order.
  std::string expect;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\x1b') {
      expect += line[i];
      continue;
    }
    while (i < line.size() && !((line[i] | 0x20) >= 'a' && (line[i] | 0x20) <= 'z')) ++i;
  }
  Require(out == expect, "StripEscapes removes exactly the sequences", out);
}

void CheckSplitPath(const std::string& line) {
  auto path = Block(line, line.size() + 1);
  auto drive = Block("", kDriveSize), name = Block("", kNameSize), ext = Block("", kExtSize);
  auto dir = Block("", line.size() + 1);
  SplitPath(path.get(), drive.get(), dir.get(), name.get(), ext.get());
  Terminated(drive.get(), kDriveSize, "drive terminated");
  Terminated(name.get(), kNameSize, "name terminated");
  Terminated(ext.get(), kExtSize, "extension terminated");
  Terminated(dir.get(), line.size() + 1, "directory terminated");
  Require(ext.get()[0] == 0 || ext.get()[0] == '.', "an extension begins with its dot");
}

void CheckParseTagLine(Ctx& c, const std::string& line, bool jump) {
  auto b = Block(line, line.size() + 1);
  auto file = Block("", kEntrySize), archive = Block("", kEntrySize);
  c.settings.EjFlag = 1;
  // A number is never wrapped into another line: -1 for none, 0 for a
  // listing, kLineTooBig for one the jump refuses, else 1 to kLineMax.
  const char* cut;
  int16_t number = ParseTagLine(c, b.get(), false, file.get(), archive.get(), &cut);
  Require(number >= kLineTooBig, "the line number is a line or says why not", std::to_string(number));
  Terminated(b.get(), line.size() + 1, "the line stays terminated");
  size_t flen = Terminated(file.get(), kEntrySize, "file terminated");
  Terminated(archive.get(), kEntrySize, "archive terminated");
  Require(c.settings.EjFlag == 0 || c.settings.EjFlag == 1, "EjFlag stays a flag");
  std::string f(file.get(), flen);
  Require(f.find('\n') == std::string::npos, "no line feed in the file name", f);
  // A lone carriage return of a command-per-tag line may stay in a listing
  // line's directory part; the jump's lines hold none.
  if (jump) Require(f.find('\r') == std::string::npos, "no carriage return in the file name", f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Ctx* c = new Ctx();
  if (size == 0) return 0;
  const bool jump = data[0] & 1;
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1 < 256 ? size - 1 : 255);
  line = line.substr(0, line.find('\0'));
  if (jump) {
    // The jump's line buffer: 128 bytes, cut at the first carriage return, a
    // line feed only at its end.
    line = line.substr(0, std::min<size_t>(128, line.find('\r')));
    if (line.find('\n') != std::string::npos) line.resize(line.find('\n') + 1);
  } else {
    // The command per tag's: up to 255 bytes of one line, its line feed
    // removed (a lone carriage return stays).
    line = line.substr(0, line.find('\n'));
  }
  CheckStripEscapes(line);
  CheckSplitPath(line);
  CheckParseTagLine(*c, line, jump);
  return 0;
}
