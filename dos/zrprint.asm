; ZRPRINT: the resident printer program. Loaded in DOSBox before the main program,
; it takes every byte a DOS program sends to a printer and spools it, as print
; jobs, to files on a drive given on its command line:
;
;       ZRPRINT S:
;
; The utility mounts a spool directory of the run on that drive; posix/
; SpoolContract.h describes what the utility finds there. Loaded, the program
; prints nothing and stays resident; it refuses, with a line on standard output
; and an exit code, when the drive is not given (2), cannot be written (3), or a
; copy is already resident (1).
;
; Build: nasm -f bin -o ZRPRINT.COM zrprint.asm
;
; ---- The routes to the printer -------------------------------------------------
; - INT 17h functions 00h (print AL), 01h (initialise) and 02h (status) for LPT1 to
;   LPT3 (DX = 0..2) answer AH = 90h: selected, not busy, no error. Every other
;   INT 17h call (another function, DX beyond 2) returns with every register as
;   it came, as from a BIOS without that function. No INT 17h call goes on to the
;   emulator's handler: DOSBox 0.74 ends the whole session on functions above 02h.
; - INT 21h AH=05h prints DL; it too is never passed on (DOSBox 0.74 dies on it).
; - INT 21h AH=40h on a printer handle. A handle is a printer when its entry in the
;   process's job file table (PSP:34h, one byte per handle: an index into DOS's
;   open files) is one of the printer entries kept here, so a handle duplicated by
;   AH=45h/46h or inherited by a child prints too. The printer entries are:
;   * standard printer, handle 4. DOSBox 0.74 gives handle 4 an entry of its own
;     that is the console (IOCTL info 80D3h: the bytes would appear on the
;     screen); at load time the shell's handle 4 is given an entry on DOSBox's
;     LPT1 device instead (info 80A0h, as on a PC), which every program the shell
;     starts inherits. The console entry it had is left open: closing the shell's
;     handle 4 upsets DOSBox 0.74 (measured: the next program's command line
;     came out as bytes of this program);
;   * every handle opened by AH=3Ch, 3Dh, 5Bh or 6Ch on a printer device name.
;   AH=3Eh on a printer handle ends the job; AH=40h on any other handle and every
;   further call go on to DOS unchanged.
;
; ---- Printer device names --------------------------------------------------------
; DOS takes the last part of a path as a device when its name, before any
; extension and without trailing blanks, is a device's, in any case; a colon
; after it is allowed, a drive and a directory before it are looked at (the
; directory must exist), and \DEV\ is the devices' own directory. The printer
; devices are PRN, LPT1, LPT2 and LPT3. Measured in DOSBox 0.74-3:
;   PRN, prn, LPT1, lpt1, prn.txt, LPT1.TXT, PRN (with a blank), C:LPT1, C:PRN,
;   C:\PRN, SUB\PRN, SUB\LPT1.X (SUB a directory)   open as its LPT1 device, which
;                                                  drops every byte (info 80A0h);
;   PRN:, LPT1:, LPT3:, \DEV\PRN, \DEV\LPT1       fail with error 3;
;   LPT2, LPT3                                    are no devices: opening fails
;                                                 with error 2, creating (3Ch,
;                                                 6Ch) makes a host file;
;   NOSUCH\PRN (no such directory), Q:PRN (no such drive)   error 3;
;   AH=5Bh (create new) on a device name          error 50h, the file exists.
; So every open or create whose last part names a printer as above is given to
; DOS as the same path with that part made LPT1 (extension kept, trailing colon
; dropped, a \DEV\ directory dropped): LPT2, LPT3, PRN: and \DEV\PRN then open
; the printer as on a PC, and a missing directory or drive, or AH=5Bh, fails as
; DOS fails it. What the call opened is a printer handle when it is a device.
;
; FCB calls (0Fh, 15h, 22h) on PRN are not taken: DOSBox 0.74 carries them out
; inside, without a handle call through INT 21h, and drops what is written.
;
; ---- Spooling and DOS re-entrancy ---------------------------------------------
; Every route puts its bytes, in the order they come, into one buffer in resident
; memory. The buffer is written to the spool drive when it is full, about 1 s (18
; timer ticks) after its first byte came, whether printing goes on or not, and
; when the job ends. A job ends when a printer handle is closed, when the printer
; has been quiet for about 5 s (91 ticks of 18.2 a second, 5.0 s), and when the
; main program ends. A job with no bytes makes no file. With its file the job's
; .INF is made: the DOS clock at its first byte, and the bytes it dropped.
;
; No byte goes without a word: a job takes at most 64 MiB, and what comes past
; that is dropped and counted; so is every byte once the spool is stopped, by the
; utility's STOP.TXT on the spool drive (looked for before each write) or by a
; write the spool refuses (its disk full). The main program is told every byte
; was taken. The count goes into the job's .INF, written over in place.
;
; DOS is called from here only where it is not in the middle of a call: at the
; entry of an INT 21h call (before it goes on), from the timer tick, and from
; INT 28h, each time only when no INT 21h call is under way. DOSBox 0.74 keeps
; its InDOS flag at 0 all the time (measured: 0 during AH=01h, 08h, 0Ah and 3Fh
; keyboard waits, while timer ticks run) and never calls INT 28h, so this
; program counts the INT 21h calls under way itself: a call that comes back
; through the hook counts while it runs (EXEC and the ends of a process do not
; come back and are not counted). INT 28h, called by programs that wait, may
; also write while one character call (AH=01h..0Ch) is under way, as DOS allows.
; The writes run on a stack of their own, with this program's own PSP as the
; current one (AH=50h/51h), and open, append to and close the file each time,
; so that no handle of the main program is used and the host holds every byte
; written so far. A route that finds the buffer full where DOS may not be called
; takes no more: INT 17h answers time-out (AH=11h), AH=40h writes fewer bytes
; (error 1Dh, write fault, when none), and a byte of AH=05h, which has no way to
; fail, is dropped.
;
; ---- Written out when asked -------------------------------------------------------
; INT 2Fh with AH = 0DAh is this program's: AL = 00h answers AL = FFh; AL = 01h
; ends the job under way at once where DOS may be called as at INT 28h, else at
; the next moment DOS is free; AL = 02h answers AL = 0 once no job is under way
; (all that was printed is in the spool), 1 while one is. The screen mirror
; (dos/zrscreen.asm) asks so when the user leaves the DOS session, so that every
; byte printed until then is collected.
;
; ---- The main program and its exit code -----------------------------------------
; The main program is the program the shell that loaded this one starts next: a
; process whose parent (PSP:16h) is that shell, other than this program. The
; first such process to end, by INT 21h AH=4Ch, 31h or 00h, INT 20h or INT 27h,
; ends the job and records its exit code (AL for 4Ch and 31h, 0 otherwise), in
; three digits over the five bytes EXITCODE.TXT was made with at load, so that
; the record needs no room the spool's disk may no longer have. A
; child of the main program, this program's own AH=31h and a second copy of this
; program that refuses to load (it ends past the hook) are not recorded.
;
; ---- Memory ---------------------------------------------------------------------
; Resident: the PSP, the code and data, the 4096-byte buffer and a 512-byte stack,
; 488 paragraphs (7808 bytes; DOS reports 8 KiB less free memory); the
; environment is given back.

