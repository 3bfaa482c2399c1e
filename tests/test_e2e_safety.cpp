// The host edition against a hostile or broken environment: names in a tag
// file that a shell would run or redirect, links planted in TMP, closed
// standard streams, a closed pipe, a lent area that cannot be used, FIFOs
// and devices as input files, a command interpreter that cannot start,
// tag-file times the DOS stamp cannot hold, jumps at once and signals in
// the middle of a jump.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/exe_fixtures.h"
#include "support/host_edition.h"
#include "support/tag_jump_sim.h"
#include "test_faults_support.h"
#include "test_host_support.h"

extern char** environ;

namespace ko::test {
namespace {

namespace fs = std::filesystem;
using host::test::HostFile;
using host::test::PutHostFile;

enum : size_t { kAreaFileSize = 0x140, kAreaOffset = 0x80, kSingleEnd = 0xFA };

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Bin(const std::string& program) { return std::string(KO_BUILD_DIR) + "/" + program; }

struct ShResult {
  int exit;
  std::string out, err;
};

// A shell command in folder, bounded in time (124: it had to be stopped).
ShResult Sh(const std::string& folder, const std::string& command) {
  std::string io = folder + "/.io";
  fs::create_directories(io);
  std::string cmd = "cd " + Quote(folder) + " && timeout 60 sh -c " + Quote(command) + " >" + Quote(io + "/out") +
                    " 2>" + Quote(io + "/err");
  int status = system(cmd.c_str());
  ShResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, HostFile(io + "/out"), HostFile(io + "/err")};
  fs::remove_all(io);
  return r;
}

// The environment of a run on drive C: = folder.
std::string Env(const std::string& folder, const std::string& more = "") {
  return "env -u TMP -u COMSPEC DOSDRIVE_C=" + Quote(folder) + " TMP='C:\\TMP' " + more + " ";
}

// A modification time of the local calendar, with nanoseconds.
struct timespec LocalTime(int y, int mo, int d, int h, int mi, int s, long ns, int dst = -1) {
  struct tm tm = {};
  tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d;
  tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s, tm.tm_isdst = dst;
  return {mktime(&tm), ns};
}

void SetMTime(const std::string& path, struct timespec t) {
  struct timespec ts[2] = {{0, UTIME_OMIT}, t};
  utimensat(AT_FDCWD, path.c_str(), ts, 0);
}

struct timespec MTime(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mtim;
}

#define EXPECT_SAME_TIME(a, b)           \
  do {                                   \
    EXPECT_EQ((a).tv_sec, (b).tv_sec);   \
    EXPECT_EQ((a).tv_nsec, (b).tv_nsec); \
  } while (0)

class E2eSafety : public testing::Test {
 protected:
  host::test::TempFolder root;
  void SetUp() override { fs::create_directories(root / "TMP"); }

