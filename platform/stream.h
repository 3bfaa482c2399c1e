// The standard streams as a DOS C program's text-mode streams: unbuffered,
// every "\n" written as CR LF.
#pragma once
#include <stdarg.h>
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

void StreamWrite(Platform& p, int16_t handle, const char* text);
void StreamPrintf(Platform& p, int16_t handle, const char* fmt, ...);
void StreamPrintfV(Platform& p, int16_t handle, const char* fmt, va_list ap);

}  // namespace ko
