; A stand-in for MOUSE.COM, the mouse driver that the diskette's script runs;
; the real one is a separate product. Run under DOS, it says so and ends.

bits 16
cpu 8086
org 0x100

    mov dx, text
    mov ah, 0x09                ; print the text up to "$"
    int 0x21
    mov ax, 0x4C00              ; end with status 0
    int 0x21

text:
    db "MOUSE.COM stand-in: the mouse driver is a separate product.", 13, 10, "$"
