// The host edition's command per tag entry: build/kojrun -FOR with a real
// command, on names from a tag file that the shell would otherwise take
// as further commands, substitutions or redirections.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/host_edition.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

TEST(E2eFor, EveryNameReachesTheCommandAsOneArgument) {
  host::test::TempFolder root;
  // REC writes each argument it gets on a line of its own.
  PutHostFile(root / "bin/REC", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>\"$REC_OUT\"\n");
  std::filesystem::permissions(root / "bin/REC", std::filesystem::perms::owner_all);
  PutHostFile(root / "T.TAG",
              "MAIN.C 1: x\r\n"
              "A;B.C 2: x\r\n"
              "$(X).C 3: x\r\n"
              "X;REC${IFS}INJECTED.C 4: x\r\n"
              "`REC`.C 5: x\r\n"
              "IT'S.C 6: x\r\n"
              "A>OUT.C 7: x\r\n"
              "[B.C << A&B.LZH] 8: x\r\n"
              "A|B.C 9: x\r\n"
              "A<B.C 10: x\r\n");
  HostResult r = RunHostEdition(root.path(), "kojrun", {"-FOR", "rec", "C:\\T.TAG"},
                                {"PATH=" + root / "bin" + ":/usr/bin:/bin", "REC_OUT=" + root / "rec.txt"});
  EXPECT_EQ(r.exit, 0) << r.err;
  // A name holding '>', '|' or '<' is no DOS file name: skipped with its
  // message, the walk goes on.
  EXPECT_EQ(HostFile(root / "rec.txt"), "MAIN.C\nA;B.C\n$(X).C\nX;REC${IFS}INJECTED.C\n`REC`.C\nIT'S.C\nA&B.LZH;B.C\n");
  for (const char* name : {"'A>OUT.C'", "'A|B.C'", "'A<B.C'"}) EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
  // Nothing was redirected and no file was made by a command of its own.
  EXPECT_FALSE(std::filesystem::exists(root / "OUT.C"));
  EXPECT_FALSE(std::filesystem::exists(root / "A"));
  EXPECT_FALSE(std::filesystem::exists(root / "B.C"));
}

TEST(E2eFor, SeparatorEndsTheWalkWithOne) {
  host::test::TempFolder root;
  PutHostFile(root / "bin/rec", "#!/bin/sh\nprintf '%s\\n' \"$*\" >>\"$REC_OUT\"\n");
  std::filesystem::permissions(root / "bin/rec", std::filesystem::perms::owner_all);
  PutHostFile(root / "T.TAG", "A.C 1: x\r\n----------------- B.C\r\n2: y\r\n");
  // The command word is upper case (REC); the interpreter finds rec all
  // the same, and the walk ends at the separator.
  HostResult r = RunHostEdition(root.path(), "kojrun", {"-FOR", "rec", "C:\\T.TAG"},
                                {"PATH=" + root / "bin" + ":/usr/bin:/bin", "REC_OUT=" + root / "rec.txt"});
  EXPECT_EQ(r.exit, 1) << r.err;
  EXPECT_EQ(HostFile(root / "rec.txt"), "A.C\n");
}

}  // namespace
}  // namespace ko::test
