// KOLAUNCH.EXE in DOSBox: it lends KOJRUN the area and runs what KOJRUN
// left through COMMAND.COM, in order. The outside programs are batch files
// that write their arguments (and, for the search tool, the directory it
// runs in) to C:\LOG.TXT.
#include <string>

#include "test_dos_support.h"

namespace ko::test {
namespace {

class DosLauncher : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    box.Install("KOLAUNCH.EXE");
    box.Install("KOJRUN.EXE");
    box.Put("BIN\\VANE.BAT", DosText("@echo off\necho vane [%1] [%2] [%3] [%4]>>C:\\LOG.TXT\n"));
    box.Put("SRC\\MAIN.C", DosText("int main;\n"));
  }
  // The lines every run starts with: KOJRUN and the stubs on PATH, TMP.
  static std::vector<std::string> Setup(std::vector<std::string> more) {
    std::vector<std::string> lines = {"MD TMP", "SET TMP=C:\\TMP", "SET PATH=C:\\;C:\\BIN;Z:\\"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  }
};

TEST_F(DosLauncher, JumpOpensTheEditorStubAtTheHit) {
  box.Put("J.TAG", "----------------- C:\\SRC\\MAIN.C\r\n123: \x1b[7;33mfoo\x1b[m\r\n");
  RunDos(Setup({"KOLAUNCH KOJRUN J.TAG 2", "if errorlevel 1 echo failed>>C:\\LOG.TXT"}));
  EXPECT_EQ(box.Get("LOG.TXT"), DosText("vane [C:\\SRC\\MAIN.C] [-EJ] [-J123] []\n"));
  EXPECT_NE(box.Get("J.TAG").find("123: \x1b[3;33mfoo"), std::string::npos) << "no visited mark";
}

// The search chain: the directory tool moves into C:\SRC for the search and
// back afterwards, the search tool's tag file is prepared by KOJRUN, and
// the editor stub is opened on it. (DOSBox's batch files see the search
// text without its quotes.)
TEST_F(DosLauncher, SearchChainRunsEachRecordInOrderAndKeepsTheDirectory) {
  box.Put("BIN\\GODIR.BAT", DosText("@echo off\necho godir [%1]>>C:\\LOG.TXT\n"
                                    "if \"%1\"==\"\" cd SRC\nif not \"%1\"==\"\" cd %1\n"));
  box.Put("BIN\\KO.BAT", DosText("@echo off\necho ko [%1] [%2] [%3] [%4]>>C:\\LOG.TXT\n"
                                 "cd>>C:\\LOG.TXT\ncopy C:\\FIX.TAG C:\\TMP\\KOTMP.TAG >NUL\n"));
  box.Put("FIX.TAG", "----------------- C:\\SRC\\MAIN.C\r\n1: int \x1b[7;33mmain\x1b[m;\r\n");
  RunDos(Setup({"SET TREKIT=GODIR", "KOLAUNCH KOJRUN -EXE -E main"}));
  EXPECT_EQ(box.Get("LOG.TXT"), DosText("godir []\n"
                                        "ko [/e0sun3q] [main] [*.*] []\n"
                                        "C:\\SRC\n"
                                        "godir [C:\\]\n"
                                        "vane [C:\\TMP\\KOTMP.TAG] [-J1] [] []\n"));
  std::string tag = box.Get("TMP\\KOTMP.TAG");
  EXPECT_EQ(tag.substr(tag.size() - 29), "\x1a" + std::string(28, '\n')) << "KOJRUN did not prepare it";
}

// KOJRUN's exit code comes back; a failed jump leaves nothing to run.
TEST_F(DosLauncher, FailedJumpRunsNothingAndGivesTheExitCode) {
  box.Put("J.TAG", "C:\\SRC\\MAIN.C(1): x\r\n");
  RunDos(Setup({"KOLAUNCH KOJRUN J.TAG 9", "if errorlevel 1 echo exit 1>>C:\\LOG.TXT", "KOLAUNCH NOSUCH",
                "if errorlevel 1 echo missing 1>>C:\\LOG.TXT"}));
  EXPECT_EQ(box.Get("LOG.TXT"), DosText("exit 1\nmissing 1\n"));
}

// KOJRUN succeeds, but its record cannot be run: COMSPEC names no program.
// The launcher gives 1, not KOJRUN's 0, and runs nothing; with COMSPEC back
// the same jump runs and gives 0.
TEST_F(DosLauncher, RecordThatCannotBeRunGivesExitCode1) {
  box.Put("J.TAG", "C:\\SRC\\MAIN.C(4): x\r\n");
  RunDos(
      Setup({"SET COMSPEC=C:\\NONE.COM", "KOLAUNCH KOJRUN J.TAG 1", "if errorlevel 1 echo failed 1>>C:\\LOG.TXT",
             "SET COMSPEC=Z:\\COMMAND.COM", "KOLAUNCH KOJRUN J.TAG 1", "if not errorlevel 1 echo ran 0>>C:\\LOG.TXT"}));
  EXPECT_EQ(box.Get("LOG.TXT"), DosText("failed 1\nvane [C:\\SRC\\MAIN.C] [-J4] [] []\nran 0\n"));
}

}  // namespace
}  // namespace ko::test