%include "resident.inc"

        cpu 8086
        org 100h

BUFFER_BYTES    equ 4096
STACK_BYTES     equ 512
FLUSH_TICKS     equ 18              ; a byte buffered this long (~1 s): the buffer is written
JOB_TICKS       equ 91              ; quiet this long (~5 s): the job ends
MAX_NAME        equ 128             ; longest path taken apart for a device name
MAX_JOB_HI      equ 0400h           ; a job takes at most 0400h * 64 KiB (64 MiB)
INFO_BYTES      equ 12              ; a job's .INF: job_info and the bytes dropped
PRINTER_MUX     equ 0DAh            ; INT 2Fh: the write-out functions

SPOOL_FLUSH     equ 1               ; what the spool routine does
SPOOL_END       equ 2
SPOOL_EXIT      equ 3               ; the job ends and the exit code is recorded

start:  jmp near install

; The INT 17h vector's segment holds this at the same offset when a copy is resident.
signature       db 'ZRPRINT1'

; ---- resident data ---------------------------------------------------------------
old08           dd 0
old20           dd 0
old21           dd 0
old27           dd 0
old28           dd 0
old2f           dd 0
own_psp         dw 0
shell_psp       dw 0
depth           db 0                ; INT 21h calls under way through the hook
outer_ah        db 0                ; AH of the outermost of them
busy            db 0                ; the buffer or the spool file is being worked on
job_made        db 0                ; the current job's file exists
exit_done       db 0                ; the main program's end is recorded
exit_code       db 0
buf_len         dw 0
quiet           dw 0                ; timer ticks since the last byte of the job
since_write     dw 0                ; timer ticks since the buffer was last written (or took its first byte)
job_open        db 0                ; a job is under way: its first byte came
stopped         db 0                ; the spool takes no more bytes
time_due        db 0                ; the job's time is still to be read
job_lo          dw 0                ; the bytes the job took
job_hi          dw 0
job_info        times 8 db 0        ; the DOS clock at its first byte: year (word), month, day, hour, minute, second, 1/100 s
drop_lo         dw 0                ; the bytes of the job dropped (right after job_info: the .INF is both)
drop_hi         dw 0
saved_ss        dw 0
saved_sp        dw 0
saved_psp       dw 0
printers        times 32 db 0       ; a bit for each open-file index that is a printer
bit_mask        db 1, 2, 4, 8, 16, 32, 64, 128

DIGITS          equ 6               ; the job number's place in the names
job_name        db 'S:\JOB00001.OPN', 0
done_name       db 'S:\JOB00001.PRN', 0
info_name       db 'S:\JOB00001.INF', 0
exit_name       db 'S:\EXITCODE.TXT', 0
stop_name       db 'S:\STOP.TXT', 0
exit_text       db '000', 13, 10

; what printer_name works on: the pieces of the path, then the path given to DOS
p_end           dw 0
p_drive         dw 0
p_last          dw 0
p_ext           dw 0
name_in         times MAX_NAME + 1 db 0
name_out        times MAX_NAME + 8 db 0

%macro DOS 0                        ; a DOS call past the hook
        pushf
        call far [cs:old21]
%endmacro

