/*
 * Checks the text catalogue from two sides: as raw bytes taken from the data archive, and as the
 * texts that message_text and message_text_8bit return from the table loaded at start-up. Several
 * tests take the shipped bytes, change or pad them, write them to a loose file or a small archive
 * and build a fresh loader over that, which leaves the start-up table alone. Damaged catalogues go
 * to the wizard program in a child process instead, because there the exit status and error output
 * are the result. The tests share the working directory, so what one of them writes must be gone
 * before the next loader runs.
 */
#include "foundation/FXWString.h"
#include "foundation/catalogue_format.h"
#include "foundation/data_file.h"
#include "foundation/message_catalogue.h"
#include "foundation/program_path.h"
#include "foundation/win32_dirspace.h"

#include "data/colour_names.h"
#include "tests/support/catalogue_bytes.h"
#include "tests/support/zip_builder.h"

#define ZN_WITH_GTEST
#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The buffer takes its size before the single read. A short read is recorded as a failure but does
// not stop the caller, who still gets a buffer of full length with a zero tail. The reader stays
// the caller's to release.
bytes read_whole(file_reader* reader)
{
    bytes file(sizer_of(reader)->size());
    uint32_t got = 0;
    reader->read(file.data(), file.size(), &got);
    EXPECT_EQ(got, file.size());
    return file;
}

// The shipped catalogue, as the data archive holds it.
bytes shipped_catalogue()
{
    reader_ptr member(open_archive_member("zntbld.msg"));
    EXPECT_TRUE(member);
    return member ? read_whole(member.get()) : bytes();
}

bytes bytes_of(const std::string& text)
{
    return bytes(text.begin(), text.end());
}

// The fatal assertions need a void function, and they leave only this function: the calling test
// runs on after a failed write. The writer is released on return, before the caller opens the file
// again.
void write_file(const char* name, const bytes& file)
{
    writer_ptr out(root_dirspace()->create(name));
    ASSERT_TRUE(out) << name;
    uint32_t written = 0;
    out->write(file.data(), file.size(), &written);
    ASSERT_EQ(written, file.size()) << name;
}

std::u16string utf16_of(const std::string& utf8)
{
    // UTF-16 never takes more units than UTF-8 takes bytes (two bytes become one unit, four become
    // two), so the byte count is enough room. Plain ASCII fills the buffer exactly; ICU then only
    // warns that no terminator fitted, which U_FAILURE does not count.
    std::u16string text(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), text.size(), &length, utf8.data(), utf8.size(), &status);
    EXPECT_FALSE(U_FAILURE(status)) << utf8;
    text.resize(length);
    return text;
}

struct source_text {
    uint32_t number;
    bool is_8bit;
    std::string text; // UTF-8
};

// The texts of the catalogue's source file, read independently of the
// compiler: "NUMBER KIND "TEXT"" lines with the escapes \n \t \" \\.
std::vector<source_text> read_source_texts()
{
    std::ifstream source(ZN_CATALOGUE_SOURCE);
    EXPECT_TRUE(source) << ZN_CATALOGUE_SOURCE;
    std::vector<source_text> texts;
    std::string line;
    while (std::getline(source, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        source_text entry;
        std::string kind;
        fields >> entry.number >> kind;
        entry.is_8bit = kind == "8bit";
        // The text starts after the first quote, and pop_back drops the last character of the line
        // unseen, so a line must end in its closing quote with no blanks behind it.
        std::string quoted = line.substr(line.find('"') + 1);
        quoted.pop_back();
        for (size_t i = 0; i < quoted.size(); ++i) {
            char c = quoted[i];
            if (c == '\\') {
                // Stepping over the escaped character here keeps it from being read as a new
                // escape: two backslashes and an n give one backslash and an n, not a line feed.
                c = quoted[++i];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            entry.text += c;
        }
        texts.push_back(entry);
    }
    return texts;
}

// Removes a loose file when the test ends, so that later runs of this
// program start with the archive's catalogue.
struct loose_file {
    // Declared before the file is written, so the file also goes when an assertion leaves the test
    // early. A loader declared later is destroyed first, before the deletion. The name is only
    // pointed to and must outlive this object; the tests pass literals.
    explicit loose_file(const char* name)
        : m_name(name)
    {
    }
    ~loose_file() { DeleteFileA(m_name); }
    const char* m_name;
};

}

TEST(MessageCatalogue, TheShippedCatalogueKeepsItsLayout)
{
    bytes file = shipped_catalogue();
    ASSERT_GE(file.size(), CATALOGUE_BLOCK_START);
    const uint8_t* block = file.data() + CATALOGUE_BLOCK_START;

    EXPECT_EQ(get_u32(file, offset_field(0)), 0u) << "text 0 is the first of the block";
    uint32_t cp437 = get_u32(file, offset_field(135));
    // Offsets count from the start of the block. With 135 at 101, say, its six bytes fill 101 to
    // 106, the padding byte is 107, and the 16-bit text 136 starts at the even offset 108.
    EXPECT_EQ(cp437 % 2, 1u) << "135 directly follows 134";
    EXPECT_EQ(block[cp437 + 6], 0) << "a padding byte follows 135";
    EXPECT_EQ(get_u32(file, offset_field(136)), cp437 + 7);

    EXPECT_STREQ(message_text_8bit(748), "en_US");
    EXPECT_EQ(std::u16string(message_text(136)), u"Description");
}

TEST(MessageCatalogue, EveryTextOfTheSourceReadsItsWordsAndEveryOtherIsEmpty)
{
    std::vector<source_text> texts = read_source_texts();
    ASSERT_FALSE(texts.empty());
    std::vector<bool> given(CATALOGUE_TEXT_COUNT);
    // Colour names come from their own table and not from the source file, so they are marked
    // here; otherwise the last loop would demand that they be empty.
    for (const colour_name_source& colour : colour_name_sources)
        given[colour.text] = true;
    for (const source_text& entry : texts) {
        // This has to be fatal, since the number indexes the vector on the next line.
        ASSERT_LT(entry.number, CATALOGUE_TEXT_COUNT);
        given[entry.number] = true;
        EXPECT_EQ(entry.is_8bit, catalogue_text_is_8bit(entry.number)) << "kind of text " << entry.number;
        if (entry.is_8bit) {
            EXPECT_EQ(std::string(message_text_8bit(entry.number)), entry.text) << "text " << entry.number;
        } else {
            EXPECT_EQ(std::u16string(message_text(entry.number)), utf16_of(entry.text)) << "text " << entry.number;
        }
    }
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number) {
        if (!given[number]) {
            EXPECT_EQ(message_text(number)[0], u'\0') << "text " << number;
        }
    }
}

