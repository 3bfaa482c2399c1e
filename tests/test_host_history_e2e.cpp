// The shared history of the host edition in a real terminal: what one run
// of `launcher kojrun` accepted is recalled with Up in the next, a full
// list drops its oldest entry, and two runs at once leave a whole page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_terminal_e2e_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;

enum : size_t { kPage = 16384, kSearchList = 16, kSearchSlot = 33, kSlots = 64 };

std::vector<std::string> SearchEntries(const std::string& page) {
  std::vector<std::string> out;
  for (size_t i = 0; i < kSlots && page.size() == kPage && page[kSearchList + i * kSearchSlot]; ++i) {
    std::string slot = page.substr(kSearchList + i * kSearchSlot, kSearchSlot);
    out.push_back(slot.substr(0, slot.find('\0')));
  }
  return out;
}

class HistoryE2e : public TmuxFixture {
 protected:
  std::string PageFile() { return root / "state/kojrun/history.page"; }
  std::string Env() { return "KO_HISTORY_FILE=" + ShellQuote(PageFile()); }
  // The search field's row of the box.
  std::string Field(const std::string& pane = "") {
    std::string box = Box(Screen(pane));
    size_t row = box.find('\n', box.find('\n', box.find('\n') + 1) + 1) + 1;
    return box.substr(row, box.find('\n', row) - row);
  }
  // Waits until the search field shows text (and nothing else).
  void WaitForField(const std::string& text, const std::string& pane = "") {
    std::string want = Row(text, int(text.size()));
    for (int i = 0; i < 300 && Field(pane) != want; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Field(pane), want) << Screen(pane);
  }
};

TEST_F(HistoryE2e, TextAcceptedInOneRunIsRecalledInTheNext) {
  Start("--print", Env(), "", 2);
  WaitForScreen(kSearchTitle);
  Type("first");
  WaitForField("first");
  Keys("C-n");
  EXPECT_EQ(WaitForEnd(1), 0);
  EXPECT_EQ(SearchEntries(HostFile(PageFile())), std::vector<std::string>{"first"});
  WaitForScreen(kSearchTitle);
  WaitForField("");
  Keys("Up");
  WaitForField("first");
  Keys("Escape");
  EXPECT_EQ(WaitForEnd(2), 0);
  EXPECT_EQ(HostFile(PageFile()).size(), size_t(kPage));
}

TEST_F(HistoryE2e, AFullListDropsItsOldestEntry) {
  std::string page(kPage, '\0');
  std::vector<std::string> full;
  for (size_t i = 0; i < kSlots; ++i) {
    full.push_back("e" + std::to_string(i));
    page.replace(kSearchList + i * kSearchSlot, full.back().size(), full.back());
  }
  PutHostFile(PageFile(), page);
  Start("--print", Env(), "", 2);
  WaitForScreen(kSearchTitle);
  Type("new");
  WaitForField("new");
  Keys("C-n");
  EXPECT_EQ(WaitForEnd(1), 0);
  std::vector<std::string> want(full.begin() + 1, full.end());
  want.push_back("new");
  EXPECT_EQ(SearchEntries(HostFile(PageFile())), want);
  // Up: the newest, then the one before; Down past the newest gives the
  // empty text, and once more the oldest that is left.
  WaitForScreen(kSearchTitle);
  Keys("Up");
  WaitForField("new");
  Keys("Up");
  WaitForField("e63");
  Keys("Down Down");
  WaitForField("");
  Keys("Down");
  WaitForField("e1");
  Keys("Escape");
  EXPECT_EQ(WaitForEnd(2), 0);
}

// Both dialogs are open before either stores: each run stores its own
// text into the page it mapped, the one that stores last stands whole.
TEST_F(HistoryE2e, TwoRunsAtOnceLeaveAWholePage) {
  Start("--print", Env(), "", 1, "");
  Start("--print", Env(), "", 1, "B");
  WaitForScreen(kSearchTitle);
  WaitForScreen(kSearchTitle, "B");
  Type("alpha");
  Type("beta", "B");
  WaitForField("alpha");
  WaitForField("beta", "B");
  Keys("C-n");
  EXPECT_EQ(WaitForEnd(1), 0);
  Keys("C-n", "B");
  EXPECT_EQ(WaitForEnd(1, "B"), 0);
  std::string page = HostFile(PageFile());
  ASSERT_EQ(page.size(), size_t(kPage));
  EXPECT_EQ(SearchEntries(page), std::vector<std::string>{"beta"});
  EXPECT_EQ(page.substr(kSearchList + kSearchSlot), std::string(kPage - kSearchList - kSearchSlot, '\0'));
}

}  // namespace
}  // namespace ko::test
