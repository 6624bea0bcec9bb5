/*
 * Tests the drive lookup, the boot sector reads and writes, and the restart request. The NT-style
 * tests compare the sector calls with the image files behind the drives; the Win9x tests put a
 * fake device in place and check its calls, registers and open and close counts. On that path a
 * successful read keeps the device handle, and the following write or a release closes it, so the
 * order of calls matters. Restart tests swap in a recorder, so that no machine restarts.
 */
#include "foundation/program_path.h"
#include "tests/support/fake_vwin32.h"
#include "wizard/boot_sector_access.h"
#include "wizard/diskette_files.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

// The runs of this program are registered in tests.cmake, each with the drives
// and Windows family its tests need.

namespace {

// Answers at most length bytes, fewer for a short file and none when it cannot be opened, so
// callers check the size. Sharing for writing lets it open a file that another handle still has
// open for writing.
std::string read_file(const char* name, DWORD length)
{
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
        nullptr);
    std::string bytes(length, '\0');
    DWORD got = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, bytes.data(), length, &got, nullptr);
        CloseHandle(file);
    }
    bytes.resize(got);
    return bytes;
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void write_file(const char* name, const std::string& bytes)
{
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), bytes.size(), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

// The explicit length matters: a sector holds zero bytes, which would end a C string early.
std::string sector_bytes(const uint8_t* sector)
{
    return std::string(reinterpret_cast<const char*>(sector), 512);
}

// Records restart requests in place of ExitWindowsEx.
struct restart_recorder {
    // Static because the replaced call is a plain function that gets no object; each new recorder
    // empties the list.
    static std::vector<UINT> requests;

    restart_recorder()
    {
        requests.clear();
        // Setting an empty table is the way to get the one in use. The copy put back differs only
        // in exit_windows, so the other calls stay as they were.
        m_previous = set_boot_system_calls({});
        boot_system_calls calls = m_previous;
        calls.exit_windows = record;
        set_boot_system_calls(calls);
    }
    ~restart_recorder() { set_boot_system_calls(m_previous); }

private:
    // Answers success, as an accepted restart request would.
    static BOOL record(UINT flags)
    {
        requests.push_back(flags);
        return TRUE;
    }

    boot_system_calls m_previous;
};

std::vector<UINT> restart_recorder::requests;

}

// Run with diskette drives A: and B:, C: the prefix's fixed drive, and the
// program started from D:, a CD-ROM drive showing its directory.
TEST(Drives, TwoDiskettesAndAFixedDiskGiveTwoDrives)
{
    EXPECT_TRUE(isRemovableDrive('A'));
    EXPECT_FALSE(isRemovableDrive('C'));
    EXPECT_EQ(countFloppyDrives(), 2);
    EXPECT_EQ(floppyDriveLetter(0), 'A');
    EXPECT_EQ(floppyDriveLetter(1), 'B');
    // An index past the last drive gives 0, not a letter.
    EXPECT_EQ(floppyDriveLetter(2), 0);
    // Counting again after the lookups must give the same number, not add to it.
    EXPECT_EQ(countFloppyDrives(), 2);
}

TEST(StartDrive, ACdromDriveIsACdromStart)
{
    EXPECT_EQ(program_path()[0], 'D') << program_path();
    EXPECT_TRUE(startedFromCdrom());
}

TEST(BootSectorTemplate, NamesTheFirstFileOfTheListInDirectoryForm)
{
    // Directory form is eight characters of name and three of extension, upper case, padded with
    // spaces and without the dot. For example, loadkit.sys has its dot at 7, so its "s" at 8 goes
    // to 8 + 8 - 7 - 1 = 8, giving "LOADKIT SYS".
    std::string name = bootFileList[0].source;
    std::string entry_name(11, ' ');
    size_t dot = name.find('.');
    for (size_t i = 0; i < dot; ++i)
        entry_name[i] = static_cast<char>(toupper(name[i]));
    for (size_t i = dot + 1; i < name.size(); ++i)
        entry_name[8 + i - dot - 1] = static_cast<char>(toupper(name[i]));
    // The template holds this name itself, so a change of the list's first file needs the same
    // change in the template.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bootSectorTemplate) + 0x1B8, 11), entry_name);
    EXPECT_EQ(sector_bytes(bootSectorTemplate).substr(0, 3), "\xEB\x42\x90");
    EXPECT_EQ(sector_bytes(bootSectorTemplate).substr(0x1FE), "\x55\xAA");
}

