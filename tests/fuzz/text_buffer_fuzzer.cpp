// Plays the input as edits of the text view's buffer: each edit is a byte of
// kind, a position, a removed count and inserted units taken from the input,
// and after each the buffer must read as a plain string edited the same way.
// A short final text, read in one piece and spelt in a small alphabet, is
// then searched for a piece of itself as the naive oracle searches it.
#include "tests/support/search_oracle.h"
#include "widgets/FXTextBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at { 0 };
    bool more() const { return at < size; }
    uint32_t next() { return at < size ? data[at++] : 0; }
    uint32_t next16() { return next() | next() << 8; }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Letters, case, an accent, an ignorable unit, an expanding one, a space.
constexpr char16_t search_alphabet[] = u"abAB \u00e9\u00ad\u00df";
constexpr size_t searched_length = 40;

icu::Collator& collator()
{
    static icu::Collator* made = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::Collator::createInstance(icu::Locale::getRoot(), status);
    }();
    return *made;
}

void checkSearch(FXTextBuffer& buffer, Reader& input)
{
    if (buffer.length() > int32_t(searched_length))
        return;
    const char16_t* units = buffer.contiguous();
    std::u16string text;
    for (int32_t i = 0; i < buffer.length(); ++i)
        text += search_alphabet[units[i] % 8];
    const size_t from = text.empty() ? 0 : input.next() % text.size();
    const std::u16string pattern = text.substr(from, 1 + input.next() % 3);
    const auto start = static_cast<int32_t>(input.next() % (text.size() + 1));
    const uint32_t flags = input.next() % 8;
    check(search_oracle::searched(collator(), text, pattern, start, flags)
        == search_oracle::oracle(collator(), text, pattern, start, flags));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader input { data, size };
    FXTextBuffer buffer;
    std::u16string oracle;
    while (input.more()) {
        const uint32_t kind = input.next();
        const auto length = static_cast<uint32_t>(oracle.size());
        const uint32_t p = input.next16() % (length + 1);
        if (kind % 4 == 3) {
            buffer.moveGap(static_cast<int32_t>(p));
            continue;
        }
        const uint32_t m = kind % 4 == 0 ? 0 : input.next() % (length - p + 1);
        std::u16string units(kind % 4 == 1 ? 0 : input.next() * (kind >> 6 ? 8 : 1), u'\0');
        for (auto& unit : units)
            unit = static_cast<char16_t>(input.next16());
        check(buffer.replace(static_cast<int32_t>(p), static_cast<int32_t>(m), units.data(),
            static_cast<int32_t>(units.size())));
        oracle.replace(p, m, units);
        check(buffer.length() == static_cast<int32_t>(oracle.size()));
        check(buffer.gapStart() >= 0 && buffer.gapStart() <= buffer.length() && buffer.gapEnd() >= buffer.gapStart());
        std::u16string read(oracle.size(), u'\0');
        buffer.extract(read.data(), 0, buffer.length());
        check(read == oracle);
        for (size_t i = 0; i < oracle.size(); i += 7)
            check(buffer.at(static_cast<int32_t>(i)) == oracle[i]);
    }
    checkSearch(buffer, input);
    return 0;
}
