/*
 * Checks a gap buffer of UTF-16 units, the row, line, word and bracket queries laid over it, and
 * the functions that shift and measure indentation. Buffer tests repeat their edits on a
 * std::u16string and compare the two, so the plain string decides what is right and the gap is
 * checked for its bounds and size. Row tests go through a fixture that loads the text and sets
 * widths, wrapping and break iterators before a query is made, which lets the expected positions
 * be counted by hand. Indent tests compare the returned text or column count with literals.
 */
#include "widgets/FXTextBuffer.h"
#include "widgets/FXTextRows.h"
#include "widgets/text_indent.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <random>
#include <string>

namespace {

// Goes through extract(), so a comparison made with it also covers copying from both sides of the
// gap.
std::u16string contents(const FXTextBuffer& buffer)
{
    std::u16string text(static_cast<size_t>(buffer.length()), u'\0');
    buffer.extract(text.data(), 0, buffer.length());
    return text;
}

// An ASSERT here leaves only this helper, not the test that called it; a caller that must stop
// wraps the call in ASSERT_NO_FATAL_FAILURE. The length is compared first so that the loop over
// at() stays inside the buffer.
void expectSame(const FXTextBuffer& buffer, const std::u16string& oracle)
{
    ASSERT_EQ(buffer.length(), static_cast<int32_t>(oracle.size()));
    ASSERT_EQ(contents(buffer), oracle);
    for (size_t i = 0; i < oracle.size(); ++i)
        ASSERT_EQ(buffer.at(static_cast<int32_t>(i)), oracle[i]) << "at " << i;
    // The gap must start within the text or right at its end, and may be empty but never end
    // before it starts.
    ASSERT_LE(0, buffer.gapStart());
    ASSERT_LE(buffer.gapStart(), buffer.length());
    ASSERT_LE(buffer.gapStart(), buffer.gapEnd());
}

TEST(TextBuffer, StartsEmptyWithTheSlackAsGap)
{
    FXTextBuffer buffer;
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_EQ(buffer.gapStart(), 0);
    EXPECT_EQ(buffer.gapEnd(), FXTextBuffer::gap_slack);
    ASSERT_TRUE(buffer.assign(u"", 0));
    EXPECT_EQ(buffer.gapStart(), 0);
    // The literal pins the slack at 80 units; the gap sizes expected in the growth test rest on
    // it.
    EXPECT_EQ(buffer.gapEnd(), 80);
}

TEST(TextBuffer, EditsAtTheEndsAndAcrossTheGap)
{
    FXTextBuffer buffer;
    ASSERT_TRUE(buffer.assign(u"hello world", 11));
    std::u16string oracle = u"hello world";
    ASSERT_TRUE(buffer.replace(11, 0, u"!", 1));   // at the very end
    oracle += u"!";
    expectSame(buffer, oracle);
    ASSERT_TRUE(buffer.replace(0, 1, u"", 0));     // the very first unit
    oracle.erase(0, 1);
    expectSame(buffer, oracle);
    // The text is now "ello world!" with the gap after "ello ". Replacing 6 units at 2 takes out
    // "lo wor", three units on either side of the gap, and leaves "elXYZld!".
    buffer.moveGap(5);
    ASSERT_TRUE(buffer.replace(2, 6, u"XYZ", 3));  // a range holding the gap
    oracle.replace(2, 6, u"XYZ");
    expectSame(buffer, oracle);
    // contiguous() has to run before the next check: it leaves the gap behind the text, so that
    // the units lie in one piece and gapStart() equals the length.
    EXPECT_EQ(std::u16string(buffer.contiguous(), static_cast<size_t>(buffer.length())), oracle);
    EXPECT_EQ(buffer.gapStart(), buffer.length());
}

TEST(TextBuffer, GrowsByTheNeedPlusTheSlack)
{
    FXTextBuffer buffer;
    const std::u16string big(200, u'x');
    // 200 units do not fit the first gap of 80, so the buffer grows to hold them and has a fresh
    // slack of 80 left. The single unit inserted next fits, which only shrinks the gap to 79.
    ASSERT_TRUE(buffer.replace(0, 0, big.data(), 200));
    EXPECT_EQ(buffer.gapSize(), 80);
    ASSERT_TRUE(buffer.replace(100, 0, u"a", 1));
    EXPECT_EQ(buffer.gapSize(), 79);

    // Inserts of one unit less than the gap, exactly the gap and one more,
    // at the text's start, at the gap in its middle and at its end: the gap
    // grows only when it is not larger than the insert.
    const struct {
        int32_t position;
        // The insert's length less the gap's size. With a gap of g units, -1 inserts g - 1 and
        // leaves 1, while 0 would use the gap up and so already makes it grow.
        int32_t beyondGap;
        int32_t gapAfter;
    } cases[] = {
        { 0, -1, 1 }, { 0, 0, 80 }, { 0, 1, 80 },
        { 20, -1, 1 }, { 20, 0, 80 }, { 20, 1, 80 },
        { 40, -1, 1 }, { 40, 0, 80 }, { 40, 1, 80 },
    };
    // Running letters, lower case for the text and upper case for the insert, make a misplaced or
    // swapped unit show up in the comparison, which a run of one letter would hide.
    const auto letters = [](int32_t n, char16_t first) {
        std::u16string text(static_cast<size_t>(n), u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(first + i % 26);
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position << ", " << c.beyondGap << " beyond the gap");
        FXTextBuffer edited;
        const std::u16string start = letters(40, u'a');
        ASSERT_TRUE(edited.assign(start.data(), 40));
        // With the gap at 20, the three positions make it move left, stay, or move right before
        // the insert.
        edited.moveGap(20);
        const std::u16string inserted = letters(edited.gapSize() + c.beyondGap, u'A');
        ASSERT_TRUE(edited.replace(c.position, 0, inserted.data(), static_cast<int32_t>(inserted.size())));
        std::u16string oracle = start;
        oracle.insert(static_cast<size_t>(c.position), inserted);
        expectSame(edited, oracle);
        EXPECT_EQ(edited.gapSize(), c.gapAfter);
    }
}

TEST(TextBuffer, RandomEditsMatchAPlainString)
{
    // The fixed seed repeats the same edits on each run with the same standard library, so a
    // reported step can be reached again.
    std::mt19937 random(1234);
    FXTextBuffer buffer;
    std::u16string oracle;
    for (int step = 0; step < 4000; ++step) {
        const auto length = static_cast<int32_t>(oracle.size());
        const int32_t p = std::uniform_int_distribution<int32_t>(0, length)(random);
        // The count is capped by what lies behind p, so p + m never passes the end; with p at the
        // length it is 0 and the edit is a pure insert.
        const int32_t m = std::uniform_int_distribution<int32_t>(0, std::min(length - p, 40))(random);
        // Every fiftieth step may insert up to 300 units, more than the slack of 80, to force
        // growth; the others stay small so that the gap is mostly reused.
        std::u16string inserted(std::uniform_int_distribution<size_t>(0, step % 50 == 0 ? 300 : 12)(random), u'\0');
        // Units are drawn from the full 16-bit range, so zeros and unpaired surrogates occur: the
        // buffer must treat them as plain numbers.
        for (auto& unit : inserted)
            unit = static_cast<char16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(random));
        // Moves the gap away from where the last edit left it, so that edits also start far from
        // it.
        if (step % 7 == 0)
            buffer.moveGap(std::uniform_int_distribution<int32_t>(0, length)(random));
        ASSERT_TRUE(buffer.replace(p, m, inserted.data(), static_cast<int32_t>(inserted.size())));
        oracle.replace(static_cast<size_t>(p), static_cast<size_t>(m), inserted);
        // Stops at the first step that differs; later steps would only repeat the same difference.
        ASSERT_NO_FATAL_FAILURE(expectSame(buffer, oracle)) << "step " << step;
    }
}

