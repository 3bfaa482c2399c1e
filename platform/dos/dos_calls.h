// The real-mode calls of the DOS backend: one register set per software
// interrupt, far memory through FS and ES, and the I/O ports. DS = ES = SS
// = the data segment everywhere outside these helpers.
#pragma once
#include <stdint.h>

namespace ko::dos {

struct Regs {
  uint16_t ax, bx, cx, dx, si, di;
  uint8_t cf, zf;  // carry and zero flag as the call left them
};

// Pointers into the data segment are its offsets.
inline uint16_t Near(const void* p) { return uint16_t(uintptr_t(p)); }

void Int10(Regs& r);
void Int16(Regs& r);
void Int21(Regs& r);
void Int67(Regs& r);
void Int90(Regs& r);
void IntDC(Regs& r);
void IntD2(Regs& r);
void Int29(uint8_t c);

// INT 21h AH=35h: segment in the high word.
uint32_t DosGetVector(uint8_t intno);
// INT 21h AH=25h with a handler in this program's code segment.
void DosSetVectorHere(uint8_t intno, void (*handler)());
// INT 21h AH=25h with any handler.
void DosSetVector(uint8_t intno, uint32_t handler);
// INT 21h AX=6300h: DS:SI of the lead-byte table (pairs of bytes, 0 0 at
// the end), 0 when DOS has none.
uint32_t DosDbcsTable();
// INT 21h AH=49h.
void DosFreeBlock(uint16_t seg);
// INT 10h AH=FEh with ES:DI = 0: the ES:DI that comes back.
uint32_t VideoShadowBuffer();
// INT 21h AX=4B00h: the program, its command tail (length byte, text, CR).
// The exit code through AH=4Dh, or -1 when DOS cannot run it.
int16_t DosExec(const char* program, const uint8_t* tail);
// The vector of an interrupt is set (not 0000:0000).
bool VectorPresent(uint8_t intno);

uint8_t FarPeek8(uint16_t seg, uint16_t off);
uint16_t FarPeek16(uint16_t seg, uint16_t off);
void FarPoke8(uint16_t seg, uint16_t off, uint8_t v);
void FarPoke16(uint16_t seg, uint16_t off, uint16_t v);
void FarToNear(void* dst, uint16_t seg, uint16_t off, uint16_t n);
void NearToFar(uint16_t seg, uint16_t off, const void* src, uint16_t n);
void FarToFar(uint16_t dseg, uint16_t doff, uint16_t sseg, uint16_t soff, uint16_t n);
// The offsets past the line feeds of a near buffer: Platform::LineStarts.
uint16_t ScanLineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max);
uint16_t DataSegment();
uint16_t CodeSegment();

uint8_t PortIn8(uint16_t port);
uint16_t PortIn16(uint16_t port);
void PortOut8(uint16_t port, uint8_t v);

}  // namespace ko::dos
