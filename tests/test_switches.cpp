// The switch loop of the jumper's command line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "jumper/switches.h"

namespace {

// Feeds argument lists to ReadSwitches and checks the settings, the console fields and the index
// of the first argument left over. Parsed does the run in its constructor, on a zeroed context
// whose editor command is "vane", and keeps that context and the argument strings for the
// expectations.
struct Parsed {
  std::unique_ptr<ko::Ctx> c = std::make_unique<ko::Ctx>();
  std::vector<std::string> store;
  int16_t first = 1;

  explicit Parsed(std::vector<std::string> args) : store(std::move(args)) {
    *c = {};
    std::strcpy(c->settings.EditorCommand, "vane");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("KOJRUN"));
    // The pointers lead into store, so its strings must stay put until ReadSwitches returns. No
    // null pointer follows the last one; the count alone marks the end.
    for (auto& a : store) argv.push_back(a.data());
    ko::ReadSwitches(*c, argv.data(), int16_t(argv.size()), &first);
  }
  ko::Settings& s() { return c->settings; }
};

TEST(Switches, FlagsByWholeWordInAnyCase) {
  EXPECT_EQ(Parsed({"-fast"}).s().FastFlag, 1);
  EXPECT_EQ(Parsed({"/FAST"}).s().FastFlag, 1);
  EXPECT_EQ(Parsed({"-plumy"}).s().PlumyFlag, 1);
  EXPECT_EQ(Parsed({"-exe"}).s().ExeFlag, 1);
  EXPECT_EQ(Parsed({"-log"}).s().LogFlag, 1);
  EXPECT_EQ(Parsed({"-vje"}).c->console.NoCursorToggle, 1);
}

TEST(Switches, FirstLetterSwitchesTakeTheRest) {
  // Not the word FAST, so it falls to the F switch, whose rest holds no number and gives 0.
  Parsed faster({"-FASTER"});
  EXPECT_EQ(faster.s().FastFlag, 0);
  EXPECT_EQ(faster.c->console.FrameStyle, 0);
  EXPECT_EQ(Parsed({"-F13"}).c->console.FrameStyle, 3);
  EXPECT_EQ(Parsed({"-F-13"}).c->console.FrameStyle, -3);
  EXPECT_EQ(Parsed({"-M-2"}).c->console.MachineKind, -2);
  EXPECT_EQ(Parsed({"-Mx"}).c->console.MachineKind, 0);
}

TEST(Switches, ValuesComeFromTheNextArgument) {
  Parsed f({"-for", "view", "T.TAG"});
  EXPECT_STREQ(f.s().EditorCommand, "VIEW");
  EXPECT_EQ(f.s().ForFlag, 1);
  EXPECT_EQ(f.first, 3);
  Parsed e({"-e", "Hello World", "x"});
  EXPECT_STREQ(e.s().EText, "Hello World");
  EXPECT_EQ(e.first, 3);
  Parsed exec({"-EXEC", "abc"});  // not the word EXE: the E switch
  EXPECT_EQ(exec.s().ExeFlag, 0);
  EXPECT_STREQ(exec.s().EText, "abc");
  Parsed l({"-L", "view", "A.C"});
  EXPECT_STREQ(l.s().EditorCommand, "VIEW");
  EXPECT_EQ(l.s().LFlag, 1);
}

TEST(Switches, AValueSwitchAsLastArgumentGetsAnEmptyValue) {
  Parsed e({"-E"});
  EXPECT_STREQ(e.s().EText, "");
  // -E is argument 1 of a count of 2, so the index ends at the count, not past it.
  EXPECT_EQ(e.first, 2);
  Parsed f({"-FOR"});
  EXPECT_STREQ(f.s().EditorCommand, "");
  EXPECT_EQ(f.first, 2);
}

// Each character gives its low four bits, the first one the highest digit: A, J, B and @ are 41,
// 4A, 42 and 40 hex, which makes 1A20. With three characters the field stays 0.
TEST(Switches, LauncherSegmentFromFourCharacters) {
  EXPECT_EQ(Parsed({"-*AJB@"}).s().LauncherSegment, 0x1A20);
  EXPECT_EQ(Parsed({"/*OOOO"}).s().LauncherSegment, 0xFFFF);
  EXPECT_EQ(Parsed({"-*AJB"}).s().LauncherSegment, 0);
}

TEST(Switches, OtherSwitchesAreAppendedToTheEditorCommand) {
  EXPECT_STREQ(Parsed({"-q"}).s().EditorCommand, "vane -Q");
  EXPECT_STREQ(Parsed({"-q", "/r1"}).s().EditorCommand, "vane -Q /R1");
  // This switch of 131 characters is left out whole, and the -b after it is still added.
  std::string big = "-" + std::string(130, 'x');
  Parsed p({"-a", big, "-b"});
  EXPECT_STREQ(p.s().EditorCommand, "vane -A -B");
}

TEST(Switches, StopAtTheFirstArgument) {
  Parsed p({"-fast", "RESULT.TAG", "-q"});
  EXPECT_EQ(p.first, 2);
  EXPECT_STREQ(p.s().EditorCommand, "vane");
}

}  // namespace
