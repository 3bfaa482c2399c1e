// The host editor bridge `vane`: which editor it starts, with which
// arguments, for a file, an archive member or a tag file's list. The
// editor is a stub that writes each argument it got on a line of its own.
#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "support/host_edition.h"
#include "support/skip.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

const char kStub[] = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$EDIT_LOG\"\n";

// An LZH archive of stored members (method -lh0-, level-0 headers), as
// lhasa reads them: header length and checksum, method, sizes, DOS time,
// attribute, level, name, CRC-16 of the data, then the data; a zero byte
// ends the archive.
std::string LzhArchive(const std::vector<std::pair<std::string, std::string>>& members) {
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  std::string out;
  for (const auto& [name, data] : members) {
    uint16_t crc = 0;
    for (unsigned char b : data) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    std::string h = "-lh0-" + le(uint32_t(data.size()), 4) + le(uint32_t(data.size()), 4) + le(0, 2) + le(0x5A21, 2) +
                    "\x20" + std::string(1, '\0') + char(name.size()) + name + le(crc, 2);
    uint8_t sum = 0;
    for (unsigned char b : h) sum = uint8_t(sum + b);
    out += char(h.size()) + std::string(1, char(sum)) + h + data;
  }
  return out + std::string(1, '\0');
}

class Vane : public testing::Test {
 protected:
  void SetUp() override {
    PutHostFile(root / "BIN/edit", kStub);
    std::filesystem::permissions(root / "BIN/edit", std::filesystem::perms::owner_all);
  }
  HostResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> all = {"EDIT_LOG=" + (root / "edit.log")};
    all.insert(all.end(), env.begin(), env.end());
    return RunHostEdition(root.path(), "vane", args, all);
  }
  std::string Log() { return HostFile(root / "edit.log"); }
  // vane on C:\T.TAG with its numbered prompt, the lines typed as input.
  HostResult ListAtPrompt(const std::string& typed) {
    PutHostFile(root / "TMP/.keep", "");
    return RunHostEdition(
        root.path(), "vane", {"C:\\T.TAG", "-J1"},
        {"EDIT_LOG=" + (root / "edit.log"), "VISUAL=" + (root / "BIN/edit"), "TMP=C:\\TMP", "KO_NO_FZF=1"}, typed);
  }

  host::test::TempFolder root;
};

TEST_F(Vane, OpensTheEditorAtTheLineWithTheHostPath) {
  PutHostFile(root / "SRC/Main.c", "x\n");
  PutHostFile(root / "PROJ.TAGGED/MAIN.C", "x\n");
  struct Case {
    const char* what;
    std::vector<std::string> args, env;
    std::string log;
  };
  const std::string edit = root / "BIN/edit";
  const Case cases[] = {
      {"DOS path in other case, -EJ ignored",
       {"C:\\SRC\\MAIN.C", "-EJ", "-J12"},
       {"VISUAL=" + edit},
       "[+12]\n[" + (root / "SRC/Main.c") + "]\n"},
      {"EDITOR when VISUAL is unset, words of the variable kept",
       {root / "SRC/Main.c", "-J3"},
       {"EDITOR=" + edit + " --wait"},
       "[--wait]\n[+3]\n[" + (root / "SRC/Main.c") + "]\n"},
      {"VISUAL before EDITOR; no -J, no line",
       {"src/main.c"},
       {"VISUAL=" + edit, "EDITOR=false"},
       "[" + (root / "SRC/Main.c") + "]\n"},
      {"a folder named like a tag file above: the file's own name decides",
       {"C:\\PROJ.TAGGED\\MAIN.C", "-J4"},
       {"VISUAL=" + edit},
       "[+4]\n[" + (root / "PROJ.TAGGED/MAIN.C") + "]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root / "edit.log");
    HostResult r = Run(c.args, c.env);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Log(), c.log);
  }
}

