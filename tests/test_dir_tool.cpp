// Finding GODIR.EXE: the current directory first, then PATH in order; the
// first match kept, directories passed over, unusable PATH parts skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/context.h"
#include "platform/sim/sim_platform.h"
#include "search/dir_tool.h"

namespace {

class DirTool : public testing::Test {
 protected:
  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c = std::make_unique<ko::Ctx>();

  void SetUp() override {
    c->platform = &sim;
    sim.SetCurrentDir("C:\\WORK");
  }

  std::string Locate() {
    char tool[ko::kDirToolSize];
    strcpy(tool, "stale");
    ko::LocateDirTool(*c, tool);
    return tool;
  }
};

TEST_F(DirTool, CurrentDirectoryComesFirst) {
  sim.PutFile("C:\\WORK\\GODIR.EXE", "MZ");
  sim.PutFile("C:\\BIN\\GODIR.EXE", "MZ");
  sim.SetEnv("PATH", "C:\\BIN");
  EXPECT_EQ(Locate(), "GODIR.EXE");
}

TEST_F(DirTool, FirstPathEntryWinsInUpperCaseWithOneBackslash) {
  sim.PutFile("C:\\TOOLS\\GODIR.EXE", "MZ");
  sim.PutFile("C:\\BIN\\GODIR.EXE", "MZ");
  sim.SetEnv("PATH", "c:\\dos;c:\\tools\\;c:\\bin");
  EXPECT_EQ(Locate(), "C:\\TOOLS\\GODIR.EXE");
  sim.SetEnv("PATH", "c:\\bin;c:\\tools\\");
  EXPECT_EQ(Locate(), "C:\\BIN\\GODIR.EXE");
}

TEST_F(DirTool, DirectoryIsPassedOverSystemFileIsTaken) {
  std::filesystem::create_directories(sim.HostPath("C:\\WORK") + "/GODIR.EXE");
  std::filesystem::create_directories(sim.HostPath("C:\\BIN"));
  // A FIFO is a system entry to the DOS layer: found only with the full mask.
  ASSERT_EQ(mkfifo((sim.HostPath("C:\\BIN") + "/GODIR.EXE").c_str(), 0644), 0);
  sim.SetEnv("PATH", "C:\\BIN");
  EXPECT_EQ(Locate(), "C:\\BIN\\GODIR.EXE");
}

// 表 (95 5C) ends in a byte that looks like a backslash: the entry still
// gets one of its own before the name.
TEST_F(DirTool, PathEntryEndingInASecondByte5C) {
  sim.PutFile("C:\\\x95\x5c\\GODIR.EXE", "MZ");
  sim.SetEnv("PATH", "C:\\\x95\x5c");
  EXPECT_EQ(Locate(), "C:\\\x95\x5c\\GODIR.EXE");
}

TEST_F(DirTool, NothingFound) {
  EXPECT_EQ(Locate(), "");
  sim.SetEnv("PATH", "C:\\BIN;C:\\DOS");
  EXPECT_EQ(Locate(), "");
}

TEST_F(DirTool, EmptyEntrySearchesTheRoot) {
  sim.PutFile("C:\\GODIR.EXE", "MZ");
  for (const char* path : {"", "c:\\x;;c:\\y", ";"}) {
    sim.SetEnv("PATH", path);
    EXPECT_EQ(Locate(), "\\GODIR.EXE") << path;
  }
}

TEST_F(DirTool, PartsThatDoNotFitArePassedOver) {
  sim.PutFile("C:\\BIN\\GODIR.EXE", "MZ");
  // An entry too long for its 128 bytes; the rest of PATH is still searched.
  sim.SetEnv("PATH", "C:\\" + std::string(130, 'D') + ";C:\\BIN");
  EXPECT_EQ(Locate(), "C:\\BIN\\GODIR.EXE");
  // A joined path over 63 bytes, even though the file is there.
  std::string deep = "C:\\" + std::string(52, 'E');
  sim.PutFile(deep + "\\GODIR.EXE", "MZ");
  sim.SetEnv("PATH", deep);
  EXPECT_EQ(Locate(), "");
  // A PATH value too long for its copy: none of it is searched.
  sim.SetEnv("PATH", "C:\\BIN;" + std::string(250, 'P'));
  EXPECT_EQ(Locate(), "");
}

TEST(JoinPath, OneBackslashBetween) {
  struct {
    const char* dir;
    const char* name;
    const char* want;
    bool ok;
  } cases[] = {
      {"", "GODIR.EXE", "GODIR.EXE", true},
      {"C:\\BIN", "GODIR.EXE", "C:\\BIN\\GODIR.EXE", true},
      {"C:\\BIN\\", "GODIR.EXE", "C:\\BIN\\GODIR.EXE", true},
      {"\\", "GODIR.EXE", "\\GODIR.EXE", true},
      {"C:\\\x95\x5c", "GODIR.EXE", "C:\\\x95\x5c\\GODIR.EXE", true},
      {"C:\\123456789012345678901234567890123456789012345678901", "GODIR.EXE", "", false},
      {"C:\\12345678901234567890123456789012345678901234567890", "GODIR.EXE",
       "C:\\12345678901234567890123456789012345678901234567890\\GODIR.EXE", true},
  };
  for (auto& k : cases) {
    char out[ko::kJoinedPathSize];
    EXPECT_EQ(ko::JoinPath(out, k.dir, k.name), k.ok) << k.dir;
    EXPECT_STREQ(out, k.want) << k.dir;
  }
}

}  // namespace
