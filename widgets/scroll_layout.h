#pragma once

#include <cstdint>

// Scroll area options. Both bits of an axis mean no scrolling along it: no
// bar, the content as wide (tall) as the viewport, and the preferred size
// includes the content's.
constexpr uint32_t SCROLLER_HORIZONTAL_ALWAYS = 0x8000;
constexpr uint32_t SCROLLER_HORIZONTAL_NEVER = 0x10000;
constexpr uint32_t SCROLLER_VERTICAL_ALWAYS = 0x20000;
constexpr uint32_t SCROLLER_VERTICAL_NEVER = 0x40000;
// The contents follow a bar only when its thumb is released.
constexpr uint32_t SCROLLER_NO_TRACKING = 0x80000;
constexpr uint32_t SCROLLER_HORIZONTAL_NONE = SCROLLER_HORIZONTAL_ALWAYS | SCROLLER_HORIZONTAL_NEVER;
constexpr uint32_t SCROLLER_VERTICAL_NONE = SCROLLER_VERTICAL_ALWAYS | SCROLLER_VERTICAL_NEVER;

// What a scroll area's layout decides: the room each bar takes (0 when it
// is hidden), the viewport left beside them and the content size, never
// below the viewport's.
struct FXScrollDecision {
    int32_t horizontalBarHeight { 0 };
    int32_t verticalBarWidth { 0 };
    int32_t viewportWidth { 0 };
    int32_t viewportHeight { 0 };
    int32_t contentWidth { 0 };
    int32_t contentHeight { 0 };
};

// Decides the bars for a window of viewportWidth x viewportHeight showing
// contentWidth x contentHeight, with bars that prefer barHeight (the
// horizontal one) and barWidth (the vertical one). A bar goes away when
// the content fits beside the other bar; the horizontal test is made again
// after the vertical one, since a vertical bar that went away can make the
// horizontal one unneeded.
FXScrollDecision fxdecidescrollbars(uint32_t options, int32_t viewportWidth, int32_t viewportHeight,
    int32_t contentWidth, int32_t contentHeight, int32_t barHeight, int32_t barWidth);

// The preferred width of a scroll area: the bars' room, and the content
// width when the area does not scroll horizontally; at least 1. The height
// likewise with the axes exchanged.
int32_t fxscrollareawidth(uint32_t options, int32_t contentWidth, int32_t horizontalBarWidth, int32_t verticalBarWidth);
int32_t fxscrollareaheight(uint32_t options, int32_t contentHeight, int32_t horizontalBarHeight,
    int32_t verticalBarHeight);
