// LookupCommand under faults of the simulated machine's files: a KOJ.CFG
// that fails to read counts as missing, so the built-in table answers and
// nothing of a half-read table is used.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lineinput/command_table.h"
#include "test_line_editor_support.h"

namespace {

std::string Lookup(edit_test::EditorMachine& m, const char* key) {
  char out[ko::kCommandSize];
  std::memset(out, 0x55, sizeof out);
  EXPECT_EQ(m.sim.Run([&] { ko::LookupCommand(*m.c, key, out); }), -1);
  return out;
}

TEST(CommandTableFaults, TableThatFailsToReadCountsAsMissing) {
  // Long enough for several reads: the second one fails.
  const std::string cfg = std::string(200, ' ') + "\r\n.f01.\tMINE\r\n.f02.\tOWN %s\r\n";
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    edit_test::EditorMachine m;
    m.sim.PutFile("C:\\BIN\\KOJ.CFG", cfg);
    m.sim.faults.FailCall(ko::sim::FileOp::kRead, "KOJ.CFG", nth);
    EXPECT_EQ(Lookup(m, ".f01."), "SIFTR -n -u -i -jf -s7");
    EXPECT_EQ(m.sim.faults.Injected(), 1);
    // Read afresh at the next lookup, the file answers again.
    EXPECT_EQ(Lookup(m, ".f02."), "OWN vane");
  }
}

}  // namespace
