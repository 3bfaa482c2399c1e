// Shift-JIS output to a UTF-8 terminal.
#include "platform/host/host_terminal.h"

#include <errno.h>
#include <iconv.h>
#include <unistd.h>

#include "platform/host/dos_files_impl.h"

namespace ko::host {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD for a byte CP932 lacks

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t r = write(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
  }
  return true;
}

}  // namespace

TerminalWriter::TerminalWriter(int fd, int convert) : fd_(fd) {
  if (convert < 0) convert = isatty(fd) ? 1 : 0;
  if (!convert) return;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd != iconv_t(-1)) cd_ = cd;
}

TerminalWriter::~TerminalWriter() {
  Flush();
  if (cd_) iconv_close(iconv_t(cd_));
}

std::string TerminalWriter::Convert(const std::string& sjis) {
  std::string out;
  char buf[1024];
  char* in = const_cast<char*>(sjis.data());
  size_t left = sjis.size();
  while (left > 0) {
    char* o = buf;
    size_t room = sizeof buf;
    size_t r = iconv(iconv_t(cd_), &in, &left, &o, &room);
    out.append(buf, size_t(o - buf));
    if (r == size_t(-1) && errno != E2BIG) {
      out += kReplacement;
      ++in;
      --left;
    }
  }
  return out;
}

bool TerminalWriter::Write(const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  if (!cd_) return WriteAll(fd_, p, n);
  std::string text = pending_ + std::string(p, n);
  size_t whole = 0;
  while (whole < text.size()) {
    if (!IsSjisLead(uint8_t(text[whole]))) {
      ++whole;
    } else if (whole + 1 < text.size()) {
      whole += 2;
    } else {
      break;
    }
  }
  pending_ = text.substr(whole);
  std::string utf8 = Convert(text.substr(0, whole));
  return WriteAll(fd_, utf8.data(), utf8.size());
}

void TerminalWriter::Flush() {
  if (pending_.empty()) return;
  std::string rest = Convert(pending_);
  pending_.clear();
  WriteAll(fd_, rest.data(), rest.size());
}

}  // namespace ko::host
