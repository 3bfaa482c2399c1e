// The host edition's search launcher as a user runs it: build/kojrun -EXE
// through build/launcher --hex, the list read back from the area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_edition.h"
#include "test_host_support.h"
#include "test_search_support.h"

namespace ko::test {
namespace {

using host::test::PutHostFile;
using search_test::Records;

class E2eSearch : public testing::Test {
 protected:
  host::test::TempFolder root;

  void SetUp() override { std::filesystem::create_directories(root / "TMP"); }

  // The records left in the area, and the bytes behind them.
  Records Search(std::vector<std::string> args, int* exit) {
    args.insert(args.begin(), {"--hex", std::string(KO_BUILD_DIR) + "/kojrun"});
    HostResult r = RunHostEdition(root.path(), "launcher", args, {"TMP=C:\\TMP", "PATH=/usr/bin:/bin"});
    *exit = r.exit;
    size_t dump = r.out.find("0080: ");
    area = AreaFromHexDump(dump == std::string::npos ? "" : r.out.substr(dump));
    if (area.size() != 192) return {"<no area>"};
    return search_test::ReadList(reinterpret_cast<const uint8_t*>(area.data()), area.size());
  }
  std::string area;
};

TEST_F(E2eSearch, ExeLeavesTheChainForTheTarget) {
  int exit = -1;
  EXPECT_EQ(
      Search({"-EXE", "-E", "main", "*.C"}, &exit),
      (Records{"/c ko /e0sun3q \"main\" C:\\*.C", "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}));
  EXPECT_EQ(exit, 0);
  // All 192 bytes are the list's: zero after the end record.
  size_t end = area.find('\0');
  EXPECT_EQ(area.substr(end), std::string(192 - end, '\0'));
}

TEST_F(E2eSearch, DirectoryToolInTheCurrentDirectory) {
  PutHostFile(root / "GODIR.EXE", "MZ");
  int exit = -1;
  EXPECT_EQ(Search({"-EXE"}, &exit), (Records{"/c GODIR.EXE ", "/c ko /e0sun3q /i  *.*", "/c GODIR.EXE C:\\",
                                              "/c KOJRUN C:\\TMP\\KOTMP.TAG 1", "/c VANE C:\\TMP\\KOTMP.TAG -J1"}));
  EXPECT_EQ(exit, 0);
}

TEST_F(E2eSearch, ChainTooLongForTheAreaLeavesItUntouched) {
  int exit = -1;
  Records r = Search({"-EXE", "-E", std::string(70, 's'), "C:\\" + std::string(60, 'F') + "\\*.C"}, &exit);
  EXPECT_EQ(exit, 1);
  EXPECT_EQ(area, std::string(192, '\xEE'));
}

}  // namespace
}  // namespace ko::test
