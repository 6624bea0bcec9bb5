/*
 * Checks the pure arithmetic behind the header and the icon list with plain numbers, without
 * making a window or a font. The header tests map a coordinate to an item or to a grabbed edge,
 * the grid tests turn a room into rows and columns and an index into a cell, and the item tests
 * size, shorten and hit an icon and its label. Most tests run a table of cases through one
 * function and name the failing case in the message. The expected values are worked out by hand,
 * so a changed margin or zone width has to be changed here too.
 */
#include "widgets/header_layout.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_item_layout.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

namespace {

// A font of 6 pixels a unit.
int32_t sixEach(int32_t units)
{
    // A fixed width lets the shortening cases be reckoned by hand: 7 units are 42 pixels, whatever
    // font the system has.
    return 6 * units;
}

}

// An edge at c is grabbed from c - 8 up to c + 7. The item ends 50, 55 and 155 therefore give the
// zones 42 to 57, 47 to 62 and 147 to 162, and the first two overlap around the narrow item. What
// lies between the zones is a click, and only where the header is clickable.
TEST(HeaderPress, ScansTheZonesAroundEachEnd)
{
    // Items 0-49, 50-54 (5 wide) and 55-154.
    const std::vector<int32_t> sizes { 50, 5, 100 };
    // The fields from item on are what is expected. Coordinate 50 lies in the zones of both item 0
    // and item 1 and goes to item 1, because that item is only 5 wide and could hardly be grabbed
    // otherwise. At 63, 8 pixels into item 2, the zones are left behind and the press is a click
    // on item 2, whose start is 55.
    const struct {
        const char* what;
        int32_t p;
        bool clickable;
        int32_t item;
        bool dragging;
        int32_t start;
    } cases[] = {
        { "inside a clickable item", 20, true, 0, false, 0 },
        { "inside, not clickable", 20, false, -1, false, 0 },
        { "at c - 9, still inside", 41, true, 0, false, 0 },
        { "at c - 8, the edge before the end", 42, true, 0, true, 0 },
        { "at c, the next item is under 8 wide: its own end zone takes over", 50, true, 1, true, 50 },
        { "at c + 7 of the narrow item", 61, false, 1, true, 50 },
        { "before the first edge's zone, not clickable", 41, false, -1, false, 0 },
        { "past every end zone", 163, true, -1, false, 0 },
        { "at the last end", 155, false, 2, true, 55 },
        { "at the last end + 7", 162, false, 2, true, 55 },
        { "exactly 8 into the first item", 8, true, 0, false, 0 },
        { "7 into the first item, its start's zone", 7, true, -1, false, 0 },
        { "exactly 8 into the item after the narrow one", 63, true, 2, false, 55 },
        { "7 into it, still the narrow item's end zone", 62, true, 1, true, 50 },
        { "exactly 8 into it, not clickable", 63, false, -1, false, 0 },
    };
    for (const auto& c : cases) {
        const header_press press = fxheaderpress(sizes.data(), 3, c.p, c.clickable);
        EXPECT_EQ(press.item, c.item) << c.what;
        EXPECT_EQ(press.dragging, c.dragging) << c.what;
        // With no item found the start has no meaning, so it is compared only for a hit.
        if (press.item >= 0) {
            EXPECT_EQ(press.start, c.start) << c.what;
        }
    }
    // The next item over 8 wide leaves the end at c to the item before it.
    const std::vector<int32_t> wide { 50, 30 };
    const header_press press = fxheaderpress(wide.data(), 2, 50, true);
    EXPECT_EQ(press.item, 0);
    EXPECT_TRUE(press.dragging);
    EXPECT_EQ(press.size, 50);
}

// An item holds the coordinates from its start up to, but not including, its end: 49 is item 0,
// while 50 skips the empty item 1 and falls to item 2, which runs to 79. The edge test uses the
// same zones as a press: 42 is 50 - 8 and 87 is 80 + 7, and one pixel further out is no longer
// near.
TEST(HeaderPress, ItemsAndEdgesAlongTheHeader)
{
    const std::vector<int32_t> sizes { 50, 0, 30 };
    EXPECT_EQ(fxheaderitemat(sizes.data(), 3, 0), 0);
    EXPECT_EQ(fxheaderitemat(sizes.data(), 3, 49), 0);
    EXPECT_EQ(fxheaderitemat(sizes.data(), 3, 50), 2) << "an empty item holds no coordinate";
    EXPECT_EQ(fxheaderitemat(sizes.data(), 3, 80), -1);
    EXPECT_EQ(fxheaderitemat(sizes.data(), 3, -1), -1);
    EXPECT_TRUE(fxnearheaderedge(sizes.data(), 3, 42));
    EXPECT_FALSE(fxnearheaderedge(sizes.data(), 3, 41));
    EXPECT_TRUE(fxnearheaderedge(sizes.data(), 3, 87));
    EXPECT_FALSE(fxnearheaderedge(sizes.data(), 3, 88));
}

