// The command handed to the launcher: the four forms, the line floor, the
// converted document types, the file-name limits, the record's bytes, and
// commands made from a template.
#include <gtest/gtest.h>

#include <string>

#include "jumper/far_copy.h"
#include "jumper/handoff.h"
#include "jumper/launch_command.h"
#include "support/tag_jump_sim.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";

using Jump = JumpSim;

TEST_F(Jump, CommandForms) {
  struct Case {
    std::string tag;
    int code;
    const char* command;
  } cases[] = {
      {"C:\\SRC\\MAIN.C 123: x\r\n", 0, "vane C:\\SRC\\MAIN.C -EJ -J123\r\n"},
      {"C:\\SRC\\MAIN.C(123): x\r\n", 0, "vane C:\\SRC\\MAIN.C -J123\r\n"},
      {"C:\\SRC\\MAIN.C 1: x\r\n", 0, "vane C:\\SRC\\MAIN.C -J1\r\n"},
      {"C:\\SRC\\MAIN.C 0: x\r\n", 0, "vane C:\\SRC\\MAIN.C -J1\r\n"},
      {"C:\\SRC\\MAIN.C x\r\n", 0, "vane C:\\SRC\\MAIN.C -J1\r\n"},
      {"MAIN.C 5: x\r\n", 0, "vane C:\\WORK\\MAIN.C -EJ -J5\r\n"},
      {"----------------- [MAIN.C << C:\\ARC\\SRC.LZH]\r\n12: x\r\n", 0, "vane C:\\ARC\\SRC.LZH +MAIN.C -EJ -J12\r\n"},
      {"DOC\\REPORT.JSW 5: x\r\n", 0, "vane C:\\TMP\\REPORT.TXT -EJ -J5\r\n"},
      {"C:\\DOC\\LETTER.WJ2(9): x\r\n", 0, "vane C:\\TMP\\LETTER.TXT -J9\r\n"},
      {"----------------- [REPORT.JAW << C:\\A.LZH]\r\n5: x\r\n", 0, "vane C:\\TMP\\REPORT.TXT -EJ -J5\r\n"},
      {"C:\\DOC\\REPORT.JS 5: x\r\n", 0, "vane C:\\DOC\\REPORT.JS -EJ -J5\r\n"},
      {"C:\\DOC\\MEMO.JBW 5: x\r\n", 0, "vane C:\\TMP\\MEMO.TXT -EJ -J5\r\n"},
      // An empty extension is no key of the table (whose text holds "." ).
      {"----------------- C:\\SRC\\\r\n5: x\r\n", 0, "vane C:\\SRC\\ -EJ -J5\r\n"},
      {"C:\\" + std::string(34, 'D') + "\\A.C 5: x\r\n", 1, nullptr},
      {"AB 5: x\r\n", 1, nullptr},
      {"----------------- [MAIN.C << C:\\" + std::string(90, 'L') + ".LZH]\r\n12: x\r\n", 1, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    PutTag(kTag, k.tag);
    EXPECT_EQ(Kojrun({"RESULT.TAG", k.tag[0] == '-' ? "2" : "1"}), k.code);
    if (k.code) EXPECT_TRUE(AreaUntouched());
    if (k.command) EXPECT_EQ(Command(), k.command);
    EXPECT_EQ(StampOf(kTag), kStamp);
  }
}

TEST_F(Jump, FileNameOf40CharactersFits) {
  const std::string file = "C:\\" + std::string(33, 'D') + "\\A.C";
  ASSERT_EQ(file.size(), 40u);
  PutTag(kTag, file + " 5: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane " + file + " -EJ -J5\r\n");
}

TEST_F(Jump, CommandTooLongIsRefusedWithAMessage) {
  PutTag(kTag, "----------------- [MAIN.C << C:\\" + std::string(90, 'L') + ".LZH]\r\n12: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 1);
  EXPECT_TRUE(AreaUntouched());
  EXPECT_NE(sim.Stderr().find("\x83\x52\x83\x7d\x83\x93\x83\x68\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xdc"
                              "\x82\xb7\x81\x49\r\n\a"),
            std::string::npos);
}

TEST_F(Jump, TagFileAloneOpensInTheEditor) {
  PutTag(kTag, "C:\\A.C 1: x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG"}), 0);
  EXPECT_EQ(Command(), "vane C:\\WORK\\RESULT.TAG\r\n");
  EXPECT_EQ(sim.GetFile(kTag), "C:\\A.C 1: x\r\n");
}

