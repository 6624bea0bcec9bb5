#pragma once

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include "foundation/FXWString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class FXTextBuffer;

// The arithmetic of the text view over its buffer: the widths of units and
// of runs of them, the rows that word wrap makes of each line, row and line
// starts and ends, word boundaries and matching braces. Everything is counted
// on demand from the text; nothing is kept but a cache of unit widths and the
// paragraph last handed to the line break iterator.
//
// Rows are counted exactly: the row starts of a text are 0 and each start
// the wrap leads to below the length, and the length itself only when the
// text is empty or ends in a newline (where the cursor sits on an empty last
// row). So "" and "abc" have one row, "abc\n" two.
class FXTextRows {
public:
    // The pixel width of one unit as the view's font draws it.
    using width_source = std::function<int32_t(char16_t unit)>;

    explicit FXTextRows(FXTextBuffer& buffer);
    ~FXTextRows();
    FXTextRows(const FXTextRows&) = delete;
    FXTextRows& operator=(const FXTextRows&) = delete;

    // Without word wrap the rows are the lines.
    void setWordWrap(bool on) { m_wordWrap = on; }
    bool wordWrap() const { return m_wordWrap; }
    // Whether control characters are shown (in caret notation, tabs up to the
    // next stop) or take no room.
    void setShowControl(bool on) { m_showControl = on; }
    void setWrapWidth(int32_t pixels) { m_wrapWidth = pixels; }
    int32_t wrapWidth() const { return m_wrapWidth; }
    // At least 1 pixel.
    void setTabWidth(int32_t pixels);
    int32_t tabWidth() const { return m_tabWidth; }
    // Forgets the widths measured so far.
    void setWidthSource(width_source source);
    // Copies of the iterators, so that another view's text never replaces
    // this one's under them; null for none.
    void setLineBreaks(const icu::BreakIterator* lines);
    void setWordBreaks(const icu::BreakIterator* words);
    // After every change of the text: forgets the paragraph handed out.
    void textChanged() { m_paragraphEnd = -1; }

    // U+0000 to U+001F, U+007F to U+009F and the categories Cc, Cf, Zl, Zp.
    static bool isControlChar(char16_t unit);
    // The white space that ends a row without being drawn: 9 to 13 and 32.
    static bool isRowEndSpace(char16_t unit) { return unit == 32 || (unit >= 9 && unit <= 13); }
    bool isVisibleChar(char16_t unit) const { return m_showControl || !isControlChar(unit); }

    // The font's width of the unit, measured once.
    int32_t unitWidth(char16_t unit);
    // The width of the unit at p drawn at x: 0 when it is not shown, up to the
    // next tab stop for a tab, "^" and the unit with bit 0x40 for another
    // control character.
    int32_t charWidth(int32_t p, int32_t x);
    // The n units from p, from x = 0.
    int32_t textWidth(int32_t p, int32_t n);

    // The start of the row after the row starting at `start`: as many break
    // segments as fit the wrap width, at least one; a newline ends a row.
    int32_t wrap(int32_t start);
    // The number of row starts in start .. end - 1 (end beyond the text takes
    // the last row in), from a row start; with the widest of them (the wrap
    // width under word wrap).
    int32_t measureText(int32_t start, int32_t end, int32_t& width);
    int32_t countRows(int32_t start, int32_t end);
    // Whether the length starts a row of its own.
    bool lengthStartsRow() const;

    int32_t rowStart(int32_t p);
    // Where the row's drawn units end: the next row start, less a white space
    // unit before it; p itself at the very end.
    int32_t rowEnd(int32_t p);
    int32_t nextRow(int32_t p, int32_t n);
    int32_t prevRow(int32_t p, int32_t n);

    int32_t lineStart(int32_t p) const;
    int32_t lineEnd(int32_t p) const;
    int32_t nextLine(int32_t p, int32_t n) const;
    int32_t prevLine(int32_t p, int32_t n) const;

    // Word boundaries by the word break iterator over the whole text.
    int32_t wordStart(int32_t p);
    int32_t wordEnd(int32_t p);
    int32_t leftWord(int32_t p);
    int32_t rightWord(int32_t p);

    // The partner of the bracket c at p ("{[(" with "}])"), searched up to
    // high - 1 or down to low; -1 when there is none or c is no bracket.
    int32_t findMatching(int32_t p, int32_t low, int32_t high, char16_t c, int32_t level) const;
    int32_t matchForward(int32_t from, int32_t to, char16_t opening, char16_t closing, int32_t level) const;
    int32_t matchBackward(int32_t from, int32_t downTo, char16_t opening, char16_t closing, int32_t level) const;
    // The innermost pair of brackets around the cursor that the selection
    // (first .. last, both ends held; first > last for none) does not hold
    // already: from the opening bracket to just after the closing one. False
    // when no pair encloses the cursor.
    bool enclosingBlock(int32_t cursor, char16_t opening, char16_t closing, int32_t first, int32_t last,
        int32_t& begin, int32_t& end) const;

private:
    // The first line break after s, s inside the paragraph handed out; -1
    // when there is none.
    int32_t lineBreakAfter(int32_t s);
    void handOutParagraph(int32_t p);
    icu::BreakIterator* wordsOverText();
    // Walks from p by step until stop for the partner bracket, counting the
    // nested brackets met on the way.
    int32_t scanForPartner(int32_t p, int32_t stop, int32_t step, char16_t partner, char16_t nested,
        int32_t level) const;
    int32_t length() const;
    char16_t at(int32_t p) const;

    FXTextBuffer& m_buffer;
    bool m_wordWrap { false };
    bool m_showControl { false };
    int32_t m_wrapWidth { 80 };
    int32_t m_tabWidth { 8 };
    width_source m_widths;
    std::array<std::unique_ptr<int32_t[]>, 256> m_widthPages;
    std::unique_ptr<icu::BreakIterator> m_lineBreaks;
    std::unique_ptr<icu::BreakIterator> m_wordBreaks;
    // The line the line break iterator reads, from the text's m_paragraphStart.
    FXWString m_paragraph;
    int32_t m_paragraphStart { 0 };
    int32_t m_paragraphEnd { -1 };
    FXWString m_wholeText;
};
