/*
 * Runs tables of UTF-16 strings through the text filter and the number readers. The filter judges
 * text that is still being typed, so unfinished numbers such as "1e" or "-" pass it. The readers
 * take the number at the front of whatever they are given and answer 0 where there is none. Rows
 * do not depend on each other, and a failing row is named by its own text.
 */
#include "widgets/number_text.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Counts UTF-16 units, not characters, so a digit outside the basic plane counts as 2.
int32_t length(const std::u16string& text)
{
    return int32_t(text.size());
}

TEST(NumberText, FiltersTakeWhatIsOnTheWayToANumber)
{
    using grammar = FXTextFilter::grammar_kind;
    // The filter's three values are whether the length limit applies, the limit itself and the
    // grammar. The last row has a limit of 5 that is switched off, so its six letters pass.
    const struct {
        std::u16string text;
        FXTextFilter filter;
        bool accepted;
    } cases[] = {
        { u"-12", { false, 0, grammar::integer_text }, true },
        { u" 7 ", { false, 0, grammar::integer_text }, true },
        { u"\t\n\v\f\r7", { false, 0, grammar::integer_text }, true },
        { u"", { false, 0, grammar::integer_text }, true },
        { u"+", { false, 0, grammar::integer_text }, true },
        { u"\u0663", { false, 0, grammar::integer_text }, true },
        // A digit outside the basic plane, as its surrogate pair.
        { u"1\U0001D7D9", { false, 0, grammar::integer_text }, true },
        { u"1.5", { false, 0, grammar::integer_text }, false },
        { u"12a", { false, 0, grammar::integer_text }, false },
        { u"1 2", { false, 0, grammar::integer_text }, false },
        { u"+-1", { false, 0, grammar::integer_text }, false },
        { u"1,234", { false, 0, grammar::integer_text }, false },
        { u"1.5e-3", { false, 0, grammar::real_text }, true },
        { u".5", { false, 0, grammar::real_text }, true },
        { u"-", { false, 0, grammar::real_text }, true },
        { u"", { false, 0, grammar::real_text }, true },
        { u"1e", { false, 0, grammar::real_text }, true },
        { u" 2.E+ ", { false, 0, grammar::real_text }, true },
        { u"1.2.3", { false, 0, grammar::real_text }, false },
        { u"1e2e3", { false, 0, grammar::real_text }, false },
        { u"e5", { false, 0, grammar::real_text }, true },
        { u"12345", { true, 5, grammar::any_text }, true },
        { u"123456", { true, 5, grammar::any_text }, false },
        { u"123456", { true, 5, grammar::integer_text }, false },
        { u"abcdef", { false, 5, grammar::any_text }, true },
    };
    for (const auto& test : cases) {
        // Cuts each 16-bit unit to a char, which is enough for a label but garbles the digits that
        // are not ASCII.
        SCOPED_TRACE(std::string(test.text.begin(), test.text.end()));
        EXPECT_EQ(test.filter.accepts(test.text.data(), length(test.text)), test.accepted);
    }
}

TEST(NumberText, ReadersTakeTheLeadingNumber)
{
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    // The integer reader stops at the first character an integer cannot contain, so "1.5e-3" gives
    // 1 and "-.25" gives 0. It saturates at the ends of int32_t instead of wrapping. An exponent
    // without digits is left unread, so "1e" is 1 to both readers.
    const struct {
        std::u16string text;
        int32_t integer;
        double real;
    } cases[] = {
        { u" +7 ", 7, 7 },
        { u"12abc", 12, 12 },
        { u"99999999999", highest, 99999999999.0 },
        { u"-99999999999999999999999", lowest, -99999999999999999999999.0 },
        { u"-2147483648", lowest, -2147483648.0 },
        { u"\u0663\u0664", 34, 34 },
        { u"", 0, 0 },
        { u"-", 0, 0 },
        { u"abc", 0, 0 },
        { u"1.5e-3", 1, 1.5e-3 },
        { u"-.25", 0, -0.25 },
        { u"1e", 1, 1 },
        { u"2.5E+2x", 2, 250 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.text.begin(), test.text.end()));
        EXPECT_EQ(fxreadinteger(test.text.data(), length(test.text)), test.integer);
        // Tolerates a few units in the last place, since decimal fractions have no exact double.
        EXPECT_DOUBLE_EQ(fxreadreal(test.text.data(), length(test.text)), test.real);
    }
}

TEST(NumberText, AHugeExponentReadsAsInfinity)
{
    // The largest double is about 1.8e308, so this overflows.
    const std::u16string text = u"1e999";
    EXPECT_TRUE(std::isinf(fxreadreal(text.data(), length(text))));
}

} // namespace