TEST(TextBuffer, ExtractsRangesOnEitherSideOfTheGapIntoArraysOfTheirSize)
{
    // "hello world" with the gap at 5: each range copied into a heap array
    // of exactly its length, so that the address checks see any unit
    // written past it.
    const struct {
        const char* what;
        int32_t position, count;
    } cases[] = {
        { "ending before the gap", 1, 3 },
        { "ending at the gap", 2, 3 },
        { "holding the gap", 3, 5 },
        { "starting at the gap", 5, 4 },
        { "after the gap", 7, 4 },
        { "one unit before the gap", 4, 1 },
    };
    const std::u16string text = u"hello world";
    FXTextBuffer buffer;
    ASSERT_TRUE(buffer.assign(text.data(), 11));
    buffer.moveGap(5);
    ASSERT_EQ(buffer.gapStart(), 5);
    for (const auto& c : cases) {
        const auto out = std::make_unique<char16_t[]>(static_cast<size_t>(c.count));
        // A range that holds the gap has to be copied in two pieces: 3 with a count of 5 is "lo
        // wo", two units from before the gap and three from after it.
        buffer.extract(out.get(), c.position, c.count);
        EXPECT_EQ(std::u16string(out.get(), static_cast<size_t>(c.count)),
            text.substr(static_cast<size_t>(c.position), static_cast<size_t>(c.count)))
            << c.what;
    }
}

