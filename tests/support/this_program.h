#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

// Starts this test program again, running the tests of the filter, in the
// environment as it is now; its standard output and error go into a pipe
// that `reader` reads. The process's handle, or null (and `reader` null)
// when it did not start.
inline HANDLE startThisProgram(const char* filter, HANDLE& reader)
{
    SECURITY_ATTRIBUTES inheritable { sizeof inheritable, nullptr, TRUE };
    HANDLE writer = nullptr;
    reader = nullptr;
    if (!CreatePipe(&reader, &writer, &inheritable, 0))
        return nullptr;
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    char program[MAX_PATH] {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = std::string("\"") + program + "\" --gtest_filter=" + filter;
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writer;
    startup.hStdError = writer;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process {};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
        &startup, &process);
    CloseHandle(writer);
    if (!started) {
        CloseHandle(reader);
        reader = nullptr;
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Appends what the pipe holds now to `output`, without waiting for more.
inline void readWaiting(HANDLE reader, std::string& output)
{
    DWORD available = 0;
    while (PeekNamedPipe(reader, nullptr, 0, nullptr, &available, nullptr) && available) {
        char buffer[4096];
        DWORD got = 0;
        if (!ReadFile(reader, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) || !got)
            break;
        output.append(buffer, got);
    }
}
