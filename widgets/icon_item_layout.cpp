/*
 * Computes the size an icon item asks for, the boxes its icon and text occupy in a cell, and how
 * much of a text fits its column. The size functions and fxiconitemboxes rely on the same margins
 * and gaps, so a change to one must be matched in the other. fxhiticonitem then tests a rectangle
 * against the finished boxes.
 */
#include "widgets/icon_item_layout.h"

#include <algorithm>

namespace {

// The room a text takes beside its box's margins, and the gap between a big
// icon and the text below it, or a mini icon and the text beside it.
constexpr int32_t text_margin = 4;
constexpr int32_t icon_gap = 2;
// The details view's text box has no right edge.
constexpr int32_t unbounded = 10000000;

int32_t textBoxHeight(const icon_item_metrics& item)
{
    return item.hasLabel ? item.fontHeight + text_margin : 0;
}

int32_t bothGap(const icon_item_metrics& item)
{
    return item.hasIcon && item.hasLabel ? icon_gap : 0;
}

}

int32_t fxiconitemwidth(icon_view view, const icon_item_metrics& item)
{
    const int32_t text = item.hasLabel ? item.textWidth + text_margin : 0;
    switch (view) {
    case icon_view::big:
        // A 32-wide icon over a 40-wide text gives max(32, 44) + 4 = 48.
        return std::max(item.iconWidth, text) + 4;
    case icon_view::mini:
        return item.iconWidth + bothGap(item) + 4 + text;
    case icon_view::details:
        break;
    }
    return 4;
}

int32_t fxiconitemheight(icon_view view, const icon_item_metrics& item)
{
    if (view == icon_view::big)
        return item.iconHeight + bothGap(item) + 6 + textBoxHeight(item);
    return std::max(item.iconHeight, textBoxHeight(item));
}

icon_text_fit fxfiticontext(int32_t units, int32_t room, int32_t margin, int32_t dotsWidth,
    const icon_text_measure& measure)
{
    icon_text_fit fit;
    fit.units = units;
    fit.width = measure(units);
    if (fit.width + margin > room) {
        fit.dotsWidth = dotsWidth;
        // Ten units of 7 with room 60, margin 4 and dots 12 shrink to 6 units, as 42 + 4 fits in
        // 48. The loop stops at one unit, so a text is never cut to nothing.
        while (fit.units >= 2 && fit.width + margin > room - fit.dotsWidth) {
            --fit.units;
            fit.width = measure(fit.units);
        }
        if (fit.width + margin > room - fit.dotsWidth)
            fit.dotsWidth = 0;
    }
    fit.drawn = fit.width + margin <= room;
    return fit;
}

icon_item_boxes fxiconitemboxes(icon_view view, const icon_item_metrics& item, int32_t itemSpace,
    int32_t itemHeight)
{
    icon_item_boxes boxes;
    boxes.icon = { 0, 0, item.iconWidth, item.iconHeight, item.hasIcon };
    const int32_t fh = item.fontHeight;
    if (view == icon_view::big) {
        const int32_t th = textBoxHeight(item);
        const int32_t gap = item.hasLabel ? icon_gap : 0;
        boxes.icon.x = (itemSpace - item.iconWidth) / 2;
        // Spare height is split evenly around the content. With a 32-high icon, font height 12 and
        // cell height 56, the icon starts at 3 and the text box at 37, two below the icon's end.
        boxes.icon.y = (itemHeight - th - gap - item.iconHeight - 6) / 2 + 3;
        const int32_t tw = std::min(item.textWidth + text_margin, itemSpace - text_margin);
        boxes.text = { (itemSpace - tw) / 2, itemHeight - fh - 7, tw, fh + text_margin, item.hasLabel };
        return boxes;
    }
    boxes.icon.x = 2;
    boxes.icon.y = (itemHeight - item.iconHeight) / 2;
    const int32_t left = item.hasIcon ? item.iconWidth + 4 : 2;
    int32_t tw = unbounded;
    if (view == icon_view::mini) {
        // Either way the text box ends at least 2 short of the cell's right edge, because its left
        // offset differs by the same amount as the room.
        const int32_t room = item.hasIcon ? itemSpace - item.iconWidth - 6 : itemSpace - text_margin;
        tw = std::min(item.textWidth + text_margin, room);
    }
    boxes.text = { left, (itemHeight - fh - text_margin) / 2, tw, fh + text_margin, item.hasLabel };
    return boxes;
}

int32_t fxhiticonitem(const icon_item_boxes& boxes, int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    // The icon is tested first, so a rectangle touching both boxes answers 1.
    if (boxes.icon.touches(rx, ry, rw, rh))
        return 1;
    if (boxes.text.touches(rx, ry, rw, rh))
        return 2;
    return 0;
}