TEST(TextBuffer, RefusesASizeBeyondThe32BitRangeAndKeepsTheText)
{
    FXTextBuffer buffer;
    ASSERT_TRUE(buffer.assign(u"abc", 3));
    // 0x7FFFFFF0 is only 15 below the largest int32_t, so adding the slack of 80 would overflow.
    EXPECT_FALSE(buffer.sizeGap(0x7FFFFFF0));
    // The literal holds far fewer units than the count says, so the refusal has to come before the
    // text is read, and before the old text is dropped.
    EXPECT_FALSE(buffer.assign(u"x", 0x7FFFFFF0));
    expectSame(buffer, u"abc");
}

// A buffer with its rows, every unit 10 pixels wide, with ICU's line breaks.
struct Rows {
    explicit Rows(const std::u16string& text, bool wordWrap = true, int32_t wrapWidth = 1000, bool breaks = true)
    {
        buffer.assign(text.data(), static_cast<int32_t>(text.size()));
        rows.setWidthSource([](char16_t) { return 10; });
        rows.setWordWrap(wordWrap);
        rows.setWrapWidth(wrapWidth);
        rows.setTabWidth(80);
        UErrorCode status = U_ZERO_ERROR;
        // Both iterators are freed when the constructor returns, while rows lives on, so the
        // setters below must not keep these pointers.
        std::unique_ptr<icu::BreakIterator> lines(icu::BreakIterator::createLineInstance(icu::Locale::getUS(), status));
        std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale::getUS(), status));
        if (breaks)
            rows.setLineBreaks(lines.get());
        rows.setWordBreaks(words.get());
    }
    // The end lies one beyond the length so that the last line counts too: an empty text gives 1
    // row and "abc\n" gives 2.
    int32_t total() { return rows.countRows(0, buffer.length() + 1); }

    // Must stay declared before rows, which is built from a reference to it and has to be
    // destroyed first.
    FXTextBuffer buffer;
    FXTextRows rows { buffer };
};

