/*
 * Turns positions in a text buffer into pixel widths, wrapped rows, lines, word boundaries and
 * bracket partners. Under word wrap the row functions start at a line start and call wrap
 * repeatedly, which sums the break segments measured through textWidth, charWidth and the cached
 * unitWidth. Row starts are not stored, so a query costs time in proportion to its line or range.
 * The line break iterator works on a copy of one line, so textChanged has to follow each edit
 * before rows are asked for again.
 */
#include "widgets/FXTextRows.h"

#include "widgets/FXTextBuffer.h"

#include <algorithm>

namespace {

constexpr char16_t newline = 10;
constexpr char16_t tab = 9;
// 256 pages of 256 units cover the 65536 values of a char16_t, so the page index needs no range
// check.
constexpr int32_t units_per_page = 256;

bool isLetterOrNumber(char16_t unit)
{
    switch (u_charType(unit)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<icu::BreakIterator> copyOf(const icu::BreakIterator* iterator)
{
    return std::unique_ptr<icu::BreakIterator>(iterator ? iterator->clone() : nullptr);
}

} // namespace

FXTextRows::FXTextRows(FXTextBuffer& buffer)
    : m_buffer(buffer)
{
}

FXTextRows::~FXTextRows() = default;

int32_t FXTextRows::length() const
{
    return m_buffer.length();
}

char16_t FXTextRows::at(int32_t p) const
{
    return m_buffer.at(p);
}

void FXTextRows::setTabWidth(int32_t pixels)
{
    // charWidth takes a remainder by this value, so it must not become 0.
    m_tabWidth = std::max(pixels, 1);
}

void FXTextRows::setWidthSource(width_source source)
{
    m_widths = std::move(source);
    for (auto& page : m_widthPages)
        page.reset();
}

void FXTextRows::setLineBreaks(const icu::BreakIterator* lines)
{
    m_lineBreaks = copyOf(lines);
    // The new iterator has no text yet. Without this, handOutParagraph could take the old
    // paragraph as still handed out and skip setText.
    textChanged();
}

void FXTextRows::setWordBreaks(const icu::BreakIterator* words)
{
    m_wordBreaks = copyOf(words);
}

bool FXTextRows::isControlChar(char16_t unit)
{
    if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
        return true;
    switch (u_charType(unit)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

int32_t FXTextRows::unitWidth(char16_t unit)
{
    auto& page = m_widthPages[unit / units_per_page];
    if (!page) {
        page = std::make_unique<int32_t[]>(units_per_page);
        // -1 marks a unit not measured yet. Measured widths are raised to at least 0, so a width
        // of 0 is cached like the others.
        std::fill_n(page.get(), units_per_page, -1);
    }
    int32_t& width = page[unit % units_per_page];
    if (width < 0)
        width = m_widths ? std::max(m_widths(unit), 0) : 1;
    return width;
}

int32_t FXTextRows::charWidth(int32_t p, int32_t x)
{
    const char16_t unit = at(p);
    if (!isVisibleChar(unit))
        return 0;
    if (!isControlChar(unit))
        return unitWidth(unit);
    if (unit == tab)
        return m_tabWidth - x % m_tabWidth;
    // U+0001 with bit 0x40 is U+0041, so it is measured as "^A".
    return unitWidth(u'^') + unitWidth(static_cast<char16_t>(unit | 0x40));
}

int32_t FXTextRows::textWidth(int32_t p, int32_t n)
{
    int32_t x = 0;
    for (int32_t end = p + n; p < end; ++p)
        x += charWidth(p, x);
    return x;
}

void FXTextRows::handOutParagraph(int32_t p)
{
    // After textChanged the end is -1, so no position passes this test and the line is read
    // afresh.
    if (p >= m_paragraphStart && p < m_paragraphEnd)
        return;
    m_paragraphStart = lineStart(p);
    m_paragraphEnd = nextLine(p, 1);
    m_buffer.extract(m_paragraph, m_paragraphStart, m_paragraphEnd - m_paragraphStart);
    // The ICU iterator goes on referring to the string it was given, so the paragraph is a member
    // and not a local.
    m_lineBreaks->setText(m_paragraph);
}

int32_t FXTextRows::lineBreakAfter(int32_t s)
{
    const int32_t b = m_lineBreaks->following(s - m_paragraphStart);
    return b == icu::BreakIterator::DONE ? -1 : b + m_paragraphStart;
}

int32_t FXTextRows::wrap(int32_t start)
{
    // Without an iterator the row runs to the end of its line.
    if (!m_lineBreaks)
        return nextLine(start, 1);
    if (start >= length())
        return length();
    // A line break never lies across a newline, so the iterator needs only
    // the line of the row.
    handOutParagraph(start);
    // sum is the width of the segments from start to s. With a wrap width of 80 and segments of
    // 50, 20 and 30 the sums are 50, 70 and 100, so the third segment starts the next row.
    int32_t sum = 0;
    for (int32_t s = start;;) {
        if (s >= length())
            return length();
        const int32_t b = lineBreakAfter(s);
        if (b < 0)
            return length();
        // The newline that ends a segment is left out of the width, so it cannot push its own
        // segment to the next row.
        if (at(b - 1) == newline) {
            if (s == start)
                return b;
            sum += textWidth(s, b - 1 - s);
            return sum > m_wrapWidth ? s : b;
        }
        sum += textWidth(s, b - s);
        // The first segment is taken however wide it is. So wrap moves forward from each start
        // below the length, and the loops of its callers end.
        if (s > start && sum > m_wrapWidth)
            return s;
        s = b;
    }
}

bool FXTextRows::lengthStartsRow() const
{
    return length() == 0 || at(length() - 1) == newline;
}

int32_t FXTextRows::measureText(int32_t start, int32_t end, int32_t& width)
{
    int32_t count = 0;
    if (m_wordWrap) {
        width = m_wrapWidth;
        for (int32_t p = start; p < end; p = wrap(p)) {
            // wrap(length()) returns the length again, so the loop has to be left here. For
            // "abc\n" with end 5, the starts 0 and 4 give two rows.
            if (p >= length()) {
                count += lengthStartsRow() ? 1 : 0;
                break;
            }
            ++count;
        }
        return count;
    }
    width = 0;
    const int32_t last = std::min(end, length());
    for (int32_t p = start; p < last;) {
        const int32_t e = lineEnd(p);
        width = std::max(width, textWidth(p, e - p));
        // Only lines whose newline lies before last count here; the final row is added below when
        // end passes the length. "abc\nde" with end 7 gives 1 + 1.
        if (e < last)
            ++count;
        p = e + 1;
    }
    return count + (end > length() ? 1 : 0);
}

int32_t FXTextRows::countRows(int32_t start, int32_t end)
{
    if (!m_wordWrap) {
        // The same count as measureText gives without wrap, but without measuring widths.
        int32_t count = end > length() ? 1 : 0;
        for (int32_t p = start, last = std::min(end, length()); p < last; ++p)
            count += at(p) == newline ? 1 : 0;
        return count;
    }
    int32_t width = 0;
    return measureText(start, end, width);
}

int32_t FXTextRows::rowStart(int32_t p)
{
    if (!m_wordWrap)
        return lineStart(p);
    int32_t s = lineStart(p);
    // A start equal to the length is not entered, so the end of a text without a final newline
    // belongs to the row before it.
    for (int32_t next = wrap(s); next <= p && next < length(); next = wrap(s))
        s = next;
    return s;
}

int32_t FXTextRows::rowEnd(int32_t p)
{
    if (!m_wordWrap)
        return lineEnd(p);
    int32_t next = lineStart(p);
    do
        next = wrap(next);
    while (next <= p && next < length());
    // The loop leaves next at or before p only when next has reached the length.
    if (next <= p)
        return p;
    return next > 0 && isRowEndSpace(at(next - 1)) ? next - 1 : next;
}

int32_t FXTextRows::nextRow(int32_t p, int32_t n)
{
    if (!m_wordWrap)
        return nextLine(p, n);
    if (n <= 0)
        return p;
    int32_t s = rowStart(p);
    for (; n > 0 && s < length(); --n)
        s = wrap(s);
    return s;
}

int32_t FXTextRows::prevRow(int32_t p, int32_t n)
{
    if (!m_wordWrap)
        return prevLine(p, n);
    if (n <= 0)
        return p;
    for (;;) {
        const int32_t start = lineStart(p);
        // The rows of this line that start after its start, up to p.
        for (int32_t s = wrap(start); s <= p && s < length(); s = wrap(s))
            --n;
        // n is now what remains after the wrapped rows of this line: 0 means its first row, below
        // 0 the loop above went too far by -n rows. From the third row with n = 1, n ends at -1
        // and one wrap from the start gives the second row.
        if (n == 0)
            return start;
        if (n < 0) {
            int32_t s = start;
            for (; n < 0 && s < length(); ++n)
                s = wrap(s);
            return s;
        }
        if (start == 0)
            return 0;
        // Steps onto the newline of the line before, which lies in that line's last row; this
        // crossing is itself one row.
        p = start - 1;
        --n;
    }
}

int32_t FXTextRows::lineStart(int32_t p) const
{
    while (p > 0 && at(p - 1) != newline)
        --p;
    return p;
}

int32_t FXTextRows::lineEnd(int32_t p) const
{
    while (p < length() && at(p) != newline)
        ++p;
    return p;
}

int32_t FXTextRows::nextLine(int32_t p, int32_t n) const
{
    if (n <= 0)
        return p;
    while (p < length()) {
        if (at(p++) == newline && --n == 0)
            return p;
    }
    return length();
}

int32_t FXTextRows::prevLine(int32_t p, int32_t n) const
{
    if (n <= 0)
        return p;
    for (int32_t met = 0; p > 0; --p) {
        // The first newline met only begins p's own line, so n + 1 of them are needed. In
        // "a\nb\nc" from 4 with n = 1 the result is 2.
        if (at(p - 1) == newline && ++met > n)
            return p;
    }
    return 0;
}

icu::BreakIterator* FXTextRows::wordsOverText()
{
    if (!m_wordBreaks)
        return nullptr;
    // Aliases the closed buffer: valid until the next edit, which comes only
    // after the boundary is taken.
    m_wholeText.setTo(false, m_buffer.contiguous(), length());
    // Set on each call, because textChanged records nothing for the words.
    m_wordBreaks->setText(m_wholeText);
    return m_wordBreaks.get();
}

int32_t FXTextRows::wordStart(int32_t p)
{
    if (p <= 0)
        return 0;
    icu::BreakIterator* words = wordsOverText();
    if (!words)
        return std::min(p, length());
    // preceding looks strictly before its argument, so p + 1 lets a boundary at p itself count.
    const int32_t b = words->preceding(std::min(p + 1, length()));
    return b == icu::BreakIterator::DONE ? length() : b;
}

int32_t FXTextRows::wordEnd(int32_t p)
{
    if (p >= length())
        return length();
    icu::BreakIterator* words = wordsOverText();
    if (!words)
        return std::max(p, 0) + 1;
    const int32_t b = words->following(std::max(p, 0));
    return b == icu::BreakIterator::DONE ? length() : b;
}

int32_t FXTextRows::leftWord(int32_t p)
{
    if (p > length())
        p = length() - 1;
    if (p <= 0)
        return 0;
    icu::BreakIterator* words = wordsOverText();
    if (!words)
        return p;
    int32_t b = words->preceding(p);
    // Skips boundaries that have no letter or number just before them, so the stop is behind a
    // word: in "ab cd" from 5, boundary 3 is passed over and 2 is returned.
    while (b > 0 && !isLetterOrNumber(at(b - 1)))
        b = words->preceding(b);
    return std::max(b, 0);
}

int32_t FXTextRows::rightWord(int32_t p)
{
    p = std::max(p, 0);
    if (p >= length())
        return length();
    icu::BreakIterator* words = wordsOverText();
    if (!words)
        return p;
    int32_t b = words->following(p);
    // The mirror of leftWord tests the unit after the boundary, so the stop is before a word: in
    // "ab cd" from 0, 2 is passed over and 3 is returned.
    while (b != icu::BreakIterator::DONE && b < length() && !isLetterOrNumber(at(b)))
        b = words->following(b);
    return b == icu::BreakIterator::DONE ? length() : b;
}

int32_t FXTextRows::matchForward(int32_t from, int32_t to, char16_t opening, char16_t closing, int32_t level) const
{
    return scanForPartner(std::max(from, 0), std::min(to, length()), 1, closing, opening, level);
}

int32_t FXTextRows::matchBackward(int32_t from, int32_t downTo, char16_t opening, char16_t closing, int32_t level) const
{
    // downTo is included in the search, while the scan stops before its stop value, hence the - 1.
    return scanForPartner(std::min(from, length() - 1), std::max(downTo, 0) - 1, -1, opening, closing, level);
}

int32_t FXTextRows::scanForPartner(int32_t p, int32_t stop, int32_t step, char16_t partner, char16_t nested,
    int32_t level) const
{
    for (; step > 0 ? p < stop : p > stop; p += step) {
        const char16_t unit = at(p);
        if (unit == partner) {
            // level is the number of partners still owed. In "(a(b)c)" from 1, the bracket at 2
            // raises it to 2, the one at 4 lowers it to 1 and the one at 6 is the answer.
            if (level <= 1)
                return p;
            --level;
        } else if (unit == nested) {
            ++level;
        }
    }
    return -1;
}

bool FXTextRows::enclosingBlock(int32_t cursor, char16_t opening, char16_t closing, int32_t first, int32_t last,
    int32_t& begin, int32_t& end) const
{
    auto held = [&](int32_t p) { return first <= p && p <= last; };
    for (int32_t level = 1;; ++level) {
        const int32_t b = matchBackward(cursor - 1, 0, opening, closing, level);
        const int32_t e = matchForward(cursor, length(), opening, closing, level);
        // A missing closing bracket gives e = -1, which b >= e catches too.
        if (b < 0 || b >= e)
            return false;
        // A pair already selected sends the search one level out. In "((x))" at cursor 2 with 1 ..
        // 4 selected, the result is 0 .. 5.
        if (!held(b) || !held(e + 1)) {
            begin = b;
            end = e + 1;
            return true;
        }
    }
}

int32_t FXTextRows::findMatching(int32_t p, int32_t low, int32_t high, char16_t c, int32_t level) const
{
    static constexpr char16_t openings[] = u"{[(";
    static constexpr char16_t closings[] = u"}])";
    for (int i = 0; i < 3; ++i) {
        // The search starts beside p, so the bracket itself is not counted as a nested one.
        if (c == openings[i])
            return matchForward(p + 1, high, openings[i], closings[i], level);
        if (c == closings[i])
            return matchBackward(p - 1, low, openings[i], closings[i], level);
    }
    return -1;
}
