#pragma once

#include <cstdint>

class FXObject;
class FXWindow;

// One pending timer of the application. Records are kept in the
// application's list sorted by due time and recycled through its free list;
// a record returned by addTimeout stays valid until it fires or is removed.
struct FXTimeoutRecord {
    FXTimeoutRecord* next { nullptr };
    FXObject* target { nullptr };   // receiver of MSG_TIMEOUT; may be null
    uint32_t message { 0 };         // id sent with it (low 16 bits)
    uint32_t due { 0 };             // tick count at which it fires
};

// One running loop. It lives on the stack of the loop function: making it
// puts it in front of the application's chain of loops, and its end puts the
// enclosing loop back.
struct FXInvocation {
    FXInvocation(FXInvocation** innermost, FXWindow* loopWindow, uint8_t loopModality)
        : restoreCell(innermost)
        , upper(*innermost)
        , window(loopWindow)
        , modality(loopModality)
    {
        // The record is on the loop function's stack, and its end takes it
        // out of the chain again before that function returns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
        *innermost = this;
#pragma GCC diagnostic pop
    }
    FXInvocation(const FXInvocation&) = delete;
    FXInvocation& operator=(const FXInvocation&) = delete;
    ~FXInvocation() { *restoreCell = upper; }

    FXInvocation** restoreCell;
    FXInvocation* upper;
    FXWindow* window;        // the window the loop runs for, or null
    uint8_t modality;        // 0 not modal, 1 modal for the window
    int32_t code { 0 };      // what the loop returns
    bool done { false };     // the loop ends at the end of this turn
};
