// Reads the input as a "normalfont" setting's text, and fits it into a
// width taken from its first bytes with the widths its units give.
#include "windowing/font_description.h"
#include "windowing/text_fitting.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> text(size / 2 + 1, 0);
    std::memcpy(text.data(), data, size / 2 * 2);
    FXFontDesc desc;
    parseFontDesc(desc, text.data());

    int16_t width = 0;
    if (size >= 2)
        std::memcpy(&width, data, 2);
    // Each unit is as wide as its low byte: a measure that grows with the
    // prefix, as a font's does.
    const auto measure = [](const char16_t* units, int32_t length) {
        int32_t sum = 0;
        for (int32_t i = 0; i < length; ++i)
            sum += units[i] & 0xFF;
        return sum;
    };
    fxfittext(FXWString(text.data()), width, size && (data[0] & 1), measure);
    return 0;
}
