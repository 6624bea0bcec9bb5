/*
 * Formats UTF-16 text printf-style into a caller's buffer of fixed capacity. Each "%" sequence is
 * parsed into a conversion record, its arguments are fetched in order from a private copy of the
 * argument list, and the result goes to an output object that drops whatever does not fit. Numbers
 * are handed to the C library through a rebuilt narrow pattern, while characters and strings are
 * padded and cut here. The same parser also serves a check that a format asks for an expected list
 * of arguments, so both agree on what counts as a conversion.
 */
#include "foundation/wide_format.h"

#include "foundation/code_pages.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// One conversion of a format, as parsed from the units after its '%'.
struct conversion {
    std::string flags;
    // Repeats the "-" in `flags`, because text is padded here and not by the C library.
    bool left_aligned { false };
    bool width_argument { false };
    // For width and precision, -1 means not given, which differs from a given 0: "%.0s" prints
    // nothing, "%s" the whole text.
    int width { -1 };
    bool precision_argument { false };
    int precision { -1 };
    std::string length;
    char letter { 0 };
};

// Widths and precisions beyond any output the formatter keeps are cut to this,
// so that a format cannot ask for a gigantic scratch text.
constexpr int largest_field = 32767;

bool is_any_of(char16_t unit, std::string_view set)
{
    // The range test comes before the narrowing cast; without it U+0164 would be cut to 0x64 and
    // pass for "d".
    return unit < 0x80 && unit != 0 && set.find(static_cast<char>(unit)) != std::string_view::npos;
}

bool has_prefix(const char16_t* text, std::string_view prefix)
{
    // A 0 unit ends the comparison as a mismatch, so the loop cannot run past the end of the
    // format.
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] != static_cast<char16_t>(prefix[i]))
            return false;
    }
    return true;
}

const char16_t* parse_number(const char16_t* p, int& value)
{
    value = 0;
    // Cutting at every digit keeps the product small enough for an int: "40000" goes 4, 40, 400,
    // 4000, then 32767. With no digit at `p` the value is 0, which makes "%.f" mean precision 0.
    for (; *p >= u'0' && *p <= u'9'; ++p)
        value = std::min(value * 10 + (*p - u'0'), largest_field);
    return p;
}

// The length modifiers each kind of conversion accepts.
bool length_fits(const std::string& length, char letter)
{
    std::string_view integral[] = { "", "hh", "h", "l", "ll", "q", "j", "z", "t", "I", "I32", "I64" };
    std::string_view real[] = { "", "l", "L" };
    std::string_view text[] = { "", "h", "l", "w" };
    auto in = [&](auto& set) { return std::find(std::begin(set), std::end(set), length) != std::end(set); };
    switch (letter) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
        return in(integral);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        return in(real);
    case 'c': case 'C': case 's': case 'S':
        return in(text);
    case 'p': case '%':
        return length.empty();
    }
    return false;
}

// Parses the conversion whose units start at `p` (just after the '%'); the
// position after it, or null when it is not a conversion this formatter knows.
const char16_t* parse_conversion(const char16_t* p, conversion& c)
{
    // A leading 0 is taken as a flag here, so "%08d" gives flag "0" and width 8.
    for (; is_any_of(*p, "-+ #0"); ++p) {
        c.flags += static_cast<char>(*p);
        c.left_aligned |= *p == u'-';
    }
    if (*p == u'*') {
        c.width_argument = true;
        ++p;
    } else if (*p >= u'0' && *p <= u'9') {
        p = parse_number(p, c.width);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            c.precision_argument = true;
            ++p;
        } else {
            p = parse_number(p, c.precision);
        }
    }
    // Longer modifiers stand before their own prefixes; with "h" ahead of "hh", "%hhd" would leave
    // an "h" where the letter is expected and be rejected.
    for (std::string_view modifier : { "I64", "I32", "hh", "ll", "h", "l", "L", "q", "j", "z", "t", "I", "w" }) {
        if (has_prefix(p, modifier)) {
            c.length = modifier;
            p += modifier.size();
            break;
        }
    }
    if (!is_any_of(*p, "diouxXfFeEgGaAcCsSp%"))
        return nullptr;
    c.letter = static_cast<char>(*p);
    return length_fits(c.length, c.letter) ? p + 1 : nullptr;
}

// The output of one formatting: units beyond the capacity (less the 0) are
// dropped.
class output {
public:
    output(char16_t* out, int32_t capacity)
        : m_out(out)
        , m_capacity(capacity)
    {
    }

    void put(char16_t unit)
    {
        // One unit is always kept for the closing 0, so a capacity of 4 takes 3 units.
        if (m_length + 1 < m_capacity)
            m_out[m_length++] = unit;
    }

