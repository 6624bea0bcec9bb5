/*
 * Exercises the archive reader on zip files built in memory, checking both the bytes it delivers
 * and the error code each failure leaves behind. Every test builds an archive as a string with
 * zip_builder, wraps it in a memory_file and puts a zip_file over that, mostly through the
 * archive_over fixture. Members are then opened by name or by stepping a directory iterator.
 * Errors live on the object that met them: the zip_file for loading and lookups, the iterator for
 * walking and opening, the reader for member data. Damage tests patch a good archive at the
 * offsets recorded in a zip_layout, so a change to the builder's layout moves the patches along
 * with it.
 */
#include "foundation/dir_in_zip.h"
#include "foundation/zip_file.h"
#include "tests/support/listed_names.h"
#include "tests/support/memory_file.h"
#include "tests/support/read_all.h"
#include "tests/support/zip_builder.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Bytes that deflate well, and bytes that do not.
std::string text_bytes(size_t length)
{
    // The line numbers step through i * 7919 % 1000, giving 0, 919, 838 and so on, so lines differ
    // a little while the rest repeats. The loop overshoots by up to a line and the resize trims
    // it, which makes a shorter text a prefix of a longer one.
    std::string out;
    for (size_t i = 0; out.size() < length; ++i)
        out += "line " + std::to_string(i * 7919 % 1000) + " of the archive reader's sample text\n";
    out.resize(length);
    return out;
}

// The same length and seed give the same bytes each time. Tests depend on this when they call the
// function again to get the expected data instead of keeping a copy.
std::string noise_bytes(size_t length, uint32_t seed = 1)
{
    std::string out(length, '\0');
    for (char& c : out) {
        // The multiplication wraps modulo 2^32, which is well defined for unsigned values. The
        // byte comes from bits 23 to 30 because the low bits of such a generator repeat after
        // short periods and could let the data deflate.
        seed = seed * 1103515245 + 12345;
        c = char(seed >> 23);
    }
    return out;
}

// A memory file whose reads deliver at most `read_cap` bytes each.
memory_file* file_cutting_reads(std::string bytes, uint32_t read_cap)
{
    auto file = new memory_file(std::move(bytes));
    file->cut_reads_to(read_cap);
    return file;
}

// An archive over a memory file; both live as long as the fixture.
struct archive_over {
    // The default cap of UINT32_MAX leaves reads effectively uncut, so tests pass a cap only when
    // they want short reads.
    explicit archive_over(std::string bytes, uint32_t read_cap = UINT32_MAX)
        : file(file_cutting_reads(std::move(bytes), read_cap))
        , zip(file)
    {
    }
    ~archive_over() { file->destroy(FILE_DESTROY_FREE); }

    // Members are initialised in declaration order, and zip is constructed from file, so file has
    // to stay declared first.
    memory_file* file;
    zip_file zip;
};

}

TEST(ArchiveReader, MembersReadBackExactlyInPiecesOfAnySize)
{
    // The mix covers both methods, a member of a single byte, noise that deflate cannot shrink,
    // and extra data of 28 and 9 bytes that must not end up in the member's contents.
    std::vector<zip_member> members = {
        { "stored.txt", text_bytes(5000), ZIP_STORED },
        { "deflated.txt", text_bytes(300000), ZIP_DEFLATED },
        { "noise.bin", noise_bytes(100000), ZIP_DEFLATED },
        { "stored-noise.bin", noise_bytes(70000, 7), ZIP_STORED },
        { "one.txt", "x", ZIP_DEFLATED },
        { "extra.bin", noise_bytes(3000, 5), ZIP_STORED, false, false, std::string(28, 'E') },
        { "extra.txt", text_bytes(9000), ZIP_DEFLATED, false, false, std::string(9, 'E') },
    };
    zip_builder builder;
    for (const zip_member& member : members)
        builder.add(member);
    archive_over archive(builder.build());
    ASSERT_TRUE(archive.zip.loaded());

    // The sizes run from single bytes, through odd and power-of-two pieces, to 1000000, which is
    // larger than the biggest member and so asks for all of it in one read.
    for (uint32_t piece : { 1u, 7u, 4096u, 32768u, 65536u, 1000000u }) {
        for (const zip_member& member : members) {
            // Reading byte by byte is slow, so at piece size 1 only the members of at most 6000
            // bytes are read: stored.txt, one.txt and extra.bin.
            if (piece == 1 && member.data.size() > 6000)
                continue;
            reader_ptr reader(archive.zip.open(member.name.c_str()));
            ASSERT_TRUE(reader) << member.name;
            // The size has to be known before anything has been read.
            EXPECT_EQ(sizer_of(reader.get())->size(), member.data.size());
            EXPECT_EQ(read_all(reader.get(), piece), member.data) << member.name << " in pieces of " << piece;
            EXPECT_EQ(reader->error(), FILE_OK) << member.name << " in pieces of " << piece;
        }
    }
}

