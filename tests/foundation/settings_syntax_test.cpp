/*
 * Checks the free functions that turn the bytes of a settings file into text, cut the text into
 * lines, classify a line, and scan or quote a value. Most tests walk a table of inputs beside the
 * results expected of them. The functions share no state: whether a line stands inside a section
 * is passed in by the caller, as the in_section column shows. Reading and writing are tested as a
 * pair, since whatever the quoting side produces has to parse back to the same value.
 */
#include "foundation/settings_syntax.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

namespace {

// One line with the section state it is parsed in and the whole result expected. Ignored and
// rejected rows expect both name and value empty, so a refused line may not leave a half-parsed
// name behind.
struct line_case {
    const char16_t* line;
    bool in_section;
    settings_line::kind_t kind;
    settings_problem problem;
    const char16_t* name;
    const char16_t* value;
};

}

TEST(SettingsSyntax, LinesAreClassifiedByTheirRules)
{
    using enum settings_problem;
    // The lengths sit at the limits: a section name of 200 units passes and one of 201 fails. The
    // accepted key has 198 units plus a blank, so 199 units precede its equals sign, while 200 are
    // refused.
    const std::u16string long_section = u"[" + std::u16string(201, u's') + u"]\n";
    const std::u16string longest_section = u"[" + std::u16string(200, u's') + u"]\n";
    const std::u16string long_key = std::u16string(200, u'k') + u"=v\n";
    const std::u16string longest_key = std::u16string(198, u'k') + u" =v\n";
    // Skips the bracket and takes the 200 name units. The table stores bare pointers into these
    // strings, so they must be named locals that outlive it.
    const std::u16string section_200 = longest_section.substr(1, 200);
    const std::u16string key_198 = longest_key.substr(0, 198);
    const line_case cases[] = {
        { u"\n", false, settings_line::ignored, none, u"", u"" },
        { u"  \t# comment\n", true, settings_line::ignored, none, u"", u"" },
        { u"; comment\n", true, settings_line::ignored, none, u"", u"" },
        { u" [Main Section-1._x] trailing\n", false, settings_line::section, none, u"Main Section-1._x", u"" },
        { u"[Last", false, settings_line::section, none, u"Last", u"" },
        { u"[Last\n", false, settings_line::rejected, illegal_section_name, u"", u"" },
        { u"[a/b]\n", false, settings_line::rejected, illegal_section_name, u"", u"" },
        { u"[]\n", false, settings_line::rejected, illegal_section_name, u"", u"" },
        { long_section.c_str(), false, settings_line::rejected, section_name_too_long, u"", u"" },
        { longest_section.c_str(), false, settings_line::section, none, section_200.c_str(), u"" },
        { u"key=v\n", false, settings_line::rejected, entry_outside_section, u"", u"" },
        { u"size = 12\n", true, settings_line::entry, none, u"size", u"12" },
        { u"size = 12 13\n", true, settings_line::entry, none, u"size", u"12" },
        { u"a.b/c:d\\e_f-g =\t x\n", true, settings_line::entry, none, u"a.b/c:d\\e_f-g", u"x" },
        { u"empty=\n", true, settings_line::entry, none, u"empty", u"" },
        { u"k!=v\n", true, settings_line::rejected, illegal_key_name, u"", u"" },
        { u"=v\n", true, settings_line::rejected, illegal_key_name, u"", u"" },
        { u"   =v\n", true, settings_line::rejected, illegal_key_name, u"", u"" },
        { long_key.c_str(), true, settings_line::rejected, key_name_too_long, u"", u"" },
        { longest_key.c_str(), true, settings_line::entry, none, key_198.c_str(), u"v" },
        { u"key value\n", true, settings_line::rejected, missing_equals, u"", u"" },
        { u"key", true, settings_line::rejected, missing_equals, u"", u"" },
        { u"q=\"\\t\\x41\\\"\\\\\" rest\n", true, settings_line::entry, none, u"q", u"\tA\"\\" },
        { u"q=\"open\n", true, settings_line::rejected, bad_value, u"", u"" },
        { u"q=\"lone\\", true, settings_line::rejected, bad_value, u"", u"" },
        { u"q=\"\\x4", true, settings_line::rejected, bad_value, u"", u"" },
        { u"q=\"\\x4\"\n", true, settings_line::rejected, bad_value, u"", u"" },
        { u"q=\"\\xg0\"\n", true, settings_line::rejected, bad_value, u"", u"" },
    };
    for (const line_case& c : cases) {
        // Narrows the line unit by unit for the failure message; the rows are plain ASCII, so
        // nothing is lost.
        SCOPED_TRACE(testing::Message() << std::string(c.line, c.line + std::u16string_view(c.line).size()));
        settings_line line = parse_settings_line(c.line, c.in_section);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.problem, c.problem);
        EXPECT_TRUE(line.name == c.name);
        EXPECT_TRUE(line.value == c.value);
    }
}