; ---- INT 21h -------------------------------------------------------------------------
int21:
        cmp ah, 59h                 ; the last error stays the program's
        je chain_call
        call entry_work
        cmp ah, 40h
        je .write
        cmp ah, 05h
        je .print_char
        cmp ah, 3Dh
        je .open_dx
        cmp ah, 3Ch
        je .open_dx
        cmp ah, 5Bh
        je .open_dx
        cmp ah, 6Ch
        je .open_si
        cmp ah, 3Eh
        je .close
        cmp ah, 4Ch
        je .end_al
        cmp ah, 31h
        je .end_resident
        cmp ah, 00h
        je .end_zero
        cmp ah, 4Bh
        je .pass                    ; EXEC: the child runs inside it
        jmp chain_call
.pass:  jmp far [cs:old21]

.end_al:
        push ax
        mov ah, 1                   ; DOS closes the process's handles
        call process_end
        pop ax
        jmp far [cs:old21]
.end_resident:
        push ax
        mov ah, 0
        call process_end
        pop ax
        jmp far [cs:old21]
.end_zero:
        push ax
        mov ax, 0100h
        call process_end
        pop ax
        jmp far [cs:old21]

.write:
        push ax
        call handle_entry
        call is_printer
        pop ax
        jnc chain_call
        push si
        mov si, dx
        call put_bytes              ; AX = bytes taken
        pop si
        test ax, ax
        jnz .written
        jcxz .written
        mov ax, 1Dh                 ; nothing could be taken: write fault
        jmp return_cf
.written:
        jmp return_nc

.print_char:
        PUSHR ax, cx, si, ds
        push dx                     ; DL: the byte, at SS:SP
        mov si, sp
        push ss
        pop ds
        mov cx, 1
        call put_bytes
        POPR dx, ds, si, cx, ax
        iret

.open_dx:
        push si
        mov si, dx
        call printer_name
        pop si
        jnc open_other
        push ds
        push dx
        push cs
        pop ds
        mov dx, name_out
        call dos_call
        pop dx
        pop ds
        jmp open_printer
.open_si:
        call printer_name
        jnc open_other
        push ds
        push si
        push cs
        pop ds
        mov si, name_out
        call dos_call
        pop si
        pop ds
        jmp open_printer

.close:
        push ax
        call handle_entry
        call is_printer
        jnc .close_other
        add sp, 2                   ; AH=3Eh is all the call needs
        mov ah, 3Eh
        push ax                     ; AL: the entry, for after the close
        call end_job_soon
        call dos_call
        jc .close_failed
        pop ax
        call forget_if_unused
        jmp return_nc
.close_failed:
        add sp, 2
        jmp return_cf
.close_other:
        pop ax
        jmp chain_call

; An open of a printer name is done: a device it opened is a printer handle.
open_printer:
        jc return_cf
        push ax
        push bx
        push dx
        mov bx, ax
        mov ax, 4400h
        DOS
        jc .done
        test dl, 80h
        jz .done
        call handle_entry
        call mark_printer
.done:  pop dx
        pop bx
        pop ax
        jmp return_nc

; Any other open: the entry DOS gave it is no printer (any more).
open_other:
        call dos_call
        jc return_cf
        push ax
        push bx
        mov bx, ax
        call handle_entry
        call unmark_printer
        pop bx
        pop ax
        jmp return_nc

; Back to the caller with CF clear or set, every other flag as it came.
return_nc:
        push bp
        mov bp, sp
        and word [bp+6], 0FFFEh
        pop bp
        iret
return_cf:
        push bp
        mov bp, sp
        or word [bp+6], 1
        pop bp
        iret

; The call goes on to DOS as if the caller had made it there: with the caller's
; flags, coming back with every register and flag as DOS leaves them.
chain_call:
        push bp
        mov bp, sp
        push word [bp+6]
        mov bp, [bp]
        cmp byte [cs:depth], 0
        jne .deeper
        mov [cs:outer_ah], ah
.deeper:
        inc byte [cs:depth]
        call far [cs:old21]
        pushf
        dec byte [cs:depth]
        popf
        pop bp
        retf 2

; A call of the hook's own to DOS, counted as under way; CF as DOS leaves it.
dos_call:
        cmp byte [cs:depth], 0
        jne .deeper
        mov [cs:outer_ah], ah
.deeper:
        inc byte [cs:depth]
        DOS
        pushf
        dec byte [cs:depth]
        popf
        ret

; At the entry of an INT 21h call: a job's due write or end, when DOS is free.
entry_work:
        cmp byte [cs:depth], 0
        jne .r
        cmp byte [cs:busy], 0
        jne .r
        call due_work
.r:     ret

; ---- INT 17h ---------------------------------------------------------------------------
int17:
        cmp dx, 2
        ja .as_it_came
        cmp ah, 1
        jb .print
        je .ready
        cmp ah, 2
        je .ready
.as_it_came:
        iret
.ready: mov ah, 90h
        iret
.print: push cx
        push si
        push ds
        push ax                     ; AL: the byte, at SS:SP
        mov si, sp
        push ss
        pop ds
        mov cx, 1
        call put_bytes
        mov cx, ax
        pop ax
        mov ah, 90h
        test cx, cx
        jnz .taken
        mov ah, 11h                 ; selected, time-out: not taken
.taken: pop ds
        pop si
        pop cx
        iret

