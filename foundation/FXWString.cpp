/*
 * Adds formatting, fields, number conversion and a stream form to ICU's string. The formatting
 * calls end in vformat, which builds the result in a separate buffer before replacing the
 * contents. fromInteger and the two number readers use ICU's number format of the default locale,
 * while fromReal goes through the printf-style formatter. A start-up step sets up the code pages
 * for the 8-bit conversions.
 */
#include "foundation/FXWString.h"

#include "foundation/FXStream.h"
#include "foundation/code_pages.h"
#include "foundation/startup.h"
#include "foundation/wide_format.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

void init_fxwstring_module()
{
    FXWString::initModule();
}

// The leading number of `text` in the default locale, or none.
bool parse_leading_number(const icu::UnicodeString& text, icu::Formattable& value)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(status));
    if (U_FAILURE(status))
        return false;
    icu::ParsePosition position(0);
    format->parse(text, value, position);
    // ICU leaves the position at 0 when nothing could be parsed. Text after the number is no
    // failure: "12 apples" stops at 2 and gives 12, "apples" stays at 0.
    return position.getIndex() > 0;
}

}

ZN_STARTUP_STEP(STARTUP_MODULES, init_fxwstring_module);

void FXWString::initModule()
{
    fxinitcodepages();
}

FXWString::FXWString(char16_t unit, int32_t count)
{
    fill(unit, count);
}

FXWString::FXWString(const char16_t* text)
    : icu::UnicodeString(text ? text : u"")
{
}

FXWString::FXWString(const char16_t* text, int32_t length)
    : icu::UnicodeString(text, length)
{
}

FXWString FXWString::formatted(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FXWString result = vformatted(format, args);
    va_end(args);
    return result;
}

FXWString FXWString::vformatted(const char16_t* format, va_list args)
{
    FXWString result;
    result.vformat(format, args);
    return result;
}

FXWString& FXWString::format(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    vformat(format, args);
    va_end(args);
    return *this;
}

FXWString& FXWString::vformat(const char16_t* format, va_list args)
{
    // Formatted apart from the contents, which the format may point into.
    std::unique_ptr<char16_t[]> scratch(new char16_t[largest_format + 1]);
    int32_t length = fxvformatinto(scratch.get(), largest_format + 1, format, args);
    setTo(scratch.get(), length);
    return *this;
}

FXWString& FXWString::formatChecked(const char16_t* format, const char* conversions, ...)
{
    va_list args;
    va_start(args, conversions);
    vformatChecked(format, conversions, args);
    va_end(args);
    return *this;
}

FXWString& FXWString::vformatChecked(const char16_t* format, const char* conversions, va_list args)
{
    // A format with other conversions would make vformat read arguments that were not passed, or
    // read them as the wrong type. The temporary copies the text before the assignment, so the
    // format may point into this string.
    if (!fxformatmatches(format, conversions))
        *this = FXWString(format);
    else
        vformat(format, args);
    return *this;
}

int32_t FXWString::extract(char* buffer, int32_t capacity) const
{
    // Nothing is written in this case, not even the closing 0.
    if (!buffer || capacity < 0)
        return 0;
    int32_t written = fxwidetonarrowdefault(buffer, capacity, getBuffer(), length());
    buffer[written] = 0;
    return written;
}

// For "a,b,c" and n = 1 the loop finds the comma at 1 and sets start to 2; the next comma is at 3,
// so units 2 to 3 give "b". The last field has no delimiter after it and runs to the end of the
// string. A negative n skips the loop and gives field 0.
FXWString FXWString::field(int32_t n, char16_t delimiter) const
{
    int32_t start = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t found = indexOf(delimiter, start);
        if (found < 0)
            return FXWString();
        start = found + 1;
    }
    int32_t end = indexOf(delimiter, start);
    // The temporary substring only aliases this string's units; building the FXWString from it
    // copies them, so the result may outlive this string.
    return FXWString(tempSubStringBetween(start, end < 0 ? length() : end));
}

