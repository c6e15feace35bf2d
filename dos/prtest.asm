; PRTEST: the DOS test program of the printer capture. It carries out a script
; of steps (print bytes by one route, make one DOS or BIOS call, wait, start a
; child, end in a chosen way) and records what each step got back, so that the
; test that wrote the script knows every byte the program printed and every
; answer it had.
;
;       PRTEST [code [script]]
;
; code: the exit code (0..255) for an end by INT 21h AH=4Ch or 31h, in place of
; the one the script names; script: the script file, PRTEST.SCR when not given.
; The answers go to a file named as the script with the extension .OUT. When the
; script cannot be read, the program says so and ends with exit code 255.
;
; Build: nasm -f bin -o PRTEST.EXE prtest.asm
;
; The script is a sequence of steps: one byte, the step; a word, the length of
; what follows; that many bytes. Words are little-endian.
;   1 PRINT17  port, bytes: each byte by INT 17h AH=00h with DX = port.
;              Answer: bad, first: the calls whose answer was not AH = 90h with
;              every other register as it was, and the first such AX.
;   2 PRINT05  bytes: each byte by INT 21h AH=05h. Answer as PRINT17, a call
;              being bad when any register changed.
;   3 WRITE    slot, bytes: one INT 21h AH=40h of all the bytes on the handle in
;              the slot. Answer: AX, CF.
;   4 CALL     int, how, bx slot, cx slot, out slot, AX, BX, CX, DX, SI, DI, data:
;              one INT 17h or INT 21h with these registers, DS = ES = the
;              program, BP = 5A5Ah and the flags 0202h. how: bit 0 DX, bit 1 SI
;              -> the data; bit 2 BX, bit 3 CX from the slots named; bit 4 AX
;              goes to the out slot (FFFFh when CF is set). Answer: AX, BX, CX,
;              DX, SI, DI, BP, the flags, DS and ES less the program's segment.
;   5 PAUSE    ticks: waits that many BIOS timer ticks (18.2 a second).
;   6 EXEC     program, 0, command tail (its length byte, the text, 13): starts
;              the program and waits for it. Answer: CF, AX, and AX of
;              INT 21h AH=4Dh (the child's exit code) afterwards.
;   7 END      how, code: ends by INT 21h AH=4Ch (how 0), INT 20h (1), INT 21h
;              AH=00h (2), or INT 21h AH=31h staying resident (3).
;   8 SCREEN   (nothing): the text screen as the program finds it. Answer: the
;              cursor of page 0 (INT 10h AH=03h: DX, the row in DH, the column
;              in DL), then the 80x25 cells at B800:0000 (character, attribute).
;   9 FLOOD    slot, count (word), bytes: count INT 21h AH=40h calls, each of all
;              the bytes, on the handle in the slot: a job far larger than a
;              script. Answer as PRINT17: the calls not answered with every byte
;              written (CF clear, AX their number), and the first such AX.
;  10 AWAIT    name (ending in 0): waits, a timer tick at a time, until the file
;              can be opened (a test puts it there when it is ready).
; The 16 slots hold handles; slot n starts as handle n. The end of the script
; ends the program by AH=4Ch.
;
; The file is an MZ program laid out as a .COM: the header sets CS and SS to the
; PSP and IP past it, so the program runs as from PSP:0100h (INT 20h and AH=00h
; need CS to be the PSP). Its memory is only what it needs, so that it can start
; a child.

%include "exe.inc"

        cpu 8086

DATA_MAX        equ 8192
STACK_BYTES     equ 512
STEP_CALL_HEAD  equ 17              ; the fixed part of a CALL step

        MZ_HEADER main

; ---- start ---------------------------------------------------------------------------
main:
        cld
        mov [own_segment], cs
        mov si, 81h
        call skip_blanks
        cmp al, '0'
        jb .name
        cmp al, '9'
        ja .name
        xor bx, bx                  ; the exit code
.digit: sub al, '0'
        xor ah, ah
        xchg ax, bx
        mov cl, 10
        mul cl
        add bx, ax
        lodsb
        cmp al, '0'
        jb .number
        cmp al, '9'
        jbe .digit
.number:
        mov [given_code], bl
        mov byte [code_given], 1
        dec si
        call skip_blanks
.name:  cmp al, 0Dh
        je .named
        dec si
        mov di, script_name
        mov cx, 64
.copy:  lodsb
        cmp al, ' '
        jbe .copied
        stosb
        loop .copy
.copied:
        xor al, al
        stosb
.named: ; the answers' file: the script's name with .OUT
        mov si, script_name
        mov di, answers_name
        mov bx, 0                   ; where the extension starts
.scan:  lodsb
        cmp al, '.'
        jne .not_dot
        mov bx, di
.not_dot:
        cmp al, '\'
        jne .not_separator
        xor bx, bx
.not_separator:
        stosb
        test al, al
        jnz .scan
        dec di
        test bx, bx
        jz .extension
        mov di, bx
.extension:
        mov si, out_extension
        mov cx, 5
        rep movsb

        mov dx, script_name
        mov ax, 3D00h
        int 21h
        jc no_script
        mov [script], ax
        mov dx, answers_name
        xor cx, cx
        mov ah, 3Ch
        int 21h
        jc no_script
        mov [answers], ax

; ---- the steps ---------------------------------------------------------------------------
next_step:
        mov bx, [script]
        mov cx, 3
        mov dx, step
        mov ah, 3Fh
        int 21h
        jc no_script
        test ax, ax
        jz script_end
        cmp ax, 3
        jne no_script
        mov cx, [step_length]
        cmp cx, DATA_MAX
        ja no_script
        jcxz .dispatch
        mov dx, data
        mov ah, 3Fh
        int 21h
        jc no_script
        cmp ax, cx
        jne no_script
.dispatch:
        mov al, [step_kind]
        cmp al, 1
        je do_print17
        cmp al, 2
        je do_print05
        cmp al, 3
        je do_write
        cmp al, 4
        je near_call
        cmp al, 5
        je near_pause
        cmp al, 6
        je near_exec
        cmp al, 7
        je near_end
        cmp al, 8
        je near_screen
        cmp al, 9
        je near_flood
        cmp al, 10
        je near_await
        jmp no_script
near_screen: jmp do_screen
near_flood: jmp do_flood
near_await: jmp do_await
near_call:  jmp do_call
near_pause: jmp do_pause
near_exec:  jmp do_exec
near_end:   jmp do_end

script_end:
        mov al, 0
        jmp end_by_4Ch

no_script:
        push cs
        pop ds
        mov dx, text_no_script
        mov ah, 09h
        int 21h
        mov ax, 4CFFh
        int 21h

; ---- PRINT17, PRINT05 --------------------------------------------------------------------
do_print17:
        mov word [bad], 0
        mov word [first_bad], 0
        mov word [index], 1
.next:  mov si, [index]
        cmp si, [step_length]
        jae print_answer
        mov al, [data + si]
        mov [expected_al], al
        mov ah, 00h
        xor dx, dx
        mov dl, [data]
        call sentinels
        int 17h
        mov [cs:got_ax], ax
        call sentinels_kept
        jne .bad
        cmp ah, 90h
        jne .bad
        cmp al, [expected_al]
        jne .bad
        mov al, [data]              ; DX as given
        xor ah, ah
        cmp dx, ax
        je .good
.bad:   call count_bad
.good:  inc word [index]
        jmp .next

do_print05:
        mov word [bad], 0
        mov word [first_bad], 0
        mov word [index], 0
.next:  mov si, [index]
        cmp si, [step_length]
        jae print_answer
        mov dl, [data + si]
        mov dh, 0DDh
        mov [expected_dx], dx
        mov ax, 05A5h
        call sentinels
        int 21h
        mov [cs:got_ax], ax
        call sentinels_kept
        jne .bad
        cmp ax, 05A5h
        jne .bad
        cmp dx, [expected_dx]
        je .good
.bad:   call count_bad
.good:  inc word [index]
        jmp .next

; got_ax: a bad answer, counted, and kept when it is the first.
count_bad:
        mov ax, [cs:got_ax]
        cmp word [bad], 0
        jne .counted
        mov [first_bad], ax
.counted:
        inc word [bad]
        ret

print_answer:
        mov dx, bad
        mov cx, 4
        call answer
        jmp next_step

; Registers a print call must keep: BX, CX, SI, DI, BP, DS and ES.
sentinels:
        mov bx, 0B0B1h
        mov cx, 0C0C1h
        mov si, 05152h
        mov di, 0D1D2h
        mov bp, 0BBBCh
        ret
sentinels_kept:                     ; ZF set when they are as set
        push ax
        mov ax, cs
        cmp ax, [cs:own_segment]
        jne .r
        mov ax, ds
        cmp ax, [cs:own_segment]
        jne .r
        mov ax, es
        cmp ax, [cs:own_segment]
        jne .r
        cmp bx, 0B0B1h
        jne .r
        cmp cx, 0C0C1h
        jne .r
        cmp si, 05152h
        jne .r
        cmp di, 0D1D2h
        jne .r
        cmp bp, 0BBBCh
.r:     pop ax
        ret

; ---- WRITE -------------------------------------------------------------------------------
do_write:
        mov bl, [data]
        call slot_value
        mov cx, [step_length]
        dec cx
        mov dx, data + 1
        mov ah, 40h
        int 21h
        mov [answer_words], ax
        mov ax, 0
        adc ax, 0
        mov [answer_words + 2], ax
        mov dx, answer_words
        mov cx, 4
        call answer
        jmp next_step

do_flood:
        mov word [bad], 0
        mov word [first_bad], 0
        mov ax, [data + 1]
        mov [index], ax             ; the calls still to make
.next:  cmp word [index], 0
        je print_answer
        dec word [index]
        mov bl, [data]
        call slot_value
        mov cx, [step_length]
        sub cx, 3
        mov dx, data + 3
        mov ah, 40h
        int 21h
        mov [got_ax], ax
        jc .bad
        mov cx, [step_length]
        sub cx, 3
        cmp ax, cx
        je .next
.bad:   call count_bad
        jmp .next

; BL = a slot: BX = the handle in it.
slot_value:
        and bx, 0Fh
        shl bx, 1
        mov bx, [slots + bx]
        ret

; ---- CALL --------------------------------------------------------------------------------
do_call:
        mov al, [data]
        mov [int_number], al
        mov ax, [data + 5]
        mov [r_ax], ax
        mov ax, [data + 7]
        mov [r_bx], ax
        mov ax, [data + 9]
        mov [r_cx], ax
        mov ax, [data + 11]
        mov [r_dx], ax
        mov ax, [data + 13]
        mov [r_si], ax
        mov ax, [data + 15]
        mov [r_di], ax
        mov al, [data + 1]
        test al, 1
        jz .dx
        mov word [r_dx], data + STEP_CALL_HEAD
.dx:    test al, 2
        jz .si
        mov word [r_si], data + STEP_CALL_HEAD
.si:    test al, 4
        jz .bx
        mov bl, [data + 2]
        call slot_value
        mov [r_bx], bx
.bx:    test al, 8
        jz .cx
        mov bl, [data + 3]
        call slot_value
        mov [r_cx], bx
.cx:    mov ax, 0202h
        push ax
        popf
        mov ax, [r_ax]
        mov bx, [r_bx]
        mov cx, [r_cx]
        mov dx, [r_dx]
        mov si, [r_si]
        mov di, [r_di]
        mov bp, 5A5Ah
        call do_int
        pushf
        mov [cs:answer_words], ax
        mov [cs:answer_words + 2], bx
        mov [cs:answer_words + 4], cx
        mov [cs:answer_words + 6], dx
        mov [cs:answer_words + 8], si
        mov [cs:answer_words + 10], di
        mov [cs:answer_words + 12], bp
        pop word [cs:answer_words + 14]
        mov [cs:answer_words + 16], ds
        mov [cs:answer_words + 18], es
        cld
        push cs
        pop ds
        push cs
        pop es
        mov ax, cs
        sub [answer_words + 16], ax
        sub [answer_words + 18], ax
        test byte [data + 1], 10h
        jz .kept
        mov ax, [answer_words]
        test byte [answer_words + 14], 1
        jz .store
        mov ax, 0FFFFh
.store: mov bl, [data + 4]
        and bx, 0Fh
        shl bx, 1
        mov [slots + bx], ax
.kept:  mov dx, answer_words
        mov cx, 20
        call answer
        jmp next_step

do_int: db 0CDh                     ; INT int_number
int_number:
        db 21h
        ret

; ---- PAUSE -------------------------------------------------------------------------------
do_pause:
        push ds
        mov ax, 40h
        mov ds, ax
        mov bx, [6Ch]
.wait:  sti
        hlt
        mov ax, [6Ch]
        sub ax, bx
        cmp ax, [cs:data]
        jb .wait
        pop ds
        jmp next_step

do_await:
        mov dx, data
        mov ax, 3D00h
        int 21h
        jnc .there
        sti
        hlt
        jmp do_await
.there: mov bx, ax
        mov ah, 3Eh
        int 21h
        jmp next_step

; ---- EXEC --------------------------------------------------------------------------------
do_exec:
        mov di, data                ; the command tail follows the program's name
        mov cx, [step_length]
        xor al, al
        repne scasb
        mov [exec_tail], di
        mov [exec_tail + 2], cs
        mov [exec_fcb1 + 2], cs
        mov [exec_fcb2 + 2], cs
        mov [saved_sp], sp
        mov dx, data
        mov bx, exec_block
        mov ax, 4B00h
        int 21h
        cli
        mov ss, [cs:own_segment]
        mov sp, [cs:saved_sp]
        sti
        push cs
        pop ds
        push cs
        pop es
        cld
        mov [answer_words + 2], ax
        mov ax, 0
        adc ax, 0
        mov [answer_words], ax
        mov ah, 4Dh
        int 21h
        mov [answer_words + 4], ax
        mov dx, answer_words
        mov cx, 6
        call answer
        jmp next_step

; ---- SCREEN ------------------------------------------------------------------------------
do_screen:
        mov ah, 03h
        xor bh, bh
        int 10h
        mov [answer_words], dx
        mov dx, answer_words
        mov cx, 2
        call answer
        mov bx, [answers]
        push ds
        mov ax, 0B800h
        mov ds, ax
        xor dx, dx
        mov cx, 80 * 25 * 2
        mov ah, 40h
        int 21h
        pop ds
        jmp next_step

; ---- END ---------------------------------------------------------------------------------
do_end:
        mov al, [data + 1]
        mov ah, [data]
        cmp ah, 1
        je .int20
        cmp ah, 2
        je .function00
        cmp ah, 3
        je .resident
        jmp end_by_4Ch
.int20: call close_files
        int 20h
.function00:
        call close_files
        mov ah, 00h
        int 21h
.resident:
        call exit_code
        push ax
        call close_files
        pop ax
        mov dx, (mem_end - $$ + 100h - 32 + 15) / 16
        mov ah, 31h
        int 21h

; AL = the script's code: ends by AH=4Ch with the code to end with.
end_by_4Ch:
        call exit_code
        push ax
        call close_files
        pop ax
        mov ah, 4Ch
        int 21h

; AL = the script's code: AL = the one given on the command line, if any.
exit_code:
        cmp byte [code_given], 0
        je .r
        mov al, [given_code]
.r:     ret

close_files:
        mov bx, [answers]
        mov ah, 3Eh
        int 21h
        mov bx, [script]
        mov ah, 3Eh
        int 21h
        ret

; DX -> an answer, CX bytes: into the answers' file.
answer:
        mov bx, [answers]
        mov ah, 40h
        int 21h
        ret

; SI -> command tail: AL = the first byte that is not a blank, SI past it.
skip_blanks:
        lodsb
        cmp al, ' '
        je skip_blanks
        cmp al, 9
        je skip_blanks
        ret

; ---- data ----------------------------------------------------------------------------------
own_segment     dw 0
code_given      db 0
given_code      db 0
script          dw 0
answers         dw 0
script_name     db 'PRTEST.SCR', 0
                times 64 - 11 db 0
answers_name    times 72 db 0
out_extension   db '.OUT', 0
text_no_script  db 'PRTEST: the script cannot be read', 13, 10, '$'
slots           dw 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
exec_block      dw 0                ; the environment: a copy of this one
exec_tail       dd 0
exec_fcb1       dw 5Ch, 0
exec_fcb2       dw 6Ch, 0
        align 2
file_end:

; Beyond the end of the file, in the paragraphs the header asks for.
absolute file_end
saved_sp        resw 1
index           resw 1
bad             resw 1
first_bad       resw 1
expected_al     resb 1
                resb 1
expected_dx     resw 1
got_ax          resw 1
r_ax            resw 1
r_bx            resw 1
r_cx            resw 1
r_dx            resw 1
r_si            resw 1
r_di            resw 1
answer_words    resw 10
step:
step_kind       resb 1
step_length     resw 1
                resb 1
data            resb DATA_MAX
                resb STACK_BYTES
stack_top:
mem_end:

EXTRA_PARAGRAPHS equ (mem_end - file_end + 15) / 16