; ---- INT 20h, INT 27h: the ends of a process that come past INT 21h in DOSBox ----------
int20:
        push ax
        mov ax, 0100h
        call process_end
        pop ax
        jmp far [cs:old20]
int27:
        push ax
        mov ax, 0000h
        call process_end
        pop ax
        jmp far [cs:old27]

; ---- the timer tick and the DOS idle call ---------------------------------------------
int08:
        pushf
        call far [cs:old08]
        call job_active
        jz .out
        cmp word [cs:quiet], 0FFFFh
        je .counted
        inc word [cs:quiet]
.counted:
        cmp word [cs:buf_len], 0
        je .unbuffered
        cmp word [cs:since_write], 0FFFFh
        je .unbuffered
        inc word [cs:since_write]
.unbuffered:
        cmp byte [cs:depth], 0
        jne .out
        cmp byte [cs:busy], 0
        jne .out
        call due_work
.out:   iret

int28:
        call idle_work
        jmp far [cs:old28]

; The due work where DOS may be called at an idle call: no INT 21h call under
; way, or one character call (AH=01h..0Ch) alone.
idle_work:
        cmp byte [cs:busy], 0
        jne .r
        cmp byte [cs:depth], 0
        je .work
        cmp byte [cs:depth], 1
        jne .r
        cmp byte [cs:outer_ah], 01h
        jb .r
        cmp byte [cs:outer_ah], 0Ch
        ja .r
.work:  call due_work
.r:     ret

;---- INT 2Fh: write out now, for the screen mirror -----------------------------------
; AH = PRINTER_MUX: AL = 00h answers AL = FFh (resident). AL = 01h: the job under
; way ends now where DOS may be called as at INT 28h, else at the next moment DOS
; is free (as after a close). AL = 02h answers AL = 0 when no job is under way
; (everything printed is in the spool), 1 while one is. Every other call goes on.
int2f:
        cmp ah, PRINTER_MUX
        jne .chain
        cmp al, 00h
        je .present
        cmp al, 01h
        je .write_out
        cmp al, 02h
        je .state
.chain: jmp far [cs:old2f]
.present:
        mov al, 0FFh
        iret
.write_out:
        call job_active
        jz .r
        mov word [cs:quiet], JOB_TICKS
        call idle_work
.r:     iret
.state: mov al, 0
        call job_active
        jz .r
        mov al, 1
        iret

; ZF clear while a job is under way (its first byte came).
job_active:
        cmp byte [cs:job_open], 0
        ret

; The job's time, the write or the end that is due. DOS must be free.
due_work:
        call job_active
        jz .r
        push ax
        cmp byte [cs:time_due], 0
        je .timed
        inc byte [cs:busy]
        call note_time
        dec byte [cs:busy]
.timed: cmp word [cs:quiet], JOB_TICKS
        jb .flush
        mov al, SPOOL_END
        call spool
        jmp .out
.flush: cmp word [cs:buf_len], 0
        je .out
        cmp word [cs:since_write], FLUSH_TICKS
        jb .out
        mov al, SPOOL_FLUSH
        call spool
.out:   pop ax
.r:     ret

; The DOS clock now, as the job's time. DOS must be free.
note_time:
        push ax
        push cx
        push dx
        mov ah, 2Ah
        DOS
        mov [cs:job_info], cx
        mov [cs:job_info + 2], dh
        mov [cs:job_info + 3], dl
        mov ah, 2Ch
        DOS
        mov [cs:job_info + 4], ch
        mov [cs:job_info + 5], cl
        mov [cs:job_info + 6], dh
        mov [cs:job_info + 7], dl
        mov byte [cs:time_due], 0
        pop dx
        pop cx
        pop ax
        ret

; A job begins with the bytes that come now: nothing taken or dropped yet, and
; its time read at once where DOS is free, else at the next moment it is.
start_job:
        push ax
        mov byte [cs:job_open], 1
        xor ax, ax
        mov [cs:job_lo], ax
        mov [cs:job_hi], ax
        mov [cs:drop_lo], ax
        mov [cs:drop_hi], ax
        mov byte [cs:time_due], 1
        cmp byte [cs:depth], 0
        jne .r
        call note_time
.r:     pop ax
        ret

; CX bytes offered: AX = how many of them the job may still take (none once the
; spool is stopped or the job holds 64 MiB).
job_room:
        xor ax, ax
        cmp byte [cs:stopped], 0
        jne .r
        cmp word [cs:job_hi], MAX_JOB_HI
        jae .r
        mov ax, cx
        cmp word [cs:job_hi], MAX_JOB_HI - 1
        jne .r
        push bx                     ; the last 64 KiB: what is left of them
        mov bx, [cs:job_lo]
        neg bx                      ; 0: all of them
        jz .all
        cmp ax, bx
        jbe .all
        mov ax, bx
.all:   pop bx
.r:     ret

; CX more bytes of the job dropped; the count stops at FFFFFFFFh.
drop_bytes:
        add [cs:drop_lo], cx
        adc word [cs:drop_hi], 0
        jnc .r
        mov word [cs:drop_lo], 0FFFFh
        mov word [cs:drop_hi], 0FFFFh
.r:     ret

