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

// paired: on a system that pairs double-byte characters (a PC-9800, DOS/V,
// the host edition); alone: on one whose DOS reports no lead-byte ranges.
TEST(SafeName, RefusedBytes) {
  struct Case {
    std::string name;
    bool paired, alone;
  } cases[] = {
      {"C:\\SRC\\MAIN.C", true, true},
      {"C:\\A;PWN.C", true, true},
      {"C:\\A&PWN.C", true, true},
      {"$(PWN).C", true, true},
      {"C:\\A~1.C", true, true},
      {"C:\\A>OUT.C", false, false},
      {"C:\\A<IN.C", false, false},
      {"C:\\A|PWN.C", false, false},
      {"C:\\A\"B.C", false, false},
      {"C:\\A\tB.C", false, false},
      {"C:\\A\rB.C", false, false},
      {"C:\\A\nB.C", false, false},
      {"C:\\A\x1b[mB.C", false, false},
      {"C:\\A\x01B.C", false, false},
      {"C:\\A\x1a.C", false, false},
      {"C:\\A\x7f.C", false, false},
      // 7Ch is the second byte of real characters (ポ): a pipe only where
      // DOS pairs no bytes.
      {"C:\\\x83\x7c\x81\x5b\x83\x67.C", true, false},
      // 3Ch and 3Eh are no second byte of any character.
      {"B\\\x83>MAIN.C", false, false},
      {"C:\\\x81\x3c.C", false, false},
      // A lead byte hides no quote, control byte or delete after it.
      {"C:\\\x83\".C", false, false},
      {"C:\\\x83\n.C", false, false},
      {"C:\\\x83\x7f.C", false, false},
      // After a half-width katakana the byte is one of its own.
      {"C:\\\xb1|.C", false, false},
      // A lead byte last: nothing after it to hide.
      {"C:\\A|\x83", false, false},
      {"C:\\A\x83", true, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(IsSafeName(k.name.c_str(), true), k.paired) << testing::PrintToString(k.name);
    EXPECT_EQ(IsSafeName(k.name.c_str(), false), k.alone) << testing::PrintToString(k.name);
  }
}

class UnsafeName : public JumpSim {
 protected:
  // The run refused name: its message, exit code 1, the area untouched.
  void ExpectRefused(int exit, const std::string& name) {
    EXPECT_EQ(exit, 1);
    EXPECT_TRUE(AreaUntouched()) << Area().substr(0, 40);
    EXPECT_NE(sim.Stderr().find(Message("'%s'は名前に | < > \" か制御文字を含むので渡せません！\n\a", name)),
              std::string::npos)
        << sim.Stderr();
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
  sim.SetDbcsLeadRangeCount(2);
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

// Each machine kind as the simulator powers it on: the PC-9800 and DOS/V
// report the Shift-JIS lead bytes, a plain IBM PC/AT none, so there a
// second byte 7Ch would be a pipe.
TEST_F(UnsafeName, SecondByte7CByMachineKind) {
  struct Case {
    sim::MachineModel model;
    bool passes;
  } cases[] = {
      {sim::MachineModel::kPc98, true},
      {sim::MachineModel::kIbmDosV, true},
      {sim::MachineModel::kIbmAt, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.model));
    sim.SetMachine(k.model);
    PutTag(kTag, "A\x83|PWN.BAT(3): x\r\n");
    int exit = Kojrun({"RESULT.TAG", "1"});
    if (k.passes) {
      EXPECT_EQ(exit, 0) << sim.Stderr();
      EXPECT_EQ(Command(), "vane C:\\WORK\\A\x83|PWN.BAT -J3\r\n");
    } else {
      ExpectRefused(exit, "C:\\WORK\\A\x83|PWN.BAT");
    }
  }
}

// A quote, a control byte or a delete in the name, and 3Eh after a lead
// byte, on any machine.
TEST_F(UnsafeName, QuotesControlBytesAndFalseSecondBytes) {
  sim.SetDbcsLeadRangeCount(2);
  struct Case {
    std::string tag, name;
  } cases[] = {
      {"A\"B.C(3): x\r\n", "C:\\WORK\\A\"B.C"},
      {"A\x01"
       "B.C(3): x\r\n",
       "C:\\WORK\\A?B.C"},
      {"A\x1f.C(3): x\r\n", "C:\\WORK\\A?.C"},
      {"A\x7f.C(3): x\r\n", "C:\\WORK\\A?.C"},
      {"B\\\x83>MAIN.C(1): x\r\n", "C:\\WORK\\B\\\x83>MAIN.C"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    PutTag(kTag, k.tag);
    ExpectRefused(Kojrun({"RESULT.TAG", "1"}), k.name);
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
