#include "widgets/number_text.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Walks the text character by character.
class characters {
public:
    characters(const char16_t* text, int32_t length)
        : m_text(text)
        , m_length(text ? length : 0)
    {
    }

    bool atEnd() const { return m_at >= m_length; }
    UChar32 peek() const
    {
        UChar32 c;
        int32_t at = m_at;
        U16_NEXT(m_text, at, m_length, c);
        return c;
    }
    void next() { U16_FWD_1(m_text, m_at, m_length); }

    // Steps over the current character when the test holds for it.
    template <typename Test>
    bool takeIf(Test test)
    {
        if (atEnd() || !test(peek()))
            return false;
        next();
        return true;
    }
    bool take(UChar32 wanted)
    {
        return takeIf([wanted](UChar32 c) { return c == wanted; });
    }
    // The sign's character, or 0 when none stands here.
    UChar32 takeSign()
    {
        if (atEnd())
            return 0;
        const UChar32 c = peek();
        if (c != '+' && c != '-')
            return 0;
        next();
        return c;
    }
    void skipSpace()
    {
        while (takeIf(isSpace)) {
        }
    }
    // Appends the ASCII digit of each digit taken; the count taken.
    int32_t takeDigits(std::string* ascii)
    {
        int32_t count = 0;
        while (!atEnd() && u_isdigit(peek())) {
            if (ascii)
                ascii->push_back(char('0' + u_charDigitValue(peek())));
            next();
            ++count;
        }
        return count;
    }

    static bool isSpace(UChar32 c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    const char16_t* m_text;
    int32_t m_length;
    int32_t m_at { 0 };
};

// Takes what the real grammar allows before the trailing white space; into
// `ascii` the number in ASCII as far as it has digits.
void takeReal(characters& in, std::string* ascii)
{
    in.skipSpace();
    if (const UChar32 sign = in.takeSign(); sign && ascii)
        ascii->push_back(char(sign));
    in.takeDigits(ascii);
    if (in.take('.')) {
        if (ascii)
            ascii->push_back('.');
        in.takeDigits(ascii);
    }
    if (in.take('E') || in.take('e')) {
        std::string exponent = "e";
        if (const UChar32 sign = in.takeSign())
            exponent.push_back(char(sign));
        if (in.takeDigits(&exponent) && ascii)
            ascii->append(exponent);
    }
}

bool endsInSpace(characters& in)
{
    in.skipSpace();
    return in.atEnd();
}

} // namespace

bool fxisintegertext(const char16_t* text, int32_t length)
{
    characters in(text, length);
    in.skipSpace();
    in.takeSign();
    in.takeDigits(nullptr);
    return endsInSpace(in);
}

bool fxisrealtext(const char16_t* text, int32_t length)
{
    characters in(text, length);
    takeReal(in, nullptr);
    return endsInSpace(in);
}

int32_t fxreadinteger(const char16_t* text, int32_t length)
{
    characters in(text, length);
    in.skipSpace();
    const bool negative = in.takeSign() == '-';
    // Past the 32-bit range every further digit only keeps it there.
    constexpr int64_t beyond = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    while (!in.atEnd() && u_isdigit(in.peek())) {
        magnitude = std::min(beyond, magnitude * 10 + u_charDigitValue(in.peek()));
        in.next();
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

double fxreadreal(const char16_t* text, int32_t length)
{
    characters in(text, length);
    std::string ascii;
    takeReal(in, &ascii);
    // The program keeps the C library's "C" locale, whose decimal point
    // is the "." written here; a text without digits reads as 0.
    return std::strtod(ascii.c_str(), nullptr);
}

bool FXTextFilter::accepts(const char16_t* text, int32_t length) const
{
    if (limited && length > limit)
        return false;
    switch (grammar) {
    case integer_text:
        return fxisintegertext(text, length);
    case real_text:
        return fxisrealtext(text, length);
    case any_text:
        break;
    }
    return true;
}
