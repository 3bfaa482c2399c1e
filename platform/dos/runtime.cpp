// What the compiler expects from a C runtime, for the freestanding DOS
// build: the memory functions (string instructions, DF is always clear),
// the pure virtual trap and operator delete.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* dst, const void* src, size_t n) {
  void* d = dst;
  asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
  return dst;
}

void* memmove(void* dst, const void* src, size_t n) {
  if (uintptr_t(dst) <= uintptr_t(src) || uintptr_t(dst) >= uintptr_t(src) + n) return memcpy(dst, src, n);
  // Overlapping with the destination above: copy from the high end down.
  void* d = static_cast<char*>(dst) + n - 1;
  const void* s = static_cast<const char*>(src) + n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return dst;
}

void* memset(void* dst, int c, size_t n) {
  void* d = dst;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
  return dst;
}

// REPE CMPSB stops just past the first pair that differs, ZF clear.
int memcmp(const void* a, const void* b, size_t n) {
  if (!n) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(a);
  const uint8_t* q = static_cast<const uint8_t*>(b);
  bool same;
  asm volatile("repe cmpsb" : "+S"(p), "+D"(q), "+c"(n), "=@ccz"(same) : : "memory");
  if (same) return 0;
  return p[-1] < q[-1] ? -1 : 1;
}

// REPNE SCASB stops just past the first byte equal to AL, ZF set.
void* memchr(const void* s, int c, size_t n) {
  if (!n) return nullptr;
  const uint8_t* p = static_cast<const uint8_t*>(s);
  bool found;
  asm volatile("repne scasb" : "+D"(p), "+c"(n), "=@ccz"(found) : "a"(c) : "memory");
  return found ? const_cast<uint8_t*>(p - 1) : nullptr;
}

// A call through a pure virtual slot: end with exit code 255.
void __cxa_pure_virtual() { asm volatile("movw $0x4CFF, %%ax\n\tint $0x21" : : : "ax"); }

}  // extern "C"

// Nothing is ever allocated; virtual destructors still name these.
void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}
