// Output to a host stream: the bytes as given when it is not a terminal;
// Shift-JIS converted to UTF-8 when it is, a lead byte at the end of one
// write waiting for the byte that the next write brings.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

namespace ko::host {

class TerminalWriter {
 public:
  // convert: -1 decides by isatty(fd), 0 never, 1 always.
  explicit TerminalWriter(int fd, int convert = -1);
  ~TerminalWriter();
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // True when every byte went out.
  bool Write(const void* data, size_t n);
  // Sends a lead byte still waiting for its second byte.
  void Flush();
  bool Converts() const { return cd_ != nullptr; }

 private:
  std::string Convert(const std::string& sjis);

  int fd_;
  void* cd_ = nullptr;  // iconv_t
  std::string pending_;
};

}  // namespace ko::host
