; CHECKREG: the benchmark's DOS program for the screen in the terminal. It shows
; a page of a check register (80x25, colours, box lines) and waits for keys
; (INT 16h AH=00h):
;   x   turns the cell at the bottom left between two shades (a key's echo)
;   y   the same, then a busy wait of 4 timer ticks before the next key is asked
;       for (the echo then reaches the mirror by its tick, not by INT 16h)
;   p   draws the other of two pages, every cell of which differs
;   q   ends with exit code 0
;
; Build: nasm -f bin -o CHECKREG.EXE checkreg.asm (an MZ program laid out as a
; .COM, as dos/prtest.asm is).

%include "exe.inc"

        cpu 8086

STACK_BYTES     equ 512
ROWS            equ 21              ; transactions, from row 2

        MZ_HEADER start

start:  cld
        mov ax, 0003h
        int 10h
        mov ax, 0103h               ; the cursor hidden
        mov cx, 2000h
        int 10h
        call draw_page
.key:   xor ah, ah
        int 16h
        cmp al, 'x'
        je .echo
        cmp al, 'y'
        je .busy
        cmp al, 'p'
        je .page
        cmp al, 'q'
        jne .key
        mov ax, 0003h
        int 10h
        mov ax, 4C00h
        int 21h
.echo:  mov ax, 0B800h
        mov es, ax
        xor byte [es:24 * 160], 0B0h ^ 0B2h
        jmp .key
.busy:  mov ax, 0B800h
        mov es, ax
        xor byte [es:24 * 160], 0B0h ^ 0B2h
        mov ax, 40h
        mov es, ax
        mov bx, [es:6Ch]
.spin:  mov ax, [es:6Ch]
        sub ax, bx
        cmp ax, 4
        jb .spin
        jmp .key
.page:  xor byte [page], 1
        call draw_page
        jmp .key

; The page in [page], every cell written directly.
draw_page:
        mov ax, 0B800h
        mov es, ax
        xor di, di
        ; row 0: the title, row 1: the column heads
        mov si, title_a
        cmp byte [page], 0
        je .title
        mov si, title_b
.title: mov ah, 1Fh
        call put_line
        mov si, heads
        mov ah, 70h
        call put_line
        ; rows 2..22: the transactions
        mov word [row], 0
        mov ax, [page]
        and ax, 1
        mov bx, 1234
        mul bx
        add ax, 48000
        mov [balance], ax           ; in tens of cents, to stay within 16 bits
.row:   call put_transaction
        inc word [row]
        cmp word [row], ROWS
        jb .row
        ; row 23: a double line, row 24: the total and the shade
        mov cx, 80
        mov ax, 1FCDh
        rep stosw
        mov si, total_a
        cmp byte [page], 0
        je .total
        mov si, total_b
.total: mov ah, 1Eh
        call put_line
        mov byte [es:24 * 160], 0B0h
        ret

; SI -> 80 characters, AH = their attribute: at ES:DI.
put_line:
        mov cx, 80
.c:     lodsb
        stosw
        loop .c
        ret

; One transaction row: date, number, description, amount, balance.
put_transaction:
        mov si, line
        mov cx, 80
        mov al, ' '
        push di
        push cs
        pop es
        mov di, line
        rep stosb
        pop di
        ; the date 03/dd/86
        mov ax, [row]
        add ax, 1
        mov bx, line + 4
        mov cx, 2
        call decimal
        mov word [line + 1], '03'
        mov byte [line + 3], '/'
        mov word [line + 6], '/8'
        mov byte [line + 8], '6'
        ; the check number
        mov ax, [row]
        add ax, 1001
        cmp byte [page], 0
        je .number
        add ax, 21
.number:
        mov bx, line + 11
        mov cx, 4
        call decimal
        ; the description, from the table
        mov ax, [row]
        add al, [page]
        add al, [page]
        add al, [page]
        and ax, 7
        mov cl, 30
        mul cl
        add ax, descriptions
        mov si, ax
        push di
        mov di, line + 17
        mov cx, 30
        rep movsb
        pop di
        ; the amount in cents, and the balance
        mov ax, [row]
        mov bx, 1373
        mul bx
        mov bx, [page]
        and bx, 1
        add ax, bx
        add ax, bx
        mov bx, 9000
        xor dx, dx
        div bx
        mov ax, dx
        add ax, 100
        push ax
        mov bx, line + 50
        call money
        pop ax
        mov bx, 10
        xor dx, dx
        div bx
        sub [balance], ax
        mov ax, [balance]
        mov bx, line + 64
        call money_tens
        mov ax, 0B800h
        mov es, ax
        mov si, line
        mov ah, 17h
        test word [row], 1
        jz .attr
        mov ah, 13h
.attr:  mov cx, 80
.c:     lodsb
        stosw
        loop .c
        ret

; AX = a number, BX -> the place, CX = digits: written with leading zeros.
decimal:
        push dx
        push si
        mov si, 10
        add bx, cx
.d:     dec bx
        xor dx, dx
        div si
        add dl, '0'
        mov [bx], dl
        loop .d
        pop si
        pop dx
        ret

; AX = cents: "nnn.nn" at BX (6 characters).
money:  push ax
        mov cx, 100
        xor dx, dx
        div cx
        push dx
        mov cx, 3
        call decimal
        mov byte [bx + 3], '.'
        pop ax
        add bx, 4
        mov cx, 2
        call decimal
        pop ax
        ret

; AX = tens of cents: "nnnnn.n0" at BX (8 characters).
money_tens:
        mov cx, 10
        xor dx, dx
        div cx
        push dx
        mov cx, 5
        call decimal
        mov byte [bx + 5], '.'
        pop ax
        add bx, 6
        mov cx, 1
        call decimal
        mov byte [bx + 1], '0'
        ret

page            dw 0
row             dw 0
balance         dw 0
title_a         db ' CHECK REGISTER  ', 0B3h, '  account 4471-0932  ', 0B3h, '  March 1986, page 1 of 2               '
title_b         db ' CHECK REGISTER  ', 0DBh, '  ACCOUNT 4471-0932  ', 0DBh, '  MARCH 1986, PAGE 2 OF 2               '
heads           db ' DATE      NO.   DESCRIPTION                        AMOUNT        BALANCE       '
total_a         db ' ', 0B0h, ' carried forward to page 2: 21 checks written, register balanced              '
total_b         db ' ', 0B0h, ' END OF MARCH: 42 CHECKS WRITTEN, REGISTER BALANCED, STATEMENT DUE 4/3        '
descriptions    db 'Groceries - Corner Market     '
                db 'Electric company              '
                db 'Rent, April                   '
                db 'Telephone                     '
                db 'Dr. Hallmann, dentist         '
                db 'Hardware store                '
                db 'Insurance premium             '
                db 'Savings transfer              '
line            times 80 db ' '
        align 2
file_end:

absolute file_end
                resb STACK_BYTES
stack_top:
mem_end:

EXTRA_PARAGRAPHS equ (mem_end - file_end + 15) / 16
