#pragma once

#include <cstddef>
#include <cstdint>

// Conversions between UTF-16 and 8-bit text. A null code-page name means the
// default converter: the Windows ANSI code page of the running system, opened
// once and kept until exit. A named code page goes through one cached
// converter, reopened whenever another name is asked for.
//
// The conversions report nothing: the output holds what was converted before
// a failure, and an unknown code-page name converts nothing.

// A new NUL-terminated 8-bit copy of `text`, sized for the code page (a
// multi-byte page may need several bytes a unit), for the caller to release
// with fxrelease. False, with `*out` null, when `text` is null or no buffer was
// obtained; false, with what was converted, when the conversion failed.
bool fxwidetonarrowcopy(char** out, const char16_t* text, const char* codepage = nullptr);

// Converts `n` units of `text` into at most `n` bytes at `out`; adds no
// terminator beyond what the units hold. Returns the bytes written. Every
// conversion into a bounded buffer ends between whole characters: one that
// does not fit whole is left out.
int32_t fxwidetonarrow(char* out, int32_t n, const char16_t* text, const char* codepage = nullptr);

// Converts `n` bytes of `text` into at most `n` units at `out`; adds no
// terminator beyond what the bytes hold. Returns the units written.
int32_t fxnarrowtowide(char16_t* out, int32_t n, const char* text, const char* codepage = nullptr);

// The ICU name of the system's ANSI code page (fxcodepagename of its
// number). Asks the system, so it lives with the toolkit's other system calls.
const char* fxdefaultcodepagename();

// The ICU converter name for Windows code page `codepage`, into `name` of
// `size` bytes: "windows-" and the number where ICU has a Windows table for
// it, which maps as the system does ("cp" and the number opens IBM's tables
// for several pages, 949 among them, which map thousands of characters
// otherwise, the backslash too); "cp" and the number where ICU has none; and
// ICU's own name for the UTF-8 page.
void fxcodepagename(uint32_t codepage, char* name, size_t size);

// Converts `n` units of `text` with the default converter into at most
// `capacity` bytes at `out`, ending the conversion (flushing) after them;
// adds no terminator. Returns the bytes written.
int32_t fxwidetonarrowdefault(char* out, int32_t capacity, const char16_t* text, int32_t n);

// Opens the default converter and arranges for both converters to be released
// at exit (FXWString::initModule, at start-up).
void fxinitcodepages();
