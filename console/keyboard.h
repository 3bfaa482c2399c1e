// Keys as KeyCode values on every machine kind, the function keys, and the
// shift state.
#pragma once
#include <stdint.h>

#include "base/key_codes.h"

namespace ko {

struct Ctx;

enum : uint8_t { kShiftShift = 0x01, kShiftCaps = 0x02, kShiftKana = 0x04, kShiftGrph = 0x08, kShiftCtrl = 0x10 };

enum : uint16_t { kInt90Entries = 21, kInt90EntrySize = 22 };

// The PC-9800 function-key service's 786-byte image of the program's keys.
extern const uint8_t Pc98KeyTable[786];
// Entries of mode (16 bits), key (16 bits, 0 ends the list), length (16
// bits) and 16 bytes of text, little-endian.
extern const uint8_t Int90KeyTable[kInt90Entries * kInt90EntrySize];

// The next console byte (those kept by KeepTypedByte first), or -1.
int16_t PollConsoleByte(Ctx& c);
// A byte read from the console that belongs to the user, not to a reply:
// kept for the key readers, in order.
void KeepTypedByte(Ctx& c, uint8_t b);
// The oldest kept byte, or -1.
int16_t TakeTypedByte(Ctx& c);
// A key is waiting: kept, or at the console.
bool KeyWaiting(Ctx& c);
KeyCode ReadKeyDos(Ctx& c);
KeyCode ReadKeyBios(Ctx& c);
KeyCode ReadKeyInt90(Ctx& c);
KeyCode WaitKey(Ctx& c);
// Stores the ShiftState at out and returns it in both bytes.
uint16_t GetShiftState(Ctx& c, uint8_t* out);
// area and table are 786-byte key images (Pc98KeyTable, Int90KeyTable or a
// KeySaveArea); on is non-zero when the program's own keys go in force.
void SaveFunctionKeys(Ctx& c, uint8_t* area);
void LoadFunctionKeys(Ctx& c, const uint8_t* table, int16_t on);

}  // namespace ko
