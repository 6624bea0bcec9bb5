#pragma once

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The text view's search by collation: the pattern and the text compare as
// sequences of collation elements at the collator's strength, elements of
// strength order 0 (ignorable) skipped on either side. The pattern's
// elements carry a Boyer-Moore-Horspool shift table, so that a mismatch
// skips ahead instead of trying the next unit; candidate match ends are
// tried from the start forward, each walked backwards.
//
// Flags, as the view's commands and the search dialogs pass them.
enum : uint32_t {
    SEARCH_BACKWARD = 0x1,     // the last match starting at or before the start
    SEARCH_WRAP = 0x2,         // without one, a second pass from the other end
    SEARCH_IGNORECASE = 0x4,   // primary strength, else identical
    SEARCH_REGEX = 0x8,        // the pattern is matched literally all the same
};

// The units begin .. stop - 1 of a text, in one piece until the next call.
using search_text = std::function<const char16_t*(int32_t begin, int32_t stop)>;

// One search's pattern: its elements and its shift table, made once. The
// text is read in overlapping windows, so that a search near its start reads
// little of a long text; a match longer than the overlap (a run of many
// ignorable units inside it) may be missed at a window's end.
class FXTextSearch {
public:
    // The elements of the pattern's m units at the collator's strength.
    FXTextSearch(const icu::RuleBasedCollator& collator, const char16_t* pattern, int32_t m);
    ~FXTextSearch();
    FXTextSearch(const FXTextSearch&) = delete;
    FXTextSearch& operator=(const FXTextSearch&) = delete;

    // Which of the 256 shift values an element's strength order selects.
    static uint8_t shiftIndex(int32_t strengthOrder);

    // The first match in the n units of the text starting at or after
    // `from`: its start, and its end in `end`; -1 when there is none.
    int32_t forward(const search_text& text, int32_t n, int32_t from, int32_t& end) const;
    // Every match from `from` on, each starting at or after the end of the
    // one before, handed to `found` (start, end) in order until it answers
    // false; how many it was handed.
    int32_t forEach(const search_text& text, int32_t n, int32_t from,
        const std::function<bool(int32_t start, int32_t end)>& found) const;

private:
    // Whether the text's elements before `s` (iterator offsets from `from`)
    // end in the pattern's; otherwise where the next candidate end lies.
    bool matchesBefore(icu::CollationElementIterator& text, int32_t s, int32_t& next) const;
    // The first match within units[0 .. n) that starts at or after `after`,
    // offsets from there.
    int32_t scan(icu::CollationElementIterator& elements, int32_t n, int32_t after, int32_t& end) const;

    const icu::RuleBasedCollator& m_collator;
    int32_t m_length;
    std::unique_ptr<int32_t[]> m_elements;
    int32_t m_count { 0 };
    std::array<int32_t, 256> m_shifts {};
    bool m_valid { false };
};

// Sets the collator's strength by the flags and finds the pattern in the
// text by them: the match's start and its end in `end`, or -1. An empty
// pattern, or a collator without elements, finds nothing.
int32_t fxfindtext(icu::Collator& collator, const search_text& text, int32_t n, const char16_t* pattern, int32_t m,
    int32_t start, uint32_t flags, int32_t& end);
int32_t fxfindtext(icu::Collator& collator, const char16_t* text, int32_t n, const char16_t* pattern, int32_t m,
    int32_t start, uint32_t flags, int32_t& end);
// Every match forward from the start, by the flags' strength, as forEach.
int32_t fxfindall(icu::Collator& collator, const search_text& text, int32_t n, const char16_t* pattern, int32_t m,
    uint32_t flags, const std::function<bool(int32_t start, int32_t end)>& found);
