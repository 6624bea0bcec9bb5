// The procedure every toolkit window shares, and the application's
// translation of the Windows messages it receives.
#include "windowing/FXApp.h"

#include <windows.h>

intptr_t __stdcall FXApp::windowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (FXApp* application = instance())
        return application->dispatchEvent(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

intptr_t FXApp::dispatchEvent(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}
