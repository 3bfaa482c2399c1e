// The tag jump of KOJRUN.EXE in DOSBox against the host edition: for the
// same tag files, the same bytes in the launcher's area, the same tag file
// afterwards (visited mark, end-of-file fix-up), the same cache file, and a
// second jump that takes its index from the cache. DOSBox ignores setting a
// file's date and time (AX=5701h): a tag file that KOJRUN wrote keeps the
// time of the write there, so the test checks the words of the call, which
// the test driver records, and puts the stamp back itself before the
// second jump, as MS-DOS would have left it.
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "support/cache_file.h"
#include "support/exe_fixtures.h"
#include "support/host_edition.h"
#include "test_dos_support.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using DosTagJump = DosTest;

struct JumpCase {
  const char* what;
  const char* tag;   // name on C:\ (8.3)
  std::string text;  // the tag file
  std::vector<std::string> args;
  std::string host_note = "";  // the host edition's line for a silent end
};

std::vector<JumpCase> Cases() {
  const std::string sep = "----------------- ";
  return {
      {"sectioned hit", "S1.TAG", sep + "C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n", {"S1.TAG", "3"}},
      {"archive member", "S2.TAG", sep + "[MAIN.C << C:\\ARC\\SRC.LZH]\r\n45: bar\r\n", {"S2.TAG", "2"}},
      {"header line itself", "S3.TAG", sep + "C:\\SRC\\UTIL.H\r\n9: x\r\n", {"S3.TAG", "1"}},
      {"visited mark", "S4.TAG", sep + "C:\\A.C\r\n\x1b[7;33m12\x1b[m: y\r\n", {"S4.TAG", "2"}},
      {"empty lines skipped", "S5.TAG", sep + "C:\\B.C\r\n\r\n\r\n31: z\r\n", {"S5.TAG", "2"}},
      {"plain, number in parentheses", "P1.TAG", "C:\\SRC\\MAIN.C(123): x\r\n", {"P1.TAG", "1"}},
      {"plain, number after a blank", "P2.TAG", "MAIN.C 45: x\r\nOTHER.C 6: y\r\n", {"P2.TAG", "2"}},
      {"directory listing line", "P3.TAG", "README   TXT     1234 03-04-05 C:\\DOC\\\r\n", {"P3.TAG", "1"}},
      {"tag file alone", "P4.TAG", "C:\\A.C(1): x\r\n", {"P4.TAG"}},
      {"beyond the last line",
       "P5.TAG",
       "C:\\A.C(1): x\r\n",
       {"P5.TAG", "9"},
       "kojrun: no entry at line 9 of C:\\P5.TAG or after it\n"},
      {"total line",
       "P6.TAG",
       "C:\\A.C(1): x\r\n---------- \x8d\x87\x8c\x76 1\r\n",
       {"P6.TAG", "2"},
       "kojrun: line 2 of C:\\P6.TAG is the total line, not an entry\n"},
  };
}

// The cache file of a tag file on C:\ with TMP=C:\TMP, as a relative name
// (DOS form, or host form with slash).
std::string CacheName(const char* tag, char slash = '\\') {
  std::string t = tag;
  return "TMP" + std::string(1, slash) + t.substr(0, t.find('.')) + ".KOJ";
}

