#include "windowing/font_description.h"

#include <cstddef>

namespace {

bool isSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// One unsigned number as a C library reads it: blanks skipped, an optional
// sign (a minus wraps the value round), then decimal digits; a value too large
// for 64 bits saturates before it is cut to 32.
bool readNumber(const char16_t*& text, uint32_t& value)
{
    const char16_t* at = text;
    while (isSpace(*at))
        ++at;
    const bool negative = *at == u'-';
    if (*at == u'-' || *at == u'+')
        ++at;
    if (*at < u'0' || *at > u'9')
        return false;
    uint64_t number = 0;
    for (; *at >= u'0' && *at <= u'9'; ++at) {
        const uint64_t digit = uint64_t(*at - u'0');
        number = number > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number * 10 + digit;
    }
    value = uint32_t(negative ? 0 - number : number);
    text = at;
    return true;
}

}

bool parseFontDesc(FXFontDesc& desc, const char16_t* text)
{
    if (!text || *text != u'[')
        return false;
    ++text;
    FXFontDesc parsed;
    size_t length = 0;
    for (; *text && *text != u']'; ++text) {
        if (length + 1 >= FXFontDesc::face_capacity)
            return false;
        parsed.face[length++] = *text;
    }
    if (length == 0 || *text != u']')
        return false;
    ++text;
    uint32_t* const numbers[] = { &parsed.size, &parsed.weight, &parsed.slant, &parsed.encoding, &parsed.setwidth,
        &parsed.hints };
    for (uint32_t* number : numbers) {
        if (!readNumber(text, *number))
            return false;
    }
    desc = parsed;
    return true;
}