TEST(TextRows, CountsRowsExactly)
{
    struct Case {
        std::u16string text;
        bool wordWrap;
        int32_t wrapWidth;
        int32_t rows;
    };
    // "abc def" is 7 units or 70 pixels, so at 69 it breaks after the space into "abc " and "def".
    // At 30 the 40 pixels of "abc " are too wide as well, but hold no earlier break and stay
    // together. A final newline adds an empty row.
    const Case cases[] = {
        { u"", false, 1000, 1 },
        { u"", true, 1000, 1 },
        { u"abc", false, 1000, 1 },
        { u"abc", true, 1000, 1 },
        { u"abc\n", false, 1000, 2 },
        { u"abc\n", true, 1000, 2 },
        { u"a\n\nb", false, 1000, 3 },
        { u"a\n\nb", true, 1000, 3 },
        { u"abc def", true, 70, 1 },       // fits exactly
        { u"abc def", true, 69, 2 },       // one pixel short
        { u"abc def\n", true, 70, 2 },
        { u"abc def", true, 30, 2 },       // the last row ends at the length
        { u"ab abcdefgh ab", true, 40, 3 }, // the long word has a row of its own
    };
    for (const Case& c : cases) {
        Rows r(c.text, c.wordWrap, c.wrapWidth);
        int32_t width = 0;
        EXPECT_EQ(r.total(), c.rows) << "text of " << c.text.size() << " units, wrap " << c.wordWrap << " at " << c.wrapWidth;
        // measureText() counts rows as well as measuring, and must agree with countRows(); the
        // width it hands back is not checked here.
        EXPECT_EQ(r.rows.measureText(0, r.buffer.length() + 1, width), c.rows);
    }
}

TEST(TextRows, CountsLinesUpToAnEndWithoutWrap)
{
    // Without wrap the rows between two positions are the newlines between
    // them; only an end beyond the text adds the last line.
    const struct {
        std::u16string text;
        // The range may end at the length plus one. In the last case, 2 to 5 of "a\nb\nc" holds
        // just the newline at 3, and since 5 is the length, "c" is not counted.
        int32_t start, end;
        int32_t rows;
    } cases[] = {
        { u"a\nb", 0, 3, 1 },     // exactly the text's end
        { u"a\nb", 0, 4, 2 },     // one beyond it
        { u"a\n", 0, 2, 1 },      // the end right after a newline
        { u"a\n", 0, 3, 2 },
        { u"", 0, 0, 0 },
        { u"", 0, 1, 1 },
        { u"a\nb\nc", 2, 5, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " units, " << c.start << " to " << c.end);
        Rows r(c.text, false);
        int32_t width = 0;
        EXPECT_EQ(r.rows.countRows(c.start, c.end), c.rows);
        EXPECT_EQ(r.rows.measureText(c.start, c.end, width), c.rows);
    }
}

TEST(TextRows, WrapsAtBreaksAndKeepsALongWordWhole)
{
    // Rows start at 0, 3 and 12. The word from 3 to 11 is 80 pixels wide against a limit of 40,
    // yet is not cut, as there is no break inside it.
    Rows r(u"ab abcdefgh ab", true, 40);
    EXPECT_EQ(r.rows.wrap(0), 3);
    EXPECT_EQ(r.rows.wrap(3), 12);
    EXPECT_EQ(r.rows.wrap(12), 14);
    EXPECT_EQ(r.rows.rowStart(7), 3);
    EXPECT_EQ(r.rows.rowEnd(7), 11);   // without the space that ends the row
    // Rows are counted from the one that holds the position, not from the position itself: 1 lies
    // in row 0, and two rows on is 12. Going back further than there are rows stops at 0.
    EXPECT_EQ(r.rows.nextRow(1, 2), 12);
    EXPECT_EQ(r.rows.prevRow(13, 1), 3);
    EXPECT_EQ(r.rows.prevRow(13, 2), 0);
    EXPECT_EQ(r.rows.prevRow(13, 9), 0);
}

TEST(TextRows, PrevRowCrossesLines)
{
    // Going back over a newline must land on the last row of the line before: from 12 one row back
    // is 9, where "gh" starts, not 6, where its line starts.
    Rows r(u"ab cd\nef gh\nij", true, 30);
    // Rows start at 0, 3, 6, 9, 12.
    EXPECT_EQ(r.rows.prevRow(12, 1), 9);
    EXPECT_EQ(r.rows.prevRow(12, 2), 6);
    EXPECT_EQ(r.rows.prevRow(10, 3), 0);
    EXPECT_EQ(r.rows.prevRow(4, 1), 0);
    EXPECT_EQ(r.rows.nextRow(0, 3), 9);
    EXPECT_EQ(r.total(), 5);
}

