// build/launcher with a stand-in program that writes records into the
// area file it is lent.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "test_host_support.h"

namespace ko::host {
namespace {

using test::HostFile;
using test::PutHostFile;

struct Result {
  int code;
  std::string out, err;
};

class HostLauncherTest : public ::testing::Test {
 protected:
  HostLauncherTest() {
    // The stand-in: checks the "*" switch and the area setting, puts the
    // bytes of handoff.bin (when present) at offset 0080h, notes its
    // arguments and the area file, and ends with the code in code.txt.
    PutHostFile(prog,
                "#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                "[ \"$1\" = '-*AJB@' ] || exit 90\n"
                "[ \"${KO_LAUNCHER_AREA%%:*}\" = 1A20 ] || exit 91\n"
                "area=${KO_LAUNCHER_AREA#*:}\n"
                "[ \"$(wc -c < \"$area\")\" -eq 320 ] || exit 92\n"
                "ls -l /proc/$$/fd | grep -q launcher-area && exit 93\n"
                "echo \"$area\" > \"$d/area-path.txt\"\n"
                "shift; echo \"$*\" > \"$d/args.txt\"\n"
                "[ -f \"$d/handoff.bin\" ] && dd if=\"$d/handoff.bin\" of=\"$area\" bs=1 seek=128 "
                "conv=notrunc 2>/dev/null\n"
                "exit $(cat \"$d/code.txt\" 2>/dev/null || echo 0)\n");
    chmod(prog.c_str(), 0755);
  }

  Result Launch(const std::string& mode, const std::string& handoff, const std::string& args = "",
                const std::string& env = "") {
    if (!handoff.empty()) PutHostFile(tmp / "handoff.bin", handoff);
    std::string cmd = env + std::string(KO_BUILD_DIR) + "/launcher " + mode + " " + prog + " " + args + " > " +
                      tmp / "out.txt" + " 2> " + tmp / "err.txt";
    int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, HostFile(tmp / "out.txt"), HostFile(tmp / "err.txt")};
  }

  test::TempFolder tmp;
  std::string prog = tmp / "prog.sh";
};

std::string Record(const std::string& text) { return std::string(1, char(text.size())) + text; }
const std::string kEnd(1, '\0');

TEST_F(HostLauncherTest, PrintShowsEachRecordAsOneLine) {
  struct Case {
    std::string handoff, out;
  } cases[] = {
      {Record("/C vane A:\\X.C -J1\r\n") + kEnd, "/C vane A:\\X.C -J1\n"},
      {Record("/c cd \x95\x5C") + Record("/c KO \"x\"") + kEnd + "junk", "/c cd \x95\x5C\n/c KO \"x\"\n"},
      {Record(std::string(190, 'a')) + kEnd, std::string(190, 'a') + "\n"},
      {kEnd, ""},
  };
  for (const Case& c : cases) {
    Result r = Launch("", c.handoff);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Launch("--print", c.handoff).out, c.out);
  }
}

TEST_F(HostLauncherTest, ArgumentsFollowTheSwitchAndTheAreaFileGoesAway) {
  Result r = Launch("--print", "", "RESULT.TAG 12 'two words'");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(HostFile(tmp / "args.txt"), "RESULT.TAG 12 two words\n");
  std::string area = HostFile(tmp / "area-path.txt");
  ASSERT_FALSE(area.empty());
  area.pop_back();
  EXPECT_FALSE(std::filesystem::exists(area));
}

// On a terminal the records' Shift-JIS shows as UTF-8; redirected, the
// bytes stay as they are (PrintShowsEachRecordAsOneLine).
TEST_F(HostLauncherTest, PrintShowsShiftJisAsUtf8OnATerminal) {
  PutHostFile(tmp / "handoff.bin", Record("/C vane C:\\\x8A\xBF\x8E\x9A.C -J1\r\n") + kEnd);
  auto [shown, code] = test::RunOnTerminal(1, {std::string(KO_BUILD_DIR) + "/launcher", "--print", prog});
  EXPECT_EQ(code, 0);
  EXPECT_NE(shown.find("/C vane C:\\\xE6\xBC\xA2\xE5\xAD\x97.C -J1"), std::string::npos) << shown;
}

TEST_F(HostLauncherTest, NothingHandedOffPrintsNothing) {
  Result r = Launch("--print", "");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST_F(HostLauncherTest, AListWithoutItsEndRecordIsReportedNotRun) {
  const std::string lists[] = {
      Record(std::string(200, 'a')),
      Record(std::string(94, 'a')) + Record(std::string(95, 'b')) + "\x01",
      Record(std::string(95, 'a')) + Record(std::string(95, 'b')),
  };
  for (const std::string& list : lists) {
    for (const char* mode : {"--print", "--run"}) {
      Result r = Launch(mode, list);
      EXPECT_EQ(r.code, 1) << mode;
      EXPECT_EQ(r.out, "") << mode;
      EXPECT_NE(r.err.find("no end record within 192 bytes"), std::string::npos) << mode;
    }
  }
  Result r = Launch("--print", Record(std::string(94, 'a')) + Record(std::string(95, 'b')) + kEnd);
  EXPECT_EQ(r.out, std::string(94, 'a') + "\n" + std::string(95, 'b') + "\n") << "the end record in the last byte";
}

TEST_F(HostLauncherTest, HexDumpsTheWholeList) {
  Result r = Launch("--hex", Record("/C vane A:\\X.C -J1\r\n") + kEnd);
  EXPECT_EQ(r.code, 0);
  std::string want =
      "0080: 14 2F 43 20 76 61 6E 65 20 41 3A 5C 58 2E 43 20\n"
      "0090: 2D 4A 31 0D 0A 00 EE EE EE EE EE EE EE EE EE EE\n";
  std::string ee = " EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE\n";
  for (const char* off : {"00A0:", "00B0:", "00C0:", "00D0:", "00E0:", "00F0:", "0100:", "0110:", "0120:", "0130:"})
    want += off + ee;
  EXPECT_EQ(r.out, want);
}

TEST_F(HostLauncherTest, RunKeepsADirectoryChangeForTheRecordsAfterIt) {
  std::filesystem::create_directory(tmp / "sub");
  std::string list = Record("/C cd " + tmp / "sub" + "\r\n") + Record("/c pwd > here.txt") +
                     Record("/C echo second >> here.txt\r\n") + kEnd;
  Result r = Launch("--run", list);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(HostFile(tmp / "sub/here.txt"), tmp / "sub" + "\nsecond\n");
}

// Each record goes to the DOS-style interpreter: its words reach the one
// program they name as they are, and no shell takes them for commands,
// substitutions or redirections.
TEST_F(HostLauncherTest, RunGivesEachWordToTheProgramAndNothingToAShell) {
  PutHostFile(tmp / "bin/rec",
              "#!/bin/sh\n{ echo call; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >>rec.txt\n");
  chmod((tmp / "bin/rec").c_str(), 0755);
  std::filesystem::create_directory(tmp / "Sub");
  std::string list = Record("/C REC A;B.C $(X).C `X`.C A&B.C \"A|B.C\" \"a b\" 'c'\r\n") + Record("/c cd SUB") +
                     Record("/c rec.exe \"it's\" >out.txt") + kEnd;
  Result r = Launch("--run", list, "", "cd " + tmp.path() + " && env -u COMSPEC PATH=" + tmp / "bin:$PATH ");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(HostFile(tmp / "rec.txt"), "call\nA;B.C\n$(X).C\n`X`.C\nA&B.C\nA|B.C\na b\n'c'\n");
  EXPECT_EQ(HostFile(tmp / "Sub/out.txt"), "");
  EXPECT_EQ(HostFile(tmp / "Sub/rec.txt"), "call\nit's\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Sub", "area-path.txt", "args.txt", "bin", "err.txt", "handoff.bin",
                                             "out.txt", "prog.sh", "rec.txt"}));
}

