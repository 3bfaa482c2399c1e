// The host command interpreter on real files: words that become host
// paths, changes of drive and directory that hold for the next line,
// redirections, pipes, the search for a program and its exit code.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/host/interpreter/dos_command_runner.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

using test::HostFile;
using test::PutHostFile;

void PutProgram(const std::string& path, const std::string& script) {
  PutHostFile(path, "#!/bin/sh\n" + script);
  chmod(path.c_str(), 0755);
}

// C: is root, D: is other; the interpreter starts in C:\ and finds its
// programs in tools, then on PATH (bin, then the system's).
class DosCommandRunnerTest : public ::testing::Test {
 protected:
  DosCommandRunnerTest() {
    char cwd[PATH_MAX];
    saved_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    const char* path = getenv("PATH");
    saved_path = path ? path : "";
    for (char d = 'A'; d <= 'Z'; ++d) unsetenv((std::string("DOSDRIVE_") + d).c_str());
    unsetenv("COMSPEC");
    setenv("DOSDRIVE_C", root.path().c_str(), 1);
    setenv("DOSDRIVE_D", other.path().c_str(), 1);
    setenv("PATH", (root / "bin:/usr/bin:/bin").c_str(), 1);
    setenv("REC_OUT", (root / "rec.txt").c_str(), 1);
    // rec: its folder, then each argument on a line of its own.
    PutProgram(tools / "rec", "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >>\"$REC_OUT\"\n");
    PutHostFile(root / "Src/Main.c", "int main;\n");
    EXPECT_EQ(chdir(root.path().c_str()), 0);
    runner = std::make_unique<DosCommandRunner>(tools.path());
  }
  ~DosCommandRunnerTest() {
    EXPECT_EQ(chdir(saved_cwd.c_str()), 0);
    setenv("PATH", saved_path.c_str(), 1);
    unsetenv("DOSDRIVE_C");
    unsetenv("DOSDRIVE_D");
  }

  // What rec wrote since the last call.
  std::string Recorded() {
    std::string r = HostFile(root / "rec.txt");
    std::filesystem::remove(root / "rec.txt");
    return r;
  }

  test::TempFolder root, other, tools;
  std::string saved_cwd, saved_path;
  std::unique_ptr<DosCommandRunner> runner;
};

TEST_F(DosCommandRunnerTest, DosPathWordsBecomeHostPathsInTheirRealSpelling) {
  struct Case {
    CommandWord word;
    std::string host;
  } cases[] = {
      {{"C:\\SRC\\MAIN.C"}, root / "Src/Main.c"},
      {{"src\\main.c"}, root / "Src/Main.c"},
      {{"c:src\\MAIN.C"}, root / "Src/Main.c"},
      {{"D:\\NEW\\FILE.TXT"}, other / "NEW/FILE.TXT"},
      {{"D:"}, other.path()},
      {{"C:\\SRC\\A.LZH;SUB\\M.C"}, root / "Src/A.LZH;SUB\\M.C"},
      // Switches, members, plain names and quoted words as written.
      {{"-J3"}, "-J3"},
      {{"/q=C:\\TMP\\KOTMP.TAG"}, "/q=C:\\TMP\\KOTMP.TAG"},
      {{"+SUB\\X.C"}, "+SUB\\X.C"},
      {{"*.*"}, "*.*"},
      {{"MAIN.C"}, "MAIN.C"},
      {{"$(X).C"}, "$(X).C"},
      {{"C:\\SRC\\MAIN.C", true}, "C:\\SRC\\MAIN.C"},
      {{"a\\.c", true}, "a\\.c"},
      {{"\x95\x5C.C"}, "\x95\x5C.C"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    EXPECT_TRUE(runner->HostWord(c.word, &out, &error)) << c.word.text << ": " << error;
    EXPECT_EQ(out, c.host) << c.word.text;
  }
  std::string out, error;
  EXPECT_FALSE(runner->HostWord({"E:\\X.C"}, &out, &error));
  EXPECT_NE(error.find("DOSDRIVE_E"), std::string::npos) << error;
}

TEST_F(DosCommandRunnerTest, EachWordReachesTheProgramAsOneArgumentAndNoShellSeesThem) {
  EXPECT_EQ(runner->RunTail("/C rec A;B.C $(X).C `X`.C A&B.C \"A|B.C\" \"two words\" 'q' ; touch X\r\n"), 0);
  EXPECT_EQ(Recorded(), root.path() + "\nA;B.C\n$(X).C\n`X`.C\nA&B.C\nA|B.C\ntwo words\n'q'\n;\ntouch\nX\n");
  EXPECT_EQ(runner->RunTail("/c rec C:\\SRC\\MAIN.C -EJ -J3"), 0);
  EXPECT_EQ(Recorded(), root.path() + "\n" + root / "Src/Main.c" + "\n-EJ\n-J3\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(root.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Src"})) << "no file was made";
}

