; The helper the shell puts on the scratch drive of each DOSBox run, as
; HELPER.COM on the scratch drive (S: or another free letter). DOSBox's
; own command line mangles what a DOS program must get unchanged: it
; expands '%', takes '<', '>' and '|' as redirections even inside quotes,
; and cannot redirect standard error. So the host writes what the run
; needs into files and the helper carries it out with DOS calls.
;
;   HELPER R s prepares the command interpreter that runs the batch (its
;              parent): each drive's current directory and the current
;              drive from JOB, and its handles 0, 1 and 2 on IN, OUT and
;              ERR. Exit code 0, or 1 with the DOS error code in FAIL.
;   HELPER X s runs the program JOB names with JOB's command tail and ENV
;              as its environment, on the handles it inherits; exits with
;              the program's exit code. When DOS cannot load it: exit code 1
;              and the DOS error code in FAIL.
;
; JOB: the command tail record at 0 (length, text, CR), the program's
; path at 130 (NUL-ended), the current drive at 260 (0 = A), and from 261
; the directories to make current, "D:\PATH" each NUL-ended, then an
; empty one. s is the scratch drive's letter, where the files are.
;
; Assembled (nasm -f bin -o HELPER.COM dosboxhelper.asm) into the bytes of
; dosboxhelper.cpp, which a unit test compares with this source.

        cpu     8086
        org     100h

JOB_TAIL  equ   0
JOB_PATH  equ   130
JOB_DRIVE equ   260
JOB_DIRS  equ   261
JOB_SIZE  equ   4096
STACK     equ   512

start:
        mov     sp, stack_top
        ; give back the memory a .COM gets beyond its own, so that DOS
        ; has some for an environment and for the program to run
        mov     bx, stack_top + 15
        mov     cl, 4
        shr     bx, cl
        mov     ah, 4Ah
        int     21h
        mov     si, 81h
        call    nextchar
        and     al, 0DFh
        mov     [mode], al
        call    nextchar                ; the scratch drive's letter
        mov     di, names
        mov     cx, names_end - names
.name:  cmp     byte [di], ':'
        jne     .next
        mov     [di - 1], al
.next:  inc     di
        loop    .name
        mov     dx, name_job
        mov     di, job
        mov     cx, JOB_SIZE
        call    readfile
        jc      fail
        mov     al, [mode]
        cmp     al, 'X'
        je      runprog
        cmp     al, 'R'
        je      prepare
        mov     al, 1
        jmp     fail

; ---- R -------------------------------------------------------------------

prepare:
        mov     si, job + JOB_DIRS
.dir:   cmp     byte [si], 0
        je      .drive
        mov     dx, si
        mov     ah, 3Bh
        int     21h
        jc      fail
.skip:  lodsb
        or      al, al
        jnz     .skip
        jmp     .dir
.drive: mov     dl, [job + JOB_DRIVE]
        mov     ah, 0Eh
        int     21h
        mov     ah, 62h                 ; own PSP in BX
        int     21h
        mov     [ownpsp], bx
        mov     es, bx
        mov     ax, [es:16h]            ; the parent's
        mov     [parent], ax
        mov     bx, [parent]            ; its handles, not ours
        mov     ah, 50h
        int     21h
        mov     dx, name_in
        mov     ax, 3D00h
        int     21h
        mov     bx, 0
        call    moveto
        jc      .back
        mov     dx, name_out
        call    create
        mov     bx, 1
        call    moveto
        jc      .back
        mov     dx, name_err
        call    create
        mov     bx, 2
        call    moveto
.back:  pushf
        push    ax
        mov     bx, [ownpsp]
        mov     ah, 50h
        int     21h
        pop     ax
        popf
        jc      fail
        mov     ax, 4C00h
        int     21h

