// The command chain from three texts and the environment (DirTool,
// StartDir, TempDir, the PLUMY flag and FirstArgument): either a command
// list of well-formed records that fits the 192 bytes, zero behind its end
// record, or a refusal that leaves the list untouched (always for a text
// that holds a line end).
// Input: a flag byte (bit 0 PLUMY, bit 1 the file specification names a
// file whose bytes are the rest of the input), then search text, files,
// options, DirTool, StartDir, TempDir and FirstArgument, each ended by a
// zero byte, then the rest.
#include <cstring>
#include <memory>

#include "fuzz/support.h"
#include "base/settings.h"
#include "search/command_chain.h"
#include "search/dir_tool.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

// The records of a list, or an empty vector when it is not well-formed.
std::vector<std::string> Records(const uint8_t* list) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < kCommandListSize && list[i]) {
    size_t n = list[i];
    if (i + 1 + n >= kCommandListSize || memchr(list + i + 1, 0, n)) return {};
    r.emplace_back(reinterpret_cast<const char*>(list + i + 1), n);
    i += 1 + n;
  }
  if (i >= kCommandListSize) return {};
  for (size_t k = i; k < kCommandListSize; ++k)
    if (list[k]) return {};
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  const uint8_t flags = in.Byte();
  const std::string search = in.Text(76, 0);
  std::string files = in.Text(76, 0);
  const std::string options = in.Text(76, 0);
  const std::string dir_tool = in.Text(kDirToolSize - 1, 0);
  const std::string start = in.Text(kPathSize - 1, 0);
  const std::string temp = in.Text(kPathSize - 1, 0);
  const std::string first = in.Text(kTextSize - 1, 0);

  sim::SimPlatform sim;
  if (flags & 2) {
    sim.PutFile("C:\\WORK\\DATA.BIN", in.Rest());
    files = "C:\\WORK\\DATA.BIN";
  }
  auto c = std::make_unique<Ctx>();
  memset(c.get(), 0, sizeof(Ctx));
  c->platform = &sim;
  strcpy(c->settings.StartDir, start.c_str());
  strcpy(c->settings.TempDir, temp.c_str());
  strcpy(c->settings.TempTagFile, (temp + "KOTMP.TAG").c_str());
  strcpy(c->settings.FirstArgument, first.c_str());
  c->settings.PlumyFlag = flags & 1;

  uint8_t list[kCommandListSize];
  memset(list, 0xEE, sizeof list);
  int16_t r = -1;
  int exit = sim.Run(
      [&] { r = BuildCommandList(*c, search.c_str(), files.c_str(), options.c_str(), dir_tool.c_str(), list); });
  Require(exit == -1, "building the chain returns", std::to_string(exit));
  Require(r == 0 || r == 1, "the chain is built or refused", std::to_string(r));
  const std::string raw(reinterpret_cast<char*>(list), sizeof list);
  // A line end inside a text would split its line into a further command.
  const std::string texts = search + files + options + dir_tool + start + temp + (c->settings.PlumyFlag ? first : "");
  if (texts.find_first_of("\r\n") != std::string::npos) Require(r == 1, "a text holding a line end is refused");
  if (r == 1) {
    Require(raw == std::string(sizeof list, '\xEE'), "a refused chain leaves the list untouched", raw);
    return 0;
  }
  std::vector<std::string> rec = Records(list);
  Require(rec.size() >= 3, "the list holds well-formed records, zero behind the end record", raw);
  for (const std::string& s : rec) Require(s.compare(0, 3, "/c ") == 0, "every record begins with /c", s);
  size_t jump = rec.size() - (c->settings.PlumyFlag && first[0] ? 3 : 2);
  Require(rec[jump].compare(0, 10, "/c KOJRUN ") == 0 && rec[jump].size() > 12 &&
              rec[jump].compare(rec[jump].size() - 2, 2, " 1") == 0,
          "the jumper runs on entry 1", rec[jump]);
  const std::string tag = rec[jump].substr(10, rec[jump].size() - 12);
  Require(rec[jump + 1] == "/c VANE " + tag + " -J1", "the editor opens the tag file", rec[jump + 1]);
  if (jump + 2 < rec.size()) Require(rec[jump + 2] == "/c PORTO " + first, "PORTO runs on the first argument");
  return 0;
}
