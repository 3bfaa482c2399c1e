// The host platform: memory and the launcher's area, terminal output,
// the environment, the command interpreter, the absent hardware.
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host/host_platform.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

using test::HostFile;
using test::PutHostFile;

const uint16_t kSeg = 0x1A20;

class HostAreaTest : public ::testing::Test {
 protected:
  HostAreaTest() {
    std::string bytes(0x140, '\xEE');
    bytes[0x10] = 'P';
    PutHostFile(area, bytes);
    setenv("KO_LAUNCHER_AREA", ("1A20:" + area).c_str(), 1);
    platform = std::make_unique<HostPlatform>();
    unsetenv("KO_LAUNCHER_AREA");
  }

  test::TempFolder tmp;
  std::string area = tmp / "area.bin";
  std::unique_ptr<HostPlatform> platform;
};

TEST_F(HostAreaTest, TheAreaIsLoadedAndEveryWriteIntoItReachesTheFileAtOnce) {
  HostPlatform& p = *platform;
  EXPECT_EQ(p.memory->Peek8(FarPtr(kSeg, 0x10)), 'P');
  EXPECT_EQ(p.memory->Peek8(FarPtr(kSeg, 0x80)), 0xEE);

  p.memory->FarWrite(FarPtr(kSeg, 0x80), "\x05/C ab", 6);
  p.memory->Poke8(FarPtr(kSeg + 8, 0x06), 0);  // 1A28:0006 is 1A20:0086
  p.memory->Poke16(FarPtr(kSeg, 0x13E), 0x4241);
  p.memory->FarWrite(FarPtr(kSeg, 0x13F), "XYZ", 3);  // only its first byte is in the area
  p.memory->FarWrite(FarPtr(kSeg + 0x20, 0), "out", 3);
  p.memory->FarMove(FarPtr(kSeg, 0x90), FarPtr(kSeg, 0x81), 3);

  std::string want(0x140, '\xEE');
  want[0x10] = 'P';
  want.replace(0x80, 7, std::string("\x05/C ab\0", 7));
  want.replace(0x90, 3, "/C ");
  want[0x13E] = 'A';
  want[0x13F] = 'X';
  EXPECT_EQ(HostFile(area), want);
  EXPECT_EQ(p.memory->Peek8(FarPtr(kSeg, 0x140)), 'Y') << "memory beyond the area is written";
}

TEST(HostArea, AMalformedSettingAttachesNothing) {
  FarMemory m;
  EXPECT_FALSE(m.AttachArea("1A20"));
  EXPECT_FALSE(m.AttachArea("XYZ:/tmp"));
  EXPECT_FALSE(m.AttachArea("12345:/tmp/x"));
  EXPECT_FALSE(m.AttachArea("1A20:/no/such/file"));
}

TEST(HostMemory, RealModeAddressing) {
  FarMemory m;
  EXPECT_EQ(m.Peek8(FarPtr(0x0040, 0x004A)), 80);
  EXPECT_EQ(m.Peek16(FarPtr(0x0000, 0x044A)), 80);
  EXPECT_EQ(m.Peek8(FarPtr(0x0000, 0x0501)), 0);

  m.Write(FarPtr(0x3000, 0xFFFE), "abcd", 4);  // the offset wraps inside its segment
  EXPECT_EQ(m.Peek8(FarPtr(0x3000, 0xFFFF)), 'b');
  EXPECT_EQ(m.Peek8(FarPtr(0x3000, 0x0000)), 'c');
  EXPECT_EQ(m.Peek16(FarPtr(0x3000, 0xFFFF)), ('c' << 8) | 'b');
  char back[5] = {};
  m.Read(FarPtr(0x3000, 0xFFFE), back, 4);
  EXPECT_STREQ(back, "abcd");
  m.Write(FarPtr(0xFFFF, 0xFFF0), "top", 3);
  EXPECT_EQ(m.Peek8(FarPtr(0xFFFF, 0xFFF2)), 'p');

  m.Write(FarPtr(0x4000, 0), "xy", 2);
  m.Move(FarPtr(0x4000, 1), FarPtr(0x4000, 0), 4);  // upwards, as a string move
  m.Read(FarPtr(0x4000, 0), back, 5);
  EXPECT_EQ(std::string(back, 5), "xxxxx");
}