; A printer handle is being closed: the job ends now, or at the next moment DOS
; is free (it then counts as quiet for long enough).
end_job_soon:
        call job_active
        jz .r
        cmp byte [cs:depth], 0
        jne .later
        cmp byte [cs:busy], 0
        jne .later
        push ax
        mov al, SPOOL_END
        call spool
        pop ax
        ret
.later: mov word [cs:quiet], JOB_TICKS
.r:     ret

; ---- the buffer -------------------------------------------------------------------------
; DS:SI -> bytes, CX = their number. Returns AX = the bytes taken (all of them,
; those dropped included, unless the buffer is full where DOS may not be called).
put_bytes:
        xor ax, ax
        cmp byte [cs:busy], 0
        jne .r
        inc byte [cs:busy]
        PUSHR bx, cx, dx, di, es
        cld
        call job_active             ; no job, or quiet for long enough: these bytes start one
        jz .start
        cmp word [cs:quiet], JOB_TICKS
        jb .fresh
        cmp byte [cs:depth], 0
        jne .fresh                  ; DOS is not free: they join the job
        mov al, SPOOL_END
        call spool
.start: call start_job
.fresh: mov word [cs:quiet], 0
        push cs
        pop es
        xor dx, dx
.next:  jcxz .done
        call job_room
        test ax, ax
        jnz .room
        call drop_bytes             ; the job takes no more: dropped, and counted
        add dx, cx
        jmp .done
.room:  mov bx, BUFFER_BYTES
        sub bx, [cs:buf_len]
        jnz .fits
        cmp byte [cs:depth], 0
        jne .done
        mov al, SPOOL_FLUSH
        call spool                  ; the buffer leaves, written or dropped
        cmp word [cs:buf_len], BUFFER_BYTES
        je .done
        jmp .next
.fits:  cmp ax, bx
        jbe .copy
        mov ax, bx
.copy:  cmp word [cs:buf_len], 0
        jne .append
        mov word [cs:since_write], 0 ; its first byte: written within a second
.append:
        mov di, [cs:buf_len]
        add di, buffer
        add [cs:buf_len], ax
        add [cs:job_lo], ax
        adc word [cs:job_hi], 0
        add dx, ax
        sub cx, ax
        push cx
        mov cx, ax
        rep movsb
        pop cx
        jmp .next
.done:  mov ax, dx
        POPR es, di, dx, cx, bx
        dec byte [cs:busy]
.r:     ret

; ---- handles and the printer entries -------------------------------------------------
; BX = a handle of the current process: AL = its entry in the job file table,
; FFh when there is none. Other registers kept (AH lost).
handle_entry:
        PUSHR bx, cx, si, ds
        mov cx, bx
        mov ah, 51h
        DOS
        mov ds, bx
        mov al, 0FFh
        cmp cx, [32h]
        jae .r
        lds si, [34h]
        add si, cx
        mov al, [si]
.r:     pop ds
        pop si
        pop cx
        pop bx
        ret

; AL = an entry: BX = its byte in the printer bits, AH = its bit.
entry_bit:
        push cx
        mov bl, al
        xor bh, bh
        mov cl, 3
        shr bx, cl
        push bx
        mov bl, al
        and bl, 7
        xor bh, bh
        mov ah, [cs:bit_mask + bx]
        pop bx
        pop cx
        ret

; AL = an entry: CF set when it is a printer's.
is_printer:
        cmp al, 0FFh
        je .no
        push ax
        push bx
        call entry_bit
        test [cs:printers + bx], ah
        pop bx
        pop ax
        jz .no
        stc
        ret
.no:    clc
        ret

mark_printer:
        cmp al, 0FFh
        je .r
        push ax
        push bx
        call entry_bit
        or [cs:printers + bx], ah
        pop bx
        pop ax
.r:     ret

unmark_printer:
        cmp al, 0FFh
        je .r
        push ax
        push bx
        call entry_bit
        not ah
        and [cs:printers + bx], ah
        pop bx
        pop ax
.r:     ret

; AL = an entry, DX = a PSP: CF set when that process or one of its parents still
; has a handle on it.
entry_in_use:
        PUSHR bx, cx, dx, si, di, ds, es
        mov di, 16                  ; parents looked at, at most
.process:
        test dx, dx
        jz .no
        mov ds, dx
        mov cx, [32h]
        les si, [34h]
.scan:  jcxz .parent
        cmp [es:si], al
        je .yes
        inc si
        dec cx
        jmp .scan
.parent:
        mov bx, [16h]
        cmp bx, dx
        je .no
        mov dx, bx
        dec di
        jnz .process
.no:    clc
        jmp .r
.yes:   stc
.r:     pop es
        POPR ds, di, si, dx, cx, bx
        ret

; AL = the entry of a printer handle just closed: it stops being a printer's when
; no handle of this process or its parents is left on it (DOS may give it to a
; file next).
forget_if_unused:
        push bx
        push dx
        push ax
        mov ah, 51h
        DOS
        mov dx, bx
        pop ax
        call entry_in_use
        jc .r
        call unmark_printer
.r:     pop dx
        pop bx
        ret

; BX = a process about to end and to have its handles closed: the printer entries
; only it holds stop being printers'.
forget_handles_of:
        PUSHR ax, cx, dx, si, ds
        cld
        mov ds, bx
        mov dx, [16h]
        mov cx, [32h]
        lds si, [34h]
