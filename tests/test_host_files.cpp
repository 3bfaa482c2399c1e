// The DOS file layer over real temporary folders.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <set>

#include "platform/host/files/dos_files.h"
#include "test_host_support.h"

namespace ko::host {
namespace {

using test::HostFile;
using test::PutHostFile;

class HostFilesTest : public ::testing::Test {
 protected:
  HostFilesTest() {
    fs.MapDrive('C', tmp.path());
    fs.SetCurrent(2, "");
  }

  std::string ReadAll(const char* dos_path) {
    int16_t h = fs.Open(dos_path, kOpenRead);
    if (h < 0) return "<no file>";
    char buf[256];
    int32_t n = fs.Read(h, buf, sizeof buf);
    fs.Close(h);
    return n < 0 ? "<read failed>" : std::string(buf, size_t(n));
  }

  int16_t CreateWith(const char* dos_path, const std::string& bytes) {
    int16_t h = fs.Create(dos_path);
    if (h < 0) return h;
    EXPECT_EQ(fs.Write(h, bytes.data(), uint16_t(bytes.size())), int32_t(bytes.size()));
    return fs.Close(h);
  }

  test::TempFolder tmp;
  DosFileSystem fs;
};

TEST_F(HostFilesTest, NamesMatchWithoutCaseAndEitherSeparator) {
  PutHostFile(tmp / "Work/Src/Main.c", "main");
  for (const char* p : {"C:\\WORK\\SRC\\MAIN.C", "c:/work/src/main.c", "\\Work/SRC\\main.C",
                        "WORK\\SRC\\.\\..\\SRC\\MAIN.C", "C:\\WORK\\SRC\\MAIN.C."})
    EXPECT_EQ(ReadAll(p), "main") << p;
  EXPECT_EQ(fs.ToHostPath("C:\\WORK\\SRC\\MAIN.C"), tmp / "Work/Src/Main.c");
}

TEST_F(HostFilesTest, ExactSpellingIsPreferred) {
  PutHostFile(tmp / "abc", "lower");
  PutHostFile(tmp / "ABC", "upper");
  EXPECT_EQ(ReadAll("abc"), "lower");
  EXPECT_EQ(ReadAll("ABC"), "upper");
}

TEST_F(HostFilesTest, CreateKeepsTheSpellingOfNewNamesAndTruncatesExistingOnes) {
  PutHostFile(tmp / "work/readme.txt", "old contents");
  ASSERT_EQ(CreateWith("C:\\WORK\\README.TXT", "new"), 0);
  ASSERT_EQ(CreateWith("C:\\WORK\\New.Tag", "tag"), 0);
  EXPECT_EQ(HostFile(tmp / "work/readme.txt"), "new");
  EXPECT_EQ(HostFile(tmp / "work/New.Tag"), "tag");
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tmp / "work")) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"New.Tag", "readme.txt"}));
  EXPECT_EQ(fs.ToHostPath("C:\\WORK\\MISSING\\X.TXT"), tmp / "work/MISSING/X.TXT");
  EXPECT_LT(fs.Create("C:\\NODIR\\X.TXT"), 0);
}

// A folder's listing kept for the run: names this layer creates are found
// in any spelling, and a folder changed by someone else (its time moved
// on) or by a command run meanwhile is read again.
TEST_F(HostFilesTest, KeptListingsFollowTheFolder) {
  fs.RememberListings(true);
  PutHostFile(tmp / "work/readme.txt", "readme");
  const std::string work = tmp / "work";
  EXPECT_EQ(ReadAll("C:\\WORK\\NEW.TAG"), "<no file>");
  struct stat st;
  ASSERT_EQ(stat(work.c_str(), &st), 0);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(CreateWith("C:\\WORK\\New.Tag", "tag"), 0);
  // The folder's time as it was when scanned, as a coarse clock leaves it.
  ASSERT_EQ(utimensat(AT_FDCWD, work.c_str(), times, 0), 0);
  EXPECT_EQ(ReadAll("C:\\WORK\\NEW.TAG"), "tag") << "a file created in a scanned folder";

  EXPECT_EQ(ReadAll("C:\\WORK\\LATER.TXT"), "<no file>");
  PutHostFile(tmp / "work/later.txt", "later");
  times[1].tv_sec += 5;
  ASSERT_EQ(utimensat(AT_FDCWD, work.c_str(), times, 0), 0);
  EXPECT_EQ(ReadAll("C:\\WORK\\LATER.TXT"), "later") << "a folder whose time moved on";

  EXPECT_EQ(ReadAll("C:\\WORK\\AFTER.TXT"), "<no file>");
  PutHostFile(tmp / "work/after.txt", "after");
  ASSERT_EQ(utimensat(AT_FDCWD, work.c_str(), times, 0), 0);  // the time as kept
  fs.ForgetListings();
  EXPECT_EQ(ReadAll("C:\\WORK\\AFTER.TXT"), "after") << "after the listings were dropped";
  EXPECT_EQ(ReadAll("C:\\WORK\\README.TXT"), "readme");
}

