#include "foundation/data_file.h"
#include "foundation/message_catalogue.h"
#include "foundation/program_path.h"
#include "foundation/win32_dirspace.h"
#include "foundation/win32_file.h"
#include "tests/support/diskette_archive.h"
#include "tests/support/fake_vwin32.h"
#include "wizard/boot_sector_access.h"
#include "wizard/boot_sector_patch.h"
#include "wizard/build_feedback.h"
#include "wizard/diskette_build.h"
#include "wizard/diskette_files.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

// The build's paths without windows: a recording feedback stands in for the
// windows and boxes and answers the question, while the files and the boot
// sector go to real diskette drives. The runs of this program are registered
// in tests.cmake with the drives each group needs.

namespace {

std::string narrow(const char16_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += char(*text);
    return out;
}

std::string disk_file(const std::string& name)
{
    reader_ptr reader(root_dirspace()->open_read(name.c_str()));
    return reader ? read_all(reader.get()) : "(missing)";
}

void write_disk_file(const std::string& name, const std::string& bytes, bool keep_rest = false)
{
    win32_dirspace* disk = root_dirspace();
    writer_ptr file(keep_rest ? disk->open_write(name.c_str()) : disk->create(name.c_str()));
    ASSERT_TRUE(file) << name;
    uint32_t written = 0;
    file->write(bytes.data(), uint32_t(bytes.size()), &written);
    ASSERT_EQ(written, bytes.size());
}

// What the build showed and asked, in order, one line each; the blocks it
// advanced the progress by are kept apart.
class recording_feedback final : public build_feedback {
public:
    std::vector<std::string> events;
    std::vector<uint32_t> blocks;
    // The answers to the create question, in order; No once they run out.
    std::deque<bool> answers;
    // Run when the named event is recorded.
    std::function<void(const std::string&)> hook;
    int shown { 0 };
    bool overlapped { false };

    void openProgressWindow(const char16_t* caption, uint32_t total) override
    {
        open();
        record("progress " + narrow(caption) + " " + std::to_string(total));
    }
    void openWaitWindow(const char16_t* caption, const char16_t* text) override
    {
        open();
        record("wait " + narrow(caption) + ": " + narrow(text));
    }
    void showCopyingFile(const char* source) override { record(std::string("file ") + source); }
    void advanceProgress(uint32_t bytes) override { blocks.push_back(bytes); }
    void setProgressValue(uint32_t value) override { record("value " + std::to_string(value)); }
    void focusProgressWindow() override { record("focus"); }
    void closeProgressWindow() override
    {
        shown = 0;
        record("close");
    }

