; MODETEST: the DOS test program of the screen mirror's modes. It sets one
; video mode after another, writes a line on the first and on the last row of
; each text mode, and waits for a key (INT 16h AH=00h) before the next:
;
;       MODETEST
;
; Build: nasm -f bin -o MODETEST.COM modetest.asm
;
; The steps, in order: mode 3 (80x25), 1 (40x25), 0 (40x25), 2 (80x25), 7
; (80x25 monochrome, at B000h), 3 with the 8x8 font at 350 lines (80x43), 3 with
; the 8x8 font at 400 lines (80x50), 13h (320x200 graphics: a few pixels, no
; text), then mode 3 again, where it ends with exit code 0. The first row says
; "MODE nn", the number in hex, and the last "LAST ROW nn" (the rows, in
; decimal); written by INT 21h AH=09h after the cursor is set by INT 10h AH=02h.

        cpu 8086
        org 100h

start:  mov si, steps
.step:  lodsw                       ; AL = mode, AH = the lines of the 8x8 font (0: none)
        cmp al, 0FFh
        je .end
        push si
        push ax
        test ah, ah
        jz .mode
        mov bl, 30h                 ; the scan lines: AL = 1 (350) or 2 (400)
        mov al, ah
        mov ah, 12h
        int 10h
.mode:  pop ax
        push ax
        xor ah, ah
        int 10h
        pop ax
        test ah, ah
        jz .drawn
        mov ax, 1112h               ; the 8x8 font
        xor bl, bl
        int 10h
.drawn: call write_lines
        xor ah, ah
        int 16h
        pop si
        jmp .step
.end:   mov ax, 0003h
        int 10h
        mov ax, 4C00h
        int 21h

; The first and the last row of a text mode; a few pixels in a graphics mode.
write_lines:
        mov ax, 0040h
        mov es, ax
        mov al, [es:49h]
        cmp al, 7
        je .text
        cmp al, 3
        jbe .text
        mov ax, 0A000h
        mov es, ax
        xor di, di
        mov ax, 0F0Fh
        mov cx, 160
        rep stosw
        push cs
        pop es
        ret
.text:  mov al, [es:49h]
        mov di, mode_digits
        call hex_byte
        mov dl, [es:84h]
        inc dl
        mov al, dl
        xor ah, ah
        mov bl, 10
        div bl
        add ax, '00'
        mov [row_digits], ax
        push cs
        pop es
        xor dx, dx
        call cursor
        mov dx, text_mode
        mov ah, 09h
        int 21h
        mov ax, 0040h
        mov es, ax
        mov dh, [es:84h]
        push cs
        pop es
        xor dl, dl
        call cursor
        mov dx, text_last
        mov ah, 09h
        int 21h
        ret

cursor: mov ah, 02h
        xor bh, bh
        int 10h
        ret

; AL: two hex digits at CS:DI.
hex_byte:
        push ax
        mov cl, 4
        shr al, cl
        call .digit
        pop ax
.digit: and al, 0Fh
        add al, '0'
        cmp al, '9'
        jbe .put
        add al, 7
.put:   mov [cs:di], al
        inc di
        ret

steps           db 3, 0,  1, 0,  0, 0,  2, 0,  7, 0,  3, 1,  3, 2,  13h, 0,  0FFh, 0
text_mode       db 'MODE '
mode_digits     db '00$'
text_last       db 'LAST ROW '
row_digits      db '00$'
