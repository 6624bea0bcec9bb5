/*
 * Checks the pure arithmetic behind scroll bars and scroll areas, with no window involved. The
 * thumb functions turn a bar's extent, range, page and position into pixels and back again, and
 * others pick the part under a pointer and the points of an arrow. The layout functions decide
 * which bars an area shows and how much room it prefers. Expected values are mostly written as the
 * formula that gives them, truncation included.
 */
#include "widgets/scroll_layout.h"
#include "widgets/scrollbar_geometry.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <array>
#include <ostream>

// Stands outside the unnamed namespace because std::array's comparison finds it by
// argument-dependent lookup, which does not search an unnamed namespace.
bool operator==(const FXPoint& a, const FXPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// Lets googletest print a point readably in a failure instead of as raw bytes.
void PrintTo(const FXPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// A vertical bar 15 wide and 215 long: a trough of 185 pixels.
constexpr FXBarExtent bar { 15, 215 };

// The size is trough * page / range, here 185 * 10 / 100 = 18. The start is the arrow plus
// position * (trough - size) / (range - page), so position 45 gives 15 + 83 = 98.
TEST(ScrollbarThumb, SizeAndStartFollowThePageAndPosition)
{
    // In the short bar the arrows overlap: its trough is 20 - 30 = -10, the thumb stays at 8 and
    // the start comes out as 15 - 10 = 5. In the last row 30000 * 2^29 does not fit 32 bits, so
    // the products need a wider type.
    const struct {
        const char* what;
        FXBarExtent bar;
        int32_t range, page, position;
        int32_t size, start;
    } cases[] = {
        { "a tenth of the range", bar, 100, 10, 0, 18, 15 },
        { "at the end of the range", bar, 100, 10, 90, 18, 15 + 185 - 18 },
        { "half way, truncated", bar, 100, 10, 45, 18, 15 + 45 * 167 / 90 },
        { "a page covering the range sits at the arrow", bar, 100, 100, 0, 185, 15 },
        { "a tiny page keeps the smallest thumb", bar, 100000, 1, 0, smallest_thumb, 15 },
        { "a bar shorter than its arrows keeps the smallest thumb", FXBarExtent { 15, 20 }, 100, 10, 50, 8,
            15 + 50 * (-10 - 8) / 90 },
        { "products beyond 32 bits", FXBarExtent { 15, 30030 }, 1 << 30, 1 << 29, 1 << 28, 15000,
            15 + 7500 },
    };
    for (const auto& c : cases) {
        // The size that was computed is passed on to the start, since the thumb's travel depends
        // on it.
        const int32_t size = fxthumbsize(c.bar, c.range, c.page);
        EXPECT_EQ(size, c.size) << c.what;
        EXPECT_EQ(fxthumbstart(c.bar, c.range, c.page, c.position, size), c.start) << c.what;
    }
}

TEST(ScrollbarThumb, ItsStartGivesThePosition)
{
    // A thumb of 18 travelling 167 pixels over positions 0 to 90.
    EXPECT_EQ(fxthumbvalue(bar, 100, 10, 15, 18, true), 0);
    // At the end of the travel the division is exact, so both kinds of rounding must give 90.
    EXPECT_EQ(fxthumbvalue(bar, 100, 10, 15 + 167, 18, false), 90);
    EXPECT_EQ(fxthumbvalue(bar, 100, 10, 15 + 167, 18, true), 90);
    // 100 pixels in stand for 53.9: truncated for the middle button's jump,
    // the nearest for a drag.
    EXPECT_EQ(fxthumbvalue(bar, 100, 10, 15 + 100, 18, false), 53);
    EXPECT_EQ(fxthumbvalue(bar, 100, 10, 15 + 100, 18, true), 54);
    // The trough is 0 pixels and the thumb 8, so the travel is negative and the answer must be 0.
    EXPECT_EQ(fxthumbvalue(FXBarExtent { 15, 30 }, 100, 10, 15, 8, true), 0) << "no room to move";
    // A thumb exactly as long as its trough: no room, and no division by it.
    for (const bool nearest : { true, false }) {
        // Here the trough is 38 - 30 = 8 pixels, equal to the thumb, so the divisor is exactly 0.
        EXPECT_EQ(fxthumbvalue(FXBarExtent { 15, 38 }, 100, 10, 15, 8, nearest), 0) << "the smallest thumb";
        EXPECT_EQ(fxthumbvalue(bar, 100, 100, 15, 185, nearest), 0) << "a page covering the range";
    }
    // The other direction also copes with zero travel: the thumb sits right after the start arrow.
    EXPECT_EQ(fxthumbstart(FXBarExtent { 15, 38 }, 100, 10, 50, 8), 15);
}

TEST(ScrollbarThumb, IsKeptBetweenTheArrows)
{
    EXPECT_EQ(fxclampthumb(bar, 3, 18), 15);
    EXPECT_EQ(fxclampthumb(bar, 50, 18), 50);
    // The highest start is 182, where the thumb touches the end arrow.
    EXPECT_EQ(fxclampthumb(bar, 199, 18), 215 - 15 - 18);
    // The upper bound is 30 - 15 - 8 = 7, below the lower bound of 15, and the lower one wins.
    EXPECT_EQ(fxclampthumb(FXBarExtent { 15, 30 }, 20, 8), 15) << "no room at all";
}

TEST(ScrollbarParts, ThePointerSelectsThePartAlongTheLength)
{
    // Pairs of neighbouring pixels pin down each boundary. The thumb starts at 60 and is 18 long,
    // so it owns 60 to 77 and pixel 78 already belongs to the trough after it.
    const struct {
        int32_t c;
        uint8_t part;
    } cases[] = {
        { 0, 2 }, { 14, 2 }, { 15, 8 }, { 59, 8 }, { 60, 16 }, { 77, 16 }, { 78, 4 }, { 199, 4 }, { 200, 1 },
        { 214, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxbarpart(bar, c.c, 60, 18), c.part) << c.c;
}

TEST(ScrollbarGlyphs, TrianglesPointOutOfTheirBoxes)
{
    using P = std::array<FXPoint, 3>;
    // Pressing shifts the three points by one pixel right and down. The up triangle is not the
    // down one mirrored: its base runs from 3 to 12, the other's from 4 to 11.
    const struct {
        FXArrowDirection direction;
        bool pressed;
        P points;
    } cases[] = {
        { FXArrowDirection::left, false, P { { { 9, 3 }, { 9, 11 }, { 5, 7 } } } },
        { FXArrowDirection::right, false, P { { { 5, 3 }, { 5, 11 }, { 9, 7 } } } },
        { FXArrowDirection::up, false, P { { { 7, 4 }, { 3, 9 }, { 12, 9 } } } },
        { FXArrowDirection::down, false, P { { { 4, 5 }, { 11, 5 }, { 7, 9 } } } },
        { FXArrowDirection::down, true, P { { { 5, 6 }, { 12, 6 }, { 8, 10 } } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxarrowglyph(c.direction, 0, 0, 15, 15, c.pressed), c.points) << int(c.direction);
    // The box's offset moves the triangle with it.
    EXPECT_EQ(fxarrowglyph(FXArrowDirection::down, 0, 200, 15, 15, false)[2], (FXPoint { 7, 209 }));
}

TEST(ScrollAreaLayout, DecidesTheBarsFromTheContentAndTheOptions)
{
    // A bar takes 15 from the other direction, so one bar can force the second: height 90 fits in
    // 100 but not in the 85 left by a horizontal bar. Contents smaller than the viewport are
    // stretched to it. With NONE the content takes the viewport's width, while NEVER hides the bar
    // but keeps the content width of 300.
    const struct {
        const char* what;
        uint32_t options;
        int32_t contentWidth, contentHeight;
        FXScrollDecision expected;
    } cases[] = {
        { "content that fits shows no bar", 0, 50, 50, { 0, 0, 100, 100, 100, 100 } },
        { "content that fits exactly shows no bar", 0, 100, 100, { 0, 0, 100, 100, 100, 100 } },
        { "one bar wider: the horizontal bar only", 0, 115, 50, { 15, 0, 100, 85, 115, 85 } },
        { "wider, and taller than what the bar leaves: both", 0, 115, 90, { 15, 15, 85, 85, 115, 90 } },
        { "wider, and exactly as tall as what the bar leaves: the horizontal bar only", 0, 115, 85,
            { 15, 0, 100, 85, 115, 85 } },
        { "wider, and one taller than what the bar leaves: both", 0, 115, 86, { 15, 15, 85, 85, 115, 86 } },
        { "taller only: the vertical bar, the width lent to it", 0, 80, 300, { 0, 15, 85, 100, 85, 300 } },
        { "taller and just too wide beside the vertical bar: both", 0, 90, 300, { 15, 15, 85, 85, 90, 300 } },
        { "taller and exactly as wide as the room beside the vertical bar", 0, 85, 300,
            { 0, 15, 85, 100, 85, 300 } },
        { "taller and one wider than the room beside the vertical bar", 0, 86, 300,
            { 15, 15, 85, 85, 86, 300 } },
        { "no horizontal scrolling: the content is as wide as the viewport", SCROLLER_HORIZONTAL_NONE, 300,
            300, { 0, 15, 85, 100, 85, 300 } },
        { "no horizontal scrolling and short content: no bar", SCROLLER_HORIZONTAL_NONE, 300, 50,
            { 0, 0, 100, 100, 100, 100 } },
        { "the vertical bar always", SCROLLER_VERTICAL_ALWAYS, 50, 50, { 0, 15, 85, 100, 85, 100 } },
        { "the horizontal bar always", SCROLLER_HORIZONTAL_ALWAYS, 50, 50, { 15, 0, 100, 85, 100, 85 } },
        { "never a horizontal bar, still scrolled", SCROLLER_HORIZONTAL_NEVER, 300, 50,
            { 0, 0, 100, 100, 300, 100 } },
        { "no scrolling either way", SCROLLER_HORIZONTAL_NONE | SCROLLER_VERTICAL_NONE, 300, 300,
            { 0, 0, 100, 100, 100, 100 } },
    };
    for (const auto& c : cases) {
        // The members are compared one at a time so that a failure names the one that differs.
        const FXScrollDecision d = fxdecidescrollbars(c.options, 100, 100, c.contentWidth, c.contentHeight, 15, 15);
        const FXScrollDecision& e = c.expected;
        EXPECT_EQ(d.horizontalBarHeight, e.horizontalBarHeight) << c.what;
        EXPECT_EQ(d.verticalBarWidth, e.verticalBarWidth) << c.what;
        EXPECT_EQ(d.viewportWidth, e.viewportWidth) << c.what;
        EXPECT_EQ(d.viewportHeight, e.viewportHeight) << c.what;
        EXPECT_EQ(d.contentWidth, e.contentWidth) << c.what;
        EXPECT_EQ(d.contentHeight, e.contentHeight) << c.what;
    }
}

TEST(ScrollAreaLayout, PrefersTheBarsRoomAndTheContentThatDoesNotScroll)
{
    // Classic bars: 15 across, 2 x 15 + 8 along.
    EXPECT_EQ(fxscrollareawidth(0, 0, 38, 15), 53);
    // The bars' measures come in the opposite order here: the breadth of the horizontal bar, then
    // the length of the vertical one.
    EXPECT_EQ(fxscrollareaheight(0, 0, 15, 38), 53);
    // A direction that does not scroll must show its content whole: 200 plus 15 for the vertical
    // bar.
    EXPECT_EQ(fxscrollareawidth(SCROLLER_HORIZONTAL_NONE, 200, 38, 15), 215);
    // The height still scrolls, so the content's 200 does not count and the vertical bar's length
    // of 38 is what remains.
    EXPECT_EQ(fxscrollareaheight(SCROLLER_HORIZONTAL_NONE, 200, 15, 38), 38);
    // With neither bar and no content the answer is still 1, not 0.
    EXPECT_EQ(fxscrollareawidth(SCROLLER_HORIZONTAL_NEVER | SCROLLER_VERTICAL_NEVER, 0, 38, 15), 1);
    EXPECT_EQ(fxscrollareaheight(SCROLLER_VERTICAL_NONE | SCROLLER_HORIZONTAL_NEVER, 0, 15, 38), 1);
}

}
