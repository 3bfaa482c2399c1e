// Taking tag-file entries apart: plain lines, directory listings, sections
// with and without an archive, empty lines, the total line and the
// visited mark.
#include <gtest/gtest.h>

#include <string>

#include "jumper/parse_tag_line.h"
#include "support/tag_jump_sim.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";

// Which name ParseTagLine reports as cut.
enum Cut { kNotCut, kFileCut, kArchiveCut };

TEST(ParseTagLine, PlainLinesAndListings) {
  struct Case {
    std::string line, file, archive;
    int16_t result;
    int16_t ej;
    Cut cut = kNotCut;
    bool line_cut = false;  // the line is the start of a longer one
  } cases[] = {
      {"C:\\SRC\\MAIN.C(123): x", "C:\\SRC\\MAIN.C", "", 123, 0},
      {"MAIN.C 45: x", "MAIN.C", "", 45, 1},
      {"\x1b[7;33mfoo.c\x1b[m 12: bar", "FOO.C", "", 12, 1},
      {"FOO.C", "FOO.C", "", -1, 1},
      {"FOO.C (12): x", "FOO.C", "", -1, 1},
      {"C:\\A.C\n 9: x", "C:\\A.C", "", -1, 1},
      {"[MAIN.C << C:\\ARC\\SRC.LZH] 12: x", "MAIN.C", "C:\\ARC\\SRC.LZH", 12, 1},
      {"- [MAIN.C << SRC] 3: x", "MAIN.C", "SRC.", 3, 1},
      {"README   TXT      1234", "README.TXT", "", 0, 1},
      {"README   TXT      1234  C:\\DOC\\", "C:\\DOC\\README.TXT", "", 0, 1},
      // A trailing ':' makes a directory prefix too.
      {"README   TXT      1234  D:", "D:README.TXT", "", 0, 1},
      {"README12 TXT", "README12.TXT", "", 0, 1},
      {"AB", "AB", "", 0, 1},
      {"LONGFILENAME 12", "LONGFILE.AME", "", 0, 1},
      // The ninth character of a listing is not written past the line end.
      {"ABCDEFGH\nXY", "ABCDEFGH", "", 0, 1},
      {"ABCDEFGH\rXY", "ABCDEFGH", "", 0, 1},
      // Cut at the 78 characters kept, the file is taken and marked cut.
      {"C:\\DIR.X\\" + std::string(70, 'F') + ".C 5", "C:\\DIR.X\\" + std::string(69, 'F'), "", 5, 1, kFileCut},
      // A double-byte character is not cut in half at the 78-byte limit.
      {"X.\\" + std::string(74, 'B') + "\x95\x5cY.C 5", "X.\\" + std::string(74, 'B'), "", 5, 1, kFileCut},
      // A listing line cut at its ninth character gets no '.': the cut text
      // is not longer than eight characters.
      {"ABCDEFGH(12): x", "ABCDEFGH", "", 0, 1},
      // A bare line feed ends the line as CR LF does.
      {"README   TXT      1234  C:\\DOC\\\n", "C:\\DOC\\README.TXT", "", 0, 1},
      {"MAIN.C 45: x\n", "MAIN.C", "", 45, 1},
      // The directory prefix needs a backslash of its own at the end, not
      // the second byte of 表 (95 5C).
      {"README   TXT      1234  \x95\x5c", "README.TXT", "", 0, 1},
      {"README   TXT      1234  C:\\\x95\x5c\\", "C:\\\x95\x5c\\README.TXT", "", 0, 1},
      // A double-byte character in columns 8 and 9 gives way to the '.'
      // whole.
      {"ABCDEFG\x95\x5cXYZ", "ABCDEFG.XYZ", "", 0, 1},
      // A blank taken as the end of a name is not left the second byte of
      // a character: the lead byte before it goes with it.
      {"AB.C\x81 5: x", "AB.C", "", 5, 1},
      {"[MAIN.C << SRC.LZH\x81 ] 3: x", "MAIN.C", "SRC.LZH", 3, 1},
      // An archive name that runs past the 78 characters is cut; one closed
      // by its ']' within them is not.
      {"[" + std::string(60, 'M') + ".C << C:\\ARC\\SRC.LZH] 12: x", std::string(60, 'M') + ".C", "C:\\ARC\\SRC.L", 12,
       1, kArchiveCut},
      {"[" + std::string(50, 'M') + ".C << C:\\ARC\\SRC.LZH] 12: x", std::string(50, 'M') + ".C", "C:\\ARC\\SRC.LZH",
       12, 1},
      // Ending just at the 78th character, before its ']' or a blank, a name
      // is whole.
      // The number after them is read from the whole line.
      {"[" + std::string(60, 'M') + ".C << C:\\A\\SRC.LZH] 12: x", std::string(60, 'M') + ".C", "C:\\A\\SRC.LZH", 12,
       1},
      {"C:\\" + std::string(73, 'F') + ".C 5: x", "C:\\" + std::string(73, 'F') + ".C", "", 5, 1},
      {"C:\\" + std::string(74, 'F') + ".C 5: x", "C:\\" + std::string(74, 'F') + ".", "", 5, 1, kFileCut},
      // The start of a longer line: a name running to its end is cut, one
      // ended by a blank or a " (" is not, and a listing's folder is lost.
      {"C:\\SRC\\MAIN.LZ", "C:\\SRC\\MAIN.LZ", "", -1, 1, kFileCut, true},
      {"C:\\SRC\\MAIN.C 5: x", "C:\\SRC\\MAIN.C", "", 5, 1, kNotCut, true},
      {"FOO.C (12): x", "FOO.C", "", -1, 1, kNotCut, true},
      {"[MAIN.C << C:\\ARC\\SRC.LZ", "MAIN.C", "C:\\ARC\\SRC.LZ", -1, 1, kArchiveCut, true},
      {"README   TXT      1234  C:\\DO", "README.TXT", "", 0, 1, kFileCut, true},
      {"README   TX", "README.TX", "", 0, 1, kFileCut, true},
      // A ']' that is the second byte of a character (ゾ is 83 5D) does not
      // end an archive name.
      {"[MAIN.C << C:\\ARC\\\x83\x5d.LZH] 12: x", "MAIN.C", "C:\\ARC\\\x83\x5d.LZH", 12, 1},
      {"[MAIN.C << C:\\\x83\x5d\\SRC.LZH] 12: x", "MAIN.C", "C:\\\x83\x5d\\SRC.LZH", 12, 1},
      {"[MAIN.C << C:\\ARC\\\x83\x5d] 3: x", "MAIN.C", "C:\\ARC\\\x83\x5d.", 3, 1},
      // A listing line's extension is looked for over the cuts of the entry
      // text: "AB CD" cut at its '(' and its blank, then "E." from the ninth
      // column on, whose '.' and the ninth one make the extension "..".
      {"AB CD(E.F", "AB..", "", 0, 1},
      {"AB CD(E", "AB", "", 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.line));
    auto c = std::make_unique<Ctx>();
    c->settings.EjFlag = 1;
    char line[256], file[256], archive[256];
    strcpy(line, k.line.c_str());
    const char* cut;
    EXPECT_EQ(ParseTagLine(*c, line, k.line_cut, file, archive, &cut), k.result);
    EXPECT_EQ(std::string(file), k.file);
    EXPECT_EQ(std::string(archive), k.archive);
    EXPECT_EQ(c->settings.EjFlag, k.ej);
    EXPECT_EQ(cut, k.cut == kFileCut ? file : k.cut == kArchiveCut ? archive : nullptr);
  }
}

