#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The settings-file syntax: sections "[name]" of lines "key = value", with
// "#" and ";" comments. The file is 8-bit text; every byte is one UTF-16 unit
// (0 to 255), CR LF ends a line on disk and LF in the text. Character classes
// (letters, digits, white space, printable) are taken from the low byte of a
// unit, as the reader has always done; literal characters ("[", "=", quotes)
// are compared whole.
//
// This file holds the rules over plain UTF-16 text; FXSettings reads and
// writes the files with them.

// Longest names the syntax carries, in units.
constexpr size_t SETTINGS_SECTION_NAME_MAX = 200;
constexpr size_t SETTINGS_KEY_NAME_MAX = 199;
// The reader takes lines of at most this many units; a longer line is read
// as several, each counted as a line of its own.
constexpr size_t SETTINGS_LINE_MAX = 1999;

// Why the reader rejected a line.
enum class settings_problem : uint8_t {
    none,
    illegal_section_name,
    section_name_too_long,
    entry_outside_section,
    illegal_key_name,
    key_name_too_long,
    missing_equals,
    bad_value,
};

// The warning of a problem, a format taking the file name ("%s") and the
// line number from 1 ("%d").
const char16_t* settings_problem_format(settings_problem problem);

// One line as the reader understands it.
struct settings_line {
    enum kind_t : uint8_t { ignored, section, entry, rejected };
    kind_t kind { ignored };
    settings_problem problem { settings_problem::none };
    std::u16string name;  // the section's name, or the entry's key
    std::u16string value; // the entry's value, unquoted
};

// Parses one line (with its line feed, when it has one). An entry is only
// taken when a section was started before it (`in_section`).
settings_line parse_settings_line(std::u16string_view line, bool in_section);

// Splits a file's text into the lines the reader takes: each up to and
// including its line feed, and at most SETTINGS_LINE_MAX units long.
class settings_line_splitter {
public:
    explicit settings_line_splitter(std::u16string_view text)
        : m_rest(text)
    {
    }

    // The next line; false at the end of the text.
    bool next(std::u16string_view& line);

private:
    std::u16string_view m_rest;
};

// A file's bytes as text (every byte one unit, CR LF taken as LF), and text
// as a file's bytes (LF written as CR LF). Units above 255 have no byte; the
// writer checks with settings_text_fits before it writes.
std::u16string settings_text_from_bytes(const char* bytes, size_t count);
std::string settings_bytes_from_text(std::u16string_view text);

// Value text of an entry (after the "=" and the white space after it) into
// the value: a bare value runs to the first white-space or non-printing unit;
// a quoted one to its closing quote, with escapes. False when a quoted value
// has no closing quote or an escape is incomplete or bad.
bool unquote_settings_value(std::u16string_view text, std::u16string& value);

// A value as the writer writes it: bare, or quoted with escapes when it holds
// a blank, a control character, a quote, a backslash or a unit outside
// 32 to 126. A unit above 255 is written as its low byte (see
// settings_text_fits). Returns whether quotes were needed.
bool quote_settings_value(std::u16string_view value, std::u16string& text);

// Whether the writer can write a text so that the reader reads it back the
// same: a value with no unit above 255; a section name or key that the reader
// accepts as it stands (allowed characters, not empty, not too long, and for
// a key no blank at either end, which the reader would drop).
bool settings_text_fits(std::u16string_view value);
bool settings_section_name_fits(std::u16string_view name);
bool settings_key_fits(std::u16string_view key);

// The line the writer writes for an entry of a section: key "=" value
// (quoted and escaped as needed) and a line feed. False, leaving `line` empty,
// when the reader would not read that line back as this very entry: a name or
// value the syntax cannot carry (see the fits functions), or a line longer
// than the reader takes, which it would cut into a shorter value and a line
// of its own (escapes make a value up to four times longer).
bool settings_entry_line(std::u16string_view section, std::u16string_view key, std::u16string_view value,
    std::u16string& line);

// Numbers as the C library's "%d", "%u" and "%x" scan them: leading white
// space, an optional sign, then digits ("%x" also takes a "0x" prefix). False
// when no digit was read. A value too large for 32 bits saturates (the
// largest, or for "%d" the smallest, value); "%u" and "%x" negate a value
// given with "-" modulo 2^32.
bool scan_settings_decimal(std::u16string_view text, int32_t& value);
bool scan_settings_unsigned(std::u16string_view text, uint32_t& value);
bool scan_settings_hexadecimal(std::u16string_view text, uint32_t& value);