// Names that a shell would split, expand or unquote reach the editor whole.
TEST_F(Vane, NamesFromFilesAreSingleArguments) {
  for (const char* name : {"A;B.C", "$(X).C", "Q\"U'O.C", "`ls`.C"}) {
    SCOPED_TRACE(name);
    PutHostFile(root / ("SRC/" + std::string(name)), "x\n");
    std::filesystem::remove(root / "edit.log");
    HostResult r = Run({std::string("C:\\SRC\\") + name, "-J2"}, {"VISUAL=" + (root / "BIN/edit")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Log(), "[+2]\n[" + (root / ("SRC/" + std::string(name))) + "]\n");
  }
}

TEST_F(Vane, ArchiveMemberIsUnpackedAndOpened) {
  if (system("command -v lhasa >/dev/null 2>&1") != 0) KO_CANNOT_RUN("lhasa is not installed");
  PutHostFile(root / "ARC/SRC.LZH", LzhArchive({{"SRC\\MAIN.C", "one\ntwo\n"}, {"README", "r\n"}}));
  // The stub also copies the member's text into the log.
  PutHostFile(root / "BIN/show", "#!/bin/sh\nprintf '[%s]\\n' \"$1\" >> \"$EDIT_LOG\"\ncat \"$2\" >> \"$EDIT_LOG\"\n");
  std::filesystem::permissions(root / "BIN/show", std::filesystem::perms::owner_all);
  HostResult r =
      Run({"C:\\ARC\\SRC.LZH", "+MAIN.C", "-EJ", "-J2"}, {"VISUAL=" + (root / "BIN/show"), "TMPDIR=" + root.path()});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Log(), "[+2]\none\ntwo\n");
  size_t left = 0;
  for (auto& e : std::filesystem::directory_iterator(root.path()))
    left += e.path().filename().string().rfind("vane-", 0) == 0;
  EXPECT_EQ(left, 0u) << "the unpacked folder of an unchanged member stays";

  r = Run({"C:\\ARC\\SRC.LZH", "+NONE.C", "-J2"}, {"VISUAL=" + (root / "BIN/show")});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("holds no member NONE.C"), std::string::npos) << r.err;
  // Without an archiver on PATH: a clear message, no editor.
  std::filesystem::remove(root / "edit.log");
  r = Run({"C:\\ARC\\SRC.LZH", "+MAIN.C", "-J2"}, {"VISUAL=" + (root / "BIN/show"), "PATH=" + (root / "BIN")});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot open MAIN.C"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no LZH archiver"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(root / "edit.log"));
}

// The unpacked member is opened only where it lies inside the unpacked
// folder: no ".." part, no link out. The archiver is a stub that unpacks
// what the case plants.
TEST_F(Vane, ArchiveMemberNeverOpensAFileOutsideTheArchive) {
  PutHostFile(root / "SECRET.C", "secret\n");
  PutHostFile(root / "T/.keep", "");
  struct Case {
    const char* what;
    std::string member, unpacks, message;
  };
  const Case cases[] = {
      {"a .. member name", "..\\..\\SECRET.C", "", "climbs out"},
      {"a .. member name after a folder", "SRC\\..\\..\\..\\SECRET.C", "mkdir \"$d/SRC\"", "climbs out"},
      {"a member that is a link", "M.C", "ln -s \"$SECRET\" \"$d/M.C\"", "holds no member"},
      {"a member below a folder that is a link", "SUB\\SECRET.C", "ln -s \"$ROOT\" \"$d/SUB\"", "holds no member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutHostFile(root / "BIN/lhasa", "#!/bin/sh\nd=\"${1#xqw=}\"\n" + c.unpacks + "\n");
    std::filesystem::permissions(root / "BIN/lhasa", std::filesystem::perms::owner_all);
    PutHostFile(root / "ARC/SRC.LZH", "");
    std::filesystem::remove(root / "edit.log");
    HostResult r = Run({"C:\\ARC\\SRC.LZH", "+" + c.member, "-J1"},
                       {"VISUAL=" + (root / "BIN/edit"), "TMPDIR=" + (root / "T"), "SECRET=" + (root / "SECRET.C"),
                        "ROOT=" + root.path(), "PATH=" + (root / "BIN") + ":" + getenv("PATH")});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(root / "edit.log")) << Log();
    EXPECT_EQ(HostFile(root / "SECRET.C"), "secret\n");
  }
}