TEST(ArchiveReader, MembersOpenAtOnceReadIndependentlyOverTheSharedStream)
{
    std::string first = text_bytes(200000), second = noise_bytes(90000);
    archive_over archive(zip_builder().add({ "a", first }).add({ "b", second, ZIP_STORED }).build());
    reader_ptr a(archive.zip.open("a")), b(archive.zip.open("b"));
    ASSERT_TRUE(a && b);
    std::string got_a, got_b;
    char buffer[3000];
    // Both counts start at 1 so that the loop is entered; afterwards each holds what its reader
    // last delivered.
    uint32_t got_from_a = 1, got_from_b = 1;
    // The unequal read sizes keep the two members at different positions in the shared file. The
    // first needs 67 reads of 3000 bytes for its 200000, the second 73 reads of 1234 for its
    // 90000, so the first is also read several times past its end and must keep delivering
    // nothing.
    while (got_from_a || got_from_b) {
        a->read(buffer, sizeof buffer, &got_from_a);
        got_a.append(buffer, got_from_a);
        b->read(buffer, 1234, &got_from_b);
        got_b.append(buffer, got_from_b);
    }
    EXPECT_EQ(got_a, first);
    EXPECT_EQ(got_b, second);
    // Combining the codes with a bitwise or checks both readers at once, which relies on FILE_OK
    // being zero.
    EXPECT_EQ(a->error() | b->error(), FILE_OK);
}

TEST(ArchiveReader, FindsAnArchiveAppendedAfterOtherData)
{
    std::string code = noise_bytes(70000, 3);
    for (bool offsets_from_file : { false, true }) {
        archive_over archive(zip_builder()
                .prefix(code, offsets_from_file)
                .add({ "banner.png", text_bytes(3000) })
                .add({ "mouse.com", noise_bytes(2000), ZIP_STORED })
                .build());
        ASSERT_TRUE(archive.zip.loaded()) << offsets_from_file;
        // The base is what must be added to the archive's stored offsets. When they already count
        // from the start of the file it is 0; when they count from the start of the archive it is
        // the 70000 bytes of data in front.
        EXPECT_EQ(archive.zip.base(), offsets_from_file ? 0u : code.size());
        reader_ptr reader(archive.zip.open("mouse.com"));
        ASSERT_TRUE(reader);
        EXPECT_EQ(read_all(reader.get(), 512), noise_bytes(2000));
    }
}

TEST(ArchiveReader, EndRecordIsFoundBehindTheLongestCommentAndNoFurther)
{
    struct {
        size_t comment;
        // The end record is 22 bytes, so a comment of 65513 puts its start 65535 bytes before the
        // end of the file, the furthest that is found. One more comment byte makes it 65536 and
        // the load fails, although the format's 16-bit length allows comments up to 65535.
        bool found;
    } cases[] = { { 0, true }, { 1000, true }, { 1021, true }, { 65513, true }, { 65514, false }, { 65535, false } };
    for (auto& c : cases) {
        archive_over archive(zip_builder().add({ "a.txt", "abc" }).comment(std::string(c.comment, 'c')).build());
        EXPECT_EQ(archive.zip.loaded(), c.found) << c.comment;
        EXPECT_EQ(archive.zip.error(), c.found ? FILE_OK : FILE_ERROR_BAD_ARCHIVE) << c.comment;
    }
}

