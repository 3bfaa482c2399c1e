// The search dialog on the simulated machines, driven by keys: the field
// order of every key, FAST, EXE, ESC, the cursor moves between windows,
// the default options and the list left in the launcher's area.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/machine.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "jumper/main.h"
#include "base/messages.h"
#include "search/command_chain.h"
#include "search/search_dialog.h"
#include "support/run_kojrun.h"
#include "test_line_editor_support.h"
#include "test_search_support.h"

namespace {

using edit_test::MachineModel;
using edit_test::ScriptedSim;
using search_test::Records;

const uint16_t kSegment = 0x1A20;
const Records kJumpAndEdit = {"/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"};

Records With(Records head, const Records& tail = kJumpAndEdit) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

int Count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (size_t i = hay.find(needle); i != std::string::npos; i = hay.find(needle, i + 1)) ++n;
  return n;
}

// The line editor's machine with what the search launcher reads besides.
class DialogMachine : public edit_test::EditorMachine {
 public:
  explicit DialogMachine(MachineModel model = MachineModel::kIbmAt) : EditorMachine(model) {
    std::strcpy(c->settings.StartDir, "C:\\WORK\\");
    std::strcpy(c->settings.TempDir, "C:\\TMP\\");
    std::strcpy(c->settings.TempTagFile, "C:\\TMP\\KOTMP.TAG");
    c->settings.LauncherSegment = kSegment;
    sim.SetCurrentDir("C:\\WORK");
    std::memset(Area(), 0xAA, ko::kCommandListSize);
  }

  // The dialog with these key bursts, one played each time the editor waits.
  int Run(std::vector<std::string> bursts, const char* file_spec = "") {
    sim.bursts.assign(bursts.begin(), bursts.end());
    return sim.Run([&] { ko::ExitProgram(*c, uint16_t(ko::SearchDialog(*c, file_spec))); });
  }

  uint8_t* Area() { return sim.Memory() + kSegment * 16 + 0x80; }
  Records List() { return search_test::ReadList(Area(), ko::kCommandListSize); }
  bool AreaUntouched() {
    for (size_t i = 0; i < ko::kCommandListSize; ++i)
      if (Area()[i] != 0xAA) return false;
    return true;
  }
};

TEST(SearchDialog, EnterInEachFieldLeavesTheChainOfTheDirectoryTool) {
  for (MachineModel m : {MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90}) {
    DialogMachine d(m);
    d.sim.PutFile("C:\\BIN\\GODIR.EXE", "MZ");
    d.sim.SetEnv("PATH", "C:\\BIN");
    EXPECT_EQ(d.Run({"Enter", "Enter", "Enter"}), 0) << edit_test::MachineName(m);
    EXPECT_EQ(d.List(), With({"/c C:\\BIN\\GODIR.EXE ", "/c ko /e0sun3q /i  *.*", "/c C:\\BIN\\GODIR.EXE C:\\WORK"}))
        << edit_test::MachineName(m);
    EXPECT_EQ(d.sim.KeysWaiting(), 0u);
    // Three windows on the same rows: three moves up, then one below them.
    std::string out = d.sim.ConsoleBytes();
    EXPECT_EQ(Count(out, "\x1b[5A"), 3);
    EXPECT_EQ(Count(out, "\x1b[5B"), 1);
    EXPECT_GT(out.rfind("\x1b[5B"), out.rfind("\x1b[5A"));
    EXPECT_EQ(d.c->settings.HistorySelector, 1);
  }
}

// Three fields typed in one burst, before the first window has asked for
// the cursor: every key reaches its field, in order.
TEST(SearchDialog, TypedInOneBurstReachesEveryField) {
  for (MachineModel m : {MachineModel::kIbmAt, MachineModel::kPc98, MachineModel::kInt90}) {
    DialogMachine d(m);
    d.sim.TypeText("abc\rdef\rghi\r");
    EXPECT_EQ(d.Run({}), 0) << edit_test::MachineName(m);
    EXPECT_EQ(d.List(), With({"/c ko /e0sun3qghi \"abc\" def"})) << edit_test::MachineName(m);
  }
}

