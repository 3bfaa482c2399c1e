// Path and text helpers.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace {

struct SplitCase {
  const char *path;
  const char *drive;
  const char *dir;
  const char *name;
  const char *ext;
};

TEST(SplitPath, GivesTheFourParts) {
  const SplitCase cases[] = {
      SplitCase{"C:\\SRC\\MAIN.CPP", "C:", "\\SRC\\", "MAIN", ".CPP"},
      SplitCase{"LONGFILENAME", "", "", "LONGFILE", "."}, SplitCase{"..\\X.C", "", "..\\", "X", ".C"},
      SplitCase{"A:FOO", "A:", "", "FOO", "."}, SplitCase{"c:\\work\\main.c", "C:", "\\WORK\\", "MAIN", ".C"},
      SplitCase{"x.tar.gzip", "", "", "X.TAR", ".GZI"}, SplitCase{"C:\\", "C:", "\\", "", ""},
      SplitCase{"", "", "", "", ""},
      // 表 is 0x95 0x5C: its second byte is no separator.
      SplitCase{"C:\\\x95\x5c\\A.TXT", "C:", "\\\x95\x5c\\", "A", ".TXT"},
      SplitCase{"\x95\x5c.C", "", "", "\x95\x5c", ".C"},
      // Bytes pair from the left: the backslash after メ (83 81) or 亜
      // (88 9F) is a separator although the byte before it is in the
      // lead-byte range.
      SplitCase{"C:\\\x83\x81\\A.C", "C:", "\\\x83\x81\\", "A", ".C"},
      SplitCase{"\x88\x9f\\\x88\x9f.TXT", "", "\x88\x9f\\", "\x88\x9f", ".TXT"},
      // The 8 and 3 byte cuts stop before a character they would split.
      SplitCase{"ABCDEFG\x95\x5c.C", "", "", "ABCDEFG", ".C"},
      SplitCase{"ABCDEF\x95\x5c.C", "", "", "ABCDEF\x95\x5c", ".C"}, SplitCase{"AB.CD\x95\x5c", "", "", "AB", ".CD"},
      SplitCase{"AB.C\x95\x5cX", "", "", "AB", ".C\x95\x5c"}, SplitCase{"ABCDEFG\x95\x5c", "", "", "ABCDEFG", "."}};
  for (const SplitCase &k : cases) {
    char drive[3], dir[300], name[9], ext[5];
    ko::SplitPath(k.path, drive, dir, name, ext);
    EXPECT_STREQ(drive, k.drive) << k.path;
    EXPECT_STREQ(dir, k.dir) << k.path;
    EXPECT_STREQ(name, k.name) << k.path;
    EXPECT_STREQ(ext, k.ext) << k.path;
  }
}

TEST(CaseChange, LeavesDoubleByteAndKatakanaAlone) {
  char t[] = "abc\xb1\x82\x81z";  // ｱ, ａ
  EXPECT_STREQ(ko::UpperAscii(t), "ABC\xb1\x82\x81Z");
  EXPECT_STREQ(ko::LowerAscii(t), "abc\xb1\x82\x81z");
  // The second byte of a double-byte character is never changed, even a letter.
  char u[] = "\x83\x61q";  // a character whose trail byte is 'a'
  EXPECT_STREQ(ko::UpperAscii(u), "\x83\x61Q");
  char lone[] = "a\x83";  // a lead byte right before the terminator ends the walk
  EXPECT_STREQ(ko::UpperAscii(lone), "A\x83");
}

TEST(StripEscapes, RemovesSequencesUpToTheirLetter) {
  struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"\x1b[7;33m  12: x\x1b[m", "  12: x"}, {"\x1b[m\x1b[2J", ""}, {"abc\x1b[12", "abc"},
      {"a\x1b[1mb\x1b[0mc", "abc"},           {"plain", "plain"},
  };
  for (auto &k : cases) {
    std::string s = k.in;
    ko::StripEscapes(s.data());
    EXPECT_STREQ(s.c_str(), k.out) << k.in;
  }
}

TEST(AppendChar, AppendsOnlyWhenMissingAndWhenItFits) {
  char t[8] = "C:\\W";
  ko::AppendChar(t, '\\', sizeof t);
  EXPECT_STREQ(t, "C:\\W\\");
  ko::AppendChar(t, '\\', sizeof t);
  EXPECT_STREQ(t, "C:\\W\\");
  char e[4] = "";
  ko::AppendChar(e, '.', sizeof e);
  EXPECT_STREQ(e, ".");
  char full[4] = "abc";
  ko::AppendChar(full, '\\', sizeof full);
  EXPECT_STREQ(full, "abc");
  // The second byte of 表 (95 5C) is no backslash of its own.
  char sj[8] = "C:\\\x95\x5c";
  ko::AppendChar(sj, '\\', sizeof sj);
  EXPECT_STREQ(sj, "C:\\\x95\x5c\\");
  ko::AppendChar(sj, '\\', sizeof sj);
  EXPECT_STREQ(sj, "C:\\\x95\x5c\\");
}

