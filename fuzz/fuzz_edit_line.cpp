// Key sequences into EditLine on every simulated machine. Each time the
// editor waits for a key: the text is at most the width, ends in no half
// double-byte character, the cursor stands inside it on the first byte of a
// character, the rest of the field shows blanks, and (where the blanks go
// out as console bytes) exactly width minus the text's length of them were
// drawn.
// Input: the machine (byte mod 5), a flag byte (bit 0 insert mode, bit 1 a
// history, bit 2 the search-string list), the initial cursor, the width
// (1 + byte mod 76), the initial text (ended by a zero byte), with a history
// its number of entries and each entry (ended by a zero byte), then keys.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/key_sim.h"
#include "base/text.h"
#include "lineinput/history.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

const sim::MachineModel kModels[] = {sim::MachineModel::kIbmAt, sim::MachineModel::kIbmDosV, sim::MachineModel::kPc98,
                                     sim::MachineModel::kPc98Hires, sim::MachineModel::kInt90};
// The field's first column: the window opens at column 1.
enum { kInCol = 3 };

void CheckText(const char* t, int width) {
  std::string s(t);
  Require(int(s.size()) <= width, "the text fits the width", s);
  Require(WholeCharacters(s), "no double-byte character is split", s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  const sim::MachineModel model = kModels[in.Byte() % 5];
  const uint8_t flags = in.Byte();
  const int8_t cursor = int8_t(in.Byte());
  const int8_t width = int8_t(1 + in.Byte() % 76);
  const std::string initial = PrintableText(in.Text(100, 0));

  EditorRig rig(model);
  if (flags & 2) {
    const bool general = !(flags & 4);
    rig.c->settings.HistorySelector = general ? 1 : 2;
    const uint16_t at = general ? kGeneralListOffset : kSearchListOffset;
    const uint16_t slot = general ? kGeneralSlotSize : kSearchSlotSize;
    std::string page(16384, '\0');
    for (int i = 0, n = in.Byte() % 65; i < n; ++i) {
      std::string e = PrintableText(in.Text(slot - 1, 0));
      if (e.empty()) e = "x";
      page.replace(at + i * slot, e.size(), e);
    }
    rig.sim.InstallEms();
    rig.sim.SetEmsPage(rig.sim.EmsAllocate("VANEHIS$", 1), 0, page);
  }
  rig.sim.keys = in.Rest();

  const bool pc98 = model == sim::MachineModel::kPc98 || model == sim::MachineModel::kPc98Hires;
  size_t seen = 0;
  rig.sim.on_wait = [&] {
    const char* t = rig.Text();
    // KO_FUZZ_TRACE=1 shows the text at each wait (to read a finding).
    static const bool trace = getenv("KO_FUZZ_TRACE");
    if (trace) {
      fprintf(stderr, "[text]");
      for (const char* q = t; *q; ++q) fprintf(stderr, " %02x", uint8_t(*q));
      fprintf(stderr, " | cursor %d\n", rig.sim.CursorCol());
    }
    CheckText(t, rig.width);
    Require(t[-2] == 0 && t[-1] == 0, "the two bytes in front of the text are 0");
    const int n = int(strlen(t));
    const int row = rig.sim.CursorRow(), col = rig.sim.CursorCol();
    if (col < 80) {
      int pos = col - kInCol;
      Require(pos >= 0 && pos <= n, "the cursor stands inside the text", std::to_string(pos));
      Require(pos == 0 || !IsLeadByteAt(t, int16_t(pos - 1)), "the cursor is not inside a character");
      if (rig.width == 1) Require(pos == 0, "a field of width 1 keeps the cursor on its one place");
    }
    for (int i = n; i < rig.width; ++i)
      Require(rig.sim.CellAt(row, kInCol + i).ch == ' ', "the field shows blanks behind the text", std::to_string(i));
    if (pc98) return;
    const std::string bytes = rig.sim.ConsoleBytes();
    const size_t colour = bytes.rfind("\x1b[32;7m");
    if (colour == std::string::npos || colour < seen) return;
    size_t blanks = 0;
    for (size_t i = colour + 7; i < bytes.size() && bytes[i] == ' '; ++i) ++blanks;
    Require(int(blanks) == rig.width - n, "the redraw fills width minus length blanks",
            std::to_string(blanks) + " for " + t);
    seen = bytes.size();
  };

  KeyCode key = 0;
  int exit = rig.Edit(initial, cursor, width, flags & 1, &key);
  Require(exit == -1 || exit == 0, "EditLine returns, or Ctrl+C ends the run with 0", std::to_string(exit));
  CheckText(rig.Text(), width);
  if (exit == -1)
    Require(key == 27 || key == 13 || key == 9 || key == 0xFF49 || key == 0xFF51 || key == kKeyFinish,
            "EditLine returns ESC or an accepting key", std::to_string(key));
  return 0;
}
