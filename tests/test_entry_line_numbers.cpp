// The line number an entry hands to the editor: read whole, past the 78
// characters kept of a plain entry, and refused with a message when the
// editor's signed 16-bit line cannot hold it, rather than replaced by line 1.
#include <gtest/gtest.h>

#include <string>

#include "test_faults_support.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";
const char kTooBig[] = "'%s'の行番号が大きすぎるので渡せません！\n\a";

using EntryLineNumber = JumpSim;

TEST_F(EntryLineNumber, ReadWholeOrRefused) {
  const std::string sep = "----------------- C:\\SRC\\MAIN.C\r\n";
  // "A.C << " and an archive of 65 characters, "] ": the number starts in
  // column 75 and runs past the 78th.
  const std::string arc58 = "C:\\" + std::string(58, 'A') + ".LZH";
  const std::string arc56 = "C:\\" + std::string(56, 'A') + ".LZH";
  const JumpOrRefusal cases[] = {
      {"number inside the 78 characters", "A.C << " + arc56 + "] 12345: x\r\n", "1",
       "vane " + arc56 + " +A.C -EJ -J12345\r\n", ""},
      {"number running past the 78 characters", "A.C << " + arc58 + "] 12345: x\r\n", "1",
       "vane " + arc58 + " +A.C -EJ -J12345\r\n", ""},
      {"number starting past the 78 characters", "BIG.C" + std::string(76, ' ') + "6789: x\r\n", "1",
       "vane C:\\WORK\\BIG.C -EJ -J6789\r\n", ""},
      {"plain 32767", "BIG.C 32767: x\r\n", "1", "vane C:\\WORK\\BIG.C -EJ -J32767\r\n", ""},
      {"plain 32768", "BIG.C 32768: x\r\n", "1", "", "BIG.C"},
      {"plain 40000", "BIG.C 40000:\r\n", "1", "", "BIG.C"},
      {"plain 70000, which 16 bits would wrap to 4464", "BIG.C(70000): x\r\n", "1", "", "BIG.C"},
      {"leading zeros", "BIG.C 0000012: x\r\n", "1", "vane C:\\WORK\\BIG.C -EJ -J12\r\n", ""},
      {"sectioned 32767", sep + "32767: x\r\n", "2", "vane C:\\SRC\\MAIN.C -EJ -J32767\r\n", ""},
      {"sectioned 32768", sep + "32768: x\r\n", "2", "", "C:\\SRC\\MAIN.C"},
      // The 128 bytes read of a longer line end inside the number: its
      // digits go on, so what was read is not the number.
      {"number cut by the 128 bytes read", "BIG.C" + std::string(120, ' ') + "123456: x\r\n", "1", "", "BIG.C"},
      {"number ending at the 128 bytes read", "BIG.C" + std::string(120, ' ') + "123\r\n", "1",
       "vane C:\\WORK\\BIG.C -EJ -J123\r\n", ""},
  };
  for (const JumpOrRefusal& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag(kTag, k.tag);
    int exit = Kojrun({"RESULT.TAG", k.line});
    ExpectJump(exit, k.command, Message(kTooBig, k.name));
  }
}

}  // namespace
}  // namespace ko::test
