/* A small-model MZ executable, written whole by this script:
 *   file 0                       MZ header, padded to KO_HEADER_SIZE bytes
 *   image KO_BLOCK_AT            the colour block (629 bytes), copied into
 *                                the data segment by the start-up code
 *   image ALIGN 16               code segment (CS), offsets from 0
 *   image ALIGN 16               data segment (DS = SS): a null guard, the
 *                                colour block's slot, read-only data, data;
 *                                then .bss and the stack, not in the file
 * The build gives KO_HEADER_SIZE, KO_BLOCK_AT and KO_STACK_SIZE. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

KO_BLOCK_SIZE = 629;

PHDRS
{
  header PT_LOAD;
  block PT_LOAD;
  text PT_LOAD;
  data PT_LOAD;
  bss PT_LOAD;
}

SECTIONS
{
  .mzheader 0 : AT(0)
  {
    SHORT(0x5A4D)
    SHORT(ko_file_size % 512)
    SHORT((ko_file_size + 511) / 512)
    SHORT(0)
    SHORT(KO_HEADER_SIZE / 16)
    SHORT(ko_extra_paras)
    SHORT(0xFFFF)
    SHORT(ko_data_para)
    SHORT(ko_stack_top)
    SHORT(0)
    SHORT(_start)
    SHORT(ko_code_para)
    SHORT(0x1C)
    SHORT(0)
    . = KO_HEADER_SIZE;
  } :header

  ko_code_lma = ALIGN(KO_HEADER_SIZE + KO_BLOCK_AT + KO_BLOCK_SIZE, 16);
  ko_code_para = (ko_code_lma - KO_HEADER_SIZE) / 16;

  .text 0 : AT(ko_code_lma)
  {
    KEEP(*(.text.start))
    *(.text .text.*)
  } :text

  ko_data_lma = ALIGN(ko_code_lma + SIZEOF(.text), 16);
  ko_data_para = (ko_data_lma - KO_HEADER_SIZE) / 16;

  /* The colour block's bytes lie at a fixed place in the file; in memory
   * they have their slot at DS:0010, after a guard that keeps every object
   * away from the null offset. */
  .colorblock 0x10 : AT(KO_HEADER_SIZE + KO_BLOCK_AT)
  {
    ko_color_block = .;
    KEEP(*(.data.colorblock))
    . = ko_color_block + KO_BLOCK_SIZE;
  } :block

  .data ALIGN(16) : AT(ko_data_lma + ALIGN(0x10 + KO_BLOCK_SIZE, 16))
  {
    *(.rodata .rodata.* .data.rel.ro .data.rel.ro.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
    *(.data .data.*)
    . = ALIGN(16);
  } :data

  ko_file_size = LOADADDR(.data) + SIZEOF(.data);
  ko_loaded_end = ADDR(.data) + SIZEOF(.data);

  .bss (NOLOAD) : AT(ko_file_size)
  {
    __bss_start = .;
    /* The jumper's context first: its work buffer must lie below DS:8000. */
    ko_ctx_start = .;
    *(.bss._ZZN2ko11KojrunEntry*)
    ko_ctx_end = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(16);
    __bss_end = .;
    . += KO_STACK_SIZE;
    ko_stack_top = .;
  } :bss

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gcc_except_table*) }
}

ko_extra_paras = (ko_stack_top - ko_loaded_end + 15) / 16;
ko_load_paras = (ko_stack_top + 15) / 16;

ASSERT(KO_HEADER_SIZE % 16 == 0, "the MZ header must be whole paragraphs")
ASSERT(SIZEOF(.text) <= 0x10000, "the code does not fit one 64 KB segment")
ASSERT(ko_stack_top <= 0xFFF0, "the data segment (data, .bss and stack) exceeds 64 KB")
ASSERT(__bss_start % 4 == 0, "the start-up clears .bss by double words")
