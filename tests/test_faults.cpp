// The tag jump under faults of the simulated machine's files and memory: a
// write that fails, a disk that fills while the cache is written, a cache
// that cannot be made or read, no far memory, a tag file that vanishes, and
// a tag file that fails to read under the command per tag.
// Each run gives a clear result and loses nothing: the tag file is never
// left half written, and a cache that does not hold the tag file's index
// never looks valid, so that the next jump goes where it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_faults_support.h"

namespace ko::test {
namespace {

// Line 2 and the command a jump there hands off.
const std::string kPlain = "C:\\A.C 5: x\r\nC:\\B.C 6: \x1b[7;33my\x1b[m\r\n";
const std::string kPlainMarked = "C:\\A.C 5: x\r\nC:\\B.C 6: \x1b[3;33my\x1b[m\r\n";
const char kPlainCommand[] = "vane C:\\B.C -EJ -J6\r\n";

using Faults = FaultJump;

TEST_F(Faults, EachFaultGivesAClearResultAndTheNextJumpGoesRight) {
  const FaultCase cases[] = {
      // The jump needs no write: it goes on without the fix-up.
      {"the write of the fix-up fails", kPlain,
       [](sim::SimPlatform& s) { s.faults.FailCall(sim::FileOp::kWrite, "RESULT.TAG"); }, 0, "", kPlainMarked,
       kPlainCommand},
      // The fix-up fits, the cache does not: it is left invalid.
      {"the disk fills while the cache is written", kPlain, [](sim::SimPlatform& s) { s.faults.SetDiskFree(29 + 70); },
       0, "", kPlainMarked + Fixup(), kPlainCommand},
      {"the disk is full before the cache", kPlain, [](sim::SimPlatform& s) { s.faults.SetDiskFree(29); }, 0, "",
       kPlainMarked + Fixup(), kPlainCommand},
      {"the cache cannot be created", kPlain,
       [](sim::SimPlatform& s) { s.faults.FailCall(sim::FileOp::kCreate, "RESULT.KOJ"); }, 0,
       Message("'%s'が作成できません！\n\a", kFaultCache), kPlainMarked + Fixup(), kPlainCommand},
      {"no far memory", kPlain, [](sim::SimPlatform& s) { s.FailFarAlloc(true); }, 1,
       Message("メモリが足りません！\n\a"), kPlain, kPlainCommand},
  };
  for (const FaultCase& k : cases) Check(k);
}

TEST_F(Faults, CacheThatFailsToReadIsRebuilt) {
  PutTag(kFaultTag, kPlain);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  const std::string cache = sim.GetFile(kFaultCache);
  sim.faults.FailCall(sim::FileOp::kRead, "RESULT.KOJ");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -EJ -J5\r\n");
  EXPECT_EQ(sim.faults.Injected(), 1);
  EXPECT_EQ(sim.GetFile(kFaultTag), kPlainMarked + Fixup());
  EXPECT_EQ(StampOf(kFaultTag), kStamp);
  // Rebuilt from the tag file as it now is, fix-up included.
  const std::string rebuilt = sim.GetFile(kFaultCache);
  EXPECT_NE(rebuilt, cache);
  EXPECT_EQ(U16(rebuilt, 56), kStamp.date);
  EXPECT_EQ(U16(rebuilt, 60), 31);
}

TEST_F(Faults, TagFileThatVanishes) {
  // Gone before the jump opens it: the read message, nothing created.
  PutTag(kFaultTag, kPlain);
  sim.faults.VanishAfterOpens("RESULT.TAG", 0);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 1);
  EXPECT_NE(sim.Stderr().find(Message("'%s'が読み込めません！\n\a", kFaultTag)), std::string::npos) << sim.Stderr();
  EXPECT_TRUE(AreaUntouched());
  EXPECT_FALSE(sim.FileExists(kFaultTag));
  EXPECT_FALSE(sim.FileExists(kFaultCache));

  // Gone after the jump opened it: the jump goes on from the open file, and
  // putting the stamp back does not bring an empty file into being.
  PutTag(kFaultTag, kPlain);
  sim.faults.Clear();
  sim.faults.VanishAfterOpens("RESULT.TAG", 1);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), kPlainCommand);
  EXPECT_EQ(sim.faults.Injected(), 1);
  EXPECT_FALSE(sim.FileExists(kFaultTag));
}

TEST_F(Faults, CommandPerTagStopsWhenTheTagFileFailsToRead) {
  // Lines of 60 bytes: the first 128-byte read ends inside the name on line
  // 3, the second read fails. The two whole entries run; the cut one does
  // not, and the walk reports the failure.
  std::string tag;
  for (int i = 1; i <= 3; ++i) {
    std::string line = "C:\\DIR\\FILE" + std::to_string(i) + ".C 1: x";
    tag += line + std::string(58 - line.size(), ' ') + "\r\n";
  }
  PutTag(kFaultTag, tag);
  sim.faults.FailCall(sim::FileOp::kRead, "RESULT.TAG", 2);
  EXPECT_EQ(Kojrun({"-FOR", "type", "RESULT.TAG"}), 1);
  EXPECT_EQ(sim.commands, (std::vector<std::string>{"TYPE C:\\DIR\\FILE1.C", "TYPE C:\\DIR\\FILE2.C"}));
  EXPECT_EQ(sim.GetFile(kFaultTag), tag);
}

}  // namespace
}  // namespace ko::test
