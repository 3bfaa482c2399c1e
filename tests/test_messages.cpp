// Every message and title is the CP932 form of its readable text.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

struct Message {
  const char* name;
  const char* readable;
  const char* bytes;
};

const Message kMessages[] = {
#define MSG(name, readable, bytes) {#name, readable, bytes},
#include "jumper/messages.def"
#undef MSG
};

std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size(), out_left = out.size();
  char* o = out.data();
  size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  EXPECT_NE(r, size_t(-1)) << utf8;
  out.resize(out.size() - out_left);
  return out;
}

TEST(Messages, BytesAreTheCp932FormOfTheReadableText) {
  for (const Message& m : kMessages) EXPECT_EQ(ToCp932(m.readable), m.bytes) << m.name;
}

TEST(Messages, DialogTitlesAreThirtyTwoBytes) {
  for (const Message& m : kMessages) {
    std::string name = m.name;
    if (name.rfind("kTitleSearch", 0) == 0) EXPECT_EQ(std::string(m.bytes).size(), 32u) << name;
  }
}

}  // namespace
