/*
 * Drives FXSettings through real files and compares what is read back with what was stored. Tests
 * either write raw bytes and let readFile parse them, or fill the object by its write accessors,
 * save it and read the file into a second object. The fixture puts its own report sink in place,
 * so warnings and errors collect in one shared vector that the tests compare in order. That vector
 * keeps growing during a test, so a test clears it before checking that a later step reports
 * nothing.
 */
#include "foundation/FXSettings.h"
#include "foundation/fxreport.h"
#include "foundation/win32_dirspace.h"
#include "foundation/win32_file.h"
#include "tests/support/read_all.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <map>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

// Holds its own copy of the text, so a captured report does not depend on the pointer handed to
// the sink.
struct report {
    report_kind kind;
    std::u16string text;
};

// Lives at namespace scope because the sink is a plain function that gets no pointer to the
// running test. SetUp empties it, so nothing carries over from one test to the next.
std::vector<report> reports;

void capture(report_kind kind, const char16_t* text)
{
    reports.push_back({ kind, text });
}

// Captures every report of a test instead of showing it.
class Settings : public testing::Test {
protected:
    // Empties the list before the sink goes in, and keeps the sink that was there so that TearDown
    // can put it back.
    void SetUp() override
    {
        reports.clear();
        m_previous = fxsetreportsink(capture);
    }
    void TearDown() override { fxsetreportsink(m_previous); }

    // Picks the warnings out in the order they arrived; errors are passed over here and are seen
    // only by tests that look at the vector itself.
    static std::vector<std::u16string> warnings()
    {
        std::vector<std::u16string> texts;
        for (const report& r : reports) {
            if (r.kind == report_kind::warning)
                texts.push_back(r.text);
        }
        return texts;
    }

private:
    report_sink m_previous { nullptr };
};

// A failed ASSERT returns from this helper alone and the calling test carries on. It also requires
// a void return type, which is why no success flag comes back.
void write_file(const char* name, const std::string& bytes)
{
    writer_ptr file(root_dirspace()->create(name));
    ASSERT_TRUE(file);
    uint32_t written = 0;
    file->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
    ASSERT_EQ(written, bytes.size());
}

// Gives the raw bytes, carriage returns included, without going through the settings parser.
std::string read_file(const char* name)
{
    reader_ptr file(root_dirspace()->open_read(name));
    return read_all(file.get());
}

// Every section and its entries, as (section, key) -> (value, priority).
using contents = std::map<std::pair<std::u16string, std::u16string>, std::pair<std::u16string, int>>;

// Walks both levels by index: first gives a starting index, next the following one, and an index
// that reaches size ends the walk. The map sorts the entries, so two objects compare equal
// whatever their dictionary order. A section without entries leaves no trace in the result.
contents entries_of(FXSettings& settings)
{
    contents all;
    for (int32_t s = settings.first(); s < settings.size(); s = settings.next(s)) {
        FXStringDict* section = settings.data(s);
        for (int32_t e = section->first(); e < section->size(); e = section->next(e))
            all[{ settings.key(s), section->key(e) }] = { section->data(e), section->priority(e) };
    }
    return all;
}

// Keeps one byte of each unit, which is enough for the ASCII texts used in failure messages.
std::string narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

}

