; A stand-in for LOADKIT.SYS, the boot driver, which is a separate product.
;
; The diskette's boot code loads the first sector of this file to 0000:7E00
; and enters it at 0000:7E03 when the file begins E8 13, with the data area's
; first sector (low word, then high word) and the file's first cluster pushed.
; The stand-in says what it is and what it was handed, on the screen through
; the BIOS and on the emulator's debug port 0xE9, and then ends the emulator
; through its exit port 0xF4 (a machine without that port halts).
;
; Everything that runs lies in the first sector.

bits 16
cpu 8086
org 0x7E00

debug_port equ 0xE9
exit_port  equ 0xF4
exit_code  equ 0x21             ; the emulator ends with status 0x43

    call entry                  ; E8 13 00: the mark the boot code looks for
    jmp short entry             ; the boot code enters here
    db "STAND-IN LOADKIT", 0

    times 0x16 - ($ - $$) db 0
entry:
    push cs
    pop ds
    cld
    mov bp, sp
    mov si, stand_in_text
    call print
    mov si, cluster_text
    call print
    mov ax, [bp]                ; the first cluster
    call print_word
    mov si, data_text
    call print
    mov ax, [bp + 2]            ; the data area's first sector, high word
    call print_word
    mov ax, [bp + 4]            ;   and low word
    call print_word
    mov si, line_end
    call print
    mov al, exit_code
    out exit_port, al
.halt:
    cli
    hlt
    jmp short .halt

; Prints the zero-ended text at SI.
print:
    lodsb
    test al, al
    jz .done
    call print_char
    jmp short print
.done:
    ret

; Prints AX as four hexadecimal digits.
print_word:
    mov cx, 4
.digit:
    push cx
    mov cl, 4
    rol ax, cl
    pop cx
    push ax
    and al, 0x0F
    add al, '0'
    cmp al, '9'
    jbe .print
    add al, 'A' - '9' - 1
.print:
    call print_char
    pop ax
    loop .digit
    ret

; Prints the character in AL on the screen and on the debug port.
print_char:
    push ax
    out debug_port, al
    mov ah, 0x0E
    mov bx, 7
    int 0x10
    pop ax
    ret

stand_in_text:
    db "LOADKIT.SYS stand-in: the boot driver is a separate product.", 13, 10, 0
cluster_text:
    db "Started with cluster ", 0
data_text:
    db ", data area at sector ", 0
line_end:
    db 13, 10, 0

    times 512 - ($ - $$) db 0xF4   ; what follows is never run: hlt
