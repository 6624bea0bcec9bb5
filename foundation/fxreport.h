#pragma once

#include <cstdint>

// The toolkit's reports: programming errors, warnings and debug traces. Each
// takes a printf-style wide format (foundation/wide_format.h) and its
// arguments and formats them into at most `largest_report` units. The
// toolkit writes its reports as "%s::" + operation + ": " + explanation, the
// class name first, ending in a line feed, for example
// u"%s::create: unable to create window. Code=%d\n".
void fxreporterror(const char16_t* format, ...);
void fxreportwarning(const char16_t* format, ...);
void fxdebugmessage(const char16_t* format, ...);

constexpr int32_t largest_report = 1023;

enum class report_kind {
    error,
    warning,
    debug,
};

// Where every report goes, with its formatted text. The default sink writes
// the text to the debugger output and the standard error stream; for an error
// and a warning it then shows it in a message box (warning icon for an error,
// information icon for a warning); after an error's box it stops in the
// debugger when one is present and otherwise ends the process with status -1.
// Tests put a sink of their own in its place to capture the reports.
using report_sink = void (*)(report_kind kind, const char16_t* text);

// Puts `sink` in place (null puts the default back); returns the one before.
report_sink fxsetreportsink(report_sink sink);

// The default sink. It shows the report through the system, so it lives with
// the toolkit's other system calls.
void fxdefaultreportsink(report_kind kind, const char16_t* text);