; ENV in a memory block of its own, whose segment goes to envseg.
environment:
        mov     dx, name_env
        mov     ax, 3D00h
        int     21h
        jc      .done
        mov     [handle], ax
        mov     bx, ax
        mov     ax, 4202h               ; size: seek to the end
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      .close
        or      dx, dx
        jnz     .toobig
        cmp     ax, 8000h
        jae     .toobig
        mov     [envsize], ax
        mov     ax, 4200h
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      .close
        mov     bx, [envsize]
        add     bx, 15
        mov     cl, 4
        shr     bx, cl
        mov     ah, 48h
        int     21h
        jc      .close
        mov     [envseg], ax
        push    ds
        mov     bx, [handle]
        mov     cx, [envsize]
        mov     ds, ax
        xor     dx, dx
        mov     ah, 3Fh
        int     21h
        pop     ds
        jmp     .close
.toobig:
        mov     ax, 8                   ; insufficient memory
        stc
.close: pushf
        push    ax
        mov     bx, [handle]
        mov     ah, 3Eh
        int     21h
        pop     ax
        popf
.done:  ret

; ---- X -------------------------------------------------------------------

runprog:
        call    environment
        jc      fail
        mov     si, job + JOB_TAIL + 1
        mov     di, fcb1
        mov     ax, 2901h
        int     21h
        mov     di, fcb2
        mov     ax, 2901h
        int     21h
        mov     ax, [envseg]
        mov     [block + 0], ax
        mov     word [block + 2], job + JOB_TAIL
        mov     [block + 4], cs
        mov     word [block + 6], fcb1
        mov     [block + 8], cs
        mov     word [block + 10], fcb2
        mov     [block + 12], cs
        mov     dx, job + JOB_PATH
        mov     bx, block
        mov     ax, 4B00h
        int     21h
        ; DOS may leave only CS and IP as they were
        mov     bx, cs
        mov     ds, bx
        mov     es, bx
        cli
        mov     ss, bx
        mov     sp, stack_top
        sti
        jc      fail
        mov     ah, 4Dh
        int     21h
        mov     ah, 4Ch
        int     21h

; ---- shared --------------------------------------------------------------

; The next non-blank character of the command tail at SI, in AL.
nextchar:
        lodsb
        cmp     al, ' '
        je      nextchar
        ret

; Exit code 1, with the DOS error code in AL written to FAIL.
fail:
        mov     [errcode], al
        mov     dx, name_fail
        call    create
        jc      .out
        mov     bx, ax
        mov     dx, errcode
        mov     cx, 1
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.out:   mov     ax, 4C01h
        int     21h

; 3Ch for the name at DX: handle in AX, or CF and the error.
create:
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        ret

; The handle in AX (after an open or a create, CF from it) becomes handle
; BX: 46h, then the original is closed.
moveto:
        jc      .out
        push    ax
        mov     cx, bx
        mov     bx, ax
        mov     ah, 46h
        int     21h
        pop     bx
        jc      .out
        mov     ah, 3Eh
        int     21h
        clc
.out:   ret

; Reads the file named at DX into DI, at most CX bytes. CF and the error
; in AL when it cannot.
readfile:
        push    cx
        mov     ax, 3D00h
        int     21h
        pop     cx
        jc      .out
        mov     bx, ax
        mov     dx, di
        mov     ah, 3Fh
        int     21h
        pushf
        push    ax
        mov     ah, 3Eh
        int     21h
        pop     ax
        popf
.out:   ret

; The file names; the host patches in the scratch drive's letter.
names:
name_job:  db 'S:\JOB', 0
name_env:  db 'S:\ENV', 0
name_in:   db 'S:\IN', 0
name_out:  db 'S:\OUT', 0
name_err:  db 'S:\ERR', 0
name_fail: db 'S:\FAIL', 0
names_end:

        section .bss
        alignb  2
ownpsp:  resw 1
parent:  resw 1
handle:  resw 1
envsize: resw 1
envseg:  resw 1
errcode: resb 1
mode:    resb 1
block:   resb 14
fcb1:    resb 37
fcb2:    resb 37
job:     resb JOB_SIZE
        alignb  2
stack:   resb STACK
stack_top:
