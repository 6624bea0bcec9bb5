// The few system services the portable foundation asks for, on Linux, for the
// native build: the ANSI code page is the one the program meets under Wine,
// reports go to standard error, and an error report ends the process as it
// does on Windows without a debugger.
#include "foundation/code_pages.h"
#include "foundation/fxkeys.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

const char* fxdefaultcodepagename()
{
    return "cp1252";
}

void fxdefaultreportsink(report_kind kind, const char16_t* text)
{
    std::string utf8;
    icu::UnicodeString(text).toUTF8String(utf8);
    std::fputs(utf8.c_str(), stderr);
    if (kind == report_kind::error)
        std::_Exit(255);
}

uint32_t fxpausemilliseconds(uint32_t microseconds)
{
    uint32_t milliseconds = microseconds / 1000;
    return milliseconds ? milliseconds : 1;
}

void fxpause(uint32_t microseconds)
{
    usleep(fxpausemilliseconds(microseconds) * 1000);
}

uint32_t fxprocessid()
{
    return static_cast<uint32_t>(getpid());
}

uint32_t fxmodifierstate()
{
    return 0;
}

void at_process_exit(void (*run)())
{
    std::atexit(run);
}