TEST(SettingsSyntax, ClassesLookAtTheLowByteOnly)
{
    // U+0141 has the low byte of "A": a letter, so a key unit and printable;
    // U+0120 that of a blank, so white space.
    settings_line line = parse_settings_line(u"\u0141=x\u0141\u0120y\n", true);
    EXPECT_EQ(line.kind, settings_line::entry);
    EXPECT_TRUE(line.name == u"\u0141");
    // The scan stops at U+0120, so "y" is dropped, and U+0141 comes back as the full unit, not
    // reduced to "A".
    EXPECT_TRUE(line.value == u"x\u0141");
}

TEST(SettingsSyntax, LongLinesAreSplitAndCrLfIsALineFeed)
{
    // The text becomes "a", line feed, 2000 times "b", line feed, "c". A piece holds at most 1999
    // units, so the long line gives 1999 and then 2, the last "b" with its line feed.
    std::string bytes = "a\r\n" + std::string(2000, 'b') + "\r\nc";
    std::u16string text = settings_text_from_bytes(bytes.data(), bytes.size());
    settings_line_splitter splitter(text);
    std::u16string_view line;
    std::vector<size_t> lengths;
    while (splitter.next(line))
        lengths.push_back(line.size());
    EXPECT_EQ(lengths, (std::vector<size_t> { 2, 1999, 2, 1 }));
    // Writing puts a carriage return before the line feed again, which restores the 2006 original
    // bytes.
    EXPECT_EQ(settings_bytes_from_text(text), bytes);

    // Only a carriage return before a line feed goes; a lone one inside a
    // line, or last in the file, is part of the text.
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        { "a\rb\r\n\r", u"a\rb\n\r" },
        { "\r\r\n", u"\r\n" },
    };
    // In the second row the text still holds a carriage return before its line feed; writing adds
    // another one regardless, which is why "\r\r\n" survives the round trip.
    for (const auto& c : cases) {
        EXPECT_TRUE(settings_text_from_bytes(c.bytes.data(), c.bytes.size()) == c.text) << c.bytes.size();
        EXPECT_EQ(settings_bytes_from_text(c.text), c.bytes) << c.bytes.size();
    }
}

TEST(SettingsSyntax, QuotedValuesComeBackUnchanged)
{
    // The flag is the return value of quote_settings_value: false means the value could stand bare
    // and the text equals it.
    struct quote_case {
        std::u16string value;
        bool quoted;
        std::u16string text;
    };
    const quote_case cases[] = {
        { u"plain", false, u"plain" },
        { u"", false, u"" },
        { u"two words", true, u"\"two words\"" },
        { u"say \"hi\" \\ ok", true, u"\"say \\\"hi\\\" \\\\ ok\"" },
        { u"\a\b\t\n\v\f\r", true, u"\"\\a\\b\\t\\n\\v\\f\\r\"" },
        { u"\x01\x1f", true, u"\"\\x01\\x1F\"" },
        { u"del\x7f", true, u"\"del\\x7F\"" },
        { u"\u00e9\u00ff\u0080", true, u"\"\\xE9\\xFF\\x80\"" },
    };
    for (const quote_case& c : cases) {
        std::u16string text;
        EXPECT_EQ(quote_settings_value(c.value, text), c.quoted);
        EXPECT_TRUE(text == c.text);
        std::u16string value;
        // The line feed stands in for the end of the line a value has in a file; it must not
        // become part of the value.
        EXPECT_TRUE(unquote_settings_value(text + u"\n", value));
        EXPECT_TRUE(value == c.value);
    }
}

