// The line index of a jump: the end-of-file fix-up, the cache file and its
// stamp, the sections test, the line limit, and the tag file kept intact.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "base/messages.h"
#include "support/tag_jump_sim.h"

namespace ko::test {
namespace {

// Runs whole jumps on a simulated drive and compares what they leave there: the editor command,
// the bytes and stamp of the tag file, and the cache. A typical test puts a tag file, perhaps
// plants a cache, calls Kojrun with a line number and then reads the files back. In a cache the
// line count stands at byte 60, the sections flag at 62 and the entries from 64 on, four bytes
// each.
const char kTag[] = "C:\\WORK\\RESULT.TAG";
const char kCache[] = "C:\\TMP\\RESULT.KOJ";

// Header, stamp, LineCount, Sectioned and entries, as a cache holds them.
std::string CacheBytes(Stamp s, uint16_t sectioned, const std::vector<uint32_t>& entries) {
  // The test:: is needed: a plain call would find only this function of the same name, which does
  // not take five arguments.
  return test::CacheBytes("RESULT.TAG", s.date, s.time, sectioned, entries);
}

// The entries of two 14-byte lines and the fix-up after them.
std::vector<uint32_t> FixedUpEntries() {
  std::vector<uint32_t> e = {0, 0, 14, 28};
  for (uint32_t i = 0; i < 28; ++i) e.push_back(30 + i);
  return e;
}

using Index = JumpSim;

TEST_F(Index, RebuildWritesFixupAndCacheAndKeepsTheStamp) {
  const std::string tag = "----------------- C:\\SRC\\MAIN.C\r\n12: x\r\n";
  PutTag(kTag, tag);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\SRC\\MAIN.C -EJ -J12\r\n");
  EXPECT_EQ(sim.GetFile(kTag), tag + Fixup());
  EXPECT_EQ(StampOf(kTag), kStamp);
  EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kStamp, 1, {0, 0, 33, 40}));
  EXPECT_EQ(sim.FarBlocksInUse(), 0);
}

TEST_F(Index, SecondJumpReadsTheCacheAndWritesNothing) {
  const std::string tag = "C:\\A.C(1): a\r\nC:\\B.C(2): b\r\n";
  PutTag(kTag, tag);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J1\r\n");
  // An index without the fix-up's lines: a rebuild would count them.
  std::string cache = WithKeyOf(CacheBytes(kStamp, 0, {0, 0, 14, 28}), sim.GetFile(kCache));
  sim.PutFile(kCache, cache);
  const std::string before = sim.GetFile(kTag);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\B.C -J2\r\n");
  EXPECT_EQ(sim.GetFile(kTag), before);
  EXPECT_EQ(StampOf(kTag), kStamp);
  EXPECT_EQ(sim.GetFile(kCache), cache);
}

TEST_F(Index, TouchedTagFileIsIndexedAgainWithoutASecondFixup) {
  const std::string tag = "C:\\A.C(1): a\r\nC:\\B.C(2): b\r\n";
  PutTag(kTag, tag);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  SetHostStamp(sim.HostPath(kTag), kLaterStamp);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\B.C -J2\r\n");
  EXPECT_EQ(sim.GetFile(kTag), tag + Fixup());
  EXPECT_EQ(StampOf(kTag), kLaterStamp);
  // Now the index counts the fix-up's lines.
  EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kLaterStamp, 0, FixedUpEntries()));
}

