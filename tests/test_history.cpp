// The input history in the EMS page of "VANEHIS$": finding and mapping the
// page, Up and Down with the typed prefix as filter, and storing accepted
// texts, with the page's bytes checked afterwards. Each case runs on the
// simulated expanded-memory manager and on the host edition's, whose page
// is a file (its bytes read back from the disk).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lineinput/history.h"
#include "test_host_support.h"
#include "test_line_editor_support.h"

namespace {

using edit_test::EditorMachine;
using edit_test::kA;
using edit_test::MachineModel;

enum List { kSearch, kGeneral };
const size_t kOffset[] = {16, 2128};
const size_t kSlot[] = {33, 64};

// A page whose unused parts carry a pattern, with entries in both lists.
struct Page {
  std::string bytes;
  Page() : bytes(16384, '\0') {
    for (size_t i = 0; i < 16; ++i) bytes[i] = char(0xA0 + i);
    for (size_t i = 6224; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  }
  void Set(List l, const std::vector<std::string>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) Slot(l, i, entries[i]);
  }
  // A slot's bytes as given (no terminator added when they fill it).
  void Slot(List l, size_t i, const std::string& s) {
    bytes.replace(kOffset[l] + i * kSlot[l], std::min(s.size() + 1, kSlot[l]), s + '\0', 0,
                  std::min(s.size() + 1, kSlot[l]));
  }
  std::vector<std::string> Entries(List l) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < 64 && bytes[kOffset[l] + i * kSlot[l]]; ++i) {
      std::string s = bytes.substr(kOffset[l] + i * kSlot[l], kSlot[l]);
      out.push_back(s.substr(0, s.find('\0')));
    }
    return out;
  }
};

enum class Backend { kSimulated, kFile };
void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::kFile ? "File" : "Simulated"); }

// The handle "VANEHIS$" holding a page, on either backend; After gives the
// page's bytes as the manager (or the disk) holds them then.
class PageHolder {
 public:
  PageHolder(Backend b, EditorMachine& m, const std::string& bytes) : backend_(b), m_(m) {
    if (b == Backend::kFile) {
      ko::host::test::PutHostFile(file_, bytes);
      m.sim.UseFileEms(file_);
      return;
    }
    m.sim.InstallEms();
    m.sim.EmsAllocate("OTHER", 2);
    handle_ = m.sim.EmsAllocate("VANEHIS$", 1);
    m.sim.SetEmsPage(handle_, 0, bytes);
  }
  std::string After() const {
    return backend_ == Backend::kFile ? ko::host::test::HostFile(file_) : m_.sim.EmsPage(handle_, 0);
  }

 private:
  Backend backend_;
  EditorMachine& m_;
  ko::host::test::TempFolder dir_;
  std::string file_ = dir_ / "history.page";
  uint16_t handle_ = 0;
};

class History : public testing::TestWithParam<Backend> {
 protected:
  Page page;
  int16_t selector = 1;
  int8_t width = 76;
  std::vector<std::string> general = {"AB1", "Ab2", "ab3", "xyz", "Ab5"};

  // A fresh machine with the handle and the page; the editor on initial.
  struct Run {
    edit_test::EditRun r;
    Page after;
  };
  Run Edit(const std::string& initial, std::vector<std::string> bursts, MachineModel model = MachineModel::kIbmAt) {
    EditorMachine m(model);
    PageHolder holder(GetParam(), m, page.bytes);
    m.c->settings.HistorySelector = selector;
    Run run{m.Edit(initial, bursts, -1, width), Page()};
    run.after.bytes = holder.After();
    EXPECT_EQ(run.after.bytes.substr(0, 16), page.bytes.substr(0, 16));
    EXPECT_EQ(run.after.bytes.substr(6224), page.bytes.substr(6224));
    return run;
  }
  std::string Text(const std::string& initial, std::vector<std::string> bursts) { return Edit(initial, bursts).r.text; }
};

