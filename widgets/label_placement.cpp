/*
 * Computes where text and icon begin along one axis: the two justify flags choose among four
 * layouts, and the icon side picks the formula within the chosen one. Nothing is clipped, so
 * content longer than the span runs past an edge.
 */
#include "widgets/label_placement.h"

label_position fxplacelabel(int32_t low, int32_t high, int32_t textSize, int32_t iconSize, int32_t gap,
    label_justify justify, label_icon_side side)
{
    const int32_t span = high - low;
    label_position at;
    // At opposite ends the gap plays no part; with the icon on neither side both simply begin at
    // the low edge.
    if (justify.low && justify.high) {
        switch (side) {
        case label_icon_side::before: at = { high - textSize, low }; break;
        case label_icon_side::after: at = { low, high - iconSize }; break;
        case label_icon_side::other: at = { low, low }; break;
        }
    } else if (justify.low) {
        switch (side) {
        case label_icon_side::before: at = { low + iconSize + gap, low }; break;
        case label_icon_side::after: at = { low, low + textSize + gap }; break;
        case label_icon_side::other: at = { low, low }; break;
        }
    } else if (justify.high) {
        switch (side) {
        case label_icon_side::before: at = { high - textSize, high - textSize - iconSize - gap }; break;
        case label_icon_side::after: at = { high - iconSize - textSize - gap, high - iconSize }; break;
        case label_icon_side::other: at = { high - textSize, high - iconSize }; break;
        }
    } else {
        // The pair is centred as one block: from 0 to 100 with text 40, icon 16 and gap 4, 40
        // pixels are left over, so a leading icon begins at 20 and the text at 40.
        switch (side) {
        case label_icon_side::before:
            at.icon = low + (span - textSize - iconSize - gap) / 2;
            at.text = at.icon + iconSize + gap;
            break;
        case label_icon_side::after:
            at.text = low + (span - textSize - iconSize - gap) / 2;
            at.icon = at.text + textSize + gap;
            break;
        case label_icon_side::other: at = { low + (span - textSize) / 2, low + (span - iconSize) / 2 }; break;
        }
    }
    return at;
}
