#!/usr/bin/env python3
"""Boots disk images made from the program's data archive and its boot sector
template in an emulated PC, and checks what the boot code does:

    boot_test.py CASE TEMPLATE ARCHIVE WORK_DIR

CASE is one of
    diskette      a formatted 1.44 MB diskette with the five files reaches the
                  stand-in boot driver, which reports the cluster and data area
                  it was handed
    no_loader     without LOADKIT.SYS the message is printed, a key boots again
    wrong_mark    a LOADKIT.SYS not beginning E8 13 gives the message
    empty_loader  an empty LOADKIT.SYS (first cluster 0) gives the message
    unreadable    a root directory that cannot be read (the parameter block
                  puts it past the diskette's end) gives the message
    hard_disk     a FAT16 volume booted as a hard disk, placed past cylinder
                  1023, reaches the driver through the packet form
    built         the diskette the wizard's build made under Wine (WORK_DIR
                  holds its image kept.img and its files kept.files, as
                  the build test left them) reaches the driver once the
                  files are copied into the image, as ./run does

The images are made with mkfs.fat and mtools; the template's bytes 0-2 and
0x3E-0x1FD are patched over the volume's boot sector as the wizard does."""
import os
import select
import struct
import subprocess
import sys
import time
import zipfile

DISKETTE_FILES = ["loadkit.sys", "loadkit.cfg", "splash.run", "mouse.com", "zntwipe.exe"]
LOADKIT_CFG = (b"[BootMgr]\r\nAUTOMATIC\r\n[wiper]\r\nECHO Starting Vantrel Zentrawipe...\r\n"
               b"RUN splash.run\r\nRUN mouse.com\r\nRUN zntwipe.exe\r\nRESTART\r\n")
STAND_IN_TEXT = b"LOADKIT.SYS stand-in: the boot driver is a separate product."
# The serial console may interleave the bell with the final dots.
MESSAGE = b"Non-system disk, press any key.."
STAND_IN_EXIT_STATUS = (0x21 << 1) | 1
# A volume past cylinder 1023 of the BIOS's 255-head, 63-sector geometry.
HARD_DISK_HIDDEN_SECTORS = 1024 * 255 * 63 + 63


def fail(text):
    sys.exit("FAIL: " + text)


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def extract_files(archive, work):
    """The diskette's files as the archive holds them, by their list names."""
    with zipfile.ZipFile(archive) as members:
        names = members.namelist()
        for stored in ("LOADKIT.SYS", "MOUSE.COM"):
            if stored not in names:
                fail("the archive does not store %s in upper case: %s" % (stored, names))
        by_lower = {name.lower(): name for name in names}
        paths = {}
        for name in DISKETTE_FILES:
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(members.read(by_lower[name]))
            paths[name] = path
    with open(paths["loadkit.cfg"], "rb") as f:
        if f.read() != LOADKIT_CFG:
            fail("loadkit.cfg is not the eight CR LF lines")
    return paths


def make_volume(image, files, sectors, *mkfs_options):
    if os.path.exists(image):
        os.remove(image)
    run("mkfs.fat", *mkfs_options, "-C", image, str(sectors))
    for path in files:
        run("mcopy", "-i", image, path, "::" + os.path.basename(path))


def patch_boot_sector(image, template):
    with open(template, "rb") as f:
        code = f.read()
    if len(code) != 512:
        fail("the template is %d bytes" % len(code))
    with open(image, "r+b") as f:
        sector = bytearray(f.read(512))
        sector[0:3] = code[0:3]
        sector[0x3E:0x1FE] = code[0x3E:0x1FE]
        f.seek(0)
        f.write(sector)


def data_start(image):
    """The data area's first sector, from the volume's parameter block."""
    with open(image, "rb") as f:
        block = f.read(0x20)
    reserved, fats, root_entries = struct.unpack_from("<HBH", block, 0x0E)
    sectors_per_fat, = struct.unpack_from("<H", block, 0x16)
    hidden, = struct.unpack_from("<I", block, 0x1C)
    return hidden + reserved + fats * sectors_per_fat + root_entries // 16


def qemu(drive, boot, *extra):
    return ["qemu-system-i386", "-display", "none", "-nodefaults", "-no-reboot",
            "-drive", drive, "-boot", boot, *extra]


def boot_to_stand_in(command, expected_data_start):
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
    except subprocess.TimeoutExpired:
        fail("the machine did not reach the stand-in")
    output = done.stdout
    if STAND_IN_TEXT not in output or done.returncode != STAND_IN_EXIT_STATUS:
        fail("no stand-in marker (status %d): %r %r" % (done.returncode, output, done.stderr))
    handed = b"Started with cluster 0002, data area at sector %08X" % expected_data_start
    if handed not in output:
        fail("the hand-over differs: %r" % output)