    void put(const char16_t* units, size_t n)
    {
        // The comparison comes before the subtraction so that a full or zero-capacity buffer gives
        // 0 and not a negative number turned into a huge size.
        size_t room = m_capacity > m_length + 1 ? m_capacity - m_length - 1 : 0;
        n = std::min(n, room);
        std::memcpy(m_out + m_length, units, n * sizeof(char16_t));
        m_length += static_cast<int32_t>(n);
    }

    // The standard library's numeric output is ASCII.
    void put_ascii(const char* text, size_t n)
    {
        for (size_t i = 0; i < n && m_length + 1 < m_capacity; ++i)
            m_out[m_length++] = static_cast<unsigned char>(text[i]);
    }

    void pad(int count)
    {
        for (int i = 0; i < count && m_length + 1 < m_capacity; ++i)
            m_out[m_length++] = u' ';
    }

    // Unlike the tests in the put methods, this counts the unit kept for the closing 0.
    int32_t room() const { return m_capacity - m_length; }

    // Ends the text with a 0, if there is any capacity at all, and returns the units kept, without
    // that 0. Text that was dropped is not counted, unlike the result of snprintf.
    int32_t finish()
    {
        if (m_capacity > 0)
            m_out[m_length] = 0;
        return m_length;
    }

private:
    char16_t* m_out;
    int32_t m_capacity;
    int32_t m_length { 0 };
};

// Formats one value with the standard library, from the parsed conversion,
// with `length` standing for the C type the value was widened to.
template <typename T>
void put_number(output& out, const conversion& c, const char* length, T value)
{
    // Rebuilds the conversion for the C library with the widened type's length in place of the
    // parsed one: "%-8.3hd" becomes "%-8.3lld". `length` and `T` must agree, since snprintf reads
    // the value by the pattern alone.
    std::string pattern = "%" + c.flags;
    if (c.width >= 0)
        pattern += std::to_string(c.width);
    if (c.precision >= 0)
        pattern += "." + std::to_string(c.precision);
    pattern += length;
    pattern += c.letter;

    char small[128];
    // snprintf returns the full length without the closing 0, even when it had to cut. Up to 127
    // characters fit the small buffer; longer output, such as a large field width, is formatted a
    // second time into a string of the exact size.
    int needed = std::snprintf(small, sizeof small, pattern.c_str(), value);
    if (needed < 0)
        return;
    if (static_cast<size_t>(needed) < sizeof small) {
        out.put_ascii(small, needed);
        return;
    }
    std::string large(needed + 1, '\0');
    std::snprintf(large.data(), large.size(), pattern.c_str(), value);
    out.put_ascii(large.data(), needed);
}

// Cuts the text to the precision first and then pads it with blanks to the width: "%5.2s" of "abc"
// gives three blanks and "ab". Both count UTF-16 units, and of the flags only "-" has an effect.
void put_text(output& out, const conversion& c, const char16_t* text, size_t n)
{
    if (c.precision >= 0)
        n = std::min(n, static_cast<size_t>(c.precision));
    int padding = c.width > static_cast<int>(n) ? c.width - static_cast<int>(n) : 0;
    if (!c.left_aligned)
        out.pad(padding);
    out.put(text, n);
    if (c.left_aligned)
        out.pad(padding);
}

// 8-bit text of the default code page, at most `bytes` of it.
std::u16string widened(const char* text, size_t bytes)
{
    // One unit per input byte is reserved, then the string is resized to the count the conversion
    // returns.
    std::u16string wide(bytes, u'\0');
    wide.resize(fxnarrowtowide(wide.data(), static_cast<int32_t>(bytes), text, nullptr));
    return wide;
}

// Plain "%s" and "%c" take UTF-16, while "%S" and "%C" take 8-bit text. An explicit length
// overrides the case of the letter: "h" is narrow, "l" and "w" are wide.
bool is_narrow_text(const conversion& c)
{
    bool upper = c.letter == 'S' || c.letter == 'C';
    return c.length == "h" || (upper && c.length.empty());
}

// Reads the argument with the type its length names, since a wrong type would also put later
// arguments out of step. The list is passed by reference so that the caller goes on after the
// argument taken here. "I32", "h", "hh" and no length all read an int.
void put_signed(output& out, const conversion& c, va_list& args)
{
    long long value;
    const std::string& l = c.length;
    if (l == "l")
        value = va_arg(args, long);
    else if (l == "ll" || l == "q" || l == "I64")
        value = va_arg(args, long long);
    else if (l == "j")
        value = va_arg(args, intmax_t);
    else if (l == "z" || l == "t" || l == "I")
        value = va_arg(args, ptrdiff_t);
    else
        value = va_arg(args, int);
    // Variadic calls promote short and char to int, so the value is cut back here: 200 under
    // "%hhd" prints as -56.
    if (l == "h")
        value = static_cast<short>(value);
    else if (l == "hh")
        value = static_cast<signed char>(value);
    put_number(out, c, "ll", value);
}

