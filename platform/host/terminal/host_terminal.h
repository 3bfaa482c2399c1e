// Output to a host stream: the bytes as given when it is not a terminal.
// To a terminal: Shift-JIS as UTF-8, every double-byte character two
// columns wide even where the terminal draws its glyph in one (a box
// character is continued by a line or a blank), the PC-9800 cursor
// sequences "\e[>5h"/"\e[>5l" as "\e[?25l"/"\e[?25h", and "\e[6n" passed
// on with word to whoever reads the terminal's reply (and not sent when
// nobody does). A character or a sequence cut off at the end of one write
// waits for the next. What goes to a terminal is held until Send (or until
// a few kilobytes have gathered), so that a redraw is one write.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

#include "platform/host/posix/iconv_converter.h"
#include "platform/host/terminal/host_screen_log.h"

namespace ko::host {

class TerminalWriter {
 public:
  // convert: -1 decides by isatty(fd), 0 never, 1 always.
  explicit TerminalWriter(int fd, int convert = -1);
  ~TerminalWriter();
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // Called after a cursor-position request has gone out.
  void OnCursorRequest(std::function<void()> fn) { on_request_ = std::move(fn); }

  // What goes to the terminal is also added to log.
  void Record(ScreenLog* log) { log_ = log; }

  // True when every byte went out or is held for the terminal.
  bool Write(const void* data, size_t n);
  // Writes what is held for the terminal.
  bool Send();
  // Sends, with what still waits for the rest of its character or sequence.
  void Flush();
  bool Converts() const { return convert_; }

 private:
  void Put(uint8_t b, std::string* out);
  void Character(const char* sjis, size_t n, std::string* out);
  void Sequence(std::string* out);

  int fd_;
  bool convert_ = false;
  // Opened by the first byte that needs it.
  IconvConverter converter_{"UTF-8", "CP932"};
  uint8_t lead_ = 0;  // a lead byte waiting for its second byte
  std::string seq_;   // an escape sequence being collected
  std::string held_;  // converted, not written yet
  int requests_ = 0;  // "\e[6n" in the text being written
  std::function<void()> on_request_;
  ScreenLog* log_ = nullptr;
};

}  // namespace ko::host
