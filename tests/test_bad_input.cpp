// The table of bad inputs (tests/BAD_INPUT.md), one test per row: what the
// host edition does with odd tag files, over-long arguments, a missing or
// read-only TMP, random settings and truncated executables, run through
// build/launcher --hex, and an over-long PATH on the simulated machine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/exit_program.h"
#include "search/search_dialog.h"
#include "support/cp932.h"
#include "support/exe_fixtures.h"
#include "support/host_edition.h"
#include "support/tag_jump_sim.h"
#include "test_host_support.h"
#include "test_kotune_support.h"
#include "test_line_editor_support.h"
#include "test_search_support.h"

namespace ko::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using host::test::HostFile;
using host::test::PutHostFile;

const std::string kUntouched(192, '\xEE');

std::string Sjis(const std::string& utf8) { return CrLf(ToCp932(utf8)); }

class BadInputJump : public testing::Test {
 protected:
  host::test::TempFolder root;

  void SetUp() override { fs::create_directories(root / "TMP"); }
  void PutTag(const std::string& name, const std::string& bytes) {
    PutHostFile(root / name, bytes);
    SetHostStamp(root / name, kStamp);
  }
  // kojrun through the launcher; area holds the 192 bytes it dumped.
  HostResult Jump(std::vector<std::string> args, const std::string& tmp = "C:\\TMP") {
    args.insert(args.begin(), {"--hex", std::string(KO_BUILD_DIR) + "/kojrun"});
    HostResult r = RunHostEdition(root.path(), "launcher", args, {"TMP=" + tmp});
    size_t dump = r.out.find("0080: ");
    area = AreaFromHexDump(dump == std::string::npos ? "" : r.out.substr(dump));
    return r;
  }
  // The area after a single command: the record, zeros up to 00F9h, the
  // launcher's pattern behind.
  static std::string AreaWith(const std::string& command) {
    std::string a(1, char(command.size() + 3));
    a += "/C " + command;
    a.resize(122, '\0');
    return a + std::string(70, '\xEE');
  }
  std::string area;
};

TEST_F(BadInputJump, OddTagFiles) {
  const std::string mb = std::string(1 << 20, 'x') + "\n";
  struct Case {
    const char* row;
    std::string tag;
    const char* line;
    int exit;
    const char* command;  // none: the area is untouched
    uint16_t line_count;  // in the cache; 0: no cache
    bool fixed_up;
  } cases[] = {
      {"empty tag file", "", "1", 1, nullptr, 1, true},
      {"NUL bytes end a line's text", "C:\\A.C 5: x\0junk\r\nC:\\B.C 6: y\r\n"s, "1", 0, "vane C:\\A.C -EJ -J5\r\n", 3,
       true},
      {"a line of NUL bytes names no file", "\0\0\0\0\r\n"s, "1", 1, nullptr, 2, true},
      {"only separators", "----------------- \r\n----------------- \r\n", "1", 1, nullptr, 3, true},
      {"only separators without their blank", "-----------------\r\n-----------------\r\n", "2", 1, nullptr, 3, true},
      // Too near the line limit for the fix-up's 28 line feeds.
      {"8190 line feeds", std::string(8190, '\n'), "1", 1, nullptr, 8191, false},
      {"8190 line feeds, the last line a hit", std::string(8189, '\n') + "C:\\A.C(7): x\n", "1", 0,
       "vane C:\\A.C -J7\r\n", 8191, false},
      {"8191 line feeds", std::string(8191, '\n'), "1", 1, nullptr, 0, false},
      {"a 1 MB line jumped onto", mb + "C:\\A.C 5: x\r\n", "1", 1, nullptr, 3, true},
      {"a 1 MB line jumped over", mb + "C:\\A.C 5: x\r\n", "2", 0, "vane C:\\A.C -EJ -J5\r\n", 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row);
    PutTag("BAD.TAG", k.tag);
    fs::remove(root / "TMP/BAD.KOJ");
    HostResult r = Jump({"BAD.TAG", k.line});
    EXPECT_EQ(r.exit, k.exit) << r.err;
    EXPECT_EQ(area, k.command ? AreaWith(k.command) : kUntouched);
    EXPECT_EQ(HostFile(root / "BAD.TAG"), k.fixed_up ? k.tag + Fixup() : k.tag);
    EXPECT_EQ(HostStamp(root / "BAD.TAG"), kStamp);
    if (k.line_count)
      EXPECT_EQ(U16(HostFile(root / "TMP/BAD.KOJ"), 60), k.line_count);
    else
      EXPECT_FALSE(fs::exists(root / "TMP/BAD.KOJ"));
    if (!k.line_count) {
      // The message on standard output, in the colour fatal set on the screen.
      EXPECT_EQ(r.out.substr(0, r.out.find("0080: ")), Sjis("\n8192行を越えました。緊急停止します。\n\n\a"));
      EXPECT_NE(r.err.find("\x1b[36;7m"), std::string::npos);
    }
  }
}

