#include "platform/dos/dos_bios_services.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {
namespace {

// INT 10h AH=0Fh leaves AH at 0Fh when no video BIOS answers; otherwise
// AH holds the text columns.
enum : uint8_t { kNoVideoBios = 0x0F };

}  // namespace

uint8_t DosPorts::InPort8(uint16_t port) { return PortIn8(port); }
uint16_t DosPorts::InPort16(uint16_t port) { return PortIn16(port); }
void DosPorts::OutPort8(uint16_t port, uint8_t v) { PortOut8(port, v); }

bool DosVideo::VideoGetMode(uint8_t* mode, uint8_t* columns) {
  Regs r = {0x0F00, 0, 0, 0, 0, 0, 0, 0};
  Int10(r);
  *mode = uint8_t(r.ax);
  *columns = uint8_t(r.ax >> 8);
  return *columns != kNoVideoBios;
}

FarPtr DosVideo::VideoDosVBuffer() { return Unpacked(VideoShadowBuffer()); }

bool DosVideo::VideoGetCursor(uint8_t* row, uint8_t* col) {
  if (!VectorPresent(0x10)) return false;
  Regs r = {0x0300, 0, 0, 0, 0, 0, 0, 0};
  Int10(r);
  *row = uint8_t(r.dx >> 8);
  *col = uint8_t(r.dx);
  return true;
}

bool DosKeyboard::KbdPeekExtended(uint8_t* ch, uint8_t* scan) {
  Regs r = {0x1100, 0, 0, 0, 0, 0, 0, 0};
  Int16(r);
  if (r.zf) return false;
  *ch = uint8_t(r.ax);
  *scan = uint8_t(r.ax >> 8);
  return true;
}

void DosKeyboard::KbdReadExtended(uint8_t* ch, uint8_t* scan) {
  Regs r = {0x1000, 0, 0, 0, 0, 0, 0, 0};
  Int16(r);
  *ch = uint8_t(r.ax);
  *scan = uint8_t(r.ax >> 8);
}

}  // namespace ko::dos
