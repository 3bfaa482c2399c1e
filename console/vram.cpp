// The PC-9800 text video memory writer: Shift-JIS strings into cells,
// never leaving half of a double-width character on the screen.
#include "console/screen.h"
#include "base/context.h"
#include "console/bios_data.h"
#include "platform/sjis.h"

namespace ko {
namespace {

enum : uint16_t { kTextSeg = kTextVramSeg, kAttrSeg = kTextVramSeg + kAttrPlaneParagraphs, kBlank = 0x0020 };

bool IsRightHalf(uint16_t cell) { return (cell & 0xFF00) && (cell & 0x80); }

void PutWord(Ctx& c, uint16_t seg, uint16_t off, uint16_t v) { c.platform->memory->Poke16(FarPtr(seg, off), v); }

// A right half at off loses its character: the cell becomes a blank.
void BlankIfRightHalf(Ctx& c, uint16_t off) {
  if (IsRightHalf(c.platform->memory->Peek16(FarPtr(kTextSeg, off)))) PutWord(c, kTextSeg, off, kBlank);
}

}  // namespace

void VramPutCell(Ctx& c, uint16_t x, uint16_t y, uint16_t code) {
  uint16_t attr = c.platform->memory->Peek8(kConsoleAttribute);
  uint16_t off = uint16_t((kScreenColumns * y + x) * 2);
  // Overwriting a right half leaves its left half alone: blank it.
  if (x != 0 && IsRightHalf(c.platform->memory->Peek16(FarPtr(kTextSeg, off))))
    PutWord(c, kTextSeg, uint16_t(off - 2), kBlank);
  uint16_t next = uint16_t(off + 2);
  if (code >> 8) {
    uint8_t row = uint8_t(code >> 8);
    uint16_t cell = uint16_t((code & 0xFF) << 8 | uint8_t(row - 0x20));
    PutWord(c, kTextSeg, off, cell);
    PutWord(c, kAttrSeg, off, attr);
    if (row != 0x29 && row != 0x2A) {
      PutWord(c, kTextSeg, next, cell | 0x80);
      PutWord(c, kAttrSeg, next, attr);
      next = uint16_t(next + 2);
    }
  } else {
    PutWord(c, kTextSeg, off, code);
    PutWord(c, kAttrSeg, off, attr);
  }
  // Overwriting a left half leaves its right half alone: blank it.
  BlankIfRightHalf(c, next);
}

void VramWriteString(Ctx& c, uint16_t x, uint16_t y, const char* s) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(s); *p;) {
    uint8_t b = *p;
    if (IsJisLeadByte(b)) {
      if (!p[1]) return;
      VramPutCell(c, x, y, SjisToJis(uint16_t(b << 8 | p[1])));
      x = uint16_t(x + 2);
      p += 2;
    } else {
      VramPutCell(c, x, y, b);
      ++x;
      ++p;
    }
  }
}

}  // namespace ko
