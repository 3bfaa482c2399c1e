// A tag file and a jump line through the whole jump: index, selection,
// parsing, the jump command and the hand-off, on a simulated machine.
// Input: a flag byte (bit 0 the tag file is read-only, bits 1-2 filler in
// front of the text: none, line feeds, one long line, escape lines, bit 3
// DOS reports the Shift-JIS lead bytes, as on a PC-9800), the
// jump line (16 bits), the filler's size (16 bits), then the tag text.
#include <sys/stat.h>

#include "fuzz/support.h"
#include "platform/sjis.h"

using namespace ko::fuzz;

namespace {

// Every word of the record's command text (the names among them) ends on a
// whole character: no lead byte stands last without its second byte.
bool NoLoneLeadByte(const std::string& area) {
  const std::string text = area.substr(4, uint8_t(area[0]) - 3);
  bool lead = false;
  for (char ch : text) {
    uint8_t b = uint8_t(ch);
    if (lead && b == ' ') return false;
    lead = !lead && ko::IsLeadByte(b);
  }
  return !lead;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  uint8_t flags = in.Byte();
  uint16_t line = in.U16();
  uint16_t fill = in.U16();
  std::string tag;
  switch ((flags >> 1) & 3) {
    case 1:
      tag.assign(fill % 9000, '\n');
      break;
    case 2:
      tag.assign(fill, 'x'), tag += '\n';
      break;
    case 3:
      for (uint16_t i = 0; i < fill % 600; ++i) tag += "\x1b[7;33m  12: hit\x1b[m\r\n";
      break;
  }
  tag += in.Rest();

  MachineLease lease;
  JumpMachine& m = *lease;
  m.PutTag(tag);
  const bool read_only = flags & 1;
  if (read_only) chmod(m.tag_path.c_str(), 0444);
  const bool pairs = flags & 8;
  m.sim.SetDbcsLeadRangeCount(pairs ? 2 : 0);

  int exit = m.Kojrun({"FUZZ.TAG", std::to_string(line)});
  const std::string area = m.Area();
  Require(exit == 0 || exit == 1, "the run ends with 0 or 1", std::to_string(exit));
  if (exit == 0) {
    Require(SingleCommandArea(area), "a successful jump leaves one well-formed record", area);
    Require(NoLoneLeadByte(area), "no handed-off name holds a lone lead byte", area);
    Require(SafeCommandText(CommandText(area), pairs), "no name that would change the command is handed off", area);
  } else {
    Require(area == std::string(JumpMachine::kAreaSize, '\xEE'), "a failed jump leaves the area untouched", area);
  }

  const std::string after = HostFile(m.tag_path);
  std::string why;
  Require(AllowedTagChange(tag, after, &why), "the tag file changes only by the fix-up and a mark", why);
  if (read_only) Require(after == tag, "a read-only tag file is not written");
  uint16_t date, time;
  StampOf(m.tag_path, &date, &time);
  Require(date == kFuzzDate && time == kFuzzTime, "the tag file keeps its date and time");
  Require(m.sim.FarBlocksInUse() == 0 && m.sim.InvalidFarFrees() == 0, "TagIndex is freed once");

  std::vector<uint32_t> starts = LineStarts(tag);
  std::string cache;
  if (starts.size() - 1 >= 8192) {
    Require(exit == 1 && !ReadHostFile(m.cache_path, &cache), "the line limit stops the run before the cache");
  } else if (line != 0) {
    cache = HostFile(m.cache_path);
    Require(ko::test::CacheLayout(cache) == CacheBytes("FUZZ.TAG", kFuzzDate, kFuzzTime, SectionedOf(tag), starts),
            "the cache holds the index of the tag file as it was read", cache.substr(0, 80));
  }
  return 0;
}
