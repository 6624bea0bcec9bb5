/*
 * Checks a UTF-16 string class built on ICU, its printf-style formatting, its number reading and
 * writing, and the conversions between UTF-16 and byte code pages. A global environment sets up
 * the text services before the first test and takes them down after the last, so the number tests
 * can rely on en_US grouping and decimal signs. Larger tests walk a table of inputs and expected
 * results and print the failing row's text. Tests of bounded output fill the buffer with 0x55
 * beforehand, so that a missing terminator or a byte written too far shows up.
 */
#include "foundation/FXWString.h"
#include "foundation/code_pages.h"
#include "foundation/fxmemory.h"
#include "foundation/text_services.h"
#include "foundation/wide_format.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <string>

namespace {

// Every test reads numbers in the locale the catalogue names.
class text_services_environment : public ::testing::Environment {
public:
    // A fatal failure here makes GoogleTest skip the tests, so none runs without its locale.
    void SetUp() override { ASSERT_TRUE(fxinittextservices("en_US")); }
    void TearDown() override { fxdonetextservices(); }
};

// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest owns the environment and deletes it, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new text_services_environment);

std::string utf8(const icu::UnicodeString& text)
{
    // ICU appends to the string it is given and returns a reference to it; returning by value
    // copies the text out before the local goes away.
    std::string result;
    return text.toUTF8String(result);
}

}

TEST(FXWString, ConstructorsCopyTheirText)
{
    EXPECT_TRUE(FXWString().isEmpty());
    // The cast selects the constructor taking a text pointer, for which null means an empty
    // string.
    EXPECT_TRUE(FXWString(static_cast<const char16_t*>(nullptr)).isEmpty());
    EXPECT_EQ(FXWString(u"abc"), icu::UnicodeString(u"abc"));
    EXPECT_EQ(FXWString(u"abcdef", 3), icu::UnicodeString(u"abc"));
    EXPECT_EQ(FXWString(u'x', 3), icu::UnicodeString(u"xxx"));
    FXWString original(u"copy");
    FXWString copy(original);
    // Changing the original after copying shows that the copy does not follow later edits.
    original.append(u'!');
    EXPECT_EQ(copy, icu::UnicodeString(u"copy"));
}

TEST(FXWString, FillReplacesTheContents)
{
    FXWString text(u"something");
    text.fill(u'-', 4);
    EXPECT_EQ(text, icu::UnicodeString(u"----"));
    text.fill(u'-', 0);
    EXPECT_TRUE(text.isEmpty());
}

TEST(FXWString, IndexOfFromThePositionOn)
{
    // The commas stand at 1 and 3. A search from 2 finds 3, one from 4 finds nothing, a negative
    // start counts as 0, and a start at or past the length of 5 gives -1 instead of reading beyond
    // the text.
    FXWString text(u"a,b,c");
    struct {
        int32_t from;
        int32_t expected;
    } cases[] = { { -5, 1 }, { 0, 1 }, { 2, 3 }, { 4, -1 }, { 5, -1 }, { 9, -1 } };
    for (auto& c : cases)
        EXPECT_EQ(text.indexOf(u',', c.from), c.expected) << "from " << c.from;
}

TEST(FXWString, FieldsBetweenDelimiters)
{
    // Fields count from 0, and one past the last delimiter is empty. Without any delimiter the
    // whole text is field 0. The second form drops each ampersand by itself, so "a&&b" becomes
    // "ab" and no pair is kept as an escaped ampersand.
    struct {
        const char16_t* text;
        int32_t n;
        const char16_t* field;
        const char16_t* without_ampersand;
    } cases[] = {
        { u"one\ttwo\tthree", 0, u"one", u"one" },
        { u"one\ttwo\tthree", 1, u"two", u"two" },
        { u"one\ttwo\tthree", 2, u"three", u"three" },
        { u"one\ttwo\tthree", 3, u"", u"" },
        { u"no tab", 0, u"no tab", u"no tab" },
        { u"no tab", 1, u"", u"" },
        { u"&Next >\tGo to the next page", 0, u"&Next >", u"Next >" },
        { u"a&&b", 0, u"a&&b", u"ab" },
        { u"\tafter", 0, u"", u"" },
        { u"\tafter", 1, u"after", u"after" },
    };
    for (auto& c : cases) {
        FXWString text(c.text);
        EXPECT_EQ(text.field(c.n, u'\t'), FXWString(c.field)) << utf8(text) << " field " << c.n;
        EXPECT_EQ(text.fieldWithout(c.n, u'\t', u'&'), FXWString(c.without_ampersand)) << utf8(text) << " field " << c.n;
    }
}

