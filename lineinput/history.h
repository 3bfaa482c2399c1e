// The input history shared with the editor VANE: two lists in page 0 of
// the EMS handle "VANEHIS$", looked up afresh at every start of the editor.
#pragma once
#include <stdint.h>

#include "lineinput/edit_state.h"
#include "platform/platform.h"

namespace ko {

struct Ctx;

enum : uint16_t {
  kHistorySlots = 64,
  kSearchListOffset = 16,
  kSearchSlotSize = 33,
  kGeneralListOffset = 2128,
  kGeneralSlotSize = 64
};
enum : int16_t { kHistoryOlder = -1, kHistoryNewer = 1 };

// Maps the history page into physical page 0: 0 and *frame set, or -1.
int16_t OpenHistory(Ctx& c, FarPtr* frame);
// The editor's start: opens the history, picks the list by
// HistorySelector, counts its entries. recalled already holds the text.
void StartHistory(Ctx& c, HistoryState& h);
// Up (kHistoryOlder) and Down (kHistoryNewer) on the editor's text.
void StepHistory(Ctx& c, EditState& e, int16_t direction);
// Stores an accepted text as the newest entry.
void AddHistory(Ctx& c, HistoryState& h, const char* text);

}  // namespace ko
