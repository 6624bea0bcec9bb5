// The press-and-release steps that the controls built on frames share.
#include "widgets/FXFrame.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"

namespace {

FXSelector selectorOf(uint32_t type)
{
    return fxmakeselector(type, 0);
}

uint32_t keyOf(const void* data)
{
    return static_cast<const FXEventRecord*>(data)->code;
}

} // namespace

void FXFrame::markPressed()
{
    // A pressed control has FLAG_UPDATE off; markReleased sets it again, so the two calls must
    // pair up.
    addFlags(FLAG_PRESSED);
    clearFlags(FLAG_UPDATE);
}

void FXFrame::markReleased()
{
    clearFlags(FLAG_PRESSED);
    addFlags(FLAG_UPDATE);
    app()->forgetUnfocusedKeyPress(this);
}

// Asks for focus even when the press is then refused. Returns 0 if disabled or already pressed, 1
// if the target took the press or start ran. FLAG_PRESSED is not set here, so start has to mark
// the press, or the matching release will skip finish.
int32_t FXFrame::pressByPointer(void* data, const std::function<void()>& start)
{
    handleMessage(this, selectorOf(MSG_FOCUS_SELF), data);
    clearFlags(FLAG_TIP);
    if (!isEnabled() || (flags() & FLAG_PRESSED))
        return 0;
    grab();
    if (forward(selectorOf(MSG_LEFTBUTTONPRESS), data))
        return 1;
    start();
    return 1;
}

// A press the target took still grabbed the pointer: the release lets it go
// even though the control was never pressed.
int32_t FXFrame::releaseByPointer(void* data, const std::function<void()>& finish)
{
    if (!isEnabled() || !(flags() & FLAG_PRESSED)) {
        if (holdsGrab())
            ungrab();
        return 0;
    }
    ungrab();
    if (forward(selectorOf(MSG_LEFTBUTTONRELEASE), data))
        return 1;
    finish();
    return 1;
}

int32_t FXFrame::pressByKey(void* data, const std::function<bool(uint32_t)>& isTrigger,
    const std::function<void()>& start)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled() || (flags() & FLAG_PRESSED))
        return 0;
    // The target is offered the key before isTrigger looks at it, so it also sees keys that don't
    // press the control.
    if (forward(selectorOf(MSG_KEYPRESS), data))
        return 1;
    if (!isTrigger(keyOf(data)))
        return 0;
    start();
    return 1;
}

int32_t FXFrame::releaseByKey(void* data, const std::function<bool(uint32_t)>& isTrigger,
    const std::function<void()>& finish)
{
    if (!isEnabled() || !(flags() & FLAG_PRESSED))
        return 0;
    if (forward(selectorOf(MSG_KEYRELEASE), data))
        return 1;
    if (!isTrigger(keyOf(data)))
        return 0;
    finish();
    return 1;
}

// Returns 1 even when disabled or already pressed and, unlike the other presses, offers nothing to
// the target.
int32_t FXFrame::pressByHotKey(void* data, const std::function<void()>& start)
{
    clearFlags(FLAG_TIP);
    handleMessage(this, selectorOf(MSG_FOCUS_SELF), data);
    if (!isEnabled() || (flags() & FLAG_PRESSED))
        return 1;
    start();
    // Focus may not have been obtained; the application is then told of the press, and
    // markReleased makes it forget.
    if (!hasFocus())
        app()->noteUnfocusedKeyPress(this);
    return 1;
}

int32_t FXFrame::releaseByHotKey(const std::function<void()>& finish)
{
    if (isEnabled() && (flags() & FLAG_PRESSED))
        finish();
    return 1;
}

void FXFrame::abandonKeyPress(const std::function<void()>& abandon)
{
    // Pointer presses hold the grab, so pressed without a grab means a key began it.
    if ((flags() & FLAG_PRESSED) && !holdsGrab())
        abandon();
}