  // A lent area file of 0x140 bytes of the launcher's pattern.
  std::string NewArea() {
    PutHostFile(root / "AREA.BIN", std::string(kAreaFileSize, '\xEE'));
    return "KO_LAUNCHER_AREA=1A20:" + Quote(root / "AREA.BIN");
  }
  // kojrun with the '*' switch and the area, args and redirections as given.
  ShResult Jump(const std::string& args, const std::string& redirect = "") {
    return Sh(root.path(), Env(root.path(), NewArea()) + Quote(Bin("kojrun")) + " -*AJB@ " + args + " " + redirect);
  }
  std::string Area() { return HostFile(root / "AREA.BIN"); }
  // The area file after a single command: the pattern, the record, zeros up
  // to 00F9h, the pattern again.
  static std::string AreaWith(const std::string& command) {
    std::string a(kAreaOffset, '\xEE');
    a += char(command.size() + 3);
    a += "/C " + command;
    a.resize(kSingleEnd, '\0');
    return a + std::string(kAreaFileSize - kSingleEnd, '\xEE');
  }
};

TEST_F(E2eSafety, LinkPlantedInTmpLeavesItsTargetUntouched) {
  PutHostFile(root / "victim.txt", "precious");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  } cases[] = {
      {"symbolic link", [&](const std::string& at) { fs::create_symlink(root / "victim.txt", at); }},
      {"dangling symbolic link", [&](const std::string& at) { fs::create_symlink(root / "made.txt", at); }},
      {"hard link", [&](const std::string& at) { fs::create_hard_link(root / "victim.txt", at); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove(root / "TMP/RESULT.KOJ");
    k.plant(root / "TMP/RESULT.KOJ");
    PutHostFile(root / "RESULT.TAG", "C:\\SRC\\MAIN.C 12: x\r\n");
    ShResult r = Jump("RESULT.TAG 1");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Area(), AreaWith("vane C:\\SRC\\MAIN.C -EJ -J12\r\n"));
    EXPECT_NE(r.err.find(Message("'%s'が作成できません！\n\a", "C:\\TMP\\RESULT.KOJ")), std::string::npos) << r.err;
    EXPECT_EQ(HostFile(root / "victim.txt"), "precious");
    EXPECT_FALSE(fs::exists(root / "made.txt"));
  }
}

// A user's jump through `launcher --run` onto names that a shell would take
// as a second command, a substitution or a redirection: the editor alone
// opens, with the name as one argument, or the jump is refused. No other
// program runs (each would note itself in ran.log) and no file appears in
// the working folder, drive C: (TMP is D:\TMP, aside).
TEST_F(E2eSafety, HostileNamesOpenOnlyTheEditorOrAreRefused) {
  host::test::TempFolder work;
  const std::string ran = "#!/bin/sh\necho \"$0 $*\" >>\"$RAN_LOG\"\n";
  for (const char* program : {"PWN", "PWN.C", "A"}) PutHostFile(root / ("BIN/" + std::string(program)), ran);
  PutHostFile(root / "BIN/edit", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>\"$EDIT_LOG\"\n");
  for (const auto& e : fs::directory_iterator(root / "BIN")) fs::permissions(e.path(), fs::perms::owner_all);
  struct Case {
    std::string tag;
    const char* line;
    std::string opened;   // the host file the editor gets at line 3; empty: refused
    std::string refused;  // the name in the refusal
  } cases[] = {
      {"A;PWN.C 3: text\r\n", "1", "A;PWN.C", ""},
      {"A&PWN.C 3: text\r\n", "1", "A&PWN.C", ""},
      {"$(PWN).C 3: text\r\n", "1", "$(PWN).C", ""},
      {"`PWN`.C 3: text\r\n", "1", "`PWN`.C", ""},
      // Not right after the path's backslash, which would quote it for a shell.
      {"A`PWN`.C 3: text\r\n", "1", "A`PWN`.C", ""},
      {"A|PWN.C 3: text\r\n", "1", "", "C:\\A|PWN.C"},
      {"A>OUT.C 3: text\r\n", "1", "", "C:\\A>OUT.C"},
      {"A;PWN.C(3): text\r\n", "1", "A;PWN.C", ""},
      {"$(PWN).C(3): text\r\n", "1", "$(PWN).C", ""},
      {"A|PWN.C(3): text\r\n", "1", "", "C:\\A|PWN.C"},
      {"A>OUT.C(3): text\r\n", "1", "", "C:\\A>OUT.C"},
      {"----------------- C:\\W\\A;PWN.C\r\n3: text\r\n", "2", "W/A;PWN.C", ""},
      {"----------------- C:\\W\\A>B.C\r\n3: text\r\n", "2", "", "C:\\W\\A>B.C"},
  };
  for (const Case& k : cases)
    if (!k.opened.empty()) PutHostFile(work / k.opened, "x\n");
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(work.path()))
      names.push_back(e.path().lexically_relative(work.path()));
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    fs::remove(root / "TMP/T.KOJ");
    fs::remove(root / "edit.log");
    fs::remove(root / "ran.log");
    PutHostFile(work / "T.TAG", k.tag);
    const std::vector<std::string> before = listing();
    HostResult r = RunHostEdition(
        work.path(), "launcher", {"--run", Bin("kojrun"), "T.TAG", k.line},
        {"DOSDRIVE_D=" + root.path(), "TMP=D:\\TMP", "COMSPEC=", "PATH=" + root / "BIN" + ":/usr/bin:/bin",
         "VISUAL=" + root / "BIN/edit", "EDIT_LOG=" + root / "edit.log", "RAN_LOG=" + root / "ran.log"});
    if (k.opened.empty()) {
      EXPECT_EQ(r.exit, 1);
      EXPECT_NE(r.err.find(Message("'%s'は名前に | < > \" か制御文字を含むので渡せません！\n\a", k.refused)),
                std::string::npos)
          << r.err;
      EXPECT_FALSE(fs::exists(root / "edit.log"));
    } else {
      EXPECT_EQ(r.exit, 0) << r.err;
      EXPECT_EQ(HostFile(root / "edit.log"), "[+3]\n[" + work / k.opened + "]\n");
    }
    EXPECT_FALSE(fs::exists(root / "ran.log")) << HostFile(root / "ran.log");
    EXPECT_EQ(listing(), before);
  }
}

