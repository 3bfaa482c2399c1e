// The host edition's start-up as a user sees it: the banner, the wrong-line
// message and the silent ends, byte for byte on the standard error stream.
#include <gtest/gtest.h>

#include <string>

#include "support/cp932.h"
#include "support/host_edition.h"
#include "test_host_support.h"

namespace {

using ko::test::RunHostEdition;

std::string CrLf(const std::string &text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class HostStartup : public testing::Test {
 protected:
  ko::host::test::TempFolder root;
  void SetUp() override { ko::host::test::PutHostFile(root / "RESULT.TAG", "C:\\A.C(3): x\r\n"); }
};

const std::string kBanner = CrLf(
    "KOJ \"Nimble Seek Tag jumper\" Ver 1.28 \n"
    "Tagjump Project 2026, free software for MS-DOS and Linux\n");

TEST_F(HostStartup, WrongLineAfterTheBanner) {
  auto r = RunHostEdition(root.path(), "kojrun", {"RESULT.TAG", "0"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, kBanner + CrLf(ko::test::ToCp932("\n間違った行数を指定しました。\n\a")) + "\x1b[m");
  EXPECT_EQ(r.out, "");
}

TEST_F(HostStartup, LineWithoutDigitsEndsWithoutAWord) {
  auto r = RunHostEdition(root.path(), "kojrun", {"-L", "x", "RESULT.TAG", "X"});
  EXPECT_EQ(r.exit, 1);
  // Only the colour reset of the exit (no banner with L, no message of the
  // program's own), then the host edition's line for this silent end.
  EXPECT_EQ(r.err, "\x1b[mkojrun: 'X' is not a line number\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(HostStartup, AnOverLongTargetIsRefusedWhole) {
  auto r = RunHostEdition(root.path(), "kojrun", {"-EXE", "A.C", std::string(300, 'x')});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(ko::test::ToCp932("コマンドが長すぎます！")), std::string::npos);
}

}  // namespace