TEST(HostMemory, FarBlocksDoNotOverlapAndComeBack) {
  FarMemory m;
  uint16_t a = m.Alloc(0x100), b = m.Alloc(0x800), c = m.Alloc(1);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  ASSERT_NE(c, 0);
  EXPECT_GE(a, 0x2000);
  EXPECT_GE(b, a + 0x100);
  EXPECT_GE(c, b + 0x800);
  EXPECT_EQ(m.BlocksInUse(), 3);
  m.Free(a);
  EXPECT_EQ(m.Alloc(0x80), a);
  EXPECT_EQ(m.Alloc(0xF000), 0) << "more than conventional memory holds";
  m.Free(b);
  m.Free(c);
  m.Free(a);
  EXPECT_EQ(m.BlocksInUse(), 0);
}

TEST(HostTerminal, BytesPassUnchangedOrConvertToUtf8) {
  struct Case {
    int convert;
    std::vector<std::string> writes;
    std::string shown;
  } cases[] = {
      {0, {"\x82\xA0", "\x1B[7m\x95\x5C\r\n"}, "\x82\xA0\x1B[7m\x95\x5C\r\n"},
      {1, {"\x82\xA0", "\x1B[7m\x95\x5C\r\n"}, "\xE3\x81\x82\x1B[7m\xE8\xA1\xA8\r\n"},
      {1, {"a\x82", "\xA0z"}, "a\xE3\x81\x82z"},
      {1, {"\xB1", "\x80"}, "\xEF\xBD\xB1\xEF\xBF\xBD"},
      {1, {"x\x82"}, "x\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
      TerminalWriter w(fds[1], c.convert);
      for (const std::string& s : c.writes) EXPECT_TRUE(w.Write(s.data(), s.size()));
    }
    close(fds[1]);
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    close(fds[0]);
    EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), c.shown) << c.writes[0];
  }
}

// Standard error redirected to a file while a platform is built and used.
TEST(HostPlatformTest, StandardErrorToAFileGetsTheBytesAsWritten) {
  test::TempFolder tmp;
  std::string file = tmp / "err.bin";
  fflush(stderr);
  int saved = dup(2);
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, 2);
  close(fd);
  uint16_t info = 0xFFFF;
  {
    HostPlatform p;
    p.files->Write(kStdErr, "\x8A\xBF\x8E\x9A\n", 5);
    p.console->FastConsoleOut(0x82);
    p.console->FastConsoleOut(0xA0);
    p.files->IoctlDeviceInfo(kStdErr, &info);
  }
  dup2(saved, 2);
  close(saved);
  EXPECT_EQ(HostFile(file), "\x8A\xBF\x8E\x9A\n\x82\xA0");
  EXPECT_EQ(info & 0x80, 0) << "redirected to a file";
}

TEST(HostPlatformTest, EnvironmentValuesFitOrSaySo) {
  HostPlatform p;
  setenv("KO_TEST_VALUE", "abc", 1);
  char out[8] = "zzzzzzz";
  EXPECT_EQ(p.process->GetEnv("KO_TEST_VALUE", out, 4), 3);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(p.process->GetEnv("KO_TEST_VALUE", out, 3), -2);
  unsetenv("KO_TEST_VALUE");
  EXPECT_EQ(p.process->GetEnv("KO_TEST_VALUE", out, 8), -1);
  // Set but empty is unset, as DOS keeps no empty variable.
  setenv("KO_TEST_VALUE", "", 1);
  EXPECT_EQ(p.process->GetEnv("KO_TEST_VALUE", out, 8), -1);
  unsetenv("KO_TEST_VALUE");
}

// A TMP beginning with '/' is a host folder, shown as its DOS path.
TEST(HostPlatformTest, TmpAsAHostFolder) {
  HostPlatform p;
  const char* tmp = getenv("TMP");
  std::string saved = tmp ? tmp : "";
  char out[68];
  for (const char* v : {"/usr/lib", "/usr/lib/"}) {
    setenv("TMP", v, 1);
    EXPECT_EQ(p.process->GetEnv("TMP", out, sizeof out), 10) << v;
    EXPECT_STREQ(out, "C:\\USR\\LIB") << v;
  }
  setenv("TMP", "C:/usr", 1);
  EXPECT_EQ(p.process->GetEnv("TMP", out, sizeof out), 6);
  EXPECT_STREQ(out, "C:/usr");
  if (tmp) {
    setenv("TMP", saved.c_str(), 1);
  } else {
    unsetenv("TMP");
  }
}

