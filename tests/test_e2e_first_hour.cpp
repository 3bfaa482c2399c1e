// What a newcomer meets first with the host edition: a jump in a pipeline
// leaves standard input to the commands after it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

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
