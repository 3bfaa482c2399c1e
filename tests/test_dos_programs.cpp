// The DOS executables started in DOSBox by the test driver: banners,
// messages and exit codes, byte for byte as the host edition writes them.
// DOSBox has no DOS/V (INT 10h AH=FEh is not answered): the jumper finds an
// IBM PC/AT in video mode 3, the machine the host edition presents, so the
// console bytes of the two must agree.
#include <string>

#include "console/maker_notice.h"
#include "customizer/messages.h"
#include "base/messages.h"
#include "support/host_edition.h"
#include "support/cp932.h"
#include "test_dos_support.h"

namespace ko::test {
namespace {

using DosPrograms = DosTest;

TEST_F(DosPrograms, KotuneWithoutConfigPrintsBannerAndEndsWithOne) {
  box.Install("KODRV.EXE");
  box.Install("KOTUNE.EXE");
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOTUNE.EXE"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 1);
  EXPECT_EQ(box.Get("OUT.TXT"), DosText(std::string("\nKOTUNE Ver 1.28  ") + kMakerNotice + "\n\n" +
                                        Printf(kTuneMsgCannotRead, "C:\\KO.CFG")));
}

// The jumper's banner and the wrong-line message; the launcher's area
// stays as the launcher filled it.
TEST_F(DosPrograms, KojrunBannerAndWrongLineMatchTheHostEdition) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("RESULT.TAG", "C:\\A.C(1): x\r\n");
  RunDos({"KODRV -a AREA.BIN -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE RESULT.TAG 0"});

  HostResult host = RunHostEdition(box.Root(), "kojrun", {"RESULT.TAG", "0"});
  EXPECT_EQ(host.exit, 1);
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 1);
  std::string out = box.Get("OUT.TXT");
  EXPECT_EQ(out, host.err);
  EXPECT_NE(out.find(DosText(std::string("KOJ \"Nimble Seek Tag jumper\" Ver 1.28 \n") + kMakerNotice + "\n")),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(DosText(ToCp932("\n間違った行数を指定しました。\n\a"))), std::string::npos) << out;
  EXPECT_EQ(box.Get("AREA.BIN"), std::string(192, '\xEE'));
}

// With the L switch the banner is left out, and with EXE too.
TEST_F(DosPrograms, KojrunBannerLeftOutWithExeSwitch) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("RESULT.TAG", "C:\\A.C(1): x\r\n");
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE RESULT.TAG 0"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 1);
  EXPECT_EQ(box.Get("OUT.TXT"), RunHostEdition(box.Root(), "kojrun", {"-EXE", "RESULT.TAG", "0"}).err);
  EXPECT_EQ(box.Get("OUT.TXT").find("KOJ \""), std::string::npos);
}

}  // namespace
}  // namespace ko::test
