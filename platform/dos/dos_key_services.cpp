#include "platform/dos/dos_key_services.h"

#include "platform/dos/service_calls.h"

namespace ko::dos {

void DosPc98Keys::Pc98ReadKeys(uint8_t* area) {
  Regs r = {0x00FF, 0, 0x0C, Near(area), 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

void DosPc98Keys::Pc98WriteKeys(const uint8_t* area) {
  Regs r = {0x00FF, 0, 0x0D, Near(area), 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

// AX 0 shows the line, 1 hides it.
void DosPc98Keys::Pc98ShowKeyLine(bool shown) {
  Regs r = {uint16_t(shown ? 0 : 1), 0, 0x0F, 0, 0, 0, 0, 0};
  Serviced(0xDC, r, IntDC);
}

// INT 90h reports an error in AH; without the service AH keeps the
// function number, which counts as one too.
bool DosInt90Keys::Int90ShiftFlags(uint8_t* flags) {
  Regs r = {0x0800, 0, 0, 0, 0, 0, 0, 0};
  Serviced(0x90, r, Int90);
  *flags = uint8_t(r.ax);
  return (r.ax >> 8) == 0;
}

void DosInt90Keys::Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) {
  Regs r = {uint16_t(0x0E00 | mode), 0, len, key, 0, Near(text), 0, 0};
  Serviced(0x90, r, Int90);
}

bool DosInt90Keys::Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) {
  Regs r = {0x0F00, 0, 0, key, 0, Near(text), 0, 0};
  Serviced(0x90, r, Int90);
  *mode = uint8_t(r.ax);
  *len = r.cx;
  return (r.ax >> 8) == 0;
}

}  // namespace ko::dos
