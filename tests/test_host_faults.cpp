// KOTUNE run in-process on the host platform with the fault injector in
// front of the real host file layer: an executable is rewritten whole or
// left byte for byte as it was, with its date and time, and a run that
// could not read its settings ends with a failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "customizer/kotune.h"
#include "platform/host/host_platform.h"
#include "platform/sim/faulty_files.h"
#include "support/exe_fixtures.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

const char kKo[] = "C:\\KO\\KO.EXE";
const char kKojrun[] = "C:\\KO\\KOJRUN.EXE";

class HostKotuneFaults : public ::testing::Test {
 protected:
  HostKotuneFaults() {
    host.Files().MapDrive('C', tmp.path());
    host.Files().SetCurrent(2, "");
    machine.files = &faults;
  }
  void PutFiles() {
    host::test::PutHostFile(tmp / "KO/KO.CFG", "[colours]\r\nedleft=33\r\nfatal=41\r\n");
    WriteFileAt(tmp / "KO/KO.EXE", KoExe(), FixtureTime());
    WriteFileAt(tmp / "KO/KOJRUN.EXE", KojrunExe(), FixtureTime());
  }
  // The executable with the two values of KO.CFG in its block at `at`.
  static FileState Patched(const std::string& exe, uint32_t at) {
    return FileState{WithValue(WithValue(exe, at, 32, "33"), at, 31, "41"), FixtureTime()};
  }
  int Kotune() {
    char arg0[] = "C:\\KO\\KOTUNE.EXE";
    char* argv[] = {arg0, nullptr};
    int rc = KotuneEntry(machine, 1, argv);
    host.Files().EndRun();
    return rc;
  }
  FileState State(const char* dos) { return ReadFileState(host.Files().ToHostPath(dos)); }

  host::test::TempFolder tmp;
  host::HostPlatform host;
  sim::FaultyFiles faults{*host.files,
                          [this](const char* path) { return unlink(host.Files().ToHostPath(path).c_str()) == 0; }};
  // The host's services with the injector as its files.
  Platform machine = host;
};

TEST_F(HostKotuneFaults, ExecutablesWholeOrAsTheyWere) {
  const FileState ko{KoExe(), FixtureTime()}, kojrun{KojrunExe(), FixtureTime()};
  struct Case {
    const char* name;
    std::function<void(sim::FaultyFiles&)> inject;
    int exit;
    bool ko_patched;
  } cases[] = {
      {"KO.CFG cannot be read", [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kRead, "KO.CFG"); }, 1, false},
      {"KO.CFG is gone when it is opened", [](sim::FaultyFiles& f) { f.VanishAfterOpens("KO.CFG", 0); }, 1, false},
      {"the write into KO.EXE fails", [](sim::FaultyFiles& f) { f.FailCall(sim::FileOp::kWrite, "KO.EXE"); }, 0, false},
      // Rewriting in place takes no room on the disk.
      {"a full disk", [](sim::FaultyFiles& f) { f.SetDiskFree(0); }, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    faults.Clear();
    PutFiles();
    k.inject(faults);
    EXPECT_EQ(Kotune(), k.exit);
    EXPECT_EQ(faults.Injected(), k.ko_patched ? 0 : 1);
    EXPECT_EQ(State(kKo), k.ko_patched ? Patched(KoExe(), kKoBlockAt) : ko);
    // Without its settings KOTUNE rewrites nothing; with them KOJRUN.EXE is
    // rewritten whatever became of KO.EXE.
    EXPECT_EQ(State(kKojrun), k.exit != 0 ? kojrun : Patched(KojrunExe(), kKojrunBlockAt));
  }
}

}  // namespace
}  // namespace ko::test