TEST(EndsWithChar, OnlyACharacterOfItsOwn) {
  EXPECT_TRUE(ko::EndsWithChar("C:\\", '\\'));
  EXPECT_TRUE(ko::EndsWithChar("\x95\x5c\\", '\\'));
  EXPECT_FALSE(ko::EndsWithChar("C:\\\x95\x5c", '\\'));
  // A trail byte in the lead-byte range does not begin a character.
  EXPECT_FALSE(ko::EndsWithChar("\x81\x81\x81\x5c", '\\'));
  EXPECT_TRUE(ko::EndsWithChar("\x81\x81\x81\x5c\\", '\\'));
  EXPECT_FALSE(ko::EndsWithChar("", '\\'));
}

TEST(DropSplitLead, OnlyALeadByteWithoutItsSecond) {
  struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"AB\x81", "AB"}, {"AB\x95\x5c", "AB\x95\x5c"}, {"\x81\x81\x81", "\x81\x81"}, {"", ""}, {"A", "A"},
  };
  for (auto &k : cases) {
    std::string s = k.in;
    ko::DropSplitLead(s.data());
    EXPECT_STREQ(s.c_str(), k.out) << k.in;
  }
}

TEST(CutText, NeverSplitsACharacter) {
  struct {
    const char *in;
    uint16_t n;
    const char *out;
  } cases[] = {
      {"abcdef", 3, "abc"},
      {"ab\x95\x5c"
       "c",
       3, "ab"},
      {"ab\x95\x5c"
       "c",
       4, "ab\x95\x5c"},
      {"ab", 5, "ab"},
      {"\x81\x81\x81\x40", 3, "\x81\x81"},
  };
  for (auto &k : cases) {
    std::string s = k.in;
    ko::CutText(s.data(), k.n);
    EXPECT_STREQ(s.c_str(), k.out) << k.in << " " << k.n;
  }
}

TEST(ReadDigitsAfter, ReadsTheRunAfterThePosition) {
  const char *text = ":123)";
  const char *pos = text;
  EXPECT_EQ(ko::ReadDigitsAfter(&pos), 123);
  EXPECT_EQ(*pos, '3');
  const char *none = ":)";
  pos = none;
  EXPECT_EQ(ko::ReadDigitsAfter(&pos), -1);
  EXPECT_EQ(pos, none);
  const char *big = ":70000";  // 16-bit arithmetic wraps
  pos = big;
  EXPECT_EQ(ko::ReadDigitsAfter(&pos), int16_t(70000 & 0xFFFF));
}

TEST(FillAfterText, FillsBehindTheTerminatorOnly) {
  char t[8] = {'a', 'b', 0, 'x', 'x', 'x', 'x', 'x'};
  ko::FillAfterText(t, '.', sizeof t);
  EXPECT_EQ(std::string(t, 8), std::string("ab\0.....", 8));
  char u[4] = {'a', 'b', 'c', 'd'};  // no terminator: unchanged
  ko::FillAfterText(u, 0, sizeof u);
  EXPECT_EQ(std::string(u, 4), "abcd");
}

TEST(IsLeadByteAt, LandsOnlyOnLeadBytes) {
  const char *t = "ab\x82\xa0";
  EXPECT_EQ(ko::IsLeadByteAt(t, 2), 1);
  EXPECT_EQ(ko::IsLeadByteAt(t, 3), 0);
  EXPECT_EQ(ko::IsLeadByteAt(t, 0), 0);
  EXPECT_EQ(ko::IsLeadByteAt(t, 4), 0);
  EXPECT_EQ(ko::IsLeadByteAt(t, 9), 0);
  // A trail byte that looks like a lead byte is not one.
  EXPECT_EQ(ko::IsLeadByteAt("\x81\x81\x81\x40", 1), 0);
  EXPECT_EQ(ko::IsLeadByteAt("\x81\x81\x81\x40", 2), 1);
  // A lead byte right before the terminator is never stepped past.
  EXPECT_EQ(ko::IsLeadByteAt("a\x82", 1), 1);
  EXPECT_EQ(ko::IsLeadByteAt("a\x82", 3), 0);
}

}  // namespace