TEST_F(Index, UnusableCachesAreRebuilt) {
  const std::string tag = "C:\\A.C(1): a\r\nC:\\B.C(2): b\r\n";
  // The keys of caches written for a file of this name one byte longer, and
  // for the same file in another folder.
  PutTag(kTag, tag + Fixup() + "x");
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  const std::string other_size = WithKeyOf(CacheBytes(kStamp, 0, {0, 0, 14, 28}), sim.GetFile(kCache));
  PutTag("C:\\OTHER\\RESULT.TAG", tag + Fixup());
  ASSERT_EQ(Kojrun({"C:\\OTHER\\RESULT.TAG", "1"}), 0);
  const std::string other_path = WithKeyOf(CacheBytes(kStamp, 0, {0, 0, 14, 28}), sim.GetFile(kCache));
  PutTag(kTag, tag + Fixup());
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  // Every planted cache carries the key of the tag file unless it says
  // otherwise.
  const std::string key = sim.GetFile(kCache);
  auto planted = [&](Stamp s, const std::vector<uint32_t>& e) { return WithKeyOf(CacheBytes(s, 0, e), key); };
  const std::string good = planted(kStamp, {0, 0, 14, 28});
  struct Case {
    const char* what;
    std::string cache;
  } cases[] = {
      {"cut in the entries", good.substr(0, 70)},
      {"cut in the header", good.substr(0, 40)},
      {"empty", ""},
      {"LineCount above 8191", good.substr(0, 60) + std::string("\x00\x20", 2) + good.substr(62)},
      {"LineCount 0", good.substr(0, 60) + std::string("\0\0", 2) + good.substr(62)},
      {"another stamp", planted(kLaterStamp, {0, 0, 14, 28})},
      // Two searches on one day: the same date, a time two seconds on.
      {"same date, another time", planted(Stamp{kStamp.date, uint16_t(kStamp.time + 1)}, {0, 0, 14, 28})},
      {"stamp not yet written", planted(Stamp{uint16_t(~kStamp.date), kStamp.time}, {0, 0, 14, 28})},
      // The tag file's stamp, but no key (an older cache) or another one.
      {"no key", CacheBytes(kStamp, 0, {0, 0, 14, 28})},
      {"key of another size", other_size},
      {"key of another folder", other_path},
      // The tag file's stamp and key, but entries that are not this file's.
      {"entry 1 not 0", planted(kStamp, {0, 14, 28, 28})},
      {"entries not ascending", planted(kStamp, {0, 0, 28, 14})},
      {"an entry twice", planted(kStamp, {0, 0, 14, 14, 28})},
      {"an entry not after a line feed", planted(kStamp, {0, 0, 5, 28})},
      {"an entry beyond the file", planted(kStamp, {0, 0, 14, 28, 9000})},
      {"line 1 holding two lines", planted(kStamp, {0, 0, 28})},
      {"line 1 ending inside line 2", planted(kStamp, {0, 0, 20, 28})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag(kTag, tag + Fixup());
    sim.PutFile(kCache, k.cache);
    ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
    EXPECT_EQ(Command(), "vane C:\\A.C -J1\r\n");
    EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kStamp, 0, FixedUpEntries()));
    EXPECT_EQ(sim.GetFile(kCache).substr(0, 56), key.substr(0, 56));
    EXPECT_EQ(sim.GetFile(kTag), tag + Fixup());
  }
}