TEST_F(BadInputJump, FixUpNeverTakesTheFileToTheLineLimit) {
  // The run stops when 1 plus the line feeds reaches 8192: with its fix-up
  // a file of 8162 line feeds has 8190 and jumps again; one of 8163 would
  // have 8191, so it gets no fix-up and stays as it was.
  struct Case {
    size_t line_feeds;
    bool fixed_up;
  } cases[] = {{8162, true}, {8163, false}, {8190, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line_feeds);
    const std::string tag = std::string(k.line_feeds - 1, '\n') + "C:\\A.C(7): x\n";
    const std::string after = k.fixed_up ? tag + Fixup() : tag;
    PutTag("NEAR.TAG", tag);
    fs::remove(root / "TMP/NEAR.KOJ");
    HostResult r = Jump({"NEAR.TAG", "1"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(area, AreaWith("vane C:\\A.C -J7\r\n"));
    EXPECT_EQ(HostFile(root / "NEAR.TAG"), after);
    EXPECT_EQ(HostStamp(root / "NEAR.TAG"), kStamp);
    // Without the cache the next jump indexes the file as the first left it.
    fs::remove(root / "TMP/NEAR.KOJ");
    r = Jump({"NEAR.TAG", "1"});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(area, AreaWith("vane C:\\A.C -J7\r\n"));
    EXPECT_EQ(HostFile(root / "NEAR.TAG"), after);
    EXPECT_EQ(HostStamp(root / "NEAR.TAG"), kStamp);
    EXPECT_EQ(U16(HostFile(root / "TMP/NEAR.KOJ"), 60), k.fixed_up ? 8162 + 28 + 1 : k.line_feeds + 1);
  }
}

TEST_F(BadInputJump, CutNamesAreRefused) {
  const std::string arc_header = "----------------- [MAIN.C <<";
  struct Case {
    const char* what;
    std::string tag;
    const char* line;
    std::string name;  // the name in the message
  } cases[] = {
      {"a header of 131 bytes", arc_header + std::string(87, ' ') + "C:\\ARC\\SRC.LZH]\r\n12: x\r\n", "2",
       "C:\\ARC\\SRC.LZ"},
      {"a 1 MB line jumped onto", std::string(1 << 20, 'x') + "\n", "1", "XXXXXXXX." + std::string(69, 'X')},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutTag("CUT.TAG", k.tag);
    HostResult r = Jump({"CUT.TAG", k.line});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(area, kUntouched);
    EXPECT_NE(r.err.find("'" + k.name + "'" + Sjis("は名前が長すぎるので渡せません！\n\a")), std::string::npos)
        << r.err;
    EXPECT_EQ(HostStamp(root / "CUT.TAG"), kStamp);
  }
}

TEST_F(BadInputJump, OverLongArguments) {
  PutTag("RESULT.TAG", "C:\\A.C 5: x\r\n");
  const std::string too_long = Sjis("コマンドが長すぎます！\n\a");
  // A target of 300 bytes does not fit the 256 of T.
  HostResult r = Jump({std::string(290, 'D') + "\\RESULT.TAG", "1"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(too_long), std::string::npos) << r.err;
  EXPECT_EQ(area, kUntouched);
  // Arguments that make the target text too long for the search dialog.
  r = Jump({"-L", "view", "X.C", std::string(200, 'a'), std::string(100, 'b')});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(too_long), std::string::npos) << r.err;
  EXPECT_EQ(area, kUntouched);
  // A jump line of 400 digits counts in 16 bits: 10^400 wraps to 0.
  r = Jump({"RESULT.TAG", "1" + std::string(400, '0')});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(Sjis("\n間違った行数を指定しました。\n\a")), std::string::npos) << r.err;
  EXPECT_EQ(area, kUntouched);
  EXPECT_EQ(HostFile(root / "RESULT.TAG"), "C:\\A.C 5: x\r\n");
}

// A line end inside an argument (the host's argv can hold one) would end
// the handed-off command early: the editor command of -L holding a CR or a
// LF is refused, with the command shown.
TEST_F(BadInputJump, LineEndsInArgumentsAreRefused) {
  PutHostFile(root / "X.C", "int x;\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* shown;  // the command in the message
  } cases[] = {
      {"a CR in the editor command of -L", {"-L", "\rviw", "X.C"}, "?VIW C:\\X.C"},
      {"a LF in the editor command of -L", {"-L", "viw\nrm", "X.C"}, "VIW?RM C:\\X.C"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HostResult r = Jump(k.args);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(area, kUntouched);
    EXPECT_NE(
        r.err.find("'" + std::string(k.shown) + "'" + Sjis("は名前に | < > \" か制御文字を含むので渡せません！\n\a")),
        std::string::npos)
        << r.err;
  }
}

TEST_F(BadInputJump, TmpMissingOrReadOnly) {
  PutTag("RESULT.TAG", "C:\\A.C 5: x\r\n");
  HostResult r = Jump({"RESULT.TAG", "1"}, "C:\\NODIR");
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -EJ -J5\r\n"));
  EXPECT_NE(r.err.find("'C:\\NODIR\\RESULT.KOJ'" + Sjis("が作成できません！\n\a")), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(root / "NODIR"));

  // A read-only TMP holding a read-only cache of another stamp: the cache
  // cannot be replaced, the jump goes on with the index in memory.
  PutTag("RESULT.TAG", "C:\\A.C 5: x\r\n");
  const std::string stale = "stale cache";
  PutHostFile(root / "RO/RESULT.KOJ", stale);
  chmod((root / "RO/RESULT.KOJ").c_str(), 0444);
  chmod((root / "RO").c_str(), 0555);
  r = Jump({"RESULT.TAG", "1"}, "C:\\RO");
  chmod((root / "RO").c_str(), 0755);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -EJ -J5\r\n"));
  EXPECT_NE(r.err.find("'C:\\RO\\RESULT.KOJ'" + Sjis("が作成できません！\n\a")), std::string::npos) << r.err;
  EXPECT_EQ(HostFile(root / "RO/RESULT.KOJ"), stale);
  EXPECT_EQ(HostStamp(root / "RESULT.TAG"), kStamp);
}

// TempDir holds 68 bytes with its backslash: a TMP of 66 bytes is used, one
// of 67 is not cut but counts as unset, and the cache goes to the start
// directory.
TEST_F(BadInputJump, OverLongTmp) {
  const std::string fits(63, 'T'), too_long(64, 'T');
  fs::create_directories(root / fits);
  fs::create_directories(root / too_long);
  PutTag("RESULT.TAG", "C:\\A.C 5: x\r\n");
  HostResult r = Jump({"RESULT.TAG", "1"}, "C:\\" + fits);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -EJ -J5\r\n"));
  EXPECT_TRUE(fs::exists(root / (fits + "/RESULT.KOJ")));
  EXPECT_FALSE(fs::exists(root / "RESULT.KOJ"));

  r = Jump({"RESULT.TAG", "1"}, "C:\\" + too_long);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(area, AreaWith("vane C:\\A.C -EJ -J5\r\n"));
  EXPECT_TRUE(fs::exists(root / "RESULT.KOJ"));
  EXPECT_TRUE(fs::is_empty(root / too_long));
  EXPECT_EQ(HostStamp(root / "RESULT.TAG"), kStamp);
}

TEST(BadInputKotune, RandomSettingsAndTruncatedExecutables) {
  // KO.CFG of 8192 random bytes: no setting line, both blocks rewritten as
  // they were and reported.
  std::string cfg(8192, '\0');
  uint32_t x = 12345;
  for (char& ch : cfg) ch = char((x = x * 1103515245u + 12345u) >> 16);
  {
    TuneFolder f;
    PutHostFile(f / "KO.CFG", cfg);
    WriteFileAt(f / "KO.EXE", KoExe(), FixtureTime());
    WriteFileAt(f / "KOJRUN.EXE", KojrunExe(), FixtureTime());
    auto [out, rc] = f.Run();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, TuneBanner() + TuneUpdated("K:\\KO.EXE") + TuneUpdated("K:\\KOJRUN.EXE"));
    EXPECT_EQ(ReadFileState(f / "KO.EXE"), (FileState{KoExe(), FixtureTime()}));
    EXPECT_EQ(ReadFileState(f / "KOJRUN.EXE"), (FileState{KojrunExe(), FixtureTime()}));
  }
  // Executables cut inside their blocks: a version mismatch each, untouched.
  {
    TuneFolder f;
    PutHostFile(f / "KO.CFG", "x\r\nfatal=33;1\r\n");
    const std::string ko = KoExe().substr(0, kKoBlockAt + 300);
    const std::string kojrun = KojrunExe().substr(0, kKojrunBlockAt + 611);
    WriteFileAt(f / "KO.EXE", ko, FixtureTime());
    WriteFileAt(f / "KOJRUN.EXE", kojrun, FixtureTime());
    auto [out, rc] = f.Run();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, TuneBanner() + TuneVersion("K:\\KO.EXE") + TuneVersion("K:\\KOJRUN.EXE"));
    EXPECT_EQ(ReadFileState(f / "KO.EXE"), (FileState{ko, FixtureTime()}));
    EXPECT_EQ(ReadFileState(f / "KOJRUN.EXE"), (FileState{kojrun, FixtureTime()}));
  }
}

