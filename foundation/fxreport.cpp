/*
 * Formats each report and hands it to the one sink in force, current_sink. The three public
 * functions differ only in the kind they pass, and report has finished with their va_list before
 * va_end ends it.
 */
#include "foundation/fxreport.h"

#include "foundation/wide_format.h"

#include <cstdarg>

namespace {

report_sink current_sink = fxdefaultreportsink;

void report(report_kind kind, const char16_t* format, va_list args)
{
    // On the caller's stack: a report must work when nothing else does.
    char16_t text[largest_report + 1];
    fxvformatinto(text, largest_report + 1, format, args);
    // The text lives only until report returns, so a sink that keeps it must copy it.
    current_sink(kind, text);
}

}

report_sink fxsetreportsink(report_sink sink)
{
    report_sink previous = current_sink;
    current_sink = sink ? sink : fxdefaultreportsink;
    return previous;
}

void fxreporterror(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    report(report_kind::error, format, args);
    va_end(args);
}

void fxreportwarning(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    report(report_kind::warning, format, args);
    va_end(args);
}

void fxdebugmessage(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    report(report_kind::debug, format, args);
    va_end(args);
}
