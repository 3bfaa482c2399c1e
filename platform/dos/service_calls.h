// What the DOS services share inside the backend: the INT 21h call with
// the usual registers, the decoding of its results and the guard of the
// interrupts that only a resident handler answers.
#pragma once
#include <stdint.h>

#include "platform/dos/dos_calls.h"
#include "platform/far_ptr.h"

namespace ko::dos {

Regs Call21(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);

// The calls hand back a segment:offset pair in one word, segment high.
inline FarPtr Unpacked(uint32_t segoff) { return FarPtr(uint16_t(segoff >> 16), uint16_t(segoff)); }

// With the carry flag set, AX holds the DOS error code.
int16_t Failure(const Regs& r);
int16_t HandleOrFail(const Regs& r);
int16_t ZeroOrFail(const Regs& r);

// INT 90h, DCh, D2h and 67h go only where a handler is installed; without
// one, the registers come back as they went in.
bool Serviced(uint8_t intno, Regs& r, void (*call)(Regs&));

}  // namespace ko::dos
