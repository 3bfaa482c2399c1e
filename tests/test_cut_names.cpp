// Names that did not fit the text they were read from: the 128 bytes read
// of a line, the 78 characters kept of a plain entry. What is left of such a
// name names another file, so the jump refuses it with a message, exit code
// 1 and the area untouched; a name that ends just at that limit, with its
// line, is whole and jumps.
#include <gtest/gtest.h>

#include <string>

#include "test_faults_support.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";
// The refusal's text after the quoted name.
const char kRefusedTail[] = "は名前が長すぎるので渡せません！\n\a";

std::string Blanks(size_t n) { return std::string(n, ' '); }

using CutName = JumpSim;

TEST_F(CutName, JumpRefusesANameCutByItsLine) {
  // A separator, then blanks (any run of them matches the blank of the
  // header's pattern) up to byte 128, where the read ends the line.
  const std::string arc_header = "----------------- [MAIN.C <<";
  const std::string sep = "----------------- ";
  // A member and an archive that reach the 78th character of a plain entry.
  const std::string member = "[" + std::string(28, 'M') + ".C << ";
  const std::string archive = "C:\\" + std::string(33, 'A') + "\\SRC.LZH";
  const JumpOrRefusal cases[] = {
      {"sectioned archive cut at byte 128", arc_header + Blanks(87) + "C:\\ARC\\SRC.LZH]\r\n12: x\r\n", "2", "",
       "C:\\ARC\\SRC.LZ"},
      {"sectioned archive ending at byte 128", arc_header + Blanks(85) + "C:\\ARC\\SRC.LZH]\r\n12: x\r\n", "2",
       "vane C:\\ARC\\SRC.LZH +MAIN.C -EJ -J12\r\n", ""},
      {"sectioned archive ending at byte 128, bare line feed", arc_header + Blanks(85) + "C:\\ARC\\SRC.LZH]\n12: x\n",
       "2", "vane C:\\ARC\\SRC.LZH +MAIN.C -EJ -J12\r\n", ""},
      {"sectioned file cut at byte 128", sep + Blanks(97) + "C:\\SRC\\MAIN.CPP\r\n12: x\r\n", "2", "",
       "C:\\SRC\\MAIN.C"},
      {"sectioned file ending at byte 128", sep + Blanks(97) + "C:\\SRC\\MAIN.C\r\n12: x\r\n", "2",
       "vane C:\\SRC\\MAIN.C -EJ -J12\r\n", ""},
      {"plain file cut at byte 128", Blanks(115) + "C:\\SRC\\MAIN.CPP\r\n", "1", "", "C:\\SRC\\MAIN.C"},
      {"plain file ending at byte 128", Blanks(115) + "C:\\SRC\\MAIN.C\r\n", "1", "vane C:\\SRC\\MAIN.C -J1\r\n", ""},
      // A listing line's folder stands at its end: past byte 128 it is lost.
      {"listing whose folder is past byte 128", "README   TXT      1234  C:\\" + std::string(110, 'D') + "\\\r\n", "1",
       "", "README.TXT"},
      {"plain archive cut at the 78 characters", member + "C:\\" + std::string(34, 'A') + "\\SRC.LZH] 12: x\r\n", "1",
       "", "C:\\" + std::string(34, 'A') + "\\SRC.LZ"},
      {"plain archive ending at the 78 characters", member + archive + "] 12: x\r\n", "1",
       "vane " + archive + " +" + std::string(28, 'M') + ".C -EJ -J12\r\n", ""},
      {"plain file beyond the 78 characters", "C:\\SRC.D\\" + std::string(80, 'F') + ".C 5: x\r\n", "1", "",
       "C:\\SRC.D\\" + std::string(69, 'F')},
  };
  for (const JumpOrRefusal& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag(kTag, k.tag);
    int exit = Kojrun({"RESULT.TAG", k.line});
    ExpectJump(exit, k.command,
               k.command.empty() ? Message("'%s'" + std::string(kRefusedTail), k.name) : Message(kRefusedTail));
    EXPECT_EQ(StampOf(kTag), kStamp);
  }
}

}  // namespace
}  // namespace ko::test
