/*
 * Decides which scroll bars show and what viewport and content size result, and separately works
 * out a scroll area's preferred size. The decision starts with each permitted bar present and then
 * removes those not needed, so the viewport is computed only once both bars are settled.
 */
#include "widgets/scroll_layout.h"

#include <algorithm>

FXScrollDecision fxdecidescrollbars(uint32_t options, int32_t viewportWidth, int32_t viewportHeight,
    int32_t contentWidth, int32_t contentHeight, int32_t barHeight, int32_t barWidth)
{
    const bool horizontalAlways = options & SCROLLER_HORIZONTAL_ALWAYS;
    const bool verticalAlways = options & SCROLLER_VERTICAL_ALWAYS;
    // The never bit wins over the always bit, so an axis with both set has no bar.
    int32_t sh = options & SCROLLER_HORIZONTAL_NEVER ? 0 : barHeight;
    int32_t sv = options & SCROLLER_VERTICAL_NEVER ? 0 : barWidth;
    // The tests below subtract the other bar's room, so content of exactly 100 x 100 in a 100 x
    // 100 window would keep both bars, each needed only because of the other. This check prevents
    // that.
    if (!horizontalAlways && !verticalAlways && contentWidth <= viewportWidth && contentHeight <= viewportHeight)
        sh = sv = 0;
    // Reads the current sv: with a window 100 wide and a bar of 10, content 95 wide keeps the
    // horizontal bar, while content 80 wide drops it.
    auto horizontalTest = [&] {
        if (!horizontalAlways && viewportWidth - sv >= contentWidth)
            sh = 0;
    };
    horizontalTest();
    if (!verticalAlways && viewportHeight - sh >= contentHeight)
        sv = 0;
    horizontalTest();

    FXScrollDecision decision { sh, sv, viewportWidth - sv, viewportHeight - sh, contentWidth, contentHeight };
    // Taken from the viewport after the vertical bar's room is off, so the content ends beside
    // that bar, not under it.
    if ((options & SCROLLER_HORIZONTAL_NONE) == SCROLLER_HORIZONTAL_NONE)
        decision.contentWidth = decision.viewportWidth;
    if ((options & SCROLLER_VERTICAL_NONE) == SCROLLER_VERTICAL_NONE)
        decision.contentHeight = decision.viewportHeight;
    decision.contentWidth = std::max(decision.contentWidth, decision.viewportWidth);
    decision.contentHeight = std::max(decision.contentHeight, decision.viewportHeight);
    return decision;
}

namespace {

// Along one axis: the content when the area does not scroll along it, and
// the room of each bar that can show; at least 1.
int32_t preferredLength(bool fixed, int32_t content, bool ownBar, int32_t ownBarLength, bool otherBar,
    int32_t otherBarLength)
{
    // A bar counts whenever it is permitted, even if the layout may later hide it. Fixed content
    // of 200 with one permitted bar of 15 gives 215; scrolling content gives just 15.
    const int32_t length = (fixed ? content : 0) + (ownBar ? ownBarLength : 0) + (otherBar ? otherBarLength : 0);
    return std::max(length, 1);
}

}

int32_t fxscrollareawidth(uint32_t options, int32_t contentWidth, int32_t horizontalBarWidth, int32_t verticalBarWidth)
{
    return preferredLength((options & SCROLLER_HORIZONTAL_NONE) == SCROLLER_HORIZONTAL_NONE, contentWidth,
        !(options & SCROLLER_VERTICAL_NEVER), verticalBarWidth, !(options & SCROLLER_HORIZONTAL_NEVER),
        horizontalBarWidth);
}

int32_t fxscrollareaheight(uint32_t options, int32_t contentHeight, int32_t horizontalBarHeight,
    int32_t verticalBarHeight)
{
    return preferredLength((options & SCROLLER_VERTICAL_NONE) == SCROLLER_VERTICAL_NONE, contentHeight,
        !(options & SCROLLER_HORIZONTAL_NEVER), horizontalBarHeight, !(options & SCROLLER_VERTICAL_NEVER),
        verticalBarHeight);
}