// The same member name from a tag file's archive header, through the jump.
TEST_F(Vane, ArchiveHeaderOfATagFileClimbsOutOfNothing) {
  PutHostFile(root / "SECRET.C", "secret\n");
  PutHostFile(root / "ARC/SRC.LZH", "");
  PutHostFile(root / "TMP/.keep", "");
  PutHostFile(root / "T.TAG", "----------------- [..\\..\\SECRET.C << C:\\ARC\\SRC.LZH]\r\n1: \x1b[7;33mx\x1b[m\r\n");
  HostResult r = RunHostEdition(
      root.path(), "launcher", {"--run", std::string(KO_BUILD_DIR) + "/kojrun", "T.TAG", "2"},
      {"EDIT_LOG=" + (root / "edit.log"), "VISUAL=" + (root / "BIN/edit"), "TMP=C:\\TMP", "TMPDIR=" + (root / "TMP")});
  EXPECT_NE(r.err.find("member name ..\\..\\SECRET.C climbs out"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(root / "edit.log")) << Log();
  EXPECT_EQ(HostFile(root / "SECRET.C"), "secret\n");
}

// Without fzf (or without a terminal) the list is a numbered prompt: the
// line typed jumps there through the launcher and the list comes back,
// the entry now marked visited; an empty line leaves.
TEST_F(Vane, TagFileListJumpsFromThePromptAndComesBack) {
  PutHostFile(root / "SRC/MAIN.C", "a\nb\nc\n");
  PutHostFile(root / "T.TAG",
              "----------------- C:\\SRC\\MAIN.C\r\n3: \x1b[7;33mc\x1b[m\r\n"
              "---------- total\r\n");
  HostResult r = ListAtPrompt("2\n9\n\n");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Log(), "[+3]\n[" + (root / "SRC/MAIN.C") + "]\n");
  EXPECT_NE(HostFile(root / "T.TAG").find("3: \x1b[3;33mc"), std::string::npos);
  // The list twice, the second time with the check mark; the total line
  // and a line without an entry are refused. Into a pipe no colour goes.
  EXPECT_NE(r.out.find("     2   3: c\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     2 \xE2\x9C\x93 3: c\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("total"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("No entry at line 9."), std::string::npos) << r.out;
}

// A line holding a visited and a fresh hit is listed as not yet visited:
// the next jump onto it marks its fresh hit. Once no fresh hit is left, the
// line gets the check mark.
TEST_F(Vane, LineWithAVisitedAndAFreshHitIsListedAsFresh) {
  PutHostFile(root / "SRC/MAIN.C", "a\nb\nc\nd\ne\n");
  PutHostFile(root / "T.TAG",
              "----------------- C:\\SRC\\MAIN.C\r\n"
              "3: \x1b[3;33ma\x1b[m \x1b[7;33mb\x1b[m\r\n"
              "4: \x1b[7;33mc\x1b[m \x1b[3;33md\x1b[m\r\n"
              "5: \x1b[3;33me\x1b[m\r\n");
  HostResult r = ListAtPrompt("2\n\n");
  EXPECT_EQ(r.exit, 0) << r.err;
  const std::string check = "\xE2\x9C\x93 ";
  size_t second = r.out.find("Line to jump to");
  ASSERT_NE(second, std::string::npos) << r.out;
  std::string first_list = r.out.substr(0, second), second_list = r.out.substr(second);
  EXPECT_NE(first_list.find("     2   3: a b\n"), std::string::npos) << first_list;
  EXPECT_NE(first_list.find("     3   4: c d\n"), std::string::npos) << first_list;
  EXPECT_NE(first_list.find("     4 " + check + "5: e\n"), std::string::npos) << first_list;
  // After the jump onto line 2 both its hits are visited.
  EXPECT_NE(second_list.find("     2 " + check + "3: a b\n"), std::string::npos) << second_list;
  EXPECT_NE(second_list.find("     3   4: c d\n"), std::string::npos) << second_list;
}

TEST_F(Vane, ErrorsGiveAMessageAndExitCodeOne) {
  HostResult r = Run({}, {});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("usage: vane"), std::string::npos);
  r = Run({"C:\\A.C", "C:\\B.C"}, {});
  EXPECT_EQ(r.exit, 1);
  r = Run({"C:\\A.C"}, {"VISUAL=" + (root / "BIN/none")});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot run"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ko::test