TEST_P(History, UpShowsTheNewestWhateverTheInitialText) {
  page.Set(kGeneral, general);
  EXPECT_EQ(Text("", {"Up"}), "Ab5");
  EXPECT_EQ(Text("zzz", {"Up"}), "Ab5");
  EXPECT_EQ(Text("zzz", {"Ctrl+E", "Ctrl+E"}), "xyz");
  EXPECT_EQ(Edit("zzz", {"Up", "Up"}, MachineModel::kPc98).r.text, "xyz");
}

TEST_P(History, PrefixFiltersInUpperOrLowerCase) {
  page.Set(kGeneral, general);
  // Ab5 and Ab2 begin with the prefix in mixed case and are passed over.
  EXPECT_EQ(Text("", {"=ab Up"}), "ab3");
  EXPECT_EQ(Text("", {"=ab Up", "Up"}), "AB1");
  EXPECT_EQ(Text("", {"=ab Up", "Up", "Up"}), "");
  EXPECT_EQ(Text("", {"=ab Up", "Up", "Up", "Up"}), "ab3");
  // Down from the prefix: the oldest match first.
  EXPECT_EQ(Text("", {"=ab Down"}), "AB1");
  EXPECT_EQ(Text("", {"=ab Down", "Down"}), "ab3");
  // Editing the recalled text makes a new prefix.
  EXPECT_EQ(Text("", {"=ab Up", "BS", "Up"}), "AB1");
}

TEST_P(History, NoMatchEmptiesTheTextThenTheFilterIsOff) {
  page.Set(kGeneral, general);
  EXPECT_EQ(Text("", {"=qq Up"}), "");
  EXPECT_EQ(Text("", {"=qq Up", "Up"}), "Ab5");
}

TEST_P(History, DownWrapsThroughTheList) {
  page.Set(kGeneral, general);
  EXPECT_EQ(Text("zzz", {"Down"}), "AB1");
  EXPECT_EQ(Text("zzz", {"Ctrl+X", "Ctrl+X"}), "Ab2");
  EXPECT_EQ(Text("zzz", {"Up", "Down"}), "");
  EXPECT_EQ(Text("zzz", {"Up", "Down", "Down"}), "AB1");
}

TEST_P(History, UndoTextCountsAsRecalled) {
  page.Set(kGeneral, general);
  // Home brings the initial text back; the next Up goes on unfiltered.
  EXPECT_EQ(Text("q", {"Up", "Home", "Up"}), "xyz");
}

TEST_P(History, EmptyListEmptiesTheText) {
  EXPECT_EQ(Text("abc", {"Up"}), "");
  EXPECT_EQ(Text("abc", {"Down"}), "");
}

TEST_P(History, CursorAtTheEndOfTheRecalledText) {
  page.Set(kGeneral, general);
  EditorMachine m;
  PageHolder holder(GetParam(), m, page.bytes);
  m.Edit("", {"Up"});
  EXPECT_EQ(m.FieldPos(), 3);
  EXPECT_EQ(m.sim.CellAt(4, 3).ch, 'A');
}

TEST_P(History, EntryLongerThanTheFieldIsCutWhenRecalled) {
  width = 20;
  page.Set(kGeneral, {std::string(40, 'x'), std::string(19, 'y') + kA + "zz"});
  auto run = Edit("", {"Up"});
  EXPECT_EQ(run.r.text, std::string(19, 'y'));
  run = Edit("", {"Up", "Up"});
  EXPECT_EQ(run.r.text, std::string(20, 'x'));
  EXPECT_EQ(run.after.bytes, page.bytes);
}

