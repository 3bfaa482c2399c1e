// The host edition says what went wrong where the run would otherwise end
// with nothing but its banner: a jump line with no entry, a kojrun with no
// launcher to take its command, an editor that cannot start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/host_edition.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

class E2eHonestFailures : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "T.TAG", "SRC\\A.C 3: x\r\nSRC\\B.C 5: y\r\n");
    PutHostFile(root / "SHORT.TAG", "AB 1: x\r\n");
    PutHostFile(root / "SRC/A.C", "a\n");
    PutHostFile(root / "SRC/B.C", "b\n");
  }
  host::test::TempFolder root;
};

// Each silent end of a jump gets one line on standard error; exit code 1.
TEST_F(E2eHonestFailures, AJumpWithNothingToJumpToSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"T.TAG", "9"}, "kojrun: no entry at line 9 of C:\\T.TAG or after it\n"},
      {{"T.TAG", "x"}, "kojrun: 'x' is not a line number\n"},
      {{"SHORT.TAG", "1"}, "kojrun: the entry at line 1 names 'AB', not a file name of 3 to 40 characters\n"},
  };
  for (const Case& c : cases) {
    for (const char* program : {"kojrun", "launcher"}) {
      std::vector<std::string> args = c.args;
      if (std::string(program) == "launcher")
        args.insert(args.begin(), {"--run", std::string(KO_BUILD_DIR) + "/kojrun"});
      HostResult r = RunHostEdition(root.path(), program, args, {"TMP=C:\\"});
      EXPECT_EQ(r.exit, 1) << program << " " << c.args[1];
      EXPECT_NE(r.err.find(c.line), std::string::npos) << program << ": " << r.err;
    }
  }
}

// Without a launcher the command kojrun composes would be dropped: the run
// says so and fails. A run that hands nothing off (-FOR) and a launcher's
// run keep their codes and say nothing of it.
TEST_F(E2eHonestFailures, KojrunWithoutALauncherSaysItsCommandWasNotRun) {
  const std::string no_launcher = "kojrun: no launcher took the command it left";
  HostResult r = RunHostEdition(root.path(), "kojrun", {"T.TAG", "2"}, {"TMP=C:\\"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(no_launcher), std::string::npos) << r.err;
  r = RunHostEdition(root.path(), "kojrun", {"-FOR", "true", "T.TAG"}, {"TMP=C:\\"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err.find(no_launcher), std::string::npos) << r.err;
  r = RunHostEdition(root.path(), "launcher", {"--print", std::string(KO_BUILD_DIR) + "/kojrun", "T.TAG", "2"},
                     {"TMP=C:\\"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, "/C vane C:\\SRC\\B.C -EJ -J5\n");
  EXPECT_EQ(r.err.find(no_launcher), std::string::npos) << r.err;
  // One of a launcher's records, as the search chain's kojrun on entry 1:
  // it prepares the tag file, and its command is dropped by design.
  const std::string record = "/C kojrun T.TAG 1\r\n";
  PutHostFile(root / "list.bin", std::string(1, char(record.size())) + record + std::string(1, '\0'));
  PutHostFile(root / "chain.sh",
              "#!/bin/sh\ndd if=list.bin of=\"${KO_LAUNCHER_AREA#*:}\" bs=1 seek=128 conv=notrunc 2>/dev/null\n");
  chmod((root / "chain.sh").c_str(), 0755);
  r = RunHostEdition(root.path(), "launcher", {"--run", root / "chain.sh"}, {"TMP=C:\\"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err.find(no_launcher), std::string::npos) << r.err;
}

// The editor vane starts cannot be started: the jump is reported failed.
TEST_F(E2eHonestFailures, AnEditorThatCannotStartFailsTheRun) {
  HostResult r = RunHostEdition(root.path(), "launcher", {"--run", std::string(KO_BUILD_DIR) + "/kojrun", "T.TAG", "1"},
                                {"TMP=C:\\", "VISUAL=/nonexistent/editor", "EDITOR="});
  EXPECT_NE(r.exit, 0);
  EXPECT_NE(r.err.find("launcher: record 1 (/C vane C:\\SRC\\A.C -EJ -J3) failed"), std::string::npos) << r.err;
}

// The built-in F1 and Shift+F1 name SIFTR, which the host edition does not
// have: the interpreter names it and tells how to bind the keys.
TEST_F(E2eHonestFailures, TheMissingSiftrOfTheBuiltInKeysIsNamed) {
  for (const char* line : {"SIFTR -?", "SIFTR -n -u -i -jf -s7 \"x\" *.C $.$ >C:\\KOTMP.TAG"}) {
    HostResult r = RunHostEdition(root.path(), "command", {"/C", line});
    EXPECT_EQ(r.exit, 127) << line;
    for (const char* said : {"SIFTR: no such program", "F1", "Shift+F1", "KOJ.CFG", "README"})
      EXPECT_NE(r.err.find(said), std::string::npos) << said << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(root / "KOTMP.TAG"));
  }
  HostResult r = RunHostEdition(root.path(), "command", {"/C", "NOSUCH"});
  EXPECT_EQ(r.err.find("KOJ.CFG"), std::string::npos) << "only for SIFTR: " << r.err;
}

// On a terminal the line is in the terminal's encoding: a Shift-JIS name
// from the tag file (漢 here, too short a name) shows as UTF-8.
TEST_F(E2eHonestFailures, TheLineIsInTheTerminalsEncoding) {
  PutHostFile(root / "KANJI.TAG", "\x8A\xBF 1: x\r\n");
  auto [shown, code] = host::test::RunOnTerminal(
      2, {std::string(KO_BUILD_DIR) + "/launcher", "--run", std::string(KO_BUILD_DIR) + "/kojrun", "KANJI.TAG", "1"},
      root.path(), {"DOSDRIVE_C=" + root.path(), "TMP=C:\\"});
  EXPECT_EQ(code, 1);
  EXPECT_NE(shown.find("names '\xE6\xBC\xA2', not a file name"), std::string::npos) << shown;
}

}  // namespace
}  // namespace ko::test
