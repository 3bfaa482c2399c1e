// The DOS error each failing file call gives, on the host file layer and on
// the simulated machine: the codes DOS documents for these calls (INT 21h
// AH=3Ch, 3Dh, 3Eh, 3Fh, 42h, 47h, 4Eh, 4Fh and their error table).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host/files/dos_files.h"
#include "platform/sim/sim_platform.h"
#include "test_host_support.h"

namespace ko {
namespace {

// A handle no call gave out.
const int16_t kNeverOpened = 30;

enum class Call { kOpen, kOpenWrite, kOpenBadMode, kCreate, kRead, kSeek, kClose, kFindFirst, kFindNext, kCurrentDir };

struct ErrorCase {
  const char* what;
  Call call;
  const char* path;
  int dos_error;  // as DOS numbers it
};

// C:\ holds the folder FOLDER with the file IN.TXT, and the read-only file
// RO.TXT.
const ErrorCase kCases[] = {
    {"a file that is not there", Call::kOpen, "C:\\MISSING.TXT", 2},               // file not found
    {"a file in a folder that is not there", Call::kOpen, "C:\\NODIR\\X.TXT", 3},  // path not found
    {"a file created in a folder that is not there", Call::kCreate, "C:\\NODIR\\X.TXT", 3},
    {"a folder opened as a file", Call::kOpen, "C:\\FOLDER", 5},  // access denied
    {"a folder opened for writing", Call::kOpenWrite, "C:\\FOLDER", 5},
    {"a folder created as a file", Call::kCreate, "C:\\FOLDER", 5},
    {"a read-only file opened for writing", Call::kOpenWrite, "C:\\RO.TXT", 5},
    {"an open mode DOS does not know", Call::kOpenBadMode, "C:\\FOLDER\\IN.TXT", 12},  // invalid access code
    {"a read on a bad handle", Call::kRead, nullptr, 6},                               // invalid handle
    {"a seek on a bad handle", Call::kSeek, nullptr, 6},
    {"a close of a bad handle", Call::kClose, nullptr, 6},
    {"a find with no match", Call::kFindFirst, "C:\\FOLDER\\*.XYZ", 18},  // no more files
    {"a find in a folder that is not there", Call::kFindFirst, "C:\\NODIR\\*.*", 3},
    {"a find next past the last match", Call::kFindNext, "C:\\FOLDER\\*.TXT", 18},
    {"the directory of a drive that is not there", Call::kCurrentDir, nullptr, 15},  // invalid drive
};

// One case's failing call on files (the host layer or a FileService).
template <class Files>
int32_t Fail(Files& files, const ErrorCase& k) {
  char buf[64];
  FindData fd;
  switch (k.call) {
    case Call::kOpen:
      return files.Open(k.path, kOpenRead);
    case Call::kOpenWrite:
      return files.Open(k.path, kOpenReadWrite);
    case Call::kOpenBadMode:
      return files.Open(k.path, 3);
    case Call::kCreate:
      return files.Create(k.path);
    case Call::kRead:
      return files.Read(kNeverOpened, buf, 1);
    case Call::kSeek:
      return files.Seek(kNeverOpened, 0, kSeekSet);
    case Call::kClose:
      return files.Close(kNeverOpened);
    case Call::kFindFirst:
      return files.FindFirst(k.path, 0, &fd);
    case Call::kFindNext:
      if (files.FindFirst(k.path, 0, &fd) != 0) return 0;
      return files.FindNext(&fd);
    case Call::kCurrentDir:
      return files.CurrentDir(10, buf);  // J:
  }
  return 0;
}

void MakeDisk(const std::string& root) {
  host::test::PutHostFile(root + "/FOLDER/IN.TXT", "in");
  host::test::PutHostFile(root + "/RO.TXT", "ro");
  std::filesystem::permissions(root + "/RO.TXT", std::filesystem::perms::owner_read);
}

template <class Files>
void ExpectErrors(Files& files) {
  for (const ErrorCase& k : kCases) {
    SCOPED_TRACE(k.what);
    int32_t r = Fail(files, k);
    ASSERT_LT(r, 0);
    EXPECT_EQ(int(ErrorOf(r)), k.dos_error);
  }
}

TEST(DosErrors, TheHostFileLayerGivesDosCodes) {
  host::test::TempFolder tmp;
  MakeDisk(tmp.path());
  host::DosFileSystem fs;
  fs.MapDrive('C', tmp.path());
  fs.SetCurrent(2, "");
  ExpectErrors(fs);
}

TEST(DosErrors, TheSimulatedMachineGivesDosCodes) {
  sim::SimPlatform sim;
  MakeDisk(sim.Root());
  ExpectErrors(*sim.files);
}

}  // namespace
}  // namespace ko
