// The customizer on the simulated machine: PatchColorBlock's results and
// what it writes, and where the program looks for its files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customizer/kotune.h"
#include "platform/sim/sim_platform.h"
#include "support/exe_fixtures.h"
#include "test_kotune_support.h"

namespace ko::test {
namespace {

// The 35 item names in block order, as the family's KO.CFG spells them.
const char* const kItemNames[35] = {"exkohead", "inkohead", "exalsum",  "inalsum",  "exfile",   "infile",   "exflsum",
                                    "inflsum",  "linenum",  "adrsnum",  "xdump0",   "xdump1",   "machstr",  "exdir",
                                    "indir",    "system",   "abort",    "interlzh", "title",    "jawtitle", "spformat",
                                    "flsubdir", "flvolid",  "flsystem", "flhidden", "flrdonly", "flnormal", "fllzh",
                                    "title0",   "title1",   "fatal",    "edleft",   "edright",  "edattr",   "winbox"};

class KotuneSim : public ::testing::Test {
 protected:
  void SetUp() override {
    t->p = &sim;
    std::filesystem::create_directories(sim.HostPath("C:\\KO"));
  }
  void Config(const std::string& text) {
    ASSERT_LE(text.size(), size_t(kConfigSize));
    memcpy(t->ConfigText, text.c_str(), text.size() + 1);
  }
  void Put(const std::string& dos, const std::string& bytes, bool read_only = false) {
    WriteFileAt(sim.HostPath(dos), bytes, FixtureTime());
    if (read_only) chmod(sim.HostPath(dos).c_str(), 0444);
  }
  FileState State(const std::string& dos) { return ReadFileState(sim.HostPath(dos)); }
  int16_t Patch(const std::string& dos, uint32_t offset) {
    int16_t r = -1;
    EXPECT_EQ(sim.Run([&] { r = PatchColorBlock(*t, dos.c_str(), offset); }), -1);
    return r;
  }

  sim::SimPlatform sim;
  std::unique_ptr<TuneCtx> t = std::make_unique<TuneCtx>();
};

TEST_F(KotuneSim, EveryItemGoesToItsOwnSlot) {
  std::string cfg = "[KO colours]\r\n", exe = KoExe(), want = exe;
  for (int i = 1; i <= 35; ++i) {
    std::string v = std::to_string(i) + (i % 3 ? "" : ";1");
    if (i == 29 || i == 30) v = i == 29 ? "\x81\x71" : "\x81\x72";
    if (i == 35) v = "1;2;34";
    cfg += std::string(kItemNames[i - 1]) + "=" + v + "\r\n";
    want = WithValue(want, kKoBlockAt, i, v);
  }
  Config(cfg);
  Put("C:\\KO\\KO.EXE", exe);
  EXPECT_EQ(Patch("C:\\KO\\KO.EXE", kKoBlockAt), 0);
  EXPECT_EQ(State("C:\\KO\\KO.EXE"), (FileState{want, FixtureTime()}));
  EXPECT_EQ(sim.Stdout(), TuneUpdated("C:\\KO\\KO.EXE"));
}

struct PatchCase {
  const char* what;
  std::optional<std::string> exe;  // none: no such file
  bool read_only;
  uint32_t offset;
  int16_t result;
};

TEST_F(KotuneSim, ResultsAndUntouchedFiles) {
  const PatchCase cases[] = {
      {"no such file", std::nullopt, false, kKojrunBlockAt, 1},
      {"read-only file", KojrunExe(), true, kKojrunBlockAt, 1},
      {"no block at the offset", ExeWithoutBlock(), false, kKojrunBlockAt, 2},
      {"block elsewhere", KojrunExeAtFallback(), false, kKojrunBlockAt, 2},
      {"block at the fallback", KojrunExeAtFallback(), false, kKojrunFallbackAt, 0},
      {"block cut by the file's end", MakeExe(kKojrunBlockAt + 611, {kKojrunBlockAt}, 5), false, kKojrunBlockAt, 2},
      {"file ends before the offset", MakeExe(0x9000, {}, 6), false, kKojrunBlockAt, 2},
      {"file ends at the end mark", MakeExe(kKojrunBlockAt + 612, {kKojrunBlockAt}, 7), false, kKojrunBlockAt, 0},
  };
  Config("x\r\nfatal=33;1\r\n");
  for (const PatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "C:\\KO\\KOJRUN.EXE";
    std::filesystem::remove(sim.HostPath(path));
    if (c.exe) Put(path, *c.exe, c.read_only);
    sim.ClearOutput();
    EXPECT_EQ(Patch(path, c.offset), c.result);
    if (!c.exe) continue;
    std::string want = c.result == 0 ? WithValue(*c.exe, c.offset, 31, "33;1") : *c.exe;
    EXPECT_EQ(State(path), (FileState{want, FixtureTime()}));
    EXPECT_EQ(sim.Stdout(), c.result == 0 ? TuneUpdated(path) : "");
    chmod(sim.HostPath(path).c_str(), 0644);
  }
}

struct DirCase {
  const char* what;
  std::string arg0;
  std::string dir;  // where the files are, as the messages name it
};

TEST_F(KotuneSim, FilesAreLookedForInTheProgramsDirectory) {
  const DirCase cases[] = {
      {"full path", "C:\\KO\\KOTUNE.EXE", "C:\\KO\\"},
      {"second byte of the name is a backslash", "C:\\KO\\\x95\x5c.EXE", "C:\\KO\\"},
      {"no directory", "KOTUNE.EXE", ""},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.what);
    sim::SimPlatform m;
    std::filesystem::create_directories(m.HostPath("C:\\KO"));
    for (const char* name : {"KO.CFG", "KO.EXE", "KOJRUN.EXE"})
      std::filesystem::remove(m.HostPath("C:\\KO\\" + std::string(name)));
    const std::string at = c.dir.empty() ? "C:\\" : c.dir;
    WriteFileAt(m.HostPath(at + "KO.CFG"), "x\r\nwinbox=33;1\r\n", FixtureTime());
    WriteFileAt(m.HostPath(at + "KO.EXE"), KoExe(), FixtureTime());
    WriteFileAt(m.HostPath(at + "KOJRUN.EXE"), KojrunExe(), FixtureTime());
    std::string arg0 = c.arg0;
    char* argv[] = {arg0.data(), nullptr};
    int rc = -2;
    EXPECT_EQ(m.Run([&] { rc = KotuneEntry(m, 1, argv); }), -1);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(m.Stdout(), TuneBanner() + TuneUpdated(c.dir + "KO.EXE") + TuneUpdated(c.dir + "KOJRUN.EXE"));
    EXPECT_EQ(ReadFileState(m.HostPath(at + "KOJRUN.EXE")),
              (FileState{WithValue(KojrunExe(), kKojrunBlockAt, 35, "33;1"), FixtureTime()}));
  }
}

TEST_F(KotuneSim, DirectoryTooLongToHoldCountsAsNoSettings) {
  std::string arg0 = "C:\\" + std::string(130, 'D') + "\\KOTUNE.EXE";
  char* argv[] = {arg0.data(), nullptr};
  int rc = -2;
  EXPECT_EQ(sim.Run([&] { rc = KotuneEntry(sim, 1, argv); }), -1);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(sim.Stdout(), TuneBanner() + TuneCannotRead(arg0.substr(0, kTunePathSize - 1) + "KO.CFG"));
}

}  // namespace
}  // namespace ko::test
