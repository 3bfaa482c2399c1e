// What a newcomer meets first with the host edition: the example jumps
// leave the checkout as it was, and a jump in a pipeline leaves standard
// input to the commands after it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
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
    std::string out = Sh("KO_BUILD=" + std::string(KO_BUILD_DIR) + " " + examples + "/jump " + c.args + " 2>/dev/null", &code);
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
    std::string out = Sh("cd " + tmp.path() + " && printf 'a\\nb\\n' | (DOSDRIVE_C=" + tmp.path() +
                             " " + kojrun + " " + args + " 2>/dev/null; cat)",
                         &code);
    EXPECT_EQ(out, "a\nb\n") << args;
  }
}

}  // namespace
}  // namespace ko::host
