// The BIOS data bytes, the console driver's work bytes and the text video
// memory that the console layer reads and writes directly.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

// IBM PC/AT BIOS data area: columns of the text mode, the shift flags.
constexpr FarPtr kIbmScreenColumns = FarPtr(0x0040, 0x004A);
constexpr FarPtr kIbmShiftFlags = FarPtr(0x0040, 0x0017);

// PC-9800 BIOS work area: the display mode (bit 3 set in high-resolution
// mode) and the shift state in the PC-9800 layout.
constexpr FarPtr kPc98DisplayMode = FarPtr(0x0000, 0x0501);
constexpr uint8_t kPc98HiresShift = 3;
constexpr FarPtr kPc98ShiftState = FarPtr(0x0000, 0x053A);

// PC-9800 console driver's work bytes: the cursor's row and column and the
// attribute it writes with.
constexpr FarPtr kConsoleCursorRow = FarPtr(0x0060, 0x0110);
constexpr FarPtr kConsoleCursorColumn = FarPtr(0x0060, 0x011C);
constexpr FarPtr kConsoleAttribute = FarPtr(0x0060, 0x011D);

// PC-9800 text video memory: the character plane, and the attribute plane
// 200h paragraphs above it; in high-resolution mode at E000h. A row holds
// 80 cells of one 16-bit word.
constexpr uint16_t kTextVramSeg = 0xA000, kHiresTextVramSeg = 0xE000, kAttrPlaneParagraphs = 0x200;
constexpr uint16_t kScreenColumns = 80;

}  // namespace ko
