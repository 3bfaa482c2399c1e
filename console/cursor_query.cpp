// The console's cursor position, asked with "\e[6n" and read back from the
// keyboard input as "\e[row;colR".
#include "console/keyboard.h"
#include "console/screen.h"
#include "base/context.h"
#include "platform/cstr.h"

namespace ko {
namespace {

enum : uint16_t { kReplySize = 28 };

void DrainInput(Ctx& c) {
  while (PollConsoleByte(c) >= 0) {
  }
}

// The decimal number at reply[*i] (reply holds n bytes), 0-based and never
// below 0; *i moves past its digits.
uint8_t ReadPosition(const uint8_t* reply, uint16_t n, uint16_t* i) {
  int16_t v = 0;
  for (; *i < n && IsDigit(reply[*i]); ++*i) v = int16_t(uint16_t(v) * 10 + (reply[*i] - '0'));
  return v > 0 ? uint8_t(v - 1) : 0;
}

}  // namespace

int16_t QueryCursor(Ctx& c, uint8_t* row, uint8_t* col) {
  DrainInput(c);
  ScreenPrintf(c, "\x1b[6n");
  uint8_t reply[kReplySize];
  uint16_t n = 0;
  for (int16_t b; (b = PollConsoleByte(c)) >= 0;) {
    if (n == kReplySize) {
      DrainInput(c);
      return 1;
    }
    reply[n++] = uint8_t(b);
  }
  if (n < 2 || reply[0] != 0x1B || reply[1] != '[') return 1;
  uint16_t i = 2;
  *row = ReadPosition(reply, n, &i);
  if (i >= n || reply[i] != ';') return 1;
  ++i;
  *col = ReadPosition(reply, n, &i);
  return 0;
}

}  // namespace ko
