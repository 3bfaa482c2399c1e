// The processor check that the start-up code runs first, in instructions
// an 8086 can run: the rest of the program uses 32-bit operations and
// needs a 386. Below it the program writes ko_cpu_message and ends with
// errorlevel 1, having touched nothing else.
//   8086, 80186, V30: FLAGS bits 12-15 always read as 1.
//   80286 in real mode: FLAGS bits 12-14 always read as 0.
// KO_MESSAGE_HANDLE (a linker symbol) is the handle the program writes
// its messages to.
        .code16
        .section .text.cpu_check, "ax"
        .globl  ko_check_cpu
ko_check_cpu:
        pushfw
        popw    %ax
        movw    %ax, %cx                // the flags as they came
        andw    $0x0FFF, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      1f
        movw    %cx, %ax
        orw     $0x7000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        pushw   %cx
        popfw
        testw   $0x7000, %ax
        jz      1f
        retw

// The message, a run of text at a time; each "\n" goes out as CR LF.
1:      movw    %ss, %ax                // SS is the data segment
        movw    %ax, %ds
        movw    ko_cpu_message, %si
2:      movw    %si, %dx
3:      movb    (%si), %al
        testb   %al, %al
        jz      4f
        cmpb    $0x0A, %al
        je      4f
        incw    %si
        jmp     3b
4:      movw    %si, %cx
        subw    %dx, %cx
        jz      5f                      // a write of 0 bytes would cut a file
        movw    $KO_MESSAGE_HANDLE, %bx
        movb    $0x40, %ah
        int     $0x21
5:      cmpb    $0, (%si)
        je      6f
        movw    $ko_crlf, %dx
        movw    $2, %cx
        movw    $KO_MESSAGE_HANDLE, %bx
        movb    $0x40, %ah
        int     $0x21
        incw    %si
        jmp     2b
6:      movw    $0x4C01, %ax
        int     $0x21

        .section .rodata.ko_crlf, "a"
ko_crlf:
        .ascii  "\r\n"
