#pragma once

#include <cstdint>

// What goes onto the boot diskette: its files, in copy order, and the boot
// sector template whose code loads the first of them when a computer starts
// from the diskette.

// One file of a diskette's file list.
struct BootFileEntry {
    const char* source;     // the name to open; null ends the list
    const char* target;     // the name on the diskette; null: the source's name after its last "\"
    uint32_t from_archive;  // 1: a member of the data archive; 0: a file of the root dirspace
};

// The boot diskette's files, all from the archive: loadkit.sys (the boot
// driver the boot code loads), loadkit.cfg (its script), splash.run,
// mouse.com and zntwipe.exe.
extern const BootFileEntry bootFileList[];

// One file list per diskette, null-terminated; the boot sector is patched
// after the first.
extern const BootFileEntry* const disketteFileLists[];

// The boot sector put onto the diskette (built from data/boot_sector_template.asm).
// Only bytes 0-2 and 0x3E-0x1FD are written over the diskette's own sector.
extern const unsigned char bootSectorTemplate[512];