TEST(TextRows, WithoutALineBreakIteratorRowsEndAtNewlines)
{
    Rows r(u"abc def\nxy", true, 20, false);
    // The first line is 70 pixels wide against a limit of 20, but with no iterator to offer a
    // break it runs on to just after its newline at 7.
    EXPECT_EQ(r.rows.wrap(0), 8);
    EXPECT_EQ(r.rows.wrap(8), 10);
    EXPECT_EQ(r.total(), 2);
}

TEST(TextRows, RowEndDropsTheWhiteSpaceThatEndsAWrappedRow)
{
    // Rows of 30 pixels: "ab" and its break unit, then "cd". Control units
    // take no room, so each first row is 20 pixels wide.
    const struct {
        const char* what;
        std::u16string text;
    } cases[] = {
        { "a space", u"ab cd" },
        { "a tab", u"ab\tcd" },
        { "a vertical tab", u"ab\vcd" },
        { "a form feed", u"ab\fcd" },
        { "a carriage return", u"ab\rcd" },
    };
    for (const auto& c : cases) {
        // The four letters take 40 pixels and the limit is 30, so the text cannot stay on one row,
        // and the break unit at 2 belongs to the first.
        Rows r(c.text, true, 30);
        EXPECT_EQ(r.rows.wrap(0), 3) << c.what;
        EXPECT_EQ(r.rows.rowEnd(0), 2) << c.what;
        // The last row has no white space at its end, so its end is the text's length.
        EXPECT_EQ(r.rows.rowEnd(3), 5) << c.what;
    }
}

TEST(TextRows, RowEndKeepsAUnitWhoseLowByteIsASpace)
{
    // U+0120 has the low byte 0x20, so a test for white space that narrowed the unit to 8 bits
    // would drop it. A real space at the end is dropped even though nothing wrapped.
    Rows r(u"ab\u0120", true, 1000);
    EXPECT_EQ(r.rows.rowEnd(0), 3);
    Rows spaced(u"ab ", true, 1000);
    EXPECT_EQ(spaced.rows.rowEnd(0), 2);
}

TEST(TextRows, LinesWithoutWrap)
{
    Rows r(u"one\ntwo\n\nfour", false);
    EXPECT_EQ(r.rows.lineStart(6), 4);
    // A line's end is the position of its newline, not the one after it.
    EXPECT_EQ(r.rows.lineEnd(5), 7);
    // The line starts are 0, 4, 8 and 9, the one at 8 being empty. Moves past either end stop at 0
    // or at the length, 13.
    EXPECT_EQ(r.rows.nextLine(1, 2), 8);
    EXPECT_EQ(r.rows.nextLine(1, 9), 13);
    EXPECT_EQ(r.rows.prevLine(10, 1), 8);
    EXPECT_EQ(r.rows.prevLine(10, 2), 4);
    EXPECT_EQ(r.rows.prevLine(10, 5), 0);
    EXPECT_EQ(r.rows.rowStart(6), 4);
    EXPECT_EQ(r.rows.rowEnd(4), 7);
    EXPECT_EQ(r.total(), 4);
    // Newlines at 3 and 7 lie before 8, giving 2; the empty line that starts at 8 is not counted.
    EXPECT_EQ(r.rows.countRows(0, 8), 2);
}

