; COM1TEST: the DOS test program of a main program that uses COM1 (3F8h, IRQ 4)
; for a modem while the screen mirror runs. It sets COM1 to 9600 baud with an
; interrupt handler of its own, sends "AT", CR on it, and shows each byte that
; comes back on the screen, after "COM1:", until a '.' comes; then exit code 0:
;
;       COM1TEST
;
; Build: nasm -f bin -o COM1TEST.COM com1test.asm

        cpu 8086
        org 100h

PORT    equ 3F8h

start:  mov ax, 350Ch
        int 21h
        mov [old0c], bx
        mov [old0c + 2], es
        mov dx, com1_irq
        mov ax, 250Ch
        int 21h
        cli
        mov dx, PORT + 3
        mov al, 83h
        out dx, al
        mov dx, PORT
        mov al, 12                  ; 9600 baud
        out dx, al
        inc dx
        xor al, al
        out dx, al
        mov dx, PORT + 3
        mov al, 03h
        out dx, al
        mov dx, PORT + 2
        mov al, 0C7h
        out dx, al
        mov dx, PORT + 4
        mov al, 0Bh
        out dx, al
        mov dx, PORT + 1
        mov al, 01h                 ; received data
        out dx, al
        in al, 21h
        and al, 0EFh
        out 21h, al
        sti

        mov dx, text_com1
        mov ah, 09h
        int 21h
        mov si, text_at
.send:  lodsb
        test al, al
        jz .listen
        mov ah, al
        mov dx, PORT + 5
.ready: in al, dx
        test al, 20h
        jz .ready
        mov dx, PORT
        mov al, ah
        out dx, al
        jmp .send

.listen:
        cli
        mov bx, [tail]
        cmp bx, [head]
        je .wait
        mov dl, [received + bx]
        inc bx
        and bx, 63
        mov [tail], bx
        sti
        mov ah, 02h
        int 21h
        cmp dl, '.'
        jne .listen
        jmp .end
.wait:  sti
        hlt
        jmp .listen

.end:   cli
        mov dx, PORT + 1
        xor al, al
        out dx, al
        in al, 21h
        or al, 10h
        out 21h, al
        sti
        lds dx, [old0c]
        mov ax, 250Ch
        int 21h
        mov ax, 4C00h
        int 21h

com1_irq:
        push ax
        push bx
        push dx
        push ds
        push cs
        pop ds
.byte:  mov dx, PORT + 5
        in al, dx
        test al, 1
        jz .done
        mov dx, PORT
        in al, dx
        mov bx, [head]
        mov [received + bx], al
        inc bx
        and bx, 63
        mov [head], bx
        jmp .byte
.done:  mov dx, PORT + 2
        in al, dx
        mov al, 20h
        out 20h, al
        pop ds
        pop dx
        pop bx
        pop ax
        iret

old0c           dd 0
head            dw 0
tail            dw 0
text_com1       db 'COM1:$'
text_at         db 'AT', 13, 0
received        times 64 db 0
