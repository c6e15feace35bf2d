; SCRTEST: the DOS test program of the screen mirror. It writes its screen in
; every way a DOS program does, with known attributes, then reads keys in every
; way, and writes what it read to SCRTEST.OUT in the current directory:
;
;       SCRTEST [code]
;
; code: the exit code (0..255, 0 when not given).
;
; Build: nasm -f bin -o SCRTEST.EXE scrtest.asm
;
; The file is an MZ program laid out as a .COM (as PRTEST.EXE is), so that it can
; stand in for a DOS ZR.EXE: the header sets CS and SS to the PSP and IP past it.
;
; The screen (mode 3, 80x25), row by row from 0:
;   0  "BIOS 09"          INT 10h AH=09h, attribute 1Eh (yellow on blue)
;   1  "BIOS 0E"          INT 10h AH=0Eh on a row filled with attribute 2Fh
;   2  "DOS 02"           INT 21h AH=02h (attribute 07h, as the mode left it)
;   3  "DOS 09"           INT 21h AH=09h
;   4  "DOS 40 STDOUT"    INT 21h AH=40h on handle 1
;   5  "DOS 40 CON"       INT 21h AH=40h on a handle opened on CON
;   6  "DIRECT" attribute 4Eh, then " BLINK" attribute CEh, written to B800h
;   7  the digits 0-9 and A-F, each with the attribute of its value (foregrounds)
;   8  16 blanks, each with the background of its place (attribute n * 16)
;   10 on  the characters 0 to 255 one after the other, attribute 07h
; Then the keys, each part after its prompt on row 15 on (INT 10h AH=0Eh), each
; key echoed so that a writer of keys can wait for it:
;   "K10:"  INT 16h AH=10h words until Enter (1C0Dh), each with the shift flags
;           of INT 16h AH=12h; echoed as the word in hex
;   "D08:"  INT 21h AH=08h characters until CR; echoed in hex
;   "D0A:"  INT 21h AH=0Ah, one line of at most 40 characters (DOS echoes it)
;   "K00:"  INT 16h AH=00h words until Enter; echoed in hex
;   "BRK:"  INT 16h AH=10h words until the word 0000h of Ctrl+Break; echoed
;   "DONE"
; SCRTEST.OUT, a line for each part, CR LF after each:
;   K10 wwww/ffff wwww/ffff ...   D08 hh hh ...   D0A hh hh ...   K00 wwww ...
;   BRK wwww ... 0000 1B=nn 71=hh
; where nn counts the calls of the program's own INT 1Bh handler (installed for
; the run) and hh is the byte at 0040:0071 (bit 7: Ctrl+Break was pressed).

%include "exe.inc"

        cpu 8086

MAX_KEYS        equ 64
STACK_BYTES     equ 512
OUT_BYTES       equ 4096

        MZ_HEADER start

start:  cld
        mov si, 81h
        call read_code
        mov ax, 351Bh
        int 21h
        mov [old1b], bx
        mov [old1b + 2], es
        push cs
        pop es
        mov dx, own1b
        mov ax, 251Bh
        int 21h
        mov ax, 0003h
        int 10h

        mov dx, 0000h
        call cursor
        mov si, text_09
.bios09:
        lodsb
        test al, al
        jz .filled
        mov ah, 09h
        mov bx, 001Eh
        mov cx, 1
        int 10h
        inc dl
        call cursor
        jmp .bios09
.filled:
        mov dx, 0100h
        call cursor
        mov ax, 0920h
        mov bx, 002Fh
        mov cx, 80
        int 10h
        mov si, text_0e
        call teletype

        mov dx, 0200h
        call cursor
        mov si, text_02
.dos02: lodsb
        test al, al
        jz .dos09
        mov dl, al
        mov ah, 02h
        int 21h
        jmp .dos02
