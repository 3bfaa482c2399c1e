// KOTUNE.EXE in DOSBox patching the real KOJRUN.EXE (block at 0xA90A), a
// KOJRUN built with its block at 0xD490, and a KO.EXE fixture at 0x900A;
// the patched KOJRUN then sends the new colour. DOSBox ignores setting a
// file's date and time (AX=5701h): the test driver records the words of
// each such call, which must be the date and time the file had.
#include <string>

#include "console/maker_notice.h"
#include "customizer/messages.h"
#include "base/messages.h"
#include "support/exe_fixtures.h"
#include "platform/host/files/dos_files.h"
#include "support/cp932.h"
#include "test_dos_support.h"

namespace ko::test {
namespace {

// KOTUNE's banner as its output begins.
std::string TuneBanner() { return std::string("\nKOTUNE Ver 1.28  ") + kMakerNotice + "\n\n"; }

using DosKotune = DosTest;

const char kConfig[] = "colour settings\r\nfatal=33;1 // the line limit\r\nwinbox= 31\r\n";

// 8191 line feeds: one too many for the index.
std::string TooLongTagFile() {
  std::string s;
  for (int i = 0; i < 8191; ++i) s += "a\r\n";
  return s;
}

std::string Patched(std::string exe, uint32_t block_at) {
  return WithValue(WithValue(exe, block_at, 31, "33;1"), block_at, 35, "31");
}

// KOJRUN.EXE after the patch: the line-limit message in the new colour.
void ExpectFatalColour(const std::string& out, const std::string& report) {
  std::string msg = DosText(ToCp932("\n8192行を越えました。緊急停止します。\n\n\a"));
  EXPECT_NE(out.find("\x1b[33;1m" + msg + "\x1b[m"), std::string::npos) << out;
  EXPECT_EQ(ParseReport(report).exit, 1);
}

TEST_F(DosKotune, PatchesTheRealKojrunAndKoFixture) {
  box.Install("KODRV.EXE");
  box.Install("KOTUNE.EXE");
  box.Install("KOJRUN.EXE");
  std::string kojrun = box.Get("KOJRUN.EXE");
  ASSERT_EQ(kojrun.compare(kKojrunBlockAt, 9, std::string("colstart", 9)), 0);
  // The two files a minute apart, so that each stamp is told apart.
  WriteFileAt(box.Host("KOJRUN.EXE"), kojrun, FixtureTime());
  WriteFileAt(box.Host("KO.EXE"), KoExe(), FixtureTime() + 60);
  box.Put("KO.CFG", kConfig);
  box.Put("LONG.TAG", TooLongTagFile());
  RunDos(
      {"KODRV -o OUT.TXT -r REP.TXT C:\\KOTUNE.EXE", "KODRV -o OUT2.TXT -r REP2.TXT C:\\KOJRUN.EXE -EXE LONG.TAG 1"});

  DriverReport rep = ParseReport(box.Get("REP.TXT"));
  EXPECT_EQ(rep.exit, 0);
  uint16_t date = 0, time = 0, ko_date = 0, ko_time = 0;
  host::HostTimeToDos(FixtureTime(), &date, &time);
  host::HostTimeToDos(FixtureTime() + 60, &ko_date, &ko_time);
  EXPECT_EQ(rep.stamp_calls, 2);
  EXPECT_EQ(rep.stamps, (std::vector<std::pair<uint16_t, uint16_t>>{{ko_date, ko_time}, {date, time}}));
  EXPECT_EQ(box.Get("OUT.TXT"),
            DosText(TuneBanner() + Printf(kTuneMsgUpdated, "C:\\KO.EXE") + Printf(kTuneMsgUpdated, "C:\\KOJRUN.EXE")));
  EXPECT_EQ(box.Get("KO.EXE"), Patched(KoExe(), kKoBlockAt));
  EXPECT_EQ(box.Get("KOJRUN.EXE"), Patched(kojrun, kKojrunBlockAt));
  ExpectFatalColour(box.Get("OUT2.TXT"), box.Get("REP2.TXT"));
}

// The second offset is tried without a message; KO.EXE is missing.
TEST_F(DosKotune, PatchesKojrunWithItsBlockAtTheSecondOffset) {
  box.Install("KODRV.EXE");
  box.Install("KOTUNE.EXE");
  box.Install("KOJD490.EXE", "KOJRUN.EXE");
  std::string kojrun = box.Get("KOJRUN.EXE");
  ASSERT_EQ(kojrun.compare(kKojrunFallbackAt, 9, std::string("colstart", 9)), 0);
  box.Put("KO.CFG", kConfig);
  box.Put("LONG.TAG", TooLongTagFile());
  RunDos(
      {"KODRV -o OUT.TXT -r REP.TXT C:\\KOTUNE.EXE", "KODRV -o OUT2.TXT -r REP2.TXT C:\\KOJRUN.EXE -EXE LONG.TAG 1"});

  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(box.Get("OUT.TXT"), DosText(TuneBanner() + Printf(kTuneMsgCannotRead, "C:\\KO.EXE") +
                                        Printf(kTuneMsgUpdated, "C:\\KOJRUN.EXE")));
  EXPECT_EQ(box.Get("KOJRUN.EXE"), Patched(kojrun, kKojrunFallbackAt));
  ExpectFatalColour(box.Get("OUT2.TXT"), box.Get("REP2.TXT"));
}

// An executable with a block at neither offset is reported and left alone.
TEST_F(DosKotune, LeavesAKojrunWithoutBlockUnchanged) {
  box.Install("KODRV.EXE");
  box.Install("KOTUNE.EXE");
  box.Put("KOJRUN.EXE", ExeWithoutBlock());
  box.Put("KO.EXE", KoExe());
  box.Put("KO.CFG", kConfig);
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOTUNE.EXE"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(box.Get("OUT.TXT"),
            DosText(TuneBanner() + Printf(kTuneMsgUpdated, "C:\\KO.EXE") + Printf(kTuneMsgVersion, "C:\\KOJRUN.EXE")));
  EXPECT_EQ(box.Get("KOJRUN.EXE"), ExeWithoutBlock());
}

}  // namespace
}  // namespace ko::test
