#pragma once

#include <cstdint>

// The boot sector of a diskette as the build treats it: the check that the
// sector read describes a FAT12 or FAT16 volume, and the patch that puts the
// template's jump and boot code over it. Both work on 512-byte buffers only.

constexpr uint32_t boot_sector_size = 512;

// Whether `sector` starts a FAT12 or FAT16 volume, the only kind whose bytes
// 0x3E to 0x1FD are free for boot code: 512 bytes per sector, a power of two
// sectors per cluster, at least one reserved sector and one FAT, a nonzero
// root directory size and a nonzero 16-bit FAT size. FAT32, exFAT and NTFS
// keep file-system fields there and fail the check, as does a blank sector.
// The patched code must also be able to start: the sector needs its boot
// signature 55 AA at 0x1FE and a nonzero count of sectors a track and of
// heads. Hidden sectors may be anything (partitioned removable media count
// the sectors before their volume there).
bool isFatDisketteSector(const uint8_t* sector);

// Copies the template's bytes 0 to 2 (the jump) and 0x3E to 0x1FD (the disk
// address packet, the code, the loaded file's name and the message) over the
// sector. Its OEM label and parameter block (3 to 0x3D) and its signature
// (0x1FE, 0x1FF) stay as they are.
void patchBootSector(uint8_t* sector, const uint8_t* bootTemplate);