TEST(TextRows, WidthsOfControlCharacters)
{
    Rows hidden(u"a\tb\x01", false);
    EXPECT_EQ(hidden.rows.textWidth(0, 4), 20);   // tab and unit 1 take no room
    Rows shown(u"a\tb\x01", false);
    shown.rows.setShowControl(true);
    EXPECT_EQ(shown.rows.charWidth(1, 10), 70);    // up to the next stop at 80
    EXPECT_EQ(shown.rows.charWidth(3, 0), 20);     // "^A"
    // 10 for "a", 70 for the tab from 10 to the stop at 80, 10 for "b" and 20 for the control
    // unit. The tab's width depends on where it starts, so widths must be summed from the left.
    EXPECT_EQ(shown.rows.textWidth(0, 4), 110);
    EXPECT_TRUE(FXTextRows::isControlChar(0x200B));  // a format character
    // U+2028 is the line separator, which is neither a control nor a format character by its
    // Unicode category but counts as one here.
    EXPECT_TRUE(FXTextRows::isControlChar(0x2028));
    EXPECT_FALSE(FXTextRows::isControlChar(0x0120));
}

TEST(TextRows, WordsAndBraces)
{
    Rows words(u"abc def");
    // Unlike wordStart(), which gives 4 inside "def", this goes on over the space and lands on 3.
    EXPECT_EQ(words.rows.leftWord(7), 3);
    EXPECT_EQ(words.rows.rightWord(3), 4);
    EXPECT_EQ(words.rows.rightWord(4), 7);
    EXPECT_EQ(words.rows.wordStart(5), 4);
    EXPECT_EQ(words.rows.wordStart(4), 4);   // on the word's first letter
    EXPECT_EQ(words.rows.wordStart(1), 0);
    EXPECT_EQ(words.rows.wordStart(3), 3);   // on the space between
    EXPECT_EQ(words.rows.wordEnd(4), 7);
    EXPECT_EQ(words.rows.wordStart(0), 0);
    EXPECT_EQ(words.rows.wordEnd(7), 7);

    Rows braces(u"(a(b)c)");
    // The bracket at 2 opens a second level that the one at 4 closes, so the partner of 0 is at 6.
    // A closing bracket is followed to the left, and a unit that is no bracket gives -1.
    EXPECT_EQ(braces.rows.findMatching(0, 0, 7, u'(', 1), 6);
    EXPECT_EQ(braces.rows.findMatching(6, 0, 7, u')', 1), 0);
    EXPECT_EQ(braces.rows.findMatching(1, 0, 7, u'a', 1), -1);
    EXPECT_EQ(braces.rows.findMatching(0, 0, 99, u'(', 1), 6);   // bounds beyond the text
}

TEST(TextRows, EnclosingBlocksGrowOutwardFromTheSelection)
{
    // "{a{b}c}" with the cursor after "b": the inner pair, then the outer
    // one once the inner one is selected, then none.
    Rows nested(u"{a{b}c}");
    int32_t begin = -1;
    int32_t end = -1;
    // A selection of 0 to -1 stands for none. The end handed back is one past the closing bracket:
    // the inner pair sits at 2 and 4, giving 2 to 5.
    ASSERT_TRUE(nested.rows.enclosingBlock(4, u'{', u'}', 0, -1, begin, end));
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 5);
    ASSERT_TRUE(nested.rows.enclosingBlock(4, u'{', u'}', 2, 5, begin, end));
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 7);
    EXPECT_FALSE(nested.rows.enclosingBlock(4, u'{', u'}', 0, 7, begin, end));
    // A selection that holds only one end of the inner pair: the inner pair
    // is taken, not the outer one.
    const struct {
        int32_t first, last;
    } partly[] = { { 2, 4 }, { 3, 5 }, { 0, 4 }, { 3, 7 } };
    for (const auto& selection : partly) {
        // A pair is passed over only when the selection covers both its brackets; 0 to 4 reaches
        // past the inner pair on the left but stops before its closing bracket.
        ASSERT_TRUE(nested.rows.enclosingBlock(4, u'{', u'}', selection.first, selection.last, begin, end))
            << selection.first << " to " << selection.last;
        EXPECT_EQ(begin, 2) << selection.first << " to " << selection.last;
        EXPECT_EQ(end, 5) << selection.first << " to " << selection.last;
    }
    // No partner on one side, the cursor at 0, and another kind of bracket.
    Rows open(u"{a{b");
    EXPECT_FALSE(open.rows.enclosingBlock(4, u'{', u'}', 0, -1, begin, end));
    EXPECT_FALSE(nested.rows.enclosingBlock(0, u'{', u'}', 0, -1, begin, end));
    EXPECT_FALSE(nested.rows.enclosingBlock(4, u'(', u')', 0, -1, begin, end));
    // Brackets of other kinds between do not count.
    Rows mixed(u"(x[y)z]");
    // The "[" at 2 is still open when the ")" at 4 comes, but only round brackets are counted, so
    // 0 and 4 pair up.
    ASSERT_TRUE(mixed.rows.enclosingBlock(4, u'(', u')', 0, -1, begin, end));
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 5);
}