using Entry = JumpSim;

TEST_F(Entry, EntriesOfBothForms) {
  const std::string sectioned =
      "\x1b[36m----------------- C:\\SRC\\MAIN.C\x1b[m\r\n"  // 1
      "123: foo\r\n"                                         // 2
      "\r\n"                                                 // 3
      "\r\n"                                                 // 4
      "----------------- [MAIN.C << C:\\ARC\\SRC.LZH]\r\n"   // 5
      "\r\n"                                                 // 6
      "C:12: drive letter passed over\r\n"                   // 7
      "no colon here\r\n"                                    // 8
      "----------------- [LOOSE.C]\r\n"                      // 9
      "4: x\r\n"                                             // 10
      "---------- \x8d\x87\x8c\x76 3\r\n";                   // 11
  const std::string plain =
      "C:\\SRC\\UTIL.C(77): x\r\n"
      "\r\n"
      "C:\\SRC\\UTIL.C 78: y\r\n";
  struct Case {
    const std::string* tag;
    const char* line;
    int code;
    const char* command;
  } cases[] = {
      {&sectioned, "2", 0, "vane C:\\SRC\\MAIN.C -EJ -J123\r\n"},
      {&sectioned, "1", 0, "vane C:\\SRC\\MAIN.C -J1\r\n"},
      {&sectioned, "3", 0, "vane C:\\ARC\\SRC.LZH +MAIN.C -J1\r\n"},
      {&sectioned, "7", 0, "vane C:\\ARC\\SRC.LZH +MAIN.C -EJ -J12\r\n"},
      {&sectioned, "8", 0, "vane C:\\ARC\\SRC.LZH +MAIN.C -J1\r\n"},
      {&sectioned, "10", 0, "vane C:\\WORK\\[LOOSE.C] -EJ -J4\r\n"},
      {&sectioned, "11", 1, nullptr},
      {&sectioned, "12", 1, nullptr},
      {&sectioned, "500", 1, nullptr},
      {&plain, "1", 0, "vane C:\\SRC\\UTIL.C -J77\r\n"},
      {&plain, "2", 0, "vane C:\\SRC\\UTIL.C -EJ -J78\r\n"},
      {&plain, "3", 0, "vane C:\\SRC\\UTIL.C -EJ -J78\r\n"},
      {&plain, "4", 1, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag == &plain ? "plain " : "sectioned ") + k.line);
    PutTag(kTag, *k.tag);
    EXPECT_EQ(Kojrun({"RESULT.TAG", k.line}), k.code);
    if (k.command)
      EXPECT_EQ(Command(), k.command);
    else
      EXPECT_TRUE(AreaUntouched());
    EXPECT_EQ(StampOf(kTag), kStamp);
  }
}

