; PORTTEST: the DOS test program of the screen mirror's channel. It does to the
; channel's port (COM4, 2E8h, IRQ 11) what a main program might, one thing at a
; time, each announced on a new line and followed by a wait for a key (INT 16h
; AH=00h), so that a test sees whether the screen and the keys still arrive:
;
;       PORTTEST
;
; Build: nasm -f bin -o PORTTEST.COM porttest.asm
;
; "STEP 1" INT 14h AH=00h on COM4 (DX=3): 2400 baud, 7 bits, even parity
; "STEP 2" the interrupt enable register written 0
; "STEP 3" IRQ 11 masked at the second interrupt controller, IRQ 2 at the first
; "STEP 4" INT 73h set to a handler of its own that only ends the interrupt
; "STEP 5" line control 0, modem control 0, FIFO off, divisor 12
; "DONE"   and exit code 0 (the vector is left as it is: the mirror takes it back).

        cpu 8086
        org 100h

PORT    equ 2E8h

start:  mov dx, text_1
        call announce
        mov ax, 00BAh               ; 2400 baud, even parity, 1 stop bit, 7 bits
        mov dx, 3
        int 14h
        call wait_key

        mov dx, text_2
        call announce
        mov dx, PORT + 1
        xor al, al
        out dx, al
        call wait_key

        mov dx, text_3
        call announce
        cli
        in al, 0A1h
        or al, 08h
        out 0A1h, al
        in al, 21h
        or al, 04h
        out 21h, al
        sti
        call wait_key

        mov dx, text_4
        call announce
        mov dx, own_irq
        mov ax, 2573h
        int 21h
        call wait_key

        mov dx, text_5
        call announce
        cli
        mov dx, PORT + 3
        mov al, 80h
        out dx, al
        mov dx, PORT
        mov al, 12
        out dx, al
        inc dx
        xor al, al
        out dx, al
        mov dx, PORT + 3
        xor al, al
        out dx, al
        mov dx, PORT + 4
        out dx, al
        mov dx, PORT + 2
        out dx, al
        sti
        call wait_key

        mov dx, text_done
        call announce
        mov ax, 4C00h
        int 21h

; DX -> a text ending in $, on a line of its own.
announce:
        mov ah, 09h
        int 21h
        ret

wait_key:
        xor ah, ah
        int 16h
        ret

; An interrupt of IRQ 11 that only ends itself.
own_irq:
        push ax
        mov al, 20h
        out 0A0h, al
        out 20h, al
        pop ax
        iret

text_1          db 'STEP 1', 13, 10, '$'
text_2          db 'STEP 2', 13, 10, '$'
text_3          db 'STEP 3', 13, 10, '$'
text_4          db 'STEP 4', 13, 10, '$'
text_5          db 'STEP 5', 13, 10, '$'
text_done       db 'DONE', 13, 10, '$'