FXWString FXWString::fieldWithout(int32_t n, char16_t delimiter, char16_t removed) const
{
    FXWString result = field(n, delimiter);
    result.findAndReplace(icu::UnicodeString(removed), icu::UnicodeString());
    return result;
}

FXWString& FXWString::fill(char16_t unit, int32_t count)
{
    // padTrailing takes a target length, not a number of units to add: without emptying first,
    // "ab" filled with three 'x' would become "abx". A count of 0 or less leaves the string empty.
    remove();
    if (count > 0)
        padTrailing(count, unit);
    return *this;
}

// In an English locale 1234567 gives "1,234,567". The result is empty when ICU cannot make the
// number format.
FXWString FXWString::fromInteger(int32_t value)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(status));
    FXWString result;
    if (U_SUCCESS(status))
        format->format(value, result);
    return result;
}

FXWString FXWString::fromReal(double value, int32_t precision, int32_t style)
{
    static const char16_t* const patterns[] = { u"%.*f", u"%.*G", u"%.*E" };
    const char16_t* pattern = style >= 0 && style < 3 ? patterns[style] : patterns[0];
    // The star takes its argument before the value does, so precision must come first: 2.5 with
    // precision 2 and style 0 gives "2.50".
    return formatted(pattern, precision, value);
}

int32_t FXWString::toInteger() const
{
    icu::Formattable value;
    if (!parse_leading_number(*this, value))
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    // For a number outside 32 bits getLong sets the status but still returns the nearest end, so
    // 3000000000 gives 2147483647 without the status being read.
    return value.getLong(status);
}

double FXWString::toReal() const
{
    icu::Formattable value;
    if (!parse_leading_number(*this, value))
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    return value.getDouble(status);
}

FXStream& operator<<(FXStream& stream, const FXWString& text)
{
    stream << static_cast<uint32_t>(text.length());
    // The units go out as 16-bit values, which lets a swapping load reverse each one; three units
    // take 4 + 6 bytes.
    return stream.save(text.getBuffer(), static_cast<size_t>(text.length()));
}

// The text is read in pieces, so that a length the stream does not hold
// costs no more memory than the units that are there.
FXStream& operator>>(FXStream& stream, FXWString& text)
{
    uint32_t length = 0;
    stream >> length;
    if (stream.status() != STREAM_OK)
        return stream;
    // ICU counts units in a signed 32-bit value, so a longer text could not be held.
    if (length > INT32_MAX) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return stream;
    }
    FXWString loaded;
    char16_t piece[1024];
    for (uint32_t left = length; left > 0;) {
        // A length of 2500 is read as 1024, 1024 and 452 units.
        uint32_t n = std::min<uint32_t>(left, std::size(piece));
        stream.load(piece, n);
        if (stream.status() != STREAM_OK)
            return stream;
        loaded.append(piece, 0, static_cast<int32_t>(n));
        // ICU turns a string bogus when an append cannot get memory; it throws nothing.
        if (loaded.isBogus()) {
            stream.setStatus(STREAM_NO_MEMORY);
            return stream;
        }
        left -= n;
    }
    text = loaded;
    return stream;
}

FXWString operator+(const FXWString& a, const FXWString& b)
{
    FXWString result(a);
    result.append(b);
    return result;
}

FXWString operator+(const FXWString& a, const char16_t* b)
{
    return a + FXWString(b);
}

FXWString operator+(const char16_t* a, const FXWString& b)
{
    return FXWString(a) + b;
}

// A null text compares as an empty one. The result depends on the locale: under Turkish rules "I"
// lowers to a dotless i, so "FILE" and "file" differ.
int fxcomparefolded(const char16_t* a, const char16_t* b)
{
    icu::UnicodeString folded_a(a ? a : u"");
    icu::UnicodeString folded_b(b ? b : u"");
    folded_a.toLower(icu::Locale::getDefault());
    folded_b.toLower(icu::Locale::getDefault());
    return folded_a.compare(folded_b);
}