TEST_F(DosTagJump, SameAreaTagFileAndCacheAsTheHostEdition) {
  host::test::TempFolder host_c;
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  std::vector<std::string> lines = {"MD TMP", "SET TMP=C:\\TMP"};
  std::filesystem::create_directories(host_c / "TMP");
  const std::vector<JumpCase> cases = Cases();
  for (size_t i = 0; i < cases.size(); ++i) {
    const JumpCase& c = cases[i];
    WriteFileAt(box.Host(c.tag), c.text, FixtureTime());
    WriteFileAt(host_c / c.tag, c.text, FixtureTime());
    std::string n = std::to_string(i);
    std::string line = "KODRV -a A" + n + ".BIN -o O" + n + ".TXT -r R" + n + ".TXT C:\\KOJRUN.EXE";
    for (const std::string& a : c.args) line += " " + a;
    lines.push_back(line);
  }
  RunDos(lines);

  for (size_t i = 0; i < cases.size(); ++i) {
    const JumpCase& c = cases[i];
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--hex", std::string(KO_BUILD_DIR) + "/kojrun"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    HostResult host = RunHostEdition(host_c.path(), "launcher", args, {"TMP=C:\\TMP"});
    std::string n = std::to_string(i);
    EXPECT_EQ(ParseReport(box.Get("R" + n + ".TXT")).exit, host.exit);
    EXPECT_EQ(box.Get("A" + n + ".BIN"), AreaFromHexDump(host.out));
    // The host edition adds its one line for an end DOS leaves silent.
    EXPECT_EQ(box.Get("O" + n + ".TXT") + c.host_note, host.err);
    EXPECT_EQ(box.Get(c.tag), host::test::HostFile(host_c / c.tag));
    std::string host_cache = host_c / CacheName(c.tag, '/');
    EXPECT_EQ(box.Exists(CacheName(c.tag)), std::filesystem::exists(host_cache));
    // The host's key also holds the time beyond the DOS stamp.
    if (box.Exists(CacheName(c.tag)))
      EXPECT_EQ(CacheLayout(box.Get(CacheName(c.tag))), CacheLayout(host::test::HostFile(host_cache)));
  }
}

// Names holding the second byte 5D of ゾ (83 5D), which is no ']', and line
// numbers past the 78 characters of a plain entry or above 32767: the
// command handed off, or the refusal (exit code 1, the area untouched).
TEST_F(DosTagJump, SecondBytesAndLineNumbersAsTheUserWroteThem) {
  const std::string sep = "----------------- ";
  const std::string arc = "C:\\" + std::string(58, 'A') + ".LZH";
  struct Case {
    const char* what;
    std::string text;
    const char* line;
    std::string command;  // empty: refused
  } cases[] = {
      {"archive named with 83 5D", "[MAIN.C << C:\\ARC\\\x83\x5d.LZH] 12: x\r\n", "1",
       "vane C:\\ARC\\\x83\x5d.LZH +MAIN.C -EJ -J12\r\n"},
      {"archive folder 83 5D", "[MAIN.C << C:\\\x83\x5d\\SRC.LZH] 12: x\r\n", "1",
       "vane C:\\\x83\x5d\\SRC.LZH +MAIN.C -EJ -J12\r\n"},
      {"header without its ']'", sep + "[MAIN.C << C:\\ARC\\\x83\x5d.LZH\r\n4: x\r\n", "2",
       "vane C:\\ARC\\\x83\x5d.LZH +MAIN.C -EJ -J4\r\n"},
      {"number past the 78 characters", "A.C << " + arc + "] 12345: x\r\n", "1",
       "vane " + arc + " +A.C -EJ -J12345\r\n"},
      {"line 32767", sep + "C:\\BIG.C\r\n32767: x\r\n", "2", "vane C:\\BIG.C -EJ -J32767\r\n"},
      {"line 40000", "BIG.C 40000:\r\n", "1", ""},
  };
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  std::vector<std::string> lines = {"MD TMP", "SET TMP=C:\\TMP"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    box.Put("T" + n + ".TAG", cases[i].text);
    lines.push_back("KODRV -a A" + n + ".BIN -r R" + n + ".TXT C:\\KOJRUN.EXE T" + n + ".TAG " + cases[i].line);
  }
  RunDos(lines);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.what);
    std::string n = std::to_string(i);
    EXPECT_EQ(ParseReport(box.Get("R" + n + ".TXT")).exit, k.command.empty() ? 1 : 0);
    std::string area = box.Get("A" + n + ".BIN");
    if (k.command.empty())
      EXPECT_EQ(area, std::string(192, '\xEE'));
    else
      EXPECT_EQ(AreaRecords(area), std::vector<std::string>{"/C " + k.command});
  }
}

