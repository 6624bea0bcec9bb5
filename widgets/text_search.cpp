#include "widgets/text_search.h"

#include <algorithm>

namespace {

using icu::CollationElementIterator;

// The element iterator over text[from .. n), its offsets counted from from.
std::unique_ptr<CollationElementIterator> elementsOf(const icu::RuleBasedCollator& collator, const char16_t* text,
    int32_t from, int32_t n)
{
    const icu::UnicodeString units(false, text + from, n - from);
    return std::unique_ptr<CollationElementIterator>(collator.createCollationElementIterator(units));
}

} // namespace

FXTextSearch::FXTextSearch(const icu::RuleBasedCollator& collator, const char16_t* pattern, int32_t m)
    : m_collator(collator)
    , m_length(m)
{
    std::unique_ptr<CollationElementIterator> elements = elementsOf(collator, pattern, 0, m);
    if (!elements)
        return;
    UErrorCode status = U_ZERO_ERROR;
    while (elements->next(status) != CollationElementIterator::NULLORDER && U_SUCCESS(status))
        ++m_count;
    m_elements.reset(new (std::nothrow) int32_t[std::max(m_count, 1)]);
    if (!m_elements || U_FAILURE(status))
        return;
    // The shifts count only the units that weigh: a match needs none for
    // the pattern's ignorable units, so counting them could pass one.
    struct weighed_element {
        int32_t order;
        int32_t end;            // the offset after it
        int32_t ignorableUpTo;  // the ignorable units before that offset
    };
    std::unique_ptr<weighed_element[]> weighed(new (std::nothrow) weighed_element[std::max(m_count, 1)]);
    if (!weighed)
        return;
    elements->reset();
    int32_t ignorable = 0;
    bool anyWeight = false;
    for (int32_t i = 0, before = 0; i < m_count; ++i) {
        m_elements[i] = elements->next(status);
        const int32_t order = elements->strengthOrder(m_elements[i]);
        const int32_t end = elements->getOffset();
        if (order == 0)
            ignorable += std::max(end - before, 0);
        anyWeight = anyWeight || order != 0;
        before = std::max(before, end);
        weighed[i] = { order, end, ignorable };
    }
    m_shifts.fill(std::max(m - ignorable, 1));
    for (int32_t i = 0; i < m_count; ++i) {
        if (weighed[i].order == 0)
            continue;
        const int32_t weightAfter = (m - weighed[i].end) - (ignorable - weighed[i].ignorableUpTo);
        int32_t& shift = m_shifts[shiftIndex(weighed[i].order)];
        shift = std::min(shift, std::max(weightAfter, 0));
    }
    // A pattern of ignorable elements only would match everywhere.
    m_valid = U_SUCCESS(status) && anyWeight;
}

FXTextSearch::~FXTextSearch() = default;

// All the bits of the order count: at the primary strength its low half is
// zero, and the low 8 bits alone would put every element on one shift.
uint8_t FXTextSearch::shiftIndex(int32_t strengthOrder)
{
    const auto bits = static_cast<uint32_t>(strengthOrder);
    return static_cast<uint8_t>(bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24));
}

bool FXTextSearch::matchesBefore(CollationElementIterator& text, int32_t s, int32_t& next) const
{
    UErrorCode status = U_ZERO_ERROR;
    text.setOffset(s, status);
    next = s + 1;
    for (int32_t i = m_count - 1; i >= 0;) {
        const int32_t wanted = text.strengthOrder(m_elements[i]);
        if (wanted == 0) {
            --i;
            continue;
        }
        const int32_t after = text.getOffset();
        const int32_t element = text.previous(status);
        if (element == CollationElementIterator::NULLORDER || U_FAILURE(status))
            return false;
        const int32_t seen = text.strengthOrder(element);
        if (seen == 0)
            continue;
        if (seen != wanted) {
            // Inside the elements of one unit ("ß" gives two) the offset
            // stays at the unit's end, and a shift from there could pass a
            // match: only the next end is safe.
            const int32_t at = text.getOffset();
            if (at != after)
                next = std::max(s + 1, at + m_shifts[shiftIndex(seen)]);
            return false;
        }
        --i;
    }
    return true;
}

int32_t FXTextSearch::scan(CollationElementIterator& elements, int32_t n, int32_t after, int32_t& end) const
{
    // A match may cover fewer units than the pattern ("ß" for "ss"): the
    // candidate ends start at the first unit.
    for (int32_t s = after + 1; s <= n;) {
        int32_t next = s + 1;
        if (matchesBefore(elements, s, next) && elements.getOffset() >= after) {
            end = s;
            return elements.getOffset();
        }
        s = next;
    }
    return -1;
}

