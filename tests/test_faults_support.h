// The tag jump under an injected fault, then once more without it: the
// first run's result, what it left in the area and the tag file, and the
// jump that follows.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/cp932.h"
#include "support/tag_jump_sim.h"

namespace ko::test {

inline const char kFaultTag[] = "C:\\WORK\\RESULT.TAG";
inline const char kFaultCache[] = "C:\\TMP\\RESULT.KOJ";

// A message as the program writes it, from its readable text: Shift-JIS,
// the path for "%s", CR LF for "\n".
inline std::string Message(const std::string& text, const std::string& path = "") {
  std::string s = ToCp932(text);
  size_t at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, path);
  std::string out;
  for (char ch : s) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

struct FaultCase {
  const char* name;
  std::string tag;
  std::function<void(sim::SimPlatform&)> inject;
  int exit;
  std::string message;  // in the standard error stream; empty: none expected
  std::string tag_after;
  const char* command;  // the command of the jump to line 2, with and without the fault
};

class FaultJump : public JumpSim {
 protected:
  // A cache that carries the tag file's stamp holds the index of the whole
  // tag file as it was read: its line count, Sectioned and every line start.
  void ExpectNoFalseCache(const std::string& tag) {
    if (!sim.FileExists(kFaultCache)) return;
    const std::string cache = sim.GetFile(kFaultCache);
    CacheFields f;
    if (!ReadCache(cache, &f) || f.date != kStamp.date || f.time != kStamp.time) return;
    const std::vector<uint32_t> starts = LineStarts(tag);
    ASSERT_EQ(cache.size(), kCacheEntriesAt + 4 * starts.size()) << "a cache that looks valid is complete";
    EXPECT_EQ(f.line_count, starts.size() - 1);
    // The tags of these tests hold no escape sequence in a separator line.
    uint16_t sectioned = 0;
    for (size_t k = 1; k < starts.size() && k <= 16; ++k)
      if (tag.compare(starts[k], 18, "----------------- ") == 0) sectioned = 1;
    EXPECT_EQ(f.sectioned, sectioned) << "Sectioned";
    EXPECT_EQ(f.entries, starts);
  }

  // The jump to line 2 with the fault: a clear result, the tag file whole
  // and its stamp kept; then without it: the jump goes where it should.
  void Check(const FaultCase& k) {
    SCOPED_TRACE(k.name);
    PutTag(kFaultTag, k.tag);
    sim.faults.Clear();
    k.inject(sim);
    EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), k.exit);
    if (k.exit == 0)
      EXPECT_EQ(Command(), k.command);
    else
      EXPECT_TRUE(AreaUntouched());
    if (!k.message.empty()) EXPECT_NE(sim.Stderr().find(k.message), std::string::npos) << sim.Stderr();
    EXPECT_EQ(sim.GetFile(kFaultTag), k.tag_after);
    EXPECT_EQ(StampOf(kFaultTag), kStamp);
    EXPECT_EQ(sim.FarBlocksInUse(), 0);
    ExpectNoFalseCache(k.tag);

    sim.faults.Clear();
    sim.FailFarAlloc(false);
    EXPECT_EQ(Kojrun({"RESULT.TAG", "2"}), 0) << "the jump after the fault";
    EXPECT_EQ(Command(), k.command);
    EXPECT_EQ(StampOf(kFaultTag), kStamp);
  }
};

}  // namespace ko::test
