/*
 * Keeps click counts and the moved flag in the caller's event record: a counted press leaves the
 * time, button and position that later presses and motions are measured against.
 */
#include "windowing/pointer_events.h"

#include "foundation/fxkeys.h"

#include <cstdlib>

void countPress(FXEventRecord& event, uint32_t button, uint32_t clickSpeed)
{
    // Unsigned, so that the clock's wrap-around still measures the gap.
    uint32_t since = event.time - event.clickTime;
    if (!event.moved && since < clickSpeed && button == event.clickButton) {
        event.clickCount++;
        // Only the time advances; the click position stays that of the run's first press, so small
        // drifts between clicks add up towards the drag delta.
        event.clickTime = event.time;
    } else {
        event.clickCount = 1;
        event.clickX = event.windowX;
        event.clickY = event.windowY;
        event.rootClickX = event.rootX;
        event.rootClickY = event.rootY;
        event.clickButton = button;
        event.clickTime = event.time;
    }
    // With a second button down the mask equals none of the three, so a moved flag set while the
    // first was held survives.
    uint32_t buttons = event.state & (STATE_LEFTBUTTON | STATE_MIDDLEBUTTON | STATE_RIGHTBUTTON);
    if (buttons == STATE_LEFTBUTTON || buttons == STATE_MIDDLEBUTTON || buttons == STATE_RIGHTBUTTON)
        event.moved = 0;
}

void noteMotion(FXEventRecord& event, int32_t dragDelta)
{
    if (std::abs(event.rootX - event.rootClickX) >= dragDelta || std::abs(event.rootY - event.rootClickY) >= dragDelta)
        event.moved = 1;
}