// Run with A: a diskette drive on the formatted image a.img, S: one on
// short.img, E: a diskette drive without a diskette, and the program started
// from its directory on the fixed drive Z:.
TEST(StartDrive, AFixedDriveOrANetworkPathIsNoCdromStart)
{
    EXPECT_FALSE(startedFromCdrom()) << program_path();
    EXPECT_FALSE(isOnCdromDrive("\\\\server\\share\\zntbld.exe"));
}

TEST(BootSector, ReadPatchWriteRoundTripIsByteExact)
{
    // Read from the image file, not through the drive, so it checks readBootSector independently.
    std::string image = read_file("a.img", 512);
    ASSERT_EQ(image.size(), 512u);

    uint8_t sector[512];
    ASSERT_TRUE(readBootSector("A:\\", sector));
    EXPECT_EQ(sector_bytes(sector), image);

    // Takes the jump and the 0x1C0 bytes of code from the template; the parameter block between
    // them and the signature stay the diskette's own.
    memcpy(sector, bootSectorTemplate, 3);
    memcpy(sector + 0x3E, bootSectorTemplate + 0x3E, 0x1FE - 0x3E);
    ASSERT_TRUE(writeBootSector("A:\\", sector));
    EXPECT_EQ(read_file("a.img", 512), sector_bytes(sector));

    uint8_t again[512];
    ASSERT_TRUE(readBootSector("A:\\", again));
    EXPECT_EQ(sector_bytes(again), sector_bytes(sector));

    // Puts the original sector back, which leaves the image as the test found it.
    memcpy(sector, image.data(), 512);
    EXPECT_TRUE(writeBootSector("A:\\", sector));
    EXPECT_EQ(read_file("a.img", 512), image);
}

TEST(BootSector, ImageShorterThanASectorFailsTheRead)
{
    write_file("short.img", std::string(100, '\x11'));
    uint8_t sector[512];
    // The fill shows whether a failed read touched the caller's buffer: the 100 bytes of 0x11 must
    // not reach it.
    memset(sector, 0xCC, sizeof sector);
    EXPECT_FALSE(readBootSector("S:\\", sector));
    EXPECT_EQ(sector_bytes(sector), std::string(512, '\xCC'));
}

TEST(BootSector, EmptyDriveFailsWithoutAPrompt)
{
    uint8_t sector[512];
    EXPECT_FALSE(readBootSector("E:\\", sector));
    EXPECT_FALSE(writeBootSector("E:\\", sector));
}

// Run as Windows 98, with the device stood in for.
TEST(Win9xBootSector, Windows98ModeGoesThroughTheDevice)
{
    EXPECT_TRUE(isWin9x());
    fake_vwin32 device;
    uint8_t sector[512];
    EXPECT_TRUE(readBootSector("A:\\", sector));
    EXPECT_EQ(device.opened, 1);
    EXPECT_EQ(sector_bytes(sector), device.disk);
}

TEST(Win9xBootSector, OneSectorFormReadsAndWritesWithTheKeptHandle)
{
    fake_vwin32 device;
    uint8_t sector[512];
    // Drive B: makes the drive number in eax 1, counted from zero, so it cannot be mistaken for a
    // register left at zero. edx is the first sector and ecx the number of sectors.
    ASSERT_TRUE(readBootSector("B:\\", sector));
    ASSERT_EQ(device.calls.size(), 1u);
    const Win9xRegisters& read = device.calls[0].registers;
    EXPECT_EQ(device.calls[0].code, VWIN32_ABSOLUTE_DISK_READ);
    EXPECT_NE(read.ebx, 0u);
    EXPECT_EQ(read.edx, 0u);
    EXPECT_EQ(read.ecx, 1u);
    EXPECT_EQ(read.eax, 1u);
    // Still open: the write below must use this handle, which is why the count of opens stays 1 to
    // the end.
    EXPECT_EQ(device.closed, 0);

    sector[0] = 0xEB;
    ASSERT_TRUE(writeBootSector("B:\\", sector));
    ASSERT_EQ(device.calls.size(), 2u);
    const Win9xRegisters& write = device.calls[1].registers;
    EXPECT_EQ(device.calls[1].code, VWIN32_ABSOLUTE_DISK_WRITE);
    EXPECT_EQ(write.edx, 0u);
    EXPECT_EQ(write.ecx, 1u);
    EXPECT_EQ(write.eax, 1u);
    EXPECT_EQ(device.disk, sector_bytes(sector));
    EXPECT_EQ(device.opened, 1);
    EXPECT_EQ(device.closed, 1);
}

