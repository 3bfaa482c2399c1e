// Host arguments in DOS form, and the start of a program through
// RunDosProgram (its own path, its arguments, its exit code).
#include <gtest/gtest.h>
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
  for (const Case& c : cases) EXPECT_EQ(DosArgument(fs, c.arg), c.dos) << c.arg;

  fs.MapDrive('C', tmp / "c");
  EXPECT_EQ(DosArgument(fs, "/usr/x"), "\\usr\\x") << "no drive holds it";
}

// The entry of the program started below: writes what it was given to
// the host file named by KO_TEST_OUT and ends with the code in KO_TEST_CODE.
int RecordingEntry(Platform& p, int argc, char** argv) {
  FILE* f = fopen(getenv("KO_TEST_OUT"), "w");
  for (int i = 0; i < argc; ++i) fprintf(f, "%s\n", argv[i]);
  char dir[64] = "?";
  p.CurrentDir(0, dir);
  fprintf(f, "drive %c dir %s\n", 'A' + p.CurrentDrive(), dir);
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
  EXPECT_EQ(test::HostFile(out), self_dos + "\n-L\nsub\\x.c\nC:\\TMP\\Y.TAG\n/FAST\ndrive C dir " +
                                     cwd_dos + "\n");
}

}  // namespace
}  // namespace ko::host
