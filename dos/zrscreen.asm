; ZRSCREEN: the resident screen mirror. Loaded in DOSBox before the printer
; program and the main program, it sends the text screen to the utility through
; a serial port, and puts the keys the utility sends into the BIOS keyboard
; buffer, so that the DOS program runs in the user's own terminal:
;
;       ZRSCREEN
;       ZRSCREEN /W
;
; Loaded, it prints nothing and stays resident; it refuses, with a line on
; standard output and an exit code, when a copy is already resident (1) or there
; is no serial port at 2E8h (2). With /W it does not load: it waits until the
; resident copy has sent the screen as it is (two ticks in a row with nothing
; to send), at most about 3 s, and ends with exit code 0; the start-up lines run
; it after the main program, so that its last screen reaches the utility before
; DOSBox closes.
;
; Build: nasm -f bin -o ZRSCREEN.COM zrscreen.asm
;
; ---- The channel -------------------------------------------------------------------
; COM4, the UART at 2E8h, on IRQ 11 (INT 73h, on the second interrupt
; controller), at 115200 baud (divisor 1), 8 bits, no parity, FIFO on. The
; utility gives DOSBox the line `serial4=directserial realport:pts/N irq:11`:
; a pseudo-terminal that it holds, no network port. Measured in DOSBox 0.74-3
; (a probe that hooks the vector of IRQ n alone and echoes through COM4 with
; serial4 ... irq:n):
;   - the irq: setting gives COM4 the IRQ named: 2 to 15 each deliver COM4's
;     interrupts on their own vector, also with DOSBox's default settings (sound
;     blaster on IRQ 7, mouse); irq:0 and irq:1 are refused (no interrupt
;     comes); a handler on another IRQ's vector sees nothing;
;   - without irq:, COM4 takes IRQ 3, the IRQ of COM2 (and COM3 takes IRQ 4, the
;     IRQ of COM1).
; IRQ 11 is used by no device DOSBox 0.74 emulates (the sound blaster's default
; is 7, the Gravis card's 5, the mouse 12, the clock 8, 2 and 9 are the cascade),
; so a main program keeps COM1 to COM3 and their IRQs 3 and 4 for a modem.
; DOSBox throttles the line to the baud rate: about 11.5 KB/s out and 12.8 KB/s
; in; the frames are made so that a whole new page fits into about a tenth of a
; second.
;
; ---- Frames ------------------------------------------------------------------------
; Both ways the bytes are frames: A5h, the kind, the length n of the payload (0
; to 255), n bytes, then the CRC-16 (polynomial 1021h, start FFFFh, not
; reflected, low byte first) of the kind, the length and the payload.
; dossession/ScreenFrames.h describes every kind; this program sends
;   'R' ready (protocol version), 'M' the mode and size, 'F' a run of equal
;   cells, 'T' a run of characters with one attribute, 'C' a run of cells,
;   'S' rows scrolled, 'K' the cursor, 'U' after the last frame of a compare
;   that found all it had to send, 'H' a heartbeat (after a second without a
;   frame), 'W' the printer program's answer;
; and takes 'k' a key, 'b' Ctrl+Break, 'r' send everything again, 'w' have the
; printer program write out what it holds.
;
; ---- The screen --------------------------------------------------------------------
; On every timer tick (INT 08h, the old handler called first), and when a program
; asks for a key by INT 16h after one was given to it (it has drawn its answer
; to the key then, most likely; the compare then comes at once, not up to a
; tick later), the text screen of
; the active page (the mode at 0040:0049, columns at 004A, rows less one at 0084,
; the page's offset at 004E; B800h, B000h in mode 7) is compared with a copy of
; what the utility has. A new mode or size sends the mode and a fill of the whole
; screen; then rows scrolled within the changed rows become one scroll, and the
; cells that differ go as runs: equal cells as a fill, characters of one
; attribute as text, others as cells. What is sent goes into the copy; what does
; not fit into the send buffer waits for the next tick, so a screen that changes
; faster than the line skips the states in between. The cursor (0040:0050 for
; the page, the shape at 0040:0060) goes when it changed. A graphics mode sends
; its mode alone. Nothing here calls DOS or the BIOS at interrupt time.
;
; ---- The keys ----------------------------------------------------------------------
; A key frame carries the character code, the scan code and the shift keys held
; (bits 0-3 of 0040:0017). Keys wait in a queue of 31 here (more are dropped)
; and go into the BIOS keyboard buffer (head 0040:001A, tail 001C, between the
; offsets at 0040:0080 and 0082) as it has room, as INT 09h would put them, so
; that keys pasted faster than the program reads lose nothing. The shift bits
; are set as the key goes in; a key with other shift keys than those set waits
; for the buffer to be empty, and the bits are cleared once buffer and queue are.
; Ctrl+Break is delivered at the next tick as the BIOS does: the buffer (and the
; queue) emptied, 0040:0071 bit 7 set, INT 1Bh, then the word 0000h in the
; buffer.
;
; ---- The channel kept alive --------------------------------------------------------
; A main program may program the port (INT 14h, or its own code), mask the IRQ or
; take its vector. On every tick the divisor, the line control (03h), the FIFO,
; the modem control (DTR, RTS and OUT2: 0Bh), the interrupt enable (receive and
; send: 03h), the mask bits of IRQ 11 and of the cascade (IRQ 2) and the INT 73h
; vector are checked and set back; the heartbeat counts the ticks that needed it.
;
; ---- The printer program -----------------------------------------------------------
; Asked to, it has the resident printer program (dos/zrprint.asm, found by its
; signature at the INT 17h vector) write out what it holds through its INT 2Fh
; function (AH = 0DAh: AL = 01h write out, 02h AL = 0 once all is written), on
; each tick until all is written, then answers 'W' 0; 'W' 1 at once when it is not
; resident.
;
; ---- Memory ------------------------------------------------------------------------
; Resident: the PSP, code and data, a copy of up to 8000 bytes of screen (80x50),
; a 2048-byte send buffer, the CRC table and a 512-byte stack: 882 paragraphs
; (about 14 KiB); the environment is given back. It hooks INT 08h, INT 16h and
; INT 73h (IRQ 11).

%include "resident.inc"

        cpu 8086
        org 100h

PORT            equ 2E8h            ; COM4
IRQ_BIT         equ 08h             ; IRQ 11: bit 3 of the second controller
CASCADE_BIT     equ 04h             ; IRQ 2 on the first
VECTOR          equ 73h
DIVISOR         equ 1               ; 115200 baud
LINE_SETTING    equ 03h             ; 8 bits, no parity, 1 stop bit
FIFO_ON         equ 0C1h            ; FIFO on, trigger at 14 bytes
FIFO_RESET      equ 0C7h            ; ... and both FIFOs emptied
MODEM_SETTING   equ 0Bh             ; DTR, RTS, OUT2
INTERRUPTS_ON   equ 03h             ; received data, transmitter empty

SYNC            equ 0A5h
VERSION         equ 1
COPY_BYTES      equ 8000
SEND_BYTES      equ 2048            ; a power of two
STACK_BYTES     equ 512
PENDING_MOST    equ 512             ; bytes still to send with which a tick compares
MAX_RUN         equ 120             ; cells in one text or cells frame
FILL_AT         equ 16              ; equal cells from which a fill pays (its frame is 11 bytes, and the run around it splits)
GAP_CELLS       equ 6               ; unchanged cells a run takes in (cheaper than a new frame head)
HEARTBEAT_TICKS equ 18
PRINTER_MUX     equ 0DAh
KEY_QUEUE       equ 32              ; keys held for the BIOS buffer (a power of two)
PRINTER_SIGN_AT equ 103h            ; where ZRPRINT keeps its signature

start:  jmp near install

; The INT 73h vector's segment holds this at the same offset when a copy is resident.
signature       db 'ZRSCREEN'
printer_sign    db 'ZRPRINT1'       ; the printer program's, at its INT 17h segment

; ---- resident data -----------------------------------------------------------------
old08           dd 0
old16           dd 0
in_tick         db 1                ; 1 until the program is resident
ticking         db 0                ; the mirror's work runs from the tick
key_given       db 0                ; a key went into the BIOS buffer since the last compare
saved_ss        dw 0
saved_sp        dw 0
send_head       dw 0                ; where the next byte goes (the tick's)
send_tail       dw 0                ; the next byte to send (the interrupt's)
crc             dw 0
resend          db 1                ; the whole screen goes again
printer_asked   db 0                ; 1: asked, 2: write-out requested of ZRPRINT
break_due       db 0
shift_held      db 0                ; shift bits set with the last key
key_head        db 0                ; the keys received, not yet in the BIOS buffer
key_tail        db 0
key_words       times KEY_QUEUE dw 0
key_shifts      times KEY_QUEUE db 0
quiet_ticks     db 0
repairs         db 0                ; ticks on which the channel was set back
sent_frame      db 0                ; the tick made a frame
update_sent     db 0                ; the compare made a frame
settled         db 0                ; ticks in a row with nothing to send
; the screen as the utility has it
shown_mode      db 0FFh
shown_columns   db 0
shown_rows      db 0
shown_flags     db 0
shown_cursor    dw 0FFFFh
shown_shape     dw 0FFFFh
; the screen as it is now
mode            db 0
columns         db 0
rows            db 0
flags           db 0
cells           dw 0                ; columns x rows
screen_seg      dw 0
screen_off      dw 0
row_bytes       dw 0
; the frame being received
rx_state        db 0
rx_kind         db 0
rx_length       db 0
rx_count        db 0
rx_crc          dw 0
rx_low          db 0
rx_data         times 8 db 0
; scratch of the comparison
run_start       dw 0
run_end         dw 0
first_row       dw 0
last_row        dw 0

MODE_TEXT       equ 1               ; flags: the mode has text to show
MODE_BLINK      equ 2               ; attribute bit 7 blinks
MODE_TOO_LARGE  equ 4               ; text, larger than the copy

; ---- the UART's interrupt ----------------------------------------------------------
uart_irq:
        PUSHR ax, bx, cx, dx, ds, cs
        pop ds
        mov cx, 16                  ; causes looked at, at most
.cause: push cx
        mov dx, PORT + 2
        in al, dx
        test al, 1
        jnz .done
        and al, 0Eh
        cmp al, 02h
        je .send
        cmp al, 04h
        je .receive
        cmp al, 0Ch
        je .receive
        mov dx, PORT + 5            ; line status
        in al, dx
        mov dx, PORT + 6            ; modem status
        in al, dx
        jmp .next
.receive:
        mov dx, PORT + 5
        in al, dx
        test al, 1
        jz .next
        mov dx, PORT
        in al, dx
        call received_byte
        jmp .receive
.send:  mov cx, 16
        mov bx, [send_tail]
.byte:  cmp bx, [send_head]
        je .sent
        mov al, [send_buffer + bx]
        inc bx
        and bx, SEND_BYTES - 1
        mov dx, PORT
        out dx, al
        loop .byte
.sent:  mov [send_tail], bx
.next:  pop cx
        loop .cause
        push cx
.done:  pop cx
        mov al, 20h
        out 0A0h, al
        out 20h, al
        POPR ds, dx, cx, bx, ax
        iret

; AL = a byte from the utility: one more of the frame being received. A frame
; that is too long or fails its CRC is dropped; the next A5h starts again.
received_byte:
        mov bl, [rx_state]
        test bl, bl
        jnz .state1
        cmp al, SYNC
        jne .r
        mov word [rx_crc], 0FFFFh
        mov byte [rx_state], 1
.r:     ret
.state1:
        cmp bl, 1
        jne .state2
        mov [rx_kind], al
        call rx_crc_byte
        mov byte [rx_state], 2
        ret
.state2:
        cmp bl, 2
        jne .state3
        cmp al, 8
        ja .reset
        mov [rx_length], al
        mov byte [rx_count], 0
        call rx_crc_byte
        mov byte [rx_state], 3
        test al, al
        jnz .r
        mov byte [rx_state], 4
        ret
.state3:
        cmp bl, 3
        jne .state4
        mov bl, [rx_count]
        xor bh, bh
        mov [rx_data + bx], al
        call rx_crc_byte
        inc byte [rx_count]
        mov bl, [rx_count]
        cmp bl, [rx_length]
        jb .r
        mov byte [rx_state], 4
        ret
.state4:
        cmp bl, 4
        jne .state5
        mov [rx_low], al
        mov byte [rx_state], 5
        ret
.state5:
        mov ah, al
        mov al, [rx_low]
        cmp ax, [rx_crc]
        jne .reset
        call request
.reset: mov byte [rx_state], 0
        ret

rx_crc_byte:
        push ax
        push dx
        mov dx, [rx_crc]
        call crc_step
        mov [rx_crc], dx
        pop dx
        pop ax
        ret

; A whole frame from the utility: its kind and payload.
request:
        mov al, [rx_kind]
        cmp al, 'k'
        je .key
        cmp al, 'b'
        je .break
        cmp al, 'r'
        je .resend
        cmp al, 'w'
        je .printer
        ret
.break: mov byte [break_due], 1
        ret
.resend:
        mov byte [resend], 1
        ret
.printer:
        cmp byte [printer_asked], 0
        jne .r
        mov byte [printer_asked], 1
.r:     ret
.key:   cmp byte [rx_length], 3
        jne .r
        mov bl, [key_head]          ; into the queue, dropped when it is full
        mov al, bl
        inc al
        and al, KEY_QUEUE - 1
        cmp al, [key_tail]
        je .r
        mov [key_head], al
        xor bh, bh
        mov al, [rx_data + 2]
        and al, 0Fh
        mov [key_shifts + bx], al
        shl bx, 1
        mov ax, [rx_data]           ; AL character code, AH scan code
        mov [key_words + bx], ax
        jmp feed_keys

; The queued keys into the BIOS keyboard buffer while it has room. A key whose
; shift keys differ from those set waits for the buffer to be empty, so that a
; program reading the shift flags after a key sees that key's.
feed_keys:
        pushf
        cli
        push es
        mov ax, 40h
        mov es, ax
.next:  mov bl, [key_tail]
        cmp bl, [key_head]
        je .done
        xor bh, bh
        mov al, [key_shifts + bx]
        mov ah, [es:17h]
        and ah, 0Fh
        cmp al, ah
        je .put
        mov dx, [es:1Ah]
        cmp dx, [es:1Ch]
        jne .done
.put:   mov ah, [es:17h]
        and ah, 0F0h
        or ah, al
        mov [es:17h], ah
        mov [shift_held], al
        shl bx, 1
        mov ax, [key_words + bx]
        call put_key
        jc .done
        mov byte [key_given], 1
        mov al, [key_tail]
        inc al
        and al, KEY_QUEUE - 1
        mov [key_tail], al
        jmp .next
.done:  pop es
        popf
        ret

; AX = a key's word, into the BIOS keyboard buffer; CF set when it is full.
put_key:
        PUSHR bx, dx, si, es
        mov bx, 40h
        mov es, bx
        pushf
        cli
        mov si, [es:1Ch]
        mov bx, si
        add bx, 2
        call buffer_end
        cmp bx, dx
        jb .inside
        call buffer_start
        mov bx, dx
.inside:
        cmp bx, [es:1Ah]
        je .full
        mov [es:si], ax
        mov [es:1Ch], bx
        popf
        clc
        jmp .r
.full:  popf
        stc
.r:     pop es
        pop si
        pop dx
        pop bx
        ret

; DX = the keyboard buffer's start and end offsets in segment 40h (ES).
buffer_start:
        mov dx, [es:80h]
        test dx, dx
        jnz .r
        mov dx, 1Eh
.r:     ret
buffer_end:
        mov dx, [es:82h]
        test dx, dx
        jnz .r
        mov dx, 3Eh
.r:     ret

; ---- the timer tick ----------------------------------------------------------------
int08:
        pushf
        call far [cs:old08]
        mov byte [cs:ticking], 1
        call run_mirror
        iret

; INT 16h: a program that asks for a key again (functions 00h, 01h, 10h, 11h)
; after it took the one it was given (the keyboard buffer is empty) has most
; likely drawn what the key made it draw; the screen is compared now instead of
; at the next tick. Every other call goes on at once.
int16:
        cmp byte [cs:key_given], 0
        je .chain
        test ah, 0EEh
        jnz .chain
        push ax
        push ds
        mov ax, 40h
        mov ds, ax
        mov ax, [1Ah]
        cmp ax, [1Ch]
        pop ds
        pop ax
        jne .chain
        mov byte [cs:ticking], 0
        call run_mirror
.chain: jmp far [cs:old16]

; The mirror's work on its own stack, never twice at once; from the tick
; (ticking 1) also the channel's repair, Ctrl+Break, the printer request and the
; tick counts. Every register kept.
run_mirror:
        pushf
        cmp byte [cs:in_tick], 0
        jne .out
        inc byte [cs:in_tick]
        OWN_STACK
        sti
        PUSHR ax, bx, cx, dx, si, di, bp, ds, es, cs
        pop ds
        cld
        mov byte [key_given], 0
        cmp byte [ticking], 0
        je .compare
        call repair
        call deliver_break
        call feed_keys
        call release_shifts
        call printer_work
.compare:
        call mirror
        cmp byte [ticking], 0
        je .sent
        call heartbeat
        call count_settled
.sent:  call kick
        POPR es, ds, bp, di, si, dx, cx, bx, ax
        CALLER_STACK
        dec byte [cs:in_tick]
.out:   popf
        ret

; The port, the controllers and the vector as this program set them.
repair:
        xor bl, bl                  ; BL: something was set back
        mov dx, PORT + 3
        in al, dx
        and al, 7Fh
        cmp al, LINE_SETTING
        je .divisor
        inc bl
.divisor:
        mov al, 80h | LINE_SETTING
        out dx, al
        mov dx, PORT
        in al, dx
        mov ah, al
        inc dx
        in al, dx
        cmp ax, DIVISOR << 8
        je .divisor_kept
        inc bl
        mov dx, PORT
        mov al, DIVISOR
        out dx, al
        inc dx
        xor al, al
        out dx, al
.divisor_kept:
        mov dx, PORT + 3
        mov al, LINE_SETTING
        out dx, al
        mov dx, PORT + 2
        in al, dx
        and al, 0C0h
        cmp al, 0C0h
        je .modem
        inc bl
        mov al, FIFO_ON
        out dx, al
.modem: mov dx, PORT + 4
        in al, dx
        cmp al, MODEM_SETTING
        je .enable
        inc bl
        mov al, MODEM_SETTING
        out dx, al
.enable:
        mov dx, PORT + 1
        in al, dx
        cmp al, INTERRUPTS_ON
        je .masks
        inc bl
        mov al, INTERRUPTS_ON
        out dx, al
.masks: cli
        in al, 0A1h
        test al, IRQ_BIT
        jz .cascade
        inc bl
        and al, ~IRQ_BIT
        out 0A1h, al
.cascade:
        in al, 21h
        test al, CASCADE_BIT
        jz .vector
        inc bl
        and al, ~CASCADE_BIT
        out 21h, al
.vector:
        xor ax, ax
        mov es, ax
        cmp word [es:VECTOR * 4], uart_irq
        jne .set_vector
        mov ax, cs
        cmp [es:VECTOR * 4 + 2], ax
        je .counted
.set_vector:
        inc bl
        mov word [es:VECTOR * 4], uart_irq
        mov [es:VECTOR * 4 + 2], cs
.counted:
        sti
        test bl, bl
        jz .r
        cmp byte [repairs], 0FFh
        je .r
        inc byte [repairs]
.r:     ret

; Ticks in a row that sent nothing and found nothing left to send.
count_settled:
        cmp byte [sent_frame], 0
        mov byte [sent_frame], 0
        jne .busy
        mov ax, [send_head]
        cmp ax, [send_tail]
        jne .busy
        cmp byte [settled], 0FFh
        je .r
        inc byte [settled]
        ret
.busy:  mov byte [settled], 0
.r:     ret

; The transmitter is made to ask for bytes again while there are any to send.
kick:   mov ax, [send_head]
        cmp ax, [send_tail]
        je .r
        mov dx, PORT + 1
        cli
        mov al, INTERRUPTS_ON & ~2
        out dx, al
        mov al, INTERRUPTS_ON
        out dx, al
        sti
.r:     ret

; Ctrl+Break, as the BIOS delivers it.
deliver_break:
        cmp byte [break_due], 0
        je .r
        mov byte [break_due], 0
        mov ax, 40h
        mov es, ax
        cli
        mov al, [key_head]
        mov [key_tail], al
        call buffer_start
        mov [es:1Ah], dx
        mov [es:1Ch], dx
        or byte [es:71h], 80h
        sti
        int 1Bh
        push cs
        pop ds
        xor ax, ax
        call put_key
.r:     ret

; The shift bits of the last key are taken back once its key is read.
release_shifts:
        cmp byte [shift_held], 0
        je .r
        mov al, [key_tail]
        cmp al, [key_head]
        jne .r
        mov ax, 40h
        mov es, ax
        mov ax, [es:1Ah]
        cmp ax, [es:1Ch]
        jne .r
        mov al, [shift_held]
        not al
        and [es:17h], al
        mov byte [shift_held], 0
.r:     ret

; The write-out asked for: the printer program asked each tick until it holds
; nothing, then the answer.
printer_work:
        cmp byte [printer_asked], 0
        je .r
        xor ax, ax
        mov es, ax
        les di, [es:17h * 4]
        mov si, printer_sign
        mov di, PRINTER_SIGN_AT
        mov cx, 8
        repe cmpsb
        push cs
        pop ds
        jne .absent
        mov ax, (PRINTER_MUX << 8) | 01h
        int 2Fh
        mov ax, (PRINTER_MUX << 8) | 02h
        int 2Fh
        push cs
        pop ds
        test al, al
        jnz .r
        xor al, al
        jmp .answer
.absent:
        mov al, 1
.answer:
        mov [frame_byte], al
        mov ax, ('W') | (1 << 8)
        mov si, frame_byte
        call send_frame
        jc .r
        mov byte [printer_asked], 0
.r:     ret

; A heartbeat after a second without a frame.
heartbeat:
        inc byte [quiet_ticks]
        cmp byte [quiet_ticks], HEARTBEAT_TICKS
        jb .r
        mov al, [repairs]
        mov [frame_byte], al
        mov ax, ('H') | (1 << 8)
        mov si, frame_byte
        call send_frame
.r:     ret

frame_byte      db 0

; ---- frames out --------------------------------------------------------------------
; AX = free bytes in the send buffer.
send_room:
        mov ax, [send_tail]
        sub ax, [send_head]
        dec ax
        and ax, SEND_BYTES - 1
        ret

; AL = kind, AH = length: the frame's head, when the whole frame fits (else CF
; set and nothing written).
frame_begin:
        push bx
        mov bx, ax                  ; BL kind, BH length
        call send_room
        push bx
        mov bl, bh
        xor bh, bh
        add bx, 5
        cmp ax, bx
        pop ax
        pop bx
        jb .full
        mov word [crc], 0FFFFh
        push ax
        mov al, SYNC
        call put_raw
        pop ax
        push ax
        call put_byte
        pop ax
        mov al, ah
        call put_byte
        mov byte [quiet_ticks], 0
        mov byte [sent_frame], 1
        mov byte [update_sent], 1
        clc
        ret
.full:  stc
        ret

; AL: one byte of a frame, counted into its CRC.
put_byte:
        push ax
        push dx
        mov dx, [crc]
        call crc_step
        mov [crc], dx
        pop dx
        pop ax
put_raw:
        push bx
        mov bx, [send_head]
        mov [send_buffer + bx], al
        inc bx
        and bx, SEND_BYTES - 1
        mov [send_head], bx
        pop bx
        ret

; The frame's CRC; the transmitter is set going at once, so that the line is busy
; while the tick goes on comparing.
frame_end:
        mov ax, [crc]
        push ax
        call put_raw
        pop ax
        mov al, ah
        call put_raw
        push dx
        call kick
        pop dx
        ret

; AL = kind, AH = length, DS:SI -> the payload: a whole frame (CF set when it
; does not fit).
send_frame:
        call frame_begin
        jc .r
        mov cl, ah
        xor ch, ch
        jcxz .end
.byte:  lodsb
        call put_byte
        loop .byte
.end:   call frame_end
        clc
.r:     ret

; AL = a byte, DX = the CRC so far: DX = the CRC with the byte.
crc_step:
        push bx
        xor al, dh
        mov bl, al
        xor bh, bh
        shl bx, 1
        mov dh, dl
        xor dl, dl
        xor dx, [cs:crc_table + bx]
        pop bx
        ret

; ---- the mirror ----------------------------------------------------------------------
; The screen as it is now (mode, size, where), from the BIOS data area.
read_screen:
        mov ax, 40h
        mov es, ax
        mov al, [es:49h]
        mov [mode], al
        mov al, [es:4Ah]
        mov [columns], al
        mov al, [es:84h]
        inc al
        cmp al, 1
        ja .rows
        mov al, 25
.rows:  mov [rows], al
        mov ax, [es:4Eh]
        mov [screen_off], ax
        mov word [screen_seg], 0B800h
        mov al, [mode]
        cmp al, 7
        jne .colour
        mov word [screen_seg], 0B000h
        jmp .text
.colour:
        cmp al, 3
        ja .graphics
.text:  mov al, [columns]
        mul byte [rows]
        test ax, ax
        jz .graphics
        mov [cells], ax
        mov bl, MODE_TEXT
        cmp ax, COPY_BYTES / 2
        jbe .fits
        mov bl, MODE_TOO_LARGE
        mov word [cells], 0
.fits:  test byte [es:65h], 20h
        jz .set
        or bl, MODE_BLINK
.set:   mov [flags], bl
        ret
.graphics:
        mov byte [flags], 0
        mov word [cells], 0
        ret

; A tick's comparison: a new mode or size first, then the scroll, the runs of
; changed cells and the cursor, as far as the send buffer has room.
mirror:
        mov byte [update_sent], 0
        call read_screen
        mov al, [mode]
        cmp al, [shown_mode]
        jne .new
        mov al, [columns]
        cmp al, [shown_columns]
        jne .new
        mov al, [rows]
        cmp al, [shown_rows]
        jne .new
        mov al, [flags]
        cmp al, [shown_flags]
        jne .new
        cmp byte [resend], 0
        je .same
.new:   call send_mode
        jc .r
.same:  test byte [flags], MODE_TEXT
        jz .done
        call send_room
        cmp ax, SEND_BYTES - 1 - PENDING_MOST
        jb .r
        call find_scroll
        jc .r
        call send_runs
        jc .r
        call send_cursor
.done:  ; the compare sent all it found: the update is whole
        cmp byte [update_sent], 0
        je .r
        mov ax, 'U'
        call frame_begin
        jc .r
        call frame_end
.r:     ret

; The ready frame, the mode, and for text a fill of the whole screen with its
; first cell (the copy then holds the same).
send_mode:
        call send_room
        cmp ax, 32
        jb .full
        mov byte [frame_byte], VERSION
        mov si, frame_byte
        mov ax, ('R') | (1 << 8)
        call send_frame
        mov al, [mode]
        mov [mode_payload], al
        mov al, [columns]
        mov [mode_payload + 1], al
        mov al, [rows]
        mov [mode_payload + 2], al
        mov al, [flags]
        mov [mode_payload + 3], al
        mov si, mode_payload
        mov ax, ('M') | (4 << 8)
        call send_frame
        mov al, [mode]
        mov [shown_mode], al
        mov al, [columns]
        mov [shown_columns], al
        mov al, [rows]
        mov [shown_rows], al
        mov al, [flags]
        mov [shown_flags], al
        mov word [shown_cursor], 0FFFFh
        mov word [shown_shape], 0FFFFh
        mov byte [resend], 0
        test byte [flags], MODE_TEXT
        jz .done
        ; the fill of the whole screen, the copy made the same
        mov es, [screen_seg]
        mov si, [screen_off]
        mov bx, [es:si]
        xor di, di
        mov cx, [cells]
        call send_fill
.done:  clc
        ret
.full:  stc
        ret

mode_payload    times 4 db 0

; DI = the first cell, CX = cells, BX = the cell (character, attribute): a fill
; frame, and the copy filled the same. CF set when it does not fit.
send_fill:
        mov ax, ('F') | (6 << 8)
        call frame_begin
        jc .r
        mov ax, di
        call put_word
        mov ax, cx
        call put_word
        mov ax, bx
        call put_word
        call frame_end
        PUSHR cx, di, es, cs
        pop es
        shl di, 1
        add di, copy
        mov ax, bx
        rep stosw
        pop es
        pop di
        pop cx
        clc
.r:     ret

put_word:
        push ax
        call put_byte
        pop ax
        mov al, ah
        jmp put_byte

; DS:SI = the screen at cell 0, ES:DI = the copy at cell 0 (set by the caller
; for each use): the setting of both.
point_both:
        mov ds, [cs:screen_seg]
        mov si, [cs:screen_off]
        push cs
        pop es
        mov di, copy
        ret

; AX = a row: AX = its first cell.
row_cell:
        push dx
        mul byte [cs:columns]
        pop dx
        ret

; AL = a row of the screen, AH = a row of the copy: ZF set when they hold the
; same cells.
rows_equal:
        PUSHR ax, bx, cx, si, di, ds, es
        mov bl, ah
        xor ah, ah
        call row_cell
        shl ax, 1
        mov cx, ax                  ; the screen row's first byte
        mov al, bl
        xor ah, ah
        call row_cell
        shl ax, 1
        mov bx, ax                  ; the copy row's
        call point_both
        add si, cx
        add di, bx
        mov cl, [cs:columns]
        xor ch, ch
        repe cmpsw
        POPR es, ds, di, si, cx, bx, ax
        ret

; CF set when the row in AL differs between the screen and the copy.
row_differs:
        push ax
        mov ah, al
        call rows_equal
        pop ax
        je .same
        stc
        ret
.same:  clc
        ret

; Rows scrolled within the rows that changed become one scroll frame, the copy
; scrolled the same: the scroll that leaves more of those rows the same than
; they are now, the fewest rows first. CF set when the frame does not fit.
find_scroll:
        xor ax, ax                  ; the first changed row
.first: cmp al, [rows]
        jae .none
        call row_differs
        jc .found_first
        inc ax
        jmp .first
.found_first:
        mov [first_row], ax
        mov al, [rows]
        xor ah, ah
.last:  dec ax
        call row_differs
        jnc .last
        mov [last_row], ax
        sub ax, [first_row]         ; AX = the rows between, less one
        jz .none
        push ax
        xor bp, bp
        xor dl, dl
        call rows_kept              ; the rows the same as they are
        mov [same_rows], cx
        pop ax
        mov bp, 1                   ; BP = the rows scrolled
.try:   cmp bp, ax
        ja .none
        push ax
        ; up: screen row r = copy row r + k; counted only where the first row is
        ; (a look at one row passes over most k at once)
        mov dx, bp
        mov al, [first_row]
        mov ah, al
        add ah, dl
        call rows_equal
        jne .down
        xor dl, dl
        call rows_kept
        cmp cx, [same_rows]
        ja .scroll
.down:  ; down: screen row r + k = copy row r, looked at from the last row
        mov dx, bp
        mov al, [last_row]
        mov ah, al
        sub ah, dl
        call rows_equal
        jne .next
        mov dl, 1
        call rows_kept
        cmp cx, [same_rows]
        ja .scroll
.next:  pop ax
        inc bp
        jmp .try
.scroll:
        pop ax
        jmp send_scroll
.none:  clc
        ret

same_rows       dw 0

; BP = rows scrolled, DL = 0 up, 1 down: CX = how many of the rows that stay
; within first_row..last_row the screen holds as the copy's rows moved so.
rows_kept:
        push ax
        push bx
        push si
        mov cx, [last_row]
        sub cx, [first_row]
        inc cx
        sub cx, bp                  ; the rows that stay
        xor bx, bx                  ; BX = of them the same
        mov si, [first_row]         ; SI = the row r
.row:   jcxz .counted
        mov ax, si
        mov ah, al
        push dx
        mov dx, bp
        add ah, dl                  ; AH = r + k
        pop dx
        test dl, dl                 ; up: the screen's r, the copy's r + k
        jz .compare
        xchg al, ah                 ; down: the screen's r + k, the copy's r
.compare:
        call rows_equal
        jne .other
        inc bx
.other: inc si
        dec cx
        jmp .row
.counted:
        mov cx, bx
        pop si
        pop bx
        pop ax
        ret

; The scroll frame of BP rows in direction DL, and the copy scrolled the same:
; the rows that come in take the screen's last cell of the row that comes in
; last (the end of a line is most often blank).
send_scroll:
        mov ax, [last_row]
        test dl, dl
        jz .in
        mov ax, [first_row]
.in:    inc ax
        call row_cell
        dec ax
        shl ax, 1
        push ds
        mov ds, [screen_seg]
        mov si, [cs:screen_off]
        add si, ax
        mov bx, [si]
        pop ds
        mov [scroll_payload + 4], bx
        mov al, [first_row]
        mov [scroll_payload], al
        mov al, [last_row]
        mov [scroll_payload + 1], al
        mov ax, bp
        mov [scroll_payload + 2], al
        mov [scroll_payload + 3], dl
        mov si, scroll_payload
        mov ax, ('S') | (6 << 8)
        push dx
        call send_frame
        pop dx
        jc .r
        ; the copy: rows moved, then the rows that came in filled
        push cs
        pop es
        mov ax, [last_row]
        sub ax, [first_row]
        inc ax
        sub ax, bp
        call row_cell
        mov cx, ax                  ; cells that move
        mov ax, bp
        call row_cell
        shl ax, 1
        mov bx, ax                  ; bytes of the rows that come in
        test dl, dl
        jnz .down
        mov ax, [first_row]
        call row_cell
        shl ax, 1
        add ax, copy
        mov di, ax
        mov si, ax
        add si, bx
        cld
        rep movsw                   ; DI: where the rows that come in start
        jmp .fill
.down:  mov ax, [last_row]
        inc ax
        call row_cell
        shl ax, 1
        add ax, copy
        sub ax, 2
        mov di, ax                  ; the last cell
        mov si, ax
        sub si, bx
        std
        rep movsw
        cld
        mov ax, [first_row]
        call row_cell
        shl ax, 1
        add ax, copy
        mov di, ax
.fill:  mov cx, bx
        shr cx, 1
        mov ax, [scroll_payload + 4]
        rep stosw
        clc
.r:     ret

scroll_payload  times 6 db 0

; The runs of cells that differ, each as fills and text or cells frames. CF set
; when the send buffer is full (the rest waits for the next tick).
send_runs:
        xor bx, bx                  ; BX = the next cell looked at
.next:  mov cx, [cells]
        sub cx, bx
        jbe .done
        ; the next cell that differs
        push ds
        push es
        call point_both
        shl bx, 1
        add si, bx
        add di, bx
        shr bx, 1
        repe cmpsw
        pop es
        pop ds
        je .done
        mov ax, [cells]
        sub ax, cx
        dec ax                      ; AX = the cell that differs
        mov [run_start], ax
        call run_extent             ; run_end
        call send_run
        jc .r
        mov bx, [run_end]
        jmp .next
.done:  clc
.r:     ret

; From run_start: run_end past the last differing cell of a run, taking in up to
; GAP_CELLS equal ones between, at most MAX_RUN cells.
run_extent:
        push ds
        push es
        call point_both
        mov bx, [cs:run_start]
        mov dx, bx                  ; DX = past the last differing cell seen
        inc dx
        xor bp, bp                  ; equal cells since
.cell:  inc bx
        cmp bx, [cs:cells]
        jae .end
        mov ax, bx
        sub ax, [cs:run_start]
        cmp ax, MAX_RUN
        jae .end
        push bx
        shl bx, 1
        mov ax, [si + bx]
        cmp ax, [es:di + bx]
        pop bx
        je .equal
        mov dx, bx
        inc dx
        xor bp, bp
        jmp .cell
.equal: inc bp
        cmp bp, GAP_CELLS
        jbe .cell
.end:   pop es
        pop ds
        mov [run_end], dx
        ret

; The run run_start..run_end: stretches of FILL_AT or more equal cells as fills,
; the rest as text (one attribute) or cells. CF set when a frame does not fit.
send_run:
        mov bx, [run_start]
.part:  cmp bx, [run_end]
        jae .done
        call equal_from             ; CX = equal cells from BX
        cmp cx, FILL_AT
        jb .literal
        mov di, bx
        push bx
        call screen_cell            ; AX
        mov bx, ax
        call send_fill
        pop bx
        jc .r
        add bx, cx
        jmp .part
.literal:
        ; up to where FILL_AT equal cells start, or the run ends
        mov dx, bx
.extend:
        add dx, cx
        cmp dx, [run_end]
        jae .clip
        push bx
        mov bx, dx
        call equal_from
        pop bx
        cmp cx, FILL_AT
        jb .extend
        jmp .literal_end
.clip:  mov dx, [run_end]
.literal_end:
        mov cx, dx
        sub cx, bx
        call send_literal
        jc .r
        mov bx, dx
        jmp .part
.done:  clc
.r:     ret

; BX = a cell: AX = the screen's cell there.
screen_cell:
        push si
        push ds
        mov si, bx
        shl si, 1
        add si, [cs:screen_off]
        mov ds, [cs:screen_seg]
        mov ax, [si]
        pop ds
        pop si
        ret

; BX = a cell: CX = how many screen cells from it up to run_end are the same.
equal_from:
        push ax
        push bx
        push dx
        call screen_cell
        mov dx, ax
        mov cx, 1
.more:  inc bx
        cmp bx, [run_end]
        jae .r
        call screen_cell
        cmp ax, dx
        jne .r
        inc cx
        jmp .more
.r:     pop dx
        pop bx
        pop ax
        ret

; BX = the first cell, CX = cells: a text frame when they have one attribute,
; else a cells frame; the copy takes what was sent. CF set when it does not fit.
send_literal:
        push bx
        push cx
        push dx
        call screen_cell
        mov dl, ah                  ; the first attribute
        push bx
        push cx
.same:  call screen_cell
        cmp ah, dl
        jne .mixed
        inc bx
        loop .same
        pop cx
        pop bx
        ; text: offset, attribute, characters
        mov al, 'T'
        mov ah, cl
        add ah, 3
        call frame_begin
        jc .out
        mov ax, bx
        call put_word
        mov al, dl
        call put_byte
.text:  call screen_cell
        mov ah, dl
        call copy_cell
        call put_byte
        inc bx
        loop .text
        jmp .end
.mixed: pop cx
        pop bx
        mov al, 'C'
        mov ah, cl
        shl ah, 1
        add ah, 2
        call frame_begin
        jc .out
        mov ax, bx
        call put_word
.cells: call screen_cell
        call copy_cell
        call put_word
        inc bx
        loop .cells
.end:   call frame_end
        clc
.out:   pop dx
        pop cx
        pop bx
        ret

; BX = a cell, AX = what was sent for it: into the copy.
copy_cell:
        push bx
        shl bx, 1
        mov [copy + bx], ax
        pop bx
        ret

; The cursor of the active page and its shape, when they changed.
send_cursor:
        mov ax, 40h
        mov es, ax
        mov bl, [es:62h]
        and bx, 7
        shl bx, 1
        mov ax, [es:50h + bx]
        mov cx, [es:60h]
        cmp ax, [shown_cursor]
        jne .send
        cmp cx, [shown_shape]
        je .r
.send:  mov [cursor_payload], ah        ; row
        mov [cursor_payload + 1], al    ; column
        mov [cursor_payload + 2], ch    ; start line (bit 5: hidden)
        mov [cursor_payload + 3], cl    ; end line
        push ax
        push cx
        mov si, cursor_payload
        mov ax, ('K') | (4 << 8)
        call send_frame
        pop cx
        pop ax
        jc .r
        mov [shown_cursor], ax
        mov [shown_shape], cx
.r:     clc
        ret

cursor_payload  times 4 db 0

; ---- resident memory ---------------------------------------------------------------
        align 2
crc_table       times 256 dw 0
send_buffer:
copy            equ send_buffer + SEND_BYTES
stack_top       equ copy + COPY_BYTES + STACK_BYTES
RESIDENT_PARAGRAPHS equ (stack_top - $$ + 100h + 15) / 16    ; from the PSP on

; ---- the transient part: loading -----------------------------------------------------
; From here on memory is the send buffer, the copy and the stack once resident.
install:
        cld
        ; a copy already resident answers at the INT 73h vector
        mov ax, 3500h | VECTOR
        int 21h
        mov si, signature
        mov di, si
        mov cx, 8
        repe cmpsb
        mov bp, 0                   ; BP: 1 when a copy is resident (ES)
        jne .argument
        inc bp
.argument:
        mov si, 81h
.blank: lodsb
        cmp al, ' '
        je .blank
        cmp al, '/'
        jne .load
        lodsb
        and al, 0DFh
        cmp al, 'W'
        jne .load
        jmp settle
.load:  test bp, bp
        jz .port
        mov dx, text_twice
        mov al, 1
        jmp refuse
.port:  ; a UART answers at the port: its scratch register keeps what is written
        mov dx, PORT + 7
        mov al, 5Ah
        out dx, al
        in al, dx
        cmp al, 5Ah
        jne .no_port
        mov al, 0A5h
        out dx, al
        in al, dx
        cmp al, 0A5h
        je .table
.no_port:
        mov dx, text_no_port
        mov al, 2
        jmp refuse

.table: ; the CRC table: for each byte, its CRC step
        xor bx, bx
.entry: mov ax, bx
        mov ah, al
        xor al, al
        mov cx, 8
.bit:   shl ax, 1
        jnc .no_xor
        xor ax, 1021h
.no_xor:
        loop .bit
        push bx
        shl bx, 1
        mov [crc_table + bx], ax
        pop bx
        inc bx
        cmp bx, 256
        jb .entry

        mov es, [2Ch]
        mov ah, 49h
        int 21h
        mov word [2Ch], 0

        cli
        mov dx, PORT + 1
        xor al, al
        out dx, al
        mov dx, PORT + 3
        mov al, 80h | LINE_SETTING
        out dx, al
        mov dx, PORT
        mov al, DIVISOR
        out dx, al
        inc dx
        xor al, al
        out dx, al
        mov dx, PORT + 3
        mov al, LINE_SETTING
        out dx, al
        mov dx, PORT + 2
        mov al, FIFO_RESET
        out dx, al
        mov dx, PORT + 4
        mov al, MODEM_SETTING
        out dx, al
        mov dx, PORT + 5            ; what was pending is read away
        in al, dx
        mov dx, PORT
        in al, dx
        mov dx, PORT + 6
        in al, dx
        sti

        mov ax, 3508h
        int 21h
        mov [old08], bx
        mov [old08 + 2], es
        mov dx, uart_irq
        mov ax, 2500h | VECTOR
        int 21h
        mov dx, int08
        mov ax, 2508h
        int 21h
        mov ax, 3516h
        int 21h
        mov [old16], bx
        mov [old16 + 2], es
        mov dx, int16
        mov ax, 2516h
        int 21h
        cli
        mov dx, PORT + 1
        mov al, INTERRUPTS_ON
        out dx, al
        in al, 0A1h
        and al, ~IRQ_BIT
        out 0A1h, al
        in al, 21h
        and al, ~CASCADE_BIT
        out 21h, al
        sti

        mov dx, RESIDENT_PARAGRAPHS
        mov ax, 3100h
        cli                         ; no tick before DOS has it: it writes over this code
        mov byte [in_tick], 0
        int 21h

; /W: until the resident copy (ES, when BP is 1) has sent everything, at most
; 55 ticks.
settle: test bp, bp
        jz .done
        mov byte [es:settled], 0
        push ds
        mov ax, 40h
        mov ds, ax
        mov bx, [6Ch]
.wait:  cmp byte [es:settled], 2
        jae .waited
        mov ax, [6Ch]
        sub ax, bx
        cmp ax, 55
        ja .waited
        sti
        hlt
        jmp .wait
.waited:
        pop ds
.done:  mov ax, 4C00h
        int 21h

; DX -> the text, AL = the exit code.
refuse: push ax
        mov ah, 09h
        int 21h
        pop ax
        mov ah, 4Ch
        int 21h

text_twice      db 'ZRSCREEN is already resident', 13, 10, '$'
text_no_port    db 'ZRSCREEN: no serial port at 2E8h (COM4)', 13, 10, '$'

        times ((stack_top - $) >= 0) - 1 db 0   ; the loading part fits into the buffers
