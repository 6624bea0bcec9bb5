; A stand-in for zntwipe.exe, the wiping program that the diskette's script
; runs; the real one is a separate product. It is a DOS program that says so
; and ends, followed by 40,000 bytes of fixed pseudo-random data, so that the
; file is larger than one 32,768-byte copy block and does not shrink much in
; the data archive.

bits 16
cpu 8086
org 0

filler_size equ 40000

header:
    db "MZ"
    dw file_size % 512          ; bytes in the last 512-byte page
    dw (file_size + 511) / 512  ; pages in the file
    dw 0                        ; relocations
    dw (code - header) / 16     ; header size in paragraphs
    dw 0x1000                   ; paragraphs needed beyond the image: the stack
    dw 0xFFFF                   ; paragraphs wanted at most
    dw 0                        ; SS, relative to the image
    dw 0xFFFE                   ; SP
    dw 0                        ; checksum (unused)
    dw 0                        ; IP
    dw 0                        ; CS, relative to the image
    dw 0x1C                     ; relocation table offset
    dw 0                        ; overlay number
    times 32 - ($ - $$) db 0

; The image starts here and is loaded at offset 0 of its segment.
code:
    push cs
    pop ds
    mov dx, text - code
    mov ah, 0x09                ; print the text up to "$"
    int 0x21
    mov ax, 0x4C00              ; end with status 0
    int 0x21

text:
    db "ZNTWIPE.EXE stand-in: the wiping program is a separate product.", 13, 10, "$"

; A linear congruential sequence, one byte of each step.
%assign seed 0x5EED
%rep filler_size
    %assign seed (seed * 1103515245 + 12345) & 0xFFFFFFFF
    db (seed >> 16) & 0xFF
%endrep

file_size equ $ - $$