TEST_F(HostFilesTest, DrivesHaveTheirOwnCurrentDirectories) {
  PutHostFile(tmp / "d/sub/x.txt", "on d");
  PutHostFile(tmp / "work/y.txt", "on c");
  PutHostFile(tmp / "other/z.txt", "other");
  fs.MapDrive('D', tmp / "d");
  fs.SetCurrent(3, "SUB");
  fs.SetCurrent(2, "WORK");
  EXPECT_EQ(fs.CurrentDrive(), 2);
  EXPECT_EQ(ReadAll("D:X.TXT"), "on d");
  EXPECT_EQ(ReadAll("Y.TXT"), "on c");
  EXPECT_EQ(ReadAll("..\\OTHER\\Z.TXT"), "other");
  EXPECT_EQ(ReadAll("\\..\\..\\WORK\\Y.TXT"), "on c");
  EXPECT_EQ(ReadAll("E:X.TXT"), "<no file>");
  char dir[64];
  ASSERT_EQ(fs.CurrentDir(4, dir), 0);
  EXPECT_STREQ(dir, "SUB");
  ASSERT_EQ(fs.CurrentDir(0, dir), 0);
  EXPECT_STREQ(dir, "WORK");
  EXPECT_LT(fs.CurrentDir(5, dir), 0);

  EXPECT_EQ(fs.ToDosPath(tmp / "d/sub/x.txt"), "D:\\SUB\\X.TXT");
  EXPECT_EQ(fs.ToDosPath(tmp / "work/./y.txt"), "C:\\WORK\\Y.TXT");
  EXPECT_EQ(fs.ToDosPath(tmp.path()), "C:\\");
  EXPECT_EQ(fs.ToDosPath("/"), "");
  ASSERT_TRUE(fs.SetCurrentFromHost(tmp / "d/sub"));
  EXPECT_EQ(fs.CurrentDrive(), 3);
  ASSERT_EQ(fs.CurrentDir(0, dir), 0);
  EXPECT_STREQ(dir, "SUB");
  EXPECT_FALSE(fs.SetCurrentFromHost("/"));
}

TEST_F(HostFilesTest, ADriveMappedThroughALinkHoldsBothSpellings) {
  PutHostFile(tmp / "real/sub/x.txt", "x");
  std::filesystem::create_directory_symlink(tmp / "real", tmp / "link");
  fs.MapDrive('D', tmp / "link");
  EXPECT_EQ(fs.ToDosPath(tmp / "real/sub/x.txt"), "D:\\SUB\\X.TXT");
  EXPECT_EQ(fs.ToDosPath(tmp / "link/sub/x.txt"), "D:\\SUB\\X.TXT");
  ASSERT_TRUE(fs.SetCurrentFromHost(tmp / "real/sub"));
  EXPECT_EQ(fs.CurrentDrive(), 3);
  EXPECT_EQ(ReadAll("X.TXT"), "x");
}

TEST_F(HostFilesTest, DrivesComeFromTheEnvironment) {
  setenv("DOSDRIVE_E", (tmp / "e").c_str(), 1);
  PutHostFile(tmp / "e/f.txt", "on e");
  DosFileSystem env_fs;
  env_fs.MapDrivesFromEnvironment();
  unsetenv("DOSDRIVE_E");
  EXPECT_EQ(env_fs.ToHostPath("E:\\F.TXT"), tmp / "e/f.txt");
  EXPECT_EQ(env_fs.ToHostPath("C:\\"), "/") << "C: stays the host root";
}

