/*
 * Checks where a data file is taken from and how its bytes are handed over. A loose file is tried
 * before the archive, and the archive is the separate one if it exists, otherwise the one in the
 * program file. Once opened, an archive is kept until close_archive, so tests that switch archives
 * close it first, and the fixture resets this shared state before and after every test. The later
 * tests cover reading into memory, mapping in place, and the members that the built programs
 * carry. Files are written to the current directory under fixed names.
 */
#include "foundation/data_file.h"
#include "foundation/dir_in_zip.h"
#include "foundation/program_path.h"
#include "foundation/win32_dirspace.h"
#include "foundation/zip_file.h"
#include "tests/support/listed_names.h"
#include "tests/support/memory_file.h"
#include "tests/support/read_all.h"
#include "tests/support/zip_builder.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The separate archive of this program: "<stem>.dat" in the current directory.
const std::string separate_archive = std::string(program_stem()) + ".dat";

// A failing ASSERT returns from this helper alone, so the calling test goes on and fails at its
// own checks.
void write_file(const std::string& name, const std::string& bytes)
{
    writer_ptr file(root_dirspace()->create(name.c_str()));
    ASSERT_TRUE(file);
    uint32_t written = 0;
    file->write(bytes.data(), uint32_t(bytes.size()), &written);
    ASSERT_EQ(written, bytes.size());
}

// Takes over the reader and releases it on return, so no test leaves a file open through it. A
// null reader gives "(null)", which keeps a missing file apart from an empty one.
std::string opened(file_reader* reader)
{
    reader_ptr owned(reader);
    return owned ? read_all(owned.get()) : "(null)";
}

// Splits at commas: "a.png,b.png" gives two names, and an empty list gives none.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        names.push_back(name);
    return names;
}

// Every test starts with no archive open, no separate archive and the
// program file as the archive's fallback.
class DataFileOpener : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        // The archive is closed before its file is removed below, because Windows can refuse to
        // remove a file that is still open.
        close_archive();
        set_archive_program_file(nullptr);
        // One test puts a fake opener here; without this line the tests after it would get the
        // fake's readers.
        data_file_opener = open_data_file;
        root_dirspace()->remove(separate_archive.c_str());
    }
};

}

TEST_F(DataFileOpener, LooseFileBeatsTheArchiveMember)
{
    write_file(separate_archive, zip_builder().add({ "zntbld.msg", "from the archive" }).build());
    write_file("zntbld.msg", "loose");
    EXPECT_EQ(opened(data_file_opener("zntbld.msg")), "loose");
    // This call passes over the loose file, so it shows that the member is there and that the line
    // above really had a choice.
    EXPECT_EQ(opened(open_archive_member("zntbld.msg")), "from the archive");

    root_dirspace()->remove("zntbld.msg");
    EXPECT_EQ(opened(data_file_opener("zntbld.msg")), "from the archive");
    EXPECT_EQ(opened(data_file_opener("missing.png")), "(null)");
}

TEST_F(DataFileOpener, SeparateArchiveBeatsTheProgramFile)
{
    std::string packed = split(ZN_PACKED_MEMBERS).at(0);
    write_file(separate_archive, zip_builder().add({ "own.txt", "separate" }).build());
    EXPECT_EQ(opened(open_archive_member("own.txt")), "separate");
    // One archive serves at a time: while the separate one is open, the program's own members are
    // not searched as a second fallback.
    EXPECT_EQ(open_archive_member(packed.c_str()), nullptr);

    // Without this the open archive would go on answering, whatever became of its file.
    close_archive();
    root_dirspace()->remove(separate_archive.c_str());
    EXPECT_NE(opened(open_archive_member(packed.c_str())), "(null)");
    EXPECT_EQ(open_archive_member("own.txt"), nullptr);
}

TEST_F(DataFileOpener, NoArchiveFileAnywhereGivesNullAndTheNextCallTriesAgain)
{
    set_archive_program_file("no such program.exe");
    EXPECT_EQ(data_archive(), nullptr);
    EXPECT_EQ(open_archive_member("own.txt"), nullptr);

    write_file(separate_archive, zip_builder().add({ "own.txt", "late" }).build());
    // The failure above was not remembered: the new archive is found with no close_archive in
    // between.
    EXPECT_EQ(opened(open_archive_member("own.txt")), "late");
}

