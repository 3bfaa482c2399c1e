# Checks a linked DOS executable and prints its footprint.
#   EXE, ELF: the executable and the ELF it was converted from
#   NM: llvm-nm;  BLOCK_AT: file offset where "colstart" must begin
file(READ ${EXE} mark OFFSET ${BLOCK_AT} LIMIT 9 HEX)
if(NOT mark STREQUAL "636f6c737461727400")
  file(REMOVE ${EXE})
  math(EXPR hex "${BLOCK_AT}" OUTPUT_FORMAT HEXADECIMAL)
  message(FATAL_ERROR "${EXE}: the colour block does not begin at file offset ${hex}")
endif()
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE syms COMMAND_ERROR_IS_FATAL ANY)
foreach(s ko_code_para ko_data_para ko_stack_top ko_load_paras __bss_start __bss_end)
  string(REGEX MATCH "([0-9a-f]+) [aAtTdDbB] ${s}\n" m "${syms}")
  math(EXPR ${s} "0x${CMAKE_MATCH_1}")
endforeach()
file(SIZE ${EXE} size)
get_filename_component(name ${EXE} NAME)
math(EXPR code "(${ko_data_para} - ${ko_code_para}) * 16")
# The code segment is one 64 KB segment: what is left of it.
math(EXPR code_room "65536 - ${code}")
math(EXPR loaded "${__bss_start}")
math(EXPR bss "${__bss_end} - ${__bss_start}")
math(EXPR stack "${ko_stack_top} - ${__bss_end}")
math(EXPR paras "${ko_load_paras} + ${ko_data_para} + 16")
message(STATUS "${name}: ${size} bytes; code ${code} (${code_room} of 64 KB free), data ${loaded} + .bss ${bss} + stack ${stack}; "
               "program block ${paras} paragraphs")
