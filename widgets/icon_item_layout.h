#pragma once

#include <cstdint>
#include <functional>

// The arithmetic of an icon list's items, apart from the fonts and icons it
// measures: the sizes an item asks for in each view, the shortening of a
// text column with "...", and the boxes a hit test places.

// The three views of an icon list.
enum class icon_view : uint8_t { details, mini, big };

// What an item measures in a view: its icon (the big one in the big-icon
// view, the mini one otherwise; 0 x 0 without one), the width of its first
// column and the font height.
struct icon_item_metrics {
    bool hasIcon { false };
    bool hasLabel { false };
    int32_t iconWidth { 0 };
    int32_t iconHeight { 0 };
    int32_t textWidth { 0 };
    int32_t fontHeight { 0 };
};

int32_t fxiconitemwidth(icon_view view, const icon_item_metrics& item);
int32_t fxiconitemheight(icon_view view, const icon_item_metrics& item);

// The width of the first `units` units of a column.
using icon_text_measure = std::function<int32_t(int32_t units)>;

// A column shortened to its room: how many units are drawn and their width,
// the width of the "..." after them (0 for none), and whether anything is
// drawn at all.
struct icon_text_fit {
    int32_t units { 0 };
    int32_t width { 0 };
    int32_t dotsWidth { 0 };
    bool drawn { false };
};

// A column of `units` units fits when its width and `margin` take no more
// than `room`. One that does not loses a unit at a time while it and the
// "..." of `dotsWidth` do not fit and more than one unit is left; when even
// then they do not fit, the "..." is dropped, and a column still too wide
// is not drawn.
icon_text_fit fxfiticontext(int32_t units, int32_t room, int32_t margin, int32_t dotsWidth,
    const icon_text_measure& measure);

// A box of an item's cell; a box of nothing is empty.
struct icon_box {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t w { 0 };
    int32_t h { 0 };
    bool present { false };

    // Whether the rectangle touches the box: its far edges count as
    // touching the box's near ones.
    bool touches(int32_t rx, int32_t ry, int32_t rw, int32_t rh) const
    {
        return present && rx + rw >= x && ry + rh >= y && rx < x + w && ry < y + h;
    }
};

struct icon_item_boxes {
    icon_box icon;
    icon_box text;
};

// Where the icon and the text lie in a cell of `itemSpace` x `itemHeight`;
// the details view's text box runs on to the right without end.
icon_item_boxes fxiconitemboxes(icon_view view, const icon_item_metrics& item, int32_t itemSpace,
    int32_t itemHeight);

// The answer of an item's hit test: 0 nothing, 1 the icon, 2 the text.
int32_t fxhiticonitem(const icon_item_boxes& boxes, int32_t rx, int32_t ry, int32_t rw, int32_t rh);
