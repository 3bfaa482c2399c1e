// Names that the DOS command interpreter would split, pipe or redirect at,
// in DOSBox: its DOS reports no lead-byte ranges (INT 21h AX=6300h), so a
// second byte 7Ch is a pipe there, as 3Eh is a redirection everywhere.
#include <string>
#include <vector>

#include "support/cp932.h"
#include "test_dos_support.h"

namespace ko::test {
namespace {

using DosSafety = DosTest;

std::string Refusal(const char* text, const std::string& name) {
  std::string s = ToCp932(text);
  return DosText(s.replace(s.find("%s"), 2, name));
}

// Each jump ends with exit code 1, the message naming the file and the
// area as the driver filled it.
TEST_F(DosSafety, JumpRefusesNamesThatWouldRedirectPipeOrQuote) {
  struct Case {
    std::string tag, name;
  } cases[] = {
      {"B\\\x83>MAIN.C(1): x\r\n", "C:\\B\\\x83>MAIN.C"},
      {"A\x83|PWN.BAT(3): x\r\n", "C:\\A\x83|PWN.BAT"},
      {"A\"B.C(3): x\r\n", "C:\\A\"B.C"},
      {"A\x7f.C(3): x\r\n", "C:\\A?.C"},
  };
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("MAIN.C", "kept\r\n");
  std::vector<std::string> lines;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    box.Put("T" + n + ".TAG", cases[i].tag);
    lines.push_back("KODRV -a AREA" + n + ".BIN -o OUT" + n + ".TXT -r REP" + n + ".TXT C:\\KOJRUN.EXE T" + n +
                    ".TAG 1");
  }
  RunDos(lines);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tag);
    std::string n = std::to_string(i);
    EXPECT_EQ(ParseReport(box.Get("REP" + n + ".TXT")).exit, 1);
    std::string out = box.Get("OUT" + n + ".TXT");
    EXPECT_NE(out.find(Refusal("'%s'は名前に | < > \" か制御文字を含むので渡せません！\n\a", cases[i].name)),
              std::string::npos)
        << out;
    EXPECT_EQ(box.Get("AREA" + n + ".BIN"), std::string(192, '\xEE'));
  }
  EXPECT_EQ(box.Get("MAIN.C"), "kept\r\n");
}

// -FOR TYPE skips such an entry with its message, runs the next, and no
// file is written through the redirection.
TEST_F(DosSafety, ForSkipsThemAndGoesOn) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("MAIN.C", "kept\r\n");
  box.Put("ONE.TXT", "first file\r\n");
  box.Put("LIST.TAG", "B\\\x83>MAIN.C(1): a\r\nA\x83|ONE.TXT(1): b\r\nC:\\ONE.TXT(1): c\r\n");
  RunDos({"KODRV -o OUT.TXT -r REP.TXT C:\\KOJRUN.EXE -EXE -FOR type LIST.TAG"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  std::string out = box.Get("OUT.TXT");
  const char skip[] = "'%s'は名前に | < > \" か制御文字を含むので飛ばします。\n\a";
  EXPECT_NE(out.find(Refusal(skip, "B\\\x83>MAIN.C")), std::string::npos) << out;
  EXPECT_NE(out.find(Refusal(skip, "A\x83|ONE.TXT")), std::string::npos) << out;
  EXPECT_NE(out.find("first file"), std::string::npos) << out;
  EXPECT_EQ(box.Get("MAIN.C"), "kept\r\n");
}

}  // namespace
}  // namespace ko::test
