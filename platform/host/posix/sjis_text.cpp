#include "platform/host/posix/sjis_text.h"

#include <errno.h>
#include <iconv.h>

#include "platform/host/posix/iconv_converter.h"

namespace ko::host {
namespace {

// The bytes of the character at p that the converter could not take.
size_t BadCharLength(const char* p, size_t left, bool from_sjis) {
  size_t n = 1;
  if (from_sjis) {
    n = IsLeadByte((unsigned char)*p) ? 2 : 1;
  } else {
    n = Utf8Length((unsigned char)*p);
    if (n == 0) n = 1;
  }
  return n < left ? n : left;
}

// exact: stops at the first character the converter cannot take (false);
// else each such character becomes '?'.
bool Convert(const std::string& in, const char* from, const char* to, bool from_sjis, bool exact, std::string* result) {
  IconvConverter converter(to, from);
  iconv_t cd = iconv_t(converter.Get());
  if (!cd) return false;
  std::string out;
  char buf[4096];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, size_t(dst - buf));
    if (r == size_t(-1) && errno != E2BIG) {
      if (exact) return false;
      size_t skip = BadCharLength(src, left, from_sjis);
      src += skip;
      left -= skip;
      out += '?';
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  *result = std::move(out);
  return true;
}

std::string Substituted(const std::string& in, const char* from, const char* to, bool from_sjis) {
  std::string out;
  return Convert(in, from, to, from_sjis, false, &out) ? out : in;
}

// Well-formed UTF-8 with a character beyond ASCII; cut_end_ok: the last
// character may be cut short by the end.
bool Utf8Check(const char* bytes, size_t size, bool cut_end_ok) {
  bool wide = false;
  for (size_t i = 0; i < size;) {
    size_t n = Utf8Length((unsigned char)bytes[i]);
    if (n == 0) return false;
    size_t have = i + n > size ? size - i : n;
    if (have < n && !cut_end_ok) return false;
    for (size_t k = 1; k < have; ++k) {
      if (((unsigned char)bytes[i + k] & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  return wide;
}

}  // namespace

size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

std::string SjisToUtf8(const std::string& sjis) { return Substituted(sjis, "CP932", "UTF-8", true); }

std::string Utf8ToSjis(const std::string& utf8) { return Substituted(utf8, "UTF-8", "CP932", false); }

bool SjisToUtf8Exact(const std::string& sjis, std::string* utf8) {
  return Convert(sjis, "CP932", "UTF-8", true, true, utf8);
}

bool Utf8ToSjisExact(const std::string& utf8, std::string* sjis) {
  return Convert(utf8, "UTF-8", "CP932", false, true, sjis);
}

bool LooksLikeUtf8Start(const char* bytes, size_t n) { return Utf8Check(bytes, n, true); }

bool LooksLikeUtf8(const std::string& bytes) { return Utf8Check(bytes.data(), bytes.size(), false); }

}  // namespace ko::host