.dos09: mov dx, 0300h
        call cursor
        mov dx, text_dos09
        mov ah, 09h
        int 21h

        mov dx, 0400h
        call cursor
        mov bx, 1
        mov dx, text_40
        mov cx, text_40_end - text_40
        mov ah, 40h
        int 21h

        mov dx, 0500h
        call cursor
        mov dx, con_name
        mov ax, 3D01h
        int 21h
        jc .direct
        mov bx, ax
        mov dx, text_con
        mov cx, text_con_end - text_con
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h

.direct:
        mov ax, 0B800h
        mov es, ax
        mov di, 6 * 160
        mov si, text_direct
        mov ah, 4Eh
        call direct
        mov si, text_blink
        mov ah, 0CEh
        call direct
        mov di, 7 * 160
        mov si, text_digits
        xor ah, ah
.digit: lodsb
        test al, al
        jz .backgrounds
        stosw
        inc ah
        jmp .digit
.backgrounds:
        mov di, 8 * 160
        xor ah, ah
        mov cx, 16
.background:
        mov al, ' '
        stosw
        add ah, 10h
        loop .background
        mov di, 10 * 160
        xor al, al
        mov ah, 07h
        mov cx, 256
.character:
        stosw
        inc al
        loop .character
        push cs
        pop es

; ---- the keys ----------------------------------------------------------------
        mov dx, 0F00h
        call cursor
        mov si, text_k10
        call teletype
        mov di, out_buffer
        mov si, name_k10
        call copy_text
        mov cx, MAX_KEYS
.k10:   mov ah, 10h
        int 16h
        push ax
        mov ah, 12h
        int 16h
        mov [key_flags], ax
        pop ax
        push ax
        call echo_word
        mov al, ' '
        stosb
        pop ax
        push ax
        call hex_word
        mov al, '/'
        stosb
        mov ax, [key_flags]
        call hex_word
        pop ax
        cmp ax, 1C0Dh
        je .k10_done
        loop .k10
.k10_done:
        call line_end

        call new_line
        mov si, text_d08
        call teletype
        mov si, name_d08
        call copy_text
        mov cx, MAX_KEYS
.d08:   mov ah, 08h
        int 21h
        push ax
        call echo_byte
        mov al, ' '
        stosb
        pop ax
        push ax
        call hex_byte
        pop ax
        cmp al, 0Dh
        je .d08_done
        loop .d08
.d08_done:
        call line_end

        call new_line
        mov si, text_d0a
        call teletype
        mov si, name_d0a
        call copy_text
        mov byte [line], 40
        mov dx, line
        mov ah, 0Ah
        int 21h
        mov cl, [line + 1]
        xor ch, ch
        mov si, line + 2
        jcxz .d0a_done
.d0a:   mov al, ' '
        stosb
        lodsb
        call hex_byte
        loop .d0a
.d0a_done:
        call line_end

        call new_line
        mov si, text_k00
        call teletype
        mov si, name_k00
        call copy_text
        mov cx, MAX_KEYS
.k00:   xor ah, ah
        int 16h
        push ax
        call echo_word
        mov al, ' '
        stosb
        pop ax
        push ax
        call hex_word
        pop ax
        cmp ax, 1C0Dh
        je .k00_done
        loop .k00
.k00_done:
        call line_end

        call new_line
        mov si, text_brk
        call teletype
        mov si, name_brk
        call copy_text
        mov cx, MAX_KEYS
.brk:   mov ah, 10h
        int 16h
        push ax
        call echo_word
        mov al, ' '
        stosb
        pop ax
        push ax
        call hex_word
        pop ax
        test ax, ax
        jz .brk_done
        loop .brk
.brk_done:
        mov si, text_1b
        call copy_text
        mov al, [breaks]
        call hex_byte
        mov si, text_71
        call copy_text
        push es
        mov ax, 40h
        mov es, ax
        mov al, [es:71h]
        pop es
        call hex_byte
        call line_end

        mov dx, out_name
        xor cx, cx
        mov ah, 3Ch
        int 21h
        jc .done
        mov bx, ax
        mov dx, out_buffer
        mov cx, di
        sub cx, out_buffer
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
.done:  push ds
        lds dx, [old1b]
        mov ax, 251Bh
        int 21h
        pop ds
        call new_line
        mov si, text_done
        call teletype
        mov al, [exit_code]
        mov ah, 4Ch
        int 21h

