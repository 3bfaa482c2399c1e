#include "customizer/kotune.h"
#include "customizer/messages.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {

namespace {

// The rewritten part of a block, "colstart" up to "colend", measured in the
// program's own block.
uint16_t PatchLength() {
  uint16_t n = uint16_t(ColorSlotTable[2 * (kColorItems + 1)] - ColorSlotTable[0]);
  return n < kColorPatchSize ? n : uint16_t(kColorPatchSize);
}

// Each value that KO.CFG gives and ParseConfigValue accepts goes into the
// block buffer where the program's own block has that item's value slot.
void ApplySettings(TuneCtx& t, uint16_t len) {
  for (uint16_t i = 1; i <= kColorItems; ++i) {
    char needle[2 + sizeof(ColorPair::name)] = "\r\n";
    StrAppend(needle, sizeof needle, ColorName(i));
    const char* line = StrFind(t.ConfigText, needle);
    if (!line || ParseConfigValue(line + 2, t.Value) != 0) continue;
    uint16_t pos = uint16_t(ColorValue(i) - ColorSlotTable[0]);
    uint16_t n = uint16_t(StrLen(t.Value) + 1);
    if (uint32_t(pos) + n <= len) memcpy(t.Block + pos, t.Value, n);
  }
}

}  // namespace

int16_t PatchColorBlock(TuneCtx& t, const char* path, uint32_t offset) {
  Platform& p = *t.p;
  int16_t h = p.files->Open(path, kOpenReadWrite);
  if (h < 0) return 1;
  uint16_t date = 0, time = 0;
  bool dated = p.files->GetFileTime(h, &date, &time) == 0;
  const uint16_t len = PatchLength();
  const char* mark = ColorSlotTable[0];
  if (p.files->Seek(h, int32_t(offset), kSeekSet) != int32_t(offset) || p.files->Read(h, t.Block, len) != len ||
      memcmp(t.Block, mark, StrLen(mark)) != 0) {
    p.files->Close(h);
    return 2;
  }
  ApplySettings(t, len);
  bool written =
      p.files->Seek(h, int32_t(offset), kSeekSet) == int32_t(offset) && p.files->Write(h, t.Block, len) == len;
  p.files->Close(h);
  if (dated) {
    h = p.files->Open(path, kOpenReadWrite);
    if (h >= 0) {
      p.files->SetFileTime(h, date, time);
      p.files->Close(h);
    }
  }
  // A write that failed is not reported as an update.
  if (!written) return 1;
  StreamPrintf(p, kStdOut, kTuneMsgUpdated, path);
  return 0;
}

}  // namespace ko