TEST(ArchiveReader, EndRecordNearestTheEndWins)
{
    // Two archives back to back: the second one's end record is the last.
    std::string first = zip_builder().add({ "first.txt", "one" }).build();
    // The first archive stays complete inside the prefix, end record included, so a search running
    // forward from the start would settle on the wrong one.
    archive_over archive(zip_builder().prefix(first).add({ "second.txt", "two" }).build());
    EXPECT_EQ(listed_names(archive.zip), std::vector<std::string> { "second.txt" });
    EXPECT_FALSE(reader_ptr(archive.zip.open("first.txt")));
    // A name that is not in an intact directory gives FILE_ERROR_OPEN, unlike a lookup that runs
    // into damage, which gives FILE_ERROR_BAD_ARCHIVE.
    EXPECT_EQ(archive.zip.error(), FILE_ERROR_OPEN);
}

TEST(ArchiveReader, NamesMatchIgnoringAsciiCaseAndSlashDirection)
{
    archive_over archive(zip_builder()
            .add({ "MOUSE.COM", "m" })
            .add({ "dir/Sub\\file.txt", "f" })
            .add({ "caf\xe9.txt", "e" })
            .add({ "ZAP.TXT", "z" })
            .build());
    // Only ASCII letters fold, and ZAP.TXT checks both ends of the range, A and Z. A name holding
    // a byte above 127 is not found even when the request repeats that byte exactly. Near misses
    // in length or punctuation must fail too.
    struct {
        const char* request;
        const char* expected;
    } cases[] = {
        { "MOUSE.COM", "m" }, { "mouse.com", "m" }, { "Mouse.Com", "m" },
        { "dir\\sub/FILE.TXT", "f" }, { "dir/sub/file.txt", "f" }, { "dir\\sub\\file.txt", "f" },
        { "mouse.co", nullptr }, { "mouse.comx", nullptr }, { "mouse_com", nullptr },
        { "caf\xe9.txt", nullptr }, { "caf\xc9.txt", nullptr },
        { "zap.txt", "z" },
    };
    for (auto& c : cases) {
        reader_ptr reader(archive.zip.open(c.request));
        EXPECT_EQ(bool(reader), c.expected != nullptr) << c.request;
        if (reader)
            EXPECT_EQ(read_all(reader.get(), 16), c.expected) << c.request;
        else
            EXPECT_EQ(archive.zip.error(), FILE_ERROR_OPEN) << c.request;
    }

    // The iterator's match compares with the current entry and must follow the same rules as open
    // by name. Entries come in the order they were added, so the third step lands on the name with
    // the non-ASCII byte.
    dir_iterator_ptr walk(archive.zip.open_dir_iterator());
    ASSERT_TRUE(walk->next());
    EXPECT_TRUE(walk->match(u"mouse.com"));
    EXPECT_FALSE(walk->match(u"mouse.c\u00f6m"));
    ASSERT_TRUE(walk->next());
    EXPECT_TRUE(walk->match(u"DIR\\SUB\\FILE.TXT"));
    ASSERT_TRUE(walk->next());
    EXPECT_FALSE(walk->match(u"caf\u00e9.txt"));
}

TEST(ArchiveReader, IteratorWalksTheDirectoryAndStopsWithError2)
{
    archive_over archive(zip_builder().add({ "one", "1" }).add({ "two", "22", ZIP_STORED }).build());
    dir_iterator_ptr walk(archive.zip.open_dir_iterator());
    ASSERT_TRUE(walk);
    // A new iterator stands before the first entry. Until next succeeds, the accessors must give
    // empty answers and not touch an entry.
    EXPECT_EQ(walk->name(), nullptr);
    EXPECT_FALSE(walk->match(u"one"));
    EXPECT_EQ(walk->size(), 0u);
    EXPECT_EQ(walk->open(), nullptr);

    ASSERT_TRUE(walk->next());
    EXPECT_EQ(std::u16string(walk->name()), u"one");
    EXPECT_FALSE(walk->is_dir());
    ASSERT_TRUE(walk->next());
    EXPECT_EQ(std::u16string(walk->name()), u"two");
    EXPECT_EQ(walk->size(), 2u);
    reader_ptr member(walk->open());
    ASSERT_TRUE(member);
    EXPECT_EQ(read_all(member.get(), 8), "22");

    // Running off the end is reported through the error code, clears the current entry, and is
    // final: another next fails again.
    EXPECT_FALSE(walk->next());
    EXPECT_EQ(walk->error(), FILE_ERROR_END);
    EXPECT_EQ(walk->name(), nullptr);
    EXPECT_FALSE(walk->next());
}

