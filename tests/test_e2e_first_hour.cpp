// What a newcomer meets first with the host edition: the example jumps and
// the README's real use leave the checkout as it was, and a jump in a
// pipeline leaves standard input to the commands after it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "test_host_support.h"

namespace ko::host {
namespace {

using test::PutHostFile;

std::string Sh(const std::string& cmd, int* code) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// Every file under a folder and its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    files[e.path().string()] = e.is_regular_file() ? test::HostFile(e.path()) : "(folder)";
  return files;
}

// The commands of the README's section "A real use", one a line.
std::string ReadmeRealUse(const std::string& readme) {
  std::ifstream in(readme);
  std::string line, script;
  bool section = false;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) section = line == "### A real use: from a search to the editor at the hit";
    if (section && line.rfind("    ", 0) == 0) script += line.substr(4) + "\n";
  }
  return script;
}

// The recording editor's log of the walk: two opens, each at line 3 of
// src/main.c.
void ExpectTwoOpensAtLine3OfMainC(const std::string& log) {
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  for (size_t at = 0, n = 0; n < 2; ++n, at = log.find('\n', at) + 1) EXPECT_EQ(log.compare(at, 3, "+3 "), 0) << log;
  EXPECT_NE(log.find("/src/main.c\n"), std::string::npos) << log;
}

TEST(E2eFirstHour, TheExampleJumpsLeaveTheCheckoutAsItWas) {
  std::string examples = std::string(KO_SOURCE_DIR) + "/examples";
  auto before = Snapshot(examples);
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"", "/C vane C:\\SRC\\MAIN.C -EJ -J3\n"},
      {"SECTION.TAG 10", "/C vane C:\\ARC\\DOCS.LZH +README.TXT -J1\n"},
      {"PLAIN.TAG 1", "/C vane C:\\SRC\\MAIN.C -J2\n"},
      {"PLAIN.TAG 4", "/C vane C:\\DOC\\README.TXT -J1\n"},
  };
  for (const Case& c : cases) {
    int code;
    std::string out =
        Sh("KO_BUILD=" + std::string(KO_BUILD_DIR) + " " + examples + "/jump " + c.args + " 2>/dev/null", &code);
    EXPECT_EQ(code, 0) << c.args;
    EXPECT_EQ(out, c.out) << c.args;
  }
  EXPECT_EQ(Snapshot(examples), before);
}

TEST(E2eFirstHour, AJumpLeavesStandardInputToTheCommandsAfterIt) {
  test::TempFolder tmp;
  PutHostFile(tmp / "T.TAG", "----------------- C:\\SRC\\MAIN.C\r\n3: x\r\n4: y\r\n");
  std::string kojrun = std::string(KO_BUILD_DIR) + "/kojrun";
  for (const char* args : {"T.TAG 2", "T.TAG 9", "T.TAG"}) {
    int code;
    std::string out = Sh("cd " + tmp.path() + " && printf 'a\\nb\\n' | (DOSDRIVE_C=" + tmp.path() + " " + kojrun + " " +
                             args + " 2>/dev/null; cat)",
                         &code);
    EXPECT_EQ(out, "a\nb\n") << args;
  }
}

// The README's walk through a real use, run as written (with the build
// tree of this test and a recording editor): grep into a tag file, a jump
// to its second entry, ko into KOTMP.TAG, a jump to its hit; the editor
// opens at the line each time, the hit is marked visited, and the
// checkout's examples stay as they were.
TEST(E2eFirstHour, TheReadmesRealUseRunsAsWritten) {
  std::string script = ReadmeRealUse(std::string(KO_SOURCE_DIR) + "/README.md");
  ASSERT_NE(script.find("RESULT.TAG 2"), std::string::npos) << script;
  test::TempFolder tmp;
  std::string editor = tmp / "editor";
  PutHostFile(editor, "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$2\" >>\"$EDITOR_LOG\"\n");
  chmod(editor.c_str(), 0755);
  auto replace_all = [&](const std::string& from, const std::string& to) {
    for (size_t at; (at = script.find(from)) != std::string::npos;) script.replace(at, from.size(), to);
  };
  replace_all("\"$checkout/build/", "\"" + std::string(KO_BUILD_DIR) + "/");
  replace_all("VISUAL=nano", "VISUAL=" + editor);
  PutHostFile(tmp / "walk.sh", "set -e\nexec </dev/null\n" + script + "cp KOTMP.TAG \"$SAVE\"\nrm -rf \"$work\"\n");
  auto before = Snapshot(std::string(KO_SOURCE_DIR) + "/examples");
  int code;
  Sh("cd " + std::string(KO_SOURCE_DIR) + " && EDITOR_LOG=" + tmp / "log" + " SAVE=" + tmp / "KOTMP.TAG" + " bash " +
         tmp / "walk.sh" + " >" + tmp / "walk.out" + " 2>&1",
     &code);
  EXPECT_EQ(code, 0) << test::HostFile(tmp / "walk.out");
  ExpectTwoOpensAtLine3OfMainC(test::HostFile(tmp / "log"));
  EXPECT_NE(test::HostFile(tmp / "KOTMP.TAG").find("3: int \x1b[3;"), std::string::npos) << "visited";
  EXPECT_EQ(Snapshot(std::string(KO_SOURCE_DIR) + "/examples"), before);
}

// The README's real use, run exactly as written, from a clean copy of the
// checkout whose build/ is the tree examples/jump made there: that tree
// holds every program the walk names. The editor is a recording `nano` on
// PATH, since VISUAL=nano is part of the text.
TEST(E2eFirstHour, TheReadmesRealUseRunsInTheTreeExamplesJumpMakes) {
  test::TempFolder tmp;
  std::string checkout = tmp / "checkout";
  int code;
  Sh("mkdir " + checkout + " && tar -C " + std::string(KO_SOURCE_DIR) +
         " --exclude=./.git --exclude='./build*' --exclude=node_modules -cf - . | tar -C " + checkout + " -xf -",
     &code);
  ASSERT_EQ(code, 0);
  std::string out =
      Sh("cd " + checkout + " && CMAKE_BUILD_PARALLEL_LEVEL=3 examples/jump 2>" + tmp / "jump.err", &code);
  ASSERT_EQ(code, 0) << test::HostFile(tmp / "jump.err");
  EXPECT_EQ(out, "/C vane C:\\SRC\\MAIN.C -EJ -J3\n");

  std::string script = ReadmeRealUse(checkout + "/README.md");
  ASSERT_NE(script.find("RESULT.TAG 2"), std::string::npos) << script;
  PutHostFile(tmp / "walk.sh", script);
  PutHostFile(tmp / "bin/nano", "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$2\" >>\"$EDITOR_LOG\"\n");
  chmod((tmp / "bin/nano").c_str(), 0755);
  Sh("cd " + checkout + " && PATH=" + tmp / "bin" + ":$PATH EDITOR_LOG=" + tmp / "log" + " bash -e " + tmp / "walk.sh" +
         " </dev/null >" + tmp / "walk.out" + " 2>&1",
     &code);
  EXPECT_EQ(code, 0) << test::HostFile(tmp / "walk.out");
  ExpectTwoOpensAtLine3OfMainC(test::HostFile(tmp / "log"));
}

}  // namespace
}  // namespace ko::host
