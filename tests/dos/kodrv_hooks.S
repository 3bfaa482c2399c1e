// The test driver's interrupt handlers. Their state lives in the code
// segment, so they work whatever DS the interrupted program has.
//   INT 16h: before a keyboard read or status call, one key of the script
//            goes into the BIOS buffer when that buffer is empty.
//   INT 21h: while a child runs, the free conventional memory is taken at
//            every AH=49h and AH=4Ch, and its lowest value kept; console
//            polls (AH=06h, DL=FFh) are counted for a reader outside. With
//            kodrv_poll_feed set, the 16th empty AH=06h poll in a row feeds
//            one key too: a busy key wait gets its keys, while a flush and
//            the cursor report's collection (one empty poll each) eat none.
//            Every AX=5701h (set a file's date and time) while a child
//            runs is counted, and the handle, time and date words of the
//            first kodrv_stamp_room ones kept, since DOSBox ignores them.
//   INT D2h: a stand-in of the FMP driver: its signature, a version that
//            passes, and the two hook answers that agree.
//   INT 90h: the keyboard BIOS model of kodrv_int90.cpp, on its own stack.
        .code16
        .section .text.kodrv_hooks, "ax"

        .globl  kodrv_old16, kodrv_old21
        .globl  kodrv_script_seg, kodrv_script_pos, kodrv_script_end
        .globl  kodrv_first_mcb, kodrv_measuring, kodrv_min_free
        .globl  kodrv_poll_feed, kodrv_console_polls
        .globl  kodrv_stamp_count, kodrv_stamps
        .set    kodrv_stamp_room, 16
kodrv_old16:      .long 0
kodrv_old21:      .long 0
kodrv_script_seg: .word 0
kodrv_script_pos: .word 0
kodrv_script_end: .word 0
kodrv_first_mcb:  .word 0
kodrv_measuring:  .word 0
kodrv_min_free:   .word 0xFFFF
kodrv_poll_feed:  .word 0
kodrv_empty_polls: .word 0
kodrv_console_polls: .word 0
kodrv_stamp_count: .word 0
// BX (handle), CX (time), DX (date) of each AX=5701h call.
kodrv_stamps:     .fill 3 * kodrv_stamp_room, 2, 0

// One key from the script into the BIOS buffer (0040:001A head, 001C tail,
// 0080/0082 the buffer's bounds) if it is empty. Keeps every register.
feed:
        push    %ds
        push    %es
        push    %ax
        push    %bx
        push    %si
        mov     $0x40, %ax
        mov     %ax, %ds
        mov     0x1A, %bx
        cmp     0x1C, %bx
        jne     1f
        jmp     3f
// The next key of the script into the BIOS buffer behind what it holds.
feed_next:
        push    %ds
        push    %es
        push    %ax
        push    %bx
        push    %si
        mov     $0x40, %ax
        mov     %ax, %ds
3:      mov     %cs:kodrv_script_pos, %si
        cmp     %cs:kodrv_script_end, %si
        jae     1f
        mov     %cs:kodrv_script_seg, %ax
        mov     %ax, %es
        mov     %es:(%si), %ax
        add     $2, %si
        mov     %si, %cs:kodrv_script_pos
        mov     0x1C, %bx
        mov     %ax, (%bx)
        add     $2, %bx
        cmp     0x82, %bx
        jb      2f
        mov     0x80, %bx
2:      mov     %bx, 0x1C
1:      pop     %si
        pop     %bx
        pop     %ax
        pop     %es
        pop     %ds
        retw

        .globl  kodrv_int16
kodrv_int16:
        cmp     $0x01, %ah
        jbe     1f
        cmp     $0x10, %ah
        jb      2f
        cmp     $0x11, %ah
        ja      2f
1:      callw   feed
2:      ljmp    *%cs:kodrv_old16

        .globl  kodrv_int21
kodrv_int21:
        cmp     $0x5701, %ax
        jne     7f
        cmpw    $0, %cs:kodrv_measuring
        je      7f
        push    %si
        mov     %cs:kodrv_stamp_count, %si
        incw    %cs:kodrv_stamp_count
        cmp     $kodrv_stamp_room, %si
        jae     6f
        imul    $6, %si, %si
        mov     %bx, %cs:kodrv_stamps(%si)
        mov     %cx, %cs:kodrv_stamps+2(%si)
        mov     %dx, %cs:kodrv_stamps+4(%si)