.next:  jcxz .r
        lodsb
        call is_printer
        jnc .skip
        call entry_in_use
        jc .skip
        call unmark_printer
.skip:  dec cx
        jmp .next
.r:     pop ds
        POPR si, dx, cx, ax
        ret

; A process ends: AL = its exit code, AH = 1 when DOS closes its handles (0 when
; it stays resident). The main program's end ends the job and records the code.
process_end:
        PUSHR ax, bx, dx, ds
        mov byte [cs:depth], 0      ; whatever it had under way is given up
        mov [cs:exit_code], al
        mov dl, ah
        mov ah, 51h
        DOS
        cmp bx, [cs:own_psp]
        je .r
        cmp byte [cs:busy], 0       ; ended from inside the spool's own calls
        jne .r
        test dl, dl
        jz .kept
        call forget_handles_of
.kept:  cmp byte [cs:exit_done], 0
        jne .r
        cmp bx, [cs:shell_psp]
        je .r
        mov ds, bx
        mov ax, [16h]
        cmp ax, [cs:shell_psp]
        jne .r
        mov byte [cs:exit_done], 1
        mov al, SPOOL_EXIT
        call spool
.r:     pop ds
        pop dx
        pop bx
        pop ax
        ret

; ---- device names ---------------------------------------------------------------------
; DS:SI -> the path a program opens. CF set when its last part is a printer
; device; name_out then holds the path to give DOS instead.
printer_name:
        PUSHR ax, bx, cx, si, di, ds, es, cs
        pop es
        mov di, name_in
        mov cx, MAX_NAME
        cld
.copy:  lodsb
        stosb
        test al, al
        jz .copied
        loop .copy
        jmp .no                     ; too long to be taken apart here
.copied:
        push cs
        pop ds
        dec di
        mov [p_end], di             ; the end, less a trailing colon after a name
        mov ax, di
        sub ax, name_in
        cmp ax, 3
        jb .drive
        cmp byte [di-1], ':'
        jne .drive
        dec word [p_end]
.drive: mov si, name_in             ; the part after a drive
        mov ax, [p_end]
        sub ax, si
        cmp ax, 2
        jb .no_drive
        cmp byte [si+1], ':'
        jne .no_drive
        add si, 2
.no_drive:
        mov [p_drive], si
        mov [p_last], si            ; the last part: after the last \ or /
.scan:  cmp si, [p_end]
        jae .scanned
        lodsb
        cmp al, '\'
        je .separator
        cmp al, '/'
        jne .scan
.separator:
        mov [p_last], si
        jmp .scan
.scanned:
        mov si, [p_last]            ; the extension: from the first dot
.dot:   cmp si, [p_end]
        jae .dotted
        cmp byte [si], '.'
        je .dotted
        inc si
        jmp .dot
.dotted:
        mov [p_ext], si
        mov bx, si                  ; the name, less trailing blanks
.blank: cmp bx, [p_last]
        jbe .no
        cmp byte [bx-1], ' '
        jne .named
        dec bx
        jmp .blank
.named: mov si, [p_last]
        sub bx, si                  ; BX = the name's length
        mov di, device_prn
        cmp bx, 3
        je .compare
        mov di, device_lpt
        cmp bx, 4
        jne .no
        mov al, [si+3]
        cmp al, '1'
        jb .no
        cmp al, '3'
        ja .no
.compare:
        mov cx, 3
        call same_letters
        jne .no
        ; the path to give DOS: up to the last part (a \DEV\ directory left out),
        ; LPT1, the extension
        mov cx, [p_last]
        sub cx, [p_drive]
        cmp cx, 5
        jne .keep_directory
        mov si, [p_drive]
        mov al, [si]
        call is_separator
        jne .keep_directory
        mov al, [si+4]
        call is_separator
        jne .keep_directory
        inc si
        mov di, device_dev
        mov cx, 3
        call same_letters
        jne .keep_directory
        mov bx, [p_drive]
        jmp .build
.keep_directory:
        mov bx, [p_last]
.build: mov si, name_in
        mov di, name_out
        mov cx, bx
        sub cx, si
        rep movsb
        mov si, device_lpt1
        mov cx, 4
        rep movsb
        mov si, [p_ext]
        mov cx, [p_end]
        sub cx, si
        rep movsb
        xor al, al
        stosb
        stc
        jmp .r
.no:    clc
.r:     pop es
        POPR ds, di, si, cx, bx, ax
        ret

; DS:SI and CS:DI, CX letters: ZF set when they are the same in any case
; (CS:DI in capitals).
same_letters:
        push ax
        push si
        push di
.next:  lodsb
        cmp al, 'a'
        jb .upper
        cmp al, 'z'
        ja .upper
        sub al, 20h
.upper: cmp al, [cs:di]
        jne .r
        inc di
        loop .next
        cmp al, al                  ; ZF set
.r:     pop di
        pop si
        pop ax
        ret

; AL: ZF set for \ and /.
is_separator:
        cmp al, '\'
        je .r
        cmp al, '/'
.r:     ret

device_prn      db 'PRN'
device_lpt      db 'LPT'
device_dev      db 'DEV'
device_lpt1     db 'LPT1'

