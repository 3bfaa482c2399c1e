#include "lineinput/history.h"

#include "base/context.h"
#include "base/text.h"
#include "lineinput/edit_ops.h"
#include "lineinput/ems.h"
#include "lineinput/line_editor.h"
#include "platform/cmem.h"
#include "platform/cstr.h"

namespace ko {
namespace {

FarPtr SlotAddr(const HistoryState& h, int16_t i) { return h.list + uint16_t(uint16_t(i) * h.slot); }

// A slot is read whole and terminated behind it, so that a slot without a
// terminator never makes a read run past it.
void ReadSlot(Ctx& c, HistoryState& h, char* out, int16_t i) {
  c.platform->memory->FarRead(SlotAddr(h, i), out, h.slot);
  out[h.slot] = 0;
}

void RemoveSlot(Ctx& c, HistoryState& h, int16_t i) {
  CloseGapFar(c, h.list, uint16_t(kHistorySlots * h.slot), uint16_t(i * h.slot), h.slot);
}

}  // namespace

int16_t OpenHistory(Ctx& c, FarPtr* frame) {
  uint16_t handle, seg;
  if (CheckEmsDriver(c) != 0) return -1;
  if (FindNamedHandle(c, "VANEHIS$", &handle) != 0) return -1;
  if (c.platform->ems->EmsPageFrame(&seg) != 0) return -1;
  *frame = FarPtr(seg, 0);
  return MapEmsPage(c, 0, 0, handle);
}

void StartHistory(Ctx& c, HistoryState& h) {
  FarPtr frame;
  h.available = OpenHistory(c, &frame) == 0;
  h.prefix[0] = 0;
  h.filtering = 0;
  h.count = 0;
  if (h.available) {
    bool general = c.settings.HistorySelector == 1;
    h.list = frame + (general ? kGeneralListOffset : kSearchListOffset);
    h.slot = general ? kGeneralSlotSize : kSearchSlotSize;
    while (h.count < kHistorySlots && c.platform->memory->Peek8(SlotAddr(h, h.count))) ++h.count;
  }
  h.pos = h.count;
}

void StepHistory(Ctx& c, EditState& e, int16_t direction) {
  HistoryState& h = e.hist;
  uint8_t filter = 1;
  if (StrCmp(e.text, h.recalled) != 0)
    StrCopy(h.prefix, sizeof h.prefix, e.text);
  else if (h.filtering)
    StrCopy(e.text, uint16_t(e.width + 1), h.prefix);
  else
    filter = 0;

  int16_t passed = 0;
  for (;;) {
    if (direction == kHistoryOlder) {
      if (h.pos == 0)
        h.pos = h.count;
      else
        --h.pos;
    } else {
      h.pos = h.pos == h.count ? 0 : int16_t(h.pos + 1);
    }
    // The place behind the newest entry stands for an empty text.
    if (h.pos == h.count)
      h.recalled[0] = 0;
    else
      ReadSlot(c, h, h.recalled, h.pos);
    if (!filter || !e.text[0] || !h.recalled[0]) break;
    if (StartsWith(h.recalled, UpperAscii(e.text))) break;
    if (StartsWith(h.recalled, LowerAscii(e.text))) break;
    ++passed;
  }
  h.filtering = passed == h.count ? 0 : filter;
  CutToWidth(h.recalled, e.width);
  SetText(e, h.recalled);
}

void AddHistory(Ctx& c, HistoryState& h, const char* text) {
  char entry[kGeneralSlotSize + 1];
  memset(entry, 0, sizeof entry);
  StrCopy(entry, h.slot, text);
  CutToWidth(entry, int16_t(h.slot - 1));
  for (int16_t i = int16_t(h.count - 1); i >= 0; --i) {
    ReadSlot(c, h, h.recalled, i);
    if (StrCmp(h.recalled, entry) == 0) {
      RemoveSlot(c, h, i);
      --h.count;
    }
  }
  if (h.count == kHistorySlots) {
    RemoveSlot(c, h, 0);
    h.count = kHistorySlots - 1;
  }
  c.platform->memory->FarWrite(SlotAddr(h, h.count), entry, h.slot);
}

}  // namespace ko