6:      pop     %si
7:      cmp     $0x06, %ah
        jne     8f
        cmp     $0xFF, %dl
        jne     8f
        incw    %cs:kodrv_console_polls
        cmpw    $0, %cs:kodrv_poll_feed
        je      8f
        callw   poll_feed
8:      cmpw    $0, %cs:kodrv_measuring
        je      9f
        cmp     $0x49, %ah
        je      1f
        cmp     $0x4C, %ah
        jne     9f
1:      push    %ax
        push    %bx
        push    %cx
        push    %es
        // Sum the free blocks of the MCB chain: 'M' blocks, a 'Z' ends it.
        mov     %cs:kodrv_first_mcb, %ax
        xor     %bx, %bx
2:      mov     %ax, %es
        mov     %es:3, %cx
        cmpw    $0, %es:1
        jne     3f
        add     %cx, %bx
3:      cmpb    $0x5A, %es:0
        je      4f
        add     %cx, %ax
        jc      4f
        inc     %ax
        jz      4f
        jmp     2b
4:      cmp     %cs:kodrv_min_free, %bx
        jae     5f
        mov     %bx, %cs:kodrv_min_free
5:      pop     %es
        pop     %cx
        pop     %bx
        pop     %ax
9:      ljmp    *%cs:kodrv_old21

// A console input poll: counts the polls that find the BIOS buffer empty
// and feeds one key of the script at the 16th.
poll_feed:
        push    %ds
        push    %ax
        push    %bx
        mov     $0x40, %ax
        mov     %ax, %ds
        mov     0x1A, %bx
        cmp     0x1C, %bx
        je      1f
        movw    $0, %cs:kodrv_empty_polls
        jmp     2f
1:      incw    %cs:kodrv_empty_polls
        cmpw    $16, %cs:kodrv_empty_polls
        jb      2f
        movw    $0, %cs:kodrv_empty_polls
        callw   feed
        // A key that sends 0FFh sends its second byte with it.
        push    %es
        push    %si
        mov     %cs:kodrv_script_seg, %ax
        mov     %ax, %es
        mov     %cs:kodrv_script_pos, %si
        cmpb    $0xFF, %es:-2(%si)
        pop     %si
        pop     %es
        jne     2f
        callw   feed_next
2:      pop     %bx
        pop     %ax
        pop     %ds
        retw

// The FMP stand-in. Its signature and version follow a two-byte jump at
// the handler's start: "FMP" at +2, the version word 0168h at +5.
        .globl  kodrv_fmp
kodrv_fmp:
        .byte   0xEB, 2f - 1f
1:      .ascii  "FMP"
        .word   0x0168
        .byte   0
2:      cmp     $0x0804, %ax
        jne     3f
        mov     $0xD2, %al              // its hook: INT D2h itself
        iret
3:      cmp     $0x0504, %ax
        jne     4f
        mov     $kodrv_fmp, %ax         // the offset of that hook
4:      iret

// INT 90h: the caller's registers (DI SI BP SP BX DX CX AX ES DS, then IP
// CS FLAGS) are copied into kodrv_int90_frame, the model runs on the
// driver's data segment and stack, and the ten words go back.
        .globl  kodrv_int90
kodrv_int90:
        push    %ds
        push    %es
        pushaw
        mov     %ss, %cs:int90_ss
        mov     %sp, %cs:int90_sp
        cld
        mov     %cs:ko_data_segment, %ax
        mov     %ax, %es
        mov     $kodrv_int90_frame, %di
        push    %ss
        pop     %ds
        mov     %sp, %si
        mov     $13, %cx
        rep movsw
        mov     %es, %ax
        mov     %ax, %ds
        mov     %ax, %ss
        movl    $kodrv_int90_stack_top, %esp
        calll   kodrv_int90_model
        mov     %cs:int90_ss, %ax
        mov     %ax, %es
        mov     %cs:int90_sp, %di
        mov     $kodrv_int90_frame, %si
        mov     $10, %cx
        rep movsw
        mov     %es, %ax
        mov     %ax, %ss
        mov     %cs:int90_sp, %sp
        popaw
        pop     %es
        pop     %ds
        iret
int90_ss:       .word 0
int90_sp:       .word 0
