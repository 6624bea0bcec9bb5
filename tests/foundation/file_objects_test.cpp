/*
 * Runs the Win32 file layer on real files in the working directory, then checks the program path
 * and the startup and exit lists. Fixtures go to disk through write_file, which lets go of its
 * writer before it returns, because a writer still open would shut out the reader that open_reader
 * asks for. The directory space keeps the outcome of its latest operation, while a file object
 * holds on to an error and refuses further transfers. The system write can be swapped for a
 * scripted one; the test that does so also puts it back.
 */
#include "foundation/data_file.h"
#include "foundation/program_path.h"
#include "foundation/startup.h"
#include "foundation/win32_dirspace.h"
#include "foundation/win32_file.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Being void, this helper may use fatal assertions, but they leave only the helper: the calling
// test goes on without its fixture.
void write_file(const char* name, const std::string& bytes)
{
    writer_ptr file(root_dirspace()->create(name));
    ASSERT_TRUE(file);
    uint32_t written = 0;
    file->write(bytes.data(), bytes.size(), &written);
    ASSERT_EQ(written, bytes.size());
}

reader_ptr open_reader(const char* name)
{
    return reader_ptr(root_dirspace()->open_read(name));
}

// The program paths of the test runs are ASCII.
std::u16string wide_of(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

LPCWSTR w(const std::u16string& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

}

TEST(Dirspace, MissingFileGivesError7AndALaterOpenClearsIt)
{
    win32_dirspace* space = root_dirspace();
    EXPECT_EQ(space->open_read("no such file.bin"), nullptr);
    EXPECT_EQ(space->error(), FILE_ERROR_OPEN);

    write_file("present.bin", "abc");
    reader_ptr file = open_reader("present.bin");
    EXPECT_TRUE(file);
    EXPECT_EQ(space->error(), FILE_OK);
}

TEST(Dirspace, ReadOpensShareButAWriteOpenIsExclusive)
{
    write_file("shared.bin", "abc");
    win32_dirspace* space = root_dirspace();

    reader_ptr first = open_reader("shared.bin");
    reader_ptr second = open_reader("shared.bin");
    EXPECT_TRUE(first && second);
    // Both readers must be gone before the write open, which shares the file with no one. The
    // failing opens below come from the same process: Windows checks sharing per handle.
    first.reset();
    second.reset();

    writer_ptr writer(space->open_write("shared.bin"));
    ASSERT_TRUE(writer);
    EXPECT_EQ(space->open_read("shared.bin"), nullptr);
    EXPECT_EQ(space->error(), FILE_ERROR_OPEN);
    EXPECT_EQ(space->open_read_write("shared.bin"), nullptr);
}

TEST(Dirspace, NameOperationsReportTheirOwnCodes)
{
    win32_dirspace* space = root_dirspace();
    // The rows run in order and lean on one another: "made" is created, refused as a duplicate,
    // removed, then missed. A failed make_dir reports the delete code too.
    struct {
        const char* what;
        void (*operation)(win32_dirspace*);
        uint8_t expected;
    } cases[] = {
        { "remove missing", [](win32_dirspace* s) { s->remove("missing.bin"); }, FILE_ERROR_DELETE },
        { "move missing", [](win32_dirspace* s) { s->move("missing.bin", "other.bin"); }, FILE_ERROR_MOVE },
        { "make dir", [](win32_dirspace* s) { s->make_dir("made"); }, FILE_OK },
        { "make dir again", [](win32_dirspace* s) { s->make_dir("made"); }, FILE_ERROR_DELETE },
        { "remove dir", [](win32_dirspace* s) { s->remove_dir("made"); }, FILE_OK },
        { "remove dir again", [](win32_dirspace* s) { s->remove_dir("made"); }, FILE_ERROR_DELETE },
        { "list", [](win32_dirspace* s) { EXPECT_EQ(s->open_dir_iterator(), nullptr); }, FILE_ERROR_UNSUPPORTED },
    };
    for (auto& c : cases) {
        c.operation(space);
        EXPECT_EQ(space->error(), c.expected) << c.what;
    }

    // Clears what an earlier run left, so that the move meets a free name.
    space->remove("to.bin");
    write_file("from.bin", "x");
    space->move("from.bin", "to.bin");
    EXPECT_EQ(space->error(), FILE_OK);
    EXPECT_TRUE(open_reader("to.bin"));
}

TEST(Win32File, AnErrorByteAlreadySetStopsEveryTransfer)
{
    write_file("sticky.bin", "0123456789");
    struct {
        const char* what;
        void (*operation)(win32_file*);
    } cases[] = {
        { "read", [](win32_file* f) {
             char buffer[4];
             // The 99 shows that the refused call itself stores 0 in the count.
             uint32_t got = 99;
             f->read(buffer, 4, &got);
             EXPECT_EQ(got, 0u);
         } },
        { "write", [](win32_file* f) {
             uint32_t written = 99;
             f->write("zz", 2, &written);
             EXPECT_EQ(written, 0u);
         } },
        { "flush", [](win32_file* f) { f->flush(); } },
        { "truncate", [](win32_file* f) { f->truncate(2); } },
    };
    for (auto& c : cases) {
        auto file = static_cast<win32_file*>(root_dirspace()->open_read_write("sticky.bin"));
        ASSERT_TRUE(file) << c.what;
        file->set_error(FILE_ERROR_SEEK);
        c.operation(file);
        EXPECT_EQ(file->error(), FILE_ERROR_SEEK) << c.what;
        // No smart pointer owns this file, so it is destroyed by hand, and before the name is
        // opened again for the size check. A truncate that got through would show there as 2
        // bytes.
        file->destroy(FILE_DESTROY_FREE);

        reader_ptr check = open_reader("sticky.bin");
        EXPECT_EQ(sizer_of(check.get())->size(), 10u) << c.what << " changed the file";
    }
}

TEST(Win32File, ReadAtTheEndGivesNothingAndNoError)
{
    write_file("end.bin", "abcd");
    reader_ptr file = open_reader("end.bin");
    char buffer[16];
    uint32_t got = 0;
    file->read(buffer, sizeof buffer, &got);
    EXPECT_EQ(got, 4u);
    // The first read asked for 16 bytes and got 4 without an error; the end is told by a count of
    // 0, not by the error byte.
    file->read(buffer, sizeof buffer, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(file->error(), FILE_OK);
}

TEST(Win32File, SizeKeepsThePositionAndSeeksReportTheNewPosition)
{
    write_file("size.bin", "0123456789");
    auto file = static_cast<win32_file*>(root_dirspace()->open_read_write("size.bin"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->seek_begin(3), 3);
    EXPECT_EQ(file->size(), 10u);
    // Seeking by 0 tells the position: still 3, so size left it alone. From the end, 10 - 2 gives
    // 8; from there -20 would land at -12, which gives 0 and a seek error.
    EXPECT_EQ(file->seek_current(0), 3);
    EXPECT_EQ(file->seek_end(-2), 8);
    EXPECT_EQ(file->seek_current(-20), 0);
    EXPECT_EQ(file->error(), FILE_ERROR_SEEK);
    file->destroy(FILE_DESTROY_FREE);
}

TEST(Win32File, TruncateEndsTheFileAtThePosition)
{
    write_file("cut.bin", "0123456789");
    writer_ptr file(root_dirspace()->open_write("cut.bin"));
    file->truncate(4);
    file->flush();
    EXPECT_EQ(file->error(), FILE_OK);
    // The writer holds the file exclusively, so it must go before the reader opens. The temporary
    // reader lives to the end of its statement, long enough for size.
    file.reset();
    EXPECT_EQ(sizer_of(open_reader("cut.bin").get())->size(), 4u);
}

// A scripted disk: each WriteFile takes the next answer of the script.
namespace scripted {

// A failing answer may still take bytes, as a disk that fills up midway does: { 5, ERROR_DISK_FULL
// } takes 5 and fails.
struct answer {
    uint32_t accepted;     // bytes taken; never more than requested
    DWORD error;           // 0: the call succeeds; else it fails with this code
};
// Script and log are globals because the write hook is a plain function with no context of ours;
// each case must load the one and clear the other.
std::vector<answer> script;
std::vector<uint32_t> requests;

int write(void*, const void*, uint32_t length, uint32_t* written)
{
    requests.push_back(length);
    // A script that has run out stands for a disk that stays full, so an empty script refuses
    // every request.
    answer next = script.empty() ? answer { 0, ERROR_DISK_FULL } : script.front();
    if (!script.empty())
        script.erase(script.begin());
    *written = std::min(next.accepted, length);
    SetLastError(next.error);
    return next.error == 0;
}

}

TEST(Win32File, TheWriteLoopHalvesItsRequestsOnAFullDisk)
{
    // On a full disk the next request is half, rounded up, of the last one, or of what is left if
    // that is less; a refused request of 1 ends the call. In the fourth row 10 takes nothing, 5 is
    // taken and leaves 5, 3 is taken and leaves 2, and 1 is refused: 5 + 3 = 8. The error stays
    // FILE_OK, so only the count tells of the full disk.
    struct {
        const char* what;
        uint32_t length;
        std::vector<scripted::answer> script;
        std::vector<uint32_t> requests;
        uint32_t written;
        uint8_t error;
    } cases[] = {
        { "one call does it", 100, { { 100, 0 } }, { 100 }, 100, FILE_OK },
        { "short count ends the call", 100, { { 60, 0 } }, { 100 }, 60, FILE_OK },
        { "full from the start halves to 1", 10, {}, { 10, 5, 3, 2, 1 }, 0, FILE_OK },
        { "full disk with a count goes on", 10, { { 0, ERROR_DISK_FULL }, { 5, ERROR_DISK_FULL }, { 3, 0 } },
            { 10, 5, 3, 1 }, 8, FILE_OK },
        { "another error gives 3", 10, { { 0, ERROR_ACCESS_DENIED } }, { 10 }, 0, FILE_ERROR_WRITE },
    };
    for (auto& c : cases) {
        scripted::script = c.script;
        scripted::requests.clear();
        writer_ptr file(root_dirspace()->create("scripted.bin"));
        win32_file::set_write_function(scripted::write);
        std::string bytes(c.length, 'x');
        uint32_t written = 99;
        file->write(bytes.data(), c.length, &written);
        win32_file::set_write_function(nullptr);
        EXPECT_EQ(scripted::requests, c.requests) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
        EXPECT_EQ(file->error(), c.error) << c.what;
    }
}

// The harness mounts a 64 KB file system at "full" in this test's directory.
TEST(Win32File, ARealFullDiskTakesWhatFitsWithoutAnError)
{
    if (GetFileAttributesA("full") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no small file system mounted at full";
    root_dirspace()->remove("full\\big.bin");
    writer_ptr file(root_dirspace()->create("full\\big.bin"));
    ASSERT_TRUE(file);
    std::string bytes(200000, 'x');
    uint32_t written = 0;
    file->write(bytes.data(), bytes.size(), &written);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, bytes.size());
    EXPECT_EQ(file->error(), FILE_OK);
    file.reset();
    root_dirspace()->remove("full\\big.bin");
}

TEST(ProgramPath, TheStemIsTheFileNameWithoutDirectoryAndExtension)
{
    // The stem starts after the last backslash, slash or colon and ends at the last dot behind
    // that point: the dot in "x.y" belongs to a directory and cuts nothing, and "name.tar.gz"
    // loses only ".gz".
    struct {
        const char* path;
        const char* stem;
    } cases[] = {
        { "Z:\\a\\zntbld.exe", "zntbld" },
        { "C:\\x.y\\prog", "prog" },
        { "C:\\d\\name.tar.gz", "name.tar" },
        { "C:zntbld.exe", "zntbld" },
        { "d:/unix/style.exe", "style" },
        { "plain", "plain" },
        { "C:\\dir\\", "" },
    };
    for (auto& c : cases) {
        char stem[256];
        take_program_stem(c.path, stem);
        EXPECT_STREQ(stem, c.stem) << c.path;
    }
}

// Also run from copies in a directory deeper than MAX_PATH and in one named
// with Cyrillic and CJK letters, which the ANSI code page cannot spell (the
// harness's "--copy-to"): from both the program path must still lead to the
// program file, and so to its data archive.
TEST(ProgramPath, NamesTheRunningProgramFile)
{
    std::string module(32768, '\0');
    module.resize(GetModuleFileNameA(nullptr, module.data(), DWORD(module.size())));
    std::u16string wide(32768, u'\0');
    wide.resize(GetModuleFileNameW(nullptr, reinterpret_cast<LPWSTR>(wide.data()), DWORD(wide.size())));
    EXPECT_STREQ(program_stem(), "file_objects_test");
    // The ANSI call puts "?" for each letter it cannot spell.
    bool spelt = module.find('?') == std::string::npos;
    if (std::strstr(GetCommandLineA(), "--deep-directory")) {
        EXPECT_GT(module.size(), 300u) << module;
    }
    if (std::strstr(GetCommandLineA(), "--foreign-folder")) {
        EXPECT_FALSE(spelt) << module;
    }
    // The plain ANSI path is expected only when it is shorter than MAX_PATH and fully spelt;
    // otherwise program_path must give the short form that Windows has for the wide path.
    if (module.size() < MAX_PATH && spelt) {
        EXPECT_EQ(program_path(), module);
    } else {
        std::u16string shorter(32768, u'\0');
        shorter.resize(GetShortPathNameW(w(wide), reinterpret_cast<LPWSTR>(shorter.data()), shorter.size()));
        EXPECT_EQ(wide_of(program_path()), shorter) << "the short form of " << module;
    }
    EXPECT_TRUE(open_reader(program_path()));
    EXPECT_TRUE(reader_ptr(open_archive_member("zntbld.msg")));
}

TEST(Startup, StepsRunInPriorityOrder)
{
    const auto& steps = startup_steps_run();
    // Gives the index of a step, or steps.size() for an unknown name, which is why the first
    // step's presence is asserted before its place is compared.
    auto at = [&](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    ASSERT_LT(at("init_program_path"), ptrdiff_t(steps.size()));
    EXPECT_LT(at("init_program_path"), at("init_root_dirspace"));
    EXPECT_NE(root_dirspace(), nullptr);
}

TEST(Startup, ExitReleasesRunMostRecentFirst)
{
    // The release functions capture nothing, so they can reach only a variable of static storage.
    static std::string order;
    exit_release_list list;
    list.push("first", [] { order += "1"; });
    list.push("second", [] { order += "2"; });
    list.push("third", [] { order += "3"; });
    list.run();
    EXPECT_EQ(order, "321");
    EXPECT_EQ(list.released(), (std::vector<std::string> { "third", "second", "first" }));
}
