// KO.CFG of any content against KO.EXE and KOJRUN.EXE of several forms: a
// file changes only inside the value slots of the 612 bytes of its colour
// block, each changed slot holds a value of 1 to 6 characters from KO.CFG
// and its NUL, and the file keeps its size, date and time.
// Input: a flag byte (bits 0-1 KO.EXE: block at 0x900A, no block, cut
// inside the block, missing; bits 2-3 KOJRUN.EXE: block at 0xA90A, at
// 0xD490, cut inside the block, missing), then KO.CFG.
#include "customizer/kotune.h"
#include "fuzz/support.h"
#include "support/exe_fixtures.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

struct Exe {
  const char* dos;
  std::string bytes;  // empty: no such file
  uint32_t block;     // 0: no block to patch
};

Exe MakeForm(const char* dos, uint32_t at, uint32_t fallback, int form, uint32_t seed) {
  switch (form) {
    case 0:
      return {dos, test::MakeExe(68000, {at}, seed), at};
    case 1:
      return fallback ? Exe{dos, test::MakeExe(68000, {fallback}, seed), fallback}
                      : Exe{dos, test::MakeExe(66000, {}, seed), 0};
    case 2:
      return {dos, test::MakeExe(at + 300, {at}, seed), 0};
  }
  return {dos, "", 0};
}

void CheckExe(sim::SimPlatform& sim, const Exe& e, const std::string& cfg) {
  if (e.bytes.empty()) {
    Require(!sim.FileExists(e.dos), "a missing executable is not created");
    return;
  }
  const std::string after = sim.GetFile(e.dos);
  Require(after.size() == e.bytes.size(), "an executable keeps its size");
  uint16_t date, time;
  StampOf(sim.HostPath(e.dos), &date, &time);
  Require(date == kFuzzDate && time == kFuzzTime, "an executable keeps its date and time");
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == e.bytes[i]) continue;
    Require(e.block && i >= e.block + 27 && i < e.block + kColorPatchSize && (i - e.block - 27) % 17 < 7,
            "only value slots of the block change", std::to_string(i));
  }
  if (!e.block) return;
  for (uint32_t item = 1; item <= kColorItems; ++item) {
    uint32_t at = e.block + 27 + 17 * (item - 1);
    std::string slot = after.substr(at, 7), old = e.bytes.substr(at, 7);
    if (slot == old) continue;
    size_t n = slot.find('\0');
    Require(n >= 1 && n <= 6, "a new value has 1 to 6 characters and its NUL", slot);
    Require(slot.compare(n + 1, 6 - n, old, n + 1, 6 - n) == 0, "the rest of a slot keeps its bytes", slot);
    Require(cfg.find(slot.substr(0, n)) != std::string::npos, "a new value comes from KO.CFG", slot);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  uint8_t flags = in.Byte();
  const std::string cfg = in.Rest();
  Exe exes[2] = {MakeForm("C:\\BIN\\KO.EXE", test::kKoBlockAt, 0, flags & 3, 1),
                 MakeForm("C:\\BIN\\KOJRUN.EXE", test::kKojrunBlockAt, test::kKojrunFallbackAt, (flags >> 2) & 3, 2)};
  sim::SimPlatform sim;
  sim.PutFile("C:\\BIN\\KO.CFG", cfg);
  for (const Exe& e : exes) {
    if (e.bytes.empty()) continue;
    sim.PutFile(e.dos, e.bytes);
    SetStamp(sim.HostPath(e.dos), kFuzzDate, kFuzzTime);
  }
  char arg0[] = "C:\\BIN\\KOTUNE.EXE";
  char* argv[] = {arg0, nullptr};
  int exit = sim.Run([&] { throw sim::SimExit{KotuneEntry(sim, 1, argv)}; });
  Require(exit == 0, "KOTUNE ends with 0 when KO.CFG is there", std::to_string(exit));
  for (const Exe& e : exes) CheckExe(sim, e, cfg.substr(0, kConfigSize));
  return 0;
}