// TMP is found by its whole name: a TMPDIR set before it is another
// variable, and the cache goes to TMP's folder.
TEST_F(DosTagJump, TmpIsNotTakenFromAVariableWhoseNameBeginsWithIt) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("R.TAG", "C:\\A.C(3): x\r\n");
  RunDos({"MD TMP", "MD OTHER", "SET TMPDIR=C:\\OTHER", "SET TMP=C:\\TMP",
          "KODRV -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE R.TAG 1"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")), std::vector<std::string>{"/C vane C:\\A.C -J3\r\n"});
  EXPECT_TRUE(box.Exists("TMP\\R.KOJ"));
  EXPECT_FALSE(box.Exists("OTHER\\R.KOJ"));
  EXPECT_EQ(std::filesystem::directory_iterator(box.Host("OTHER")), std::filesystem::directory_iterator());
}

// The first jump marks the hit, appends the fix-up and writes the cache
// with the tag file's stamp; the second takes line offsets from the cache
// (doctored here so that line 3 starts where line 4 does).
TEST_F(DosTagJump, SecondJumpTakesTheIndexFromTheCache) {
  const std::string sep = "----------------- ";
  const std::string text = sep + "C:\\SRC\\MAIN.C\r\n\x1b[7;33m10\x1b[m: a\r\n30: b\r\n40: c\r\n";
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  WriteFileAt(box.Host("RESULT.TAG"), text, FixtureTime());
  RunDos({"MD TMP", "SET TMP=C:\\TMP", "KODRV -a AREA1.BIN -r R1.TXT C:\\KOJRUN.EXE RESULT.TAG 2"});
  DriverReport rep = ParseReport(box.Get("R1.TXT"));
  EXPECT_EQ(rep.exit, 0);

  std::string marked = text;
  marked.replace(marked.find("\x1b[7;"), 4, "\x1b[3;");
  EXPECT_EQ(box.Get("RESULT.TAG"), marked + "\x1a" + std::string(28, '\n'));

  std::string cache = box.Get("TMP\\RESULT.KOJ");
  CacheFields f;
  ASSERT_TRUE(ReadCache(cache, &f));
  EXPECT_EQ(f.header, CacheHeader("RESULT.TAG"));
  uint16_t date = 0, time = 0;
  host::HostTimeToDos(FixtureTime(), &date, &time);
  EXPECT_EQ(f.date, date);
  EXPECT_EQ(f.time, time);
  // The tag file, once written, gets its date and time back: one call.
  EXPECT_EQ(rep.stamp_calls, 1);
  EXPECT_EQ(rep.stamps, (std::vector<std::pair<uint16_t, uint16_t>>{{date, time}}));
  EXPECT_EQ(f.line_count, 5);  // four lines and the line after the last line feed
  EXPECT_EQ(f.sectioned, 1);
  ASSERT_EQ(cache.size(), kCacheEntriesAt + 4 * 6);

  // Line 3 ("30: b") left out of the index: its line 3 is "40: c".
  cache.erase(kCacheEntriesAt + 4 * 3, 4);
  cache[kCacheHeaderSize + 4] = char(cache[kCacheHeaderSize + 4] - 1);  // LineCount
  box.Put("TMP\\RESULT.KOJ", cache);
  WriteFileAt(box.Host("RESULT.TAG"), box.Get("RESULT.TAG"), FixtureTime());
  RunDos({"SET TMP=C:\\TMP", "KODRV -a AREA2.BIN -r R2.TXT C:\\KOJRUN.EXE RESULT.TAG 3"});
  EXPECT_EQ(ParseReport(box.Get("R2.TXT")).exit, 0);
  std::string area = box.Get("AREA2.BIN");
  EXPECT_NE(area.find("-J40"), std::string::npos) << area;
  EXPECT_EQ(box.Get("TMP\\RESULT.KOJ"), cache);
  EXPECT_NE(box.Get("AREA1.BIN").find("-J10"), std::string::npos) << box.Get("AREA1.BIN");
}

// Two tag files of one name and stamp in two folders share TMP\RESULT.KOJ:
// jumps into them by turns each go to their own file's line. The second
// version splits the first one's line 2, so its lines 1 and 3 start where
// the first one's do.
TEST_F(DosTagJump, CacheTellsFoldersApart) {
  const std::string fixup = "\x1a" + std::string(28, '\n');
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  std::filesystem::create_directories(box.Host("ONE"));
  std::filesystem::create_directories(box.Host("TWO"));
  WriteFileAt(box.Host("ONE\\RESULT.TAG"), "A.C 1: x\r\nBBBBB.C 2: y\r\nC.C 3: z\r\n" + fixup, FixtureTime());
  WriteFileAt(box.Host("TWO\\RESULT.TAG"), "A.C 1: x\r\nX.C 9\r\nY.C 8\r\nC.C 3: z\r\n" + fixup, FixtureTime());
  std::vector<std::string> lines = {"MD TMP", "SET TMP=C:\\TMP"};
  for (const char* run : {"1", "2", "3", "4"}) {
    const char* folder = (run[0] - '0') % 2 ? "ONE" : "TWO";
    lines.push_back(std::string("KODRV -a A") + run + ".BIN -r R" + run + ".TXT C:\\KOJRUN.EXE " + folder +
                    "\\RESULT.TAG 3");
  }
  RunDos(lines);
  for (const char* run : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(run);
    EXPECT_EQ(ParseReport(box.Get(std::string("R") + run + ".TXT")).exit, 0);
    std::string area = box.Get(std::string("A") + run + ".BIN");
    EXPECT_NE(area.find((run[0] - '0') % 2 ? "C.C -EJ -J3" : "Y.C -EJ -J8"), std::string::npos) << area;
  }
}

// The index of files the scan reads in several blocks and stores in several
// batches: every line start, taken from the text itself. Line feeds at the
// last byte of a block, a CR LF split by a block's end, lone line feeds and
// runs of empty lines; then the line limit, reached and passed.
TEST_F(DosTagJump, IndexHoldsEveryLineStartOfABigFile) {
  const size_t kBlock = 32768;
  std::string big;
  for (int i = 0; big.size() < kBlock - 200; ++i)
    big += "C:\\A.C(" + std::to_string(i) + "): " + std::string(size_t(i % 97), 'x') + (i % 5 ? "\r\n" : "\n");
  big += std::string(kBlock - 1 - big.size(), 'y') + "\n";        // its line feed ends the first block
  big += std::string(2 * kBlock - 1 - big.size(), 'z') + "\r\n";  // CR and LF in two blocks
  for (int i = 0; big.size() < 3 * kBlock + 5000; ++i)
    big += i % 7 ? "C:\\B.C(" + std::to_string(i) + "): w\r\n" : "\n\n\n";
  big += "C:\\C.C(77): last\r\n";
  const std::string at_limit = std::string(8189, '\n') + "C:\\A.C(7): x\n";
  const std::string past_limit = std::string(8190, '\n') + "C:\\A.C(7): x\n";
  const std::vector<uint32_t> starts = LineStarts(big);
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  WriteFileAt(box.Host("BIG.TAG"), big, FixtureTime());
  WriteFileAt(box.Host("LIMIT.TAG"), at_limit, FixtureTime());
  WriteFileAt(box.Host("PAST.TAG"), past_limit, FixtureTime());
  RunDos({"MD TMP", "SET TMP=C:\\TMP",
          "KODRV -a A1.BIN -r R1.TXT C:\\KOJRUN.EXE BIG.TAG " + std::to_string(starts.size() - 2),
          "KODRV -a A2.BIN -r R2.TXT C:\\KOJRUN.EXE LIMIT.TAG 1",
          "KODRV -a A3.BIN -r R3.TXT C:\\KOJRUN.EXE PAST.TAG 1"});

  EXPECT_EQ(ParseReport(box.Get("R1.TXT")).exit, 0);
  EXPECT_NE(box.Get("A1.BIN").find("C.C -J77"), std::string::npos) << box.Get("A1.BIN");
  CacheFields f;
  ASSERT_TRUE(ReadCache(box.Get("TMP\\BIG.KOJ"), &f));
  EXPECT_EQ(f.line_count, starts.size() - 1);
  EXPECT_EQ(f.entries, starts);

  EXPECT_EQ(ParseReport(box.Get("R2.TXT")).exit, 0);
  EXPECT_NE(box.Get("A2.BIN").find("A.C -J7"), std::string::npos) << box.Get("A2.BIN");
  ASSERT_TRUE(ReadCache(box.Get("TMP\\LIMIT.KOJ"), &f));
  EXPECT_EQ(f.line_count, 8191);
  EXPECT_EQ(f.entries, LineStarts(at_limit));

  // One line more: no jump, no cache, the tag file as it was.
  EXPECT_EQ(ParseReport(box.Get("R3.TXT")).exit, 1);
  EXPECT_FALSE(box.Exists("TMP\\PAST.KOJ"));
  EXPECT_EQ(box.Get("PAST.TAG"), past_limit);
}

}  // namespace
}  // namespace ko::test