TEST(MessageCatalogue, TheColourNamesSitAtTheirBoundTextsInFoldedOrder)
{
    // (first entry, first text) of each run of the binding; a run ends where the next begins.
    const std::pair<uint32_t, uint32_t> binding[] = {
        { 0, 1 }, { 16, 58 }, { 40, 103 }, { 71, 143 }, { 131, 225 }, { 360, 455 }, { 370, 471 }, { 385, 490 },
        { 448, 554 }, { 491, 619 }, { 512, 685 }, { 551, 730 }, { 566, 749 }, { 619, 803 }, { 639, 832 }, { 645, 861 },
    };
    ASSERT_EQ(std::size(colour_name_sources), 658u);
    const char16_t* previous = nullptr;
    for (uint32_t entry = 0; entry < std::size(colour_name_sources); ++entry) {
        // The pair { entry, ~0u } sorts after a run that starts at this very entry, so upper_bound
        // finds the next run and prev steps back to the one holding the entry. Entry 39 finds {
        // 40, 103 }, steps back to { 16, 58 } and gives text 58 + 39 - 16 = 81. The first run
        // starts at 0, so there is always one to step back to.
        auto run = std::prev(std::upper_bound(std::begin(binding), std::end(binding), std::pair { entry, ~0u }));
        uint32_t text = run->second + entry - run->first;
        ASSERT_EQ(colour_name_sources[entry].text, text) << "entry " << entry;
        const char16_t* name = message_text(text);
        EXPECT_NE(name[0], u'\0') << "entry " << entry;
        if (previous) {
            // Strictly less, so two names that differ only in case fail as well as names out of
            // order.
            EXPECT_LT(fxcomparefolded(previous, name), 0) << "entry " << entry;
        }
        previous = name;
    }
    EXPECT_EQ(std::u16string(message_text(1)), u"AliceBlue");
    EXPECT_EQ(std::u16string(message_text(596)), u"None");
    // Entry 490 lies in the run { 448, 554 }, and 554 + 490 - 448 = 596, so this is the colour of
    // the text "None" checked above.
    EXPECT_EQ(colour_name_sources[490].colour, 0u);
    EXPECT_EQ(std::u16string(message_text(873)), u"YellowGreen");
}

TEST(MessageCatalogue, ALooseCatalogueIsUsedInsteadOfTheArchives)
{
    bytes file = shipped_catalogue();
    uint32_t description = get_u32(file, offset_field(136));
    // Only the low byte of the first 16-bit unit changes, from 0x44 to 0x64; length and offsets
    // stay valid.
    file[CATALOGUE_BLOCK_START + description] = 'd';

    loose_file remove("zntbld.msg");
    write_file("zntbld.msg", file);
    loader loose;
    ASSERT_TRUE(loose.loaded());
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(loose.text(136))), u"description");
    EXPECT_EQ(std::u16string(message_text(136)), u"Description") << "the start-up table stays as loaded";
}