TEST_F(Settings, FixtureGivesItsEntriesAndWarningsAndReadsBackAsWritten)
{
    // The position in this array plus one is the line number that the warnings must give, so a
    // line added or removed here shifts the numbers expected below.
    const std::string lines[] = {
        "# comment",                                      // 1
        "; comment",                                      // 2
        "",                                               // 3
        "key=before",                                     // 4 entry before any section
        "[General]",                                      // 5
        "size = 12",                                      // 6
        "pair = 12 13",                                   // 7 a bare value stops at the blank
        "  indented=yes",                                 // 8
        "quoted = \"\\t\\x41\\\"\\\\ end\" ignored",      // 9
        "[Bad/Name]",                                     // 10 illegal section name
        "after=bad",                                      // 11 still in General
        "[" + std::string(201, 's') + "]",                // 12 section name too long
        "bad!key=1",                                      // 13 illegal key name
        std::string(200, 'k') + "=1",                     // 14 key name too long
        "novalue",                                        // 15 no "="
        "=empty",                                         // 16 empty key
        "open=\"unterminated",                            // 17
        "lone=\"ends\\",                                  // 18 a lone backslash
        "hex=\"\\x4\"",                                   // 19 a short \x escape
        "[Other Section]",                                // 20
        "path/a:b\\c = C:\\dir",                          // 21
    };
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    // A section name may be ended by the end of the text, although "[Last" followed by a line feed
    // would be illegal.
    bytes += "[Last"; // 22, the last line without its line feed
    write_file("fixture.ini", bytes);

    FXSettings settings;
    // The second argument is the priority, which comes back with each entry: hence the 1
    // throughout the expected contents.
    ASSERT_TRUE(settings.readFile(u"fixture.ini", 1));
    // A rejected section line does not end the section before it, so "after" lands in General. The
    // rejected key lines leave no entry at all.
    const contents expected = {
        { { u"General", u"size" }, { u"12", 1 } },
        { { u"General", u"pair" }, { u"12", 1 } },
        { { u"General", u"indented" }, { u"yes", 1 } },
        { { u"General", u"quoted" }, { u"\tA\"\\ end", 1 } },
        { { u"General", u"after" }, { u"bad", 1 } },
        { { u"Other Section", u"path/a:b\\c" }, { u"C:\\dir", 1 } },
    };
    EXPECT_EQ(entries_of(settings), expected);
    // Last has no entries and so cannot show up in the map; it has to be looked up directly.
    EXPECT_NE(settings.find(u"Last"), nullptr);
    EXPECT_FALSE(settings.isModified());

    const std::vector<std::u16string> expected_warnings = {
        u"fixture.ini:4: settings entry should follow a section.\n",
        u"fixture.ini:10: illegal section name.\n",
        u"fixture.ini:12: section name to long.\n",
        u"fixture.ini:13: illegal key name.\n",
        u"fixture.ini:14: key name to long.\n",
        u"fixture.ini:15: expected FX_C('=') to follow key.\n",
        u"fixture.ini:16: illegal key name.\n",
        u"fixture.ini:17: error parsing value.\n",
        u"fixture.ini:18: error parsing value.\n",
        u"fixture.ini:19: error parsing value.\n",
    };
    EXPECT_EQ(warnings(), expected_warnings);

    // Drops the fixture's warnings, so that the check at the end speaks only for the write and the
    // second read.
    reports.clear();
    ASSERT_TRUE(settings.writeFile(u"written.ini"));
    FXSettings again;
    ASSERT_TRUE(again.readFile(u"written.ini", 1));
    EXPECT_EQ(entries_of(again), expected);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, WriterWritesOnlyTheUsersValuesWithCrLf)
{
    write_file("machine.ini", "[S]\r\nk=v\r\n");
    FXSettings settings;
    // Priority 0 marks these entries as not the user's own, so the save below succeeds but
    // produces an empty file.
    ASSERT_TRUE(settings.readFile(u"machine.ini", 0));
    ASSERT_TRUE(settings.writeFile(u"none.ini"));
    EXPECT_EQ(read_file("none.ini"), "");

    EXPECT_TRUE(settings.writeStringEntry(u"T", u"key", u"two words"));
    EXPECT_TRUE(settings.isModified());
    ASSERT_TRUE(settings.writeFile(u"one.ini"));
    // Section S is still left out. The value is quoted because of its blank, and an empty line
    // closes the section.
    EXPECT_EQ(read_file("one.ini"), "[T]\r\nkey=\"two words\"\r\n\r\n");
}

TEST_F(Settings, ValuesOfEveryUnitTheSyntaxCarriesComeBack)
{
    const std::u16string values[] = {
        u"plain", u"a blank", u"\"quoted\"", u"back\\slash", u"\a\b\t\n\v\f\r", u"del\x7f", u"\x01\x1f",
        u"\u0080\u00e9\u00ff", u"",
    };
    FXSettings settings;
    // The index is cast to int because %d takes an int from the variable arguments, and size_t may
    // be wider.
    for (size_t i = 0; i < std::size(values); ++i)
        settings.writeStringEntry(u"Values", FXWString::formatted(u"v%d", int(i)), FXWString(values[i].c_str()));
    // U+20AC does not fit in one byte, so the entry is skipped with a warning, yet the save as a
    // whole still returns true.
    settings.writeStringEntry(u"Values", u"euro", u"\u20ac");
    ASSERT_TRUE(settings.writeFile(u"values.ini"));
    EXPECT_EQ(warnings(), std::vector<std::u16string> {
                              u"values.ini: entry euro of section Values cannot be written in a settings file.\n" });

    FXSettings again;
    ASSERT_TRUE(again.readFile(u"values.ini", 1));
    for (size_t i = 0; i < std::size(values); ++i) {
        // With a null default, a missing entry can be told from the stored empty value, v8. The
        // ASSERT that follows also keeps a null pointer from reaching the string constructor.
        const char16_t* value = again.readStringEntry(u"Values", FXWString::formatted(u"v%d", int(i)), nullptr);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(std::u16string(value), values[i]) << i;
    }
    EXPECT_EQ(again.readStringEntry(u"Values", u"euro", u"absent"), std::u16string(u"absent"));
}