; ---- the spool files --------------------------------------------------------------------
; AL = SPOOL_FLUSH, SPOOL_END or SPOOL_EXIT. Runs on the resident stack, with the
; resident PSP current; keeps every register.
spool:
        pushf
        OWN_STACK
        PUSHR ax, bx, cx, dx, si, di, bp, ds, es, cs
        pop ds
        push cs
        pop es
        cld
        inc byte [busy]
        mov bp, ax
        mov ah, 51h
        DOS
        mov [saved_psp], bx
        mov bx, [own_psp]
        mov ah, 50h
        DOS
        mov ax, bp
        cmp al, SPOOL_FLUSH
        jne .end
        call write_buffer
        jmp .back
.end:   call end_job
        mov ax, bp
        cmp al, SPOOL_EXIT
        jne .back
        call write_exit_code
.back:  mov bx, [saved_psp]
        mov ah, 50h
        DOS
        dec byte [busy]
        POPR es, ds, bp, di, si, dx, cx, bx, ax
        CALLER_STACK
        popf
        ret

; The buffer is appended to the job's file, which is made first (create_job). The
; buffer leaves: written, or where the spool is stopped or refuses it (a short
; write: its disk is full), dropped and counted, and the spool then stays stopped.
write_buffer:
        mov cx, [buf_len]
        jcxz .r
        cmp byte [stopped], 0
        jne .drop
        call stop_asked
        cmp byte [stopped], 0
        jne .drop
        cmp byte [job_made], 0
        jne .append
        call create_job
        jc .refused
        jmp .write
.append:
        mov dx, job_name
        mov ax, 3D01h
        DOS
        jc .refused
        mov bx, ax
        mov ax, 4202h
        xor cx, cx
        xor dx, dx
        DOS
        jc .close_refused
.write: mov cx, [buf_len]
        mov dx, buffer
        mov ah, 40h
        DOS
        jc .close_refused
        mov word [since_write], 0
        sub [buf_len], ax
        jnz .close_refused          ; written in part: the disk is full
        mov ah, 3Eh
        DOS
.r:     ret
.close_refused:
        mov ah, 3Eh
        DOS
.refused:
        mov byte [stopped], 1
.drop:  mov cx, [buf_len]
        call drop_bytes
        mov word [buf_len], 0
        ret

; STOP.TXT on the spool drive, put there by the utility: the spool is stopped.
stop_asked:
        mov dx, stop_name
        mov ax, 3D00h
        DOS
        jc .r
        mov bx, ax
        mov ah, 3Eh
        DOS
        mov byte [stopped], 1
.r:     ret

; The job's file, made new (never over an existing file: the next number is
; taken), and its .INF: BX = the file's handle; CF set when it cannot be made.
create_job:
        cmp byte [time_due], 0
        je .try
        call note_time
.try:   mov dx, job_name
        xor cx, cx
        mov ah, 5Bh
        DOS
        jnc .made
        cmp ax, 50h
        jne .fail
        call next_job_number
        jc .fail
        jmp .try
.made:  mov byte [job_made], 1
        mov bx, ax
        push bx
        mov dx, info_name
        xor cx, cx
        mov ah, 3Ch
        DOS
        jc .no_info
        mov bx, ax
        mov dx, job_info
        mov cx, INFO_BYTES
        mov ah, 40h
        DOS
        mov ah, 3Eh
        DOS
.no_info:
        pop bx
        clc
        ret
.fail:  stc
        ret

; The job's dropped bytes into its .INF, written over in place.
count_dropped:
        mov dx, info_name
        mov ax, 3D01h
        DOS
        jc .r
        mov bx, ax
        mov ax, 4200h
        xor cx, cx
        mov dx, INFO_BYTES - 4
        DOS
        jc .close
        mov dx, drop_lo
        mov cx, 4
        mov ah, 40h
        DOS
.close: mov ah, 3Eh
        DOS
.r:     ret

; The job ends: the rest of the buffer is written, the bytes it dropped are
; counted in its .INF (a job that dropped all it had gets its file for that), and
; the file takes its final name.
end_job:
        cmp byte [job_open], 0
        je .r
        call write_buffer
        mov ax, [drop_lo]
        or ax, [drop_hi]
        jz .named
        cmp byte [job_made], 0
        jne .counted
        call create_job
        jc .named
        mov ah, 3Eh
        DOS
.counted:
        call count_dropped
.named: mov byte [job_open], 0
        cmp byte [job_made], 0
        je .r
        mov dx, job_name
        mov di, done_name
        mov ah, 56h
        DOS
        mov byte [job_made], 0
        call next_job_number
.r:     ret

; The job number in the three names goes up by one; CF set at 99999 (kept).
next_job_number:
        mov si, DIGITS
.nine:  cmp byte [job_name + si], '9'
        jne .count
        inc si
        cmp si, DIGITS + 5
        jb .nine
        stc
        ret
.count: mov si, DIGITS + 4
.digit: inc byte [job_name + si]
        inc byte [done_name + si]
        inc byte [info_name + si]
        cmp byte [job_name + si], '9'
        jbe .done
        mov byte [job_name + si], '0'
        mov byte [done_name + si], '0'
        mov byte [info_name + si], '0'
        dec si
        jmp .digit
.done:  clc
        ret