TEST(Win9xBootSector, RefusedOneSectorFormFallsBackToThePacketForm)
{
    fake_vwin32 device;
    device.one_sector_form_works = false;
    uint8_t sector[512];
    ASSERT_TRUE(readBootSector("A:\\", sector));
    EXPECT_EQ(sector_bytes(sector), device.disk);
    // Changes a byte so that a write that never reached the disk would fail the comparison.
    sector[0x1FD] = 0x42;
    ASSERT_TRUE(writeBootSector("A:\\", sector));
    EXPECT_EQ(device.disk, sector_bytes(sector));

    // Each service tries the one-sector form and then the packet form, so calls 0 and 1 are the
    // read and calls 2 and 3 the write.
    ASSERT_EQ(device.calls.size(), 4u);
    DWORD codes[] = { VWIN32_ABSOLUTE_DISK_READ, VWIN32_ABSOLUTE_DISK_WRITE };
    for (int service = 0; service < 2; ++service) {
        const fake_vwin32::call& first = device.calls[service * 2];
        const fake_vwin32::call& packet = device.calls[service * 2 + 1];
        EXPECT_EQ(first.code, codes[service]);
        EXPECT_EQ(first.registers.ecx, 1u);
        EXPECT_EQ(packet.code, codes[service]);
        EXPECT_EQ(packet.registers.eax, 0u);
        // This count marks the packet form, in which ebx points to a packet instead of the sector
        // buffer.
        EXPECT_EQ(packet.registers.ecx, 0xFFFFFFFFu);
        EXPECT_NE(packet.registers.ebx, first.registers.ebx);
        uint32_t buffer = first.registers.ebx;
        // The packet is ten bytes: sector number 0 in four, count 1 in two, then the address of
        // the buffer that the refused call was given. The length 6 is needed because the literal
        // contains zeros.
        std::string expected("\0\0\0\0\x01\0", 6);
        expected.append(reinterpret_cast<const char*>(&buffer), 4);
        EXPECT_EQ(packet.packet, expected);
    }
    EXPECT_EQ(device.closed, 1);
}

TEST(Win9xBootSector, BothFormsRefusedCloseTheDeviceAndTheWriteMakesNoCall)
{
    // With carry_only the device opens and refuses both forms: two calls and one close. Otherwise
    // the open itself fails, so there is nothing to call or close.
    struct {
        const char* what;
        bool carry_only;
    } cases[] = { { "carry set", true }, { "open fails", false } };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake_vwin32 device;
        device.one_sector_form_works = false;
        device.packet_form_works = false;
        device.opens = c.carry_only;
        uint8_t sector[512];
        memset(sector, 0xCC, sizeof sector);
        EXPECT_FALSE(readBootSector("A:\\", sector));
        EXPECT_EQ(sector_bytes(sector), std::string(512, '\xCC'));
        EXPECT_EQ(device.calls.size(), c.carry_only ? 2u : 0u);
        EXPECT_EQ(device.closed, c.carry_only ? 1 : 0);

        // Empties the record so that any call seen afterwards is the write's. The close count is
        // kept, to show that the write closes nothing a second time.
        device.calls.clear();
        EXPECT_FALSE(writeBootSector("A:\\", sector));
        EXPECT_TRUE(device.calls.empty());
        EXPECT_EQ(device.closed, c.carry_only ? 1 : 0);
    }
}

// The build reads the sector once to check it before it copies anything; no
// write follows that read, so it lets the kept handle go.
TEST(Win9xBootSector, AReleasedReadClosesTheDeviceOnceAndLeavesNothingToWriteWith)
{
    fake_vwin32 device;
    uint8_t sector[512];
    ASSERT_TRUE(readBootSector("A:\\", sector));
    releaseBootSector();
    EXPECT_EQ(device.closed, 1);
    // A second release has no handle left and must do nothing.
    releaseBootSector();
    EXPECT_EQ(device.closed, 1);
    EXPECT_FALSE(writeBootSector("A:\\", sector));
    // The one call is the read; the write fails before it reaches the device.
    EXPECT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.closed, 1);
}

TEST(Restart, Windows9xAsksForAPlainRestart)
{
    // Must exist before rebootSystem runs, or the request would go to the real ExitWindowsEx.
    restart_recorder recorder;
    rebootSystem();
    EXPECT_EQ(restart_recorder::requests, std::vector<UINT> { EWX_REBOOT });
}

TEST(Restart, NtEnablesTheShutdownPrivilegeAndForcesTheRestart)
{
    restart_recorder recorder;
    rebootSystem();
    // The same call as in the Windows 9x test; the family the run is registered for decides
    // whether EWX_FORCE is added.
    EXPECT_EQ(restart_recorder::requests, std::vector<UINT> { EWX_REBOOT | EWX_FORCE });
}