// A search chain whose search program writes through a redirection: with
// TMP=C:\tmp the tag file goes into the TMP folder of drive C: (no file
// named "C:tmpKOTMP.TAG" in the current folder, as a shell made of it),
// and KOJRUN finds it there and gives it its fix-up.
TEST_F(HostLauncherTest, RunWritesTheChainsTagFileThroughTheDriveMap) {
  std::filesystem::create_directory(tmp / "TMP");
  PutHostFile(tmp / "MAIN.C", "int x;\nint main(void)\n");
  std::string list =
      Record("/c grep -n \"main\" MAIN.C>C:\\tmp\\KOTMP.TAG") + Record("/c KOJRUN C:\\tmp\\KOTMP.TAG 1") + kEnd;
  std::string env = "cd " + tmp.path() + " && env -u COMSPEC DOSDRIVE_C=" + tmp.path() + " TMP='C:\\tmp' ";
  Result r = Launch("--run", list, "", env);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(HostFile(tmp / "TMP/KOTMP.TAG"), "2:int main(void)\n\x1A" + std::string(28, '\n'));
  EXPECT_TRUE(std::filesystem::exists(tmp / "TMP/KOTMP.KOJ"));
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_EQ(e.path().filename().string().find("KOTMP"), std::string::npos) << e.path();
}

TEST_F(HostLauncherTest, TheProgramsExitCodeComesThrough) {
  PutHostFile(tmp / "code.txt", "5");
  for (const char* mode : {"--print", "--hex", "--run"}) {
    Result r = Launch(mode, Record("/c true") + kEnd);
    EXPECT_EQ(r.code, 5) << mode;
  }
  EXPECT_EQ(Launch("--print", Record("/c x") + kEnd).out, "/c x\n");
}