// The search record shows which field the marker M was typed into.
const char* const kMarkerIn[] = {
    "/c ko /e0sun3q \"M\" *.*",  // search text
    "/c ko /e0sun3q /i  M",      // file specification
    "/c ko /e0sun3qm /i  *.*",   // search options
    "/c ko /e0sun3q /i  *.*",    // the dialog ended first
};

TEST(SearchDialog, FieldOrderForEveryKey) {
  struct {
    int from;
    const char* key;
    int to;  // 3: finish
  } cases[] = {
      {0, "PgDn", 2}, {0, "PgUp", 1}, {0, "Tab", 1},   {0, "Enter", 1},  {0, "Ctrl+N", 3}, {0, "+Shift Enter", 3},
      {1, "PgDn", 0}, {1, "PgUp", 2}, {1, "Tab", 2},   {1, "Enter", 2},  {1, "Ctrl+N", 3}, {2, "PgDn", 1},
      {2, "PgUp", 0}, {2, "Tab", 0},  {2, "Enter", 3}, {2, "Ctrl+N", 3},
  };
  for (auto& k : cases) {
    DialogMachine d;
    std::vector<std::string> bursts(size_t(k.from), "Enter");
    bursts.push_back(k.key);
    bursts.push_back("+ =M Ctrl+N");
    std::string what = std::to_string(k.from) + " " + k.key;
    EXPECT_EQ(d.Run(bursts), 0) << what;
    Records r = d.List();
    ASSERT_EQ(r.size(), 3u) << what;
    EXPECT_EQ(r[0], kMarkerIn[k.to]) << what;
  }
}

TEST(SearchDialog, FastEndsOnEnterInTheFirstTwoFields) {
  DialogMachine d;
  d.c->settings.FastFlag = 1;
  EXPECT_EQ(d.Run({"=abc Enter", "=Z Ctrl+N"}, "C:\\SRC\\*.C"), 0);
  EXPECT_EQ(d.List(), With({"/c ko /e0sun3q \"abc\" C:\\SRC\\*.C"}));
  EXPECT_EQ(d.sim.KeysWaiting(), 0u);
  EXPECT_EQ(d.sim.bursts.size(), 1u);

  DialogMachine e;
  e.c->settings.FastFlag = 1;
  EXPECT_EQ(e.Run({"Tab", "=Y Enter", "=Z Ctrl+N"}), 0);
  EXPECT_EQ(e.List(), With({"/c ko /e0sun3q /i  Y"}));
  // Options still finish on Enter.
  DialogMachine f;
  f.c->settings.FastFlag = 1;
  EXPECT_EQ(f.Run({"PgDn", "=x Enter"}), 0);
  EXPECT_EQ(f.List(), With({"/c ko /e0sun3qx /i  *.*"}));
}

TEST(SearchDialog, EscEndsWithZeroAndLeavesTheAreaAlone) {
  for (int field = 0; field < 3; ++field) {
    DialogMachine d;
    std::vector<std::string> bursts(size_t(field), "Enter");
    bursts.push_back("=typed ESC");
    EXPECT_EQ(d.Run(bursts), 0) << field;
    EXPECT_TRUE(d.AreaUntouched()) << field;
    std::string out = d.sim.ConsoleBytes();
    EXPECT_EQ(Count(out, "\x1b[5A"), field) << field;
    EXPECT_EQ(Count(out, "\x1b[5B"), 0) << field;
  }
}

TEST(SearchDialog, ExeBuildsAtOnceFromTheInitialTexts) {
  DialogMachine d;
  std::strcpy(d.c->settings.EText, "main");
  d.c->settings.ExeFlag = 1;
  // No window and no screen output at all.
  EXPECT_EQ(d.sim.Run([&] { ko::SearchDialog(*d.c, "C:\\SRC\\*.C"); }), -1);
  EXPECT_EQ(d.List(), With({"/c ko /e0sun3q \"main\" C:\\SRC\\*.C"}));
  EXPECT_EQ(d.sim.ConsoleBytes(), "");
}

