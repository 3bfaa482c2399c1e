// The console's cursor position, asked with "\e[6n" and read back from the
// keyboard input as "\e[row;colR". Keys typed before, around or after the
// reply are kept for the key readers, in order.
#include "console/keyboard.h"
#include "console/screen.h"
#include "base/context.h"
#include "platform/cstr.h"

namespace ko {
namespace {

enum : uint16_t { kReplySize = 28 };
enum : uint8_t { kEsc = 0x1B };

int16_t RawByte(Ctx& c) { return c.platform->console->DirectConsoleInput(); }

// A reply's last byte, as of any control sequence.
bool IsFinalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The decimal number at reply[*i] (reply holds n bytes), 0-based and never
// below 0; *i moves past its digits.
uint8_t ReadPosition(const uint8_t* reply, uint16_t n, uint16_t* i) {
  int16_t v = 0;
  for (; *i < n && IsDigit(reply[*i]); ++*i) v = int16_t(uint16_t(v) * 10 + (reply[*i] - '0'));
  return v > 0 ? uint8_t(v - 1) : 0;
}

// The reply: ESC "[" and what follows up to a final byte or the end of the
// waiting input, at most kReplySize bytes; the bytes before it and after it
// are kept. n is 0 when no reply came, or kReplySize + 1 when it ran over.
uint16_t CollectReply(Ctx& c, uint8_t* reply) {
  uint16_t n = 0;
  for (int16_t b; (b = RawByte(c)) >= 0;) {
    if (n == 0) {
      if (b == kEsc)
        reply[n++] = uint8_t(b);
      else
        KeepTypedByte(c, uint8_t(b));
    } else if (n == 1 && b != '[') {
      // A typed Esc key.
      KeepTypedByte(c, kEsc);
      n = 0;
      if (b == kEsc)
        reply[n++] = uint8_t(b);
      else
        KeepTypedByte(c, uint8_t(b));
    } else if (n == kReplySize) {
      while (RawByte(c) >= 0) {
      }
      return kReplySize + 1;
    } else {
      reply[n++] = uint8_t(b);
      if (n > 2 && IsFinalByte(uint8_t(b))) break;
    }
  }
  if (n == 1) {
    KeepTypedByte(c, kEsc);
    return 0;
  }
  // Keys typed after the reply, when the console queued it ahead of them.
  for (int16_t b; (b = RawByte(c)) >= 0;) KeepTypedByte(c, uint8_t(b));
  return n;
}

}  // namespace

int16_t QueryCursor(Ctx& c, uint8_t* row, uint8_t* col) {
  // What was typed before the request is the user's.
  for (int16_t b; (b = RawByte(c)) >= 0;) KeepTypedByte(c, uint8_t(b));
  ScreenPrintf(c, "\x1b[6n");
  uint8_t reply[kReplySize];
  uint16_t n = CollectReply(c, reply);
  if (n < 2 || n > kReplySize) return 1;
  uint16_t i = 2;
  *row = ReadPosition(reply, n, &i);
  if (i >= n || reply[i] != ';') return 1;
  ++i;
  *col = ReadPosition(reply, n, &i);
  return 0;
}

}  // namespace ko