def boot_to_message(command):
    """The message must appear, and after a key the boot sequence must start
    again and fail the same way. The BIOS's serial console carries the screen
    and the keyboard."""
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    output = b""
    key_sent = False
    deadline = time.monotonic() + 20
    try:
        while output.count(MESSAGE) < 2:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                fail("expected the message twice, got %r" % output)
            ready, _, _ = select.select([process.stdout], [], [], remaining)
            if ready:
                chunk = os.read(process.stdout.fileno(), 4096)
                if not chunk:
                    fail("the machine stopped: %r" % output)
                output += chunk
            if MESSAGE in output and not key_sent:
                if STAND_IN_TEXT in output:
                    fail("the stand-in ran: %r" % output)
                process.stdin.write(b" ")
                process.stdin.flush()
                key_sent = True
    finally:
        process.kill()
        process.wait()
    if output.count(b"Booting from") < 2:
        fail("the key did not start the boot sequence again: %r" % output)


def boot_built(built, written, image):
    """Boots, as `image`, the diskette a build under Wine made: `built` holds
    its sectors, the directory `written` the files the build wrote, which are
    copied into the image in the build's order, as ./run does."""
    with open(built, "rb") as source, open(image, "wb") as copy:
        copy.write(source.read())
    for name in DISKETTE_FILES:
        run("mcopy", "-o", "-i", image, os.path.join(written, name), "::" + name)
    boot_to_stand_in(qemu("file=%s,if=floppy,format=raw" % image, "a", *debug_exit()), data_start(image))


def serial_console(work):
    port = os.path.join(work, "sercon-port")
    with open(port, "wb") as f:
        f.write(struct.pack("<H", 0x3F8))
    return ["-serial", "stdio", "-fw_cfg", "name=etc/sercon-port,file=" + port]


def debug_exit():
    return ["-debugcon", "stdio", "-device", "isa-debug-exit,iobase=0xf4,iosize=1"]


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    case, template, archive, work = argv[1:]
    os.makedirs(work, exist_ok=True)
    files = extract_files(archive, work)
    image = os.path.join(work, case + ".img")

    if case == "diskette":
        make_volume(image, [files[name] for name in DISKETTE_FILES], 1440)
        patch_boot_sector(image, template)
        boot_to_stand_in(qemu("file=%s,if=floppy,format=raw" % image, "a", *debug_exit()), data_start(image))
    elif case in ("no_loader", "wrong_mark", "empty_loader", "unreadable"):
        names = DISKETTE_FILES[1:] if case == "no_loader" else DISKETTE_FILES
        if case == "wrong_mark":
            with open(files["loadkit.sys"], "r+b") as f:
                f.write(b"\x90\x90")
        if case == "empty_loader":
            open(files["loadkit.sys"], "wb").close()
        make_volume(image, [files[name] for name in names], 1440)
        patch_boot_sector(image, template)
        if case == "unreadable":
            with open(image, "r+b") as f:
                f.seek(0x1C)
                f.write(struct.pack("<I", 0x10000))
        boot_to_message(qemu("file=%s,if=floppy,format=raw" % image, "a", *serial_console(work)))
    elif case == "built":
        built = os.path.join(work, "kept.img")
        if not os.path.exists(built):
            fail("the build test left no diskette image in " + work)
        boot_built(built, os.path.join(work, "kept.files"), image)
        os.remove(image)
    elif case == "hard_disk":
        volume = os.path.join(work, "volume.img")
        make_volume(volume, [files["loadkit.sys"]], 65536, "-F", "16", "-h", str(HARD_DISK_HIDDEN_SECTORS))
        patch_boot_sector(volume, template)
        # The disk: the volume's boot sector at sector 0 (where the BIOS loads
        # it from), the volume itself at its hidden-sector offset, the rest
        # a hole in a sparse file.
        if os.path.exists(image):
            os.remove(image)
        with open(volume, "rb") as source, open(image, "wb") as disk:
            disk.write(source.read(512))
            source.seek(0)
            disk.seek(HARD_DISK_HIDDEN_SECTORS * 512)
            while True:
                block = source.read(1 << 16)
                if not block:
                    break
                if block.count(0) == len(block):
                    disk.seek(len(block), os.SEEK_CUR)
                else:
                    disk.write(block)
            disk.truncate()
        boot_to_stand_in(qemu("file=%s,if=ide,format=raw" % image, "c", *debug_exit()), data_start(volume))
        os.remove(image)
        os.remove(volume)
    else:
        sys.exit("unknown case " + case)


if __name__ == "__main__":
    main(sys.argv)
