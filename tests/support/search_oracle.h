#pragma once

// A naive oracle of the text view's collation search: every span of the
// text, shortest end first and then latest start, compared with the pattern
// as the sequences of their non-ignorable collation elements; backward the
// last forward match starting at or before the start, wrap a second pass
// from the other end. Slow: for short texts only.
#include "widgets/text_search.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace search_oracle {

inline std::vector<int32_t> orders(icu::RuleBasedCollator& collator, const std::u16string& units)
{
    const icu::UnicodeString text(false, units.data(), int32_t(units.size()));
    std::unique_ptr<icu::CollationElementIterator> elements(collator.createCollationElementIterator(text));
    std::vector<int32_t> found;
    UErrorCode status = U_ZERO_ERROR;
    for (int32_t e; (e = elements->next(status)) != icu::CollationElementIterator::NULLORDER;) {
        if (const int32_t order = elements->strengthOrder(e))
            found.push_back(order);
    }
    return found;
}

struct Match {
    int32_t start;
    int32_t end;
    bool operator==(const Match&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Match& match)
{
    return out << "[" << match.start << ", " << match.end << ")";
}

inline Match oracleForward(icu::RuleBasedCollator& collator, const std::u16string& text, const std::u16string& pattern,
    int32_t from)
{
    const std::vector<int32_t> wanted = orders(collator, pattern);
    if (pattern.empty() || wanted.empty())
        return { -1, -1 };
    const int32_t n = int32_t(text.size());
    for (int32_t j = from + 1; j <= n; ++j)
        for (int32_t i = j - 1; i >= from; --i)
            if (orders(collator, text.substr(size_t(i), size_t(j - i))) == wanted)
                return { i, j };
    return { -1, -1 };
}

// The oracle with the flags: backward takes the last forward match starting
// at or before the start; wrap a second pass from the other end.
inline Match oracle(icu::Collator& collator, const std::u16string& text, const std::u16string& pattern, int32_t start,
    uint32_t flags)
{
    collator.setStrength(flags & SEARCH_IGNORECASE ? icu::Collator::PRIMARY : icu::Collator::IDENTICAL);
    auto& rules = dynamic_cast<icu::RuleBasedCollator&>(collator);
    auto lastUpTo = [&](int32_t last) {
        Match best { -1, -1 };
        if (last < 0)
            return best;
        for (Match m = oracleForward(rules, text, pattern, 0); m.start >= 0 && m.start <= last;
             m = oracleForward(rules, text, pattern, m.start + 1))
            best = m;
        return best;
    };
    if (flags & SEARCH_BACKWARD) {
        Match found = lastUpTo(start);
        return found.start < 0 && (flags & SEARCH_WRAP) ? lastUpTo(int32_t(text.size())) : found;
    }
    Match found = oracleForward(rules, text, pattern, std::max(start, 0));
    return found.start < 0 && (flags & SEARCH_WRAP) ? oracleForward(rules, text, pattern, 0) : found;
}

inline Match searched(icu::Collator& collator, const std::u16string& text, const std::u16string& pattern,
    int32_t start, uint32_t flags)
{
    int32_t end = -1;
    const int32_t found = fxfindtext(collator, text.data(), int32_t(text.size()), pattern.data(),
        int32_t(pattern.size()), start, flags, end);
    return found < 0 ? Match { -1, -1 } : Match { found, end };
}

} // namespace search_oracle
