#pragma once

#include <cstdint>

class FXApp;
struct HWND__;

// Translates the private messages of drag_protocol.h from another toolkit
// window (of this or another program) that reach `window`: enter, leave,
// position and drop on the dropping side, status and data request on the
// dragging side, and stray replies. False for any other message.
bool translateDragMessage(FXApp& application, HWND__* window, uint32_t message, uintptr_t wParam,
    intptr_t lParam);

// Answers a data request that reached `window`, for the data of the type on
// behalf of the requesting window, while this program drags over it: true
// when the reply carried data.
bool answerDataRequest(FXApp& application, HWND__* window, uintptr_t type, intptr_t requester);