TEST_F(E2eSafety, ClosedStandardStreamsLeaveTheAreaAsAHandOffOnly) {
  for (const char* redirect : {"2>&-", "1>&- 2>&-", "0<&- 1>&- 2>&-"}) {
    SCOPED_TRACE(redirect);
    PutHostFile(root / "RESULT.TAG", "C:\\SRC\\MAIN.C 12: x\r\n");
    ShResult r = Jump("RESULT.TAG 1", redirect);
    EXPECT_EQ(r.exit, 0);
    // Only 0080h-00F9h written: no banner, no colour reset in the area.
    EXPECT_EQ(Area(), AreaWith("vane C:\\SRC\\MAIN.C -EJ -J12\r\n"));
  }
}

TEST_F(E2eSafety, StandardErrorOnAClosedPipeDoesNotEndTheRun) {
  PutHostFile(root / "RESULT.TAG", "C:\\SRC\\MAIN.C 12: x\r\n");
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  close(p[0]);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, p[1], 2);
  posix_spawn_file_actions_addclose(&fa, p[1]);
  std::string area = "KO_LAUNCHER_AREA=1A20:" + root / "AREA.BIN";
  PutHostFile(root / "AREA.BIN", std::string(kAreaFileSize, '\xEE'));
  std::string drive = "DOSDRIVE_C=" + root.path(), tmp = "TMP=C:\\TMP", kojrun = Bin("kojrun");
  std::vector<char*> env = {area.data(), drive.data(), tmp.data(), nullptr};
  std::string sw = "-*AJB@", tag = "C:\\RESULT.TAG", line = "1";
  char* argv[] = {kojrun.data(), sw.data(), tag.data(), line.data(), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, kojrun.c_str(), &fa, nullptr, argv, env.data()), 0);
  close(p[1]);
  posix_spawn_file_actions_destroy(&fa);
  int status;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Area(), AreaWith("vane C:\\SRC\\MAIN.C -EJ -J12\r\n"));
}