TEST_F(HostFilesTest, NulOpensOnlyBelowAnExistingDirectory) {
  PutHostFile(tmp / "work/file.txt", "x");
  struct Case {
    const char* path;
    bool opens;
  } cases[] = {
      {"C:\\WORK\\NUL", true},
      {"c:/work/nul", true},
      {"WORK\\Nul", true},
      {"NUL", true},
      {"C:\\NUL", true},
      {"C:\\MISSING\\NUL", false},
      {"C:\\WORK\\FILE.TXT\\NUL", false},
      {"C:\\WORK", false},
      {"C:\\WORK\\", false},
  };
  for (const Case& c : cases) {
    int16_t h = fs.Open(c.path, kOpenRead);
    EXPECT_EQ(h >= 0, c.opens) << c.path;
    if (h < 0) continue;
    char buf[4];
    EXPECT_EQ(fs.Read(h, buf, 4), 0);
    EXPECT_EQ(fs.Write(h, "abc", 3), 3);
    uint16_t info = 0;
    ASSERT_EQ(fs.IoctlDeviceInfo(h, &info), 0);
    EXPECT_TRUE(info & 0x80) << c.path;
    EXPECT_EQ(fs.Close(h), 0);
  }
  EXPECT_LT(fs.Create("C:\\WORK"), 0);
}

TEST_F(HostFilesTest, AddedDevicesOpenUnderAnyPrefix) {
  fs.AddDevice("EMMXXXX0");
  for (const char* p : {"EMMXXXX0", "c:\\any\\where\\emmxxxx0", "D:EMMXXXX0"}) {
    int16_t h = fs.Open(p, kOpenRead);
    if (p[0] == 'D') {
      EXPECT_LT(h, 0) << "D: is not mapped";
      continue;
    }
    ASSERT_GE(h, 0) << p;
    uint16_t info = 0;
    uint8_t status = 0;
    char buf[4];
    EXPECT_EQ(fs.Read(h, buf, 4), 0);
    ASSERT_EQ(fs.IoctlDeviceInfo(h, &info), 0);
    ASSERT_EQ(fs.IoctlOutputStatus(h, &status), 0);
    EXPECT_TRUE(info & 0x80);
    EXPECT_EQ(status, 0xFF);
    fs.Close(h);
  }
  fs.RemoveDevice("emmxxxx0");
  EXPECT_LT(fs.Open("EMMXXXX0", kOpenRead), 0);
}

TEST_F(HostFilesTest, FilesAreNotDevices) {
  PutHostFile(tmp / "a.txt", "abc");
  int16_t h = fs.Open("A.TXT", kOpenRead);
  ASSERT_GE(h, 0);
  uint16_t info = 0xFFFF;
  uint8_t status = 0;
  ASSERT_EQ(fs.IoctlDeviceInfo(h, &info), 0);
  ASSERT_EQ(fs.IoctlOutputStatus(h, &status), 0);
  EXPECT_EQ(info & 0x80, 0);
  EXPECT_EQ(info & 0x3F, 2) << "drive C:";
  EXPECT_EQ(status, 0xFF);
  fs.Close(h);
  EXPECT_LT(fs.IoctlDeviceInfo(h, &info), 0) << "closed handle";
}

TEST_F(HostFilesTest, ReadOnlyFilesOpenOnlyForReading) {
  PutHostFile(tmp / "ro.txt", "keep");
  chmod((tmp / "ro.txt").c_str(), 0444);
  EXPECT_EQ(ReadAll("RO.TXT"), "keep");
  EXPECT_LT(fs.Open("RO.TXT", kOpenWrite), 0);
  EXPECT_LT(fs.Open("RO.TXT", kOpenReadWrite), 0);
  EXPECT_LT(fs.Create("RO.TXT"), 0);
  EXPECT_EQ(HostFile(tmp / "ro.txt"), "keep");
  EXPECT_LT(fs.Open("MISSING.TXT", kOpenRead), 0);
}

