#pragma once

#include <cstdint>

class FXWString;

// The text view's store: UTF-16 units in one block with a gap in it, so that
// typing at one place moves no text. Position p of the text lies at block
// index p before the gap and at p + gap size from the gap on. The gap grows by
// what an edit needs plus `gap_slack` units at a time.
//
// Positions and counts are the caller's to check; the operations that can
// run out of memory answer false and leave the text as it was.
class FXTextBuffer {
public:
    static constexpr int32_t gap_slack = 80;

    // An empty text with a gap of gap_slack units.
    FXTextBuffer();
    ~FXTextBuffer();
    FXTextBuffer(const FXTextBuffer&) = delete;
    FXTextBuffer& operator=(const FXTextBuffer&) = delete;

    int32_t length() const { return m_length; }
    int32_t gapStart() const { return m_gapStart; }
    int32_t gapEnd() const { return m_gapEnd; }
    int32_t gapSize() const { return m_gapEnd - m_gapStart; }

    // The unit at 0 <= p < length.
    char16_t at(int32_t p) const { return m_units[p < m_gapStart ? p : p + gapSize()]; }

    // The whole text becomes the n units, with the gap after them.
    bool assign(const char16_t* text, int32_t n);
    // Takes the m units from p out and puts the n units of text in their
    // place, leaving the gap after them.
    bool replace(int32_t p, int32_t m, const char16_t* text, int32_t n);

    // Moves the gap to start at text position p.
    void moveGap(int32_t p);
    // Makes the gap hold at least n units.
    bool sizeGap(int32_t n);
    // Moves the gap to the end, so that the text lies whole from index 0.
    void closeGap() { moveGap(m_length); }
    // The text in one piece (the gap closed first), valid until the next edit.
    const char16_t* contiguous();

    // Copies n units from position p, reading across the gap.
    void extract(char16_t* out, int32_t p, int32_t n) const;
    void extract(FXWString& out, int32_t p, int32_t n) const;

    // The text before the gap and the text after it, as they lie.
    const char16_t* beforeGap() const { return m_units; }
    const char16_t* afterGap() const { return m_units + m_gapEnd; }
    int32_t afterGapLength() const { return m_length - m_gapStart; }

private:
    char16_t* m_units { nullptr };
    int32_t m_length { 0 };
    int32_t m_gapStart { 0 };
    int32_t m_gapEnd { gap_slack };
};