TEST(SearchDialog, ExeCutsLongTextsToTheFieldNeverInsideACharacter) {
  // 75 single bytes and a double-byte character across the 76th byte.
  std::string s = std::string(75, 's') + edit_test::kA + "tail";
  DialogMachine d;
  d.c->settings.ExeFlag = 1;
  std::strcpy(d.c->settings.EText, s.c_str());
  EXPECT_EQ(d.Run({}), 0);
  EXPECT_EQ(d.List(), With({"/c ko /e0sun3q \"" + std::string(75, 's') + "\" *.*"}));

  DialogMachine e;
  e.c->settings.ExeFlag = 1;
  std::string spec = "C:\\" + std::string(72, 'F') + edit_test::kA + "X";
  EXPECT_EQ(e.Run({}, spec.c_str()), 0);
  EXPECT_EQ(e.List(), With({"/c ko /e0sun3q /i  C:\\" + std::string(72, 'F')}));

  // A double-byte character that ends at the 76th byte stays.
  DialogMachine f;
  f.c->settings.ExeFlag = 1;
  std::strcpy(f.c->settings.EText, (std::string(74, 's') + edit_test::kA + "t").c_str());
  EXPECT_EQ(f.Run({}), 0);
  EXPECT_EQ(f.List(), With({"/c ko /e0sun3q \"" + std::string(74, 's') + edit_test::kA + "\" *.*"}));
}

TEST(SearchDialog, ListThatWouldNotFitEndsWithAMessage) {
  DialogMachine d;
  std::strcpy(d.c->settings.EText, std::string(76, 's').c_str());
  d.c->settings.ExeFlag = 1;
  EXPECT_EQ(d.Run({}, ("C:\\" + std::string(73, 'F')).c_str()), 1);
  EXPECT_EQ(d.sim.Stderr().rfind("\x8c\x9f\x8d\xf5\x83\x52\x83\x7d\x83\x93\x83\x68", 0), 0u) << d.sim.Stderr();
  EXPECT_NE(d.sim.Stderr().find("\r\n\a"), std::string::npos);
  EXPECT_TRUE(d.AreaUntouched());
}

const std::string kLongKoj = std::string(300, 'x');
const std::string kLongKojWant = "/c ko /e0" + std::string(70, 'x') + " /i  *.*";
const std::string kLongKo = std::string(130, 'k');
const std::string kLongKoWant = "/c ko /e0sun3" + std::string(66, 'k') + " /i  *.*";
// 表 (95 5C) would stand in bytes 76 and 77 of the field: it is left out.
const std::string kKojWithKanji = "-" + std::string(69, 'y') + "\x95\x5c" + std::string(60, 'z');
const std::string kKojWithKanjiWant = "/c ko /e0" + std::string(69, 'y') + " /i  *.*";