    void reportFileNotFound(const char* source) override { record(std::string("not found ") + source); }
    bool askContinueAfterCreateFailure(const char* targetPath) override
    {
        record(std::string("create failed ") + targetPath);
        bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void reportDiskFull() override { record("disk full"); }
    void reportWriteError(const char* targetPath) override { record(std::string("write error ") + targetPath); }
    void reportReadError(const char* source) override { record(std::string("read error ") + source); }
    void reportBootSectorReadError() override { record("sector read error"); }
    void reportBootSectorWriteError() override { record("sector write error"); }
    void promptNextDiskette() override { record("next diskette"); }

private:
    void open()
    {
        overlapped |= shown > 0;
        shown = 1;
    }
    void record(const std::string& event)
    {
        events.push_back(event);
        if (hook)
            hook(event);
    }
};

std::vector<std::string> lines(std::initializer_list<std::string> events)
{
    return events;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The events of the boot sector's check before anything is copied.
const std::vector<std::string> checked_sector = { "wait Vantrel Zentrawipe: Reading bootsector...", "close" };

// The events before the first file: the boot sector's check, the size pass,
// and the progress window's opening with the total of the program's own
// diskette files.
std::vector<std::string> before_the_copy()
{
    uint64_t total = 0;
    for (const char* name : diskette_names)
        total += member(name).size();
    return checked_sector + lines({ "wait Vantrel Zentrawipe: Initializing...", "close",
        "progress Vantrel Zentrawipe " + std::to_string(total) });
}

std::vector<std::string> copied_files(size_t count)
{
    std::vector<std::string> files;
    for (size_t i = 0; i < count; ++i)
        files.push_back(std::string("file ") + diskette_names[i]);
    return files;
}

const std::vector<std::string> patched_sector = { "close", "wait Vantrel Zentrawipe: Reading bootsector...", "close",
    "wait Vantrel Zentrawipe: Writing bootsector...", "close" };

// Every test starts from an empty drive A: (and B:), the program's own
// archive and the recording feedback.
class DisketteBuild : public testing::Test {
protected:
    void SetUp() override
    {
        clear_drives();
        m_previous = setBuildFeedback(&feedback);
    }
    void TearDown() override
    {
        setBuildFeedback(m_previous);
        EXPECT_FALSE(feedback.overlapped) << "two windows at once";
        EXPECT_EQ(feedback.shown, 0) << "a window was left open";
        drop_test_archive();
        clear_drives();
    }

    static void clear_drives()
    {
        for (const char* drive : { "A:\\", "B:\\" }) {
            for (const char* name : diskette_names) {
                std::string path = std::string(drive) + name;
                root_dirspace()->remove(path.c_str());
                root_dirspace()->remove_dir(path.c_str());
            }
        }
    }

    static std::vector<std::string> files_on(const char* drive)
    {
        std::vector<std::string> names;
        for (const char* name : diskette_names) {
            if (disk_file(std::string(drive) + name) != "(missing)")
                names.push_back(name);
        }
        return names;
    }

    recording_feedback feedback;

private:
    build_feedback* m_previous { nullptr };
};

// Keeps the 1.44 MB diskette as built, image and files, for the test that
// boots it.
void keep_built_diskette()
{
    write_disk_file("kept.img", disk_file("a.img"));
    root_dirspace()->make_dir("kept.files");
    for (const char* name : diskette_names)
        write_disk_file(std::string("kept.files\\") + name, disk_file(std::string("A:\\") + name));
}

// A replacement allocator that refuses blocks of one size.
size_t refused_size = 0;
void* refuse_one_size(size_t bytes)
{
    return bytes == refused_size ? nullptr : std::malloc(bytes);
}

}

// Run with A: on a fresh 1.44 MB image and B: on a fresh 720 KB one, both
// formatted by mkfs.fat.
TEST_F(DisketteBuild, CopiesTheFilesAndPatchesOnlyTheCodeOfTheBootSector)
{
    for (const char* image : { "a.img", "b.img" }) {
        SCOPED_TRACE(image);
        std::string drive = std::string(1, char(toupper(image[0]))) + ":\\";
        std::string before = disk_file(image);
        ASSERT_GT(before.size(), 512u);
        feedback.events.clear();
        feedback.blocks.clear();

        EXPECT_TRUE(buildDiskettes(drive.c_str()));

        EXPECT_EQ(feedback.events, before_the_copy() + copied_files(5) + patched_sector);
        uint64_t advanced = 0;
        for (uint32_t block : feedback.blocks) {
            EXPECT_LE(block, copy_block_size);
            advanced += block;
        }
        const std::string& progress = feedback.events[4];
        EXPECT_EQ(std::to_string(advanced), progress.substr(progress.rfind(' ') + 1));
        for (const char* name : diskette_names)
            EXPECT_EQ(disk_file(drive + name), member(name)) << name;

        std::string after = disk_file(image);
        ASSERT_EQ(after.size(), before.size());
        const char* code = reinterpret_cast<const char*>(bootSectorTemplate);
        EXPECT_EQ(after.substr(0, 3), std::string(code, 3));
        EXPECT_EQ(after.substr(3, 0x3B), before.substr(3, 0x3B));
        EXPECT_EQ(after.substr(0x3E, 0x1C0), std::string(code + 0x3E, 0x1C0));
        EXPECT_EQ(after.substr(0x1FE), before.substr(0x1FE));
    }
    keep_built_diskette();
}

TEST_F(DisketteBuild, AMemberLongerThanABlockIsCopiedInWholeBlocksAndTheRest)
{
    std::string large(2 * copy_block_size + 1000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 251);
    use_test_archive([&](std::vector<zip_member>& members) { members[4].data = large; });

    EXPECT_TRUE(buildDiskettes("A:\\"));
    std::vector<uint32_t> last(feedback.blocks.end() - 3, feedback.blocks.end());
    EXPECT_EQ(last, (std::vector<uint32_t> { copy_block_size, copy_block_size, 1000 }));
    EXPECT_TRUE(disk_file("A:\\zntwipe.exe") == large);
}

TEST_F(DisketteBuild, AMissingSourceIsToldBeforeAnythingIsCreated)
{
    use_test_archive([](std::vector<zip_member>& members) { members.erase(members.begin() + 2); });

    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, checked_sector + lines({
        "wait Vantrel Zentrawipe: Initializing...", "not found splash.run", "close" }));
    EXPECT_TRUE(files_on("A:\\").empty());
}

TEST_F(DisketteBuild, ADamagedMemberEndsTheBuildWithAReadError)
{
    use_test_archive([](std::vector<zip_member>& members) { members[4].wrong_crc = true; });

    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(5) + lines({
        "read error zntwipe.exe", "close" }));
}

