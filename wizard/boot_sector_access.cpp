/*
 * Finds removable and CD-ROM drives, moves sector 0 of a drive to and from a caller's buffer, and
 * restarts the computer, choosing the 9x or NT way at each call. Sector data passes through a
 * temporary page that is freed before the call returns. On the 9x family a successful read leaves
 * the device handle open in shared state, so one write or releaseBootSector has to follow before
 * the next read. The drive scan and its count are made once and kept.
 */
#include "wizard/boot_sector_access.h"

#include "foundation/program_path.h"

#include <cstring>

namespace {

constexpr uint32_t SECTOR_SIZE = 512;

HANDLE open_vwin32()
{
    return CreateFileA("\\\\.\\vwin32", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

BOOL device_io_control(HANDLE device, DWORD code, Win9xRegisters* registers)
{
    // DeviceIoControl needs somewhere to put the byte count when no overlapped structure is given,
    // even though the count is not used.
    DWORD returned = 0;
    return DeviceIoControl(device, code, registers, sizeof *registers, registers, sizeof *registers,
        &returned, nullptr);
}

BOOL close_device(HANDLE device)
{
    return CloseHandle(device);
}

BOOL exit_windows(UINT flags)
{
    return ExitWindowsEx(flags, 0);
}

boot_system_calls system_calls { open_vwin32, device_io_control, close_device, exit_windows };

bool removableDriveFlags[26];
bool scanPending = true;
// -1 means not counted yet, so that a count of zero is remembered too.
int removableDriveCount = -1;

// The device handle kept on the 9x family from a successful read to the
// following write; on the NT family the volume handle, within one call.
HANDLE diskDeviceHandle = INVALID_HANDLE_VALUE;

char volumePath[] = "\\\\.\\?:";
char removableRootPath[] = "?:\\";
char startRootPath[] = "?:\\";

// The memory the sector moves through: one page, so that the buffer is
// aligned as volume devices want it and the caller's buffer changes only
// after a whole sector was read. The 9x register block holds 32-bit
// addresses: a page beyond 4 GB (possible only in a 64-bit build; the 9x
// family itself is 32-bit) makes the service fail rather than be handed a
// truncated address.
struct transfer_page {
    // Has to stay the first member: the buffer then starts on the page boundary that VirtualAlloc
    // returns.
    uint8_t sector[SECTOR_SIZE];
    Win9xDiskPacket packet;
};

transfer_page* allocate_transfer_page()
{
    return static_cast<transfer_page*>(
        VirtualAlloc(nullptr, sizeof(transfer_page), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

void free_transfer_page(transfer_page* page)
{
    VirtualFree(page, 0, MEM_RELEASE);
}

bool fits_32_bits(const void* address, size_t size)
{
    // The end of the block counts, not just its start: 522 bytes at 0xFFFF0000 end at 0xFFFF020A
    // and fit, while a block at 0x100000000 does not.
    return reinterpret_cast<uintptr_t>(address) + size <= UINT64_C(0x100000000);
}

uint32_t address_32(const void* address)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

// The registers come by reference because the device call in the first argument fills them in; a
// copy could be taken before the carry flag is set.
bool service_succeeded(BOOL called, const Win9xRegisters& registers)
{
    return called && !(registers.flags & 1);
}

// One absolute-disk service on sector 0: the one-sector form first, then the
// packet form.
bool call_absolute_disk(HANDLE device, DWORD code, char letter, transfer_page* page)
{
    if (!fits_32_bits(page, sizeof *page))
        return false;
    // The letter must be upper case: 'A' gives 0 and 'C' gives 2, but 'a' would give 32.
    uint32_t drive = static_cast<uint32_t>(letter - 'A');
    Win9xRegisters registers {};
    registers.ebx = address_32(page->sector);
    registers.edx = 0;
    registers.ecx = 1;
    registers.eax = drive;
    if (service_succeeded(system_calls.device_io_control(device, code, &registers), registers))
        return true;

    // The first call also wrote its output into the registers, so drive, count and buffer are
    // loaded again. EBX now points to the packet, and the packet to the sector.
    page->packet = { 0, 1, address_32(page->sector) };
    registers.eax = drive;
    registers.ecx = 0xFFFFFFFF;
    registers.ebx = address_32(&page->packet);
    return service_succeeded(system_calls.device_io_control(device, code, &registers), registers);
}

void close_disk_device()
{
    system_calls.close_device(diskDeviceHandle);
    diskDeviceHandle = INVALID_HANDLE_VALUE;
}

bool read_win9x(char letter, transfer_page* page)
{
    diskDeviceHandle = system_calls.open_vwin32();
    if (diskDeviceHandle == INVALID_HANDLE_VALUE)
        return false;
    // The handle stays open on success, for write_win9x to use.
    if (call_absolute_disk(diskDeviceHandle, VWIN32_ABSOLUTE_DISK_READ, letter, page))
        return true;
    close_disk_device();
    return false;
}

// Closes the kept handle whatever happens, also when there is no page.
bool write_win9x(char letter, transfer_page* page)
{
    if (diskDeviceHandle == INVALID_HANDLE_VALUE)
        return false;
    bool written = page && call_absolute_disk(diskDeviceHandle, VWIN32_ABSOLUTE_DISK_WRITE, letter, page);
    close_disk_device();
    return written;
}

HANDLE open_volume(char letter, DWORD access)
{
    // Index 4 is the question mark, so 'A' turns the path into "\\.\A:".
    volumePath[4] = letter;
    return CreateFileA(volumePath, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
        nullptr);
}

bool read_nt(char letter, transfer_page* page)
{
    diskDeviceHandle = open_volume(letter, GENERIC_READ);
    if (diskDeviceHandle == INVALID_HANDLE_VALUE)
        return false;
    DWORD got = 0;
    BOOL read = ReadFile(diskDeviceHandle, page->sector, SECTOR_SIZE, &got, nullptr);
    // Closed before the result is judged, so that no outcome leaves the volume open. CloseHandle
    // is called directly because the replaceable close_device belongs to the 9x device.
    CloseHandle(diskDeviceHandle);
    diskDeviceHandle = INVALID_HANDLE_VALUE;
    return read && got == SECTOR_SIZE;
}

bool write_nt(char letter, transfer_page* page)
{
    diskDeviceHandle = open_volume(letter, GENERIC_WRITE);
    if (diskDeviceHandle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL wrote = WriteFile(diskDeviceHandle, page->sector, SECTOR_SIZE, &written, nullptr);
    CloseHandle(diskDeviceHandle);
    diskDeviceHandle = INVALID_HANDLE_VALUE;
    return wrote && written == SECTOR_SIZE;
}

void restart_nt()
{
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges {};
    // A process normally holds this privilege disabled, and ExitWindowsEx refuses a restart until
    // it is enabled. If the lookup fails, no restart is requested.
    if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) {
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        system_calls.exit_windows(EWX_REBOOT | EWX_FORCE);
    }
    CloseHandle(token);
}

}

bool isWin9x()
{
    return GetVersion() & 0x80000000;
}

bool isRemovableDrive(char letter)
{
    removableRootPath[0] = letter;
    return GetDriveTypeA(removableRootPath) == DRIVE_REMOVABLE;
}

void scanRemovableDrives()
{
    if (!scanPending)
        return;
    scanPending = false;
    for (int i = 0; i < 26; ++i)
        removableDriveFlags[i] = isRemovableDrive(static_cast<char>('A' + i));
}

int countFloppyDrives()
{
    if (removableDriveCount < 0) {
        scanRemovableDrives();
        removableDriveCount = 0;
        for (bool removable : removableDriveFlags)
            removableDriveCount += removable;
    }
    return removableDriveCount;
}

char floppyDriveLetter(int n)
{
    scanRemovableDrives();
    for (int i = 0; i < 26; ++i) {
        // n drops only at removable drives, because the flag is tested first. With A: and E:
        // removable and n = 1, A: lowers n to 0 and E: is returned. A negative n never meets zero
        // and ends in 0.
        if (removableDriveFlags[i] && n-- == 0)
            return static_cast<char>('A' + i);
    }
    return 0;
}

bool startedFromCdrom()
{
    return isOnCdromDrive(program_path());
}

bool isOnCdromDrive(const char* path)
{
    startRootPath[0] = path[0];
    return GetDriveTypeA(startRootPath) == DRIVE_CDROM;
}

bool readBootSector(const char* drivePath, uint8_t* buffer)
{
    transfer_page* page = allocate_transfer_page();
    if (!page)
        return false;
    bool read = isWin9x() ? read_win9x(drivePath[0], page) : read_nt(drivePath[0], page);
    // Copied only after a complete read, which keeps the caller's buffer unchanged on failure.
    if (read)
        memcpy(buffer, page->sector, SECTOR_SIZE);
    free_transfer_page(page);
    return read;
}

bool writeBootSector(const char* drivePath, const uint8_t* buffer)
{
    transfer_page* page = allocate_transfer_page();
    if (page)
        memcpy(page->sector, buffer, SECTOR_SIZE);
    // The 9x branch is called even without a page, because write_win9x must still close the kept
    // handle; the NT branch has no handle to close and just fails.
    bool written = isWin9x() ? write_win9x(drivePath[0], page) : page && write_nt(drivePath[0], page);
    if (page)
        free_transfer_page(page);
    return written;
}

void releaseBootSector()
{
    if (diskDeviceHandle != INVALID_HANDLE_VALUE)
        close_disk_device();
}

void rebootSystem()
{
    if (isWin9x())
        system_calls.exit_windows(EWX_REBOOT);
    else
        restart_nt();
}

boot_system_calls set_boot_system_calls(const boot_system_calls& calls)
{
    boot_system_calls previous = system_calls;
    system_calls = calls;
    return previous;
}