// Caches with the tag file's key whose faults lie away from the lines a
// jump reads: after the hit line, or between a section header and its hit.
// They are used, and the jump still goes to the right line.
TEST_F(Index, CacheFaultsAwayFromTheJumpKeepTheRightLine) {
  const std::string plain = "C:\\A.C(1): a\r\nC:\\B.C(2): b\r\nC:\\C.C(3): c\r\n" + Fixup();
  const std::string sect = "----------------- C:\\SRC\\MAIN.C\r\n12: x\r\n13: y\r\n14: z\r\n" + Fixup();
  struct Case {
    const char* what;
    std::string tag;
    uint16_t sectioned;
    std::vector<uint32_t> entries;
    const char *line, *command;
  } cases[] = {
      {"line 2 ends inside line 3", plain, 0, {0, 0, 14, 30, 42}, "1", "vane C:\\A.C -J1\r\n"},
      {"the lines after the hit left out", plain, 0, {0, 0, 14, 28}, "2", "vane C:\\B.C -J2\r\n"},
      {"lines 2 and 3 split elsewhere", sect, 1, {0, 0, 33, 38, 47, 54}, "4", "vane C:\\SRC\\MAIN.C -EJ -J14\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag(kTag, k.tag);
    ASSERT_EQ(Kojrun({"RESULT.TAG", k.line}), 0);
    const std::string cache = WithKeyOf(CacheBytes(kStamp, k.sectioned, k.entries), sim.GetFile(kCache));
    sim.PutFile(kCache, cache);
    ASSERT_EQ(Kojrun({"RESULT.TAG", k.line}), 0);
    EXPECT_EQ(Command(), k.command);
    EXPECT_EQ(sim.GetFile(kCache), cache);
  }
}

// A cache with the tag file's key whose line holds a line feed (a file
// rewritten within one two-second step): rebuilt, the jump reads the line
// up to its line feed, and no line feed reaches the command.
TEST_F(Index, LineFeedInsideACachedLineEndsTheLine) {
  PutTag(kTag, "ABCDEFGH\nXY\r\n");
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  sim.PutFile(kCache, WithKeyOf(CacheBytes(kStamp, 0, {0, 0, 13}), sim.GetFile(kCache)));
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\WORK\\ABCDEFGH. -J1\r\n");
}

// Two versions of a file: the same size, and where the old one's lines
// start, the new one's lines start too (its second line split in two).
const char kOldVersion[] = "A.C 1: x\nBBBB.C 2: y\nC.C 3: z\n";
const char kNewVersion[] = "A.C 1: x\nX.C 9\nY.C 8\nC.C 3: z\n";

// Tag files of one name and stamp in two folders share the cache: each jump
// goes to its own file's line.
TEST_F(Index, CacheTellsFoldersApart) {
  PutTag("C:\\ONE\\RESULT.TAG", kOldVersion + Fixup());
  sim.PutFile("C:\\TWO\\RESULT.TAG", kNewVersion + Fixup());
  SetHostStamp(sim.HostPath("C:\\TWO\\RESULT.TAG"), kStamp);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Kojrun({"C:\\ONE\\RESULT.TAG", "3"}), 0);
    EXPECT_EQ(Command(), "vane C:\\WORK\\C.C -EJ -J3\r\n");
    ASSERT_EQ(Kojrun({"C:\\TWO\\RESULT.TAG", "3"}), 0);
    EXPECT_EQ(Command(), "vane C:\\WORK\\Y.C -EJ -J8\r\n");
  }
}

// What DOS cannot know: a file rewritten within one two-second step at the
// same size in the same folder keeps its cache. The line handed off is
// still a whole line of the file as it is now.
TEST_F(Index, SameSizeWithinOneTimeStepIsWhatDosCannotTell) {
  PutTag(kTag, kOldVersion + Fixup());
  ASSERT_EQ(Kojrun({"RESULT.TAG", "3"}), 0);
  EXPECT_EQ(Command(), "vane C:\\WORK\\C.C -EJ -J3\r\n");
  const std::string cache = sim.GetFile(kCache);
  sim.PutFile(kTag, kNewVersion + Fixup());
  SetHostStamp(sim.HostPath(kTag), kStamp);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "3"}), 0);
  EXPECT_EQ(Command(), "vane C:\\WORK\\C.C -EJ -J3\r\n");
  EXPECT_EQ(sim.GetFile(kCache), cache);
  // Line 2, which the new version splits, is checked and rebuilt.
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\WORK\\X.C -EJ -J9\r\n");
  EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kStamp, 0, LineStarts(kNewVersion + Fixup())));
}