TEST_F(DataFileOpener, ProgramFileWithoutAnArchiveIsKeptAndFindsNothing)
{
    write_file("bare.exe", std::string(5000, 'M'));
    set_archive_program_file("bare.exe");
    // Here the program file exists but holds no archive, so the result is an object with an error
    // and not null. That object is kept like a good archive.
    zip_file* archive = data_archive();
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(archive->loaded());
    EXPECT_EQ(archive->error(), FILE_ERROR_BAD_ARCHIVE);
    EXPECT_EQ(open_archive_member("own.txt"), nullptr);

    // A separate archive that appears now is not noticed, as the kept object answers until
    // close_archive; the last check shows it is still the same one.
    write_file(separate_archive, zip_builder().add({ "own.txt", "too late" }).build());
    EXPECT_EQ(open_archive_member("own.txt"), nullptr);
    EXPECT_EQ(data_archive(), archive);
}

TEST_F(DataFileOpener, ReadDataFileGivesTheWholeFileAndItsSize)
{
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 / 7);
    write_file(separate_archive, zip_builder()
            .add({ "deflated.png", big })
            .add({ "stored.png", big, ZIP_STORED })
            .add({ "damaged.png", big, ZIP_DEFLATED, false, true })
            .build());
    write_file("loose.png", big);
    // An empty file gives no block, just as a missing one does, so callers cannot tell the two
    // apart by the result.
    write_file("empty.png", "");
    struct {
        const char* name;
        bool read;
    } cases[] = {
        { "deflated.png", true }, { "stored.png", true }, { "loose.png", true },
        { "damaged.png", false }, { "empty.png", false }, { "missing.png", false },
    };
    for (auto& c : cases) {
        data_block block = read_data_file(c.name);
        EXPECT_EQ(bool(block), c.read) << c.name;
        if (block) {
            EXPECT_EQ(block.size, big.size()) << c.name;
            EXPECT_EQ(std::memcmp(block.bytes.get(), big.data(), big.size()), 0) << c.name;
        }
    }
}

TEST_F(DataFileOpener, ReadDataFileRefusesAFileThatDisagreesWithItsSizeAndReleasesTheReader)
{
    // The opener is a plain function pointer, so the lambda can capture nothing; a static variable
    // is how it reaches the reader of the current case.
    static memory_file* next_file;
    data_file_opener = [](const char*) -> file_reader* { return next_file; };
    struct {
        const char* what;
        void (*fault)(memory_file*);
        bool read;
    } cases[] = {
        { "sound", [](memory_file*) {}, true },
        { "short read", [](memory_file* f) { f->cut_reads_to(60); }, false },
        { "size says more", [](memory_file* f) { f->claim_size(150); }, false },
        { "size says less", [](memory_file* f) { f->claim_size(40); }, false },
        { "read fails", [](memory_file* f) { f->fail_reads_from(50); }, false },
    };
    for (auto& c : cases) {
        // The reader is handed over to read_data_file, which has to release it on success and on
        // failure alike. A count of live readers other than 0 after the call shows a path that
        // does not.
        next_file = new memory_file(std::string(100, 'd'));
        c.fault(next_file);
        data_block block = read_data_file("fake");
        EXPECT_EQ(bool(block), c.read) << c.what;
        EXPECT_EQ(memory_file::live_count(), 0) << c.what << " left the reader open";
    }
    next_file = new memory_file("");
    EXPECT_FALSE(read_data_file("fake"));
    EXPECT_EQ(memory_file::live_count(), 0);
}

// An extra field for a member whose local header ends at `header_end`, that
// moves its data onto a 16-byte boundary of the archive.
std::string aligning_extra(size_t header_end)
{
    // The bytes missing up to the next multiple of 16: a header that ends at 41 needs 7, and one
    // that ends at 48 needs none.
    size_t need = (16 - header_end % 16) % 16;
    if (need == 0)
        return "";
    // An extra field starts with a two-byte id and a two-byte size, so it cannot be shorter than 4
    // bytes. A need of 2 becomes 18, which reaches the boundary after the next.
    if (need < 4)
        need += 16;
    // The size field counts the bytes after these four. The need is at most 19 here, so the size
    // is at most 15 and its high byte stays 0.
    std::string extra { '\xA1', '\xA1', char(need - 4), '\0' };
    extra.resize(need, '\0');
    return extra;
}

