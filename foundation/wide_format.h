#pragma once

#include <cstdarg>
#include <cstdint>

// printf-style formatting of UTF-16 text, with the wide meanings of the
// conversions: "%s" takes a UTF-16 text and "%c" a UTF-16 unit, while "%S",
// "%hs", "%C" and "%hc" take 8-bit text and characters of the default code
// page; "%ls" and "%ws" are UTF-16 as well. The numeric conversions, flags,
// widths, precisions ("*" included) and length modifiers are the standard
// library's, with "I", "I32" and "I64" for the sizes Windows code writes.
//
// Formats may come from the message catalogue, which is outside input, so
// there is no "%n": it and every other unknown conversion are copied as they
// stand and take no argument. A caller that formats a text it did not write
// checks it first with fxformatmatches.

// Formats into `out`, which holds `capacity` units with the terminating 0;
// output beyond capacity - 1 units is dropped. Returns the units written
// without the 0. A null format gives an empty text.
int32_t fxvformatinto(char16_t* out, int32_t capacity, const char16_t* format, va_list args);

// Whether the conversions of `format` are exactly `conversions`: one entry for
// each argument the format takes, in order: "*" for a width or precision
// given as an argument, else the length modifier and the conversion letter
// (so u"%s of %5.2f" matches "sf" and u"%-*ld" matches "*ld"). "%%" takes no
// argument; a format with an unknown conversion matches nothing.
bool fxformatmatches(const char16_t* format, const char* conversions);