// A cache with the tag file's key whose entry starts a line inside a hit
// that quotes a separator: the header it would give is not a whole line, so
// the index is rebuilt and the hit's own header is used.
TEST_F(Index, SectionHeaderFromACacheIsAWholeLine) {
  const std::string head = "----------------- C:\\SRC\\MAIN.C\r\n", hit = "12: s = \"";
  const std::string tag = head + hit + "----------------- C:\\EVIL.C\";\r\n13: y\r\n";
  PutTag(kTag, tag + Fixup());
  ASSERT_EQ(Kojrun({"RESULT.TAG", "3"}), 0);
  EXPECT_EQ(Command(), "vane C:\\SRC\\MAIN.C -EJ -J13\r\n");
  std::vector<uint32_t> e = LineStarts(tag + Fixup());
  e[2] = uint32_t(head.size() + hit.size());
  sim.PutFile(kCache, WithKeyOf(CacheBytes(kStamp, 1, e), sim.GetFile(kCache)));
  ASSERT_EQ(Kojrun({"RESULT.TAG", "3"}), 0);
  EXPECT_EQ(Command(), "vane C:\\SRC\\MAIN.C -EJ -J13\r\n");
  EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kStamp, 1, LineStarts(tag + Fixup())));
}

// A lone 1A at the end gives way to the fix-up, while a 1A already followed by two line feeds is
// left as it is.
TEST_F(Index, FixupIsAppendedOnce) {
  struct Case {
    std::string tag, after;
  } cases[] = {
      {"", Fixup()},
      {"C:\\A.C 1: a\r\n", "C:\\A.C 1: a\r\n" + Fixup()},
      {"C:\\A.C 1: a\r\n\x1a", "C:\\A.C 1: a\r\n" + Fixup()},
      {"C:\\A.C 1: a", "C:\\A.C 1: a" + Fixup()},
      {"C:\\A.C 1: a\r\n" + Fixup(), "C:\\A.C 1: a\r\n" + Fixup()},
      {"C:\\A.C 1: a\r\n\x1a\n\n", "C:\\A.C 1: a\r\n\x1a\n\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.tag));
    PutTag(kTag, k.tag);
    // The exit code is not checked, since the empty file has no line to jump to.
    Kojrun({"RESULT.TAG", "1"});
    EXPECT_EQ(sim.GetFile(kTag), k.after);
    EXPECT_EQ(StampOf(kTag), kStamp);
  }
}

TEST_F(Index, SectionedWhenOneOfTheFirst16LinesIsASeparator) {
  struct Case {
    int line;
    std::string separator;
    uint16_t sectioned;
  } cases[] = {
      {1, "----------------- C:\\A.C", 1},  {3, "\x1b[36m-----\x1b[m------------ C:\\A.C", 1},
      {16, "----------------- C:\\A.C", 1}, {17, "----------------- C:\\A.C", 0},
      {1, "---------------- C:\\A.C", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    std::string tag;
    for (int i = 1; i < k.line; ++i) tag += "C:\\B.C 1: x\r\n";
    tag += k.separator + "\r\n1: y\r\n";
    PutTag(kTag, tag);
    Kojrun({"RESULT.TAG", "1"});
    EXPECT_EQ(U16(sim.GetFile(kCache), 62), k.sectioned);
  }
}

TEST_F(Index, LineFeedAtTheEndOfABlock) {
  const std::string first = std::string(32766, 'x') + "\r\n";
  PutTag(kTag, first + "C:\\B.C(3): y\r\n");
  ASSERT_EQ(Kojrun({"RESULT.TAG", "2"}), 0);
  EXPECT_EQ(Command(), "vane C:\\B.C -J3\r\n");
  std::string cache = sim.GetFile(kCache);
  EXPECT_EQ(U16(cache, 60), 3);
  EXPECT_EQ(U32(cache, 64 + 4 * 2), 32768u);
  EXPECT_EQ(U32(cache, 64 + 4 * 3), 32768u + 14);
}

TEST_F(Index, LineLimit) {
  // 8190 line feeds: indexed, and the jump passes the empty lines.
  std::string tag = std::string(8189, '\n') + "C:\\A.C(7): x\n";
  // The count is one more than the line feeds, so 8190 of them give 8191, the highest count
  // accepted.
  PutTag(kTag, tag);
  ASSERT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J7\r\n");
  EXPECT_EQ(U16(sim.GetFile(kCache), 60), 8191);

  // 8191: the run stops with the message on the standard output.
  tag = std::string(8190, '\n') + "C:\\A.C(7): x\n";
  PutTag(kTag, tag);
  // Emptied so that the run has to index the file, and so that the check below shows a stopped run
  // writes no cache.
  sim.PutFile(kCache, "");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 1);
  EXPECT_EQ(sim.Stdout(),
            "\r\n8192\x8d\x73\x82\xf0\x89\x7a\x82\xa6\x82\xdc\x82\xb5\x82\xbd\x81\x42\x8b\xd9\x8b\x7d"
            "\x92\xe2\x8e\x7e\x82\xb5\x82\xdc\x82\xb7\x81\x42\r\n\r\n\a");
  EXPECT_TRUE(AreaUntouched());
  EXPECT_EQ(sim.GetFile(kTag), tag);
  EXPECT_EQ(StampOf(kTag), kStamp);
  EXPECT_EQ(sim.GetFile(kCache), "");
  EXPECT_EQ(sim.FarBlocksInUse(), 0);
}

TEST_F(Index, TagFileThatCannotBeRead) {
  EXPECT_EQ(Kojrun({"NOSUCH.TAG", "1"}), 1);
  // The argument was a bare name; the message gives the full path.
  EXPECT_NE(sim.Stderr().find("'C:\\WORK\\NOSUCH.TAG'\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc"
                              "\x82\xb9\x82\xf1\x81\x49\r\n\a"),
            std::string::npos);
  EXPECT_TRUE(AreaUntouched());
  EXPECT_FALSE(sim.FileExists(kCache));
}

TEST_F(Index, ReadOnlyTagFileIsJumpedIntoAndLeftAlone) {
  const std::string tag = "C:\\A.C(4): \x1b[7;33mhit\x1b[m\r\n";
  PutTag(kTag, tag);
  chmod(sim.HostPath(kTag).c_str(), 0444);
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J4\r\n");
  EXPECT_EQ(sim.GetFile(kTag), tag);
  EXPECT_EQ(StampOf(kTag), kStamp);
  EXPECT_EQ(CacheLayout(sim.GetFile(kCache)), CacheBytes(kStamp, 0, {0, 0, 26}));
}

TEST_F(Index, CacheThatCannotBeCreated) {
  // The folder does not exist. The jump goes on without a cache, and only a message tells of it.
  sim.SetEnv("TMP", "C:\\NODIR");
  PutTag(kTag, "C:\\A.C(4): x\r\n");
  EXPECT_EQ(Kojrun({"RESULT.TAG", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J4\r\n");
  EXPECT_NE(sim.Stderr().find("'C:\\NODIR\\RESULT.KOJ'\x82\xaa"), std::string::npos);
  EXPECT_EQ(StampOf(kTag), kStamp);
}

TEST_F(Index, TagFileNamedLikeItsCacheGetsNoCache) {
  // With TMP set to the tag file's own folder, a cache of the same name would replace the text
  // being jumped into. The last check finds only the fix-up added.
  sim.SetEnv("TMP", "C:\\WORK");
  const std::string tag = "C:\\A.C(4): x\r\n";
  PutTag("C:\\WORK\\R.TAG.KOJ", tag);
  EXPECT_EQ(Kojrun({"R.TAG.KOJ", "1"}), 0);
  EXPECT_EQ(Command(), "vane C:\\A.C -J4\r\n");
  EXPECT_EQ(sim.GetFile("C:\\WORK\\R.TAG.KOJ"), tag + Fixup());
}

}  // namespace
}  // namespace ko::test
