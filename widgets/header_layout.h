#pragma once

#include <cstdint>

// The arithmetic of a header's items laid end to end from 0 along its axis:
// which item a coordinate falls in, and what a press there starts.

// The room on each side of an item's end where a press grabs the edge.
constexpr int32_t header_edge_zone = 8;

// The item whose span [start, start + size) holds the coordinate; -1 when
// none does.
int32_t fxheaderitemat(const int32_t* sizes, int32_t count, int32_t coordinate);

// Whether the coordinate lies within the edge zone of any item's end.
bool fxnearheaderedge(const int32_t* sizes, int32_t count, int32_t coordinate);

// What a press at a coordinate starts: nothing (item -1), a click of a
// clickable item, or a drag of an item's trailing edge; with the active
// item's start and size.
struct header_press {
    int32_t item { -1 };
    bool dragging { false };
    int32_t start { 0 };
    int32_t size { 0 };
};

// Scans the items in order: a clickable item's inside (away from both edge
// zones) clicks it and ends the scan; the zone before an item's end grabs
// that edge and ends the scan; the zone after it grabs it too, but a later
// item whose own end zone holds the point takes over.
header_press fxheaderpress(const int32_t* sizes, int32_t count, int32_t coordinate, bool clickable);
