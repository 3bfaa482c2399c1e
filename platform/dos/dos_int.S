// Software interrupts with a register set (ko::dos::Regs, dos_calls.h):
// void IntNN(Regs& r), the pointer in EAX. AX, BX, CX, DX, SI, DI go in and
// come back; the carry and zero flags are stored after them. Each entry
// pushes the address of its own "int n; ret" and shares the body.
        .code16

        .section .text.ko_int_body, "ax"
ko_int_body:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   %eax
        movl    %eax, %ebp
        movw    2(%ebp), %bx
        movw    4(%ebp), %cx
        movw    6(%ebp), %dx
        movw    8(%ebp), %si
        movw    10(%ebp), %di
        movw    0(%ebp), %ax
        calll   *20(%esp)
        pushfw
        movl    2(%esp), %ebp
        movw    %ax, 0(%ebp)
        movw    %bx, 2(%ebp)
        movw    %cx, 4(%ebp)
        movw    %dx, 6(%ebp)
        movw    %si, 8(%ebp)
        movw    %di, 10(%ebp)
        popw    %ax
        movb    %al, %ah
        andb    $1, %al
        movb    %al, 12(%ebp)
        shrb    $6, %ah
        andb    $1, %ah
        movb    %ah, 13(%ebp)
        popl    %eax
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        addl    $4, %esp
        retl

.macro KO_INT_CALL name, n
        .section .text.\name, "ax"
        .globl  \name
\name:
        pushl   $1f
        jmp     ko_int_body
1:      int     $\n
        retl
.endm

KO_INT_CALL _ZN2ko3dos5Int10ERNS0_4RegsE, 0x10
KO_INT_CALL _ZN2ko3dos5Int16ERNS0_4RegsE, 0x16
KO_INT_CALL _ZN2ko3dos5Int21ERNS0_4RegsE, 0x21
KO_INT_CALL _ZN2ko3dos5Int67ERNS0_4RegsE, 0x67
KO_INT_CALL _ZN2ko3dos5Int90ERNS0_4RegsE, 0x90
KO_INT_CALL _ZN2ko3dos5IntDCERNS0_4RegsE, 0xDC
KO_INT_CALL _ZN2ko3dos5IntD2ERNS0_4RegsE, 0xD2
