/*
 * Reads and writes the line syntax of settings files. On reading, bytes become 16-bit units with
 * CR LF reduced to LF, the splitter cuts off one line at a time, and parse_settings_line sorts it
 * into blank, section, entry or rejected; the caller remembers whether a section has been seen and
 * passes that in. On writing, settings_entry_line checks the names and the value, quotes the value
 * and builds the line, and settings_bytes_from_text puts the CR back. The scan functions at the
 * end read numbers out of values.
 */
#include "foundation/settings_syntax.h"

#include "foundation/hex_digits.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <limits>

namespace {

// Character classes of the low byte, as the C library's (C locale) white
// space and printable classes and the Unicode letter and decimal-digit
// categories see it.
uint8_t low_byte(char16_t unit)
{
    return static_cast<uint8_t>(unit & 0xFF);
}

bool is_space(char16_t unit)
{
    uint8_t c = low_byte(unit);
    return c == ' ' || (c >= 9 && c <= 13);
}

bool is_printable(char16_t unit)
{
    uint8_t c = low_byte(unit);
    return c >= 32 && c <= 126;
}

bool is_letter_or_digit(char16_t unit)
{
    // ICU takes the byte as a code point up to 0xFF, so 0xE9 is a letter here although the C
    // locale would not count it as one.
    uint8_t c = low_byte(unit);
    return u_isalpha(c) || u_isdigit(c);
}

bool is_section_name_unit(char16_t unit)
{
    return is_letter_or_digit(unit) || unit == u' ' || unit == u'-' || unit == u'.' || unit == u'_';
}

bool is_key_unit(char16_t unit)
{
    return is_letter_or_digit(unit) || unit == u' ' || unit == u'-' || unit == u'.' || unit == u'/'
        || unit == u':' || unit == u'\\' || unit == u'_';
}

size_t skip_space(std::u16string_view text, size_t at)
{
    while (at < text.size() && is_space(text[at]))
        ++at;
    return at;
}

settings_line rejected(settings_problem problem)
{
    settings_line line;
    line.kind = settings_line::rejected;
    line.problem = problem;
    return line;
}

// "[" name "]": the name runs to "]", or to the end of a last line that has
// no line feed; its line feed is not a name character.
settings_line parse_section(std::u16string_view text)
{
    size_t end = 1;
    while (end < text.size() && text[end] != u']') {
        if (!is_section_name_unit(text[end]))
            return rejected(settings_problem::illegal_section_name);
        ++end;
    }
    // For "[Main]" the loop stops at 5 and the name is the 4 units from 1. Whatever follows the
    // "]" is not looked at.
    std::u16string_view name = text.substr(1, end - 1);
    // An empty name would be an empty dictionary key, which only a
    // programming error may give.
    if (name.empty())
        return rejected(settings_problem::illegal_section_name);
    if (name.size() > SETTINGS_SECTION_NAME_MAX)
        return rejected(settings_problem::section_name_too_long);
    settings_line line;
    line.kind = settings_line::section;
    line.name = name;
    return line;
}

// key "=" value: the key runs to the "=", each of its units allowed; the
// line's end before any "=" means the "=" is missing.
settings_line parse_entry(std::u16string_view text)
{
    size_t end = 0;
    while (end < text.size() && text[end] != u'=' && text[end] != u'\n') {
        if (!is_key_unit(text[end]))
            return rejected(settings_problem::illegal_key_name);
        // Tested only when a further key unit turns up, so a key of exactly the largest length
        // with "=" right after it passes. Spaces before the "=" count towards the limit.
        if (end == SETTINGS_KEY_NAME_MAX)
            return rejected(settings_problem::key_name_too_long);
        ++end;
    }
    if (end == text.size() || text[end] != u'=')
        return rejected(settings_problem::missing_equals);
    // Spaces are all there is to trim, since is_key_unit has already refused a tab.
    size_t key_end = end;
    while (key_end > 0 && text[key_end - 1] == u' ')
        --key_end;
    // Leading space is gone before this function is called, so the key is empty only when the line
    // starts with "=".
    if (key_end == 0)
        return rejected(settings_problem::illegal_key_name);

    settings_line line;
    // For "key=" and a line feed, skip_space takes the line feed too, and the entry is valid with
    // an empty value.
    if (!unquote_settings_value(text.substr(skip_space(text, end + 1)), line.value))
        return rejected(settings_problem::bad_value);
    line.kind = settings_line::entry;
    line.name = text.substr(0, key_end);
    return line;
}

// The escape after a backslash at text[at]; moves `at` past it.
bool unescape(std::u16string_view text, size_t& at, std::u16string& value)
{
    if (at >= text.size())
        return false;
    char16_t unit = text[at++];
    switch (unit) {
    case u'a': value += u'\a'; return true;
    case u'b': value += u'\b'; return true;
    case u'f': value += u'\f'; return true;
    case u'n': value += u'\n'; return true;
    case u'r': value += u'\r'; return true;
    case u't': value += u'\t'; return true;
    case u'v': value += u'\v'; return true;
    // Exactly two digits are read: "\x414" is 'A' (4 * 16 + 1 = 65) followed by a plain '4'.
    case u'x': {
        if (text.size() - at < 2)
            return false;
        int high = fxhexdigit(text[at]);
        int low = fxhexdigit(text[at + 1]);
        if (high < 0 || low < 0)
            return false;
        value += static_cast<char16_t>(high * 16 + low);
        at += 2;
        return true;
    }
    // Any other unit stands for itself, which is how an escaped quote or backslash comes back.
    default:
        value += unit;
        return true;
    }
}

const char16_t hex_digits[] = u"0123456789ABCDEF";

void escape(char16_t unit, std::u16string& text)
{
    // Indexed by unit - 7, so the order matters: a tab, 9, takes index 2, 't'.
    static const char16_t controls[] = u"abtnvfr"; // 7 to 13
    text += u'\\';
    if (unit >= 7 && unit <= 13)
        text += controls[unit - 7];
    else if (unit == u'"' || unit == u'\\')
        text += unit;
    else {
        // Two digits, as unescape demands: 0xE9 becomes "\xE9". Only the low byte is written, so a
        // larger unit has to be refused beforehand, as settings_entry_line does.
        text += u'x';
        text += hex_digits[low_byte(unit) >> 4];
        text += hex_digits[low_byte(unit) & 0xF];
    }
}

bool needs_escape(char16_t unit)
{
    return unit < 32 || unit > 126 || unit == u'"' || unit == u'\\';
}

// Digits of a number in `base` from text[at]: the magnitude, saturated at
// 2^32 - 1; false when there is no digit.
bool scan_digits(std::u16string_view text, size_t at, unsigned base, uint64_t& magnitude)
{
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max();
    magnitude = 0;
    size_t start = at;
    for (; at < text.size(); ++at) {
        int digit = fxhexdigit(text[at]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            break;
        // Clamping at every step keeps the product within 64 bits however many digits follow. The
        // extra 1 is taken off again after the loop.
        magnitude = std::min(magnitude * base + digit, limit + 1);
    }
    magnitude = std::min(magnitude, limit);
    return at > start;
}

size_t scan_sign(std::u16string_view text, size_t at, bool& negative)
{
    negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    return at;
}

bool scan_unsigned(std::u16string_view text, unsigned base, uint32_t& value)
{
    bool negative;
    size_t at = scan_sign(text, skip_space(text, 0), negative);
    uint64_t magnitude;
    // The prefix is skipped only when a hexadecimal digit follows it: "0x1F" gives 31, while "0xg"
    // is read from its "0" and gives 0 instead of failing.
    if (base == 16 && text.size() - at >= 3 && text[at] == u'0' && (text[at + 1] == u'x' || text[at + 1] == u'X')
        && fxhexdigit(text[at + 2]) >= 0)
        at += 2;
    if (!scan_digits(text, at, base, magnitude))
        return false;
    // A minus sign wraps round modulo 2^32, so "-1" gives 4294967295.
    value = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

}

// Each problem's format takes a text and then a number, so a caller can pass the same two
// arguments whichever problem it has.
const char16_t* settings_problem_format(settings_problem problem)
{
    switch (problem) {
    case settings_problem::none:
        break;
    case settings_problem::illegal_section_name:
        return u"%s:%d: illegal section name.\n";
    case settings_problem::section_name_too_long:
        return u"%s:%d: section name to long.\n";
    case settings_problem::entry_outside_section:
        return u"%s:%d: settings entry should follow a section.\n";
    case settings_problem::illegal_key_name:
        return u"%s:%d: illegal key name.\n";
    case settings_problem::key_name_too_long:
        return u"%s:%d: key name to long.\n";
    case settings_problem::missing_equals:
        return u"%s:%d: expected FX_C('=') to follow key.\n";
    case settings_problem::bad_value:
        return u"%s:%d: error parsing value.\n";
    }
    return u"";
}

settings_line parse_settings_line(std::u16string_view line, bool in_section)
{
    // The reader has always seen a line as a C string: a 0 ends it.
    line = line.substr(0, line.find(u'\0'));
    std::u16string_view text = line.substr(skip_space(line, 0));
    if (text.empty() || text[0] == u'#' || text[0] == u';')
        return {};
    if (text[0] == u'[')
        return parse_section(text);
    // This test comes after the one for "[", or the first section line of a file would be rejected
    // too.
    if (!in_section)
        return rejected(settings_problem::entry_outside_section);
    return parse_entry(text);
}

bool settings_line_splitter::next(std::u16string_view& line)
{
    if (m_rest.empty())
        return false;
    size_t end = m_rest.find(u'\n');
    end = end == std::u16string_view::npos ? m_rest.size() : end + 1;
    // The line keeps its line feed. A longer line is cut here, and its remainder comes out as the
    // next line. Lines are views into the text being split, so that text must outlive them.
    end = std::min(end, SETTINGS_LINE_MAX);
    line = m_rest.substr(0, end);
    m_rest.remove_prefix(end);
    return true;
}

std::u16string settings_text_from_bytes(const char* bytes, size_t count)
{
    std::u16string text;
    text.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        // A CR is dropped only directly before a LF; one standing alone stays in the text.
        if (bytes[at] == '\r' && at + 1 < count && bytes[at + 1] == '\n')
            continue;
        // Going through uint8_t prevents sign extension where char is signed: byte 0xE9 becomes
        // 0x00E9, not 0xFFE9.
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[at]));
    }
    return text;
}