TEST(SettingsSyntax, OnlyTextsTheReaderReadsBackFit)
{
    EXPECT_TRUE(settings_text_fits(u"caf\u00e9"));
    EXPECT_FALSE(settings_text_fits(u"\u20ac"));
    EXPECT_TRUE(settings_section_name_fits(u"Main Section"));
    EXPECT_FALSE(settings_section_name_fits(u""));
    EXPECT_FALSE(settings_section_name_fits(u"a]b"));
    EXPECT_FALSE(settings_section_name_fits(std::u16string(201, u's')));
    EXPECT_TRUE(settings_key_fits(u"a b/c"));
    // These keys would be read back as something else: the first would end at its equals sign, the
    // next two would lose their outer blank, and "#a" would turn into a comment.
    EXPECT_FALSE(settings_key_fits(u"a=b"));
    EXPECT_FALSE(settings_key_fits(u" a"));
    EXPECT_FALSE(settings_key_fits(u"a "));
    EXPECT_FALSE(settings_key_fits(u"#a"));
    EXPECT_FALSE(settings_key_fits(std::u16string(200, u'k')));
    // The parser takes this unit as a key letter by its low byte, but a file byte cannot carry
    // U+0141, so the writer has to refuse it.
    EXPECT_FALSE(settings_key_fits(u"\u0141"));
}

TEST(SettingsSyntax, NumbersScanLikeTheCLibraryAndSaturate)
{
    // Leading blanks and a sign are taken and the scan ends at the first other character, so
    // "12abc" gives 12. Without a digit the scan fails and the value stays 0. The lowest value is
    // spelled as a subtraction because 2147483648 does not fit an int.
    struct decimal_case {
        const char16_t* text;
        bool read;
        int32_t value;
    };
    const decimal_case decimals[] = {
        { u"12", true, 12 }, { u" 7", true, 7 }, { u"-5", true, -5 }, { u"+3", true, 3 },
        { u"12abc", true, 12 }, { u"abc", false, 0 }, { u"-", false, 0 }, { u"", false, 0 },
        { u"2147483647", true, 2147483647 }, { u"2147483648", true, 2147483647 },
        { u"-2147483648", true, -2147483647 - 1 }, { u"-99999999999999999999", true, -2147483647 - 1 },
    };
    for (const decimal_case& c : decimals) {
        int32_t value = 0;
        EXPECT_EQ(scan_settings_decimal(c.text, value), c.read);
        EXPECT_EQ(value, c.value);
    }

    // A minus sign wraps modulo 2 to the 32nd, so "-5" gives 4294967296 - 5 = 4294967291, while
    // too large a number stops at the maximum. "0xzz" succeeds with 0, but "zz" has no digit to
    // read and fails.
    struct unsigned_case {
        const char16_t* text;
        bool hexadecimal;
        bool read;
        uint32_t value;
    };
    const unsigned_case unsigneds[] = {
        { u"4294967295", false, true, 4294967295u }, { u"4294967296", false, true, 4294967295u },
        { u"-5", false, true, 4294967291u }, { u"x", false, false, 0 },
        { u"1F", true, true, 31 }, { u"1f", true, true, 31 }, { u"0x1F", true, true, 31 },
        { u"0xzz", true, true, 0 }, { u"zz", true, false, 0 }, { u"FFFFFFFFF", true, true, 0xFFFFFFFFu },
    };
    for (const unsigned_case& c : unsigneds) {
        uint32_t value = 0;
        bool read = c.hexadecimal ? scan_settings_hexadecimal(c.text, value) : scan_settings_unsigned(c.text, value);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(value, c.value);
    }
}
