// Faults of the jumper's core on the simulated machine: more arguments than
// are read, and a device where a tag file is expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_faults_support.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";

using SafetySim = JumpSim;

TEST_F(SafetySim, TooManyArgumentsAreRefused) {
  PutTag(kTag, "C:\\SRC\\MAIN.C 12: x\r\n");
  // With the program's name and the launcher's switch: 64 arguments are read.
  std::vector<std::string> args(60, "-VJE");
  args.insert(args.end(), {"RESULT.TAG", "1"});
  EXPECT_EQ(Kojrun(args), 0);
  EXPECT_EQ(Command(), "vane C:\\SRC\\MAIN.C -EJ -J12\r\n");
  // One more would drop the line number, and the run would open the tag file.
  args.insert(args.begin(), "-VJE");
  EXPECT_EQ(Kojrun(args), 1);
  EXPECT_TRUE(AreaUntouched());
  EXPECT_NE(sim.Stderr().find(Message("コマンドが長すぎます！\n\a")), std::string::npos) << sim.Stderr();
}

TEST_F(SafetySim, DeviceAsTagFileIsReportedLikeAnUnreadableFile) {
  sim.Files().AddDevice("RESULT.TAG");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 1);
  EXPECT_TRUE(AreaUntouched());
  EXPECT_NE(sim.Stderr().find(Message("'%s'が読み込めません！\n\a", kTag)), std::string::npos) << sim.Stderr();
  EXPECT_EQ(Kojrun({"-FOR", "TYPE", "RESULT.TAG"}), 1);
  EXPECT_TRUE(sim.commands.empty());
}

}  // namespace
}  // namespace ko::test