// The local header's size before its name and extra field.
constexpr size_t LOCAL_HEADER_SIZE = 30;

// Mapped in place: a loose file and a stored member whose data lies on a
// 16-byte boundary, here far enough in that its view starts below it. Read: a
// deflated member and a stored one off that boundary. A bad CRC-32 refuses the
// mapped member as it refuses the read one.
TEST_F(DataFileOpener, MapDataFileMapsWhatLiesInPlaceAndReadsTheRest)
{
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 / 7);
    zip_member off_boundary { "unaligned.png", big, ZIP_STORED };
    // Stored data keeps its length, so the places can be worked out before the archive is built.
    // This member's data starts at 30 + 13 = 43, off the boundary, and the next header at 200043.
    size_t next_header = LOCAL_HEADER_SIZE + off_boundary.name.size() + big.size();
    ASSERT_NE((LOCAL_HEADER_SIZE + off_boundary.name.size()) % 16, 0u);
    zip_member aligned { "stored.png", big, ZIP_STORED };
    // This header would end at 200043 + 30 + 10 = 200083, so the extra field takes 13 bytes and
    // the data starts at 200096, a multiple of 16.
    aligned.local_extra = aligning_extra(next_header + LOCAL_HEADER_SIZE + aligned.name.size());
    next_header += LOCAL_HEADER_SIZE + aligned.name.size() + aligned.local_extra.size() + big.size();
    zip_member damaged { "damaged.png", big, ZIP_STORED, false, true };
    // Aligned like the good member, so that its checksum is what refuses it. The deflated member
    // is added last, because its packed size is not known here and would upset the places of those
    // after it.
    damaged.local_extra = aligning_extra(next_header + LOCAL_HEADER_SIZE + damaged.name.size());
    write_file(separate_archive, zip_builder()
            .add(off_boundary)
            .add(aligned)
            .add(damaged)
            .add({ "deflated.png", big })
            .build());
    write_file("loose.png", big);
    write_file("empty.png", "");
    struct {
        const char* name;
        bool present;
        bool mapped;
    } cases[] = {
        { "loose.png", true, true }, { "stored.png", true, true },
        { "unaligned.png", true, false }, { "deflated.png", true, false },
        { "damaged.png", false, false }, { "empty.png", false, false }, { "missing.png", false, false },
    };
    for (auto& c : cases) {
        data_view data = map_data_file(c.name);
        EXPECT_EQ(bool(data), c.present) << c.name;
        EXPECT_EQ(bool(data.view), c.mapped) << c.name;
        if (data) {
            // The alignment holds for read data as well as for mapped data, so a caller need not
            // ask which of the two it got.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(data.bytes()) % alignof(std::max_align_t), 0u) << c.name;
            ASSERT_EQ(data.size, big.size()) << c.name;
            EXPECT_EQ(std::memcmp(data.bytes(), big.data(), big.size()), 0) << c.name;
        }
    }
    // A view stays after its file and archive are closed.
    data_view kept = map_data_file("stored.png");
    // The view is local to the test, so it is gone before TearDown removes the archive's file.
    close_archive();
    ASSERT_TRUE(kept.view);
    EXPECT_EQ(std::memcmp(kept.bytes(), big.data(), big.size()), 0);
}

// The programs of the build carry the archive data/ packed: the running
// program finds it through its own module path, and the installed wizard
// holds the same members.
TEST_F(DataFileOpener, BuiltProgramsCarryThePackedMembers)
{
    std::string path = program_path();
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    std::string file_name = path.substr(path.find_last_of("\\/") + 1);
    EXPECT_EQ(file_name, std::string(program_stem()) + ".exe");

    zip_file* archive = data_archive();
    ASSERT_NE(archive, nullptr);
    ASSERT_TRUE(archive->loaded());
    EXPECT_GT(archive->base(), 0u) << "the archive follows the program's code";
    EXPECT_EQ(listed_names(*archive), split(ZN_PACKED_MEMBERS));

    reader_ptr wizard(root_dirspace()->open_read(ZN_BUILT_WIZARD));
    ASSERT_TRUE(wizard) << ZN_BUILT_WIZARD;
    // The archive works on the reader without owning it; the reader is declared first and so
    // outlives it.
    zip_file wizard_archive(wizard.get());
    EXPECT_EQ(listed_names(wizard_archive), split(ZN_PACKED_MEMBERS));
}