TEST_F(Jump, WithoutALauncherNothingIsWritten) {
  PutTag(kTag, "C:\\A.C 7: x\r\n");
  memset(sim.Memory() + kArea, 0xEE, 192);
  const std::string low(reinterpret_cast<char*>(sim.Memory()), 0x200);
  c = std::make_unique<Ctx>();
  std::vector<std::string> args = {"RESULT.TAG", "1"};
  EXPECT_EQ(ko::test::RunKojrun(sim, *c, args), 0);
  EXPECT_TRUE(AreaUntouched());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sim.Memory()), 0x200), low);
  EXPECT_EQ(sim.GetFile(kTag), "C:\\A.C 7: x\r\n" + Fixup());
}

// HandOff and LaunchCommand called directly, with the launcher at 1A20.
class Hand : public JumpSim {
 protected:
  int Call(const std::function<void()>& body) {
    memset(sim.Memory() + kArea, 0xEE, 192);
    c = std::make_unique<Ctx>();
    c->platform = &sim;
    c->settings.LauncherSegment = 0x1A20;
    return sim.Run(body);
  }
};

TEST_F(Hand, RecordBytes) {
  EXPECT_EQ(Call([&] { HandOff(*c, "vane A:\\X.C -J1\r\n"); }), -1);
  std::string expect = std::string("\x14/C vane A:\\X.C -J1\r\n") + std::string(118 - 17, '\0');
  EXPECT_EQ(Area().substr(0, 122), expect);
  EXPECT_EQ(Area().substr(122), std::string(70, '\xEE'));
}

TEST_F(Hand, TextLengthLimit) {
  std::string fits = std::string(115, 'x') + "\r\n";
  EXPECT_EQ(Call([&] { HandOff(*c, fits.c_str()); }), -1);
  EXPECT_EQ(uint8_t(Area()[0]), 120);
  EXPECT_EQ(Command(), fits);
  std::string over = std::string(116, 'x') + "\r\n";
  EXPECT_EQ(Call([&] { HandOff(*c, over.c_str()); }), 1);
  EXPECT_TRUE(AreaUntouched());
}

TEST_F(Hand, LaunchCommandTemplates) {
  struct Case {
    const char* tmpl;
    std::string arg;
    int code;
    const char* command;
  } cases[] = {
      {"vane", "C:\\T\\RESULT.TAG", -1, "vane C:\\T\\RESULT.TAG\r\n"},
      {"VIEW %s -X", "C:\\A.TXT", -1, "VIEW C:\\A.TXT -X\r\n"},
      {"ECHO 100%% %s", "A", -1, "ECHO 100% A\r\n"},
      {"ECHO %s %s %d", "A", -1, "ECHO A %s %d\r\n"},
      {"vane", std::string(111, 'a'), 1, nullptr},
      {"vane", std::string(110, 'a'), -1, nullptr},
      {"vane %s", std::string(255, 'a'), 1, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tmpl);
    EXPECT_EQ(Call([&] { EXPECT_EQ(LaunchCommand(*c, k.tmpl, k.arg.c_str()), 0); }), k.code);
    if (k.command) EXPECT_EQ(Command(), k.command);
    if (k.code == 1) EXPECT_TRUE(AreaUntouched());
  }
}

TEST_F(Hand, FarCopyOperandsAndRangeCheck) {
  uint8_t near[16] = "0123456789abcde";
  uint8_t back[16] = {};
  FarPtr far = FarPtr(0x3000, 0x0010);
  Call([&] {
    EXPECT_EQ(FarCopy(*c, far, near, 16), 0);
    EXPECT_EQ(FarCopy(*c, FarPtr(0x3100, 0), far, 16), 0);
    EXPECT_EQ(FarCopy(*c, back, FarPtr(0x3100, 0), 16), 0);
  });
  EXPECT_EQ(memcmp(back, near, 16), 0);
  EXPECT_EQ(memcmp(sim.Memory() + 0x30010, near, 16), 0);

  struct Case {
    uint16_t offset, n;
    int16_t result;
  } cases[] = {
      {0x0000, 0x8000, 0}, {0x7FFF, 0x8000, 0}, {0x8000, 0x8000, 1}, {0x7FFE, 1, 0},
      {0x7FFF, 1, 1},      {0x1000, 0x7FFC, 1}, {0xFFF0, 0x10, 0},   {0xFFF0, 0x11, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.offset);
    Call([&] {
      memset(sim.Memory() + 0x40000, 0x11, 0x10000);
      memset(sim.Memory() + 0x50000, 0x22, 0x10000);
      EXPECT_EQ(FarCopy(*c, FarPtr(0x4000, k.offset), FarPtr(0x5000, 0), k.n), k.result);
      EXPECT_EQ(FarCopy(*c, FarPtr(0x5000, 0), FarPtr(0x4000, k.offset), k.n), k.result);
    });
    EXPECT_EQ(sim.Memory()[0x40000 + k.offset], k.result ? 0x11 : 0x22);
  }
}

}  // namespace
}  // namespace ko::test
