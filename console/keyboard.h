// Keys as KeyCode values on every machine kind, the function keys, and the
// shift state.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

typedef uint16_t KeyCode;
enum : KeyCode { kNoKey = 0xFFFF, kKeyFinish = 0xFF94 };
enum : uint8_t { kShiftShift = 0x01, kShiftCaps = 0x02, kShiftKana = 0x04, kShiftGrph = 0x08, kShiftCtrl = 0x10 };

extern const uint8_t Pc98KeyTable[786];
extern const uint8_t Int90KeyTable[21 * 22];

int16_t PollConsoleByte(Ctx& c);
KeyCode ReadKeyDos(Ctx& c);
KeyCode ReadKeyBios(Ctx& c);
KeyCode ReadKeyInt90(Ctx& c);
KeyCode WaitKey(Ctx& c);
uint16_t GetShiftState(Ctx& c, uint8_t* out);
void SaveFunctionKeys(Ctx& c, uint8_t* area);
void LoadFunctionKeys(Ctx& c, const uint8_t* table, int16_t on);

}  // namespace ko
