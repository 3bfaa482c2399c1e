// UTF-8 texts of the tests converted to the Shift-JIS (CP932) bytes the
// programs write.
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace ko::test {

inline std::string ToCp932(const std::string& utf8) {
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

}  // namespace ko::test