// Fixes the tab width at 4 columns for the table below; amount is in columns, negative to the
// left.
FXWString shifted(const std::u16string& text, int32_t amount, bool spacesOnly = false)
{
    return shiftedLines(text.data(), static_cast<int32_t>(text.size()), amount, 4, spacesOnly);
}

TEST(TextIndent, ShiftsEachLineByColumns)
{
    const struct {
        const char* what;
        std::u16string text;
        int32_t amount;
        bool spacesOnly;
        // The indent is measured in columns, shifted, and written anew: "\t  " is 4 + 2 = 6, one
        // more is 7, written as a tab and 3 spaces. In " \t" the tab only fills up to column 4, so
        // one less gives 3 spaces. A result below 0 becomes 0.
        std::u16string expected;
    } cases[] = {
        { "a mixed indent of 6 columns, one right", u"\t  x\n", 1, false, u"\t   x\n" },
        { "reaching a whole tab", u"   x\n", 1, false, u"\tx\n" },
        { "a space before a tab counts to the stop", u" \tx\n", -1, false, u"   x\n" },
        { "left past 0", u"  x\n", -4, false, u"x\n" },
        { "only spaces", u"\t\tx\n", 1, true, u"         x\n" },
        { "tidied without a shift", u"    \t x\n", 0, false, u"\t\t x\n" },
        { "blank lines keep only their newlines", u"  \n\t\nx\n", 4, false, u"\n\n\tx\n" },
        { "a last line without a newline", u"a\n b", 1, false, u" a\n  b" },
        { "a blank last line without a newline becomes empty", u"a\n \t", 1, false, u" a\n" },
        { "a line of a carriage return is blank", u" \r\nx\n", 1, false, u"\n x\n" },
        { "a line of a vertical tab is blank", u"\v\nx\n", 1, false, u"\n x\n" },
        { "a line of a form feed is blank", u"\t\f \nx\n", 1, false, u"\n x\n" },
        { "a range ending at a line start", u"a\nb\n", 4, false, u"\ta\n\tb\n" },
        { "the rest of a line stays as it was", u"x \t y\n", 1, false, u" x \t y\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shifted(c.text, c.amount, c.spacesOnly), FXWString(c.expected.data(), int32_t(c.expected.size())))
            << c.what;
}

TEST(TextIndent, TabStopsCountTabsAndUnits)
{
    // At a stop the distance is a whole tab, never 0. For "a\tb" the column goes 1, 4, 5, which
    // leaves 3 to the stop at 8.
    EXPECT_EQ(spacesToTabStop(u"", 0, 4), 4);
    EXPECT_EQ(spacesToTabStop(u"abc", 3, 4), 1);
    EXPECT_EQ(spacesToTabStop(u"abcd", 4, 4), 4);
    EXPECT_EQ(spacesToTabStop(u"a\tb", 3, 4), 3);
    EXPECT_EQ(indentColumnAfter(u"a\t\t", 3, 4), 8);
}

} // namespace
