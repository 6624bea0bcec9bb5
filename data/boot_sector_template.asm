; The boot sector that the wizard puts on the diskette: 512 bytes, of which
; only bytes 0-2 and 0x3E-0x1FD are written over the diskette's own sector (its
; OEM label, parameter block and signature stay as the formatting wrote them).
;
; The BIOS loads the sector to 0000:7C00 with the boot drive in DL. The code
; finds LOADKIT.SYS in the root directory of the FAT file system that the
; parameter block describes, loads the first sector of the file to 0000:7E00,
; checks that the file begins E8 13, and enters it at 0000:7E03 with three
; words on the stack: the data area's first sector (low word, then high word)
; and the file's first cluster. Any failure prints the message below, waits
; for a key and starts the boot sequence again.
;
; Assembled with `nasm -f bin`. The offsets the wizard and the diskette rely
; on are pinned by assert_at: a misplaced byte stops the build. The body has
; to fit 314 bytes around those offsets; it takes one 80186 instruction (a
; shift by an immediate count), so it needs an 80186 or later.

bits 16
cpu 186
org 0x7C00

; Stops the assembly unless the current offset is exactly the given one.
%macro assert_at 1
    times -(($ - $$) != (%1)) db 0
%endmacro

; Fields of the parameter block, by their standard offsets from BP (0x7C00).
%define sectors_per_cluster bp + 0x0D
%define reserved_sectors    bp + 0x0E
%define fat_count           bp + 0x10
%define root_entries        bp + 0x11
%define sectors_per_fat     bp + 0x16
%define sectors_per_track   bp + 0x18
%define head_count          bp + 0x1A
%define hidden_sectors      bp + 0x1C

; What set-up pushes below 0x7C00: the boot drive, then the old vector 1Eh.
%define boot_drive          bp - 2
%define old_vector          bp - 6
; What the root directory search pushes: the data area's first sector.
%define data_start_low      bp - 8
%define data_start_high     bp - 10

diskette_vector equ 0x1E * 4    ; where interrupt 1Eh's vector lives
load_address    equ 0x7E00      ; where every sector is read to

start:
    jmp short entry
    nop
    db "LOADKIT0"

; The diskette's parameter block goes here; the template keeps it zero.
    times 0x3E - ($ - $$) db 0

; The BIOS disk address packet of function 42h. Its last ten bytes are the
; first instructions of the code: the buffer segment at 0x44 and the sector
; number at 0x46 are filled in once those instructions have run, and the four
; zero bytes at 0x4A stay the high half of the sector number.
    assert_at 0x3E
packet:
    db 0x10, 0                  ; packet size, reserved
    dw 1                        ; sector count
    dw load_address             ; buffer offset
    assert_at 0x44
entry:
packet_segment:
    sti
    xor ax, ax
    cld
    jmp short setup
    assert_at 0x4A
    dd 0
%define sector_low          bp + 0x46   ; the packet's sector number
%define sector_high         bp + 0x48

setup:
    mov ss, ax
    mov sp, 0x7C00
    mov bp, sp
    mov es, ax
    lds si, [es:diskette_vector]
    push dx
    push ds
    push si

; Take a copy of the diskette parameter table over the jump and the OEM
; label, with a longer head settle time and the diskette's own sectors per
; track, and point the vector at it.
    mov di, bp
    mov cx, 11
    rep movsb
    mov ds, ax
    mov byte [bp + 9], 15
    mov cl, [sectors_per_track]
    mov [bp + 4], cl
    mov [diskette_vector], bp
    mov [diskette_vector + 2], ax
    int 0x13                    ; AH = 0: reset the drive

; A hard disk: switch on packet reads when the BIOS has the extensions, and
; take the geometry the BIOS uses in place of the parameter block's.
    test dl, dl
    jns find_root
    mov ah, 0x41
    mov bx, 0x55AA
    int 0x13
    jc .geometry
    cmp bx, 0xAA55
    jne .geometry
    shr cx, 1
    jnc .geometry
    mov byte [packet_switch], 0x74
.geometry:
    mov ah, 0x08
    int 0x13
    jc find_root
    and cx, 0x3F
    mov [sectors_per_track], cx
    mov cl, dh
    inc cx
    mov [head_count], cx

