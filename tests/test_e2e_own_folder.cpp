// The host programs find their own folder, and KOJ.CFG and KO.CFG in it,
// when drive C: is mapped to a folder that does not hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_host_support.h"

namespace ko::host {
namespace {

namespace fs = std::filesystem;
using test::HostFile;
using test::PutHostFile;

struct Ran {
  int code;
  std::string out;
};

Ran Sh(const std::string& cmd) {
  auto [out, code] = test::RunShell(cmd);
  return {code, out};
}

TEST(E2eOwnFolder, KojCfgAndKoCfgAreFoundBesideTheProgram) {
  test::TempFolder tmp;
  std::string prog = tmp / "prog", c = tmp / "c";
  fs::create_directories(prog);
  fs::create_directories(c);
  for (const char* p : {"kojrun", "kotune"}) fs::copy_file(std::string(KO_BUILD_DIR) + "/" + p, prog + "/" + p);
  PutHostFile(prog + "/KOJ.CFG", ".TXT.\t\t\tmyview \r\n");
  PutHostFile(c + "/A.TXT", "text\r\n");
  std::string env = "cd " + c + " && env -u TMP DOSDRIVE_C=" + c + " ";

  Ran jump = Sh(env + KO_BUILD_DIR + "/launcher --print " + prog + "/kojrun -L vane C:\\\\A.TXT 2>&1");
  EXPECT_EQ(jump.code, 0) << jump.out;
  EXPECT_NE(jump.out.find("/C myview C:\\A.TXT"), std::string::npos) << jump.out;

  Ran missing = Sh(env + prog + "/kotune 2>&1");
  EXPECT_EQ(missing.code, 1) << "no KO.CFG yet: " << missing.out;
  PutHostFile(prog + "/KO.CFG", "KO.CFG\r\n");
  Ran tune = Sh(env + prog + "/kotune 2>&1");
  EXPECT_EQ(tune.code, 0) << tune.out;
}

}  // namespace
}  // namespace ko::host
