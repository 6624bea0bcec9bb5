// The toolkit utilities that must ask the system: the ANSI code page, the
// default report sink, sleeping, the process id, the key state and the hook
// that runs the releases at exit. The rest of
// the foundation's text and utility code stays free of the system's headers.
#include "foundation/FXWin32.h"
#include "foundation/code_pages.h"
#include "foundation/fxkeys.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"
#include "foundation/startup.h"

#include <cstdlib>
#include <cstring>
#include <windows.h>

const char* fxdefaultcodepagename()
{
    static char name[24];
    fxcodepagename(GetACP(), name, sizeof name);
    return name;
}

void fxdefaultreportsink(report_kind kind, const char16_t* text)
{
    const WCHAR* wide = reinterpret_cast<const WCHAR*>(text);
    // Through the operating-system layer while there is one; before it is
    // made and after its release at exit, straight to the wide call.
    fxdebugoutput(wide);
    // The process's standard error handle, which a parent may have set, in
    // the ANSI code page.
    char* narrow = nullptr;
    fxwidetonarrowcopy(&narrow, text);
    if (narrow) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), narrow, static_cast<DWORD>(std::strlen(narrow)), &written, nullptr);
        fxrelease(&narrow);
    }
    if (kind == report_kind::debug)
        return;
    MessageBoxW(nullptr, wide, nullptr, kind == report_kind::error ? MB_ICONWARNING | MB_OK : MB_ICONINFORMATION | MB_OK);
    if (kind != report_kind::error)
        return;
    // A breakpoint with no debugger to take it would run the system's crash
    // handling and end the process with another status; end it directly.
    if (IsDebuggerPresent())
        DebugBreak();
    else
        ExitProcess(static_cast<UINT>(-1));
}

namespace {

void WINAPI run_at_process_exit(void* run)
{
    reinterpret_cast<void (*)()>(run)();
}

}

// `main` of a winelib program returns straight into ExitProcess, which shuts
// the system's libraries down before the C run time's exit handlers run: a
// Win32 call from one of those fails, and the process's exit status is lost
// with it. A fiber-local storage callback runs inside ExitProcess before the
// libraries are shut down; its slot's value is the function to run.
void at_process_exit(void (*run)())
{
    DWORD slot = FlsAlloc(run_at_process_exit);
    if (slot == FLS_OUT_OF_INDEXES || !FlsSetValue(slot, reinterpret_cast<void*>(run)))
        std::atexit(run);
}

uint32_t fxpausemilliseconds(uint32_t microseconds)
{
    uint32_t milliseconds = microseconds / 1000;
    return milliseconds ? milliseconds : 1;
}

void fxpause(uint32_t microseconds)
{
    Sleep(fxpausemilliseconds(microseconds));
}

uint32_t fxprocessid()
{
    return GetCurrentProcessId();
}

uint32_t fxmodifierstate()
{
    struct key {
        int virtual_key;
        bool is_lock;
        uint32_t bits;
    };
    static const key keys[] = {
        { VK_SHIFT, false, STATE_SHIFT },
        { VK_CAPITAL, true, STATE_CAPSLOCK },
        { VK_CONTROL, false, STATE_CONTROL },
        { VK_MENU, false, STATE_ALT },
        { VK_NUMLOCK, true, STATE_NUMLOCK },
        { VK_SCROLL, true, STATE_SCROLLLOCK },
        { VK_LBUTTON, false, STATE_LEFTBUTTON },
        { VK_MBUTTON, false, STATE_MIDDLEBUTTON },
        { VK_RBUTTON, false, STATE_RIGHTBUTTON },
    };
    uint32_t state = 0;
    for (const key& k : keys) {
        // A held key's state is negative; a lock that is on and not held at
        // this moment is positive.
        SHORT key_state = GetKeyState(k.virtual_key);
        if (k.is_lock ? key_state > 0 : key_state < 0)
            state |= k.bits;
    }
    return state;
}