std::string settings_bytes_from_text(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char16_t unit : text) {
        if (unit == u'\n')
            bytes += '\r';
        bytes += static_cast<char>(low_byte(unit));
    }
    return bytes;
}

bool unquote_settings_value(std::u16string_view text, std::u16string& value)
{
    value.clear();
    if (text.empty() || text[0] != u'"') {
        // An unquoted value ends at the first white space or unprintable unit, so "two words"
        // gives "two" and the rest is ignored.
        size_t end = 0;
        while (end < text.size() && !is_space(text[end]) && is_printable(text[end]))
            ++end;
        value = text.substr(0, end);
        return true;
    }
    for (size_t at = 1; at < text.size();) {
        char16_t unit = text[at++];
        if (unit == u'"')
            return true;
        if (unit != u'\\')
            value += unit;
        else if (!unescape(text, at, value))
            return false;
    }
    // The text ran out before a closing quote. The value then still holds what was read up to
    // there.
    return false;
}

// The result tells whether quotes were added, not whether the call succeeded. An empty value gives
// an empty text and false. The value must not be a view of `text`, which is emptied first.
bool quote_settings_value(std::u16string_view value, std::u16string& text)
{
    text.clear();
    bool quoted = false;
    // A space calls for quotes but not for an escape, so it is tested apart from needs_escape.
    for (char16_t unit : value)
        quoted = quoted || unit == u' ' || needs_escape(unit);
    if (!quoted) {
        text = value;
        return false;
    }
    text += u'"';
    for (char16_t unit : value) {
        if (needs_escape(unit))
            escape(unit, text);
        else
            text += unit;
    }
    text += u'"';
    return true;
}

