// The search dialog of KOJRUN.EXE in DOSBox, driven by keys that the test
// driver feeds through the BIOS keyboard; the chain it leaves in the
// launcher's area; the shared history in the EMS page "VANEHIS$". DOSBox's
// console does not answer "\e[6n", so the windows open where the BIOS
// cursor is.
#include <string>
#include <vector>

#include "base/messages.h"
#include "support/cp932.h"
#include "test_dos_support.h"

namespace ko::test {
namespace {

using DosDialog = DosTest;
using Records = std::vector<std::string>;

const char kTagFile[] = "C:\\TMP\\KOTMP.TAG";

bool ScreenShows(const std::string& screen, std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  for (const std::string& row : ScreenRows(screen))
    if (row.find(text) != std::string::npos) return true;
  return false;
}

void SetUpJumper(DosBox& box) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
}

TEST_F(DosDialog, ScriptedKeysLeaveTheChainInTheArea) {
  SetUpJumper(box);
  box.Put("K.BIN", TypedKeys("foo") + KeyScript({kKeyEnter}) + TypedKeys("*.C") + KeyScript({kKeyEnter, kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP", "KODRV -a AREA.BIN -k K.BIN -r REP.TXT -s SCR.BIN C:\\KOJRUN.EXE"});
  DriverReport rep = ParseReport(box.Get("REP.TXT"));
  EXPECT_EQ(rep.exit, 0);
  EXPECT_EQ(rep.keys_left, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")),
            (Records{"/c ko /e0sun3q \"foo\" *.C", std::string("/c KOJRUN ") + kTagFile + " 1",
                     std::string("/c VANE ") + kTagFile + " -J1"}));
  // Each window opens over the one before: the last one stays on screen.
  std::string screen = box.Get("SCR.BIN");
  EXPECT_TRUE(ScreenShows(screen, ToCp932("起動オプション")));
  EXPECT_TRUE(ScreenShows(screen, "KO /e0sun3q"));
}

// PgDn goes back from the search text to the options, Tab forward again to
// the search text; the FAST switch is not needed for Enter on the options.
TEST_F(DosDialog, FieldKeysMoveBetweenTheFields) {
  SetUpJumper(box);
  box.Put("K.BIN", KeyScript({0x5100}) + TypedKeys(" /x") + KeyScript({kKeyTab}) + TypedKeys("bar") +
                       KeyScript({kKeyTab, kKeyEnter, kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP", "KODRV -a AREA.BIN -k K.BIN -r REP.TXT C:\\KOJRUN.EXE"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  Records records = AreaRecords(box.Get("AREA.BIN"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], "/c ko /e0sun3q /x \"bar\" *.*");
}

TEST_F(DosDialog, EscEndsWithoutTouchingTheArea) {
  SetUpJumper(box);
  box.Put("K.BIN", TypedKeys("foo") + KeyScript({kKeyEsc}));
  RunDos({"KODRV -a AREA.BIN -k K.BIN -r REP.TXT C:\\KOJRUN.EXE"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(box.Get("AREA.BIN"), std::string(192, '\xEE'));
}

// A history page as VANE leaves it: the search-string list (offset 16, 64
// slots of 33 bytes) and the general list (offset 2128, 64 slots of 64).
class HistoryPage {
 public:
  HistoryPage() : bytes_(16384, '\xA5') {
    for (int i = 0; i < 64; ++i) {
      bytes_[kSearch + i * 33] = 0;
      bytes_[kGeneral + i * 64] = 0;
    }
  }
  explicit HistoryPage(std::string bytes) : bytes_(std::move(bytes)) {}
  void Put(bool search, int slot, const std::string& text) {
    bytes_.replace(Slot(search, slot), text.size() + 1, text + '\0');
  }
  Records List(bool search) const {
    Records r;
    for (int i = 0; i < 64 && bytes_[Slot(search, i)]; ++i) r.push_back(bytes_.substr(Slot(search, i)).c_str());
    return r;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  enum { kSearch = 16, kGeneral = 2128 };
  static size_t Slot(bool search, int i) { return search ? kSearch + i * 33 : kGeneral + i * 64; }
  std::string bytes_;
};

// Up Up recalls the older search string, which Enter stores as the newest;
// the texts accepted in the other two fields go to the general list.
TEST_F(DosDialog, HistoryRecallsAndStoresThroughTheEmsPage) {
  SetUpJumper(box);
  HistoryPage page;
  page.Put(true, 0, "oldsearch");
  page.Put(true, 1, "newest");
  page.Put(false, 0, "*.H");
  box.Put("EMS.BIN", page.Bytes());
  box.Put("K.BIN", KeyScript({kKeyUp, kKeyUp, kKeyEnter}) + TypedKeys("*.TXT") + KeyScript({kKeyEnter, kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP", "KODRV -a AREA.BIN -k K.BIN -r REP.TXT -e EMS.BIN EMSOUT.BIN C:\\KOJRUN.EXE"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  Records records = AreaRecords(box.Get("AREA.BIN"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], "/c ko /e0sun3q \"oldsearch\" *.TXT");

  HistoryPage after(box.Get("EMSOUT.BIN"));
  EXPECT_EQ(after.List(true), (Records{"newest", "oldsearch"}));
  EXPECT_EQ(after.List(false), (Records{"*.H", "*.TXT", "KO /e0sun3q"}));
  // What lies outside the two lists is never touched.
  EXPECT_EQ(after.Bytes().substr(0, 16), page.Bytes().substr(0, 16));
  EXPECT_EQ(after.Bytes().substr(6224), page.Bytes().substr(6224));
}

// Without the handle the editor works without a history: Up does nothing.
TEST_F(DosDialog, NoHistoryWithoutTheHandle) {
  SetUpJumper(box);
  box.Put("K.BIN", KeyScript({kKeyUp}) + TypedKeys("x") + KeyScript({kKeyEnter, kKeyEnter, kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP", "KODRV -a AREA.BIN -k K.BIN -r REP.TXT C:\\KOJRUN.EXE"});
  Records records = AreaRecords(box.Get("AREA.BIN"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], "/c ko /e0sun3q \"x\" *.*");
}

}  // namespace
}  // namespace ko::test
