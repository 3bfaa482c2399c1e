// KOTUNE under faults of the simulated machine's files: an executable is
// either rewritten whole or left byte for byte as it was, with its date and
// time, and a run that could not do its work does not say it did.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "customizer/kotune.h"
#include "platform/sim/sim_platform.h"
#include "support/exe_fixtures.h"
#include "test_kotune_support.h"

namespace ko::test {
namespace {

const char kKo[] = "C:\\KO\\KO.EXE";
const char kKojrun[] = "C:\\KO\\KOJRUN.EXE";
const std::string kCfg = "[colours]\r\nedleft=33\r\nfatal=41\r\n";

struct TuneRun {
  int exit;
  std::string out;
};

class KotuneFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.PutFile("C:\\KO\\KO.CFG", kCfg);
    WriteFileAt(sim.HostPath(kKo), KoExe(), FixtureTime());
    WriteFileAt(sim.HostPath(kKojrun), KojrunExe(), FixtureTime());
  }
  TuneRun Kotune() {
    char arg0[] = "C:\\KO\\KOTUNE.EXE";
    char* argv[] = {arg0, nullptr};
    int rc = -1;
    EXPECT_EQ(sim.Run([&] { rc = KotuneEntry(sim, 1, argv); }), -1);
    return TuneRun{rc, sim.Stdout()};
  }
  FileState State(const char* dos) { return ReadFileState(sim.HostPath(dos)); }
  // The executable with the two values of kCfg in its block at `at`.
  static std::string Patched(std::string exe, uint32_t at) {
    return WithValue(WithValue(exe, at, 32, "33"), at, 31, "41");
  }

  sim::SimPlatform sim;
};

TEST_F(KotuneFaults, SettingsThatCannotBeReadTouchNoExecutable) {
  sim.faults.FailCall(sim::FileOp::kRead, "KO.CFG");
  TuneRun r = Kotune();
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, TuneBanner() + TuneCannotRead("C:\\KO\\KO.CFG"));
  EXPECT_EQ(State(kKo), (FileState{KoExe(), FixtureTime()}));
  EXPECT_EQ(State(kKojrun), (FileState{KojrunExe(), FixtureTime()}));
}

TEST_F(KotuneFaults, ExecutableWholeOrAsItWas) {
  struct Case {
    const char* name;
    std::function<void(sim::FaultyFiles&)> inject;
    bool ko_patched, kojrun_patched;
    std::string out;  // after the banner
  } cases[] = {
      {"the write into KO.EXE fails", [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kWrite, "KO.EXE"); }, false,
       true, TuneCannotRead(kKo) + TuneUpdated(kKojrun)},
      {"the write into KOJRUN.EXE fails", [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kWrite, "KOJRUN.EXE"); },
       true, false, TuneUpdated(kKo)},
      {"the block of KO.EXE cannot be read", [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kRead, "KO.EXE"); },
       false, true, TuneVersion(kKo) + TuneUpdated(kKojrun)},
      {"every seek in KOJRUN.EXE fails",
       [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kSeek, "KOJRUN.EXE", 1, -1); }, true, false,
       TuneUpdated(kKo) + TuneVersion(kKojrun)},
      // Rewriting in place takes no room on the disk.
      {"a full disk", [](sim::FaultyFiles& f) { f.SetDiskFree(0); }, true, true,
       TuneUpdated(kKo) + TuneUpdated(kKojrun)},
      {"KOJRUN.EXE is gone when it is opened", [](sim::FaultyFiles& f) { f.VanishAfterOpens("KOJRUN.EXE", 0); }, true,
       false, TuneUpdated(kKo)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    sim.ClearOutput();
    sim.faults.Clear();
    k.inject(sim.faults);
    TuneRun r = Kotune();
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, TuneBanner() + k.out);
    EXPECT_EQ(State(kKo), (FileState{k.ko_patched ? Patched(KoExe(), kKoBlockAt) : KoExe(), FixtureTime()}));
    if (sim.FileExists(kKojrun))
      EXPECT_EQ(State(kKojrun),
                (FileState{k.kojrun_patched ? Patched(KojrunExe(), kKojrunBlockAt) : KojrunExe(), FixtureTime()}));
  }
}

TEST_F(KotuneFaults, ExecutableThatVanishesBetweenItsTwoTries) {
  // KOJRUN.EXE with its block at 0xD490: the try at 0xA90A opens it, the
  // try at 0xD490 finds it gone.
  WriteFileAt(sim.HostPath(kKojrun), KojrunExeAtFallback(), FixtureTime());
  sim.faults.VanishAfterOpens("KOJRUN.EXE", 1);
  TuneRun r = Kotune();
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, TuneBanner() + TuneUpdated(kKo));
  EXPECT_EQ(sim.faults.Injected(), 1);
  EXPECT_FALSE(sim.FileExists(kKojrun));
}

}  // namespace
}  // namespace ko::test
