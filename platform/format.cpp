#include "platform/format.h"

namespace ko {
namespace {

struct Sink {
  char* out;
  uint16_t size;
  int32_t len;
  void Put(char c) {
    if (len + 1 < int32_t(size)) out[len] = c;
    ++len;
  }
};

void PutPadded(Sink& s, const char* text, int32_t n, int16_t width, bool left, char pad) {
  int32_t fill = width > n ? width - n : 0;
  if (!left)
    for (int32_t i = 0; i < fill; ++i) s.Put(pad);
  for (int32_t i = 0; i < n; ++i) s.Put(text[i]);
  if (left)
    for (int32_t i = 0; i < fill; ++i) s.Put(' ');
}

// Digits of v in the given base, most significant first, into buf (12 bytes).
int16_t Digits(char* buf, uint32_t v, uint8_t base, bool upper) {
  char tmp[12];
  int16_t n = 0;
  do {
    uint8_t d = uint8_t(v % base);
    tmp[n++] = char(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
    v /= base;
  } while (v);
  for (int16_t i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  return n;
}

}  // namespace

int32_t FormatV(char* out, uint16_t size, const char* fmt, va_list ap) {
  Sink s{out, size, 0};
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') {
      s.Put(*p);
      continue;
    }
    ++p;
    bool left = false, zero = false, is_long = false;
    for (;; ++p) {
      if (*p == '-')
        left = true;
      else if (*p == '0')
        zero = true;
      else
        break;
    }
    int16_t width = 0;
    while (*p >= '0' && *p <= '9') width = int16_t(width * 10 + (*p++ - '0'));
    if (*p == 'l') is_long = true, ++p;
    char num[13];
    switch (*p) {
      case 's': {
        const char* t = va_arg(ap, const char*);
        if (!t) t = "(null)";
        int32_t n = 0;
        while (t[n]) ++n;
        PutPadded(s, t, n, width, left, ' ');
        break;
      }
      case 'c': {
        char c = char(va_arg(ap, int));
        PutPadded(s, &c, 1, width, left, ' ');
        break;
      }
      case 'd':
      case 'i': {
        int32_t v = is_long ? va_arg(ap, long) : va_arg(ap, int);
        bool neg = v < 0;
        uint32_t mag = neg ? 0u - uint32_t(v) : uint32_t(v);
        int16_t n = 0;
        if (neg) num[n++] = '-';
        n = int16_t(n + Digits(num + n, mag, 10, false));
        if (zero && !left && neg && width > n) {
          s.Put('-');
          PutPadded(s, num + 1, n - 1, int16_t(width - 1), false, '0');
        } else {
          PutPadded(s, num, n, width, left, zero && !left ? '0' : ' ');
        }
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint32_t v = is_long ? va_arg(ap, unsigned long) : va_arg(ap, unsigned int);
        int16_t n = Digits(num, v, *p == 'u' ? 10 : 16, *p == 'X');
        PutPadded(s, num, n, width, left, zero && !left ? '0' : ' ');
        break;
      }
      case '%':
        s.Put('%');
        break;
      case 0:
        --p;
        break;
      default:
        s.Put('%');
        s.Put(*p);
        break;
    }
  }
  if (size) out[s.len < int32_t(size) ? s.len : size - 1] = 0;
  return s.len;
}

int32_t Format(char* out, uint16_t size, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int32_t n = FormatV(out, size, fmt, ap);
  va_end(ap);
  return n;
}

}  // namespace ko
