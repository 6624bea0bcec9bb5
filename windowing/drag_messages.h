#pragma once

#include <cstdint>

class FXApp;
struct HWND__;

// Translates the private drag-and-drop messages from another toolkit window
// (of this or another program) that reach `window`: enter, leave, position
// and drop on the dropping side, status on the dragging side. False for
// any other message.
bool translateDragMessage(FXApp& application, HWND__* window, uint32_t message, uintptr_t wParam,
    intptr_t lParam);