TEST_F(HostFilesTest, HandlesStartAtFiveAndTwentyMayBeOpen) {
  PutHostFile(tmp / "a.txt", "a");
  std::vector<int16_t> handles;
  for (int i = 0; i < 20; ++i) handles.push_back(fs.Open("A.TXT", kOpenRead));
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(handles.back(), 24);
  EXPECT_EQ(ErrorOf(fs.Open("A.TXT", kOpenRead)), DosError::kTooManyOpenFiles);
  EXPECT_EQ(fs.Close(handles[3]), 0);
  EXPECT_EQ(fs.Open("A.TXT", kOpenRead), handles[3]);
  for (int16_t h : {0, 1, 2, 4, 25}) EXPECT_EQ(ErrorOf(fs.Close(h)), DosError::kInvalidHandle) << h;
}

TEST_F(HostFilesTest, ReadWriteSeekAndTheZeroByteWrite) {
  int16_t h = fs.Create("DATA.BIN");
  ASSERT_GE(h, 0);
  EXPECT_EQ(fs.Write(h, "0123456789", 10), 10);
  EXPECT_EQ(fs.Seek(h, 0, kSeekCur), 10);
  EXPECT_EQ(fs.Seek(h, 2, kSeekSet), 2);
  char buf[4] = {};
  EXPECT_EQ(fs.Read(h, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "234");
  EXPECT_EQ(fs.Seek(h, -2, kSeekEnd), 8);
  EXPECT_EQ(fs.Seek(h, -1, kSeekCur), 7);
  EXPECT_LT(fs.Seek(h, -8, kSeekCur), 0);
  EXPECT_EQ(fs.Seek(h, 4, kSeekSet), 4);
  EXPECT_EQ(fs.Write(h, "", 0), 0);
  EXPECT_EQ(fs.Read(h, buf, 4), 0);
  EXPECT_EQ(fs.Seek(h, 0, kSeekEnd), 4);
  fs.Close(h);
  EXPECT_EQ(HostFile(tmp / "DATA.BIN"), "0123");
  h = fs.Open("DATA.BIN", kOpenWrite);
  EXPECT_EQ(ErrorOf(fs.Read(h, buf, 1)), DosError::kAccessDenied) << "opened for writing only";
  fs.Close(h);
}

TEST(HostTime, DosWordsAreLocalTimeInTwoSecondSteps) {
  struct tm tm = {};
  tm.tm_year = 2021 - 1900;
  tm.tm_mon = 6;
  tm.tm_mday = 15;
  tm.tm_hour = 13;
  tm.tm_min = 45;
  tm.tm_sec = 59;
  tm.tm_isdst = -1;
  int64_t t = int64_t(mktime(&tm));
  uint16_t date, time;
  HostTimeToDos(t, &date, &time);
  EXPECT_EQ(date, (41 << 9) | (7 << 5) | 15);
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 29);
  EXPECT_EQ(DosTimeToHost(date, time), t - 1);
  HostTimeToDos(0, &date, &time);
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1) << "before 1980";
}

TEST_F(HostFilesTest, FileTimeSetOnAHandleSurvivesItsClose) {
  const uint16_t date = (43 << 9) | (2 << 5) | 28, time = (23 << 11) | (59 << 5) | 17;
  int16_t h = fs.Create("T.TAG");
  ASSERT_GE(h, 0);
  fs.Write(h, "line\r\n", 6);
  ASSERT_EQ(fs.SetFileTime(h, date, time), 0);
  fs.Write(h, "more\r\n", 6);
  uint16_t d2 = 0, t2 = 0;
  ASSERT_EQ(fs.GetFileTime(h, &d2, &t2), 0);
  EXPECT_EQ(d2, date);
  EXPECT_EQ(t2, time);
  ASSERT_EQ(fs.Close(h), 0);

  struct stat st;
  ASSERT_EQ(stat((tmp / "T.TAG").c_str(), &st), 0);
  EXPECT_EQ(int64_t(st.st_mtime), DosTimeToHost(date, time));
  h = fs.Open("t.tag", kOpenRead);
  ASSERT_EQ(fs.GetFileTime(h, &d2, &t2), 0);
  EXPECT_EQ(d2, date);
  EXPECT_EQ(t2, time);
  fs.Close(h);
}

