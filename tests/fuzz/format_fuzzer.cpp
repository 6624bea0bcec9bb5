// Formats a catalogue-like text made of the input: a text that checks out as
// taking one text and one number is formatted with them; any other is
// formatted with no arguments, which a format without conversions must
// survive as well. The same units go through the entry widgets' number
// grammars and readers, as a text typed or pasted into a field would.
#include "foundation/wide_format.h"
#include "widgets/number_text.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int32_t format(char16_t* out, int32_t capacity, const char16_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    int32_t written = fxvformatinto(out, capacity, pattern, args);
    va_end(args);
    return written;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> pattern(size / 2 + 1, 0);
    std::memcpy(pattern.data(), data, size / 2 * 2);
    char16_t out[512];
    if (fxformatmatches(pattern.data(), "sd"))
        format(out, 512, pattern.data(), u"drive", 42);
    else if (fxformatmatches(pattern.data(), ""))
        format(out, 512, pattern.data());

    const int32_t units = int32_t(size / 2);
    // Every integer text is a real text too.
    if (fxisintegertext(pattern.data(), units) && !fxisrealtext(pattern.data(), units))
        __builtin_trap();
    fxreadinteger(pattern.data(), units);
    fxreadreal(pattern.data(), units);
    return 0;
}
