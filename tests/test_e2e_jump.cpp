// The host edition's tag jump as a user runs it: build/kojrun through
// build/launcher --hex on real files in a temporary folder (drive C:),
// with TMP at C:\TMP.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_edition.h"
#include "support/tag_jump_sim.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

namespace fs = std::filesystem;
using host::test::HostFile;
using host::test::PutHostFile;

// 1996-05-17 10:20:31.5: an odd second with a fraction, which no DOS stamp
// put back can give, so that any write to the tag file shows.
const struct timespec kOddTime = {time_t(host::DosTimeToHost(kStamp.date, kStamp.time)) + 1, 500000000};

// Checks tag jumps by three effects: the command left in the lent area, the bytes and time of the
// tag file, and the cache in TMP. PutTag lays down a tag file with a telltale time, Jump runs the
// program and refills area, and the tests compare what is then found under root. Googletest builds
// a new fixture for each test, so no cache is left over from another one. Jumps within a test
// share the folder, so their order matters: the first may append the fix-up and write the cache
// that the next one reads.
class E2eJump : public testing::Test {
 protected:
  host::test::TempFolder root;

  void SetUp() override { fs::create_directories(root / "TMP"); }

  // The time is set after the content, since writing the file would move it again. UTIME_OMIT
  // leaves the access time alone.
  void PutTag(const std::string& name, const std::string& bytes) {
    PutHostFile(root / name, bytes);
    struct timespec ts[2] = {{0, UTIME_OMIT}, kOddTime};
    utimensat(AT_FDCWD, (root / name).c_str(), ts, 0);
  }
  struct timespec MTime(const std::string& name) {
    struct stat st;
    stat((root / name).c_str(), &st);
    return st.st_mtim;
  }
  // Holds only while the time PutTag gave is still there to the nanosecond. StampOf is too coarse
  // for this: it reads kStamp with or without the extra second and a half.
  bool Unwritten(const std::string& name) {
    struct timespec t = MTime(name);
    return t.tv_sec == kOddTime.tv_sec && t.tv_nsec == kOddTime.tv_nsec;
  }
  Stamp StampOf(const std::string& name) { return HostStamp(root / name); }

  // Runs the jump; area holds the 192 bytes the launcher dumped.
  HostResult Jump(std::vector<std::string> args) {
    args.insert(args.begin(), {"--hex", std::string(KO_BUILD_DIR) + "/kojrun"});
    HostResult r = RunHostEdition(root.path(), "launcher", args, {"TMP=C:\\TMP"});
    // The program's own standard output (the line-limit message) comes first.
    size_t dump = r.out.find("0080: ");
    area = AreaFromHexDump(dump == std::string::npos ? "" : r.out.substr(dump));
    return r;
  }
  // Belongs to the latest Jump only, so it must be checked before the next one.
  std::string area;
};

// The area after a single command: the record, zeros up to 00F9h, and the
// launcher's pattern from 00FAh on.
std::string AreaWith(const std::string& command) {
  // The length byte counts the three characters of "/C " and the command with its CR LF: "vane
  // C:\A.C -J7\r\n" is 17 characters, so the byte is 20.
  std::string a(1, char(command.size() + 3));
  a += "/C " + command;
  // 122 is 00FAh - 0080h, and the 70 pattern bytes added next fill up the 192 of the dump.
  a.resize(122, '\0');
  return a + std::string(70, '\xEE');
}
const std::string kUntouched(192, '\xEE');

std::string CacheOf(const std::string& name, Stamp s, uint16_t sectioned, const std::vector<uint32_t>& e) {
  return CacheBytes(name, s.date, s.time, sectioned, e);
}

