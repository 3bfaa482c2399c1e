// Findings of the fault tests in the tag-file index, kept as regression
// tests: a read or seek of the tag file that fails must not leave a cache
// that looks valid with a wrong index, and a fix-up that the disk cannot
// take whole must not stay in the tag file in part.
#include <gtest/gtest.h>

#include <string>

#include "test_faults_support.h"

namespace ko::test {
namespace {

const std::string kPlain = "C:\\A.C 5: x\r\nC:\\B.C 6: \x1b[7;33my\x1b[m\r\n";
const std::string kPlainMarked = "C:\\A.C 5: x\r\nC:\\B.C 6: \x1b[3;33my\x1b[m\r\n";
const char kPlainCommand[] = "vane C:\\B.C -EJ -J6\r\n";
const std::string kSectioned = "----------------- C:\\SRC\\MAIN.C\r\n12: x\r\n";
// Line 2 lies in the second 32 KB block.
const std::string kTwoBlocks = std::string(40000, 'x') + "\nC:\\B.C 6: y\r\n";

using BadInputIndex = FaultJump;

TEST_F(BadInputIndex, TagFileThatFailsToReadLeavesNoValidCache) {
  const std::string cannot_read = Message("'%s'が読み込めません！\n\a", kFaultTag);
  const FaultCase cases[] = {
      {"the first read of the tag file fails", kPlain,
       [](sim::SimPlatform& s) { s.faults.FailCall(sim::FileOp::kRead, "RESULT.TAG"); }, 1, cannot_read, kPlain,
       kPlainCommand},
      {"the read of the second block fails", kTwoBlocks,
       [](sim::SimPlatform& s) { s.faults.FailCall(sim::FileOp::kRead, "RESULT.TAG", 2); }, 1, cannot_read, kTwoBlocks,
       "vane C:\\B.C -EJ -J6\r\n"},
      // The lines cannot be reached: the sections test must not be cached
      // as "plain".
      {"every seek in the tag file fails", kSectioned,
       [](sim::SimPlatform& s) { s.faults.FailCall(sim::FileOp::kSeek, "RESULT.TAG", 1, -1); }, 1, cannot_read,
       kSectioned, "vane C:\\SRC\\MAIN.C -EJ -J12\r\n"},
  };
  for (const FaultCase& k : cases) Check(k);
}

TEST_F(BadInputIndex, FixupThatDoesNotFitIsNotLeftInPart) {
  // 10 of the 29 bytes fit: the tag file keeps its old end, the jump goes on.
  Check({"the disk fills during the fix-up", kPlain, [](sim::SimPlatform& s) { s.faults.SetDiskFree(10); }, 0, "",
         kPlainMarked, kPlainCommand});
}

}  // namespace
}  // namespace ko::test