// Without COMSPEC the commands go through the DOS-style interpreter (no
// shell); COMSPEC names another, which gets "/C" and the line.
TEST(HostPlatformTest, CommandsRunThroughTheInterpreterOrComspec) {
  test::TempFolder tmp;
  HostPlatform p;
  const char* comspec = getenv("COMSPEC");
  std::string saved = comspec ? comspec : "";
  unsetenv("COMSPEC");
  PutHostFile(tmp / "seven", "#!/bin/sh\nexit 7\n");
  chmod((tmp / "seven").c_str(), 0755);
  EXPECT_EQ(p.process->RunCommand(("echo ran $(x) > " + tmp / "out.txt").c_str()), 0);
  EXPECT_EQ(HostFile(tmp / "out.txt"), "ran $(x)\n");
  EXPECT_EQ(p.process->RunCommand((tmp / "SEVEN").c_str()), 7);
  EXPECT_EQ(p.process->RunCommand("exit 7"), 127) << "no shell: exit is no program";
  setenv("COMSPEC", (tmp / "no-such-shell").c_str(), 1);
  // An interpreter that cannot be started: -1, which the program reports.
  EXPECT_EQ(p.process->RunCommand("true"), -1);
  PutHostFile(tmp / "rec", "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$(dirname \"$0\")/rec.txt\"\nexit 4\n");
  chmod((tmp / "rec").c_str(), 0755);
  setenv("COMSPEC", (tmp / "rec").c_str(), 1);
  EXPECT_EQ(p.process->RunCommand("vane \"a b\" > x"), 4);
  EXPECT_EQ(HostFile(tmp / "rec.txt"), "[/C][vane \"a b\" > x]");
  if (comspec) {
    setenv("COMSPEC", saved.c_str(), 1);
  } else {
    unsetenv("COMSPEC");
  }
}

TEST(HostPlatformTest, AnIbmPcAtWithoutTheOtherHardware) {
  HostPlatform p;
  uint8_t mode = 0, columns = 0;
  EXPECT_TRUE(p.video->VideoGetMode(&mode, &columns));
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(columns, 80);
  EXPECT_EQ(p.video->VideoDosVBuffer(), FarPtr());
  EXPECT_EQ(p.memory->Peek8(FarPtr(0x40, 0x4A)), 80);
  uint8_t row, col;
  EXPECT_FALSE(p.video->VideoGetCursor(&row, &col));
  uint16_t ax = 0;
  EXPECT_EQ(p.ports->InPort8(0x60), 0xFF);
  EXPECT_EQ(p.ports->InPort16(0x20E), 0xFFFF);
  EXPECT_EQ(p.process->GetVector(0x90), FarPtr());
  EXPECT_EQ(p.process->GetVector(0x67), FarPtr());
  EXPECT_NE(p.fmp->FmpHookOffset(), p.process->GetVector(p.fmp->FmpHookedInterrupt()).off);  // no FMP hook
  EXPECT_EQ(p.memory->NearOffset(&ax), 0);
  EXPECT_LT(p.files->Open("EMMXXXX0", kOpenRead), 0);
}

TEST(HostPlatformTest, FilesAndCurrentDirectoryFollowTheHost) {
  test::TempFolder tmp;
  PutHostFile(tmp / "Sub/File.txt", "hello");
  char old[4096];
  ASSERT_TRUE(getcwd(old, sizeof old));
  ASSERT_EQ(chdir((tmp / "Sub").c_str()), 0);
  const char* drive_c = getenv("DOSDRIVE_C");
  std::string saved = drive_c ? drive_c : "";
  setenv("DOSDRIVE_C", tmp.path().c_str(), 1);
  {
    HostPlatform p;
    char dir[64];
    EXPECT_EQ(p.files->CurrentDrive(), 2);
    ASSERT_EQ(p.files->CurrentDir(0, dir), 0);
    EXPECT_STREQ(dir, "SUB");
    int16_t h = p.files->Open("file.TXT", kOpenRead);
    ASSERT_GE(h, 5);
    char buf[8];
    EXPECT_EQ(p.files->Read(h, buf, sizeof buf), 5);
    EXPECT_EQ(p.files->Close(h), 0);
  }
  if (drive_c) {
    setenv("DOSDRIVE_C", saved.c_str(), 1);
  } else {
    unsetenv("DOSDRIVE_C");
  }
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
}  // namespace ko::host
