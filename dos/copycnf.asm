; COPYCNF: a DOS program for the tests of the hand-off through the DOS emulator.
; It copies B:ZR.CNF, whatever its size, to COPY.CNF on the default drive and
; exits with code 0. When a step fails it writes FAILED.TXT on the default drive,
; one line naming the step and the DOS error code in hex, and exits with code 1.
;
; Build: nasm -f bin -o COPYCNF.EXE copycnf.asm
;
; The file is an MZ program: a 32-byte header, then the load module. The header
; places CS and SS two paragraphs below the load module, so that an offset in a
; segment register's frame equals the offset in the file (org 0): the first byte
; of code, at file offset 20h, runs as CS:0020h.

CHUNK       equ 128                     ; bytes read and written at a time
STACK_BYTES equ 256
HEADER      equ 32                      ; two paragraphs

        org 0

; ---- the MZ header -----------------------------------------------------------
        db 'MZ'
        dw (file_end - $$) % 512        ; bytes in the last 512-byte page
        dw (file_end - $$ + 511) / 512  ; 512-byte pages, the last one partly used
        dw 0                            ; no relocations
        dw HEADER / 16                  ; header paragraphs
        dw (CHUNK + STACK_BYTES + 15) / 16  ; paragraphs needed beyond the file
        dw 0FFFFh                       ; paragraphs wanted at most
        dw 0FFFEh                       ; SS, relative to the load segment: two paragraphs below
        dw stack_top                    ; SP
        dw 0                            ; checksum, unused
        dw main                         ; IP
        dw 0FFFEh                       ; CS, as SS
        dw 1Ch                          ; relocation table (empty)
        dw 0                            ; overlay
        times HEADER - ($ - $$) db 0

; ---- the program ---------------------------------------------------------------
main:
        push cs
        pop ds                          ; DS came pointing at the PSP

        mov si, step_open
        mov dx, source_name
        mov ax, 3D00h                   ; open for reading
        int 21h
        jc failed
        mov [source], ax

        mov si, step_create
        mov dx, target_name
        xor cx, cx                      ; normal attributes
        mov ah, 3Ch                     ; create or truncate
        int 21h
        jc failed
        mov [target], ax

.next:
        mov si, step_read
        mov bx, [source]
        mov cx, CHUNK
        mov dx, buffer
        mov ah, 3Fh
        int 21h
        jc failed
        test ax, ax                     ; nothing more: the whole file is copied
        jz .copied
        mov si, step_write
        mov cx, ax
        mov bx, [target]
        mov dx, buffer
        mov ah, 40h
        int 21h
        jc failed
        cmp ax, cx
        mov ax, 0                       ; a short write is reported as error 0
        jne failed
        jmp .next

.copied:
        mov si, step_close
        mov bx, [target]
        mov ah, 3Eh
        int 21h
        jc failed
        mov bx, [source]
        mov ah, 3Eh
        int 21h
        mov ax, 4C00h
        int 21h

; SI: the failed step's text (a length byte, then the text); AX: the DOS error code.
failed:
        mov di, code_digits + 3         ; the code as four hex digits, last digit first
        mov cx, 4
.digit:
        mov bx, ax
        and bx, 0Fh
        mov dl, [hex_digits + bx]
        mov [di], dl
        dec di
        shr ax, 4
        loop .digit

        mov dx, report_name
        xor cx, cx
        mov ah, 3Ch
        int 21h
        jc .quit                        ; nowhere to say it
        mov bx, ax
        xor ch, ch
        mov cl, [si]
        lea dx, [si + 1]
        mov ah, 40h
        int 21h
        mov dx, failed_text
        mov cx, failed_text_end - failed_text
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
.quit:
        mov ax, 4C01h
        int 21h

; ---- data ------------------------------------------------------------------------
%macro step 2
%1:     db %%end - %%start
%%start: db %2
%%end:
%endmacro

source_name  db 'B:ZR.CNF', 0
target_name  db 'COPY.CNF', 0
report_name  db 'FAILED.TXT', 0
hex_digits   db '0123456789ABCDEF'
        step step_open,   'open B:ZR.CNF'
        step step_create, 'create COPY.CNF'
        step step_read,   'read B:ZR.CNF'
        step step_write,  'write COPY.CNF'
        step step_close,  'close COPY.CNF'
failed_text  db ' failed, DOS error '
code_digits  db '0000', 13, 10
failed_text_end:
        align 2
source       dw 0
target       dw 0
file_end:

; Beyond the end of the file, in the paragraphs the header asks for.
buffer      equ file_end
stack_top   equ file_end + CHUNK + STACK_BYTES
