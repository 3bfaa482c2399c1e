// The host programs' "--help": the usage on standard output, with every
// switch, and exit code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host_support.h"

namespace {

struct HelpRun {
  int code;
  std::string out;
};

HelpRun Help(const std::string& program) {
  auto [out, code] = ko::host::test::RunShell(std::string(KO_BUILD_DIR) + "/" + program + " --help 2>&1");
  return {code, out};
}

TEST(HostUsage, HelpNamesEverySwitchAndExitsWithZero) {
  struct Case {
    const char* program;
    std::vector<const char*> words;
  } cases[] = {
      {"kojrun",
       {"usage: kojrun", "-FOR CMD", "-L CMD", "-E TEXT", "-FAST", "-LOG", "-PLUMY", "-EXE", "-VJE", "-Fn", "-Mn",
        "-*SSSS", "TMP", "DOSDRIVE_A"}},
      {"kotune", {"usage: kotune", "KO.CFG", "KO.EXE", "KOJRUN.EXE"}},
      {"launcher", {"usage: launcher", "--print", "--hex", "--run", "--help"}},
      {"command", {"usage: command /C", "CD/CHDIR", "PATH"}},
  };
  for (const Case& c : cases) {
    HelpRun r = Help(c.program);
    EXPECT_EQ(r.code, 0) << c.program;
    for (const char* w : c.words) EXPECT_NE(r.out.find(w), std::string::npos) << c.program << ": " << w;
  }
}

}  // namespace