// A write the system refuses (not a full disk) ends the build at that file;
// the files before it stay written.
TEST_F(DisketteBuild, ARefusedWriteEndsTheBuildWithAWriteError)
{
    feedback.hook = [](const std::string& event) {
        if (event == "file splash.run") {
            win32_file::set_write_function([](void*, const void*, uint32_t, uint32_t* written) {
                *written = 0;
                SetLastError(ERROR_WRITE_FAULT);
                return 0;
            });
        }
    };

    EXPECT_FALSE(buildDiskettes("A:\\"));
    win32_file::set_write_function(nullptr);
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(3) + lines({
        "write error A:\\splash.run", "close" }));
    EXPECT_EQ(files_on("A:\\"), lines({ "loadkit.sys", "loadkit.cfg", "splash.run" }));
    EXPECT_EQ(disk_file("A:\\loadkit.cfg"), member("loadkit.cfg"));
}

// A directory in the place of a file makes its create fail: Yes copies the
// list again from its first file, No ends the build.
TEST_F(DisketteBuild, ACreateFailureAsksAndYesStartsTheListAgain)
{
    root_dirspace()->make_dir("A:\\splash.run");
    feedback.answers = { true, false };

    EXPECT_FALSE(buildDiskettes("A:\\"));
    std::vector<std::string> pass = copied_files(3) + lines({ "create failed A:\\splash.run" });
    EXPECT_EQ(feedback.events, before_the_copy() + pass + lines({ "focus", "value 0" })
            + pass + lines({ "close" }));
    EXPECT_EQ(files_on("A:\\"), lines({ "loadkit.sys", "loadkit.cfg" }));
    EXPECT_EQ(disk_file("A:\\loadkit.cfg"), member("loadkit.cfg"));
}

TEST_F(DisketteBuild, AYesAfterTheCauseIsGoneBuildsTheWholeDiskette)
{
    root_dirspace()->make_dir("A:\\splash.run");
    feedback.answers = { true };
    feedback.hook = [](const std::string& event) {
        if (event.starts_with("create failed"))
            root_dirspace()->remove_dir("A:\\splash.run");
    };

    EXPECT_TRUE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(3)
            + lines({ "create failed A:\\splash.run", "focus", "value 0" }) + copied_files(5)
            + patched_sector);
    for (const char* name : diskette_names)
        EXPECT_EQ(disk_file(std::string("A:\\") + name), member(name)) << name;
}

