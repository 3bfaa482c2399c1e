// TMP as users spell it: ko writes the search result where the chain's
// KOJRUN and VANE read it, and drops the cache beside it, for every form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "support/cp932.h"
#include "support/host_edition.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

namespace fs = std::filesystem;
using host::test::HostFile;
using host::test::PutHostFile;

struct TmpCase {
  const char* label;
  std::string tmp;  // TMP's value; a leading '/' stands for drive C:'s host folder
  // The DOS folder where KOTMP.TAG belongs; the programs start in C:\\WORK.
  std::string folder;
  // The chain's three records fit the launcher's area with this TMP.
  bool chain_fits = true;
};

void PrintTo(const TmpCase& k, std::ostream* os) { *os << k.label; }

std::vector<TmpCase> Cases() {
  return {
      {"DosPath", "C:\\TMP", "C:\\TMP"},
      {"DosPathLowerCaseWithBackslash", "C:\\tmp\\x\\", "C:\\TMP\\X"},
      {"HostPath", "/tmp/x", "C:\\TMP\\X"},
      {"HostPathWithSlash", "/tmp/x/", "C:\\TMP\\X"},
      {"EndsInSecondByte5C", ToCp932("C:\\表"), ToCp932("C:\\表")},
      {"SetButEmpty", "", "C:\\WORK"},
      {"SixtySixBytes", "C:\\" + std::string(63, 'D'), "C:\\" + std::string(63, 'D'), false},
      {"SixtySevenBytes", "C:\\" + std::string(64, 'D'), "C:\\WORK"},
  };
}

class E2eTempDir : public testing::TestWithParam<TmpCase> {
 protected:
  host::test::TempFolder root;

  void SetUp() override {
    PutHostFile(root / "WORK/SRC/MAIN.C", "int main;\r\n");
    const TmpCase& k = GetParam();
    // The folder in the host spelling the DOS file layer gives its name.
    host::DosFileSystem dos;
    dos.MapDrive('C', root.path());
    folder = fs::path(dos.ToHostPath(k.folder.c_str())).lexically_relative(root.path()).lexically_normal();
    fs::create_directories(root / folder);
    // Beside the folder TMP names: a cache name run together with TMP's
    // value would point here.
    PutHostFile(root / (folder + "KOTMP.KOJ"), "other");
    tmp = k.tmp[0] == '/' ? root.path() + k.tmp : k.tmp;
  }

  // Every KOTMP.TAG under C:, relative to its root.
  std::vector<std::string> TagFiles() {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().filename() == "KOTMP.TAG") found.push_back(e.path().lexically_relative(root.path()));
    return found;
  }
  std::string Expected(const std::string& name) { return folder + "/" + name; }
  // A program of the build, started in C:\\WORK.
  HostResult Run(const std::string& program, const std::vector<std::string>& args, std::vector<std::string> env,
                 const std::string& input = "") {
    env.insert(env.begin(), {"DOSDRIVE_C=" + root.path(), "TMP=" + tmp});
    return RunHostEdition(root / "WORK", program, args, env, input);
  }
  std::string tmp, folder;
};

// The dialog's chain through the launcher: ko, KOJRUN on line 1, then VANE's
// list, where line 2 (the hit) is chosen.
class E2eTempDirChain : public E2eTempDir {};

TEST_P(E2eTempDirChain, ReadsTheTagFileKoWrote) {
  PutHostFile(root / "BIN/edit", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>\"$EDIT_LOG\"\n");
  fs::permissions(root / "BIN/edit", fs::perms::owner_all);
  HostResult r = Run("launcher", {"--run", std::string(KO_BUILD_DIR) + "/kojrun", "-EXE", "-E", "main", "SRC\\*.C"},
                     {"PATH=" + std::string(KO_BUILD_DIR) + ":/usr/bin:/bin", "VISUAL=" + root / "BIN/edit",
                      "EDIT_LOG=" + root / "edit.log"},
                     "2\n");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(TagFiles(), std::vector<std::string>{Expected("KOTMP.TAG")}) << r.err;
  EXPECT_EQ(HostFile(root / "edit.log"), "[+1]\n[" + root / "WORK/SRC/MAIN.C" + "]\n") << r.err;
  EXPECT_TRUE(fs::exists(root / Expected("KOTMP.KOJ")));
}

// ko alone: the tag file in TMP, the old cache beside it removed and no
// other .KOJ touched.
TEST_P(E2eTempDir, KoDropsTheCacheBesideItsTagFile) {
  PutHostFile(root / Expected("KOTMP.KOJ"), "stale");
  HostResult r = Run("ko", {"main", "SRC\\*.C"}, {});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(TagFiles(), std::vector<std::string>{Expected("KOTMP.TAG")}) << r.err;
  EXPECT_FALSE(fs::exists(root / Expected("KOTMP.KOJ")));
  EXPECT_EQ(HostFile(root / (folder + "KOTMP.KOJ")), "other");
}

// The quick start's TMP=/tmp form, with the drives as they are by default
// (C: is the host's root) and the search given on the command line.
TEST(E2eTempDirDefaultDrives, HostTmpWithoutADriveMap) {
  host::test::TempFolder root;
  PutHostFile(root / "WORK/SRC/MAIN.C", "int main;\r\n");
  PutHostFile(root / "BIN/edit", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>\"$EDIT_LOG\"\n");
  fs::permissions(root / "BIN/edit", fs::perms::owner_all);
  fs::create_directories(root / "tmp");
  const std::string build = KO_BUILD_DIR;
  auto [out, exit] =
      host::test::RunShell("cd " + host::test::ShellQuote(root / "WORK") +
                           " && echo 2 | env -u DOSDRIVE_C -u COMSPEC TMP=" + host::test::ShellQuote(root / "tmp") +
                           " PATH=" + host::test::ShellQuote(build + ":/usr/bin:/bin") +
                           " VISUAL=" + host::test::ShellQuote(root / "BIN/edit") +
                           " EDIT_LOG=" + host::test::ShellQuote(root / "edit.log") + " " + build + "/launcher --run " +
                           build + "/kojrun -EXE -E main 'SRC\\*.C' 2>/dev/null");
  EXPECT_EQ(exit, 0) << out;
  EXPECT_TRUE(fs::exists(root / "tmp/KOTMP.TAG"));
  EXPECT_EQ(HostFile(root / "edit.log"), "[+1]\n[" + root / "WORK/SRC/MAIN.C" + "]\n");
}

std::string Label(const testing::TestParamInfo<TmpCase>& i) { return i.param.label; }

std::vector<TmpCase> ChainCases() {
  std::vector<TmpCase> fit;
  for (const TmpCase& k : Cases())
    if (k.chain_fits) fit.push_back(k);
  return fit;
}

INSTANTIATE_TEST_SUITE_P(Tmp, E2eTempDir, testing::ValuesIn(Cases()), Label);
INSTANTIATE_TEST_SUITE_P(Tmp, E2eTempDirChain, testing::ValuesIn(ChainCases()), Label);

}  // namespace
}  // namespace ko::test