TEST_F(DosCommandRunnerTest, DriveAndDirectoryChangesHoldForTheNextLines) {
  std::filesystem::create_directories(other / "Work/Deep");
  struct Step {
    const char* line;
    int code;
    std::string folder;  // where rec runs afterwards
  } steps[] = {
      {"cd src", 0, root / "Src"},    {"D:", 0, other.path()},           {"CD \\WORK\\DEEP", 0, other / "Work/Deep"},
      {"cd..", 0, other / "Work"},    {"CHDIR C:\\", 0, other / "Work"},  // C:'s directory; D: stays current
      {"c:", 0, root.path()},         {"CD\\SRC", 0, root / "Src"},      {"cd NOSUCH", 1, root / "Src"},
      {"cd MAIN.C", 1, root / "Src"}, {"E:", 1, root / "Src"},           {"d:", 0, other / "Work"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(runner->RunLine(s.line), s.code) << s.line;
    EXPECT_EQ(runner->RunLine("rec"), 0);
    EXPECT_EQ(Recorded(), s.folder + "\n") << s.line;
  }
}

TEST_F(DosCommandRunnerTest, RedirectionsGoThroughTheDriveMap) {
  PutHostFile(root / "Src/Out.txt", "old\n");
  EXPECT_EQ(runner->RunLine("cat C:\\SRC\\MAIN.C > D:\\COPY.TXT"), 0);
  EXPECT_EQ(HostFile(other / "COPY.TXT"), "int main;\n");
  EXPECT_EQ(runner->RunLine("cd src"), 0);
  EXPECT_EQ(runner->RunLine("echo more >>OUT.TXT"), 0);
  EXPECT_EQ(HostFile(root / "Src/Out.txt"), "old\nmore\n") << "appended to the file in its spelling";
  EXPECT_FALSE(std::filesystem::exists(root / "Src/OUT.TXT"));
  EXPECT_EQ(runner->RunLine("tr a-z A-Z <main.c | tr M m >\"D:\\UP PER.TXT\""), 0);
  EXPECT_EQ(HostFile(other / "UP PER.TXT"), "INT mAIN;\n");
  EXPECT_EQ(runner->RunLine("echo gone > NUL"), 0);
  EXPECT_EQ(runner->RunLine("echo gone > D:\\NUL.TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "Src/NUL"));
  EXPECT_FALSE(std::filesystem::exists(other / "NUL.TXT"));
  // A redirection that cannot be made runs nothing.
  EXPECT_EQ(runner->RunLine("rec > D:\\NO\\SUCH\\X.TXT"), 1);
  EXPECT_EQ(runner->RunLine("rec < NOSUCH.TXT"), 1);
  EXPECT_EQ(runner->RunLine("rec > E:\\X.TXT"), 1);
  EXPECT_EQ(Recorded(), "");
}

TEST_F(DosCommandRunnerTest, ProgramsAreFoundInTheirFolderThenOnPathInAnyCase) {
  PutProgram(root / "bin/Tool.EXE", "echo tool >>\"$REC_OUT\"\n");
  PutProgram(root / "bin/rec", "echo path-rec >>\"$REC_OUT\"\n");
  PutProgram(root / "bin/seven", "exit 7\n");
  PutHostFile(root / "bin/plain", "#!/bin/sh\necho plain >>\"$REC_OUT\"\n");
  struct Case {
    const char* line;
    int code;
    std::string recorded;
  } cases[] = {
      {"REC", 0, root.path() + "\n"},  // the own folder comes first
      {"Rec.EXE", 0, root.path() + "\n"},
      {"rec.com", 0, root.path() + "\n"},
      {"tool", 0, "tool\n"},
      {"TOOL.EXE", 0, "tool\n"},
      {"C:\\BIN\\REC.EXE", 0, "path-rec\n"},
      {"SEVEN", 7, ""},
      {"plain", 127, ""},  // not executable
      {"nosuch", 127, ""},
      {"\"rec\"", 0, root.path() + "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner->RunLine(c.line), c.code) << c.line;
    EXPECT_EQ(Recorded(), c.recorded) << c.line;
  }
}

TEST_F(DosCommandRunnerTest, PipeGivesTheExitCodeOfItsLastProgram) {
  PutProgram(root / "bin/seven", "cat >/dev/null; exit 7\n");
  struct Case {
    const char* line;
    int code;
  } cases[] = {
      {"true | false", 1},
      {"false | true", 0},
      {"true | seven", 7},
      {"seven | true | false", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(runner->RunLine(c.line), c.code) << c.line;
}

TEST_F(DosCommandRunnerTest, ComspecNamesAnotherInterpreter) {
  PutProgram(root / "bin/MYCOMMAND", "printf '[%s]' \"$@\" >>\"$REC_OUT\"\n");
  setenv("COMSPEC", "mycommand.com", 1);
  EXPECT_EQ(runner->RunTail("/C vane \"a b\" > x\r\n"), 0);
  EXPECT_EQ(Recorded(), "[/C][ vane \"a b\" > x]");
  setenv("COMSPEC", "nosuch", 1);
  EXPECT_EQ(runner->RunTail("/C rec"), 127);
  unsetenv("COMSPEC");
}

// A relative PATH entry is the folder it names from where the interpreter
// started, whatever CD did since; "." is no folder at all.
TEST_F(DosCommandRunnerTest, RelativePathEntriesNameTheFolderTheyNamedAtStart) {
  PutProgram(root / "sub/tool", "echo checked >>\"$REC_OUT\"\n");
  PutProgram(root / "Src/sub/tool", "echo planted >>\"$REC_OUT\"\n");
  PutProgram(root / "Src/plant", "echo planted >>\"$REC_OUT\"\n");
  PutProgram(root / "plant", "echo planted >>\"$REC_OUT\"\n");
  setenv("PATH", "sub:/usr/bin:/bin", 1);
  DosCommandRunner started_at_root(tools.path());
  EXPECT_EQ(started_at_root.RunLine("cd src"), 0);
  EXPECT_EQ(started_at_root.RunLine("tool"), 0);
  EXPECT_EQ(Recorded(), "checked\n");
  for (const char* path : {".:/usr/bin:/bin", "./:/usr/bin:/bin", "sub/..:/usr/bin:/bin"}) {
    setenv("PATH", path, 1);
    DosCommandRunner runner_here(tools.path());
    EXPECT_EQ(runner_here.RunLine("plant"), 127) << path;
    EXPECT_EQ(runner_here.RunLine("cd src"), 0);
    EXPECT_EQ(runner_here.RunLine("plant"), 127) << path;
    EXPECT_EQ(Recorded(), "") << path;
  }
}

// Output never goes through a link, no FIFO is waited on, and only regular
// files (or NUL and CON) are taken; nothing runs when one is refused.
TEST_F(DosCommandRunnerTest, RedirectionsTakeOnlyRegularFilesAndNeverWriteThroughALink) {
  PutHostFile(other / "victim.txt", "keep\n");
  std::filesystem::create_symlink(other / "victim.txt", root / "Src/link.txt");
  ASSERT_EQ(mkfifo((root / "Src/fifo").c_str(), 0600), 0);
  const char* refused[] = {
      "rec > C:\\SRC\\LINK.TXT",
      "rec >> C:\\SRC\\LINK.TXT",
      "rec > C:\\SRC\\FIFO",
      "rec < C:\\SRC\\FIFO",
      "rec < C:\\SRC",
      "rec > C:\\SRC",
      "rec > AUX",
      "rec > prn",
      "rec > COM1",
      "rec > C:\\SRC\\LPT1.TXT",
      "rec < COM2",
  };
  for (const char* line : refused) EXPECT_EQ(runner->RunLine(line), 1) << line;
  EXPECT_EQ(Recorded(), "");
  EXPECT_EQ(HostFile(other / "victim.txt"), "keep\n");
  for (const char* name : {"AUX", "prn", "COM1", "Src/LPT1.TXT", "COM2"})
    EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
  // Reading through a link is as the file layer reads.
  EXPECT_EQ(runner->RunLine("cat < C:\\SRC\\LINK.TXT > D:\\COPY.TXT"), 0);
  EXPECT_EQ(HostFile(other / "COPY.TXT"), "keep\n");
  EXPECT_EQ(runner->RunLine("echo new > D:\\COPY.TXT"), 0);
  EXPECT_EQ(HostFile(other / "COPY.TXT"), "new\n") << "an existing file is cut, then written";
}

}  // namespace
}  // namespace ko::host
