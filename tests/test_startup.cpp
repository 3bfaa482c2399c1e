// Start-up of the jumper on a simulated machine: directories, the '+'
// split, the banner, the dispatch's own exits and path resolution.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "jumper/main.h"
#include "base/messages.h"
#include "base/temp_dir.h"
#include "jumper/resolve_path.h"
#include "platform/sim/sim_platform.h"
#include "support/run_kojrun.h"

namespace {

const std::string kBanner =
    "KOJ \"Nimble Seek Tag jumper\" Ver 1.28 \r\n"
    "Tagjump Project 2026, free software for MS-DOS and Linux\r\n";

class Startup : public testing::Test {
 protected:
  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c = std::make_unique<ko::Ctx>();

  void SetUp() override {
    sim.SetCurrentDir("C:\\WORK");
    sim.PutFile("C:\\WORK\\RESULT.TAG", "C:\\A.C(1): x\r\n");
    c->platform = &sim;
  }

  int RunKojrun(std::vector<std::string> args) {
    store = std::move(args);
    return ko::test::RunKojrun(sim, *c, store);
  }

  std::vector<std::string> store;
};

TEST_F(Startup, DirectoriesAndTempFile) {
  sim.SetEnv("TMP", "C:\\TEMP");
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_STREQ(c->settings.ExeDir, "C:\\BIN\\");
  EXPECT_STREQ(c->settings.StartDir, "C:\\WORK\\");
  EXPECT_STREQ(c->settings.TempDir, "C:\\TEMP\\");
  EXPECT_STREQ(c->settings.TempTagFile, "C:\\TEMP\\KOTMP.TAG");
}

TEST_F(Startup, TempDirFallsBackToStartDir) {
  sim.SetCurrentDir("C:\\");
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_STREQ(c->settings.StartDir, "C:\\");
  EXPECT_STREQ(c->settings.TempDir, "C:\\");
  // A TMP too long for its buffer is not cut: StartDir stands in for it.
  sim.SetEnv("TMP", "C:\\" + std::string(80, 'T'));
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_STREQ(c->settings.TempDir, "C:\\");
}

TEST_F(Startup, EditorColoursAreNumbers) {
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_EQ(c->settings.EdLeft, 37);
  EXPECT_EQ(c->settings.EdRight, 32);
  EXPECT_EQ(c->settings.EdAttr, 7);
}

TEST_F(Startup, WrongLineGivesTheMessageAfterTheBanner) {
  EXPECT_EQ(RunKojrun({"RESULT.TAG", "0"}), 1);
  std::string msg =
      "\r\n\x8a\xd4\x88\xe1\x82\xc1\x82\xbd\x8d\x73\x90\x94\x82\xf0\x8e\x77\x92\xe8"
      "\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\r\n\a";
  EXPECT_EQ(sim.Stderr().substr(0, kBanner.size() + msg.size()), kBanner + msg);
}

TEST_F(Startup, LineWithoutDigitsEndsSilently) {
  EXPECT_EQ(RunKojrun({"-L", "x", "RESULT.TAG", "X"}), 1);
  // No banner with L, no message; only the exit's colour reset.
  EXPECT_EQ(sim.Stderr(), "\x1b[m");
  EXPECT_STREQ(c->settings.EditorCommand, "X");
}

TEST_F(Startup, ExeSwitchSuppressesTheBanner) {
  RunKojrun({"-EXE", "RESULT.TAG", "X"});
  EXPECT_EQ(sim.Stderr().find("KOJ \"Nimble"), std::string::npos);
  sim.ClearOutput();
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_EQ(sim.Stderr().rfind(kBanner, 0), 0u);
}

TEST_F(Startup, PlusSplitsTheLastArgument) {
  RunKojrun({"RESULT.TAG", "x12+"});
  EXPECT_EQ(c->settings.PlusSplit, 1);
  EXPECT_EQ(c->settings.JumpLine, 12);
  RunKojrun({"-*AJB@", "RESULT.TAG", "7"});
  EXPECT_EQ(c->settings.PlusSplit, 0);
  EXPECT_EQ(c->settings.JumpLine, 7);
  EXPECT_EQ(c->settings.LauncherSegment, 0x1A20);
}

TEST_F(Startup, FirstArgumentAndTilTargets) {
  RunKojrun({"result.tag", "X"});
  EXPECT_STREQ(c->settings.FirstArgument, "result.tag");
  EXPECT_EQ(c->settings.PlumyFlag, 0);
  sim.PutFile("C:\\WORK\\A.TIL.TAG", "");
  RunKojrun({"a.til.tag", "X"});
  EXPECT_STREQ(c->settings.FirstArgument, "");
  EXPECT_EQ(c->settings.PlumyFlag, 1);
}

class Resolve : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    sim.SetCurrentDir("C:\\WORK\\SRC");
    sim.SetCurrentDir("C:\\WORK");
    std::strcpy(c->settings.StartDir, "C:\\WORK\\");
  }
  std::string Resolved(const std::string& in) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", in.c_str());
    ko::ResolvePath(*c, buf, sizeof buf);
    return buf;
  }
};

