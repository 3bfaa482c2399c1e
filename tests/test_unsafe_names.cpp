// Names from a tag file or the environment that would change what a handed-
// off command does: the jump, the CTRL editing, the command by type, the
// tag file opened alone and the search chain refuse them with a message,
// exit code 1 and the area untouched.
#include <gtest/gtest.h>

#include <string>

#include "base/safe_name.h"
#include "test_faults_support.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";

TEST(SafeName, RefusedBytes) {
  struct Case {
    std::string name;
    bool safe;
  } cases[] = {
      {"C:\\SRC\\MAIN.C", true},
      {"C:\\A;PWN.C", true},
      {"C:\\A&PWN.C", true},
      {"$(PWN).C", true},
      {"C:\\A>OUT.C", false},
      {"C:\\A<IN.C", false},
      {"C:\\A|PWN.C", false},
      {"C:\\A\tB.C", false},
      {"C:\\A\rB.C", false},
      {"C:\\A\nB.C", false},
      {"C:\\A\x1b[mB.C", false},
      // 0x7C, 0x3C and 0x3E as second bytes of double-byte characters.
      {"C:\\\x83\x7c.C", true},
      {"C:\\\x81\x3c\x81\x3e.C", true},
      // After a half-width katakana the byte is one of its own.
      {"C:\\\xb1|.C", false},
      // A lead byte does not hide a line feed after it.
      {"C:\\\x83\n.C", false},
      // A lead byte last: nothing after it to hide.
      {"C:\\A|\x83", false},
  };
  for (const Case& k : cases) EXPECT_EQ(IsSafeName(k.name.c_str()), k.safe) << testing::PrintToString(k.name);
}

class UnsafeName : public JumpSim {
 protected:
  // The run refused name: its message, exit code 1, the area untouched.
  void ExpectRefused(int exit, const std::string& name) {
    EXPECT_EQ(exit, 1);
    EXPECT_TRUE(AreaUntouched()) << Area().substr(0, 40);
    EXPECT_NE(sim.Stderr().find(Message("'%s'は名前に | < > か制御文字を含むので渡せません！\n\a", name)), std::string::npos) << sim.Stderr();
  }
};

TEST_F(UnsafeName, TagJumpRefusesTheNamesOfItsEntry) {
  struct Case {
    std::string tag;
    const char* line;
    std::string name;  // the name in the message
  } cases[] = {
      {"C:\\A>OUT.C 5: x\r\n", "1", "C:\\A>OUT.C"},
      {"C:\\A|PWN.C 5: x\r\n", "1", "C:\\A|PWN.C"},
      {"C:\\A<IN.C(5): x\r\n", "1", "C:\\A<IN.C"},
      {"C:\\A\tB.C 5: x\r\n", "1", "C:\\A?B.C"},
      {"----------------- C:\\W\\A>B.C\r\n3: x\r\n", "2", "C:\\W\\A>B.C"},
      {"----------------- [MAIN.C << C:\\A|B.LZH]\r\n12: x\r\n", "2", "C:\\A|B.LZH"},
      {"[MAIN.C << C:\\A>B.LZH] 12: x\r\n", "1", "C:\\A>B.LZH"},
      {"B>C.C 5: x\r\n", "1", "C:\\WORK\\B>C.C"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    PutTag(kTag, k.tag);
    ExpectRefused(Kojrun({"RESULT.TAG", k.line}), k.name);
    EXPECT_EQ(StampOf(kTag), kStamp);
  }
}

TEST_F(UnsafeName, SecondBytesAndOtherSignsAreNoRefusal) {
  struct Case {
    std::string tag;
    std::string command;
  } cases[] = {
      {"C:\\\x83\x7c.C 5: x\r\n", "vane C:\\\x83\x7c.C -EJ -J5\r\n"},
      {"C:\\A;PWN.C 5: x\r\n", "vane C:\\A;PWN.C -EJ -J5\r\n"},
      {"C:\\A&PWN.C 5: x\r\n", "vane C:\\A&PWN.C -EJ -J5\r\n"},
  };
  for (const Case& k : cases) {
    PutTag(kTag, k.tag);
    EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0) << sim.Stderr();
    EXPECT_EQ(Command(), k.command);
  }
}

TEST_F(UnsafeName, ConvertedDocumentInAnUnsafeTmp) {
  sim.SetEnv("TMP", "C:\\T>X");
  PutTag(kTag, "DOC\\REPORT.JSW 5: x\r\n");
  ExpectRefused(Kojrun({"RESULT.TAG", "1"}), "C:\\T>X\\REPORT.TXT");
  // An escape character is shown as '?', so that it does nothing on the screen.
  sim.SetEnv("TMP", "C:\\T\x1b[2J");
  ExpectRefused(Kojrun({"RESULT.TAG", "1"}), "C:\\T?[2J\\REPORT.TXT");
}

TEST_F(UnsafeName, CtrlEditingIsNotOfferedAnUnsafeName) {
  sim.HoldKeys("Ctrl");
  PutTag(kTag, "C:\\A>OUT.C 5: x\r\n");
  ExpectRefused(Kojrun({"RESULT.TAG", "1"}), "C:\\A>OUT.C");
  // No editor window was opened for it.
  EXPECT_EQ(sim.ConsoleBytes().find("\x8b\x4e\x93\xae"), std::string::npos);
}

TEST_F(UnsafeName, CommandByTypeAndTagFileAlone) {
  ExpectRefused(Kojrun({"-L", "view", "A>B.TXT"}), "C:\\WORK\\A>B.TXT");
  ExpectRefused(Kojrun({"A|B.TAG"}), "C:\\WORK\\A|B.TAG");
}

TEST_F(UnsafeName, SearchChainRefusesUnsafeNamesOfTheEnvironment) {
  struct Case {
    const char* var;
    std::string value;
    std::string name;
  } cases[] = {
      {"TMP", "C:\\T|X", "C:\\T|X\\KOTMP.TAG"},
      {"TMP", "C:\\T\rX", "C:\\T?X\\KOTMP.TAG"},
      {"TREKIT", "GODIR >C:\\OUT", "GODIR >C:\\OUT"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    sim.SetEnv("TMP", "C:\\TMP");
    sim.UnsetEnv("TREKIT");
    sim.SetEnv(k.var, k.value);
    ExpectRefused(Kojrun({"-EXE"}), k.name);
  }
}

}  // namespace
}  // namespace ko::test
