// The text view's collation search against a naive oracle: every span of
// the text, shortest end first and then latest start, compared with the
// pattern as the sequences of their non-ignorable collation elements; long
// patterns against the oracle that takes each unit's elements on its own.
#include "tests/support/search_oracle.h"
#include "widgets/text_search.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using search_oracle::Match;
using search_oracle::oracle;
using search_oracle::searched;
using search_oracle::unitOracle;

// The root locale keeps the results independent of the machine's language settings. Callers check
// the pointer before they use it.
std::unique_ptr<icu::Collator> rootCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Collator>(icu::Collator::createInstance(icu::Locale::getRoot(), status));
}

TEST(TextSearch, FindsWhatTheOracleFinds)
{
    std::unique_ptr<icu::Collator> collator = rootCollator();
    ASSERT_TRUE(collator);
    const struct {
        const char* what;
        std::u16string text;
        std::u16string pattern;
        int32_t start;
        // With no flags the search compares at the identical strength; SEARCH_IGNORECASE lowers it
        // to primary, which drops accents as well as case.
        uint32_t flags;
        // Start and end in units of the text, the end exclusive, or -1 and -1 when nothing is
        // found. The length may differ from the pattern's: "strasse" has 7 units but matches 6,
        // because the sharp s has the primary elements of "ss", and "ab" matches 3 units around a
        // soft hyphen.
        Match expected;
    } cases[] = {
        { "ASCII", u"one two three two", u"two", 0, 0, { 4, 7 } },
        { "from a later start", u"one two three two", u"two", 5, 0, { 14, 17 } },
        { "case counts at the identical strength", u"Two two", u"two", 0, 0, { 4, 7 } },
        { "case ignored at the primary strength", u"Two two", u"two", 0, SEARCH_IGNORECASE, { 0, 3 } },
        { "accents ignored at the primary strength", u"caf\u00e9", u"cafe", 0, SEARCH_IGNORECASE, { 0, 4 } },
        { "accents count at the identical strength", u"caf\u00e9 cafe", u"cafe", 0, 0, { 5, 9 } },
        { "an ignorable unit in the text", u"xa\u00adb", u"ab", 0, 0, { 1, 4 } },
        { "an ignorable unit in the pattern", u"xab", u"a\u00adb", 0, 0, { 1, 3 } },
        { "at the very start", u"abc", u"ab", 0, 0, { 0, 2 } },
        { "at the very end", u"abc", u"bc", 0, 0, { 1, 3 } },
        { "a pattern longer than the rest", u"abcdef", u"def!", 2, 0, { -1, -1 } },
        { "an empty pattern", u"abc", u"", 0, 0, { -1, -1 } },
        { "Stra\u00dfe is six units", u"Stra\u00dfe!", u"strasse", 0, SEARCH_IGNORECASE, { 0, 6 } },
        { "backward from inside", u"ab ab ab", u"ab", 4, SEARCH_BACKWARD, { 3, 5 } },
        { "backward at a match start", u"ab ab ab", u"ab", 3, SEARCH_BACKWARD, { 3, 5 } },
        { "backward before the first", u"x ab", u"ab", 1, SEARCH_BACKWARD, { -1, -1 } },
        { "backward, wrapping", u"x ab", u"ab", 1, SEARCH_BACKWARD | SEARCH_WRAP, { 2, 4 } },
        { "forward, wrapping", u"ab x", u"ab", 1, SEARCH_WRAP, { 0, 2 } },
        { "forward without wrap", u"ab x", u"ab", 1, 0, { -1, -1 } },
        { "an expression is taken literally", u"a.c abc", u"a.c", 0, SEARCH_REGEX, { 0, 3 } },
        { "a repeated prefix", u"aaab", u"aab", 0, 0, { 1, 4 } },
        { "beyond the end", u"abc", u"c", 9, 0, { -1, -1 } },
        { "backward from before the text, wrapping", u"ab ab", u"ab", -1, SEARCH_BACKWARD | SEARCH_WRAP, { 3, 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Match expected = oracle(*collator, c.text, c.pattern, c.start, c.flags);
        // The oracle is first held against the table and the search then against the oracle, so a
        // failure tells which of the two is off.
        EXPECT_EQ(expected, c.expected) << "the oracle";
        EXPECT_EQ(searched(*collator, c.text, c.pattern, c.start, c.flags), expected);
    }
}

TEST(TextSearch, FindsEveryMatchFromTheVeryFirstUnit)
{
    std::unique_ptr<icu::Collator> collator = rootCollator();
    ASSERT_TRUE(collator);
    const struct {
        const char* what;
        std::u16string text;
        std::u16string pattern;
        uint32_t flags;
        std::vector<Match> expected;
    } cases[] = {
        { "a match at the start", u"ab ab", u"ab", 0, { { 0, 2 }, { 3, 5 } } },
        { "the whole text", u"ab", u"ab", 0, { { 0, 2 } } },
        { "a single unit at the start", u"xyx", u"x", 0, { { 0, 1 }, { 2, 3 } } },
        { "matches side by side", u"abab", u"ab", 0, { { 0, 2 }, { 2, 4 } } },
        { "a later match starts after the one before", u"aaa", u"aa", 0, { { 0, 2 } } },
        { "at the start by primary strength", u"Ab ab", u"ab", SEARCH_IGNORECASE, { { 0, 2 }, { 3, 5 } } },
        { "nothing found", u"ab", u"c", 0, {} },
    };
    for (const auto& c : cases) {
        std::vector<Match> found;
        // Hands out a pointer straight into the case's string, which outlives the search; the
        // whole text is in one piece, so the second argument is not needed.
        const search_text text = [&c](int32_t begin, int32_t) { return c.text.data() + begin; };
        // Matches come in order and do not overlap: the search goes on from the end of the last
        // one, so "aaa" holds "aa" once, while "abab" holds "ab" at 0 and at 2. The count returned
        // must equal the number of calls made.
        const int32_t count = fxfindall(*collator, text, int32_t(c.text.size()), c.pattern.data(),
            int32_t(c.pattern.size()), c.flags, [&](int32_t start, int32_t end) {
                found.push_back({ start, end });
                return true;
            });
        EXPECT_EQ(found, c.expected) << c.what;
        EXPECT_EQ(count, int32_t(c.expected.size())) << c.what;
    }
}

TEST(TextSearch, RandomTextsAgreeWithTheOracle)
{
    std::unique_ptr<icu::Collator> collator = rootCollator();
    ASSERT_TRUE(collator);
    // Exactly eight units before the terminator, which is why next(8) picks from them. They mix
    // case, an accent, an ignorable soft hyphen and a sharp s that expands to two letters.
    const char16_t alphabet[] = u"abAB \u00e9\u00ad\u00df";
    uint32_t seed = 2026;
    // A linear congruential generator that relies on uint32_t wrapping around. The result is taken
    // from the high 16 bits, as the low bits of such a generator repeat after short periods; bound
    // must not be 0.
    auto next = [&](uint32_t bound) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < 1000; ++round) {
        std::u16string text;
        std::u16string pattern;
        for (uint32_t i = 0, n = next(24); i < n; ++i)
            text += alphabet[next(8)];
        // The text may be empty but the pattern has 1 to 3 units, short enough to occur often in a
        // text of up to 23.
        for (uint32_t i = 0, n = 1 + next(3); i < n; ++i)
            pattern += alphabet[next(8)];
        // The start may equal the length, so a search from the very end is covered too.
        const int32_t start = int32_t(next(uint32_t(text.size()) + 1));
        // A value from 0 to 7 gives any mix of the three lowest flag bits.
        const uint32_t flags = next(8);
        SCOPED_TRACE("round " + std::to_string(round));
        // Units outside ASCII are shown as their number, such as <173> for the soft hyphen, which
        // would be invisible in a failure message.
        std::string shown;
        for (char16_t u : text + u"|" + pattern)
            shown += u < 128 ? std::string(1, char(u)) : "<" + std::to_string(int(u)) + ">";
        const Match expected = oracle(*collator, text, pattern, start, flags);
        EXPECT_EQ(searched(*collator, text, pattern, start, flags), expected)
            << shown << " from " << start << " flags " << flags;
        // These units collate alike in any company: the unit oracle that the
        // long patterns rely on finds the same.
        EXPECT_EQ(unitOracle(*collator, text, pattern, start, flags), expected) << shown;
    }
}

TEST(TextSearch, MatchesAcrossTheWindowsOfALongText)
{
    std::unique_ptr<icu::Collator> collator = rootCollator();
    ASSERT_TRUE(collator);
    // 16380 puts "need" before 16,384 and "le" after it, while 16384 starts the word right on that
    // edge.
    for (const size_t at : { size_t(0), size_t(16380), size_t(16384), size_t(16000), size_t(40000) }) {
        // The filler letter does not occur in "needle", so there is just one match; swapping 6
        // units for 6 keeps the length at 50,000.
        std::u16string text(50000, u'b');
        text.replace(at, 6, u"needle");
        SCOPED_TRACE("at " + std::to_string(at));
        EXPECT_EQ(searched(*collator, text, u"needle", 0, 0), (Match { int32_t(at), int32_t(at + 6) }));
        EXPECT_EQ(searched(*collator, text, u"NEEDLE", 0, SEARCH_IGNORECASE), (Match { int32_t(at), int32_t(at + 6) }));
        EXPECT_EQ(searched(*collator, text, u"needle", 49999, SEARCH_BACKWARD), (Match { int32_t(at), int32_t(at + 6) }));
        // One unit past the match's start, without SEARCH_WRAP, there is nothing left to find.
        EXPECT_EQ(searched(*collator, text, u"needle", int32_t(at) + 1, 0), (Match { -1, -1 }));
    }
}

// Patterns longer than the pieces the text is read in, cut from the text
// itself, are found where they lie, also across the edges of those pieces.
TEST(TextSearch, LongPatternsAreFoundAcrossTheWindows)
{
    std::unique_ptr<icu::Collator> collator = rootCollator();
    ASSERT_TRUE(collator);
    std::mt19937 random(2026);
    std::u16string text;
    // Random letters make it all but certain that a cut of thousands of units occurs only once, so
    // the place it was cut from is the expected answer.
    while (text.size() < 70000)
        text += char16_t(u"abcdefghij   "[std::uniform_int_distribution<int>(0, 12)(random)]);
    const struct {
        const char* what;
        size_t at;
        size_t length;
        uint32_t flags;
    } cases[] = {
        { "9,000 units across 16,384", 16000, 9000, 0 },
        { "9,000 units across 32,768, case ignored", 32000, 9000, SEARCH_IGNORECASE },
        { "13,000 units across 16,384", 12000, 13000, 0 },
        { "13,000 units across 32,768, backward", 30000, 13000, SEARCH_BACKWARD },
        { "20,000 units", 5000, 20000, 0 },
        { "20,000 units across 49,152, case ignored", 40000, 20000, SEARCH_IGNORECASE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string pattern = text.substr(c.at, c.length);
        // Upper case makes the pattern differ from the text, so it is found only if case is really
        // ignored. The letters are ASCII, so the length does not change.
        if (c.flags & SEARCH_IGNORECASE)
            std::transform(pattern.begin(), pattern.end(), pattern.begin(), [](char16_t u) { return char16_t(u_toupper(u)); });
        // A backward search takes the last match that starts at or before this position, so it
        // begins at the text's end.
        const int32_t start = c.flags & SEARCH_BACKWARD ? int32_t(text.size()) : 0;
        // The unit oracle stands in for the one that tries every span, which would be far too slow
        // at these lengths. Plain letters and spaces have the same elements alone as in company,
        // so both would agree.
        const Match expected = unitOracle(*collator, text, pattern, start, c.flags);
        EXPECT_EQ(expected, (Match { int32_t(c.at), int32_t(c.at + c.length) })) << "the oracle";
        EXPECT_EQ(searched(*collator, text, pattern, start, c.flags), expected);
    }
}

} // namespace
