#include <stddef.h>

#include "base/context.h"
#include "jumper/main.h"
#include "platform/dos/start.h"

extern "C" int KoProgramEntry(ko::Platform& p, int argc, char** argv) { return ko::KojrunEntry(p, argc, argv); }

// For the link's check that the work buffer lies below DS:8000.
__attribute__((used)) static void DefineWorkOffset() {
  asm volatile(".globl ko_ctx_work_offset\n\t.set ko_ctx_work_offset, %c0" : : "i"(offsetof(ko::Ctx, Work)));
}
