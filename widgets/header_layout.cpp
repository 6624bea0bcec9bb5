/*
 * Walks item sizes while keeping a running start, using half-open spans so that a shared boundary
 * belongs to the following item.
 */
#include "widgets/header_layout.h"

int32_t fxheaderitemat(const int32_t* sizes, int32_t count, int32_t coordinate)
{
    int32_t start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t end = start + sizes[i];
        if (start <= coordinate && coordinate < end)
            return i;
        start = end;
    }
    return -1;
}

bool fxnearheaderedge(const int32_t* sizes, int32_t count, int32_t coordinate)
{
    int32_t end = 0;
    for (int32_t i = 0; i < count; ++i) {
        end += sizes[i];
        if (end - header_edge_zone <= coordinate && coordinate < end + header_edge_zone)
            return true;
    }
    return false;
}

header_press fxheaderpress(const int32_t* sizes, int32_t count, int32_t coordinate, bool clickable)
{
    header_press press;
    const int32_t p = coordinate;
    int32_t a = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t c = a + sizes[i];
        if (clickable && a + header_edge_zone <= p && p < c - header_edge_zone)
            return { i, false, a, c - a };
        if (c - header_edge_zone <= p && p < c)
            return { i, true, a, c - a };
        // Only remembered, because a narrow next item may claim the point: with sizes 50 and 10, a
        // press at 53 first notes item 0, then returns item 1, whose end zone is 52 to 59.
        if (c <= p && p < c + header_edge_zone)
            press = { i, true, a, c - a };
        a = c;
    }
    return press;
}