TEST(SearchDialog, DefaultOptionsFromTheEnvironmentAndTheFile) {
  struct {
    const char* koj;
    const char* ko;
    const char* spec;
    const char* want;
  } cases[] = {
      {nullptr, nullptr, "", "/c ko /e0sun3q /i  *.*"},
      {"-sun", nullptr, "", "/c ko /e0sunq /i  *.*"},
      {nullptr, "/i", "", "/c ko /e0sun3iq  *.*"},
      {"sun", "/i", "", "/c ko /e0sunq /i  *.*"},
      {"--x", nullptr, "", "/c ko /e0-xq /i  *.*"},
      {nullptr, nullptr, "C:\\WORK\\FOO.TXT", "/c ko /e0sun3u0q /i  C:\\WORK\\FOO.TXT"},
      {nullptr, nullptr, "C:\\WORK\\*.TXT", "/c ko /e0sun3q /i  C:\\WORK\\*.TXT"},
      // A value of 128 bytes or more is used, cut to the field.
      {kLongKoj.c_str(), nullptr, "", kLongKojWant.c_str()},
      {nullptr, kLongKo.c_str(), "", kLongKoWant.c_str()},
      {kKojWithKanji.c_str(), nullptr, "", kKojWithKanjiWant.c_str()},
  };
  for (auto& k : cases) {
    DialogMachine d;
    d.sim.PutFile("C:\\WORK\\FOO.TXT", "text\r\n");
    if (k.koj) d.sim.SetEnv("KOJ", k.koj);
    if (k.ko) d.sim.SetEnv("KO", k.ko);
    d.c->settings.ExeFlag = 1;
    EXPECT_EQ(d.Run({}, k.spec), 0) << k.want;
    EXPECT_EQ(d.List(), With({k.want})) << k.want;
  }
}

TEST(SearchDialog, TrekitTakesPrecedenceOverTheLocator) {
  DialogMachine d;
  d.sim.PutFile("C:\\WORK\\GODIR.EXE", "MZ");
  d.sim.SetEnv("TREKIT", "CDD");
  d.c->settings.ExeFlag = 1;
  EXPECT_EQ(d.Run({}), 0);
  EXPECT_EQ(d.List(), With({"/c CDD ", "/c ko /e0sun3q /i  *.*", "/c CDD C:\\WORK"}));

  // A value too long to hold is not cut: the run ends before the dialog.
  DialogMachine e;
  e.sim.SetEnv("TREKIT", std::string(130, 'T'));
  EXPECT_EQ(e.Run({"Enter", "Enter", "Enter"}), 1);
  EXPECT_TRUE(e.AreaUntouched());
  EXPECT_EQ(e.sim.bursts.size(), 3u);
}

TEST(SearchDialog, NoLauncherSegmentWritesNothing) {
  DialogMachine d;
  d.c->settings.LauncherSegment = 0;
  EXPECT_EQ(d.Run({"Enter", "Enter", "Enter"}), 0);
  EXPECT_TRUE(d.AreaUntouched());
}

TEST(SearchDialog, HistoryOfSearchStringsOnlyForTheSearchText) {
  DialogMachine d;
  d.sim.InstallEms();
  uint16_t h = d.sim.EmsAllocate("VANEHIS$", 1);
  std::string page(16384, '\0');
  page.replace(16, 4, "SRCH");
  page.replace(2128, 3, "GEN");
  d.sim.SetEmsPage(h, 0, page);
  EXPECT_EQ(d.Run({"Up Enter", "Up Enter", "Up Enter"}), 0);
  EXPECT_EQ(d.List(), With({"/c GEN \"SRCH\" GEN>C:\\TMP\\KOTMP.TAG"}));
}

TEST(SearchDialog, StartedWithAnExistingFileAsTarget) {
  ScriptedSim sim;
  auto c = std::make_unique<ko::Ctx>();
  c->platform = &sim;
  sim.SetCurrentDir("C:\\WORK");
  sim.PutFile("C:\\WORK\\FOO.TXT", "text\r\n");
  std::memset(sim.Memory() + kSegment * 16 + 0x80, 0xAA, ko::kCommandListSize);
  std::vector<std::string> args = {"-*AJB@", "-EXE", "FOO.TXT"};
  EXPECT_EQ(ko::test::RunKojrun(sim, *c, args), 0);
  Records r = search_test::ReadList(sim.Memory() + kSegment * 16 + 0x80, ko::kCommandListSize);
  EXPECT_EQ(r, With({"/c ko /e0sun3u0q /i  C:\\WORK\\FOO.TXT"},
                    {"/c KOJRUN C:\\WORK\\KOTMP.TAG 1", "/c VANE C:\\WORK\\KOTMP.TAG -J1"}));
}

}  // namespace