TEST(MessageCatalogue, BytesAfterTheTextBlockAreAccepted)
{
    bytes file = shipped_catalogue();
    // The block size in the header is left as it was, so the added bytes lie outside the block.
    file.resize(file.size() + 5000, 'x');
    loose_file remove("zntbld.msg");
    write_file("zntbld.msg", file);
    loader loose;
    ASSERT_TRUE(loose.loaded());
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(loose.text(136))), u"Description");
    EXPECT_STREQ(static_cast<const char*>(loose.text(748)), "en_US");
}

TEST(MessageCatalogue, AnArchiveMemberWhoseCrcFailsIsRefused)
{
    bytes shipped = shipped_catalogue();
    std::string separate_archive = std::string(program_stem()) + ".dat";
    for (size_t trailing : { 0, 3000 }) {
        // The catalogue bytes are intact in all four combinations and only the recorded CRC
        // differs. With 3000 bytes behind the block, the loader must still notice the bad CRC
        // although the texts end earlier.
        for (bool wrong_crc : { false, true }) {
            std::string member(shipped.begin(), shipped.end());
            member.append(trailing, 'x');
            write_file(separate_archive.c_str(),
                bytes_of(zip_builder().add({ "zntbld.msg", member, ZIP_DEFLATED, false, wrong_crc }).build()));
            // Closed before the load so that the archive is opened anew and the file just written
            // is seen, and once more after it, before that file is deleted.
            close_archive();
            EXPECT_EQ(loader().loaded(), !wrong_crc)
                << (wrong_crc ? "wrong CRC" : "right CRC") << ", " << trailing << " bytes after the block";
            close_archive();
            DeleteFileA(separate_archive.c_str());
        }
    }
}

namespace {

// Runs the wizard program, installed beside this one, in `directory`; gives
// its exit status and what it wrote to its standard error.
std::pair<DWORD, std::string> run_wizard_in(const std::string& directory)
{
    std::string program = program_path();
    program.resize(program.find_last_of('\\') + 1);
    std::string command = "\"" + program + "zntbld.exe\"";
    // The name is relative and is resolved in this process, while the child gets the same
    // directory as its current one.
    std::string error_name = directory + "\\stderr.txt";

    // The handle must be inheritable, and CreateProcessA must be told to inherit handles, or the
    // child could not use it as its standard error.
    SECURITY_ATTRIBUTES inherited { sizeof inherited, nullptr, TRUE };
    HANDLE error_output = CreateFileA(error_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(error_output, INVALID_HANDLE_VALUE);
    STARTUPINFOA start {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = error_output;
    start.hStdError = error_output;
    PROCESS_INFORMATION process {};
    BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
        directory.c_str(), &start, &process);
    CloseHandle(error_output);
    EXPECT_TRUE(started) << command;
    if (!started)
        return { ~0u, {} };
    DWORD status = ~0u;
    // A program that hangs is ended after 30 seconds with ~0u, which differs from the 255 the test
    // expects, so a hang cannot pass as a proper refusal.
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, ~0u);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    reader_ptr written(root_dirspace()->open_read(error_name.c_str()));
    bytes text = written ? read_whole(written.get()) : bytes();
    return { status, std::string(text.begin(), text.end()) };
}

}

TEST(MessageCatalogue, ABadCatalogueEndsTheProgramWithStatus255)
{
    struct {
        const char* what;
        void (*damage)(bytes&);
    } cases[] = {
        { "count 873", [](bytes& f) { put_u32(f, 0, 873); } },
        { "count 875", [](bytes& f) { put_u32(f, 0, 875); } },
        { "cut in the header", [](bytes& f) { f.resize(5); } },
        { "cut in the offsets", [](bytes& f) { f.resize(offset_field(600)); } },
        { "cut in the block", [](bytes& f) { f.resize(f.size() - 3); } },
        { "an offset past the block", [](bytes& f) { put_u32(f, offset_field(857), block_size(f) + 100); } },
        { "a text without terminator",
            [](bytes& f) {
                // Removing one 16-bit unit and lowering the stored block size by the same two
                // bytes keeps header and file in agreement, so that the missing terminator is the
                // only damage.
                f.resize(f.size() - 2);
                put_u32(f, 4, block_size(f) - 2);
            } },
    };
    bytes shipped = shipped_catalogue();
    ASSERT_FALSE(shipped.empty());
    CreateDirectoryA("bad", nullptr);
    int index = 0;
    for (auto& c : cases) {
        // Each case has its own directory, which keeps its catalogue and its stderr.txt apart from
        // those of the other cases.
        std::string directory = "bad\\" + std::to_string(index++);
        CreateDirectoryA(directory.c_str(), nullptr);
        bytes file = shipped;
        c.damage(file);
        write_file((directory + "\\zntbld.msg").c_str(), file);

        auto [status, error_text] = run_wizard_in(directory);
        EXPECT_EQ(status, 255u) << c.what;
        EXPECT_TRUE(error_text == "ABNORMAL TERMINATION\r\n" || error_text == "ABNORMAL TERMINATION\n")
            << c.what << ": " << error_text;
    }
}
