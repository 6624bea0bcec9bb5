/*
 * Checks, with worked pixel values, how children are placed in a row, a column and a grid, and
 * where a label's text and icon go along one axis. The helpers build children and areas from a few
 * numbers, and the expected values are literal rectangles in the order of the children passed in,
 * not in order of position. Box cases run through one table-driven checker that takes the layout
 * function as a parameter, while grid cases build a layout object and query it directly. Both
 * flatten optional placements into plain rectangles before comparing, so a child without a
 * placement still holds its index.
 */
#include "widgets/box_layout.h"
#include "widgets/grid_layout.h"
#include "widgets/label_placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

// Found by GoogleTest beside the type it prints.
void PrintTo(const FXLayoutRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

void PrintTo(const label_position& p, std::ostream* os)
{
    *os << "text at " << p.text << ", icon at " << p.icon;
}

namespace {

using Children = std::vector<FXLayoutChild>;

// A shown child that prefers w x h.
FXLayoutChild child(uint32_t hints, int32_t w, int32_t h = 10)
{
    // The initialiser is positional, so reordering the fields of FXLayoutChild would silently
    // change every case. The fifth value is the width that HINT_FIXED_WIDTH applies, and the last
    // two are the preferred size.
    return { hints, true, 0, 0, 0, 0, w, h };
}

FXLayoutChild hidden(FXLayoutChild c)
{
    c.shown = false;
    return c;
}

FXLayoutChild at(FXLayoutChild c, int32_t x, int32_t y)
{
    c.x = x;
    c.y = y;
    return c;
}

// Starts both spans at 0, so the far edges equal the width and height. A case that needs another
// origin has to spell out the aggregate, near and far edge per axis.
FXLayoutArea area(int32_t width, int32_t height, int32_t hSpacing = 0, int32_t vSpacing = 0, uint32_t options = 0)
{
    return { 0, width, 0, height, hSpacing, vSpacing, options };
}

// Keeps one entry per placement, turning a missing one into a rectangle of four -1 values.
// Dropping it instead would shift every later child against its expected rectangle.
std::vector<FXLayoutRect> placed(const FXLayoutPlacements& placements)
{
    std::vector<FXLayoutRect> rects;
    for (const auto& placement : placements)
        rects.push_back(placement.value_or(FXLayoutRect { -1, -1, -1, -1 }));
    return rects;
}

// Has to equal the fallback used in placed(), or expectations for children without a placement
// stop matching.
constexpr FXLayoutRect none { -1, -1, -1, -1 };

struct LayoutCase {
    const char* what;
    FXLayoutArea area;
    Children children;
    std::vector<FXLayoutRect> expected;
};

// Compares each case as a whole list, so a wrong count fails as well as a wrong rectangle.
// EXPECT_EQ lets the remaining cases run after a failure, and the streamed text tells which one
// failed.
void expectLayouts(FXLayoutPlacements (*layout)(const FXLayoutArea&, std::span<const FXLayoutChild>),
    const std::vector<LayoutCase>& cases)
{
    for (const LayoutCase& c : cases)
        EXPECT_EQ(placed(layout(c.area, c.children)), c.expected) << c.what;
}

}

TEST(BoxLayout, SharesTheSpareLengthWithTheCarry)
{
    // In the first case the preferred widths use 30 of 100, leaving 70: each child gets 23, and
    // the 1 left over is carried to the last, giving 33, 33 and 34. In the negative case 30 - 40 -
    // 10 - 10 is -30, so each filling child gets -15, ends at width -5, and the next one starts at
    // 35, left of its neighbour.
    expectLayouts(fxhorizontallayout,
        {
            { "shares 33/33/34", area(100, 10),
                { child(HINT_FILL_X, 10), child(HINT_FILL_X, 10), child(HINT_FILL_X, 10) },
                { { 0, 0, 33, 10 }, { 33, 0, 33, 10 }, { 66, 0, 34, 10 } } },
            { "shares by count without weights", area(100, 10),
                { child(HINT_FILL_X, 0), child(HINT_FILL_X, 0), child(HINT_FILL_X, 0) },
                { { 0, 0, 33, 10 }, { 33, 0, 33, 10 }, { 66, 0, 34, 10 } } },
            { "a plain child and a stretching one with spacing", area(100, 10, 5),
                { child(0, 40), child(HINT_FILL_X, 10) }, { { 0, 0, 40, 10 }, { 45, 0, 55, 10 } } },
            { "a centred child keeps its width in its share", area(100, 10), { child(HINT_X_CENTER, 20) },
                { { 40, 0, 20, 10 } } },
            { "a right child from the far end, a plain one from the left", area(100, 10),
                { child(HINT_X_RIGHT, 30), child(0, 10) }, { { 70, 0, 30, 10 }, { 0, 0, 10, 10 } } },
            { "fixed children take neither room nor spacing", area(100, 10, 7),
                { at(child(HINT_X_FIXED, 10), 50, 0), child(HINT_FILL_X, 10), at(child(HINT_X_FIXED, 5), 3, 0) },
                { { 50, 0, 10, 10 }, { 0, 0, 100, 10 }, { 3, 0, 5, 10 } } },
            { "a negative remain skips no child", area(30, 10),
                { child(0, 40), child(HINT_FILL_X, 10), child(HINT_FILL_X, 10) },
                { { 0, 0, 40, 10 }, { 40, 0, -5, 10 }, { 35, 0, -5, 10 } } },
            { "a fixed width is not stretched", area(100, 10),
                { { HINT_FILL_X | HINT_FIXED_WIDTH, true, 0, 0, 15, 0, 1, 10 }, child(HINT_FILL_X, 5) },
                { { 0, 0, 15, 10 }, { 15, 0, 85, 10 } } },
        });
}

TEST(BoxLayout, EachAxisHasItsOwnCrossRule)
{
    // Centring across a row does not clamp: (50 - 80) / 2 puts the tall child at -15, with its
    // height intact.
    expectLayouts(fxhorizontallayout,
        {
            { "a tall centred child stands out of a row", area(100, 50), { child(HINT_Y_CENTER, 10, 80) },
                { { 0, -15, 10, 80 } } },
            { "fill, bottom and fixed across a row", area(100, 50),
                { child(HINT_FILL_Y, 10, 5), child(HINT_Y_BOTTOM, 10, 5), at(child(HINT_Y_FIXED, 10, 5), 0, 7) },
                { { 0, 0, 10, 50 }, { 10, 45, 10, 5 }, { 20, 7, 10, 5 } } },
        });
    // Across a column the same excess is limited. A preferred width of 80 is cut to the 50
    // available, whereas a fixed width of 80 is kept and the start is held at the near edge, 3.
    // Bottom children stack upwards in list order: 100 - 10 is 90, then 90 - 4 - 10 is 76.
    expectLayouts(fxverticallayout,
        {
            { "a wide child is kept within a column", area(50, 100), { child(HINT_X_CENTER | HINT_FILL_Y, 80, 10) },
                { { 0, 0, 50, 100 } } },
            { "a centred child of fixed width wider than the column starts at its inner edge",
                { 3, 53, 0, 100, 0, 0, 0 }, { { HINT_X_CENTER | HINT_FIXED_WIDTH, true, 0, 0, 80, 0, 1, 10 } },
                { { 3, 0, 80, 10 } } },
            { "centre, right and fill across a column", area(50, 100),
                { child(HINT_X_CENTER, 10, 10), child(HINT_X_RIGHT, 10, 10), child(HINT_FILL_X, 10, 10) },
                { { 20, 0, 10, 10 }, { 40, 10, 10, 10 }, { 0, 20, 50, 10 } } },
            { "bottom children are spaced like top ones", area(50, 100, 0, 4),
                { child(HINT_Y_BOTTOM, 10, 10), child(HINT_Y_BOTTOM, 10, 10), child(0, 10, 10) },
                { { 0, 90, 10, 10 }, { 0, 76, 10, 10 }, { 0, 0, 10, 10 } } },
            { "shares 33/33/34 down a column", area(10, 100),
                { child(HINT_FILL_Y, 5, 10), child(HINT_FILL_Y, 5, 10), child(HINT_FILL_Y, 5, 10) },
                { { 0, 0, 5, 33 }, { 0, 33, 5, 33 }, { 0, 66, 5, 34 } } },
        });
}

TEST(BoxLayout, PreferredSizes)
{
    const Children row { child(0, 10, 5), hidden(child(0, 99, 99)), child(HINT_FILL_X, 20, 8),
        at(child(HINT_X_FIXED | HINT_Y_FIXED, 5, 5), 40, 6) };
    // The flowing children need 10 + 3 + 20 = 33, with neither width nor spacing for the hidden
    // one. The fixed child reaches 40 + 5 = 45, and the larger figure wins; for the height, 6 + 5
    // = 11 beats 8.
    EXPECT_EQ(fxhorizontalwidth(area(0, 0, 3), row), 45);
    EXPECT_EQ(fxhorizontalheight(area(0, 0, 3), row), 11);

    const Children column { child(0, 10, 5), child(HINT_FILL_Y, 20, 8), at(child(HINT_Y_FIXED, 5, 5), 0, 40) };
    EXPECT_EQ(fxverticalheight(area(0, 0, 0, 2), column), 45);
    EXPECT_EQ(fxverticalwidth(area(0, 0, 0, 2), column), 20);
    // Uniform height gives each child the tallest preferred height, 8, even the fixed one that
    // prefers 5, so its reach is 40 + 8. Without it, the two remaining children need 2 * 8.
    EXPECT_EQ(fxverticalheight(area(0, 0, 0, 0, PACKER_UNIFORM_HEIGHT), column), 40 + 8);
    EXPECT_EQ(fxverticalheight(area(0, 0, 0, 0, PACKER_UNIFORM_HEIGHT), Children(column.begin(), column.end() - 1)), 16);
}

TEST(GridLayout, CellsComeFromTheListIndex)
{
    // With a row count of 2 the index runs down each column first: 3 is row 3 % 2, column 3 / 2,
    // and row 1, column 2 is 2 * 2 + 1 = 5. With a column count of 3 it runs along rows, so 4 is
    // row 4 / 3, column 4 % 3.
    const FXGridLayout byRows(area(0, 0), 2);
    EXPECT_EQ(std::vector({ byRows.rowOf(3), byRows.columnOf(3), byRows.indexAt(1, 2) }), std::vector({ 1, 1, 5 }));
    const FXGridLayout byColumns(area(0, 0, 0, 0, MATRIX_COLUMN_COUNT), 3);
    EXPECT_EQ(std::vector({ byColumns.rowOf(4), byColumns.columnOf(4), byColumns.indexAt(1, 2) }),
        std::vector({ 1, 1, 5 }));

    // Two rows of five children: columns {0, 1}, {2, 3}, {4}; a hidden
    // child keeps its cell empty.
    Children five(5, child(0, 10, 10));
    five[2].shown = false;
    EXPECT_EQ(placed(byRows.place(five)),
        std::vector<FXLayoutRect>({ { 0, 0, 10, 10 }, { 0, 10, 10, 10 }, none, { 10, 10, 10, 10 }, { 20, 0, 10, 10 } }));
}

TEST(GridLayout, StretchesOnlyLinesWhoseChildrenAllAgree)
{
    const uint32_t fillAll = HINT_FILL_COLUMN | HINT_FILL_ROW | HINT_FILL_X | HINT_FILL_Y;
    // The spare 40 is shared in proportion to the preferred widths 10 and 30, adding 10 and 30.
    const FXGridLayout oneRow(area(80, 40), 1);
    EXPECT_EQ(placed(oneRow.place(Children { child(fillAll, 10, 10), child(fillAll, 30, 10) })),
        std::vector<FXLayoutRect>({ { 0, 0, 20, 40 }, { 20, 0, 60, 40 } }));

    // The second column's lower child vetoes its stretch; the first column
    // takes the room alone.
    const FXGridLayout twoRows(area(80, 40), 2);
    // Both rows still stretch, since all four children have HINT_FILL_ROW. The last child lacks
    // HINT_FILL_Y, so it keeps height 10 in a cell of 20, and sits right at 50 + 30 - 20 = 60.
    EXPECT_EQ(placed(twoRows.place(Children { child(fillAll, 10, 10), child(fillAll, 10, 10), child(fillAll, 30, 10),
                  child(HINT_FILL_ROW | HINT_X_RIGHT, 20, 10) })),
        std::vector<FXLayoutRect>({ { 0, 0, 50, 20 }, { 0, 20, 50, 20 }, { 50, 0, 30, 20 }, { 60, 20, 20, 10 } }));
}

TEST(GridLayout, EmptyColumnsTakeNoSpacing)
{
    const FXGridLayout oneRow(area(100, 20, 5), 1);
    // HINT_FILL_X fills only the cell; without HINT_FILL_COLUMN the middle column stays at 0
    // despite the spare room. The total is therefore 10 + 5 + 10, with one gap rather than two.
    const Children children { child(0, 10, 10), child(HINT_FILL_X | HINT_X_CENTER, 0, 10), child(0, 10, 10) };
    EXPECT_EQ(oneRow.width(children), 25);
    EXPECT_EQ(placed(oneRow.place(children)),
        std::vector<FXLayoutRect>({ { 0, 0, 10, 10 }, { 15, 0, 0, 10 }, { 15, 0, 10, 10 } }));
    EXPECT_EQ(oneRow.height(children), 10);

    // The same down one column: a row whose child prefers no height takes
    // no spacing, and its filling child gets a cell of 0, not of minus the
    // spacing.
    const FXGridLayout oneColumn(area(20, 100, 0, 5), 3);
    const Children column { child(0, 10, 10), child(HINT_FILL_Y | HINT_Y_CENTER, 10, 0), child(0, 10, 10) };
    EXPECT_EQ(oneColumn.height(column), 25);
    EXPECT_EQ(placed(oneColumn.place(column)),
        std::vector<FXLayoutRect>({ { 0, 0, 10, 10 }, { 0, 15, 10, 0 }, { 0, 15, 10, 10 } }));
    EXPECT_EQ(oneColumn.width(column), 10);
}

TEST(GridLayout, ChildrenPastTheTablesStayWhereTheyAre)
{
    const FXGridLayout oneRow(area(10000, 20), 1);
    // One row gives each child its own column, so 600 children exceed the 512 columns that are
    // laid out. Later children get an empty placement rather than a rectangle, and the preferred
    // width leaves them out too.
    Children many(600, child(0, 1, 1));
    const FXLayoutPlacements placements = oneRow.place(many);
    EXPECT_EQ(placements[511], (FXLayoutRect { 511, 0, 1, 1 }));
    EXPECT_FALSE(placements[512].has_value());
    EXPECT_EQ(oneRow.width(many), 512);
}

// Both axes of a label in one table: a text of 30 and an icon of 16 with the
// gap of 4 across the span 10..110, and a text of 20 and an icon of 12
// without a gap down the span 5..65.
TEST(LabelPlacement, BothAxesFollowOneRule)
{
    // The two flags pin the content to the low and high end of the span. With both set, text and
    // icon go to opposite ends; with neither, the pair is centred as one block: 30 + 4 + 16 is 50,
    // so it starts at 10 + 25 = 35. For the side `other`, text and icon are each placed alone and
    // may overlap, without the gap.
    constexpr label_justify both { true, true }, low { true, false }, high { false, true }, neither {};
    constexpr auto before = label_icon_side::before, after = label_icon_side::after, other = label_icon_side::other;
    const struct {
        label_justify justify;
        label_icon_side side;
        label_position across, down;
    } cases[] = {
        { both, before, { 80, 10 }, { 45, 5 } },
        { both, after, { 10, 94 }, { 5, 53 } },
        { both, other, { 10, 10 }, { 5, 5 } },
        { low, before, { 30, 10 }, { 17, 5 } },
        { low, after, { 10, 44 }, { 5, 25 } },
        { low, other, { 10, 10 }, { 5, 5 } },
        { high, before, { 80, 60 }, { 45, 33 } },
        { high, after, { 60, 94 }, { 33, 53 } },
        { high, other, { 80, 94 }, { 45, 53 } },
        { neither, before, { 55, 35 }, { 31, 19 } },
        { neither, after, { 35, 69 }, { 19, 39 } },
        { neither, other, { 45, 52 }, { 25, 29 } },
    };
    for (const auto& c : cases) {
        // The index comes from pointer subtraction, which works only while c is a reference into
        // the array; a copy would have an unrelated address.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(fxplacelabel(10, 110, 30, 16, 4, c.justify, c.side), c.across) << "row " << row;
        EXPECT_EQ(fxplacelabel(5, 65, 20, 12, 0, c.justify, c.side), c.down) << "row " << row;
    }
    // Halving truncates toward zero: a text wider than the span starts 2,
    // not 3, before it.
    EXPECT_EQ(fxplacelabel(0, 10, 15, 0, 0, neither, other).text, -2);
}
