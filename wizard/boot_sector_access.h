#pragma once

#include <cstdint>
#include <windows.h>

// What the wizard needs of the operating system beyond the toolkit: the
// removable drives, whether the program was started from a CD-ROM drive, the
// boot sector (sector 0) of a diskette, and the restart of the computer, on
// both Windows families. The 9x family reaches sectors through the virtual
// device "\\.\vwin32", the NT family through the volume device "\\.\A:".
// Every function reports failure by its result alone.

// The Windows version word has its high bit set.
bool isWin9x();

// The drive of `letter` ('A' to 'Z') is removable (any removable drive,
// diskette or not).
bool isRemovableDrive(char letter);

// Notes which of A: to Z: are removable; only the first call looks, so
// drives added later are not seen.
void scanRemovableDrives();

// The number of removable drives.
int countFloppyDrives();

// The letter of the n-th removable drive (n = 0 is the first), or 0 when there
// are not that many.
char floppyDriveLetter(int n);

// The program's own path is on a CD-ROM drive.
bool startedFromCdrom();

// The drive that `path` starts with is a CD-ROM drive; a network path
// ("\\server\...") never is.
bool isOnCdromDrive(const char* path);

// Read and write sector 0 of the drive whose root path ("A:\") is given; only
// its letter is used. A read or write succeeds only when all 512 bytes moved;
// a failed read leaves `buffer` untouched. On the 9x family the write goes
// through the device handle that the preceding successful read kept, and
// fails when there is none.
bool readBootSector(const char* drivePath, uint8_t* buffer);
bool writeBootSector(const char* drivePath, const uint8_t* buffer);

// Ends a successful read that no write follows: on the 9x family the device
// handle it kept is closed; on the NT family nothing is kept.
void releaseBootSector();

// Asks the system for a restart (forced on the NT family, after enabling the
// shutdown privilege) and returns; a refused request is silent.
void rebootSystem();

// The register block of the 9x absolute-disk services, given to the device as
// input and output.
#pragma pack(push, 1)
struct Win9xRegisters {
    uint32_t ebx;   // the sector buffer, or the request packet in the packet form
    uint32_t edx;   // the first sector
    uint32_t ecx;   // the sector count, or 0xFFFFFFFF for the packet form
    uint32_t eax;   // the drive number: 0 for A:
    uint32_t edi;
    uint32_t esi;
    uint32_t flags; // on return, bit 0 (carry) set: the service failed
};

// The request packet of the packet form.
struct Win9xDiskPacket {
    uint32_t start_sector;
    uint16_t sector_count;
    uint32_t buffer;
};
#pragma pack(pop)
static_assert(sizeof(Win9xRegisters) == 28);
static_assert(sizeof(Win9xDiskPacket) == 10);

// Device control codes of "\\.\vwin32".
constexpr DWORD VWIN32_ABSOLUTE_DISK_READ = 2;
constexpr DWORD VWIN32_ABSOLUTE_DISK_WRITE = 3;

// The calls that reach the 9x device and the restart request, so that tests
// can stand in for them (64-bit Wine has no "\\.\vwin32", and a real restart
// request would end every program of the Wine prefix).
struct boot_system_calls {
    HANDLE (*open_vwin32)();
    BOOL (*device_io_control)(HANDLE device, DWORD code, Win9xRegisters* registers);
    BOOL (*close_device)(HANDLE device);
    BOOL (*exit_windows)(UINT flags);
};

// Replaces the calls; returns the ones in use before.
boot_system_calls set_boot_system_calls(const boot_system_calls& calls);
