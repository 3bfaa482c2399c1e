// A small printf-style formatter: %s %c %d %u %x %X %%, flags '-' and '0',
// a width, and 'l' for 32-bit values (%ld, %lu, %lx).
#pragma once
#include <stdarg.h>
#include <stdint.h>

namespace ko {

// Writes at most size - 1 bytes and a terminator; returns the length the
// whole result would have (so a result >= size means it was cut).
int32_t FormatV(char* out, uint16_t size, const char* fmt, va_list ap);
int32_t Format(char* out, uint16_t size, const char* fmt, ...);

}  // namespace ko