TEST_F(Entry, TotalLineRefusedEvenAfterItsMarkWasWritten) {
  const std::string tag = "C:\\A.C 1: x\r\n\r\n\x1b[7;33m---------- \x8d\x87\x8c\x76\x1b[m 1\r\n";
  PutTag(kTag, tag);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 1);
  EXPECT_TRUE(AreaUntouched());
  std::string marked = tag;
  marked[17] = '3';
  EXPECT_EQ(sim.GetFile(kTag), marked + Fixup());
  EXPECT_EQ(StampOf(kTag), kStamp);
}

TEST_F(Entry, VisitedMarkChangesOnlyTheFirstMarkOfTheLine) {
  const std::string tag =
      "----------------- C:\\A.C\r\n"
      "5: \x1b[7;33mx\x1b[m and \x1b[7;33my\x1b[m\r\n"
      "6: \x1b[7;33mz\x1b[m\r\n";
  PutTag(kTag, tag);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -EJ -J5\r\n");
  std::string marked = tag;
  marked[tag.find("\x1b[7;") + 2] = '3';
  EXPECT_EQ(sim.GetFile(kTag), marked + Fixup());
  EXPECT_EQ(StampOf(kTag), kStamp);
  // The next jump onto the line marks its next hit; then nothing is left.
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  marked[tag.find("\x1b[7;", tag.find("\x1b[7;") + 1) + 2] = '3';
  EXPECT_EQ(sim.GetFile(kTag), marked + Fixup());
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(sim.GetFile(kTag), marked + Fixup());
  EXPECT_EQ(StampOf(kTag), kStamp);
}

