#pragma once

// A naive oracle of the text view's collation search: every span of the
// text, shortest end first and then latest start, compared with the pattern
// as the sequences of their non-ignorable collation elements; backward the
// last forward match starting at or before the start, wrap a second pass
// from the other end. Slow: for short texts only. For long texts whose units
// each give the same elements in any company (no contraction, nothing that
// combines across units), the unit oracle finds the same matches by the
// elements of each unit on its own.
#include "widgets/text_search.h"

#include <algorithm>
#include <map>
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

// The first run of whole units from `from` on whose elements, each unit's
// taken on its own, are the pattern's: it starts at the unit of its first
// element and ends after the unit of its last.
inline Match unitOracleForward(icu::RuleBasedCollator& collator, const std::u16string& text,
    const std::u16string& pattern, int32_t from)
{
    const std::vector<int32_t> wanted = orders(collator, pattern);
    if (pattern.empty() || wanted.empty())
        return { -1, -1 };
    struct unit_element {
        int32_t order;
        int32_t unit;
        bool opensUnit;
        bool closesUnit;
    };
    std::vector<unit_element> elements;
    std::map<char16_t, std::vector<int32_t>> ofUnit;
    for (int32_t u = std::max(from, 0); u < int32_t(text.size()); ++u) {
        auto [known, added] = ofUnit.try_emplace(text[size_t(u)]);
        if (added)
            known->second = orders(collator, std::u16string(1, text[size_t(u)]));
        const std::vector<int32_t>& own = known->second;
        for (size_t k = 0; k < own.size(); ++k)
            elements.push_back({ own[k], u, k == 0, k + 1 == own.size() });
    }
    const size_t w = wanted.size();
    for (size_t i = 0; i + w <= elements.size(); ++i) {
        if (!elements[i].opensUnit || !elements[i + w - 1].closesUnit)
            continue;
        size_t k = 0;
        while (k < w && elements[i + k].order == wanted[k])
            ++k;
        if (k == w)
            return { elements[i].unit, elements[i + w - 1].unit + 1 };
    }
    return { -1, -1 };
}

using forward_oracle = Match (*)(icu::RuleBasedCollator&, const std::u16string&, const std::u16string&, int32_t);

// A forward oracle with the flags: backward takes the last forward match
// starting at or before the start; wrap a second pass from the other end.
inline Match withFlags(forward_oracle forward, icu::Collator& collator, const std::u16string& text,
    const std::u16string& pattern, int32_t start, uint32_t flags)
{
    collator.setStrength(flags & SEARCH_IGNORECASE ? icu::Collator::PRIMARY : icu::Collator::IDENTICAL);
    auto& rules = dynamic_cast<icu::RuleBasedCollator&>(collator);
    auto lastUpTo = [&](int32_t last) {
        Match best { -1, -1 };
        if (last < 0)
            return best;
        for (Match m = forward(rules, text, pattern, 0); m.start >= 0 && m.start <= last;
             m = forward(rules, text, pattern, m.start + 1))
            best = m;
        return best;
    };
    if (flags & SEARCH_BACKWARD) {
        Match found = lastUpTo(start);
        return found.start < 0 && (flags & SEARCH_WRAP) ? lastUpTo(int32_t(text.size())) : found;
    }
    Match found = forward(rules, text, pattern, std::max(start, 0));
    return found.start < 0 && (flags & SEARCH_WRAP) ? forward(rules, text, pattern, 0) : found;
}

inline Match oracle(icu::Collator& collator, const std::u16string& text, const std::u16string& pattern, int32_t start,
    uint32_t flags)
{
    return withFlags(oracleForward, collator, text, pattern, start, flags);
}

inline Match unitOracle(icu::Collator& collator, const std::u16string& text, const std::u16string& pattern,
    int32_t start, uint32_t flags)
{
    return withFlags(unitOracleForward, collator, text, pattern, start, flags);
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
