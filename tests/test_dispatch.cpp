// What the dispatch makes of the target and the arguments after it: the
// LOG switch, the '+' split and its join, the member part, as the command
// handed to the launcher shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tag_jump_sim.h"

namespace ko::test {
namespace {

using Dispatch = JumpSim;

TEST_F(Dispatch, TargetsAndArguments) {
  sim.PutFile("C:\\WORK\\SEARCH.LOG", "C:\\A.C 5: x\r\n");
  sim.PutFile("C:\\BIN\\KOJ.CFG", ".CPP.\t%s -cpp\r\n");
  sim.PutFile("C:\\WORK\\RESULT.TAG", "C:\\A.C 5: x\r\nC:\\B.C 6: y\r\nC:\\C.C 7: z\r\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* command;
  } cases[] = {
      // .LOG is a tag file only with the LOG switch.
      {{"-L", "view", "SEARCH.LOG", "1"}, 0, "VIEW C:\\WORK\\SEARCH.LOG 1\r\n"},
      {{"-LOG", "-L", "view", "SEARCH.LOG", "1"}, 0, "vane C:\\A.C -EJ -J5\r\n"},
      // The last argument is split at its first '+', and joined again with '+'.
      {{"RESULT.TAG", "x+2+3"}, 1, nullptr},
      {{"RESULT.TAG", "3+x+y"}, 0, "vane C:\\C.C -EJ -J7\r\n"},
      {{"-L", "view", "A.C", "x+y"}, 0, "VIEW C:\\WORK\\A.C x+y\r\n"},
      {{"-L", "view", "A.C", "u", "x+y"}, 0, "VIEW C:\\WORK\\A.C u x+y\r\n"},
      // The key of the command table is the extension and a '.': .C does
      // not find the .CPP. entry.
      {{"-L", "view", "A.C"}, 0, "VIEW C:\\WORK\\A.C\r\n"},
      {{"-L", "view", "B.CPP"}, 0, "VIEW -cpp C:\\WORK\\B.CPP\r\n"},
      // The member part comes back on the resolved target.
      {{"-L", "view", "arc.lzh;Member.txt"}, 0, "VIEW C:\\WORK\\ARC.LZH;Member.txt\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.args));
    EXPECT_EQ(Kojrun(k.args), k.code);
    if (k.command)
      EXPECT_EQ(Command(), k.command);
    else
      EXPECT_TRUE(AreaUntouched());
  }
}

}  // namespace
}  // namespace ko::test