void put_unsigned(output& out, const conversion& c, va_list& args)
{
    unsigned long long value;
    const std::string& l = c.length;
    if (l == "l")
        value = va_arg(args, unsigned long);
    else if (l == "ll" || l == "q" || l == "I64")
        value = va_arg(args, unsigned long long);
    else if (l == "j")
        value = va_arg(args, uintmax_t);
    else if (l == "z" || l == "t" || l == "I")
        value = va_arg(args, size_t);
    else
        value = va_arg(args, unsigned);
    // The cut also removes the sign bits of a promoted negative value: -1 under "%hu" prints
    // 65535, not 4294967295.
    if (l == "h")
        value = static_cast<unsigned short>(value);
    else if (l == "hh")
        value = static_cast<unsigned char>(value);
    put_number(out, c, "ll", value);
}

void put_conversion(output& out, conversion& c, va_list& args)
{
    // The arguments of "*" stand before the value, width first. With "%*.*f" and the arguments -8,
    // 2 and 3.14159, the width becomes 8 with a "-" flag and the output is "3.14" followed by four
    // blanks.
    if (c.width_argument) {
        int width = va_arg(args, int);
        if (width < 0) {
            c.flags += '-';
            c.left_aligned = true;
        }
        c.width = std::min(width < 0 ? -width : width, largest_field);
    }
    if (c.precision_argument) {
        int precision = va_arg(args, int);
        // A negative precision argument counts as not given, as in the C library.
        c.precision = precision < 0 ? -1 : std::min(precision, largest_field);
    }
    switch (c.letter) {
    case '%':
        // Width and flags are ignored for a percent sign, though a "*" has already taken its
        // argument.
        out.put(u'%');
        break;
    case 'd': case 'i':
        put_signed(out, c, args);
        break;
    case 'o': case 'u': case 'x': case 'X':
        put_unsigned(out, c, args);
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (c.length == "L")
            put_number(out, c, "L", va_arg(args, long double));
        else
            put_number(out, c, "", va_arg(args, double));
        break;
    case 'p':
        put_number(out, c, "", va_arg(args, void*));
        break;
    case 'c': case 'C': {
        int value = va_arg(args, int);
        // A precision does not apply to a single character; left in place, "%.0c" would print
        // nothing.
        c.precision = -1;
        if (is_narrow_text(c)) {
            char byte = static_cast<char>(value);
            std::u16string wide = widened(&byte, 1);
            put_text(out, c, wide.data(), wide.size());
        } else {
            char16_t unit = static_cast<char16_t>(value);
            put_text(out, c, &unit, 1);
        }
        break;
    }
    case 's': case 'S':
        if (is_narrow_text(c)) {
            const char* text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            // With a precision, the text needs no closing 0 within that many bytes. Without one,
            // the scan stops at four bytes for each unit of room, so a very long text is not
            // converted whole just to be dropped: 10 units of room read at most 40 bytes.
            size_t limit = c.precision >= 0 ? c.precision : static_cast<size_t>(out.room()) * 4;
            std::u16string wide = widened(text, strnlen(text, limit));
            put_text(out, c, wide.data(), wide.size());
        } else {
            const char16_t* text = va_arg(args, const char16_t*);
            std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view(u"(null)");
            put_text(out, c, view.data(), view.size());
        }
        break;
    }
}

}

int32_t fxvformatinto(char16_t* out, int32_t capacity, const char16_t* format, va_list args)
{
    output result(out, capacity);
    if (!format)
        return result.finish();
    va_list rest;
    // Works on a copy, so the caller's list is not advanced. The local is also needed where
    // va_list is an array type: the parameter is then a pointer and could not bind to the
    // `va_list&` of the helpers.
    va_copy(rest, args);
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            result.put(*p++);
            continue;
        }
        conversion c;
        const char16_t* end = parse_conversion(p + 1, c);
        if (!end) {
            // An unknown conversion takes no argument: its "%" is printed and the units after it
            // are read as plain text, so "%y" comes out unchanged, as does a lone "%" at the end.
            result.put(*p++);
            continue;
        }
        put_conversion(result, c, rest);
        p = end;
    }
    va_end(rest);
    return result.finish();
}

// Compares the arguments a format takes with an expected list, written as length and letter with
// "*" for each width or precision argument: "%-5ld of %*s, 100%%" matches "ld*s". Flags and fixed
// widths are left out because they take no argument. A sequence the formatter would print as plain
// text makes the check fail.
bool fxformatmatches(const char16_t* format, const char* conversions)
{
    if (!format || !conversions)
        return false;
    std::string found;
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            ++p;
            continue;
        }
        conversion c;
        const char16_t* end = parse_conversion(p + 1, c);
        if (!end)
            return false;
        if (c.width_argument)
            found += '*';
        if (c.precision_argument)
            found += '*';
        if (c.letter != '%')
            found += c.length + c.letter;
        p = end;
    }
    return found == conversions;
}