// The archive of a section header: cut at its last ']', and made absolute
// like a file.
TEST_F(Entry, ArchiveOfAHeaderCutAtItsLastBracketAndResolved) {
  struct Case {
    const char* header;
    const char* command;
  } cases[] = {
      {"----------------- [MAIN.C << C:\\A]B.LZH]", "vane C:\\A]B.LZH +MAIN.C -EJ -J4\r\n"},
      {"----------------- [MAIN.C << ARC\\SRC.LZH]", "vane C:\\WORK\\ARC\\SRC.LZH +MAIN.C -EJ -J4\r\n"},
      // The second byte 5D of ゾ (83 5D) is no ']': in the archive's name,
      // in its folder, and in a header without its closing ']'.
      {"----------------- [MAIN.C << C:\\ARC\\\x83\x5d.LZH]", "vane C:\\ARC\\\x83\x5d.LZH +MAIN.C -EJ -J4\r\n"},
      {"----------------- [MAIN.C << C:\\\x83\x5d\\SRC.LZH]", "vane C:\\\x83\x5d\\SRC.LZH +MAIN.C -EJ -J4\r\n"},
      {"----------------- [MAIN.C << C:\\ARC\\\x83\x5d.LZH", "vane C:\\ARC\\\x83\x5d.LZH +MAIN.C -EJ -J4\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.header);
    PutTag(kTag, std::string(k.header) + "\r\n4: x\r\n");
    EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
    EXPECT_EQ(Command(), k.command);
  }
}

// Lines ended by a bare line feed are read up to their own end only.
TEST_F(Entry, BareLineFeedLinesEndAtTheirOwnEnd) {
  struct Case {
    std::string tag;
    const char* line;
    const char* command;
  } cases[] = {
      // The hit on the next line is not marked.
      {"----------------- C:\\A.C\n1: x\n2: \x1b[7;33my\x1b[m\n", "2", "vane C:\\A.C -J1\r\n"},
      // A hit just above the total line.
      {"----------------- C:\\A.C\n5: x\n---------- \x8d\x87\x8c\x76 1\n", "2", "vane C:\\A.C -EJ -J5\r\n"},
      // A line without ':' takes no number from the next line.
      {"----------------- C:\\A.C\nfoo\n7: y\n", "2", "vane C:\\A.C -J1\r\n"},
      {"C:\\A.C\nC:\\B.C 8: x\n", "1", "vane C:\\A.C -J1\r\n"},
      // A listing line with its directory at the end, in both line ends.
      {"README   TXT      1234  C:\\DOC\\\n", "1", "vane C:\\DOC\\README.TXT -J1\r\n"},
      {"README   TXT      1234  C:\\DOC\\\r\n", "1", "vane C:\\DOC\\README.TXT -J1\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    PutTag(kTag, k.tag);
    EXPECT_EQ(Kojrun({"RESULT.TAG", k.line}), 0);
    EXPECT_EQ(Command(), k.command);
    EXPECT_EQ(sim.GetFile(kTag), k.tag + Fixup());
  }
}

// The mark on a last line without carriage return writes back only its own
// bytes: the file grows by the fix-up alone.
TEST_F(Entry, VisitedMarkOnAShortLastLine) {
  const std::string tag = "C:\\A.C(3): \x1b[7;33mx\x1b[m\n";
  PutTag(kTag, tag);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  std::string marked = tag;
  marked[13] = '3';
  EXPECT_EQ(sim.GetFile(kTag), marked + Fixup());
  EXPECT_EQ(StampOf(kTag), kStamp);
}

// The 8 and 3 byte cuts of a name never leave a lone lead byte: in the
// command, in the cache's name and in its header.
TEST_F(Entry, CutsOfNamesKeepDoubleByteCharactersWhole) {
  struct Case {
    const char* line;
    const char* command;
  } cases[] = {
      {"ABCDEFG\x95\x5c.C(3): x", "vane C:\\WORK\\ABCDEFG.C -J3\r\n"},
      {"AB.CD\x95\x5c 7: x", "vane C:\\WORK\\AB.CD -EJ -J7\r\n"},
      {"ABCDEF\x95\x5c.C 7: x", "vane C:\\WORK\\ABCDEF\x95\x5c.C -EJ -J7\r\n"},
      {"ABCDEFGH(12): x", "vane C:\\WORK\\ABCDEFGH. -J1\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    PutTag(kTag, std::string(k.line) + "\r\n");
    EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
    EXPECT_EQ(Command(), k.command);
  }

  // A header word that ends in a lead byte before its blank.
  PutTag(kTag, "----------------- C:\\A.C\x81 x\r\n1: y\r\n");
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J1\r\n");

  const std::string tag = "C:\\WORK\\ABCDEFG\x95\x5c.TAG";
  PutTag(tag, "C:\\A.C 5: x\r\n");
  ASSERT_EQ(Kojrun({tag, "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -EJ -J5\r\n");
  std::string cache = sim.GetFile("C:\\TMP\\ABCDEFG.KOJ");
  ASSERT_FALSE(cache.empty());
  EXPECT_EQ(cache.substr(0, 38), "KOJ Tag File Infomation (ABCDEFG.TAG)\r");
}

}  // namespace
}  // namespace ko::test
