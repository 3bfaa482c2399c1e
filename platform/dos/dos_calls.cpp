#include "platform/dos/dos_calls.h"

namespace ko::dos {

void Int29(uint8_t c) { asm volatile("int $0x29" : "+a"(c) : : "memory"); }

uint32_t DosGetVector(uint8_t intno) {
  uint16_t seg, off;
  asm volatile("push %%es\n\tint $0x21\n\tmov %%es, %%ax\n\tpop %%es"
               : "=a"(seg), "=b"(off)
               : "a"(uint16_t(0x3500 | intno)));
  return (uint32_t(seg) << 16) | off;
}

void DosSetVectorHere(uint8_t intno, void (*handler)()) {
  asm volatile("push %%ds\n\tpush %%cs\n\tpop %%ds\n\tint $0x21\n\tpop %%ds"
               :
               : "a"(uint16_t(0x2500 | intno)), "d"(Near(reinterpret_cast<void*>(handler)))
               : "memory");
}

void DosSetVector(uint8_t intno, uint32_t handler) {
  asm volatile("push %%ds\n\tmov %w2, %%ds\n\tint $0x21\n\tpop %%ds"
               :
               : "a"(uint16_t(0x2500 | intno)), "d"(uint16_t(handler)), "r"(uint16_t(handler >> 16))
               : "memory");
}

void DosFreeBlock(uint16_t seg) {
  asm volatile("push %%es\n\tmov %%bx, %%es\n\tmov $0x49, %%ah\n\tint $0x21\n\tpop %%es"
               : "+b"(seg)
               :
               : "ax", "memory");
}

uint32_t DosDbcsTable() {
  uint16_t ax = 0x6300, seg, off = 0;
  uint8_t cf;
  asm volatile("push %%ds\n\tint $0x21\n\tsetc %%dl\n\tmov %%ds, %%bx\n\tpop %%ds"
               : "+a"(ax), "=b"(seg), "+S"(off), "=d"(cf)
               :
               : "cx", "di", "cc", "memory");
  // A DOS without the call sets AL to FFh or the carry flag, or leaves
  // DS:SI as they went in.
  bool none = cf || uint8_t(ax) != 0 || (seg == DataSegment() && off == 0);
  return none ? 0 : (uint32_t(seg) << 16) | off;
}

uint32_t VideoShadowBuffer() {
  uint16_t seg, off;
  asm volatile(
      "push %%es\n\txor %%di, %%di\n\tmov %%di, %%es\n\tint $0x10\n\t"
      "mov %%es, %%ax\n\tpop %%es"
      : "=a"(seg), "=D"(off)
      : "a"(uint16_t(0xFE00))
      : "bx", "cx", "dx", "si", "memory");
  return (uint32_t(seg) << 16) | off;
}

namespace {

// Where the stack and the data segment are kept across AX=4B00h, which
// may return with SS:SP lost on old versions of DOS.
__attribute__((section(".text.start"))) uint32_t saved_esp;

struct __attribute__((packed)) ExecBlock {
  uint16_t env;
  uint16_t tail_off, tail_seg;
  uint16_t fcb1_off, fcb1_seg;
  uint16_t fcb2_off, fcb2_seg;
};

}  // namespace

int16_t DosExec(const char* program, const uint8_t* tail) {
  static const uint8_t kBlankFcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  uint16_t ds = DataSegment();
  ExecBlock b = {0, Near(tail), ds, Near(kBlankFcb), ds, Near(kBlankFcb), ds};
  bool cf;
  asm volatile(
      "pushal\n\t"
      "movl %%esp, %%cs:%c[save]\n\t"
      "int $0x21\n\t"
      "mov %%cs:ko_data_segment, %%bp\n\t"
      "mov %%bp, %%ss\n\t"
      "movl %%cs:%c[save], %%esp\n\t"
      "mov %%bp, %%ds\n\t"
      "mov %%bp, %%es\n\t"
      "popal"
      : "=@ccc"(cf)
      : "a"(uint16_t(0x4B00)), "d"(Near(program)), "b"(Near(&b)), [save] "i"(&saved_esp)
      : "memory");
  if (cf) return -1;
  Regs r = {};
  r.ax = 0x4D00;
  Int21(r);
  return int16_t(r.ax & 0xFF);
}

bool VectorPresent(uint8_t intno) { return DosGetVector(intno) != 0; }

uint8_t FarPeek8(uint16_t seg, uint16_t off) {
  uint8_t v;
  asm volatile("mov %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(seg), "r"(uint32_t(off)) : "memory");
  return v;
}

uint16_t FarPeek16(uint16_t seg, uint16_t off) {
  uint16_t v;
  asm volatile("mov %w1, %%fs\n\tmovw %%fs:(%2), %0" : "=r"(v) : "r"(seg), "r"(uint32_t(off)) : "memory");
  return v;
}

void FarPoke8(uint16_t seg, uint16_t off, uint8_t v) {
  asm volatile("mov %w0, %%fs\n\tmovb %2, %%fs:(%1)" : : "r"(seg), "r"(uint32_t(off)), "q"(v) : "memory");
}

void FarPoke16(uint16_t seg, uint16_t off, uint16_t v) {
  asm volatile("mov %w0, %%fs\n\tmovw %2, %%fs:(%1)" : : "r"(seg), "r"(uint32_t(off)), "r"(v) : "memory");
}

// Four bytes a step, then the one to three that are left: a string move
// costs the same for a double word as for a byte.
void FarToNear(void* dst, uint16_t seg, uint16_t off, uint16_t n) {
  uint32_t si = off, di = Near(dst), cx = n >> 2, rest = n & 3u;
  asm volatile(
      "mov %w4, %%fs\n\trep movsl %%fs:(%%si), %%es:(%%di)\n\tmov %3, %%ecx\n\trep movsb %%fs:(%%si), %%es:(%%di)"
      : "+S"(si), "+D"(di), "+c"(cx)
      : "r"(rest), "r"(seg)
      : "memory");
}

void NearToFar(uint16_t seg, uint16_t off, const void* src, uint16_t n) {
  uint32_t si = Near(src), di = off, cx = n >> 2, rest = n & 3u;
  asm volatile(
      "push %%es\n\tmov %w4, %%es\n\trep movsl (%%si), %%es:(%%di)\n\tmov %3, %%ecx\n\t"
      "rep movsb (%%si), %%es:(%%di)\n\tpop %%es"
      : "+S"(si), "+D"(di), "+c"(cx)
      : "r"(rest), "r"(seg)
      : "memory");
}

void FarToFar(uint16_t dseg, uint16_t doff, uint16_t sseg, uint16_t soff, uint16_t n) {
  uint32_t si = soff, di = doff, cx = n;
  asm volatile(
      "mov %w4, %%fs\n\tpush %%es\n\tmov %w3, %%es\n\t"
      "rep movsb %%fs:(%%si), %%es:(%%di)\n\tpop %%es"
      : "+S"(si), "+D"(di), "+c"(cx)
      : "r"(dseg), "r"(sseg)
      : "memory");
}

// REPNE SCASB runs from one line feed to the next; at each stop DI plus the
// bias from buffer offset to file position is stored: six steps a line.
uint16_t ScanLineStarts(const uint8_t* p, uint16_t n, uint32_t pos, uint32_t* out, uint16_t max) {
  if (!n || !max) return 0;
  uint32_t di = Near(p), cx = n, bias = pos - di;
  uint32_t* o = out;
  uint32_t* stop = out + max;
  // With CX spent after a stop, REPNE SCASB does nothing and leaves ZF clear
  // from the compare: the loop ends.
  asm volatile(
      "1:\n\t"
      "repne scasb\n\t"
      "jne 2f\n\t"
      "mov %%edi, (%2)\n\t"
      "add %4, (%2)\n\t"
      "add $4, %2\n\t"
      "cmp %5, %2\n\t"
      "jb 1b\n"
      "2:"
      : "+D"(di), "+c"(cx), "+r"(o)
      : "a"(uint32_t('\n')), "r"(bias), "r"(stop)
      : "memory", "cc");
  return uint16_t(o - out);
}

uint16_t DataSegment() {
  uint16_t ds;
  asm("mov %%ds, %0" : "=r"(ds));
  return ds;
}

uint16_t CodeSegment() {
  uint16_t cs;
  asm("mov %%cs, %0" : "=r"(cs));
  return cs;
}

uint8_t PortIn8(uint16_t port) {
  uint8_t v;
  asm volatile("inb %w1, %0" : "=a"(v) : "Nd"(port));
  return v;
}

uint16_t PortIn16(uint16_t port) {
  uint16_t v;
  asm volatile("inw %w1, %0" : "=a"(v) : "Nd"(port));
  return v;
}

void PortOut8(uint16_t port, uint8_t v) { asm volatile("outb %0, %w1" : : "a"(v), "Nd"(port)); }

}  // namespace ko::dos
