#pragma once

#include <cstdint>

// The number texts of the entry widgets, free of any window: the grammars by
// which a field's filters accept what is typed, and the readers that turn a
// field's text back into a value. Characters are taken whole (a surrogate
// pair is one character); white space is tab, line feed, vertical tab, form
// feed, carriage return and space; a digit is any decimal digit of any
// script, worth its digit value.

// White space, an optional sign, digits, white space. The empty text and a
// lone sign match: they are on the way to a number.
bool fxisintegertext(const char16_t* text, int32_t length);
// The same with an optional fraction after "." and an optional exponent
// after "E" or "e" (its own sign and digits optional) before the white
// space.
bool fxisrealtext(const char16_t* text, int32_t length);

// The integer the text begins with, after white space and a sign; 0 without
// digits. A value beyond the 32-bit range gives the nearest end of it.
int32_t fxreadinteger(const char16_t* text, int32_t length);
// The real number the text begins with, by the real grammar; 0 without
// digits. An exponent without digits is not read.
double fxreadreal(const char16_t* text, int32_t length);

// What a field lets through: a length limit (in units) and at most one
// number grammar.
struct FXTextFilter {
    enum grammar_kind : uint8_t { any_text, integer_text, real_text };

    bool limited { false };
    int32_t limit { 0 };
    grammar_kind grammar { any_text };

    bool accepts(const char16_t* text, int32_t length) const;
};