TEST(IconGrid, ArrangesTenItemsByRowsAndByColumns)
{
    icon_grid_room room;
    room.count = 10;
    room.itemSpace = 100;
    room.itemHeight = 50;
    room.verticalBarWidth = 15;
    room.horizontalBarHeight = 15;

    // Room for 4 columns, and for all 3 rows: item 5 at row 1, column 1.
    room.byRows = true;
    room.width = 400;
    room.height = 150;
    icon_grid grid = fxarrangeicons(room);
    // 400 / 100 gives 4 columns, and 10 items then need 3 rows, which fill the height of 150
    // exactly. An exact fit is no overflow, so no bar is allowed for. Item 5 lies at row 5 / 4 =
    // 1, column 5 % 4 = 1.
    EXPECT_EQ(grid, (icon_grid { 3, 4 }));
    EXPECT_EQ(fxiconcell(grid, true, 5), (icon_cell { 1, 1 }));
    // Three rows overflow 149 pixels: the vertical bar takes its room.
    room.height = 149;
    // With the vertical bar 385 pixels are left, which is 3 columns, and 10 items then take 4
    // rows.
    EXPECT_EQ(fxarrangeicons(room), (icon_grid { 4, 3 }));
    room.width = 50;
    EXPECT_EQ(fxarrangeicons(room), (icon_grid { 10, 1 })) << "at least one column";

    // Room for 4 rows, and for all 3 columns: item 5 at row 1, column 1,
    // item 6 at row 2, column 1.
    room.byRows = false;
    room.width = 300;
    room.height = 200;
    grid = fxarrangeicons(room);
    // By columns the height comes first: 200 / 50 gives 4 rows and 10 items fill 3 columns. Index
    // 6 then lies in column 6 / 4 = 1 at row 6 % 4 = 2.
    EXPECT_EQ(grid, (icon_grid { 4, 3 }));
    EXPECT_EQ(fxiconcell(grid, false, 5), (icon_cell { 1, 1 }));
    EXPECT_EQ(fxiconcell(grid, false, 6), (icon_cell { 2, 1 }));
    // Three columns overflow 299 pixels: the horizontal bar takes its room.
    room.width = 299;
    // With the horizontal bar 185 pixels of height are left, which is 3 rows, so 10 items need 4
    // columns.
    EXPECT_EQ(fxarrangeicons(room), (icon_grid { 3, 4 }));

    room.details = true;
    EXPECT_EQ(fxarrangeicons(room), (icon_grid { 10, 1 }));
    room.details = false;
    room.count = 0;
    EXPECT_EQ(fxarrangeicons(room), (icon_grid { 4, 1 })) << "an empty list keeps one column";
}

TEST(IconGrid, EachOrderLeavesItsOwnBarsRoomAndKeepsOneLine)
{
    // A vertical bar 20 wide and a horizontal one 10 high: each order takes
    // off the breadth of the bar its overflow brings, not the other's.
    const struct {
        const char* what;
        bool byRows;
        int32_t count, width, height;
        icon_grid expected;
    } cases[] = {
        { "by rows, overflowing: 415 - 20 leaves 3 columns", true, 10, 415, 149, { 4, 3 } },
        { "by columns, overflowing: 215 - 10 leaves 4 rows", false, 10, 299, 215, { 4, 3 } },
        { "an empty list by rows keeps one row", true, 0, 400, 150, { 1, 4 } },
        { "an empty list by columns keeps one column", false, 0, 50, 200, { 4, 1 } },
        { "an empty list by rows in a window lower than a cell", true, 0, 400, 20, { 1, 4 } },
    };
    for (const auto& c : cases) {
        icon_grid_room room;
        room.byRows = c.byRows;
        room.count = c.count;
        room.width = c.width;
        room.height = c.height;
        room.itemSpace = 100;
        room.itemHeight = 50;
        room.verticalBarWidth = 20;
        room.horizontalBarHeight = 10;
        EXPECT_EQ(fxarrangeicons(room), c.expected) << c.what;
    }
}

