// Plays the input as edits of the text view's buffer: each edit is a byte of
// kind, a position, a removed count and inserted units taken from the input,
// and after each the buffer must read as a plain string edited the same way.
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
    return 0;
}