; The root directory follows the reserved sectors and the FATs; the data
; area follows the root directory. The data area's first sector stays on the
; stack for the hand-over.
find_root:
    mov al, [fat_count]
    cbw
    mul word [sectors_per_fat]
    add ax, [reserved_sectors]
    adc dx, 0
    add ax, [hidden_sectors]
    adc dx, [hidden_sectors + 2]
    mov [sector_low], ax
    mov [sector_high], dx
    mov bx, [root_entries]
    shr bx, 4
    add ax, bx
    adc dx, 0
    push ax
    push dx
    xchg ax, bx

; Each root directory sector in turn (AX counts them down; a parameter block
; that claims no root directory has one sector searched); directories and
; volume labels are passed over.
search_sector:
    push ax
    call read_sector
    pop ax
.entry:
    test byte [bx + 11], 0x18
    jnz .next_entry
    mov si, loader_name
    mov di, bx
    mov cx, 11
    repe cmpsb
    je found
.next_entry:
    add bx, 32
    jns .entry
    add word [sector_low], 1
    adc word [sector_high], 0
    dec ax
    jg search_sector
    jmp short failure

; The file's first cluster must lie in the data area (2 to 0xFFEF), and its
; first sector must begin with the loader's mark.
found:
    mov ax, [bx + 26]
    push ax
    dec ax
    dec ax
    cmp ax, 0xFFED
    ja failure
    mov cl, [sectors_per_cluster]
    mul cx
    add ax, [data_start_low]
    adc dx, [data_start_high]
    mov [sector_low], ax
    mov [sector_high], dx
    call read_sector
    cmp word [bx], 0x13E8
    jne failure
    jmp 0x0000:load_address + 3

; Reads the sector numbered at the packet's sector field to 0000:7E00, and
; leaves BX pointing there, with up to five attempts and a drive reset
; between them. The number is split into cylinder, head and sector for
; function 02h; a cylinder beyond 16 bits, or, with packet reads switched on,
; beyond 1023, is read with function 42h.
read_sector:
    mov di, 5
    mov bx, load_address
    mov si, packet
.attempt:
    mov ax, [sector_high]
    xor dx, dx
    div word [sectors_per_track]
    xchg ax, cx
    mov ax, [sector_low]
    div word [sectors_per_track]
    inc dx
    xchg cx, dx
    cmp dx, [head_count]
    jae .packet
    div word [head_count]
    test ah, 0xFC
; EB here reads every cylinder through function 02h; set-up turns it into
; 74, which does so only below cylinder 1024.
    assert_at 0x149
.switch:
    jmp short .chs
.packet:
    mov [bp + 0x44], es
    mov ah, 0x42
    jmp short .call
; CH gets the cylinder's low byte, the top of CL its bits 8 and 9 and the top
; of DH its bits 10 and 11 (multiplying by 64 moves two bits to the top).
.chs:
    mov ch, al
    mov al, 64
    mul ah
    or cl, al
    mov al, 64
    mul ah
    or dl, al
    mov dh, dl
    mov ax, 0x0201
.call:
    mov dl, [boot_drive]
    int 0x13
    jc .retry
    ret
.retry:
    xor ax, ax
    int 0x13
    dec di
    jnz .attempt

; Put the diskette parameter vector back before telling the user.
failure:
    lea si, [old_vector]
    mov di, diskette_vector
    movsw
    movsw
    jmp short print_message
packet_switch equ read_sector.switch

; The body ends here; zero up to the name.
    assert_at 0x17E
    times 0x1B8 - ($ - $$) db 0

; The directory-entry form of the file that is loaded.
    assert_at 0x1B8
loader_name:
    db "LOADKIT SYS"

    assert_at 0x1C3
message:
    db 0x0D, "Non-system disk, press any key...", 0x07, 0

; Print the message, wait for a key, and boot again.
    assert_at 0x1E7
print_message:
    mov si, message
.next:
    lodsb
    test al, al
    jz .key
    mov ah, 0x0E
    mov bx, 7
    int 0x10
    jmp short .next
.key:
    xor ah, ah
    int 0x16
    int 0x19

    assert_at 0x1FE
    db 0x55, 0xAA