// The letter tests look at the low byte alone, so U+0141 would pass for 'A'. This check keeps out
// units that a single byte cannot hold.
bool settings_text_fits(std::u16string_view value)
{
    for (char16_t unit : value) {
        if (unit > 0xFF)
            return false;
    }
    return true;
}

bool settings_section_name_fits(std::u16string_view name)
{
    if (name.empty() || name.size() > SETTINGS_SECTION_NAME_MAX || !settings_text_fits(name))
        return false;
    for (char16_t unit : name) {
        if (!is_section_name_unit(unit))
            return false;
    }
    return true;
}

bool settings_key_fits(std::u16string_view key)
{
    if (key.empty() || key.size() > SETTINGS_KEY_NAME_MAX || !settings_text_fits(key))
        return false;
    // Reading would lose these spaces: the parser skips those before a key and trims those after
    // it, so " a" would come back as "a".
    if (key.front() == u' ' || key.back() == u' ')
        return false;
    // This also refuses '#', ';', '[' and '=', so a written key cannot turn its line into a
    // comment or a section, or end early.
    for (char16_t unit : key) {
        if (!is_key_unit(unit))
            return false;
    }
    return true;
}

bool settings_entry_line(std::u16string_view section, std::u16string_view key, std::u16string_view value,
    std::u16string& line)
{
    line.clear();
    // The section is not part of the line, but an entry under a name that cannot be read back is
    // refused as well. On failure the line stays empty.
    if (!settings_section_name_fits(section) || !settings_key_fits(key) || !settings_text_fits(value))
        return false;
    std::u16string quoted;
    quote_settings_value(value, quoted);
    // The two ones are the "=" and the line feed. A line over the limit would be cut in two by the
    // splitter when read again.
    if (key.size() + 1 + quoted.size() + 1 > SETTINGS_LINE_MAX)
        return false;
    line.append(key).append(u"=").append(quoted).append(u"\n");
    return true;
}

bool scan_settings_decimal(std::u16string_view text, int32_t& value)
{
    bool negative;
    size_t at = scan_sign(text, skip_space(text, 0), negative);
    uint64_t magnitude;
    if (!scan_digits(text, at, 10, magnitude))
        return false;
    constexpr int64_t largest = std::numeric_limits<int32_t>::max();
    int64_t signed_value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // Out-of-range numbers stop at the nearest end: "3000000000" gives 2147483647 and
    // "-3000000000" gives -2147483648. The work is done in 64 bits so that negating the magnitude
    // cannot overflow.
    value = static_cast<int32_t>(std::clamp(signed_value, -largest - 1, largest));
    return true;
}

bool scan_settings_unsigned(std::u16string_view text, uint32_t& value)
{
    return scan_unsigned(text, 10, value);
}

// The "0x" is optional: "ff" and "0xFF" both give 255.
bool scan_settings_hexadecimal(std::u16string_view text, uint32_t& value)
{
    return scan_unsigned(text, 16, value);
}