TEST_F(Resolve, MakesTargetsAbsoluteAndMarksDirectories) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"FOO", "C:\\WORK\\FOO."},
      {"*.c", "C:\\WORK\\*.C"},
      {"C:\\WORK\\SRC", "C:\\WORK\\SRC\\"},
      {"C:\\WORK\\SRC.", "C:\\WORK\\SRC\\"},
      {"c:\\work\\src\\", "C:\\WORK\\SRC\\"},
      {"src", "C:\\WORK\\SRC\\"},
      {"C:\\WORK\\RESULT.TAG", "C:\\WORK\\RESULT.TAG"},
      {"result.tag", "C:\\WORK\\RESULT.TAG"},
      // A relative directory is kept, a rooted one too, and so is the drive.
      {"SRC\\MAIN.C", "C:\\WORK\\SRC\\MAIN.C"},
      {"\\SRC\\X.C", "C:\\SRC\\X.C"},
      {"A:FOO", "A:\\FOO."},
      {"A:\\X\\Y.C", "A:\\X\\Y.C"},
      // A drive with a relative directory: that drive's current directory.
      {"C:SUB\\X.C", "C:\\WORK\\SUB\\X.C"},
      {"c:src", "C:\\WORK\\SRC\\"},
      {"D:SUB\\X.C", "D:\\PROJ\\SUB\\X.C"},
      {"D:X.C", "D:\\PROJ\\X.C"},
      // A directory already ending in a backslash, or in "\.".
      {"C:\\WORK\\SRC\\.", "C:\\WORK\\SRC\\"},
      {"C:\\WORK\\NONE\\.", "C:\\WORK\\NONE\\."},
      // 表 (95 5C) is a directory; its second byte is no backslash.
      {"C:\\\x95\x5c", "C:\\\x95\x5c\\"},
      {"\\\x95\x5c\\", "C:\\\x95\x5c\\"},
  };
  std::filesystem::create_directories(sim.HostPath("C:\\\x95\x5c"));
  std::filesystem::create_directories(sim.HostPath("C:\\DDRIVE\\PROJ"));
  sim.Files().MapDrive('D', sim.HostPath("C:\\DDRIVE"));
  sim.Files().SetCurrent(3, "PROJ");
  sim.Files().SetCurrent(2, "WORK");
  for (auto& k : cases) EXPECT_EQ(Resolved(k.in), k.out) << k.in;
}

// StartDir in a directory named 表 gets a backslash of its own, so that a
// target is joined to it.
TEST_F(Startup, StartDirEndingInASecondByte5C) {
  sim.SetCurrentDir("C:\\\x95\x5c");
  sim.PutFile("C:\\\x95\x5c\\RESULT.TAG", "C:\\A.C(1): x\r\n");
  RunKojrun({"RESULT.TAG", "X"});
  EXPECT_STREQ(c->settings.StartDir, "C:\\\x95\x5c\\");
  EXPECT_STREQ(c->settings.TempDir, "C:\\\x95\x5c\\");
}

TEST_F(Resolve, TempDirFromTheEnvironment) {
  sim.SetEnv("TMP", "C:\\TMP\\");
  EXPECT_EQ(ko::GetTempDir(*c, "TMP"), 0);
  EXPECT_STREQ(c->settings.TempDir, "C:\\TMP\\");
  sim.UnsetEnv("TMP");
  EXPECT_EQ(ko::GetTempDir(*c, "TMP"), 1);
  EXPECT_STREQ(c->settings.TempDir, "C:\\WORK\\");
}

}  // namespace

namespace {

TEST_F(Startup, CtrlCEndsTheRunWithZero) {
  sim.PutFile("C:\\WORK\\TWO.TAG", "C:\\A.C(1): x\r\nC:\\B.C(2): y\r\n");
  sim.on_command = [&](const std::string&) -> int16_t {
    sim.PressCtrlC();
    return 0;
  };
  EXPECT_EQ(RunKojrun({"-FOR", "type", "TWO.TAG"}), 0);
  // The walk stopped at the first command, and the exit reset the colour.
  EXPECT_EQ(sim.commands.size(), 1u);
  EXPECT_EQ(sim.Stderr().substr(sim.Stderr().size() - 3), "\x1b[m");
  // A second Ctrl-C during the exit finds the signal ignored.
  EXPECT_TRUE(sim.BreakIgnored());
}

}  // namespace