namespace {

constexpr int32_t window_units = 16384;

} // namespace

int32_t FXTextSearch::forEach(const search_text& text, int32_t n, int32_t from,
    const std::function<bool(int32_t start, int32_t end)>& found) const
{
    if (!m_valid || from < 0 || from >= n)
        return 0;
    // Consecutive windows share the overlap, room for a match of several
    // times the pattern's units; each window holds the pattern beyond it, so
    // that a match within the overlap is read whole by one window and every
    // window moves the search on by at least the pattern.
    const int64_t overlap = 4 * int64_t(m_length) + 256;
    const int32_t window = int32_t(std::min<int64_t>(std::max<int64_t>(window_units, m_length + overlap), n));
    int32_t count = 0;
    // Matches start at or after `after`, a text position.
    for (int32_t begin = from, after = from;;) {
        const int32_t stop = n - begin > window ? begin + window : n;
        const char16_t* units = text(begin, stop);
        std::unique_ptr<CollationElementIterator> elements;
        if (units)
            elements = elementsOf(m_collator, units, 0, stop - begin);
        if (!elements)
            return count;
        int32_t matchEnd = 0;
        for (int32_t start; (start = scan(*elements, stop - begin, std::max(after - begin, 0), matchEnd)) >= 0;) {
            ++count;
            after = begin + matchEnd;
            if (!found(begin + start, after) || after >= n)
                return count;
        }
        if (stop == n)
            return count;
        begin = int32_t(std::max<int64_t>(stop - overlap, after));
    }
}

int32_t FXTextSearch::forward(const search_text& text, int32_t n, int32_t from, int32_t& end) const
{
    int32_t first = -1;
    forEach(text, n, from, [&](int32_t start, int32_t matchEnd) {
        first = start;
        end = matchEnd;
        return false;
    });
    return first;
}

namespace {

// The last match starting at or before `last`, from `from` on.
int32_t lastMatch(const FXTextSearch& search, const search_text& text, int32_t n, int32_t from, int32_t last,
    int32_t& end)
{
    int32_t found = -1;
    int32_t matchEnd = 0;
    for (int32_t p = search.forward(text, n, from, matchEnd); p >= 0 && p <= last;
         p = search.forward(text, n, p + 1, matchEnd)) {
        found = p;
        end = matchEnd;
    }
    return found;
}

} // namespace

int32_t fxfindtext(icu::Collator& collator, const char16_t* text, int32_t n, const char16_t* pattern, int32_t m,
    int32_t start, uint32_t flags, int32_t& end)
{
    return fxfindtext(collator, [text](int32_t begin, int32_t) { return text + begin; }, n, pattern, m, start, flags,
        end);
}

int32_t fxfindtext(icu::Collator& collator, const search_text& text, int32_t n, const char16_t* pattern, int32_t m,
    int32_t start, uint32_t flags, int32_t& end)
{
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(&collator);
    if (!rules || m <= 0 || n < 0)
        return -1;
    collator.setStrength(flags & SEARCH_IGNORECASE ? icu::Collator::PRIMARY : icu::Collator::IDENTICAL);
    const FXTextSearch search(*rules, pattern, m);
    if (flags & SEARCH_BACKWARD) {
        // Nothing starts before the text: only the wrap finds anything.
        int32_t found = start >= 0 ? lastMatch(search, text, n, 0, std::min(start, n), end) : -1;
        if (found < 0 && (flags & SEARCH_WRAP))
            found = lastMatch(search, text, n, 0, n, end);
        return found;
    }
    int32_t found = search.forward(text, n, std::max(start, 0), end);
    if (found < 0 && (flags & SEARCH_WRAP))
        found = search.forward(text, n, 0, end);
    return found;
}

int32_t fxfindall(icu::Collator& collator, const search_text& text, int32_t n, const char16_t* pattern, int32_t m,
    uint32_t flags, const std::function<bool(int32_t start, int32_t end)>& found)
{
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(&collator);
    if (!rules || m <= 0 || n <= 0)
        return 0;
    collator.setStrength(flags & SEARCH_IGNORECASE ? icu::Collator::PRIMARY : icu::Collator::IDENTICAL);
    const FXTextSearch search(*rules, pattern, m);
    return search.forEach(text, n, 0, found);
}
