// Shared pieces of the DOSBox tests: the fixture that cannot run without
// DOSBox or the DOS build (see support/skip.h), and text helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/dosbox.h"
#include "support/skip.h"

namespace ko::test {

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBox::Missing();
    if (!missing.empty()) KO_CANNOT_RUN(missing);
  }

  // Runs the lines and fails the test when DOSBox did not end in time.
  void RunDos(const std::vector<std::string>& lines, int cycles = 30000) {
    ASSERT_TRUE(box.Run(lines, cycles)) << "DOSBox did not end in time:\n" << box.Log();
  }

  DosBox box;
};

// What a DOS program's text stream writes for text: "\n" as CR LF.
inline std::string DosText(const std::string& text) {
  std::string s;
  for (char c : text) {
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

template <typename... Args>
std::string Printf(const char* fmt, Args... args) {
  char buf[1024];
  snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

}  // namespace ko::test
