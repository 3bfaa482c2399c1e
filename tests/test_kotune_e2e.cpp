// The host edition's kotune, run as a user runs it: the program in a folder
// with KO.CFG and the executables, started from elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/exe_fixtures.h"
#include "test_kotune_support.h"

namespace ko::test {
namespace {

namespace fs = std::filesystem;

// The folder is drive K: for the program (TuneFolder::Run).
const std::string kDir = "K:\\";
// How much of KO.CFG the program reads.
const size_t kReadLimit = 8192;

enum class Exe { kMissing, kBlock, kFallbackBlock, kNoBlock, kReadOnly };

struct TuneCase {
  const char* what;
  std::optional<std::string> cfg;  // none: no KO.CFG
  Exe ko, kojrun;
  std::vector<std::pair<int, std::string>> values;  // item and value in every rewritten block
  std::string out;                                  // after the banner
  int rc;
};

std::string Ko() { return kDir + "KO.EXE"; }
std::string Kojrun() { return kDir + "KOJRUN.EXE"; }
std::string BothUpdated() { return TuneUpdated(Ko()) + TuneUpdated(Kojrun()); }

// Settings up to exactly byte 8192 end in the middle of edleft's value "31";
// fatal lies beyond.
std::string SettingsAcrossTheLimit() {
  std::string head = "x\r\nwinbox=31\r\n", cut = "edleft=3";
  size_t pad = kReadLimit - head.size() - cut.size() - 3;
  return head + ";" + std::string(pad, '-') + "\r\n" + cut + "1\r\nfatal=33;1\r\n";
}

std::vector<TuneCase> Cases() {
  return {
      {"a setting on the first line is not seen",
       "fatal=33;1\r\nwinbox=31\r\n",
       Exe::kBlock,
       Exe::kBlock,
       {{35, "31"}},
       BothUpdated(),
       0},
      {"names match as prefixes at a line start",
       "[colours]\r\ntitle0=\x81\x71\r\ntitle=33\r\ntitle1=\x81\x72\r\n",
       Exe::kBlock,
       Exe::kBlock,
       {{19, "\x81\x71"}, {29, "\x81\x71"}, {30, "\x81\x72"}},
       BothUpdated(),
       0},
      {"a setting without '=' takes the next one",
       "x\r\nfatal 33;1\r\nwinbox=31\r\n",
       Exe::kBlock,
       Exe::kBlock,
       {{31, "31"}, {35, "31"}},
       BothUpdated(),
       0},
      {"values of seven characters are rejected, six fill the slot",
       "x\r\nfatal=33;1;44\r\nwinbox=1234567\r\nedleft=123456\r\n",
       Exe::kBlock,
       Exe::kBlock,
       {{32, "123456"}},
       BothUpdated(),
       0},
      {"empty values and comments alone are rejected",
       "x\r\nfatal=\r\nwinbox=// none\r\nedattr=   \r\n// end\r\nedleft=",
       Exe::kBlock,
       Exe::kBlock,
       {},
       BothUpdated(),
       0},
      {"trailing blanks and comments are cut",
       "x\r\nfatal=33;1   // alarm\r\nwinbox=3 1\t\r\nedleft=36//x\r\n",
       Exe::kBlock,
       Exe::kBlock,
       {{31, "33;1"}, {35, "3 1"}, {32, "36"}},
       BothUpdated(),
       0},
      {"bare LF line ends match nothing", "x\nfatal=33;1\nwinbox=31\n", Exe::kBlock, Exe::kBlock, {}, BothUpdated(), 0},
      {"settings beyond 8192 bytes are not seen",
       SettingsAcrossTheLimit(),
       Exe::kBlock,
       Exe::kBlock,
       {{35, "31"}, {32, "3"}},
       BothUpdated(),
       0},
      {"KOJRUN.EXE with its block at 0xD490",
       "x\r\nfatal=33;1\r\n",
       Exe::kBlock,
       Exe::kFallbackBlock,
       {{31, "33;1"}},
       BothUpdated(),
       0},
      {"no KO.CFG", std::nullopt, Exe::kBlock, Exe::kBlock, {}, TuneCannotRead(kDir + "KO.CFG"), 1},
      {"no KO.EXE",
       "x\r\nfatal=33;1\r\n",
       Exe::kMissing,
       Exe::kBlock,
       {{31, "33;1"}},
       TuneCannotRead(Ko()) + TuneUpdated(Kojrun()),
       0},
      {"no KOJRUN.EXE", "x\r\nfatal=33;1\r\n", Exe::kBlock, Exe::kMissing, {{31, "33;1"}}, TuneUpdated(Ko()), 0},
      {"no block in either",
       "x\r\nfatal=33;1\r\n",
       Exe::kNoBlock,
       Exe::kNoBlock,
       {},
       TuneVersion(Ko()) + TuneVersion(Kojrun()),
       0},
      {"read-only executables", "x\r\nfatal=33;1\r\n", Exe::kReadOnly, Exe::kReadOnly, {}, TuneCannotRead(Ko()), 0},
  };
}

std::string Fixture(Exe kind, bool ko) {
  switch (kind) {
    case Exe::kBlock:
    case Exe::kReadOnly:
      return ko ? KoExe() : KojrunExe();
    case Exe::kFallbackBlock:
      return KojrunExeAtFallback();
    case Exe::kNoBlock:
      return ExeWithoutBlock();
    case Exe::kMissing:
      break;
  }
  return "";
}

// The file as the run should leave it: rewritten where a block was found.
std::string Expected(const TuneCase& c, Exe kind, bool ko) {
  std::string exe = Fixture(kind, ko);
  if (!c.cfg || (kind != Exe::kBlock && kind != Exe::kFallbackBlock)) return exe;
  uint32_t at = kind == Exe::kFallbackBlock ? kKojrunFallbackAt : ko ? kKoBlockAt : kKojrunBlockAt;
  for (const auto& [item, value] : c.values) exe = WithValue(exe, at, item, value);
  return exe;
}

TEST(KotuneEndToEnd, SettingsFilesAndExecutables) {
  ASSERT_EQ(SettingsAcrossTheLimit().find("edleft=3") + 8, kReadLimit);
  for (const TuneCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    TuneFolder dir;
    if (c.cfg) WriteFileAt(dir / "KO.CFG", *c.cfg, FixtureTime());
    for (bool ko : {true, false}) {
      Exe kind = ko ? c.ko : c.kojrun;
      if (kind == Exe::kMissing) continue;
      std::string path = dir / (ko ? "KO.EXE" : "KOJRUN.EXE");
      WriteFileAt(path, Fixture(kind, ko), FixtureTime());
      if (kind == Exe::kReadOnly) chmod(path.c_str(), 0444);
    }

    auto [out, rc] = dir.Run();

    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(out, TuneBanner() + c.out);
    if (c.cfg) {
      EXPECT_EQ(ReadFileState(dir / "KO.CFG"), (FileState{*c.cfg, FixtureTime()}));
    }
    for (bool ko : {true, false}) {
      Exe kind = ko ? c.ko : c.kojrun;
      std::string path = dir / (ko ? "KO.EXE" : "KOJRUN.EXE");
      if (kind == Exe::kMissing) {
        EXPECT_FALSE(fs::exists(path));
        continue;
      }
      EXPECT_EQ(ReadFileState(path), (FileState{Expected(c, kind, ko), FixtureTime()})) << path;
    }
  }
}

}  // namespace
}  // namespace ko::test
