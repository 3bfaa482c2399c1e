#include "programs/standins/ko_file_search.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/host/posix/sjis_text.h"
#include "programs/standins/ko_match.h"

namespace ko::host {
namespace {

// Bytes read at a time; a line longer than that is searched in pieces.
enum : size_t { kBlockSize = 256 * 1024, kBinaryProbe = 4096, kKeptLine = 4096 };

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

bool HasHighByte(const char* p, size_t n) {
  unsigned char any = 0;
  for (size_t i = 0; i < n; ++i) any |= (unsigned char)p[i];
  return (any & 0x80) != 0;
}

// ASCII letters to upper case, every byte: more candidates than the
// line's own fold gives, never fewer.
void FoldInto(const char* from, size_t n, char* to) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = (unsigned char)from[i];
    to[i] = char(unsigned(b - 'a') < 26u ? b - ('a' - 'A') : b);
  }
}

// Fills buf from *have up to its end or the end of the file.
bool Fill(int fd, char* buf, size_t* have, bool* eof, std::string* error) {
  while (*have < kBlockSize) {
    ssize_t n = read(fd, buf + *have, kBlockSize - *have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = strerror(errno);
      return false;
    }
    if (n == 0) {
      *eof = true;
      break;
    }
    *have += size_t(n);
  }
  return true;
}

// The search of one file: the block, the line count at its start, and the
// encoding once a byte above 7Fh has been seen (before it, both match alike).
struct Scan {
  const FileSearch& what;
  size_t limit;
  std::vector<LineHit>* hits;
  bool* cut;
  Encoding enc = Encoding::kSjis;
  bool decided = false;
  long line = 1;           // the number of the line at buf[0]
  bool skip_head = false;  // the line at buf[0] was found in an earlier piece

  const std::string& Needle() const { return enc == Encoding::kUtf8 ? what.utf8_text : what.sjis_text; }

  // Searches buf[0, end); false once the limit is passed. last: no block
  // follows, so its lines after the last hit need no count.
  bool Region(const char* buf, char* folded, size_t end, bool last) {
    const std::string& needle = Needle();
    const char* hay = buf;
    if (what.fold_case) {
      FoldInto(buf, end, folded);
      hay = folded;
    }
    std::string pin = needle;
    if (what.fold_case) FoldInto(needle.data(), needle.size(), pin.data());
    size_t counted = 0;
    for (size_t pos = 0; pos < end;) {
      const void* at = memmem(hay + pos, end - pos, pin.data(), pin.size());
      if (!at) break;
      size_t p = size_t(static_cast<const char*>(at) - hay);
      const void* nl = p ? memrchr(buf, '\n', p) : nullptr;
      size_t start = nl ? size_t(static_cast<const char*>(nl) - buf) + 1 : 0;
      const void* eol = memchr(buf + p, '\n', end - p);
      size_t stop = eol ? size_t(static_cast<const char*>(eol) - buf) : end;
      line += long(std::count(buf + counted, buf + start, '\n'));
      counted = start;
      pos = stop + 1;
      if (start == 0 && skip_head) continue;
      std::string text(buf + start, stop - start);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (FindText(text, needle, enc, what.fold_case) == std::string::npos) continue;
      if (hits->size() >= limit) {
        *cut = true;
        return false;
      }
      if (enc == Encoding::kUtf8) text = Utf8ToSjis(text);
      if (text.size() > kKeptLine) text.resize(kKeptLine);
      hits->push_back({line, text});
      if (start == 0) skip_head = true;
    }
    if (last) return true;
    line += long(std::count(buf + counted, buf + end, '\n'));
    if (memchr(buf, '\n', end)) skip_head = false;
    return true;
  }
};

}  // namespace

SearchOutcome SearchFile(const std::string& host, const FileSearch& what, size_t limit, std::vector<LineHit>* hits,
                         bool* cut, std::string* error) {
  // Non-blocking: a device or a kernel file that slipped in never waits.
  Fd f{open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) {
    *error = strerror(errno);
    return SearchOutcome::kFailed;
  }
  struct stat st;
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = "not a regular file";
    return SearchOutcome::kFailed;
  }
  // An empty file has no hits; kernel files that claim no size are not read.
  if (st.st_size == 0 || what.sjis_text.empty()) return SearchOutcome::kSearched;
  // One pair of blocks for every file of the run.
  static std::unique_ptr<char[]> buf(new char[kBlockSize]), folded(new char[kBlockSize]);
  Scan scan{what, limit, hits, cut};
  size_t have = 0;
  bool eof = false, first = true;
  const size_t overlap = std::max(what.sjis_text.size(), what.utf8_text.size()) - 1;
  while (!eof || have > 0) {
    if (!eof && !Fill(f.fd, buf.get(), &have, &eof, error)) return SearchOutcome::kFailed;
    if (first && !what.take_binary && memchr(buf.get(), 0, std::min(have, size_t(kBinaryProbe))))
      return SearchOutcome::kBinary;
    first = false;
    if (!scan.decided && HasHighByte(buf.get(), have)) {
      scan.decided = true;
      scan.enc = LooksLikeUtf8Start(buf.get(), have) ? Encoding::kUtf8 : Encoding::kSjis;
    }
    // Whole lines, or at the end of the file all; a line that fills the
    // block is searched as it stands, and its last bytes again with the next.
    const void* nl = eof ? nullptr : memrchr(buf.get(), '\n', have);
    size_t end = eof ? have : nl ? size_t(static_cast<const char*>(nl) - buf.get()) + 1 : have;
    if (!scan.Region(buf.get(), folded.get(), end, eof)) return SearchOutcome::kSearched;
    size_t keep = have - end;
    if (!nl && !eof) {
      keep = std::min(overlap, have);
      end = have - keep;
    }
    memmove(buf.get(), buf.get() + end, keep);
    have = keep;
    if (eof) break;
  }
  return SearchOutcome::kSearched;
}

}  // namespace ko::host
