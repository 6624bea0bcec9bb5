#pragma once

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The toolkit's string: ICU's UnicodeString with the constructors, the 8-bit
// extraction, the field and number operations and the printf-style formatting
// the toolkit needs. It adds no data, so everything of the base (length,
// units, append, insert, remove, replace, the searches, among them
// indexOf(unit, from), case mapping, comparison) is used as it stands.
class FXWString : public icu::UnicodeString {
public:
    // The output that formatting keeps; the rest is dropped without notice.
    static constexpr int32_t largest_format = 32766;

    FXWString() = default;
    FXWString(const icu::UnicodeString& other)
        : icu::UnicodeString(other)
    {
    }
    // `count` copies of `unit`.
    FXWString(char16_t unit, int32_t count);
    // A copy of a NUL-terminated text; a null pointer gives an empty string.
    FXWString(const char16_t* text);
    // A copy of the first `length` units of `text`.
    FXWString(const char16_t* text, int32_t length);

    // The formatting of the arguments (see `format`).
    static FXWString formatted(const char16_t* format, ...);
    static FXWString vformatted(const char16_t* format, va_list args);

    // Replaces the contents with the printf-style formatting of the arguments
    // (foundation/wide_format.h gives the conversions: "%s" is a UTF-16
    // text), keeping at most `largest_format` units.
    FXWString& format(const char16_t* format, ...);
    FXWString& vformat(const char16_t* format, va_list args);

    // The same for a format that is outside input (a catalogue text): when
    // its conversions are not exactly `conversions` (as fxformatmatches reads
    // them), the format becomes the contents as it stands, unformatted.
    FXWString& formatChecked(const char16_t* format, const char* conversions, ...);
    FXWString& vformatChecked(const char16_t* format, const char* conversions, va_list args);

    // Converts the whole string with the default code page into `buffer`,
    // writing at most `capacity` bytes and a 0 after them: the buffer must
    // hold capacity + 1 bytes. Returns the bytes written without the 0; an
    // unusable converter gives an empty text and 0.
    int32_t extract(char* buffer, int32_t capacity) const;
    // The same into an array, whose last byte takes the 0.
    template <size_t N>
    int32_t extract(char (&buffer)[N]) const
    {
        return extract(buffer, static_cast<int32_t>(N - 1));
    }
    using icu::UnicodeString::extract;

    // Field n (from 0) of the fields that `delimiter` separates; empty when
    // the string has fewer than n delimiters.
    FXWString field(int32_t n, char16_t delimiter) const;
    // The same field with every `removed` unit taken out; the labels take
    // field 0 of their text, before the tab, without its '&'.
    FXWString fieldWithout(int32_t n, char16_t delimiter, char16_t removed) const;

    // Replaces the contents with `count` copies of `unit`.
    FXWString& fill(char16_t unit, int32_t count);

    // The integer in the default locale's digits and grouping.
    static FXWString fromInteger(int32_t value);
    // The value as "%.*f" (style 0), "%.*G" (1) or "%.*E" (2) give it, with
    // `precision` for the star; other styles count as 0.
    static FXWString fromReal(double value, int32_t precision, int32_t style);
    // The number the string begins with, read in the default locale; 0 when
    // it begins with none. A value with a fraction is cut towards 0, one
    // beyond the 32-bit range gives the nearest end of it.
    int32_t toInteger() const;
    double toReal() const;

    // Opens the default code page's converter for the conversions and
    // arranges for the converters to be released at exit; a start-up step of
    // the toolkit's modules.
    static void initModule();
};

class FXStream;

// The stream form: the length as a 32-bit value, then that many units.
FXStream& operator<<(FXStream& stream, const FXWString& text);
// Replaces the contents with the text the stream holds; when the load fails
// the string is left as it was.
FXStream& operator>>(FXStream& stream, FXWString& text);

FXWString operator+(const FXWString& a, const FXWString& b);
FXWString operator+(const FXWString& a, const char16_t* b);
FXWString operator+(const char16_t* a, const FXWString& b);

// Compares two NUL-terminated texts lower-cased by the default locale's rules,
// unit by unit: -1, 0 or 1.
int fxcomparefolded(const char16_t* a, const char16_t* b);