; EXITCODE.TXT: the exit code in three decimal digits, then CR LF, over the five
; bytes the file was made with.
write_exit_code:
        mov al, [exit_code]
        xor ah, ah
        mov bl, 100
        div bl
        add al, '0'
        mov [exit_text], al
        mov al, ah
        xor ah, ah
        mov bl, 10
        div bl
        add ax, '00'
        mov [exit_text + 1], ax
        mov dx, exit_name
        mov ax, 3D01h
        DOS
        jc .r
        mov bx, ax
        mov dx, exit_text
        mov cx, 5
        mov ah, 40h
        DOS
        mov ah, 3Eh
        DOS
.r:     ret

; ---- the transient part: loading -----------------------------------------------------
; From here on memory is the buffer and the stack once the program is resident.
        align 16
buffer:
stack_top       equ buffer + BUFFER_BYTES + STACK_BYTES
RESIDENT_PARAGRAPHS equ (stack_top - $$ + 100h + 15) / 16    ; from the PSP on

install:
        cld
        ; the spool drive: one letter and a colon
        mov si, 81h
        call skip_blanks
        and al, 0DFh
        cmp al, 'A'
        jb usage
        cmp al, 'Z'
        ja usage
        mov [job_name], al
        mov [done_name], al
        mov [exit_name], al
        mov [info_name], al
        mov [stop_name], al
        mov [ready_name], al
        mov [no_drive_letter], al
        lodsb
        cmp al, ':'
        jne usage
        call skip_blanks
        cmp al, 0Dh
        jne usage

        ; a copy already resident answers at the INT 17h vector
        mov ax, 3517h
        int 21h
        mov si, signature
        mov di, si
        mov cx, 8
        repe cmpsb
        jne .first
        mov dx, text_twice
        mov ah, 09h
        int 21h
        mov ax, 4C01h               ; past the resident copy's hook: not its main program
        pushf
        call far [es:old21]

.first: ; the spool drive can be written
        mov dx, ready_name
        xor cx, cx
        mov ah, 3Ch
        int 21h
        jnc .ready
.no_drive:
        mov dx, text_no_drive
        mov ah, 09h
        int 21h
        mov ax, 4C03h
        int 21h
.ready: mov bx, ax
        mov ah, 3Eh
        int 21h
        ; EXITCODE.TXT at its final size, to be written over in place
        mov dx, exit_name
        xor cx, cx
        mov ah, 3Ch
        int 21h
        jc .no_drive
        mov bx, ax
        mov dx, no_exit_text
        mov cx, 5
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h

        mov [own_psp], cs
        mov ax, [16h]
        mov [shell_psp], ax

        ; standard printer: the shell's handle 4 becomes a handle on LPT1
        les di, [34h]
        mov al, [es:di+4]           ; our handle 4, as the shell's
        push ax
        mov dx, lpt1_name
        mov ax, 3D01h
        int 21h
        pop cx                      ; CL = the old entry
        jc .old_entry
        mov bx, ax
        les di, [34h]
        mov al, [es:di+bx]          ; the new entry
        mov byte [es:di+bx], 0FFh   ; it goes to the shell
        mov es, [shell_psp]
        cmp word [es:32h], 4
        jbe .new_lost
        mov es, [shell_psp]
        les di, [es:34h]
        mov [es:di+4], al
        call mark_printer
        jmp .environment
.new_lost:
.old_entry:
        mov al, cl
        call mark_printer

.environment:
        mov es, [2Ch]
        mov ah, 49h
        int 21h
        mov word [2Ch], 0

        mov al, 08h
        mov di, old08
        mov dx, int08
        call hook
        mov al, 17h
        xor di, di
        mov dx, int17
        call hook
        mov al, 20h
        mov di, old20
        mov dx, int20
        call hook
        mov al, 27h
        mov di, old27
        mov dx, int27
        call hook
        mov al, 28h
        mov di, old28
        mov dx, int28
        call hook
        mov al, 2Fh
        mov di, old2f
        mov dx, int2f
        call hook
        mov al, 21h
        mov di, old21
        mov dx, int21
        call hook

        mov dx, RESIDENT_PARAGRAPHS
        mov ax, 3100h
        int 21h

; AL = an interrupt, DX = its new handler, DI -> where the old vector goes (0: nowhere).
hook:   push ax
        mov ah, 35h
        int 21h
        test di, di
        jz .set
        mov [di], bx
        mov [di+2], es
.set:   pop ax
        mov ah, 25h
        int 21h
        ret

usage:  mov dx, text_usage
        mov ah, 09h
        int 21h
        mov ax, 4C02h
        int 21h

; SI -> command tail: AL = the first byte that is not a blank, SI past it.
skip_blanks:
        lodsb
        cmp al, ' '
        je skip_blanks
        cmp al, 9
        je skip_blanks
        ret

lpt1_name       db 'LPT1', 0
no_exit_text    db '---', 13, 10
ready_name      db 'S:\RESIDENT.TXT', 0
text_usage      db 'Usage: ZRPRINT d:  (d: the drive the print jobs go to)', 13, 10, '$'
text_twice      db 'ZRPRINT is already resident', 13, 10, '$'
text_no_drive   db 'ZRPRINT: cannot write to drive '
no_drive_letter db 'S:', 13, 10, '$'

        times ((stack_top - $) >= 0) - 1 db 0   ; the loading part fits into the buffer