TEST(FXWString, ConcatenationsGiveNewStrings)
{
    FXWString a(u"ab");
    FXWString b(u"cd");
    EXPECT_EQ(a + b, icu::UnicodeString(u"abcd"));
    EXPECT_EQ(a + u"xy", icu::UnicodeString(u"abxy"));
    EXPECT_EQ(u"xy" + a, icu::UnicodeString(u"xyab"));
    // The operand must still be "ab" after three concatenations, so none of them may append in
    // place.
    EXPECT_EQ(a, icu::UnicodeString(u"ab"));
}

TEST(FXWString, FormatsTheConversionsTheToolkitUses)
{
    const char16_t* null_text = nullptr;
    // The less plain rows: %hd and %hhu narrow their argument, 70000 - 65536 = 4464 and 300 - 256
    // = 44. A star takes its width or precision from the arguments, and a negative width means
    // left-justified, so -4 pads 7 on the right. %s takes UTF-16 text, %S and %hs narrow text. %n,
    // an unknown %y and a lone % at the end are copied as text and use up no argument, which is
    // why the %s after %n still gets "next".
    struct {
        FXWString result;
        const char16_t* expected;
    } cases[] = {
        { FXWString::formatted(u"%s::create: unable to create window. Code=%d\n", u"FXWindow", 1400),
            u"FXWindow::create: unable to create window. Code=1400\n" },
        { FXWString::formatted(u"[%s]", u"\u00e9\u0141\u4e2d"), u"[\u00e9\u0141\u4e2d]" },
        { FXWString::formatted(u"[%-6s|%6s|%.2s]", u"ab", u"cd", u"efgh"), u"[ab    |    cd|ef]" },
        { FXWString::formatted(u"%s", null_text), u"(null)" },
        { FXWString::formatted(u"%d %i %u", -42, 7, 4000000000u), u"-42 7 4000000000" },
        { FXWString::formatted(u"%x %X %08x %#o", 0xbeefu, 0xbeefu, 0x1fu, 8u), u"beef BEEF 0000001f 010" },
        { FXWString::formatted(u"%ld %lld %I64d %zu", -5L, -6LL, 1LL << 40, size_t(9)), u"-5 -6 1099511627776 9" },
        { FXWString::formatted(u"%hd %hhu", 70000, 300), u"4464 44" },
        { FXWString::formatted(u"%5.2f|%-8.3e|%g", 3.14159, 1234.5, 0.5), u" 3.14|1.234e+03|0.5" },
        { FXWString::formatted(u"%.*f|%*d|%-*d|", 3, 2.5, 4, 7, -4, 7), u"2.500|   7|7   |" },
        { FXWString::formatted(u"%c%c%lc", u'\u0141', 'x', u'y'), u"\u0141xy" },
        { FXWString::formatted(u"100%% %S %hs %C", "narrow", "text", 'z'), u"100% narrow text z" },
        { FXWString::formatted(u"%n%s %5n %", u"next"), u"%nnext %5n %" },
        { FXWString::formatted(u"%y %ls", u"wide"), u"%y wide" },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.result, FXWString(c.expected)) << utf8(c.result);
}

TEST(FXWString, FormattingKeeps32766Units)
{
    FXWString long_text(u'w', 40000);
    // %s reads up to a zero, so the text is passed through the buffer that is sure to end in one.
    FXWString result = FXWString::formatted(u"%s", long_text.getTerminatedBuffer());
    EXPECT_EQ(result.length(), 32766);
    EXPECT_EQ(result, FXWString(u'w', 32766));

    // Padding counts towards the limit as well: the width alone asks for 40000 units, so the
    // result is cut before the digit and the bar.
    FXWString wide = FXWString::formatted(u"%40000d|", 1);
    EXPECT_EQ(wide.length(), 32766);
}

