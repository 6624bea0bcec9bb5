#pragma once

#include <cstdint>

// Which side of the text a label's icon stands on along one axis: before
// (left, above), after (right, below), or neither (both centred on each
// other's axis).
enum class label_icon_side : uint8_t { before, after, other };

// How a label's content is justified along one axis: to the low edge (left,
// top), the high edge, both (icon and text at opposite ends), or neither
// (centred).
struct label_justify {
    bool low { false };
    bool high { false };
};

// Where the text and the icon begin along one axis.
struct label_position {
    int32_t text { 0 };
    int32_t icon { 0 };
    bool operator==(const label_position&) const = default;
};

// The placement of a text of `textSize` and an icon of `iconSize` in the
// span from `low` to `high` (border and paddings taken off), with `gap`
// between them when they stand side by side on this axis. Halving truncates
// toward zero. One rule serves both axes: the horizontal one with the gap of
// 4 when both sizes are nonzero, the vertical one with none.
label_position fxplacelabel(int32_t low, int32_t high, int32_t textSize, int32_t iconSize, int32_t gap,
    label_justify justify, label_icon_side side);