// Run with E: a diskette drive without a diskette: its sector cannot be read,
// which is told before any file is copied.
TEST_F(DisketteBuild, AnEmptyDriveIsToldItsSectorCannotBeRead)
{
    EXPECT_FALSE(buildDiskettes("E:\\"));
    EXPECT_EQ(feedback.events, lines({ "wait Vantrel Zentrawipe: Reading bootsector...", "sector read error", "close" }));
}

// Only a FAT12 or FAT16 sector takes the code: on the other volumes that a
// removable drive may hold, bytes 0x3E to 0x1FD are the file system's. Nor
// does one the code could not start from. Such a drive is refused before any
// file is copied to it.
TEST_F(DisketteBuild, AnotherVolumeOrABlankSectorIsLeftAsItIs)
{
    std::string fresh = disk_file("a.img");
    auto changed = [](const std::string& image, std::initializer_list<std::pair<int, int>> bytes) {
        std::string sector = image.substr(0, 512);
        for (auto [offset, value] : bytes)
            sector[offset] = char(value);
        return sector;
    };
    auto sector_of = [&](const char* oem, std::initializer_list<std::pair<int, int>> bytes) {
        std::string sector(512, '\0');
        sector.replace(0, 3, "\xEB\x58\x90");
        sector.replace(3, 8, oem);
        for (auto [offset, value] : bytes)
            sector[offset] = char(value);
        sector[0x1FE] = '\x55';
        sector[0x1FF] = '\xAA';
        return sector;
    };
    struct volume {
        const char* name;
        std::string sector;
    };
    // Each as its formatter writes it: FAT32 has no root entries and a zero
    // 16-bit FAT size, exFAT a zero parameter block, NTFS no reserved sectors
    // and no FATs.
    const volume volumes[] = {
        { "FAT32", sector_of("mkfs.fat", { { 0x0C, 2 }, { 0x0D, 8 }, { 0x0E, 32 }, { 0x10, 2 }, { 0x24, 0x40 } }) },
        { "exFAT", sector_of("EXFAT   ", { { 0x40, 0x00 }, { 0x48, 0x80 }, { 0x6C, 9 }, { 0x6D, 3 } }) },
        { "NTFS", sector_of("NTFS    ", { { 0x0C, 2 }, { 0x0D, 8 }, { 0x15, 0xF8 }, { 0x28, 0xFF } }) },
        { "zeroed", std::string(512, '\0') },
        // A diskette formatted as usual but one the patched code could not
        // start from: the BIOS wants the signature, the code divides by the
        // sectors a track and the heads.
        { "no boot signature", changed(fresh, { { 0x1FE, 0 }, { 0x1FF, 0 } }) },
        { "no sectors a track", changed(fresh, { { 0x18, 0 }, { 0x19, 0 } }) },
        { "no heads", changed(fresh, { { 0x1A, 0 }, { 0x1B, 0 } }) },
    };
    for (const volume& case_ : volumes) {
        SCOPED_TRACE(case_.name);
        write_disk_file("a.img", case_.sector, true);
        std::string image = disk_file("a.img");
        feedback.events.clear();

        EXPECT_FALSE(buildDiskettes("A:\\"));
        EXPECT_EQ(feedback.events, checked_sector + lines({ "sector write error" }));
        EXPECT_TRUE(files_on("A:\\").empty());
        EXPECT_EQ(disk_file("a.img"), image);
    }
    write_disk_file("a.img", fresh);
}

