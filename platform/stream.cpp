#include "platform/stream.h"

#include "platform/format.h"

namespace ko {

void StreamWrite(Platform& p, int16_t handle, const char* text) {
  static const char kCrLf[2] = {'\r', '\n'};
  const char* run = text;
  for (const char* q = text;; ++q) {
    if (*q == '\n' || *q == 0) {
      if (q > run) p.files->Write(handle, run, uint16_t(q - run));
      if (*q == 0) break;
      p.files->Write(handle, kCrLf, 2);
      run = q + 1;
    }
  }
}

void StreamPrintfV(Platform& p, int16_t handle, const char* fmt, va_list ap) {
  char buf[600];
  FormatV(buf, sizeof buf, fmt, ap);
  StreamWrite(p, handle, buf);
}

void StreamPrintf(Platform& p, int16_t handle, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  StreamPrintfV(p, handle, fmt, ap);
  va_end(ap);
}

}  // namespace ko