TEST(FXWString, FormatIntoABufferCutsAtItsCapacity)
{
    char16_t buffer[8];
    std::memset(buffer, 0x55, sizeof buffer);
    // fxvformatinto takes a va_list, so this variadic lambda gathers the arguments and ends the
    // list before returning.
    auto format = [&](const char16_t* pattern, ...) {
        va_list args;
        va_start(args, pattern);
        int32_t length = fxvformatinto(buffer, 8, pattern, args);
        va_end(args);
        return length;
    };
    // The whole text "abcdef-12345" has 12 units. The capacity of 8 includes the terminating zero,
    // so 7 are kept, and the return value is the length written, not the length wanted.
    EXPECT_EQ(format(u"%s-%d", u"abcdef", 12345), 7);
    EXPECT_EQ(FXWString(buffer), FXWString(u"abcdef-"));
    // A null pattern gives length 0 and still terminates the buffer, which held "abcdef-" until
    // now.
    EXPECT_EQ(format(nullptr), 0);
    EXPECT_EQ(buffer[0], 0);
}

TEST(FXWString, FormatCheckCatalogueTexts)
{
    // The conversions string lists what the arguments must be, in order: a star for each width or
    // precision taken from them, then the conversion with its length modifier. Flags and literal
    // digits do not count, so %5.2f is "f", and %% adds nothing. Too many, too few or different
    // conversions fail, as do %n and an unfinished %; %ls is not the same as "s".
    struct {
        const char16_t* format;
        const char* conversions;
        bool matches;
    } cases[] = {
        { u"Copying file: %s", "s", true },
        { u"No conversion at all", "", true },
        { u"100%% of %s", "s", true },
        { u"%s of %5.2f", "sf", true },
        { u"%-*ld items", "*ld", true },
        { u"%.*s", "*s", true },
        { u"Copying file: %d", "s", false },
        { u"Copying file: %s %s", "s", false },
        { u"Copying file:", "s", false },
        { u"Copying %n file: %s", "s", false },
        { u"Copying file: %s %", "s", false },
        { u"Copying file: %ls", "s", false },
    };
    for (auto& c : cases)
        EXPECT_EQ(fxformatmatches(c.format, c.conversions), c.matches) << utf8(FXWString(c.format));
}

TEST(FXWString, CheckedFormatShowsAMismatchedTextAsItStands)
{
    FXWString text;
    text.formatChecked(u"Copying file: %s", "s", u"loadkit.sys");
    EXPECT_EQ(text, FXWString(u"Copying file: loadkit.sys"));
    // This pattern asks for three arguments where one is passed. Showing it unformatted keeps the
    // formatter from reading arguments that are not there.
    text.formatChecked(u"Copying file: %d%s%s", "s", u"loadkit.sys");
    EXPECT_EQ(text, FXWString(u"Copying file: %d%s%s"));
}

TEST(FXWString, NumbersInTheDefaultLocale)
{
    EXPECT_EQ(FXWString::fromInteger(-1234567), FXWString(u"-1,234,567"));
    EXPECT_EQ(FXWString::fromInteger(0), FXWString(u"0"));
    EXPECT_EQ(FXWString::fromReal(3.14159265, 2, 0), FXWString(u"3.14"));
    // The digit count includes the digit before the point when the last argument is 1, but not
    // when it is 2: counts of 3 and 2 both give 1.23E+03.
    EXPECT_EQ(FXWString::fromReal(1234.5, 3, 1), FXWString(u"1.23E+03"));
    EXPECT_EQ(FXWString::fromReal(1234.5, 2, 2), FXWString(u"1.23E+03"));
    EXPECT_EQ(FXWString::fromReal(0.5, 1, 7), FXWString(u"0.5"));

    // Reading stops at the first character that is no part of a number, so "12abc" is 12, and text
    // without a leading number is 0. Commas are accepted as grouping. The integer form cuts
    // towards zero, -2.5 to -2, and holds at INT32_MAX when the value is too large.
    struct {
        const char16_t* text;
        int32_t integer;
        double real;
    } cases[] = {
        { u"42", 42, 42.0 },
        { u"-17", -17, -17.0 },
        { u"12abc", 12, 12.0 },
        { u"1,234,567", 1234567, 1234567.0 },
        { u"2.5", 2, 2.5 },
        { u"-2.5", -2, -2.5 },
        { u"99999999999", INT32_MAX, 99999999999.0 },
        { u"abc", 0, 0.0 },
        { u"", 0, 0.0 },
    };
    for (auto& c : cases) {
        FXWString text(c.text);
        EXPECT_EQ(text.toInteger(), c.integer) << utf8(text);
        EXPECT_DOUBLE_EQ(text.toReal(), c.real) << utf8(text);
    }
}