// The search dialog accepted with Enter in each field; the list it leaves.
search_test::Records SearchWithPath(const std::string& path) {
  edit_test::EditorMachine m;
  std::strcpy(m.c->settings.StartDir, "C:\\WORK\\");
  std::strcpy(m.c->settings.TempDir, "C:\\TMP\\");
  std::strcpy(m.c->settings.TempTagFile, "C:\\TMP\\KOTMP.TAG");
  m.c->settings.LauncherSegment = 0x1A20;
  m.sim.SetCurrentDir("C:\\WORK");
  m.sim.PutFile("C:\\BIN\\GODIR.EXE", "MZ");
  m.sim.SetEnv("PATH", path);
  m.sim.bursts = {"Enter", "Enter", "Enter"};
  EXPECT_EQ(m.sim.Run([&] { ExitProgram(*m.c, uint16_t(SearchDialog(*m.c, ""))); }), 0);
  return search_test::ReadList(m.sim.Memory() + 0x1A200 + 0x80, 192);
}

TEST(BadInputPath, OverLongPathIsNotSearched) {
  const search_test::Records with_tool = {"/c C:\\BIN\\GODIR.EXE ", "/c ko /e0sun3q /i  *.*",
                                          "/c C:\\BIN\\GODIR.EXE C:\\WORK", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
                                          "/c VANE C:\\TMP\\KOTMP.TAG -J1"};
  const search_test::Records without_tool = {"/c ko /e0sun3q /i  *.*", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1",
                                             "/c VANE C:\\TMP\\KOTMP.TAG -J1"};
  // An entry too long for a path is passed over; the next one is searched.
  EXPECT_EQ(SearchWithPath("C:\\" + std::string(130, 'X') + ";C:\\BIN"), with_tool);
  // A PATH longer than 254 bytes is not searched at all: a cut copy could
  // name another directory.
  EXPECT_EQ(SearchWithPath("C:\\BIN;" + std::string(300, 'Y')), without_tool);
}

}  // namespace
}  // namespace ko::test