// Long, escaped and raw Latin-1 values: what is read back is what was
// written, or the entry was warned about and left out; the reader cuts lines
// at 1999 units, so a longer line would come back cut or plant an entry.
TEST_F(Settings, LongValuesComeBackWholeOrAreWarnedAboutAndLeftOut)
{
    // The blank forces quotes, so the line starts with "planted=" and a quote, 9 units. With the
    // 1990 units of "x" that makes 1999, exactly where the reader cuts, and the next piece would
    // begin with " admin=yes" and pass for an entry of its own.
    const std::u16string planted = std::u16string(1990, u'x') + u" admin=yes";
    // What counts is the length of the written line, not of the value. For "fewer" it is 6 + 2
    // quotes + 400 * 4 + 1 = 1609 units and for "quotes" 7 + 2 + 900 * 2 + 1 = 1810, both within
    // 1999; "longer" comes to 7 + 1992 + 1 = 2000 and misses by one.
    struct {
        const char16_t* key;
        std::u16string value;
        bool fits;
    } cases[] = {
        { u"longest", std::u16string(1999 - 9, u'a'), true },          // "longest=" and the line feed make 1999
        { u"longer", std::u16string(1999 - 8 + 1, u'a'), false },
        { u"letters", std::u16string(2100, u'b'), false },
        { u"escaped", std::u16string(600, u'\u00e9'), false },             // each written as four units
        { u"fewer", std::u16string(400, u'\u00e9'), true },
        { u"quotes", std::u16string(900, u'"'), true },                     // each written as two units
        { u"planted", planted, false },
        { u"mixed", u"caf\u00e9 \"\\\t\u00ff end", true },
    };
    FXSettings settings;
    for (auto& c : cases)
        settings.writeStringEntry(u"Long", c.key, c.value.c_str());
    // Leaving entries out does not make the save fail; the warnings are the only sign of it.
    ASSERT_TRUE(settings.writeFile(u"long.ini"));

    // The warnings come in the dictionary's order.
    std::vector<std::u16string> expected_warnings;
    contents expected;
    FXStringDict* section = settings.find(u"Long");
    // Walks the dictionary that was saved and finds the table row of each key, which builds the
    // expected warnings in the order the writer met the entries.
    for (int32_t e = section->first(); e < section->size(); e = section->next(e)) {
        std::u16string key = section->key(e);
        for (auto& c : cases) {
            if (key != c.key)
                continue;
            if (c.fits)
                expected[{ u"Long", key }] = { c.value, 1 };
            else
                expected_warnings.push_back(u"long.ini: entry " + key + u" of section Long cannot be written in a settings file.\n");
        }
    }
    EXPECT_EQ(warnings(), expected_warnings);

    reports.clear();
    FXSettings again;
    ASSERT_TRUE(again.readFile(u"long.ini", 1));
    EXPECT_EQ(entries_of(again), expected);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, AFailedSaveLeavesTheOldFileInPlace)
{
    FXSettings settings;
    settings.writeStringEntry(u"S", u"key", u"old");
    ASSERT_TRUE(settings.writeFile(u"kept.ini"));
    const std::string old = read_file("kept.ini");

    settings.writeStringEntry(u"S", u"key", u"new");
    // Makes each write fail as the system would: nothing written, an error code set and 0
    // returned. The lambda captures nothing, so it can serve as a plain function pointer.
    win32_file::set_write_function([](void*, const void*, uint32_t, uint32_t* written) {
        *written = 0;
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    });
    bool saved = settings.writeFile(u"kept.ini");
    // The hook is set on the class and not on one file, so it has to be removed before anything
    // else is written.
    win32_file::set_write_function(nullptr);
    EXPECT_FALSE(saved);
    // The old contents must survive byte for byte, which rules out truncating the file before the
    // new text has been written.
    EXPECT_EQ(read_file("kept.ini"), old);
    EXPECT_EQ(GetFileAttributesA("kept.ini.new"), INVALID_FILE_ATTRIBUTES) << "nothing left beside it";

    // The failed save did not lose the new value: the same object can be saved again, and then no
    // leftover with the suffix .old may remain either.
    ASSERT_TRUE(settings.writeFile(u"kept.ini"));
    EXPECT_EQ(read_file("kept.ini"), "[S]\r\nkey=new\r\n\r\n");
    EXPECT_EQ(GetFileAttributesA("kept.ini.old"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Settings, NumbersAreReadAsTheirPrefixSays)
{
    // "0xFFFFFFFF" gives the same 32 bits in both columns, -1 when signed, while a decimal beyond
    // the range stops at the limit of each type. "0x" alone gives 0 but "0xzz" gives the default,
    // although the hexadecimal scanner by itself reads a 0 from the latter.
    struct number_case {
        const char16_t* text;
        int32_t integer;
        uint32_t unsigned_value;
    };
    // The default is 99 for both.
    const number_case cases[] = {
        { u"0x1F", 31, 31 }, { u"0X1f", 31, 31 }, { u"-5", -5, 4294967291u }, { u"abc", 99, 99 },
        { u"0x", 0, 0 }, { u"0xzz", 99, 99 }, { u" 7", 7, 7 }, { u"12abc", 12, 12 },
        { u"0xFFFFFFFF", -1, 0xFFFFFFFFu }, { u"99999999999", 2147483647, 4294967295u },
    };
    FXSettings settings;
    for (const number_case& c : cases) {
        // Each row overwrites the same key, so both accessors read the text just stored.
        settings.writeStringEntry(u"N", u"k", c.text);
        EXPECT_EQ(settings.readIntEntry(u"N", u"k", 99), c.integer) << narrow(c.text);
        EXPECT_EQ(settings.readUnsignedEntry(u"N", u"k", 99), c.unsigned_value) << narrow(c.text);
    }
    EXPECT_EQ(settings.readIntEntry(u"N", u"absent", 99), 99);
    EXPECT_EQ(settings.readIntEntry(u"Absent", u"k", 99), 99);

    settings.writeUnsignedEntry(u"N", u"largest", 4294967295u);
    EXPECT_EQ(std::u16string(settings.readStringEntry(u"N", u"largest", nullptr)), u"4294967295");
    // The default is 0 here, so falling back to it could not pass for the stored maximum.
    EXPECT_EQ(settings.readUnsignedEntry(u"N", u"largest", 0), 4294967295u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, ColoursAreReadByNameOrHexadecimalForm)
{
    FXSettings settings;
    settings.writeStringEntry(u"C", u"named", u"Red");
    settings.writeStringEntry(u"C", u"hex", u"#00FF00");
    settings.writeStringEntry(u"C", u"unknown", u"no such colour");
    // Red sits in the low byte and the high byte is 0xFF, so red is 0xFF0000FF. The default 7 is
    // used only for an absent entry; a name that is not known gives 0.
    EXPECT_EQ(settings.readColorEntry(u"C", u"named", 7), 0xFF0000FFu);
    EXPECT_EQ(settings.readColorEntry(u"C", u"hex", 7), 0xFF00FF00u);
    EXPECT_EQ(settings.readColorEntry(u"C", u"unknown", 7), 0u);
    EXPECT_EQ(settings.readColorEntry(u"C", u"absent", 7), 7u);
}

TEST_F(Settings, ReadsMarkNothingModifiedAndAMissingFileIsFalse)
{
    FXSettings settings;
    EXPECT_FALSE(settings.readFile(u"no such file.ini", 1));
    // Neither the section nor the key exists. Asking for them returns the defaults and must not
    // mark the object modified.
    settings.readStringEntry(u"S", u"k", u"d");
    settings.readIntEntry(u"S", u"k", 1);
    EXPECT_FALSE(settings.isModified());
    settings.writeUnsignedEntry(u"S", u"k", 5);
    EXPECT_TRUE(settings.isModified());
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, EmptyArgumentsAreReportedByTheAccessor)
{
    FXSettings settings;
    settings.readIntEntry(u"", u"k", 0);
    // An empty name counts as a missing argument. Section S does not exist here, and this call
    // adds one report only, the accessor's own, which makes three in all.
    settings.readStringEntry(u"S", u"", nullptr);
    // The accessor reports, then goes on to the dictionary, which reports too.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].kind, report_kind::error);
    EXPECT_EQ(reports[0].text, u"FXSettings::readIntEntry: NULL section argument.\n");
    EXPECT_EQ(reports[1].text, u"FXDict::find: NULL key argument.\n");
    EXPECT_EQ(reports[2].text, u"FXSettings::readStringEntry: NULL key argument.\n");
}
