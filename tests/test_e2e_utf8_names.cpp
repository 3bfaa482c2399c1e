// UTF-8 host file names through the real programs: `ko` writes them in
// Shift-JIS into its tag file, a jump through `launcher --run kojrun`
// opens the UTF-8 host file for a Shift-JIS name, and `vane`'s list shows
// each line in its own encoding. The editor is a stub that logs its
// arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp932.h"
#include "support/host_edition.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

const char kStub[] = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$EDIT_LOG\"\n";
const std::string kSep = "----------------- ";  // 17 hyphens and a blank

class Utf8Names : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "BIN/edit", kStub);
    std::filesystem::permissions(root / "BIN/edit", std::filesystem::perms::owner_all);
    PutHostFile(root / "TMP/.keep", "");
    PutHostFile(root / "SRC/メモ.txt", "one\nhello\n");
  }
  HostResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& input = "") {
    return RunHostEdition(
        root.path(), program, args,
        {"TMP=C:\\TMP", "EDIT_LOG=" + (root / "edit.log"), "VISUAL=" + (root / "BIN/edit"), "KO_NO_FZF=1"}, input);
  }
  HostResult Jump(const std::string& tag, int line) {
    return Run("launcher", {"--run", std::string(KO_BUILD_DIR) + "/kojrun", tag, std::to_string(line)});
  }
  std::string Log() { return HostFile(root / "edit.log"); }

  host::test::TempFolder root;
};

TEST_F(Utf8Names, Utf8FileNameRoundTripsThroughKoKojrunAndVane) {
  PutHostFile(root / "SRC/😀.txt", "hello\n");  // no Shift-JIS form: left out
  HostResult r = Run("ko", {"hello", "C:\\SRC\\*.TXT"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::string tag = HostFile(root / "TMP/KOTMP.TAG");
  EXPECT_EQ(tag.rfind(kSep + ToCp932("C:\\SRC\\メモ.TXT") + "\r\n", 0), 0u) << tag;
  EXPECT_EQ(tag.find("\xF0\x9F\x98\x80"), std::string::npos) << tag;
  EXPECT_EQ(tag.find("SRC\\?"), std::string::npos) << tag;

  r = Jump("C:\\TMP\\KOTMP.TAG", 2);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Log(), "[+2]\n[" + (root / "SRC/メモ.txt") + "]\n");

  r = Run("vane", {"C:\\TMP\\KOTMP.TAG"}, "\n");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("C:\\SRC\\メモ.TXT"), std::string::npos) << r.out;
}

// A tag file written on DOS names the file in Shift-JIS; the host file is
// spelt in UTF-8. A tag file's own UTF-8 lines are shown as they are.
TEST_F(Utf8Names, ShiftJisNameInATagFileOpensTheUtf8HostFile) {
  PutHostFile(root / "T.TAG", kSep + ToCp932("C:\\SRC\\メモ.TXT") + "\r\n2: \x1b[7;33mhello\x1b[m\r\n" + kSep +
                                  "C:\\SRC\\U.C\r\n1: ゃ\x1b[7;33mx\x1b[m\r\n");
  HostResult r = Jump("C:\\T.TAG", 2);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Log(), "[+2]\n[" + (root / "SRC/メモ.txt") + "]\n");

  r = Run("vane", {"C:\\T.TAG"}, "\n");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("C:\\SRC\\メモ.TXT"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1: ゃx\n"), std::string::npos) << r.out;
}

// A host path whose folder has no Shift-JIS name cannot be handed to the
// DOS side: a message that says so, exit code 1; a drive mapped below that
// folder reaches the file.
TEST_F(Utf8Names, HostPathWithNoShiftJisFormIsRefusedWithAMessage) {
  PutHostFile(root / "😀/T.TAG", kSep + "C:\\SRC\\A.C\r\n1: x\r\n");
  HostResult r = Run("kojrun", {root / "😀/T.TAG", "2"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("/T.TAG: no DOS drive holds this path, or a name in it has no Shift-JIS form"),
            std::string::npos)
      << r.err;
  r = RunHostEdition(root.path(), "launcher", {std::string(KO_BUILD_DIR) + "/kojrun", root / "😀/T.TAG", "2"},
                     {"DOSDRIVE_D=" + (root / "😀"), "TMP=C:\\TMP"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("vane C:\\SRC\\A.C"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ko::test
