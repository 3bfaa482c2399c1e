// Start-up of the DOS executables. DOS enters with DS = ES = the PSP and
// SS:SP and CS:IP as the MZ header gives them (SS is the data segment).
        .code16
        .section .text.start, "ax"
        .globl _start
_start:
        callw   ko_check_cpu            // ends the run below a 386
        mov     %es, %bx                // the PSP
        mov     %ss, %ax
        mov     %ax, %ds
        mov     %ax, %es
        mov     %ax, %cs:ko_data_segment
        movl    $ko_stack_top, %esp     // a clean 32-bit stack pointer
        cld

        xorl    %eax, %eax
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        shrl    $2, %ecx                // both ends lie on 16 bytes: dwords,
        rep stosl                       // a quarter of the steps of bytes

        // The colour block: from its fixed place in the load image
        // (PSP + 10h : KO_BLOCK_AT) into its slot in the data segment.
        push    %ds
        lea     0x10(%bx), %ax
        mov     %ax, %ds
        movl    $KO_BLOCK_AT, %esi
        movl    $ko_color_block, %edi
        movl    $629, %ecx
        rep movsb
        pop     %ds

        // Keep only what the program needs: PSP up to the top of the stack.
        mov     %ds, %ax
        sub     %bx, %ax
        add     $ko_load_paras, %ax
        push    %bx
        mov     %bx, %es
        mov     %ax, %bx
        mov     $0x4A, %ah
        int     $0x21
        pop     %bx
        mov     %ds, %ax
        mov     %ax, %es

        movzwl  %bx, %eax
        calll   KoDosStart
        mov     $0x4C, %ah
        int     $0x21

// The data segment, for handlers entered with any DS.
        .globl  ko_data_segment
ko_data_segment:
        .word   0