TEST(IconGrid, ScrollsAsLittleAsShowsASpan)
{
    // The position is zero or negative and is added to the start to place the span in the
    // viewport. A span at 260 of size 50 ends at 310 in a viewport of 300, so the contents move to
    // -10. A span at 100 under position -200 begins 100 above the viewport, and -100 brings its
    // start to the top.
    const struct {
        int32_t position, start, size, viewport, expected;
    } cases[] = {
        { 0, 100, 50, 300, 0 },       // in view
        { 0, 260, 50, 300, -10 },     // its end below the viewport
        { -10, 250, 50, 300, -10 },   // its end just inside: one pixel short counts as out
        { -200, 100, 50, 300, -100 }, // above the viewport
        { 0, 0, 500, 300, 0 },        // larger than the viewport: its start wins
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxpositionshowing(c.position, c.start, c.size, c.viewport), c.expected)
            << c.position << " " << c.start;
}

TEST(IconItemLayout, SizesPerView)
{
    const icon_item_metrics both { true, true, 32, 32, 60, 13 };
    const icon_item_metrics iconOnly { true, false, 32, 32, 0, 13 };
    const icon_item_metrics textOnly { false, true, 0, 0, 60, 13 };
    // The text box adds 4 to the text's width and to its height, so 60 x 13 becomes 64 x 17. The
    // big cell stacks the icon, a gap of 2, a margin of 6 and the text, and is as wide as the
    // wider of the two plus 4: max(32, 64) + 4 = 68. In details the item asks for a width of just
    // 4, whatever its text.
    const struct {
        const char* what;
        icon_view view;
        icon_item_metrics item;
        int32_t width, height;
    } cases[] = {
        { "big, both", icon_view::big, both, 68, 32 + 2 + 6 + 17 },
        { "big, icon only", icon_view::big, iconOnly, 36, 38 },
        { "big, text only", icon_view::big, textOnly, 68, 6 + 17 },
        { "mini, both", icon_view::mini, both, 32 + 2 + 4 + 64, 32 },
        { "mini, icon only", icon_view::mini, iconOnly, 36, 32 },
        { "mini, text only", icon_view::mini, textOnly, 68, 17 },
        { "details, text only", icon_view::details, textOnly, 4, 17 },
        { "details, nothing", icon_view::details, icon_item_metrics {}, 4, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fxiconitemwidth(c.view, c.item), c.width) << c.what;
        EXPECT_EQ(fxiconitemheight(c.view, c.item), c.height) << c.what;
    }
}

TEST(IconItemLayout, ShorteningKeepsWhatFitsWithOrWithoutDots)
{
    // The text with its margin must fit the room: 60 + 4 = 64 does, and 63 does not. Then 63 - 4 -
    // 12 leaves 47 pixels beside the dots, enough for 7 units or 42 pixels. A room of 12 holds one
    // unit but not the dots as well. A room of 9 leaves 5, less than one unit, which is still
    // measured but marked as not drawn.
    const struct {
        const char* what;
        int32_t units, room, margin;
        icon_text_fit expected;
    } cases[] = {
        { "fits", 10, 64, 4, { 10, 60, 0, true } },
        { "cut with dots", 10, 63, 4, { 7, 42, 12, true } },
        { "one unit fits, with dots not", 10, 12, 4, { 1, 6, 0, true } },
        { "not even one unit", 10, 9, 4, { 1, 6, 0, false } },
        { "details: plain widths", 10, 30, 0, { 3, 18, 12, true } },
    };
    for (const auto& c : cases) {
        const icon_text_fit fit = fxfiticontext(c.units, c.room, c.margin, 12, sixEach);
        EXPECT_EQ(fit.units, c.expected.units) << c.what;
        EXPECT_EQ(fit.width, c.expected.width) << c.what;
        EXPECT_EQ(fit.dotsWidth, c.expected.dotsWidth) << c.what;
        EXPECT_EQ(fit.drawn, c.expected.drawn) << c.what;
    }
}