TEST_F(E2eJump, ExampleJumpThenCacheThenTouch) {
  const std::string tag = HostFile(std::string(KO_SOURCE_DIR) + "/examples/SECTION.TAG");
  ASSERT_FALSE(tag.empty());
  PutTag("SECTION.TAG", tag);

  HostResult r = Jump({"SECTION.TAG", "3"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\SRC\\MAIN.C -EJ -J3\r\n"));
  std::string marked = tag;
  size_t line3 = LineStarts(tag)[3];
  marked[tag.find("\x1b[7;", line3) + 2] = '3';
  EXPECT_EQ(HostFile(root / "SECTION.TAG"), marked + Fixup());
  EXPECT_EQ(StampOf("SECTION.TAG"), kStamp);
  const std::string cache = HostFile(root / "TMP/SECTION.KOJ");
  EXPECT_EQ(CacheLayout(cache), CacheOf("SECTION.TAG", kStamp, 1, LineStarts(tag)));

  // Unchanged: nothing is written to the tag file or the cache.
  struct timespec after = MTime("SECTION.TAG");
  r = Jump({"SECTION.TAG", "3"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\SRC\\MAIN.C -EJ -J3\r\n"));
  EXPECT_EQ(HostFile(root / "SECTION.TAG"), marked + Fixup());
  EXPECT_EQ(MTime("SECTION.TAG").tv_sec, after.tv_sec);
  EXPECT_EQ(MTime("SECTION.TAG").tv_nsec, after.tv_nsec);
  EXPECT_EQ(HostFile(root / "TMP/SECTION.KOJ"), cache);

  // The cache is what is read: line 3 left out of its index sends the jump
  // to line 4.
  std::string doctored = cache;
  doctored.erase(64 + 4 * 3, 4);
  doctored[60] = char(doctored[60] - 1);
  PutHostFile(root / "TMP/SECTION.KOJ", doctored);
  r = Jump({"SECTION.TAG", "3"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\SRC\\MAIN.C -EJ -J5\r\n"));
  EXPECT_EQ(HostFile(root / "TMP/SECTION.KOJ"), doctored);
  marked[marked.find("\x1b[7;", LineStarts(tag)[4]) + 2] = '3';
  EXPECT_EQ(HostFile(root / "SECTION.TAG"), marked + Fixup());
  EXPECT_EQ(StampOf("SECTION.TAG"), kStamp);

  // Touched: indexed again, the fix-up's lines now counted, no second fix-up.
  SetHostStamp(root / "SECTION.TAG", kLaterStamp);
  r = Jump({"SECTION.TAG", "3"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\SRC\\MAIN.C -EJ -J3\r\n"));
  EXPECT_EQ(HostFile(root / "SECTION.TAG"), marked + Fixup());
  EXPECT_EQ(StampOf("SECTION.TAG"), kLaterStamp);
  EXPECT_EQ(CacheLayout(HostFile(root / "TMP/SECTION.KOJ")),
            CacheOf("SECTION.TAG", kLaterStamp, 1, LineStarts(marked + Fixup())));
}

// Caches that used to be taken for another file's: a file rewritten at the
// same size within one two-second step, and a tag file of the same name and
// stamp in another folder. Each jump goes to its own file's line.
TEST_F(E2eJump, CacheTellsVersionsAndFoldersApart) {
  PutTag("R.TAG", "A.C 1: x\nBBBB.C 2: y\nC.C 3: z\n");
  ASSERT_EQ(Jump({"R.TAG", "3"}).exit, 0);
  EXPECT_EQ(area, AreaWith("vane C:\\C.C -EJ -J3\r\n"));
  PutTag("R.TAG", "A.C 1: x\nX.C 9\nY.C 8\nC.C 3: z\n" + Fixup());
  struct timespec later = kOddTime;
  later.tv_nsec += 250000000;
  struct timespec ts[2] = {{0, UTIME_OMIT}, later};
  utimensat(AT_FDCWD, (root / "R.TAG").c_str(), ts, 0);
  ASSERT_EQ(StampOf("R.TAG"), kStamp);
  HostResult r = Jump({"R.TAG", "3"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\Y.C -EJ -J8\r\n"));

  // The same two versions, each in its own folder, with the same time.
  fs::create_directories(root / "ONE");
  fs::create_directories(root / "TWO");
  PutTag("ONE/RESULT.TAG", "A.C 1: x\nBBBB.C 2: y\nC.C 3: z\n" + Fixup());
  PutTag("TWO/RESULT.TAG", "A.C 1: x\nX.C 9\nY.C 8\nC.C 3: z\n" + Fixup());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    r = Jump({"ONE\\RESULT.TAG", "3"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(area, AreaWith("vane C:\\C.C -EJ -J3\r\n"));
    r = Jump({"TWO\\RESULT.TAG", "3"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(area, AreaWith("vane C:\\Y.C -EJ -J8\r\n"));
  }
}

// The cache is looked up and written under the one spelling the program
// gives it: a file of that name in another case is a user's, left alone.
TEST_F(E2eJump, CacheIsItsExactName) {
  PutTag("R.TAG", "C:\\A.C(1): a\r\n");
  PutHostFile(root / "TMP/r.koj", "mine");
  ASSERT_EQ(Jump({"R.TAG", "1"}).exit, 0);
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -J1\r\n"));
  EXPECT_EQ(HostFile(root / "TMP/r.koj"), "mine");
  EXPECT_EQ(CacheLayout(HostFile(root / "TMP/R.KOJ")), CacheOf("R.TAG", kStamp, 0, LineStarts("C:\\A.C(1): a\r\n")));
}

TEST_F(E2eJump, PlainExample) {
  const std::string tag = HostFile(std::string(KO_SOURCE_DIR) + "/examples/PLAIN.TAG");
  PutTag("PLAIN.TAG", tag);
  struct Case {
    const char* line;
    int exit;
    const char* command;
  } cases[] = {
      {"1", 0, "vane C:\\SRC\\MAIN.C -J2\r\n"},
      {"3", 0, "vane C:\\SRC\\UTIL\\STRUTIL.C -EJ -J2\r\n"},
      {"4", 0, "vane C:\\DOC\\README.TXT -J1\r\n"},
      {"5", 1, nullptr},
  };
  // The cases run on one file without a reset, so those after the first meet the fix-up and cache
  // already made.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    HostResult r = Jump({"PLAIN.TAG", k.line});
    EXPECT_EQ(r.exit, k.exit) << r.err;
    EXPECT_EQ(area, k.command ? AreaWith(k.command) : kUntouched);
    EXPECT_EQ(StampOf("PLAIN.TAG"), kStamp);
  }
}

TEST_F(E2eJump, LineLimit) {
  std::string tag = std::string(8189, '\n') + "C:\\A.C(7): x\n";
  PutTag("BIG.TAG", tag);
  HostResult r = Jump({"BIG.TAG", "1"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -J7\r\n"));
  EXPECT_EQ(U16(HostFile(root / "TMP/BIG.KOJ"), 60), 8191);

  tag = std::string(8190, '\n') + "C:\\A.C(7): x\n";
  PutTag("OVER.TAG", tag);
  r = Jump({"OVER.TAG", "1"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("\r\n8192\x8d\x73\x82\xf0\x89\x7a\x82\xa6"), std::string::npos) << r.out;
  EXPECT_EQ(area, kUntouched);
  EXPECT_EQ(HostFile(root / "OVER.TAG"), tag);
  EXPECT_TRUE(Unwritten("OVER.TAG"));
  EXPECT_FALSE(fs::exists(root / "TMP/OVER.KOJ"));
}

TEST_F(E2eJump, RefusedRunsLeaveEverythingAsItWas) {
  const std::string tag = "C:\\A.C 5: x\r\n";
  PutTag("RESULT.TAG", tag);
  HostResult r = Jump({"RESULT.TAG", "0"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("\r\n\x8a\xd4\x88\xe1"), std::string::npos);
  EXPECT_EQ(area, kUntouched);
  EXPECT_EQ(HostFile(root / "RESULT.TAG"), tag);
  EXPECT_TRUE(Unwritten("RESULT.TAG"));

  r = Jump({"MISSING.TAG", "1"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("'C:\\MISSING.TAG'\x82\xaa\x93\xc7\x82\xdd"), std::string::npos) << r.err;
  EXPECT_EQ(area, kUntouched);
  EXPECT_FALSE(fs::exists(root / "TMP/MISSING.KOJ"));
}

// The line carries a mark that a jump would otherwise change, yet the command is still handed over
// with the file left as it was.
TEST_F(E2eJump, ReadOnlyTagFile) {
  const std::string tag = "C:\\A.C(4): \x1b[7;33mhit\x1b[m\r\n";
  PutTag("RO.TAG", tag);
  chmod((root / "RO.TAG").c_str(), 0444);
  HostResult r = Jump({"RO.TAG", "1"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -J4\r\n"));
  EXPECT_EQ(HostFile(root / "RO.TAG"), tag);
  EXPECT_TRUE(Unwritten("RO.TAG"));
}

TEST_F(E2eJump, FilesWithoutUsableLines) {
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += char(i % 251 == 10 ? 11 : i % 251);
  const std::string huge = std::string(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string tag;
    const char* line;
    int exit;
    const char* command;
  } cases[] = {
      {"binary, no line feed", binary, "1", 1, nullptr},
      {"1 MB single line", huge, "1", 1, nullptr},
      {"1 MB line, then a hit", huge + "\n" + "C:\\A.C 5: x\r\n", "2", 0, "vane C:\\A.C -EJ -J5\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag("ODD.TAG", k.tag);
    fs::remove(root / "TMP/ODD.KOJ");
    HostResult r = Jump({"ODD.TAG", k.line});
    EXPECT_EQ(r.exit, k.exit) << r.err;
    EXPECT_EQ(area, k.command ? AreaWith(k.command) : kUntouched);
    EXPECT_EQ(HostFile(root / "ODD.TAG"), k.tag + Fixup());
    EXPECT_EQ(StampOf("ODD.TAG"), kStamp);
    EXPECT_EQ(CacheLayout(HostFile(root / "TMP/ODD.KOJ")), CacheOf("ODD.TAG", kStamp, 0, LineStarts(k.tag)));
  }
}

TEST_F(E2eJump, TruncatedCacheIsRebuilt) {
  const std::string tag = "C:\\A.C 5: x\r\nC:\\B.C 6: y\r\n";
  PutTag("CUT.TAG", tag);
  ASSERT_EQ(Jump({"CUT.TAG", "2"}).exit, 0);
  const std::string cache = HostFile(root / "TMP/CUT.KOJ");
  for (size_t keep : {size_t(0), size_t(58), size_t(64), cache.size() - 1}) {
    SCOPED_TRACE(keep);
    PutHostFile(root / "TMP/CUT.KOJ", cache.substr(0, keep));
    HostResult r = Jump({"CUT.TAG", "2"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(area, AreaWith("vane C:\\B.C -EJ -J6\r\n"));
    EXPECT_EQ(CacheLayout(HostFile(root / "TMP/CUT.KOJ")), CacheOf("CUT.TAG", kStamp, 0, LineStarts(tag + Fixup())));
    EXPECT_EQ(HostFile(root / "CUT.TAG"), tag + Fixup());
    EXPECT_EQ(StampOf("CUT.TAG"), kStamp);
  }
}

}  // namespace
}  // namespace ko::test