TEST(ArchiveReader, DataDescriptorMemberOpensWithZeroLocalSizes)
{
    std::string data = text_bytes(40000);
    // With a data descriptor the sizes and CRC follow the data, so the reader has to take them
    // from the directory. The zero sizes in the local header must not be treated as the mismatch
    // that is refused for ordinary members.
    archive_over archive(zip_builder().add({ "later.txt", data, ZIP_DEFLATED, true }).add({ "next", "n" }).build());
    reader_ptr reader(archive.zip.open("later.txt"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(read_all(reader.get(), 1000), data);
    EXPECT_EQ(reader->error(), FILE_OK);
    EXPECT_TRUE(reader_ptr(archive.zip.open("next")));
}

TEST(ArchiveReader, UnsupportedMethodGivesError12)
{
    // The 12 here is the member's compression method, neither stored nor deflated, and not the
    // error code in the test's name.
    archive_over archive(zip_builder().add({ "packed.bz2", "BZh91AY&SY", 12 }).build());
    EXPECT_FALSE(reader_ptr(archive.zip.open("packed.bz2")));
    // The iterator is used to get at the specific error code, since the open by name above is
    // checked only for giving no reader.
    dir_iterator_ptr walk(archive.zip.open_dir_iterator());
    ASSERT_TRUE(walk->next());
    EXPECT_EQ(walk->open(), nullptr);
    EXPECT_EQ(walk->error(), FILE_ERROR_UNSUPPORTED);
}

TEST(ArchiveReader, CrcMismatchGivesError11OnTheReadAfterTheData)
{
    for (uint16_t method : { ZIP_STORED, ZIP_DEFLATED }) {
        std::string data = text_bytes(50000);
        // The last flag makes the recorded CRC wrong while the data stays intact, which is why the
        // bytes still compare equal below.
        archive_over archive(zip_builder().add({ "flipped", data, method, false, true }).build());
        reader_ptr reader(archive.zip.open("flipped"));
        ASSERT_TRUE(reader);
        std::string out(data.size(), '\0');
        uint32_t got = 0;
        reader->read(out.data(), uint32_t(out.size()), &got);
        EXPECT_EQ(got, data.size()) << method;
        EXPECT_EQ(out, data) << method;
        EXPECT_EQ(reader->error(), FILE_OK) << method << ": the CRC is compared only after the data";
        char more;
        // The mismatch shows only on this read past the end. A caller that stops once it has the
        // expected number of bytes never learns of it, so reading must go on until nothing is
        // delivered.
        reader->read(&more, 1, &got);
        EXPECT_EQ(got, 0u);
        EXPECT_EQ(reader->error(), FILE_ERROR_BAD_ARCHIVE) << method;
    }
}

TEST(ArchiveReader, StreamReadFailuresGiveError1)
{
    zip_layout layout;
    std::string bytes = zip_builder().add({ "a", text_bytes(100000) }).add({ "b", "bb" }).build(&layout);

    {
        memory_file* file = new memory_file(bytes);
        // The failure is set before the zip_file is constructed and falls inside the directory, so
        // the load itself meets it.
        file->fail_reads_from(layout.directory + 10);
        zip_file zip(file);
        EXPECT_FALSE(zip.loaded());
        EXPECT_EQ(zip.error(), FILE_ERROR_READ);
        file->destroy(FILE_DESTROY_FREE);
    }
    {
        memory_file* file = new memory_file(bytes);
        zip_file zip(file);
        // The failure is set after the load, because the directory lies beyond this offset and
        // could not have been read otherwise. That the open still succeeds shows it does not read
        // the directory from the file again; the error comes up later, in the member's data.
        file->fail_reads_from(layout.local_headers[0] + 5000);
        reader_ptr reader(zip.open("a"));
        ASSERT_TRUE(reader);
        read_all(reader.get(), 4096);
        EXPECT_EQ(reader->error(), FILE_ERROR_READ);
        file->destroy(FILE_DESTROY_FREE);
    }
    {
        memory_file* file = new memory_file(bytes);
        zip_file zip(file);
        // Failing right at the second member's local header makes opening that entry fail, so the
        // error is found on the iterator and there is no reader to ask.
        file->fail_reads_from(layout.local_headers[1]);
        dir_iterator_ptr walk(zip.open_dir_iterator());
        walk->next();
        walk->next();
        EXPECT_EQ(walk->open(), nullptr);
        EXPECT_EQ(walk->error(), FILE_ERROR_READ);
        file->destroy(FILE_DESTROY_FREE);
    }
}

TEST(ArchiveReader, DamagedArchivesGiveError11)
{
    zip_layout at;
    const std::string good = zip_builder()
            .prefix(noise_bytes(3000, 9))
            .add({ "first.txt", text_bytes(20000) })
            .add({ "second.bin", noise_bytes(3000), ZIP_STORED })
            .build(&at);
    using namespace zip_end_record;
    struct damage {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; all they need
        // comes in as the bytes and the layout of the undamaged archive.
        void (*apply)(std::string& bytes, const zip_layout& at);
        uint32_t read_cap { UINT32_MAX };  // the most bytes one read of the file delivers
    };
    // Damage that the archive's load must catch.
    damage at_load[] = {
        { "empty file", [](std::string& b, const zip_layout&) { b.clear(); } },
        { "23 bytes", [](std::string& b, const zip_layout&) { b.resize(23); } },
        { "end record cut", [](std::string& b, const zip_layout& at) { b.resize(at.end_record + 10); } },
        { "no end record", [](std::string& b, const zip_layout& at) { b[at.end_record] = 'X'; } },
        { "second disk", [](std::string& b, const zip_layout& at) { patch16(b, at.end_record + THIS_DISK, 1); } },
        { "directory on another disk", [](std::string& b, const zip_layout& at) { patch16(b, at.end_record + DIRECTORY_DISK, 1); } },
        { "counts differ", [](std::string& b, const zip_layout& at) { patch16(b, at.end_record + TOTAL_ENTRIES, 3); } },
        { "no entries", [](std::string& b, const zip_layout& at) {
             // Both counts are cleared together so that they agree, leaving the zero itself as the
             // reason for refusal and not a difference between them.
             patch16(b, at.end_record + ENTRIES_ON_DISK, 0);
             patch16(b, at.end_record + TOTAL_ENTRIES, 0);
         } },
        { "offset and size wrap in 32 bits", [](std::string& b, const zip_layout& at) {
             // 0xFFFFFFF0 + 0x20 is 0x100000010, which becomes 0x10 in 32 bits. A bounds check
             // done on a 32-bit sum would accept this directory.
             patch32(b, at.end_record + DIRECTORY_OFFSET, 0xFFFFFFF0);
             patch32(b, at.end_record + DIRECTORY_SIZE, 0x20);
         } },
        { "directory larger than the file before it", [](std::string& b, const zip_layout& at) {
             // From offset 0 there are exactly end_record bytes before the end record, so this
             // size is too large by a single byte.
             patch32(b, at.end_record + DIRECTORY_OFFSET, 0);
             patch32(b, at.end_record + DIRECTORY_SIZE, uint32_t(at.end_record + 1));
         } },
        { "directory longer than one short read", [](std::string& b, const zip_layout& at) {
             // A comment of 2000 bytes on the last entry makes the directory
             // itself (not only what follows it) longer than one read.
             const std::string comment(2000, 'c');
             // The insertion pushes the end record back by 2000 bytes, so the layout's end_record
             // now marks where the comment starts, and the directory size has to be patched 2000
             // bytes further on. All lengths agree afterwards, which leaves the 1024-byte read cap
             // as the cause of the refusal.
             b.insert(at.end_record, comment);
             patch16(b, at.entries[1] + zip_entry::COMMENT_LENGTH, uint16_t(comment.size()));
             patch32(b, at.end_record + comment.size() + DIRECTORY_SIZE,
                 uint32_t(at.end_record + comment.size() - at.directory));
         }, 1024 },
    };
    for (auto& d : at_load) {
        // Each case damages a fresh copy, so effects do not add up and the offsets in the layout
        // stay valid.
        std::string bytes = good;
        d.apply(bytes, at);
        archive_over archive(bytes, d.read_cap);
        EXPECT_FALSE(archive.zip.loaded()) << d.what;
        EXPECT_EQ(archive.zip.error(), FILE_ERROR_BAD_ARCHIVE) << d.what;
        EXPECT_EQ(archive.zip.open_dir_iterator(), nullptr) << d.what;
        EXPECT_FALSE(reader_ptr(archive.zip.open("first.txt"))) << d.what;
    }

    // Damage that the walk of the directory must catch: it stops with 11.
    damage in_directory[] = {
        { "more entries than the directory holds", [](std::string& b, const zip_layout& at) {
             // The two counts agree, so the load accepts the archive. The walk notices only at the
             // third entry, when the directory's bytes have run out.
             patch16(b, at.end_record + ENTRIES_ON_DISK, 3);
             patch16(b, at.end_record + TOTAL_ENTRIES, 3);
         } },
        { "name longer than the directory", [](std::string& b, const zip_layout& at) { patch16(b, at.entries[1] + zip_entry::NAME_LENGTH, 60000); } },
        { "extra field past the directory", [](std::string& b, const zip_layout& at) { patch16(b, at.entries[0] + zip_entry::EXTRA_LENGTH, 200); } },
        { "comment past the directory", [](std::string& b, const zip_layout& at) { patch16(b, at.entries[1] + zip_entry::COMMENT_LENGTH, 1); } },
    };
    for (auto& d : in_directory) {
        std::string bytes = good;
        d.apply(bytes, at);
        archive_over archive(bytes);
        ASSERT_TRUE(archive.zip.loaded()) << d.what;
        dir_iterator_ptr walk(archive.zip.open_dir_iterator());
        // The name is fetched at every step so that its conversion also runs on entries next to
        // the damage.
        while (walk->next())
            walk->name();
        EXPECT_EQ(walk->error(), FILE_ERROR_BAD_ARCHIVE) << d.what;
        // Looking for a name that matches nothing forces the search through every entry up to the
        // damaged one. The error must then report the damage and not simply a missing member.
        EXPECT_FALSE(reader_ptr(archive.zip.open("no such member"))) << d.what;
        EXPECT_EQ(archive.zip.error(), FILE_ERROR_BAD_ARCHIVE) << d.what;
    }

    // Damage found when the first member is opened or read.
    damage in_member[] = {
        { "local signature", [](std::string& b, const zip_layout& at) { b[at.local_headers[0]] = 'Q'; } },
        { "local method", [](std::string& b, const zip_layout& at) { patch16(b, at.local_headers[0] + zip_local_header::METHOD, 0); } },
        { "local CRC", [](std::string& b, const zip_layout& at) { b[at.local_headers[0] + zip_local_header::CRC] ^= 1; } },
        { "local size", [](std::string& b, const zip_layout& at) { b[at.local_headers[0] + zip_local_header::UNCOMPRESSED_SIZE] ^= 1; } },
        { "local compressed size", [](std::string& b, const zip_layout& at) { b[at.local_headers[0] + zip_local_header::COMPRESSED_SIZE] ^= 1; } },
        { "local header past the end", [](std::string& b, const zip_layout& at) { patch32(b, at.entries[0] + zip_entry::LOCAL_HEADER_OFFSET, 0x7FFFFFFF); } },
        { "compressed data cut short", [](std::string& b, const zip_layout& at) {
             // The size is halved in both the directory and the local header, so the two still
             // agree and opening has no mismatch to find. The fault shows when the compressed data
             // ends too early.
             uint32_t shorter = zip_u32(reinterpret_cast<const uint8_t*>(b.data()) + at.entries[0] + zip_entry::COMPRESSED_SIZE) / 2;
             patch32(b, at.entries[0] + zip_entry::COMPRESSED_SIZE, shorter);
             patch32(b, at.local_headers[0] + zip_local_header::COMPRESSED_SIZE, shorter);
         } },
        { "compressed data garbled", [](std::string& b, const zip_layout& at) {
             // The local header takes 30 bytes and the name first.txt another 9, so an offset of
             // 60 lies beyond both and the overwritten bytes fall in the compressed data.
             for (size_t i = 0; i < 64; ++i)
                 b[at.local_headers[0] + 60 + i] = char(0xFF);
         } },
        { "data larger than the directory says", [](std::string& b, const zip_layout& at) {
             // The text is 20000 bytes long while both headers now claim 30000, so inflating ends
             // before the declared size is reached.
             patch32(b, at.entries[0] + zip_entry::UNCOMPRESSED_SIZE, 30000);
             patch32(b, at.local_headers[0] + zip_local_header::UNCOMPRESSED_SIZE, 30000);
         } },
    };
    for (auto& d : in_member) {
        std::string bytes = good;
        d.apply(bytes, at);
        archive_over archive(bytes);
        ASSERT_TRUE(archive.zip.loaded()) << d.what;
        reader_ptr reader(archive.zip.open("first.txt"));
        // Some of the damage is caught when the member is opened and some only while it is read.
        // Either is accepted, as long as the code is FILE_ERROR_BAD_ARCHIVE; with no reader to
        // ask, the iterator's first entry, which is the same member, supplies it.
        if (reader) {
            read_all(reader.get(), 4096);
            EXPECT_EQ(reader->error(), FILE_ERROR_BAD_ARCHIVE) << d.what;
        } else {
            dir_iterator_ptr walk(archive.zip.open_dir_iterator());
            walk->next();
            EXPECT_EQ(walk->open(), nullptr) << d.what;
            EXPECT_EQ(walk->error(), FILE_ERROR_BAD_ARCHIVE) << d.what;
        }
        // Damage to one member must leave its neighbour readable from the same zip_file, even
        // after the failed attempt.
        reader_ptr other(archive.zip.open("second.bin"));
        ASSERT_TRUE(other) << d.what;
        EXPECT_EQ(read_all(other.get(), 4096), noise_bytes(3000)) << d.what;
    }
}

TEST(ArchiveReader, AnyDamagedByteOfTheDirectoryNeverCrashes)
{
    zip_layout at;
    const std::string good = zip_builder()
            .add({ "first.txt", text_bytes(3000) })
            .add({ "second.bin", noise_bytes(300), ZIP_STORED })
            .build(&at);
    // The range runs from the directory to the end of the file, so the end record is damaged byte
    // by byte as well. There are no expectations: the test passes if every walk ends and nothing
    // crashes. Small members keep the many rebuilt archives quick to read.
    for (size_t position = at.directory; position < good.size(); ++position) {
        // Zero, all bits set and the top bit alone push length and offset fields to small, huge
        // and sign-changing values.
        for (char value : { char(0), char(0xFF), char(0x80) }) {
            std::string bytes = good;
            bytes[position] = value;
            archive_over archive(bytes);
            dir_iterator_ptr walk(archive.zip.open_dir_iterator());
            // Some damage stops the archive from loading, and then there is no iterator to step.
            while (walk && walk->next()) {
                walk->name();
                reader_ptr member(walk->open());
                if (member)
                    read_all(member.get(), 1000);
            }
        }
    }
}

TEST(ArchiveReader, ArchiveThatFailedToLoadOpensNothing)
{
    // Noise without an end record fails at load. Each way of opening must then return nothing and
    // not work on a directory that was never read.
    archive_over archive(noise_bytes(5000));
    EXPECT_FALSE(archive.zip.loaded());
    EXPECT_EQ(archive.zip.error(), FILE_ERROR_BAD_ARCHIVE);
    EXPECT_EQ(archive.zip.open_dir_iterator(), nullptr);
    EXPECT_FALSE(reader_ptr(archive.zip.open("anything")));
    EXPECT_FALSE(reader_ptr(archive.zip.open_read("anything")));
}
