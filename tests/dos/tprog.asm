; A DOS program for the tests of DOS programs run through DOSBox. It
; writes its command tail and the variable GREETING to standard output, a
; line to standard error, then copies standard input to standard output;
; it creates the file NEWFILE names (when set) and exits with the code
; EXITCODE gives in decimal (0 without it). With SPIN set it never ends.
;
;   nasm -f bin -o TPROG.COM tprog.asm            a .COM
;   nasm -f bin -DEXE -o TPROG.EXE tprog.asm      an MZ .EXE
;
; The .EXE's header puts CS and SS at the program segment prefix (the
; load segment less 10h paragraphs), so both forms run the same code.

        cpu     8086
%ifdef EXE
        section header start=0
        db      'MZ'
        dw      (32 + image_size) % 512         ; bytes in the last page
        dw      (32 + image_size + 511) / 512   ; pages
        dw      0                               ; relocations
        dw      2                               ; header paragraphs
        dw      1000h                           ; minimum extra paragraphs
        dw      0FFFFh                          ; maximum
        dw      0FFF0h                          ; SS, from the load segment
        dw      0FFFEh                          ; SP
        dw      0                               ; checksum
        dw      100h                            ; IP
        dw      0FFF0h                          ; CS
        dw      1Ch                             ; relocation table
        dw      0                               ; overlay
        times   32 - ($ - $$) db 0
        section .text start=32 vstart=100h
%else
        org     100h
%endif

start:
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        mov     dx, s_tail
        call    puts
        mov     dx, 81h
        xor     cx, cx
        mov     cl, [80h]
        call    write1
        mov     dx, s_close
        call    puts
        mov     dx, s_greeting
        call    puts
        mov     si, v_greeting
        call    getenv
        jc      .nogreet
        call    putenv
.nogreet:
        mov     dx, s_close
        call    puts
        mov     bx, 2
        mov     dx, s_err
        mov     cx, s_err_len
        mov     ah, 40h
        int     21h
.copy:  mov     ah, 3Fh
        xor     bx, bx
        mov     cx, 256
        mov     dx, buf
        int     21h
        jc      .made
        or      ax, ax
        jz      .made
        mov     cx, ax
        mov     dx, buf
        call    write1
        jmp     .copy
.made:  mov     si, v_newfile
        call    getenv
        jc      .code
        call    copyvalue               ; the name, NUL-ended, in buf
        mov     dx, buf
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .code
        mov     bx, ax
        mov     dx, s_made
        mov     cx, s_made_len
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.code:  mov     si, v_spin
        call    getenv
        jnc     .code                   ; until DOSBox is ended
        xor     bl, bl
        mov     si, v_exitcode
        call    getenv
        jc      .exit
        push    ds
        mov     ds, ax
.digit: mov     al, [si]
        sub     al, '0'
        cmp     al, 9
        ja      .done
        mov     cl, al
        mov     al, 10
        mul     bl
        add     al, cl
        mov     bl, al
        inc     si
        jmp     .digit
.done:  pop     ds
.exit:  mov     al, bl
        mov     ah, 4Ch
        int     21h

; Writes the NUL-ended text at DX to standard output.
puts:
        mov     si, dx
        xor     cx, cx
.len:   cmp     byte [si], 0
        je      write1
        inc     si
        inc     cx
        jmp     .len

; Writes CX bytes at DS:DX to standard output.
write1:
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

; The value of the variable whose "NAME=" is at SI: AX:SI points at it,
; or CF when it is not set.
getenv:
        mov     es, [2Ch]
        xor     di, di
.entry: cmp     byte [es:di], 0
        je      .none
        push    si
        push    di
.cmp:   lodsb
        or      al, al
        jz      .found
        cmp     al, [es:di]
        jne     .differ
        inc     di
        jmp     .cmp
.found: mov     si, di
        pop     di
        pop     di
        mov     ax, es
        push    ds
        pop     es
        clc
        ret
.differ:
        pop     di
        pop     si
.skip:  inc     di
        cmp     byte [es:di - 1], 0
        jne     .skip
        jmp     .entry
.none:  push    ds
        pop     es
        stc
        ret

; Writes the value at AX:SI to standard output.
putenv:
        call    copyvalue
        mov     dx, buf
        jmp     puts

; Copies the value at AX:SI, NUL and all, into buf.
copyvalue:
        push    ds
        mov     ds, ax
        mov     di, buf
.byte:  lodsb
        stosb
        or      al, al
        jnz     .byte
        pop     ds
        ret

s_tail:     db 'tail=[', 0
s_close:    db ']', 13, 10, 0
s_greeting: db 'GREETING=[', 0
s_err:      db 'tprog: to standard error', 13, 10
s_err_len   equ $ - s_err
s_made:     db 'made by tprog', 13, 10
s_made_len  equ $ - s_made
v_greeting: db 'GREETING=', 0
v_newfile:  db 'NEWFILE=', 0
v_exitcode: db 'EXITCODE=', 0
v_spin:     db 'SPIN=', 0
image_end:
image_size  equ image_end - start

%ifdef EXE
        section .bss follows=.text nobits
%else
        section .bss
%endif
buf:    resb 256
