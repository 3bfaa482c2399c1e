// The command per tag entry on a simulated machine: the commands the
// command interpreter was given, in order, and the exit code of the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jumper/context.h"
#include "jumper/messages.h"
#include "jumper/run_per_tag.h"
#include "platform/sim/sim_platform.h"

namespace {

using Commands = std::vector<std::string>;

// A message as the standard error stream carries it.
std::string Message(const char* fmt, const std::string& arg) {
  char buf[512];
  snprintf(buf, sizeof buf, fmt, arg.c_str());
  std::string out;
  for (char ch : std::string(buf)) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

class RunPerTag : public testing::Test {
 protected:
  ko::sim::SimPlatform sim;
  std::unique_ptr<ko::Ctx> c = std::make_unique<ko::Ctx>();

  void SetUp() override { c->p = &sim; }

  // Walks a tag file of these bytes with the command word; the exit code.
  int Walk(const std::string& bytes, const char* word = "TYPE") {
    sim.PutFile("C:\\T.TAG", bytes);
    return sim.Run([&] { sim.Exit(uint8_t(ko::RunPerTag(*c, word, "C:\\T.TAG"))); });
  }
};

struct WalkCase {
  const char* name;
  std::string tag;
  int code;
  Commands want;
};

TEST_F(RunPerTag, TagFilesOfEachKind) {
  const WalkCase cases[] = {
      {"plain entries, no separator", "C:\\SRC\\MAIN.C(12): x\r\nB.C 3: y\r\n", 0,
       {"TYPE C:\\SRC\\MAIN.C", "TYPE B.C"}},
      {"separator first", "----------------- C:\\A.C\r\n123: x\r\n", 1, {}},
      {"separator ends the walk", "A.C 1: x\r\n----------------- B.C\r\nC.C 2: y\r\n", 1, {"TYPE A.C"}},
      {"escapes removed first", "\x1b[7;33mA.C\x1b[m 5: x\r\n\x1b[1m----------------- B.C\r\n", 1,
       {"TYPE A.C"}},
      {"archive member", "[B.C << A.LZH] 5: x\r\n", 0, {"TYPE A.LZH;B.C"}},
      {"no file name", "\r\n   \r\nA.C 1: x\n", 0, {"TYPE A.C"}},
      {"0x1A ends the file", "A.C 1: x\r\n\x1a" + std::string(28, '\n') + "B.C 2: y\r\n", 0, {"TYPE A.C"}},
      {"last line without line end", "A.C 1: x\r\nB.C 2: y", 0, {"TYPE A.C", "TYPE B.C"}},
      {"the rest of a long line is a line of its own",
       "A.C 1: " + std::string(248, 'x') + "B.C 2: y\r\n", 0, {"TYPE A.C", "TYPE B.C"}},
      {"lower-case names in upper case", "c:\\src\\main.c(4): x\r\n", 0, {"TYPE C:\\SRC\\MAIN.C"}},
  };
  for (const WalkCase& k : cases) {
    sim.commands.clear();
    EXPECT_EQ(Walk(k.tag), k.code) << k.name;
    EXPECT_EQ(sim.commands, k.want) << k.name;
  }
}

TEST_F(RunPerTag, MissingTagFile) {
  EXPECT_EQ(sim.Run([&] { sim.Exit(uint8_t(ko::RunPerTag(*c, "TYPE", "C:\\NONE.TAG"))); }), 1);
  EXPECT_TRUE(sim.commands.empty());
}

TEST_F(RunPerTag, NamesThatWouldRedirectAreSkippedWithAMessage) {
  EXPECT_EQ(Walk("A|B.C 1: x\r\nX>Y.C 2: y\r\nOK.C 3: z\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE OK.C"});
  EXPECT_EQ(sim.Stderr(), Message(ko::kMsgEntryUnsafe, "A|B.C") + Message(ko::kMsgEntryUnsafe, "X>Y.C"));
  // The second byte of a double-byte character is not a pipe.
  sim.commands.clear();
  EXPECT_EQ(Walk("\x83\x7c.C 1: x\r\n"), 0);
  EXPECT_EQ(sim.commands, Commands{"TYPE \x83\x7c.C"});
}

TEST_F(RunPerTag, CommandThatDoesNotFitIsSkippedAndTheWalkGoesOn) {
  std::string word(200, 'W');
  std::string long_name = std::string(60, 'N') + ".C";
  EXPECT_EQ(Walk("A.C 1: x\r\n" + long_name + " 2: y\r\nB.C 3: z\r\n", word.c_str()), 0);
  EXPECT_EQ(sim.commands, (Commands{word + " A.C", word + " B.C"}));
  EXPECT_EQ(sim.Stderr(), Message(ko::kMsgEntryTooLong, long_name));
}

}  // namespace