class HostFindTest : public HostFilesTest {
 protected:
  HostFindTest() {
    PutHostFile(tmp / "dir/a.txt", "12345");
    PutHostFile(tmp / "dir/b.c", "");
    PutHostFile(tmp / "dir/Makefile", "");
    PutHostFile(tmp / "dir/.hidden", "");
    PutHostFile(tmp / "dir/ro.txt", "");
    PutHostFile(tmp / "dir/a_name_too_long.txt", "");
    std::filesystem::create_directory(tmp / "dir/Sub");
    chmod((tmp / "dir/ro.txt").c_str(), 0444);
  }

  // Names found, in order, each with its attribute byte.
  std::string Find(const char* pattern, uint16_t attrs) {
    std::string out;
    FindData fd;
    for (int16_t r = fs.FindFirst(pattern, attrs, &fd); r == 0; r = fs.FindNext(&fd)) {
      char attr[8];
      snprintf(attr, sizeof attr, ":%02X ", fd.attr);
      out += std::string(fd.name) + attr;
    }
    return out;
  }
};

TEST_F(HostFindTest, AttributeMasksChooseTheKindsOfEntry) {
  struct Case {
    const char* pattern;
    uint16_t attrs;
    const char* found;
  } cases[] = {
      {"C:\\DIR\\*.*", 0, "A.TXT:20 B.C:20 MAKEFILE:20 RO.TXT:21 "},
      {"C:\\DIR\\*.*", kAttrHidden, ".HIDDEN:22 A.TXT:20 B.C:20 MAKEFILE:20 RO.TXT:21 "},
      {"C:\\DIR\\*.*", kAttrDirectory, ".:10 ..:10 A.TXT:20 B.C:20 MAKEFILE:20 RO.TXT:21 SUB:10 "},
      {"C:\\DIR\\*.*", 0xFFFF, ".:10 ..:10 .HIDDEN:22 A.TXT:20 B.C:20 MAKEFILE:20 RO.TXT:21 SUB:10 "},
      {"c:/dir/*.txt", 0, "A.TXT:20 RO.TXT:21 "},
      {"C:\\DIR\\?.*", 0, "A.TXT:20 B.C:20 "},
      {"C:\\DIR\\A?.TXT", 0, "A.TXT:20 "},
      {"C:\\DIR\\*", 0xFFFF, ".:10 ..:10 MAKEFILE:20 SUB:10 "},
      {"C:\\DIR\\makefile", 0, "MAKEFILE:20 "},
      {"C:\\DIR\\SUB", 0, ""},
      {"C:\\DIR\\SUB", kAttrDirectory, "SUB:10 "},
      {"C:\\DIR\\*.XYZ", 0xFFFF, ""},
      {"C:\\MISSING\\*.*", 0xFFFF, ""},
      {"C:\\*.*", kAttrDirectory, "DIR:10 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.pattern, c.attrs), c.found) << c.pattern;
}

TEST_F(HostFindTest, EntriesCarrySizeDateAndTime) {
  FindData fd;
  ASSERT_EQ(fs.FindFirst("DIR\\A.TXT", 0, &fd), 0);
  EXPECT_STREQ(fd.name, "A.TXT");
  EXPECT_EQ(fd.size, 5u);
  struct stat st;
  stat((tmp / "dir/a.txt").c_str(), &st);
  uint16_t date, time;
  HostTimeToDos(int64_t(st.st_mtime), &date, &time);
  EXPECT_EQ(fd.date, date);
  EXPECT_EQ(fd.time, time);
  EXPECT_EQ(ErrorOf(fs.FindNext(&fd)), DosError::kNoMoreFiles);
  EXPECT_EQ(ErrorOf(fs.FindNext(&fd)), DosError::kNoMoreFiles);
}

TEST_F(HostFindTest, SearchesRunSideBySide) {
  FindData a, b;
  ASSERT_EQ(fs.FindFirst("DIR\\*.TXT", 0, &a), 0);
  ASSERT_EQ(fs.FindFirst("DIR\\*.C", 0, &b), 0);
  EXPECT_STREQ(b.name, "B.C");
  EXPECT_EQ(fs.FindNext(&a), 0);
  EXPECT_STREQ(a.name, "RO.TXT");
  EXPECT_LT(fs.FindNext(&b), 0);
  EXPECT_LT(fs.FindNext(&a), 0);
}

}  // namespace
}  // namespace ko::host