TEST(IconItemLayout, HitsTheIconFirstThenTheTextWithFarEdgesInclusive)
{
    // A big-icon cell 100 x 59 with a 32 x 32 icon and a 60-pixel text.
    const icon_item_metrics item { true, true, 32, 32, 60, 13 };
    // The icon is centred, (100 - 32) / 2 = 34, and its top is at 2 / 2 + 3 = 4. The text box of
    // 60 + 4 = 64 starts at (100 - 64) / 2 = 18.
    const icon_item_boxes big = fxiconitemboxes(icon_view::big, item, 100, 59);
    EXPECT_EQ(big.icon.x, 34);
    EXPECT_EQ(big.icon.y, (59 - 17 - 2 - 32 - 6) / 2 + 3);
    EXPECT_EQ(big.text.x, 18);
    EXPECT_EQ(big.text.y, 59 - 13 - 7);
    EXPECT_EQ(big.text.w, 64);
    // A one-pixel rectangle at 33 ends at 34, where the icon starts, and this touch counts as a
    // hit; at 32 it does not reach. On the right the icon ends at 66, so 65 hits and 66 misses. A
    // rectangle over both boxes gives the icon.
    const struct {
        const char* what;
        int32_t rx, ry, rw, rh;
        int32_t hit;
    } cases[] = {
        { "the icon's middle", 50, 10, 1, 1, 1 },
        { "touching the icon's left edge from outside", 33, 10, 1, 1, 1 },
        { "one pixel further left", 32, 10, 1, 1, 0 },
        { "the icon's last column", 65, 10, 1, 1, 1 },
        { "past its right edge", 66, 10, 1, 1, 0 },
        { "the text box", 20, 45, 1, 1, 2 },
        { "a rectangle over both", 0, 0, 100, 59, 1 },
        { "nothing", 2, 2, 1, 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxhiticonitem(big, c.rx, c.ry, c.rw, c.rh), c.hit) << c.what;

    const icon_item_boxes details = fxiconitemboxes(icon_view::details, item, 100, 32);
    EXPECT_EQ(fxhiticonitem(details, 5000, 16, 1, 1), 2) << "the details text runs on to the right";
    const icon_item_boxes mini = fxiconitemboxes(icon_view::mini, item, 100, 32);
    EXPECT_EQ(mini.text.x, 36);
    // The label wants 64 pixels, but from x 36 only 62 are left when 2 are kept free at the cell's
    // right edge.
    EXPECT_EQ(mini.text.w, 100 - 32 - 6) << "clipped to the cell";
    const icon_item_metrics noIcon { false, true, 0, 0, 60, 13 };
    EXPECT_EQ(fxhiticonitem(fxiconitemboxes(icon_view::mini, noIcon, 100, 32), 0, 16, 1, 1), 0)
        << "no icon box without an icon";
    EXPECT_EQ(fxiconitemboxes(icon_view::mini, noIcon, 100, 32).text.x, 2);
}

TEST(IconItemLayout, BoxesOfAWideLabelAndOfAnIconAlone)
{
    // A big-icon label of 200 pixels in a cell 100 wide: its box is clipped
    // to the cell less 4 and centred in it.
    const icon_item_metrics wide { true, true, 32, 32, 200, 13 };
    // The label wants 204, more than 100 - 4 = 96, so its box runs from 2 to 97.
    const icon_item_boxes clipped = fxiconitemboxes(icon_view::big, wide, 100, 59);
    EXPECT_EQ(clipped.text.x, 2);
    EXPECT_EQ(clipped.text.w, 96);
    EXPECT_EQ(fxhiticonitem(clipped, 1, 45, 1, 1), 2) << "touching the box's left edge";
    EXPECT_EQ(fxhiticonitem(clipped, 98, 45, 1, 1), 0) << "right of the box's last column";
    EXPECT_EQ(fxhiticonitem(clipped, 97, 45, 1, 1), 2) << "the box's last column";

    // An icon without a label: no text box, and in the big-icon view no
    // text line or gap is reserved below the icon.
    const icon_item_metrics iconOnly { true, false, 32, 32, 0, 13 };
    const icon_item_boxes big = fxiconitemboxes(icon_view::big, iconOnly, 100, 59);
    EXPECT_EQ(big.icon.x, 34);
    // Without the label's 17 and the gap of 2 the icon's top is at 21 / 2 + 3 = 13 and its last
    // row is 44, so the point at y 45 that hit the label above hits nothing here.
    EXPECT_EQ(big.icon.y, (59 - 32 - 6) / 2 + 3);
    EXPECT_FALSE(big.text.present);
    EXPECT_EQ(fxhiticonitem(big, 20, 45, 1, 1), 0) << "where a label's box would be";
    EXPECT_EQ(fxhiticonitem(big, 50, 44, 1, 1), 1) << "the icon's last row";
    const icon_item_boxes mini = fxiconitemboxes(icon_view::mini, iconOnly, 100, 32);
    EXPECT_EQ(fxhiticonitem(mini, 50, 16, 1, 1), 0) << "right of a mini icon alone";
    EXPECT_EQ(fxhiticonitem(mini, 20, 16, 1, 1), 1);
}
