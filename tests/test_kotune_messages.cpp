// KOTUNE's messages are the CP932 form of their readable texts.
#include <gtest/gtest.h>

#include <string>

#include "customizer/messages.h"
#include "test_kotune_support.h"

namespace ko::test {
namespace {

struct Message {
  const char* name;
  const char* readable;
  const char* bytes;
  const char* program;  // what the program holds under that name
};

const Message kMessages[] = {
#define MSG(name, readable, bytes) {#name, readable, bytes, ko::name},
#include "customizer/messages.def"
#undef MSG
};

TEST(KotuneMessages, BytesAreTheCp932FormOfTheReadableText) {
  for (const Message& m : kMessages) {
    EXPECT_EQ(ToCp932(m.readable), m.bytes) << m.name;
    EXPECT_STREQ(m.program, m.bytes) << m.name;
  }
}

}  // namespace
}  // namespace ko::test