TEST_F(E2eSafety, LentAreaThatCannotBeUsedIsReported) {
  PutHostFile(root / "RESULT.TAG", "C:\\SRC\\MAIN.C 12: x\r\n");
  PutHostFile(root / "SHORT.BIN", std::string(0x100, '\xEE'));
  fs::create_directories(root / "DIR.BIN");
  ASSERT_EQ(mkfifo((root / "FIFO.BIN").c_str(), 0600), 0);
  // A link to a file of the area's size: the file it leads to is not lent.
  PutHostFile(root / "VICTIM.BIN", std::string(0x140, '\xEE'));
  fs::create_symlink(root / "VICTIM.BIN", root / "LINK.BIN");
  const std::string cases[] = {
      "1A20:" + root / "MISSING.BIN",
      "XYZ",
      "1A20",
      "1A20:" + root / "SHORT.BIN",
      "1A20:" + root / "DIR.BIN",
      "1A20:" + root / "FIFO.BIN",
      "1A20:/dev/zero",
      "1A20:" + root / "LINK.BIN",
  };
  for (const std::string& spec : cases) {
    SCOPED_TRACE(spec);
    ShResult r = Sh(root.path(), Env(root.path(), "KO_LAUNCHER_AREA=" + Quote(spec)) + Quote(Bin("kojrun")) +
                                     " -*AJB@ RESULT.TAG 1");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("KO_LAUNCHER_AREA"), std::string::npos) << r.err;
    // Nothing was done: the tag file has no fix-up.
    EXPECT_EQ(HostFile(root / "RESULT.TAG"), "C:\\SRC\\MAIN.C 12: x\r\n");
  }
  EXPECT_EQ(HostFile(root / "SHORT.BIN"), std::string(0x100, '\xEE'));
  EXPECT_EQ(HostFile(root / "VICTIM.BIN"), std::string(0x140, '\xEE'));
}

TEST_F(E2eSafety, FifosAndDevicesAreReportedLikeUnreadableFiles) {
  ASSERT_EQ(mkfifo((root / "FIFO.TAG").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root / "ZERO.TAG");
  for (const char* tag : {"FIFO.TAG", "ZERO.TAG"}) {
    SCOPED_TRACE(tag);
    ShResult r = Jump(std::string(tag) + " 1");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(Message("'%s'が読み込めません！\n\a", std::string("C:\\") + tag)), std::string::npos) << r.err;
    EXPECT_EQ(Area(), std::string(kAreaFileSize, '\xEE'));
    r = Jump(std::string("-FOR TYPE ") + tag);
    EXPECT_EQ(r.exit, 1);
  }
  // KOTUNE's settings file.
  fs::create_directories(root / "K");
  fs::copy_file(Bin("kotune"), root / "K/kotune");
  ASSERT_EQ(mkfifo((root / "K/KO.CFG").c_str(), 0600), 0);
  WriteFileAt(root / "K/KO.EXE", KoExe(), FixtureTime());
  ShResult r = Sh(root.path(), "cd / && DOSDRIVE_K=" + Quote(root / "K") + " " + Quote(root / "K/kotune"));
  EXPECT_NE(r.exit, 124) << "kotune waited on the FIFO";
  EXPECT_EQ(ReadFileState(root / "K/KO.EXE"), (FileState{KoExe(), FixtureTime()}));
}

TEST_F(E2eSafety, CommandInterpreterThatCannotStartIsReported) {
  PutHostFile(root / "RESULT.TAG", "A.C 1: x\r\nB.C 2: y\r\n");
  ShResult r =
      Sh(root.path(), Env(root.path(), "COMSPEC=/nonexistent/shell") + Quote(Bin("kojrun")) + " -FOR TYPE RESULT.TAG");
  EXPECT_EQ(r.exit, 1);
  // Reported once: the walk ends at the first entry.
  std::string msg = Message("コマンドプロセッサが起動できません！\n\a");
  size_t at = r.err.find(msg);
  EXPECT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(msg, at + 1), std::string::npos) << r.err;
}

