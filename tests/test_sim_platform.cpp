// The simulated machine's base: files on C:, environment, captured output,
// the run that ends through Exit, far memory and the command interpreter.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sim/sim_platform.h"

namespace ko::sim {
namespace {

TEST(SimPlatform, CDriveIsATempFolderRemovedWithTheMachine) {
  std::string root;
  {
    SimPlatform p;
    root = p.Root();
    p.PutFile("C:\\WORK\\A.TAG", "x\r\n");
    EXPECT_TRUE(p.FileExists("c:\\work\\a.tag"));
    EXPECT_EQ(p.GetFile("C:\\WORK\\A.TAG"), "x\r\n");
    EXPECT_EQ(p.HostPath("C:\\WORK\\A.TAG"), root + "/WORK/A.TAG");
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(SimPlatform, FilesThroughThePlatform) {
  SimPlatform p;
  int16_t h = p.Create("C:\\OUT.TXT");
  ASSERT_GE(h, 3);
  EXPECT_EQ(p.Write(h, "abc", 3), 3);
  EXPECT_EQ(p.Close(h), 0);
  EXPECT_EQ(p.GetFile("C:\\OUT.TXT"), "abc");
  EXPECT_LT(p.Open("C:\\MISSING.TXT", kOpenRead), 0);
}

TEST(SimPlatform, CurrentDirectoryIsCreated) {
  SimPlatform p;
  EXPECT_EQ(p.CurrentDrive(), 2);
  p.SetCurrentDir("C:\\WORK\\SRC");
  EXPECT_TRUE(std::filesystem::is_directory(p.Root() + "/WORK/SRC"));
  char dir[64];
  ASSERT_EQ(p.CurrentDir(0, dir), 0);
  EXPECT_STREQ(dir, "WORK\\SRC");
}

TEST(SimPlatform, Environment) {
  SimPlatform p;
  char buf[8];
  EXPECT_EQ(p.GetEnv("TMP", buf, sizeof buf), -1);
  p.SetEnv("TMP", "C:\\TMP");
  EXPECT_EQ(p.GetEnv("TMP", buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "C:\\TMP");
  EXPECT_EQ(p.GetEnv("TMP", buf, 6), -2);
  p.UnsetEnv("TMP");
  EXPECT_EQ(p.GetEnv("TMP", buf, sizeof buf), -1);
}

TEST(SimPlatform, OutputStreamsAndConsoleOrder) {
  SimPlatform p;
  p.Write(kStdOut, "out", 3);
  p.Write(kStdErr, "e1", 2);
  p.FastConsoleOut('x');
  p.Write(kStdErr, "e2", 2);
  EXPECT_EQ(p.Stdout(), "out");
  EXPECT_EQ(p.Stderr(), "e1e2");
  EXPECT_EQ(p.ConsoleBytes(), "e1xe2");
  p.ClearOutput();
  EXPECT_EQ(p.ConsoleBytes(), "");
}

TEST(SimPlatform, RunReturnsTheExitCode) {
  SimPlatform p;
  EXPECT_EQ(p.Run([&] { p.Exit(3); }), 3);
  EXPECT_EQ(p.Run([] {}), -1);
}

TEST(SimPlatform, RunEndsWhenTheProgramWaitsForKeysNeverQueued) {
  SimPlatform p;
  EXPECT_EQ(p.Run([&] {
    while (p.DirectConsoleInput() < 0) {
    }
  }),
            SimPlatform::kRunOutOfInput);
  EXPECT_TRUE(p.InputExhausted());
  EXPECT_EQ(p.Run([&] { p.ConsoleInputNoEcho(); }), SimPlatform::kRunOutOfInput);
}

TEST(SimPlatform, BreakHandlerRunsOnCtrlC) {
  SimPlatform p;
  struct Arg {
    SimPlatform* p;
  } arg{&p};
  p.SetBreakHandler([](void* a) { static_cast<Arg*>(a)->p->Exit(0); }, &arg);
  EXPECT_EQ(p.Run([&] { p.PressCtrlC(); }), 0);
  p.IgnoreBreak();
  EXPECT_EQ(p.Run([&] { p.PressCtrlC(); }), -1);
}

TEST(SimPlatform, CommandsAreRecordedAndHooked) {
  SimPlatform p;
  EXPECT_EQ(p.RunCommand("dir"), 0);
  p.on_command = [](const std::string& line) { return int16_t(line == "fail" ? 1 : 0); };
  EXPECT_EQ(p.RunCommand("fail"), 1);
  EXPECT_EQ(p.commands, (std::vector<std::string>{"dir", "fail"}));
}

TEST(SimPlatform, FarMemoryBlocksAndAccess) {
  SimPlatform p;
  uint16_t a = p.FarAlloc(0x100);
  uint16_t b = p.FarAlloc(0x10);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_GE(b, a + 0x100);
  EXPECT_EQ(p.FarBlocksInUse(), 2);
  p.Poke16(FarPtr(a, 0xFFFF), 0x1234);
  EXPECT_EQ(p.Peek8(FarPtr(a, 0xFFFF)), 0x34);
  EXPECT_EQ(p.Peek8(FarPtr(a, 0)), 0x12);  // the offset wraps inside the segment
  p.FarWrite(FarPtr(b, 0), "hello", 5);
  p.FarMove(FarPtr(b, 1), FarPtr(b, 0), 4);  // upwards from the start
  char got[5];
  p.FarRead(FarPtr(b, 0), got, 5);
  EXPECT_EQ(std::string(got, 5), "hhhhh");
  p.FarFree(a);
  p.FarFree(a);
  EXPECT_EQ(p.FarBlocksInUse(), 1);
  EXPECT_EQ(p.InvalidFarFrees(), 1);
  p.FailFarAlloc(true);
  EXPECT_EQ(p.FarAlloc(1), 0);
  EXPECT_EQ(p.FarAlloc(0xA000), 0);
}

// Adding to a far pointer moves its offset modulo 64 KB, as the 8086 does:
// past FFFFh it comes round to the start of the same segment, never into
// the next 64 KB of memory.
TEST(SimPlatform, FarPointerStepsStayInTheirSegment) {
  const uint16_t kSeg = 0x3000;
  struct Case {
    uint16_t from, add, reached;
  } cases[] = {{0xFFF8, 0x0010, 0x0008}, {0x0001, 0xFFFF, 0x0000}, {0x8000, 0x8000, 0x0000}, {0x1234, 0x0100, 0x1334}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.from);
    SimPlatform p;
    uint8_t* mem = p.Memory();
    uint32_t in_segment = kSeg * 16u + k.reached, carried = in_segment + 0x10000;
    memcpy(mem + in_segment, "same", 4);
    memcpy(mem + carried, "next", 4);
    FarPtr step = FarPtr(kSeg, k.from) + k.add;
    EXPECT_EQ(step, FarPtr(kSeg, k.reached));
    char got[4];
    p.FarRead(step, got, 4);
    EXPECT_EQ(std::string(got, 4), "same");
    FarPtr stepped(kSeg, k.from);
    stepped += k.add;
    EXPECT_EQ(p.Peek8(stepped), 's');
    p.FarMove(FarPtr(kSeg, k.from) + uint16_t(k.add + 4), FarPtr(kSeg, k.from) + k.add, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mem + in_segment + 4), 4), "same");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mem + carried + 4), 4), std::string(4, '\0'));
  }
}
TEST(SimPlatform, FarAllocFailsWhenTheArenaIsFull) {
  SimPlatform p;
  EXPECT_NE(p.FarAlloc(0x8000), 0);
  EXPECT_EQ(p.FarAlloc(0x1001), 0);
  EXPECT_NE(p.FarAlloc(0x1000), 0);
}

TEST(SimPlatform, DefaultMachineIsAnIbmAtWithoutDosV) {
  SimPlatform p;
  EXPECT_EQ(p.Peek8(FarPtr(0x40, 0x4A)), 80);
  uint8_t mode = 0, columns = 0;
  EXPECT_TRUE(p.VideoGetMode(&mode, &columns));
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(columns, 80);
  EXPECT_EQ(p.VideoDosVBuffer(), FarPtr());
}

}  // namespace
}  // namespace ko::sim
