// Host arguments in DOS form, and the start of a program through
// RunDosProgram (its own path, its arguments, its exit code).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/host_platform.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

TEST(HostArgs, ArgumentsTakeTheirDosForm) {
  test::TempFolder tmp;
  DosFileSystem fs;
  fs.MapDrive('D', tmp / "d");
  struct Case {
    std::string arg, dos;
  } cases[] = {
      {"-fast", "-fast"},
      {"-x/y/z", "-x/y/z"},
      {"/FAST", "/FAST"},
      {"/", "/"},
      {"", ""},
      {"RESULT.TAG", "RESULT.TAG"},
      {"12+", "12+"},
      {"examples/plain.tag", "examples\\plain.tag"},
      {"a/b/", "a\\b\\"},
      {"./x.tag", ".\\x.tag"},
      {"/tmp/X.TAG", "C:\\TMP\\X.TAG"},
      {"/usr/local/../bin/ls", "C:\\USR\\BIN\\LS"},
      {tmp / "d/src/main.c", "D:\\SRC\\MAIN.C"},
  };
  for (const Case& c : cases) {
    std::string dos;
    EXPECT_TRUE(DosArgument(fs, c.arg, &dos)) << c.arg;
    EXPECT_EQ(dos, c.dos) << c.arg;
  }

  fs.MapDrive('C', tmp / "c");
  std::string dos;
  EXPECT_FALSE(DosArgument(fs, "/usr/x", &dos)) << "no drive holds it: " << dos;
  EXPECT_TRUE(DosArgument(fs, tmp / "c/x", &dos));
  EXPECT_EQ(dos, "C:\\X");
}

// The entry of the program started below: writes what it was given to
// the host file named by KO_TEST_OUT and ends with the code in KO_TEST_CODE.
int RecordingEntry(Platform& p, int argc, char** argv) {
  FILE* f = fopen(getenv("KO_TEST_OUT"), "w");
  for (int i = 0; i < argc; ++i) fprintf(f, "%s\n", argv[i]);
  char dir[64] = "?";
  p.files->CurrentDir(0, dir);
  fprintf(f, "drive %c dir %s\n", 'A' + p.files->CurrentDrive(), dir);
  fclose(f);
  return atoi(getenv("KO_TEST_CODE"));
}

TEST(HostArgs, RunDosProgramGivesDosArgumentsAndEndsWithTheEntrysCode) {
  test::TempFolder tmp;
  std::string out = tmp / "args.txt";
  std::string exe = std::filesystem::canonical("/proc/self/exe");
  std::string self_dos = test::DosPathOnC(exe);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("KO_TEST_OUT", out.c_str(), 1);
    setenv("KO_TEST_CODE", "7", 1);
    unsetenv("DOSDRIVE_C");
    if (chdir(tmp.path().c_str()) != 0) _exit(99);
    const char* argv[] = {"prog", "-L", "sub/x.c", "/tmp/Y.TAG", "/FAST", nullptr};
    RunDosProgram(5, const_cast<char**>(argv), RecordingEntry);
    _exit(98);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  std::string cwd_dos = test::DosPathOnC(tmp.path()).substr(3);
  EXPECT_EQ(test::HostFile(out), self_dos + "\n-L\nsub\\x.c\nC:\\TMP\\Y.TAG\n/FAST\ndrive C dir " + cwd_dos + "\n");
}

// With C: mapped to a folder that does not hold the program, its own
// folder gets a drive of its own; a host path no drive holds is refused.
TEST(HostArgs, TheProgramsFolderGetsADriveAndPathsOutsideEveryDriveAreRefused) {
  test::TempFolder tmp;
  std::string out = tmp / "args.txt";
  std::string exe = std::filesystem::canonical("/proc/self/exe");
  for (bool outside : {false, true}) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("KO_TEST_OUT", out.c_str(), 1);
      setenv("KO_TEST_CODE", "0", 1);
      for (char d = 'A'; d <= 'Z'; ++d) unsetenv((std::string("DOSDRIVE_") + d).c_str());
      setenv("DOSDRIVE_C", tmp.path().c_str(), 1);
      if (chdir(tmp.path().c_str()) != 0) _exit(99);
      int err = open((tmp / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      std::string arg = outside ? "/usr/share/x.tag" : tmp / "x.tag";
      const char* argv[] = {"prog", arg.c_str(), nullptr};
      RunDosProgram(2, const_cast<char**>(argv), RecordingEntry);
      _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (outside) {
      EXPECT_EQ(WEXITSTATUS(status), 1);
      EXPECT_NE(test::HostFile(tmp / "err.txt").find("/usr/share/x.tag: no DOS drive holds this path"),
                std::string::npos)
          << test::HostFile(tmp / "err.txt");
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << test::HostFile(tmp / "err.txt");
    std::string name = exe.substr(exe.rfind('/') + 1);
    for (char& ch : name) ch = (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
    EXPECT_EQ(test::HostFile(out), "Z:\\" + name + "\nC:\\X.TAG\ndrive C dir \n");
    std::filesystem::remove(out);
  }
}

}  // namespace
}  // namespace ko::host