TEST(FXWString, FoldedComparison)
{
    // The result must be exactly -1, 0 or 1. "blue" comes before "Green" only because case is
    // folded first; by code unit the capital G would come first. A text that is the beginning of
    // the other sorts before it.
    struct {
        const char16_t* a;
        const char16_t* b;
        int expected;
    } cases[] = {
        { u"AliceBlue", u"aliceblue", 0 },
        { u"RED", u"red", 0 },
        { u"blue", u"Green", -1 },
        { u"Green", u"blue", 1 },
        { u"Gray", u"Gray50", -1 },
        { u"\u0141ódź", u"\u0142ÓDŹ", 0 },
        { u"", u"a", -1 },
    };
    for (auto& c : cases)
        EXPECT_EQ(fxcomparefolded(c.a, c.b), c.expected) << utf8(FXWString(c.a)) << " : " << utf8(FXWString(c.b));
}

TEST(CodePages, DefaultIsTheAnsiCodePage)
{
    EXPECT_STREQ(fxdefaultcodepagename(), "windows-1252");
    char narrow[8] = {};
    EXPECT_EQ(fxwidetonarrow(narrow, 3, u"\u00e9\u20ac!"), 3);
    // The capacity of 3 leaves no room for a zero, so the string is built from the count.
    EXPECT_EQ(std::string(narrow, 3), "\xe9\x80!");
    char16_t wide[8] = {};
    EXPECT_EQ(fxnarrowtowide(wide, 3, "\xe9\x80!"), 3);
    EXPECT_EQ(FXWString(wide, 3), FXWString(u"\u00e9\u20ac!"));
}

