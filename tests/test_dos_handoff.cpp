// CTRL held at hand-off and the FOR switch, in DOSBox: the test driver sets
// the BIOS shift byte (0040:0017h) while KOJRUN.EXE runs, and the command
// interpreter of DOSBox runs the commands of -FOR.
#include <filesystem>
#include <string>
#include <vector>

#include "test_dos_support.h"
#include "test_faults_support.h"

namespace ko::test {
namespace {

using DosHandoff = DosTest;
using Records = std::vector<std::string>;

void SetUpJumper(DosBox& box) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("A.TAG", "C:\\A.C(7): x\r\n");
}

// The jump command pre-filled for editing (no table entry for .C), with
// " x" typed at its end.
TEST_F(DosHandoff, CtrlHeldEditsTheJumpCommandBeforeHandOff) {
  SetUpJumper(box);
  box.Put("K.BIN", TypedKeys("x") + KeyScript({kKeyEnter}));
  RunDos({"KODRV -c -a AREA.BIN -k K.BIN -r REP.TXT C:\\KOJRUN.EXE A.TAG 1"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")), (Records{"/C vane C:\\A.C -7 x\r\n"}));
}

TEST_F(DosHandoff, CtrlHeldAndEscHandsOffAnEmptyCommand) {
  SetUpJumper(box);
  box.Put("K.BIN", KeyScript({kKeyEsc}));
  RunDos({"KODRV -c -a AREA.BIN -k K.BIN -r REP.TXT C:\\KOJRUN.EXE A.TAG 1"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")), (Records{"/C \r\n"}));
}

TEST_F(DosHandoff, WithoutCtrlTheEditorCommandIsHandedOff) {
  SetUpJumper(box);
  RunDos({"KODRV -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE A.TAG 1"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  Records records = AreaRecords(box.Get("AREA.BIN"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("/C vane C:\\A.C ", 0), 0u) << records[0];
}

void PutForFiles(DosBox& box, const std::string& tag) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("ONE.TXT", "first file\r\n");
  box.Put("TWO.TXT", "second file\r\n");
  box.Put("LIST.TAG", tag);
}

const char kTwoEntries[] = "C:\\ONE.TXT(1): a\r\nC:\\TWO.TXT(1): b\r\n";

// Every entry's file through TYPE; the end of the file gives exit code 0.
TEST_F(DosHandoff, ForRunsACommandPerEntryThroughTheInterpreter) {
  PutForFiles(box, kTwoEntries);
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE -FOR type LIST.TAG"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  std::string out = box.Get("OUT.TXT");
  size_t one = out.find("first file"), two = out.find("second file");
  EXPECT_NE(one, std::string::npos) << out;
  EXPECT_NE(two, std::string::npos) << out;
  EXPECT_LT(one, two);
}

// A separator line ends the walk with exit code 1.
TEST_F(DosHandoff, ForStopsAtASeparatorLine) {
  PutForFiles(box, std::string("C:\\ONE.TXT(1): a\r\n----------------- C:\\X.C\r\n") + "C:\\TWO.TXT(1): b\r\n");
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE -FOR type LIST.TAG"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 1);
  std::string out = box.Get("OUT.TXT");
  EXPECT_NE(out.find("first file"), std::string::npos) << out;
  EXPECT_EQ(out.find("second file"), std::string::npos) << out;
}

// An entry whose command does not fit DOS's 126-byte command tail is skipped
// with its message; the walk goes on with the next entry. The command word
// is a batch file deep in folders, so that a 67-character name is too long.
TEST_F(DosHandoff, ForSkipsACommandTooLongForTheTailAndGoesOn) {
  const std::string folders = "C:\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD";
  const std::string word = folders + "\\T.BAT";
  const std::string long_name = "C:\\" + std::string(60, 'L') + ".TXT";
  PutForFiles(box, "C:\\ONE.TXT(1): a\r\n" + long_name + "(1): c\r\nC:\\TWO.TXT(1): b\r\n");
  std::filesystem::create_directories(box.Host(folders.substr(3)));
  box.Put(word.substr(3), "@type %1\r\n");
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE -FOR " + word + " LIST.TAG"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  std::string out = box.Get("OUT.TXT");
  size_t one = out.find("first file"), two = out.find("second file");
  size_t skipped = out.find(Message("'%s'のコマンドが長すぎるので飛ばします。\n\a", long_name));
  EXPECT_NE(one, std::string::npos) << out;
  EXPECT_NE(skipped, std::string::npos) << out;
  EXPECT_NE(two, std::string::npos) << out;
  EXPECT_LT(one, skipped);
  EXPECT_LT(skipped, two);
}

// With CTRL held each command is shown first: ESC skips the first entry,
// Enter runs the second.
TEST_F(DosHandoff, ForWithCtrlHeldLetsEachCommandBeSkipped) {
  PutForFiles(box, kTwoEntries);
  box.Put("K.BIN", KeyScript({kKeyEsc, kKeyEnter}));
  RunDos({"KODRV -c -k K.BIN -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE -FOR type LIST.TAG"});
  DriverReport rep = ParseReport(box.Get("REP.TXT"));
  EXPECT_EQ(rep.exit, 0);
  EXPECT_EQ(rep.keys_left, 0);
  std::string out = box.Get("OUT.TXT");
  EXPECT_EQ(out.find("first file"), std::string::npos) << out;
  EXPECT_NE(out.find("second file"), std::string::npos) << out;
}

}  // namespace
}  // namespace ko::test
