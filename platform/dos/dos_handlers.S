// Interrupt handlers of the DOS backend.
        .code16

// INT 23h (Ctrl-C): the data segment back, then the installed handler,
// which normally ends the program; if it returns, DOS carries on.
        .section .text.ko_break_stub, "ax"
        .globl  ko_break_stub
ko_break_stub:
        pushal
        push    %ds
        push    %es
        mov     %cs:ko_data_segment, %ax
        mov     %ax, %ds
        mov     %ax, %es
        cld
        calll   KoOnBreak
        pop     %es
        pop     %ds
        popal
        iret

// INT 23h while the signal is ignored.
        .section .text.ko_ignore_stub, "ax"
        .globl  ko_ignore_stub
ko_ignore_stub:
        iret
