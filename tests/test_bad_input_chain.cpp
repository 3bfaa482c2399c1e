// A finding of the command chain's fuzz target, kept as a regression test:
// a line feed inside any text of the chain (the file specification or the
// first argument from the command line, DirTool from TREKIT or PATH,
// StartDir, TempDir) would end its line early and hand the launcher a
// command of its own. The chain is refused instead, the list untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/context.h"
#include "platform/sim/sim_platform.h"
#include "search/command_chain.h"

namespace {

struct Case {
  const char* name;
  const char* search;
  const char* files;
  const char* dir_tool;
  const char* start_dir;
  const char* temp_tag;
  const char* first;
};

TEST(BadInputChain, LineFeedInATextIsRefused) {
  const Case cases[] = {
      {"first argument", "", "", "", "C:\\WORK\\", "C:\\TMP\\KOTMP.TAG", "FOO.C\nDEL *.*"},
      {"file specification", "x", "A.C\nDEL *.*", "", "C:\\WORK\\", "C:\\TMP\\KOTMP.TAG", ""},
      {"directory tool", "x", "", "GODIR\nDEL *.*", "C:\\WORK\\", "C:\\TMP\\KOTMP.TAG", ""},
      {"start directory", "x", "", "GODIR", "C:\\A\nB\\", "C:\\TMP\\KOTMP.TAG", ""},
      {"temporary directory", "x", "", "", "C:\\WORK\\", "C:\\T\nDEL\\KOTMP.TAG", ""},
      {"search text", "a\nb", "", "", "C:\\WORK\\", "C:\\TMP\\KOTMP.TAG", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ko::sim::SimPlatform sim;
    auto c = std::make_unique<ko::Ctx>();
    memset(c.get(), 0, sizeof(ko::Ctx));
    c->platform = &sim;
    strcpy(c->settings.StartDir, k.start_dir);
    strcpy(c->settings.TempTagFile, k.temp_tag);
    strcpy(c->settings.FirstArgument, k.first);
    c->settings.PlumyFlag = 1;
    uint8_t list[ko::kCommandListSize];
    memset(list, 0xAA, sizeof list);
    EXPECT_EQ(ko::BuildCommandList(*c, k.search, k.files, "KO /e0sun3q", k.dir_tool, list), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(list), sizeof list), std::string(sizeof list, '\xAA'));
  }
}

}  // namespace
