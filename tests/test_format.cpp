// The core's formatter against the host's snprintf.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/format.h"

namespace {

TEST(Format, MatchesSnprintf) {
  char ours[64], host[64];
#define SAME(...)                                  \
  do {                                             \
    ko::Format(ours, sizeof ours, __VA_ARGS__);    \
    std::snprintf(host, sizeof host, __VA_ARGS__); \
    EXPECT_STREQ(ours, host);                      \
  } while (0)
  SAME("vane %s -EJ -J%d\r\n", "C:\\SRC\\MAIN.C", 123);
  SAME("%d %d %d", 0, -1, -32768);
  SAME("%u %x %X", 65535u, 0xbeefu, 0xbeefu);
  SAME(".f%02d.", 7);
  SAME("%02d|%5d|%-5d|%05d", 123, -42, 42, -42);
  SAME("%ld %lu %lx", -70000L, 4000000000UL, 0x12345678UL);
  SAME("100%% %c%s", 'x', "");
  SAME("\x1b[%d;%dH", 25, 80);
#undef SAME
}

TEST(Format, CutsAtTheBufferAndTellsTheFullLength) {
  char out[5];
  EXPECT_EQ(ko::Format(out, sizeof out, "%s", "abcdefgh"), 8);
  EXPECT_STREQ(out, "abcd");
  EXPECT_EQ(ko::Format(out, sizeof out, "%d", 1234), 4);
  EXPECT_STREQ(out, "1234");
}

TEST(Format, UnknownConversionsStayAsTheyStand) {
  char out[32];
  ko::Format(out, sizeof out, "%q %s", "x");
  EXPECT_STREQ(out, "%q x");
  ko::Format(out, sizeof out, "end%");
  EXPECT_STREQ(out, "end");
}

}  // namespace