TEST(CodePages, AWindowsCodePageOpensTheWindowsTableWhereICUHasOne)
{
    // The last two rows are the exceptions: 1361 falls back to the "cp" name, and 65001 gets the
    // name UTF-8.
    struct {
        uint32_t codepage;
        const char* name;
    } cases[] = {
        { 949, "windows-949" },
        { 950, "windows-950" },
        { 936, "windows-936" },
        { 874, "windows-874" },
        { 932, "windows-932" },
        { 1250, "windows-1250" },
        { 1361, "cp1361" },
        { 65001, "UTF-8" },
    };
    for (auto& c : cases) {
        char name[24];
        fxcodepagename(c.codepage, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.codepage;
    }
    // The Korean Windows table keeps the backslash a backslash.
    char ansi[8] = {};
    EXPECT_EQ(fxwidetonarrow(ansi, 4, u"C:\\x", "windows-949"), 4);
    EXPECT_EQ(std::string(ansi, 4), "C:\\x");
}

TEST(CodePages, BoundedConversionsEndBetweenWholeCharacters)
{
    // Under 932 "a" is 61, U+65E5 93 FA, U+672C 96 7B and "b" 62.
    struct {
        const char16_t* text;
        int32_t n;
        const char* bytes;
    } cases[] = {
        { u"\u65e5\u672c", 1, "" },
        { u"\u65e5\u672c", 2, "\x93\xfa" },
        { u"a\u65e5", 2, "a" },
        { u"a\u65e5\u672c", 3, "a\x93\xfa" },
        { u"a\u65e5b", 3, "a\x93\xfa" },
        { u"ab\u65e5", 3, "ab" },
        { u"abc", 3, "abc" },
    };
    for (auto& c : cases) {
        char out[8];
        std::memset(out, 0x55, sizeof out);
        int32_t written = fxwidetonarrow(out, c.n, c.text, "windows-932");
        EXPECT_EQ(std::string(out, std::max(written, 0)), c.bytes) << utf8(FXWString(c.text)) << " in " << c.n;
        // The byte right after the result must keep its fill, so neither half a character nor a
        // terminating zero may be written there.
        EXPECT_EQ(out[std::max(written, 0)], '\x55') << "nothing written past the whole characters";
    }
}

TEST(CodePages, ExtractWritesCapacityBytesAndAZero)
{
    FXWString text(u'\u00e9', 300);
    char buffer[300];
    std::memset(buffer, 0x55, sizeof buffer);
    // The capacity does not include the zero: 256 bytes go to 0 to 255 and the zero to 256, so a
    // caller's buffer needs one byte more than it passes.
    EXPECT_EQ(text.extract(buffer, 256), 256);
    EXPECT_EQ(buffer[255], '\xe9');
    EXPECT_EQ(buffer[256], 0);
    EXPECT_EQ(buffer[257], 0x55);

    char whole[8];
    EXPECT_EQ(FXWString(u"caf\u00e9").extract(whole), 4);
    EXPECT_STREQ(whole, "caf\xe9");
    // Given an array, extract keeps the last of its 8 bytes for the zero, leaving 7 for text.
    EXPECT_EQ(FXWString(u"too long for it").extract(whole), 7);
    EXPECT_STREQ(whole, "too lon");
}

TEST(CodePages, NamedCodePagesRoundTrip)
{
    // Some byte strings are split in two because a hex escape takes in every hex digit after it:
    // "\xfc" followed directly by "ber" would read the b as part of the escape.
    struct {
        const char* codepage;
        const char16_t* text;
        const char* bytes;
    } cases[] = {
        { "cp1252", u"Caf\u00e9 \u00fcber \u20ac5", "Caf\xe9 \xfc" "ber \x80" "5" },
        { "cp1250", u"\u0141\u00f3d\u017a \u010c", "\xa3\xf3" "d\x9f \xc8" },
        { "cp437", u"\u00c7\u00fc\u2591\u03c0", "\x80\x81\xb0\xe3" },
        { "cp932", u"\u65e5\u672c abc", "\x93\xfa\x96\x7b abc" },
        { "cp1250", u"\u0141", "\xa3" },
    };
    for (auto& c : cases) {
        char* narrow = nullptr;
        ASSERT_TRUE(fxwidetonarrowcopy(&narrow, c.text, c.codepage)) << c.codepage;
        EXPECT_STREQ(narrow, c.bytes) << c.codepage;

        int32_t bytes = static_cast<int32_t>(std::strlen(c.bytes));
        char16_t wide[64] = {};
        int32_t units = fxnarrowtowide(wide, bytes, narrow, c.codepage);
        // The returned count gives the length, as bytes and units can differ: the cp932 row has 8
        // bytes but 6 units.
        EXPECT_EQ(FXWString(wide, units), FXWString(c.text)) << c.codepage;
        fxrelease(&narrow);
    }
}

TEST(CodePages, CopySizesForMultiByteCodePages)
{
    // Three units need six bytes in a double-byte code page.
    char* narrow = nullptr;
    ASSERT_TRUE(fxwidetonarrowcopy(&narrow, u"\u65e5\u672c\u8a9e", "cp932"));
    EXPECT_EQ(std::strlen(narrow), 6u);
    fxrelease(&narrow);

    // Without a code page name the conversion uses the default one, where U+00EF is the single
    // byte EF.
    ASSERT_TRUE(fxwidetonarrowcopy(&narrow, u"na\u00efve"));
    EXPECT_STREQ(narrow, "na\xefve");
    fxrelease(&narrow);
}

TEST(CodePages, UnknownCodePageConvertsNothing)
{
    char* narrow = nullptr;
    // On an unknown code page the call reports failure but still hands back an allocated empty
    // string, which the caller has to release.
    EXPECT_FALSE(fxwidetonarrowcopy(&narrow, u"text", "no-such-code-page"));
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow, "");
    fxrelease(&narrow);

    char buffer[4] = { 'x', 'x', 'x', 'x' };
    // The bounded form returns 0 here and leaves the buffer as it was, without even a terminating
    // zero.
    EXPECT_EQ(fxwidetonarrow(buffer, 4, u"text", "no-such-code-page"), 0);
    EXPECT_EQ(buffer[0], 'x');
    // A later conversion through a known page works again.
    EXPECT_EQ(fxwidetonarrow(buffer, 4, u"text", "cp437"), 4);

    // A null text also fails, but the pointer ends up null, unlike the empty string above, so
    // there is nothing to release.
    EXPECT_FALSE(fxwidetonarrowcopy(&narrow, nullptr));
    EXPECT_EQ(narrow, nullptr);
}

TEST(TextServices, SetUpAgainAndTearDown)
{
    // The environment has already set the services up, so this checks that a second call succeeds.
    EXPECT_TRUE(fxinittextservices("en_US"));
    EXPECT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    fxdonetextservices();
    // The services have to be up again when this test ends, for tests that run after it and for
    // the environment's own teardown.
    EXPECT_TRUE(fxinittextservices("en_US"));
}
