#include "foundation/abnormal_termination.h"

#include <windows.h>

void abnormal_termination()
{
    static const char text[] = "ABNORMAL TERMINATION\r\n";
    HANDLE error_output = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (error_output && error_output != INVALID_HANDLE_VALUE)
        WriteFile(error_output, text, sizeof text - 1, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), 255);
    // A process may always end itself; should that ever fail, leave anyway.
    ExitProcess(255);
}