TEST_P(History, SlotWithoutTerminatorIsReadAsItsBytes) {
  page.Slot(kGeneral, 0, std::string(64, 'q'));
  page.Slot(kGeneral, 1, "abc");
  EXPECT_EQ(Text("", {"Up", "Up"}), std::string(64, 'q'));
  // Every slot of the search list full: nothing is read or written past it.
  selector = 2;
  for (size_t i = 0; i < 64; ++i) page.Slot(kSearch, i, std::string(33, char('A' + i % 26)));
  EXPECT_EQ(Text("", {"Up"}), std::string(33, 'L'));
  auto run = Edit("", {"=new Enter"});
  EXPECT_EQ(run.after.bytes.substr(kOffset[kSearch] + 62 * 33, 33), std::string(33, 'L'));
  EXPECT_EQ(run.after.bytes.substr(kOffset[kSearch] + 63 * 33, 4), std::string("new\0", 4));
  EXPECT_EQ(run.after.bytes.substr(kOffset[kGeneral]), page.bytes.substr(kOffset[kGeneral]));
}

TEST_P(History, AcceptedTextIsTheNewestEntry) {
  page.Set(kGeneral, {"a", "b", "c"});
  auto run = Edit("", {"=d Enter"});
  EXPECT_EQ(run.after.Entries(kGeneral), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The slot holds the text, its terminator and zero bytes.
  EXPECT_EQ(run.after.bytes.substr(kOffset[kGeneral] + 3 * 64, 64), "d" + std::string(63, '\0'));
  // Every accepting key stores, the finish request too.
  EXPECT_EQ(Edit("", {"=e Tab"}).after.Entries(kGeneral).back(), "e");
  EXPECT_EQ(Edit("", {"=f Ctrl+N"}).after.Entries(kGeneral).back(), "f");
}

TEST_P(History, DuplicateLeavesOneCopyAsTheNewest) {
  page.Set(kGeneral, {"a", "b", "c", "b"});
  auto run = Edit("", {"=b Enter"});
  EXPECT_EQ(run.after.Entries(kGeneral), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(run.after.bytes[kOffset[kGeneral] + 3 * 64], 0);
}

TEST_P(History, SixtyFourthEntryDropsTheOldest) {
  std::vector<std::string> full;
  for (int i = 0; i < 64; ++i) full.push_back("e" + std::to_string(i));
  page.Set(kGeneral, full);
  auto run = Edit("", {"=new Enter"});
  std::vector<std::string> want(full.begin() + 1, full.end());
  want.push_back("new");
  EXPECT_EQ(run.after.Entries(kGeneral), want);
  // A duplicate in a full list: the others close up, the text goes last.
  run = Edit("", {"=e5 Enter"});
  want.assign(full.begin(), full.end());
  want.erase(want.begin() + 5);
  want.push_back("e5");
  EXPECT_EQ(run.after.Entries(kGeneral), want);
}

TEST_P(History, SearchTextInBothLists) {
  std::string text = std::string(31, 's') + kA + "ttttttt";
  ASSERT_EQ(text.size(), 40u);
  selector = 2;
  EXPECT_EQ(Edit("", {"=" + text, "Enter"}).after.Entries(kSearch), std::vector<std::string>{std::string(31, 's')});
  EXPECT_EQ(Edit("", {"=" + std::string(40, 'u') + " Enter"}).after.Entries(kSearch),
            std::vector<std::string>{std::string(32, 'u')});
  selector = 1;
  auto run = Edit("", {"=" + text, "Enter"});
  EXPECT_EQ(run.after.Entries(kGeneral), std::vector<std::string>{text});
  EXPECT_TRUE(run.after.Entries(kSearch).empty());
}

TEST_P(History, SelectorPicksTheList) {
  page.Set(kGeneral, {"general"});
  page.Set(kSearch, {"search"});
  EXPECT_EQ(Text("", {"Up"}), "general");
  selector = 2;
  EXPECT_EQ(Text("", {"Up"}), "search");
}

TEST_P(History, NothingStoredWithoutAcceptOrText) {
  page.Set(kGeneral, {"a"});
  EXPECT_EQ(Edit("", {"=new ESC"}).after.bytes, page.bytes);
  auto run = Edit("", {"=new Ctrl+C"});
  EXPECT_EQ(run.r.exit, 0);
  EXPECT_EQ(run.after.bytes, page.bytes);
  EXPECT_EQ(Edit("abc", {"Ctrl+Y Enter"}).after.bytes, page.bytes);
  // Not even in a full list, where storing would drop the oldest entry.
  std::vector<std::string> full;
  for (int i = 0; i < 64; ++i) full.push_back("e" + std::to_string(i));
  page.Set(kGeneral, full);
  EXPECT_EQ(Edit("", {"Enter"}).after.bytes, page.bytes);
}

INSTANTIATE_TEST_SUITE_P(Backends, History, testing::Values(Backend::kSimulated, Backend::kFile),
                         [](const testing::TestParamInfo<Backend>& i) {
                           return i.param == Backend::kFile ? "File" : "Simulated";
                         });

// Every way the page can be out of reach: the editor works without a
// history, and the page is neither read nor written.
TEST(HistoryUnavailable, EachFailure) {
  struct Case {
    const char* name;
    std::function<void(ko::sim::SimPlatform&)> setup;
  } cases[] = {
      {"NoDevice", [](auto& s) { s.RemoveEmsDevice(); }},
      {"DeviceIsAFile", [](auto& s) { s.EmsDeviceAsFile(); }},
      {"DeviceNotReady", [](auto& s) { s.SetEmsDeviceReady(false); }},
      {"StatusFails", [](auto& s) { s.FailEmsFunction(0x40, 0x80); }},
      {"NoPageFrame", [](auto& s) { s.FailEmsFunction(0x41, 0x80); }},
      {"MappingFails", [](auto& s) { s.FailEmsFunction(0x44, 0x8A); }},
      {"UnnamedHandleMet", [](auto& s) { s.FailEmsFunction(0x54, 0xA1); }},
      {"SearchFails", [](auto& s) { s.FailEmsFunction(0x54, 0x84); }},
  };
  for (const auto& k : cases) {
    EditorMachine m;
    m.sim.InstallEms();
    uint16_t h = m.sim.EmsAllocate("VANEHIS$", 1);
    Page page;
    page.Set(kGeneral, {"old"});
    m.sim.SetEmsPage(h, 0, page.bytes);
    k.setup(m.sim);
    EXPECT_EQ(m.Edit("abc", {"Up Down", "=d Enter"}).text, "abcd") << k.name;
    EXPECT_EQ(m.sim.EmsPage(h, 0), page.bytes) << k.name;
  }
}

TEST(HistoryUnavailable, NoManagerOrNoHandle) {
  EditorMachine bare;
  EXPECT_EQ(bare.Edit("abc", {"Up", "Down", "Enter"}).text, "abc");
  EditorMachine other;
  other.sim.InstallEms();
  uint16_t h = other.sim.EmsAllocate("VANEHIS", 1);
  Page page;
  page.Set(kGeneral, {"old"});
  other.sim.SetEmsPage(h, 0, page.bytes);
  EXPECT_EQ(other.Edit("abc", {"Up", "Enter"}).text, "abc");
  EXPECT_EQ(other.sim.EmsPage(h, 0), page.bytes);
}

TEST(HistoryOpen, MapsPageZeroOfTheHandle) {
  EditorMachine m;
  m.sim.InstallEms(0xC800);
  m.sim.EmsAllocate("FIRST", 1);
  uint16_t h = m.sim.EmsAllocate("VANEHIS$", 3);
  m.sim.SetEmsPage(h, 0, std::string(16384, 'Z'));
  ko::FarPtr frame;
  int16_t r = -2;
  m.sim.Run([&] { r = ko::OpenHistory(*m.c, &frame); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(frame, ko::FarPtr(0xC800, 0));
  EXPECT_EQ(m.sim.Memory()[0xC8000 + 100], 'Z');
}

}  // namespace