// The sector is read again once the files are on the drive, and checked
// again: a diskette changed for another volume meanwhile keeps its sector.
TEST_F(DisketteBuild, ASectorChangedDuringTheCopyIsCheckedAgain)
{
    std::string fresh = disk_file("a.img");
    std::string image;
    feedback.hook = [&](const std::string& event) {
        if (event == "file zntwipe.exe") {
            write_disk_file("a.img", std::string(512, '\0'), true);
            image = disk_file("a.img");
        }
    };

    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(5) + lines({ "close",
        "wait Vantrel Zentrawipe: Reading bootsector...", "close", "wait Vantrel Zentrawipe: Writing bootsector...",
        "sector write error", "close" }));
    EXPECT_EQ(disk_file("a.img"), image);
    write_disk_file("a.img", fresh);
}

TEST_F(DisketteBuild, AFailedAllocationEndsTheBuildWithABox)
{
    refused_size = copy_block_size;
    build_allocator previous = setBuildAllocator(refuse_one_size);
    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(1) + lines({
        "read error loadkit.sys", "close" }));
    EXPECT_TRUE(files_on("A:\\").empty());

    // The sector's buffer is the first block the build asks for: without it
    // the sector cannot be read, and nothing is copied.
    refused_size = boot_sector_size;
    feedback.events.clear();
    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, lines({ "wait Vantrel Zentrawipe: Reading bootsector...", "sector read error", "close" }));
    EXPECT_TRUE(files_on("A:\\").empty());
    setBuildAllocator(previous);
}

// The build runs events while it copies, so a second build may be asked for
// from inside it: that one does nothing.
TEST_F(DisketteBuild, ABuildAskedForWhileOneRunsAnswersFalseAndDoesNothing)
{
    bool nested = true;
    feedback.hook = [&](const std::string& event) {
        if (event == "file loadkit.cfg")
            nested = buildDiskettes("B:\\");
    };

    EXPECT_TRUE(buildDiskettes("A:\\"));
    EXPECT_FALSE(nested);
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(5) + patched_sector);
    EXPECT_TRUE(files_on("B:\\").empty());
}

// A list of the root dirspace's files: target names, and a source that is
// gone after the size pass, which is told all the same.
TEST_F(DisketteBuild, ASourceGoneAfterTheSizePassIsTold)
{
    root_dirspace()->make_dir("sources");
    write_disk_file("sources\\first.bin", "first");
    write_disk_file("second.bin", "second");
    const BootFileEntry list[] = {
        { "sources\\first.bin", nullptr, 0 },
        { "sources\\first.bin", "renamed.bin", 0 },
        { "second.bin", nullptr, 0 },
        { nullptr, nullptr, 0 },
    };
    feedback.hook = [](const std::string& event) {
        if (event.starts_with("progress"))
            root_dirspace()->remove("second.bin");
    };

    EXPECT_FALSE(copyFileList("A:\\", list));
    EXPECT_EQ(feedback.events, lines({ "wait Vantrel Zentrawipe: Initializing...", "close",
        "progress Vantrel Zentrawipe 16", "file sources\\first.bin", "file sources\\first.bin", "not found second.bin",
        "close" }));
    EXPECT_EQ(disk_file("A:\\first.bin"), "first");
    EXPECT_EQ(disk_file("A:\\renamed.bin"), "first");
    root_dirspace()->remove("A:\\first.bin");
    root_dirspace()->remove("A:\\renamed.bin");
    root_dirspace()->remove("sources\\first.bin");
    root_dirspace()->remove_dir("sources");
}

// Run with A:'s files on a file system too small for zntwipe.exe.
TEST_F(DisketteBuild, AFullDisketteKeepsWhatFitAndSaysSo)
{
    ULARGE_INTEGER available {}, total {}, free {};
    ASSERT_TRUE(GetDiskFreeSpaceExA("A:\\", &available, &total, &free));
    if (total.QuadPart > 1024 * 1024)
        GTEST_SKIP() << "no small file system could be mounted for A: (mounting needs root)";

    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(5) + lines({
        "disk full", "close" }));
    for (const char* name : { "loadkit.sys", "loadkit.cfg", "splash.run", "mouse.com" })
        EXPECT_EQ(disk_file(std::string("A:\\") + name), member(name)) << name;
    std::string partial = disk_file("A:\\zntwipe.exe");
    EXPECT_LT(partial.size(), member("zntwipe.exe").size());
    EXPECT_EQ(partial, member("zntwipe.exe").substr(0, partial.size()));
}

