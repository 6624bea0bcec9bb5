#include "windowing/drag_protocol.h"

#include "foundation/fxsystem.h"

#include <windows.h>

namespace drag_protocol {

namespace {

// A peer is given this many pauses of this long to answer.
constexpr uint32_t wait_pauses = 1000;
constexpr uint32_t pause_microseconds = 10000;

} // namespace

bool awaitPeer(const std::function<pass_outcome()>& pass)
{
    for (uint32_t pausesLeft = wait_pauses;; --pausesLeft) {
        const pass_outcome outcome = pass();
        if (outcome == pass_outcome::answer)
            return true;
        if (outcome == pass_outcome::progress)
            pausesLeft = wait_pauses;
        if (pausesLeft == 0)
            return false;
        fxpause(pause_microseconds);
    }
}

// The climb stops at a top-level window, whose owner is no parent.
HWND__* awareWindowOf(HWND__* window, uint16_t awareAtom)
{
    for (; window; window = GetParent(window)) {
        if (GetPropA(window, MAKEINTATOM(awareAtom)))
            return window;
        if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

} // namespace drag_protocol
