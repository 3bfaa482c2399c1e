// The shared history page with its slots damaged arbitrarily, and keys into
// the line editor. Nothing outside page offsets 16 to 6223 is read or
// written, and the page afterwards is exactly what the history's rules make
// of it: unchanged, or the accepted text stored as the newest entry of the
// list (its equal entries removed, the oldest dropped from a full list).
// Input: a flag byte (bit 0 the search-string list, bit 1 insert mode), the
// width (1 + byte mod 76), the initial text (ended by a zero byte), the keys
// (ended by a zero byte), then the bytes of the list (the rest of the list
// zero, the other list and the bytes outside filled with a pattern).
#include <cstring>

#include "fuzz/key_sim.h"
#include "base/text.h"
#include "lineinput/history.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

enum : uint32_t { kFrame = 0xD0000, kPage = 16384, kUsedFrom = 16, kUsedTo = 6224 };

// Every far access that falls into the page frame is within the lists.
class WatchedSim : public KeySim {
 public:
  using KeySim::KeySim;
  uint8_t Peek8(FarPtr a) override { return Watch(a, 1), KeySim::Peek8(a); }
  uint16_t Peek16(FarPtr a) override { return Watch(a, 2), KeySim::Peek16(a); }
  void Poke8(FarPtr a, uint8_t v) override { Watch(a, 1), KeySim::Poke8(a, v); }
  void Poke16(FarPtr a, uint16_t v) override { Watch(a, 2), KeySim::Poke16(a, v); }
  void FarRead(FarPtr s, void* d, uint16_t n) override { Watch(s, n), KeySim::FarRead(s, d, n); }
  void FarWrite(FarPtr d, const void* s, uint16_t n) override { Watch(d, n), KeySim::FarWrite(d, s, n); }
  void FarMove(FarPtr d, FarPtr s, uint16_t n) override { Watch(d, n), Watch(s, n), KeySim::FarMove(d, s, n); }

 private:
  static void Watch(FarPtr a, uint32_t n) {
    uint32_t lin = uint32_t(a.seg) * 16 + a.off;
    if (lin + n <= kFrame || lin >= kFrame + kPage) return;
    Require(lin >= kFrame + kUsedFrom && lin + n <= kFrame + kUsedTo, "the page is used only at 16 to 6223",
            std::to_string(lin - kFrame) + " + " + std::to_string(n));
  }
};

// The list as AddHistory leaves it after storing text.
void StoreModel(std::string& page, uint16_t at, uint16_t slot, const std::string& text) {
  std::string list = page.substr(at, 64u * slot);
  int count = 0;
  while (count < 64 && list[size_t(count) * slot]) ++count;
  std::string entry = text.substr(0, slot - 1u);
  if (IsLeadByteAt(text.c_str(), int16_t(slot - 2))) entry.resize(slot - 2u);
  // CloseGap over the whole list: the slots behind i move down, the last
  // slot keeps its bytes.
  auto remove = [&](int i) {
    const size_t from = size_t(i) * slot, n = 63u * slot - from;
    const std::string behind = list.substr(from + slot, n);
    list.replace(from, n, behind);
  };
  for (int i = count - 1; i >= 0; --i) {
    std::string s = list.substr(size_t(i) * slot, slot);
    if (s.substr(0, s.find('\0')) == entry) {
      remove(i);
      --count;
    }
  }
  if (count == 64) {
    remove(0);
    count = 63;
  }
  std::string padded = entry;
  padded.resize(slot, '\0');
  list.replace(size_t(count) * slot, slot, padded);
  page.replace(at, list.size(), list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  const uint8_t flags = in.Byte();
  const int8_t width = int8_t(1 + in.Byte() % 76);
  const std::string initial = PrintableText(in.Text(100, 0));
  const std::string keys = in.Text(400, 0);
  const bool general = !(flags & 1);
  const uint16_t at = general ? kGeneralListOffset : kSearchListOffset;
  const uint16_t slot = general ? kGeneralSlotSize : kSearchSlotSize;

  std::string page(kPage, '\0');
  for (size_t i = 0; i < page.size(); ++i) page[i] = char(0xA0 + i % 7);
  std::string list = in.Text(64u * slot);
  list.resize(64u * slot, '\0');
  page.replace(at, list.size(), list);

  EditorRig rig(std::make_unique<WatchedSim>(sim::MachineModel::kIbmAt));
  rig.c->settings.HistorySelector = general ? 1 : 2;
  rig.sim.InstallEms();
  const uint16_t handle = rig.sim.EmsAllocate("VANEHIS$", 1);
  rig.sim.SetEmsPage(handle, 0, page);
  rig.sim.keys = keys;

  KeyCode key = 0;
  int exit = rig.Edit(initial, -1, width, flags & 2 ? 1 : 0, &key);
  Require(exit == -1 || exit == 0, "EditLine returns, or Ctrl+C ends the run with 0", std::to_string(exit));
  const std::string text(rig.Text());
  Require(int(text.size()) <= width, "the text fits the width", text);

  std::string expect = page;
  if (exit == -1 && key != 27 && !text.empty()) StoreModel(expect, at, slot, text);
  Require(rig.sim.EmsPage(handle, 0) == expect, "the page holds what the history's rules make of it", text);
  return 0;
}
