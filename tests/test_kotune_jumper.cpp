// The block kotune writes is one the jumper reads: put in place of the
// jumper's own block, its fatal colour comes before the line-limit message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "console/color_block.h"
#include "support/exe_fixtures.h"
#include "test_host_support.h"
#include "test_kotune_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

// The 612 bytes that kotune leaves at 0xA90A of a KOJRUN.EXE fixture when
// KO.CFG sets fatal to 33;1.
std::string BlockWrittenByKotune() {
  TuneFolder dir;
  WriteFileAt(dir / "KO.CFG", "[KO]\r\nfatal=33;1\r\n", FixtureTime());
  WriteFileAt(dir / "KOJRUN.EXE", KojrunExe(), FixtureTime());
  EXPECT_EQ(dir.Run().second, 0);
  return HostFile(dir / "KOJRUN.EXE").substr(kKojrunBlockAt, 612);
}

TEST(KotuneAndJumper, JumperTakesTheFatalColourKotuneWrote) {
  const std::string block = BlockWrittenByKotune();
  ASSERT_EQ(block.substr(ValueOffset(31), 5), std::string("33;1\0", 5));

  // kojrun with its own block (as the build made it) replaced by that one.
  host::test::TempFolder dir;
  std::string jumper = HostFile(KO_BUILD_DIR "/kojrun");
  const std::string own(reinterpret_cast<const char*>(&ColorBlock), sizeof ColorBlock);
  size_t at = jumper.find(own);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(jumper.find(own, at + 1), std::string::npos);
  PutHostFile(dir / "kojrun", jumper);
  PutHostFile(dir / "kojrun-tuned", jumper.replace(at, block.size(), block));
  chmod((dir / "kojrun").c_str(), 0755);
  chmod((dir / "kojrun-tuned").c_str(), 0755);

  std::string tag;
  for (int i = 1; i <= 9000; ++i) tag += "C:\\SRC\\MAIN.C(" + std::to_string(i) + "): x\r\n";
  PutHostFile(dir / "BIG.TAG", tag);

  const std::string limit = CrLf(ToCp932("\n8192行を越えました。緊急停止します。\n\n\a"));
  for (auto [program, colour] : {std::pair{"kojrun", "36;7"}, std::pair{"kojrun-tuned", "33;1"}}) {
    SCOPED_TRACE(program);
    auto [out, rc] = RunShell("cd '" + dir.path() + "' && ./" + program + " BIG.TAG 1 </dev/null 2>&1");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.find("\x1b[" + std::string(colour) + "m" + limit + "\x1b[m"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace ko::test