TEST_F(HostLauncherTest, UsageAndAMissingProgram) {
  std::string launcher = std::string(KO_BUILD_DIR) + "/launcher";
  EXPECT_EQ(WEXITSTATUS(system((launcher + " 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(system((launcher + " --bogus x 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(system((launcher + " " + tmp / "missing" + " 2>/dev/null").c_str())), 127);
}

// The first record that fails ends the run with its code and a message
// naming it; the records after it (which rely on it) are not run.
TEST_F(HostLauncherTest, RunStopsAtTheFirstRecordThatFails) {
  PutHostFile(tmp / "rec.sh", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/ran.txt\"\nexit \"$2\"\n");
  chmod((tmp / "rec.sh").c_str(), 0755);
  const std::string rec = "/C " + tmp / "rec.sh";
  struct Case {
    std::string name;
    std::string list;
    int code;
    std::string ran;
    std::string message;
  } cases[] = {
      {"all succeed", Record(rec + " a 0") + Record(rec + " b 0") + kEnd, 0, "a\nb\n", ""},
      {"a search that failed", Record(rec + " a 3") + Record(rec + " b 0") + kEnd, 3, "a\n",
       "record 1 (" + rec + " a 3) failed with exit code 3; the records after it were not run"},
      {"a failed CD", Record("/C CD \\NO\\SUCH") + Record(rec + " b 0") + kEnd, 1, "", "record 1"},
      {"an unmapped drive", Record("/C Q:") + Record(rec + " b 0") + kEnd, 1, "", "record 1"},
      {"the editor cannot start", Record(rec + " a 0") + Record("/C NOSUCHEDITOR X.C") + kEnd, 127, "a\n",
       "record 2 (/C NOSUCHEDITOR X.C) failed with exit code 127\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(tmp / "ran.txt");
    Result r = Launch("--run", c.list);
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_EQ(HostFile(tmp / "ran.txt"), c.ran) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

// The message naming a failed record shows its Shift-JIS as UTF-8 on a
// terminal.
TEST_F(HostLauncherTest, AFailedRecordIsNamedInTheTerminalsEncoding) {
  PutHostFile(tmp / "handoff.bin", Record("/C NOSUCH \x8A\xBF\x8E\x9A.C\r\n") + kEnd);
  auto [shown, code] = test::RunOnTerminal(2, {std::string(KO_BUILD_DIR) + "/launcher", "--run", prog});
  EXPECT_EQ(code, 127);
  EXPECT_NE(shown.find("record 1 (/C NOSUCH \xE6\xBC\xA2\xE5\xAD\x97.C) failed"), std::string::npos) << shown;
}

TEST_F(HostLauncherTest, OutputThatCannotBeWrittenIsAFailure) {
  std::string launcher = std::string(KO_BUILD_DIR) + "/launcher";
  PutHostFile(tmp / "handoff.bin", Record("/c x") + kEnd);
  for (const char* mode : {"--print", "--hex"}) {
    std::string cmd = launcher + " " + mode + " " + prog + " > /dev/full 2> " + tmp / "err.txt";
    EXPECT_EQ(WEXITSTATUS(system(cmd.c_str())), 1) << mode;
    EXPECT_NE(HostFile(tmp / "err.txt").find("cannot write"), std::string::npos) << mode;
  }
}

// PROGRAM is lent the launcher's own segment: another one in its arguments
// would send the hand-off where nobody reads it.
TEST_F(HostLauncherTest, ASegmentOfItsOwnAmongTheArgumentsIsRefused) {
  PutHostFile(tmp / "handoff.bin", Record("/c x") + kEnd);
  for (const char* arg : {"-*@@@@", "/*AJBA", "-*"}) {
    Result r = Launch("--print", "", std::string(arg) + " X.TAG 1");
    EXPECT_EQ(r.code, 2) << arg;
    EXPECT_NE(r.err.find("hand-off segment"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "args.txt")) << "PROGRAM was not run";
  }
}

// However the launcher ends, its area file goes with it.
TEST_F(HostLauncherTest, TheAreaFileGoesAwayOnHangupAndTerminate) {
  PutHostFile(tmp / "slow.sh",
              "#!/bin/sh\necho \"${KO_LAUNCHER_AREA#*:}\" > \"$(dirname \"$0\")/area-path.txt\"\n"
              "exec sleep 30\n");
  chmod((tmp / "slow.sh").c_str(), 0755);
  for (int sig : {SIGHUP, SIGTERM}) {
    std::filesystem::remove(tmp / "area-path.txt");
    pid_t pid = fork();
    if (pid == 0) {
      setenv("TMPDIR", tmp.path().c_str(), 1);
      execl((std::string(KO_BUILD_DIR) + "/launcher").c_str(), "launcher", (tmp / "slow.sh").c_str(), nullptr);
      _exit(126);
    }
    std::string area;
    for (int i = 0; i < 5000 && area.empty(); ++i) {
      area = HostFile(tmp / "area-path.txt");
      usleep(1000);
    }
    ASSERT_FALSE(area.empty());
    area.pop_back();
    ASSERT_TRUE(std::filesystem::exists(area));
    kill(pid, sig);
    int status;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig);
    EXPECT_FALSE(std::filesystem::exists(area)) << strsignal(sig);
  }
}

}  // namespace
}  // namespace ko::host