// Run with A:'s image and files on a read-only mount: a write-protected
// diskette.
TEST_F(DisketteBuild, AWriteProtectedDisketteAsksAndNoFails)
{
    writer_ptr probe(root_dirspace()->create("A:\\probe"));
    if (probe) {
        probe.reset();
        root_dirspace()->remove("A:\\probe");
        GTEST_SKIP() << "no read-only mount could be made for A: (mounting needs root)";
    }
    std::string image = disk_file("ro\\a.img");

    EXPECT_FALSE(buildDiskettes("A:\\"));
    EXPECT_EQ(feedback.events, before_the_copy() + copied_files(1) + lines({
        "create failed A:\\loadkit.sys", "close" }));
    EXPECT_EQ(disk_file("ro\\a.img"), image);
}

// Run as Windows 98, the device stood in for and the files going to A:. A
// sector read through the device keeps its handle for the write that may
// follow; every handle is closed exactly once, whether a write follows or
// the build ends after the read: the sector refused before the copy or after
// it, or the read or the write refused by the device.
using Win9xDisketteBuild = DisketteBuild;

TEST_F(Win9xDisketteBuild, EveryDeviceHandleOfTheBuildIsClosedOnce)
{
    ASSERT_TRUE(isWin9x());
    const std::string fresh = disk_file("a.img").substr(0, 512);
    const std::string zeroed(512, '\0');
    struct device_case {
        const char* what;
        std::function<void(fake_vwin32&, recording_feedback&)> arrange;
        bool built;
        int opened;
        int closed;
    } cases[] = {
        { "a diskette's sector, checked, read again and written back", [](fake_vwin32&, recording_feedback&) { },
            true, 2, 2 },
        { "another volume's sector, refused before the copy",
            [&](fake_vwin32& device, recording_feedback&) { device.disk = zeroed; }, false, 1, 1 },
        { "a diskette changed for another volume during the copy, refused after it",
            [&](fake_vwin32& device, recording_feedback& feedback) {
                feedback.hook = [&](const std::string& event) {
                    if (event == "file zntwipe.exe")
                        device.disk = zeroed;
                };
            }, false, 2, 2 },
        { "a sector the device cannot read", [](fake_vwin32& device, recording_feedback&) {
            device.one_sector_form_works = false;
            device.packet_form_works = false;
        }, false, 1, 1 },
        { "a sector the device cannot read after the copy", [](fake_vwin32& device, recording_feedback& feedback) {
            feedback.hook = [&](const std::string& event) {
                if (event == "file zntwipe.exe") {
                    device.one_sector_form_works = false;
                    device.packet_form_works = false;
                }
            };
        }, false, 2, 2 },
        { "a device that cannot be opened",
            [](fake_vwin32& device, recording_feedback&) { device.opens = false; }, false, 1, 0 },
        { "a write the device refuses",
            [](fake_vwin32& device, recording_feedback&) { device.writes_work = false; }, false, 2, 2 },
    };
    for (const device_case& each : cases) {
        SCOPED_TRACE(each.what);
        clear_drives();
        feedback.events.clear();
        feedback.hook = nullptr;
        fake_vwin32 device;
        device.disk = fresh;
        each.arrange(device, feedback);

        EXPECT_EQ(buildDiskettes("A:\\"), each.built);
        feedback.hook = nullptr;
        EXPECT_EQ(device.opened, each.opened);
        EXPECT_EQ(device.closed, each.closed);
        EXPECT_EQ(device.held, 0) << "a handle left open";
        if (each.built) {
            EXPECT_EQ(device.disk.substr(0, 3), std::string(reinterpret_cast<const char*>(bootSectorTemplate), 3));
        }
    }
}
