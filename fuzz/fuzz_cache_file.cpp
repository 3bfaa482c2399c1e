// A cache file of any content beside a tag file. The jump either uses the
// cache (and leaves it as it was) or rebuilds it; a rebuilt cache is the
// index of the tag file, and the run then does exactly what a run without
// any cache does. A cache that is used hands off a whole line of the file:
// the line its entries give the jump begins after a line feed and ends at
// the next entry with its only line feed; without sections the run is then
// the run without a cache at that line of the file.
// The run without a cache depends only on the tag text and the line, so the
// last few such runs are kept and compared again instead of being rerun.
// Input: a flag byte (bit 0: the cache's date and time are made the tag
// file's; bit 1: its key too, so that it is taken as valid), the jump line
// (16 bits), the cache's size (16 bits) and bytes, then the tag text.
#include <map>
#include <utility>

#include "fuzz/support.h"

using namespace ko::fuzz;

namespace {

struct Outcome {
  int exit;
  std::string area, tag, cache;
};

Outcome Jump(const std::string& tag, const std::string* cache, uint16_t line) {
  MachineLease lease;
  JumpMachine& m = *lease;
  m.PutTag(tag);
  if (cache) WriteHostFile(m.cache_path, *cache);
  Outcome o;
  o.exit = m.Kojrun({"FUZZ.TAG", std::to_string(line)});
  o.area = m.Area();
  o.tag = HostFile(m.tag_path);
  if (!ReadHostFile(m.cache_path, &o.cache)) o.cache = "<none>";
  uint16_t date, time;
  StampOf(m.tag_path, &date, &time);
  Require(date == kFuzzDate && time == kFuzzTime, "the tag file keeps its date and time");
  Require(m.sim.FarBlocksInUse() == 0 && m.sim.InvalidFarFrees() == 0, "TagIndex is freed once");
  Require(o.exit == 0 || o.exit == 1, "the run ends with 0 or 1", std::to_string(o.exit));
  Require(o.exit == 0
              ? SingleCommandArea(o.area) && SafeCommandText(CommandText(o.area), m.sim.DbcsLeadRangeCount() != 0)
              : o.area == std::string(JumpMachine::kAreaSize, '\xEE'),
          "the area holds one safe record after success and is untouched after failure", o.area);
  std::string why;
  Require(AllowedTagChange(tag, o.tag, &why), "the tag file changes only by the fix-up and a mark", why);
  return o;
}

// The run without a cache for tag and line, run once and then remembered
// (up to kRemembered runs; the mutator mostly changes one part at a time).
const Outcome& JumpWithoutCache(const std::string& tag, uint16_t line) {
  enum { kRemembered = 64 };
  static std::map<std::pair<std::string, uint16_t>, Outcome> runs;
  auto key = std::make_pair(tag, line);
  auto it = runs.find(key);
  if (it != runs.end()) return it->second;
  if (runs.size() >= kRemembered) runs.clear();
  return runs.emplace(std::move(key), Jump(tag, nullptr, line)).first->second;
}

// The line the jump takes from a cache's entries: the first at or after
// line that holds more than a line end; 0 when there is none.
uint16_t EntryLineOf(const std::vector<uint32_t>& e, uint16_t count, uint16_t line) {
  for (uint32_t n = line; n < count && n + 1 < e.size(); ++n)
    if (e[n + 1] - e[n] > 2) return uint16_t(n);
  return 0;
}

// Whether bytes [start, end) of text are one whole line of it.
bool WholeLine(const std::string& text, uint32_t start, uint32_t end) {
  if (end <= start || end > text.size() || (start && text[start - 1] != '\n')) return false;
  return text.find('\n', start) == end - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  uint8_t flags = in.Byte();
  uint16_t line = uint16_t(in.U16() % 9000 + 1);
  std::string cache = in.Text(in.U16());
  std::string tag = in.Rest();
  if (flags & 2) {
    // The tag file as a jump leaves it (its fix-up made), and its key.
    tag = std::string(JumpWithoutCache(tag, line).tag);
    cache = ko::test::WithKeyOf(cache, std::string(JumpWithoutCache(tag, line).cache));
  }
  if ((flags & 1) && cache.size() >= 60) {
    const char stamp[4] = {char(kFuzzDate & 0xFF), char(kFuzzDate >> 8), char(kFuzzTime & 0xFF), char(kFuzzTime >> 8)};
    cache.replace(56, 4, stamp, 4);
  }

  Outcome with = Jump(tag, &cache, line);
  if (with.cache == cache) {
    // The cache was used (or the run stopped before it).
    ko::test::CacheFields f;
    if (with.exit != 0 || !ko::test::ReadCache(cache, &f)) return 0;
    uint16_t n = EntryLineOf(f.entries, f.line_count, line);
    Require(n != 0 && WholeLine(with.tag, f.entries[n], f.entries[n + 1]),
            "a cache that is used gives the jump a whole line of the file", with.area);
    if (f.sectioned || SectionedOf(tag)) return 0;
    uint32_t real = 1;
    for (uint32_t i = 0; i < f.entries[n]; ++i) real += with.tag[i] == '\n';
    const Outcome& at = JumpWithoutCache(tag, uint16_t(real));
    Require(with.area == at.area && with.tag == at.tag, "a used cache jumps as the file's own line does",
            with.area + " / " + at.area);
    return 0;
  }
  const std::string fresh = CacheBytes("FUZZ.TAG", kFuzzDate, kFuzzTime, SectionedOf(tag), LineStarts(tag));
  Require(ko::test::CacheLayout(with.cache) == fresh, "a cache that was not used is rebuilt from the tag file",
          with.cache.substr(0, 80));
  const Outcome& without = JumpWithoutCache(tag, line);
  Require(with.exit == without.exit && with.area == without.area && with.tag == without.tag,
          "a rebuilt cache gives the run that no cache gives", with.area + " / " + without.area);
  return 0;
}