// The tag file's exact modification time after a jump that writes the
// fix-up and the mark, and after one that writes the mark alone (through
// the cache): times the DOS stamp cannot hold come back too.
TEST_F(E2eSafety, MarkedTagFileKeepsItsExactTime) {
  const std::string tag = "----------------- C:\\SRC\\MAIN.C\r\n\x1b[7;33m12\x1b[m: x\r\n\x1b[7;33m14\x1b[m: y\r\n";
  struct Case {
    const char* what;
    struct timespec t;
  } cases[] = {
      {"2020-01-02 03:04:05.7", LocalTime(2020, 1, 2, 3, 4, 5, 700000000)},
      {"an odd second", LocalTime(2020, 1, 2, 3, 4, 7, 0)},
      {"1970", {0, 0}},
      {"2108", LocalTime(2108, 6, 1, 0, 0, 0, 0)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove(root / "TMP/RESULT.KOJ");
    PutHostFile(root / "RESULT.TAG", tag);
    SetMTime(root / "RESULT.TAG", k.t);
    for (const char* line : {"2", "3"}) {
      ShResult r = Jump(std::string("RESULT.TAG ") + line);
      EXPECT_EQ(r.exit, 0) << r.err;
      EXPECT_SAME_TIME(MTime(root / "RESULT.TAG"), k.t);
    }
    std::string marked = HostFile(root / "RESULT.TAG");
    EXPECT_EQ(marked.substr(0, tag.size()),
              "----------------- C:\\SRC\\MAIN.C\r\n\x1b[3;33m12\x1b[m: x\r\n\x1b[3;33m14\x1b[m: y\r\n");
    EXPECT_EQ(marked.substr(tag.size()), Fixup());
  }
}

TEST_F(E2eSafety, RepeatedDaylightSavingHourIsKept) {
  if (!fs::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_FAIL() << "tzdata is needed (Europe/Berlin)";
  const std::string tag = "C:\\SRC\\MAIN.C 12: \x1b[7;33mx\x1b[m\r\n";
  // 2021-10-31 02:30 CET, the second 02:30 of that night in Berlin.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  struct timespec t = LocalTime(2021, 10, 31, 2, 30, 1, 250000000, 0);
  unsetenv("TZ");
  tzset();
  PutHostFile(root / "RESULT.TAG", tag);
  SetMTime(root / "RESULT.TAG", t);
  ShResult r = Sh(root.path(),
                  Env(root.path(), NewArea() + " TZ=Europe/Berlin") + Quote(Bin("kojrun")) + " -*AJB@ RESULT.TAG 1");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_SAME_TIME(MTime(root / "RESULT.TAG"), t);
}

TEST_F(E2eSafety, KotuneKeepsTheExactTimesOfTheExecutables) {
  fs::create_directories(root / "K");
  fs::copy_file(Bin("kotune"), root / "K/kotune");
  PutHostFile(root / "K/KO.CFG", "x\r\nwinbox=31\r\n");
  struct timespec t = LocalTime(2020, 1, 2, 3, 4, 5, 700000000);
  for (const char* exe : {"KO.EXE", "KOJRUN.EXE"}) {
    PutHostFile(root / ("K/" + std::string(exe)), std::string(exe) == "KO.EXE" ? KoExe() : KojrunExe());
    SetMTime(root / ("K/" + std::string(exe)), t);
  }
  ShResult r = Sh(root.path(), "cd / && DOSDRIVE_K=" + Quote(root / "K") + " " + Quote(root / "K/kotune"));
  EXPECT_EQ(r.exit, 0) << r.err;
  for (const char* exe : {"KO.EXE", "KOJRUN.EXE"}) {
    SCOPED_TRACE(exe);
    EXPECT_NE(HostFile(root / ("K/" + std::string(exe))), std::string(exe) == "KO.EXE" ? KoExe() : KojrunExe());
    EXPECT_SAME_TIME(MTime(root / ("K/" + std::string(exe))), t);
  }
}

// A jump of its own, with an area file of its own to hand off into.
pid_t StartJump(const std::string& folder, const std::string& line) {
  static int jumps = 0;
  std::string area_file = folder + "/AREA" + std::to_string(jumps++) + ".BIN";
  PutHostFile(area_file, std::string(kAreaFileSize, '\xEE'));
  std::string drive = "DOSDRIVE_C=" + folder, tmp = "TMP=C:\\TMP", kojrun = Bin("kojrun");
  std::string area = "KO_LAUNCHER_AREA=1A20:" + area_file, segment = "-*AJB@";
  std::vector<char*> env = {drive.data(), tmp.data(), area.data(), nullptr};
  std::string tag = "C:\\RESULT.TAG", l = line;
  char* argv[] = {kojrun.data(), segment.data(), tag.data(), l.data(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  posix_spawn(&pid, kojrun.c_str(), &fa, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(E2eSafety, JumpsAtOnceTakeTurnsAndLeaveTheTime) {
  const std::string tag = "C:\\A.C 1: \x1b[7;33mx\x1b[m\r\nC:\\B.C 2: \x1b[7;33my\x1b[m\r\n";
  struct timespec t = LocalTime(2020, 1, 2, 3, 4, 5, 700000000);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    fs::remove(root / "TMP/RESULT.KOJ");
    PutHostFile(root / "RESULT.TAG", tag);
    SetMTime(root / "RESULT.TAG", t);
    std::vector<pid_t> jumps;
    for (int i = 0; i < 4; ++i) jumps.push_back(StartJump(root.path(), i % 2 ? "2" : "1"));
    for (pid_t p : jumps) EXPECT_EQ(Wait(p), 0);
    EXPECT_SAME_TIME(MTime(root / "RESULT.TAG"), t);
    std::string after = HostFile(root / "RESULT.TAG");
    EXPECT_EQ(after.size(), tag.size() + Fixup().size());
  }
}

// A jump held in the middle, after it wrote the fix-up and before it put
// the stamp back (the cache it is about to create is locked by the test),
// then ended by a signal.
TEST_F(E2eSafety, SignalInTheMiddleOfAJumpPutsTheStampBack) {
  const std::string tag = "C:\\A.C 1: \x1b[7;33mx\x1b[m\r\n";
  struct timespec t = LocalTime(2020, 1, 2, 3, 4, 5, 700000000);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    PutHostFile(root / "RESULT.TAG", tag);
    SetMTime(root / "RESULT.TAG", t);
    PutHostFile(root / "TMP/RESULT.KOJ", "");
    int lock = open((root / "TMP/RESULT.KOJ").c_str(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    pid_t pid = StartJump(root.path(), "1");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HostFile(root / "RESULT.TAG").size() == tag.size() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(HostFile(root / "RESULT.TAG").size(), tag.size()) << "the jump never wrote its fix-up";
    kill(pid, sig);
    EXPECT_EQ(Wait(pid), 0);
    close(lock);
    EXPECT_SAME_TIME(MTime(root / "RESULT.TAG"), t);
  }
}

// A file-size limit (prlimit) ends no run in mid-write: the write fails as
// on a full disk and the run takes that way out, the files and their times
// as they were.
TEST_F(E2eSafety, FileSizeLimitFailsTheWriteInsteadOfEndingTheRun) {
  // Longer than the area file and the cache, which stay within the limit.
  const std::string tag = "C:\\SRC\\MAIN.C 12: \x1b[7;33mx\x1b[m\r\n" + std::string(400, '\n');
  struct timespec t = LocalTime(2020, 1, 2, 3, 4, 5, 700000000);
  PutHostFile(root / "RESULT.TAG", tag);
  SetMTime(root / "RESULT.TAG", t);
  // The fix-up would take the tag file past the limit.
  std::string limit = "prlimit --fsize=" + std::to_string(tag.size() + 4) + " ";
  ShResult r = Sh(root.path(), Env(root.path(), NewArea()) + limit + Quote(Bin("kojrun")) + " -*AJB@ RESULT.TAG 1");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(HostFile(root / "RESULT.TAG").size(), tag.size()) << "no part of the fix-up";
  EXPECT_SAME_TIME(MTime(root / "RESULT.TAG"), t);
  EXPECT_EQ(Area(), AreaWith("vane C:\\SRC\\MAIN.C -EJ -J12\r\n"));

  // KOTUNE: a limit in the middle of KO.EXE's colour block (at 0x900A),
  // which is written in one piece.
  fs::create_directories(root / "K");
  fs::copy_file(Bin("kotune"), root / "K/kotune");
  PutHostFile(root / "K/KO.CFG", "winbox=31\r\n");
  WriteFileAt(root / "K/KO.EXE", KoExe(), FixtureTime());
  r = Sh(root.path(), "cd / && DOSDRIVE_K=" + Quote(root / "K") + " prlimit --fsize=" + std::to_string(0x900A + 300) +
                          " " + Quote(root / "K/kotune"));
  EXPECT_LT(r.exit, 128) << "ended by a signal";
  EXPECT_EQ(ReadFileState(root / "K/KO.EXE"), (FileState{KoExe(), FixtureTime()}));
  EXPECT_EQ(r.out.find(Message("'%s' を更新しました。\n", "K:\\KO.EXE")), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("K:\\KO.EXE"), std::string::npos) << "the failure is reported: " << r.out;
}

// A working folder no drive holds gets a drive of its own for the whole
// chain: the relative tag file is the one in that folder, never the one of
// the same name at C:'s root, and the editor opens that folder's file.
TEST_F(E2eSafety, WorkingFolderOutsideEveryDriveGetsADrive) {
  fs::create_directories(root / "c/TMP");
  PutHostFile(root / "c/T.TAG", "OTHER.C 5: y\r\n");
  PutHostFile(root / "c/OTHER.C", "y\n");
  PutHostFile(root / "away/T.TAG", "MAIN.C 3: x\r\n");
  PutHostFile(root / "away/MAIN.C", "x\n");
  PutHostFile(root / "edit", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >>\"$EDIT_LOG\"\n");
  chmod((root / "edit").c_str(), 0755);
  ShResult r = Sh(root / "away", "env -u TMP -u COMSPEC DOSDRIVE_C=" + Quote(root / "c") + " TMP='C:\\TMP' VISUAL=" +
                                     Quote(root / "edit") + " EDIT_LOG=" + Quote(root / "edit.log") + " " +
                                     Quote(Bin("launcher")) + " --run " + Quote(Bin("kojrun")) + " T.TAG 1");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(HostFile(root / "edit.log"), "[+3]\n[" + root / "away/MAIN.C" + "]\n");
  EXPECT_EQ(HostFile(root / "c/T.TAG"), "OTHER.C 5: y\r\n") << "C:'s file of that name is not touched";
}

// A lock holder that never lets go (stopped, say) costs a jump one wait of
// 10 s, not one for each file the jump writes; the jump then goes on.
TEST_F(E2eSafety, AStoppedLockHolderIsWaitedForOnce) {
  PutHostFile(root / "RESULT.TAG", "C:\\SRC\\MAIN.C 12: x\r\n");
  PutHostFile(root / "TMP/RESULT.KOJ", "");
  std::vector<int> held;
  for (const char* name : {"RESULT.TAG", "TMP/RESULT.KOJ"}) {
    held.push_back(open((root / name).c_str(), O_RDONLY));
    ASSERT_EQ(flock(held.back(), LOCK_EX), 0) << name;
  }
  auto start = std::chrono::steady_clock::now();
  ShResult r = Jump("RESULT.TAG 1");
  auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  for (int fd : held) close(fd);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Area(), AreaWith("vane C:\\SRC\\MAIN.C -EJ -J12\r\n"));
  EXPECT_LT(waited.count(), 15) << "one wait of 10 s, not one a file";
}

}  // namespace
}  // namespace ko::test
