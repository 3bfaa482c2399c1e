#include "platform/dos/service_calls.h"

#include "platform/file_service.h"

namespace ko::dos {

Regs Call21(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  Regs r = {ax, bx, cx, dx, 0, 0, 0, 0};
  Int21(r);
  return r;
}

int16_t Failure(const Regs& r) { return DosFail(DosError(uint8_t(r.ax))); }
int16_t HandleOrFail(const Regs& r) { return r.cf ? Failure(r) : int16_t(r.ax); }
int16_t ZeroOrFail(const Regs& r) { return r.cf ? Failure(r) : int16_t(0); }

bool Serviced(uint8_t intno, Regs& r, void (*call)(Regs&)) {
  if (!VectorPresent(intno)) return false;
  call(r);
  return true;
}

}  // namespace ko::dos