; SI -> the command tail: the exit code in decimal, when given.
read_code:
        lodsb
        cmp al, ' '
        je read_code
.digit: sub al, '0'
        jb .r
        cmp al, 9
        ja .r
        mov ah, [exit_code]
        mov bl, al
        mov al, 10
        mul ah
        add al, bl
        mov [exit_code], al
        lodsb
        jmp .digit
.r:     ret

; DX = row and column: the cursor of page 0 there.
cursor: push ax
        push bx
        mov ah, 02h
        xor bh, bh
        int 10h
        pop bx
        pop ax
        ret

; SI -> a text ending in 0, by INT 10h AH=0Eh.
teletype:
        lodsb
        test al, al
        jz .r
        mov ah, 0Eh
        xor bx, bx
        int 10h
        jmp teletype
.r:     ret

new_line:
        mov si, text_new_line
        jmp teletype

; ES:DI -> the screen, SI -> a text ending in 0, AH = its attribute.
direct: lodsb
        test al, al
        jz .r
        stosw
        jmp direct
.r:     ret

; SI -> a text ending in 0: copied to DI.
copy_text:
        lodsb
        test al, al
        jz .r
        stosb
        jmp copy_text
.r:     ret

line_end:
        mov ax, 0A0Dh
        stosw
        ret

; AX: four hex digits at DI.
hex_word:
        push ax
        mov al, ah
        call hex_byte
        pop ax
hex_byte:
        push ax
        push cx
        mov cl, 4
        shr al, cl
        call .digit
        pop cx
        pop ax
.digit: push ax
        and al, 0Fh
        add al, '0'
        cmp al, '9'
        jbe .put
        add al, 7
.put:   stosb
        pop ax
        ret

; AX, AL: shown in hex and a blank by INT 10h AH=0Eh.
echo_word:
        push di
        mov di, echo_text
        call hex_word
        jmp echo_out
echo_byte:
        push di
        mov di, echo_text
        call hex_byte
echo_out:
        mov ax, 0020h
        stosw
        pop di
        push si
        mov si, echo_text
        call teletype
        pop si
        ret

; The program's own Ctrl+Break handler: it counts.
own1b:  inc byte [cs:breaks]
        iret

exit_code       db 0
breaks          db 0
old1b           dd 0
text_brk        db 'BRK:', 0
name_brk        db 'BRK', 0
text_1b         db ' 1B=', 0
text_71         db ' 71=', 0
key_flags       dw 0
text_09         db 'BIOS 09', 0
text_0e         db 'BIOS 0E', 0
text_02         db 'DOS 02', 0
text_dos09      db 'DOS 09$'
text_40         db 'DOS 40 STDOUT'
text_40_end:
con_name        db 'CON', 0
text_con        db 'DOS 40 CON'
text_con_end:
text_direct     db 'DIRECT', 0
text_blink      db ' BLINK', 0
text_digits     db '0123456789ABCDEF', 0
text_k10        db 'K10:', 0
text_d08        db 'D08:', 0
text_d0a        db 'D0A:', 0
text_k00        db 'K00:', 0
text_done       db 'DONE', 0
text_new_line   db 13, 10, 0
name_k10        db 'K10', 0
name_d08        db 'D08', 0
name_d0a        db 'D0A', 0
name_k00        db 'K00', 0
out_name        db 'SCRTEST.OUT', 0
echo_text       times 6 db 0
line            times 43 db 0
        align 2
file_end:

; Beyond the end of the file, in the paragraphs the header asks for.
absolute file_end
out_buffer      resb OUT_BYTES
                resb STACK_BYTES
stack_top:
mem_end:

EXTRA_PARAGRAPHS equ (mem_end - file_end + 15) / 16
