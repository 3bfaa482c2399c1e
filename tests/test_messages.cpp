// Every message and title is the CP932 form of its readable text.
#include <gtest/gtest.h>

#include <string>

#include "support/cp932.h"

namespace {

struct Message {
  const char* name;
  const char* readable;
  const char* bytes;
};

// Each MSG entry in messages.def becomes one row here, so a message added there is tested without
// a change to this file.
const Message kMessages[] = {
#define MSG(name, readable, bytes) {#name, readable, bytes},
#include "base/messages.def"
#undef MSG
};

TEST(Messages, BytesAreTheCp932FormOfTheReadableText) {
  for (const Message& m : kMessages) EXPECT_EQ(ko::test::ToCp932(m.readable), m.bytes) << m.name;
}

TEST(Messages, DialogTitlesAreThirtyTwoBytes) {
  for (const Message& m : kMessages) {
    std::string name = m.name;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // length counts CP932 bytes, two for a double-byte character.
    if (name.rfind("kTitleSearch", 0) == 0) EXPECT_EQ(std::string(m.bytes).size(), 32u) << name;
  }
}

}  // namespace
