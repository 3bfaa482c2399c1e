/* KOJRUN only: the core's far copies need the work buffer (inside the
 * jumper's static context, first in .bss) to lie below offset 8000h of the
 * data segment. */
ASSERT(ko_ctx_end > ko_ctx_start, "the jumper's context is not first in .bss")
ASSERT(ko_ctx_start + ko_ctx_work_offset < 0x8000,
       "the jumper's work buffer does not start below DS:8000")
