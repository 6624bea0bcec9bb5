/*
 * Checks the arithmetic of packing, window placement and dialog templates with plain numbers, so
 * no window or screen is needed. A packing test builds children with fixed answers, hands pointers
 * to them to the layout or size functions together with one set of rules, and then reads back
 * where each child was put and which extents it was asked about. Placement cases describe a scene
 * of window, screen, pointer and perhaps owner, and compare the box returned. The template tests
 * compare raw bytes. Expected numbers are written out by hand, so a change to a shared rule moves
 * many of them together.
 */
#include "windowing/dialog_template.h"
#include "windowing/layout_hints.h"
#include "windowing/packing.h"
#include "windowing/placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

namespace {

// A child whose preferred sizes are fixed numbers, and whose dependent
// preferred sizes are an area spread over the given extent; it records what
// the packing asked and where it was placed.
struct test_child final : FXPackingChild {
    uint32_t hints { 0 };
    // The child's present geometry, kept apart from the wanted sizes below so that a case can tell
    // which of the two the packing read. It counts for hints that fix a place or a size.
    FXPlacementBox own { 0, 0, 0, 0 };
    int32_t wanted_width { 0 };
    int32_t wanted_height { 0 };
    int32_t area { 0 };
    bool followed { true };
    // Starts at -1 throughout, which no expected box uses, so a child the layout skipped fails the
    // comparison instead of matching zeros by accident.
    FXPlacementBox placed { -1, -1, -1, -1 };
    // Mutable because the two questions that fill it are const in the interface. An empty list
    // proves that the packing settled for the independent preferred sizes.
    mutable std::vector<int32_t> asked_for;

    uint32_t layoutHints() const override { return hints; }
    int32_t x() const override { return own.x; }
    int32_t y() const override { return own.y; }
    int32_t width() const override { return own.width; }
    int32_t height() const override { return own.height; }
    int32_t preferredWidth() const override { return wanted_width; }
    int32_t preferredHeight() const override { return wanted_height; }
    int32_t preferredWidthForHeight(int32_t height) const override
    {
        asked_for.push_back(height);
        return height > 0 ? area / height : 0;
    }
    int32_t preferredHeightForWidth(int32_t width) const override
    {
        asked_for.push_back(width);
        return width > 0 ? area / width : 0;
    }
    bool hasNextSibling() const override { return followed; }
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        placed = { x, y, width, height };
    }
};

test_child child(uint32_t hints, int32_t width, int32_t height)
{
    test_child made;
    made.hints = hints;
    made.wanted_width = width;
    made.wanted_height = height;
    return made;
}

// The pointers lead into the vector's own elements, so they hold only until it grows or is
// reassigned; call this again after a push_back. It also marks the last child as having no next
// sibling, which keeps a trailing spacing out of the preferred size. An empty vector gives an
// empty list.
std::vector<FXPackingChild*> pointers(std::vector<test_child>& children)
{
    std::vector<FXPackingChild*> list;
    for (test_child& each : children)
        list.push_back(&each);
    if (!children.empty())
        children.back().followed = false;
    return list;
}

// Paddings 1, 2, 3, 4 (left, right, top, bottom), border 5, spacings 6 and 7:
// the interior of a 200 x 100 composite is x 6 to 193, y 8 to 91.
FXPackingRules rules()
{
    FXPackingRules made;
    made.border = 5;
    made.padLeft = 1;
    made.padRight = 2;
    made.padTop = 3;
    made.padBottom = 4;
    made.hSpacing = 6;
    made.vSpacing = 7;
    return made;
}

TEST(Packing, PlacesEachChildAgainstItsSideOfTheRemainingRectangle)
{
    struct layout_case {
        const char* what;
        std::vector<test_child> children;
        std::vector<FXPlacementBox> placed;
    };
    // Wants 9 x 9 but owns 11 x 12 at (50, 60), so a layout that used the preferred size or the
    // packing cursor would show it.
    test_child fixed = child(HINT_X_FIXED | HINT_Y_FIXED | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 9, 9);
    fixed.own = { 50, 60, 11, 12 };
    // Worked from the interior 6 to 193 by 8 to 91. The second top child starts at 8 + 10 + 7 =
    // 25, and a right child at 193 - 40 = 153. The fill takes 187 x 83, so its neighbour starts at
    // 6 + 187 + 6 = 199, outside the interior and not clamped. The centred child sits at 6 + (187
    // - 31) / 2 = 84 and 8 + (83 - 11) / 2 = 44.
    std::vector<layout_case> cases = {
        { "top children stack downwards with the vertical spacing",
          { child(HINT_SIDE_TOP, 30, 10), child(HINT_SIDE_TOP, 40, 20) },
          { { 6, 8, 30, 10 }, { 6, 25, 40, 20 } } },
        { "bottom and right children take the far edges",
          { child(HINT_SIDE_BOTTOM, 30, 10), child(HINT_SIDE_RIGHT, 40, 20) },
          { { 6, 81, 30, 10 }, { 153, 8, 40, 20 } } },
        { "left children go rightwards with the horizontal spacing",
          { child(HINT_SIDE_LEFT, 30, 10), child(HINT_SIDE_LEFT | HINT_Y_BOTTOM, 40, 20) },
          { { 6, 8, 30, 10 }, { 42, 71, 40, 20 } } },
        { "a fill takes the whole remaining extent and the next child what is left",
          { child(HINT_SIDE_LEFT | HINT_FILL_X | HINT_FILL_Y, 30, 10), child(HINT_SIDE_LEFT, 40, 20) },
          { { 6, 8, 187, 83 }, { 199, 8, 40, 20 } } },
        { "a centred child does not shrink the rectangle",
          { child(HINT_SIDE_TOP | HINT_X_CENTER | HINT_Y_CENTER, 31, 11), child(HINT_SIDE_TOP | HINT_X_RIGHT, 40, 20) },
          { { 84, 44, 31, 11 }, { 153, 8, 40, 20 } } },
        { "a child at a fixed place keeps its own geometry",
          { fixed, child(HINT_SIDE_TOP, 40, 20) },
          { { 50, 60, 11, 12 }, { 6, 8, 40, 20 } } },
    };
    for (layout_case& each : cases) {
        fxpacklayout(rules(), 200, 100, pointers(each.children));
        for (size_t i = 0; i < each.children.size(); ++i)
            EXPECT_EQ(each.children[i].placed, each.placed[i]) << each.what << ", child " << i;
    }
}

TEST(Packing, UniformSizesComeFromTheWidestAndTallestChild)
{
    // With both sizes fixed, the child counts with its own 70 x 3, not its wanted 5 x 5. That
    // makes 70 the uniform width, while its own height stays 3 although the uniform height is 25.
    // The columns then step by 70 + 6: 6, 82, 158.
    test_child fixed = child(HINT_SIDE_LEFT | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 5, 5);
    fixed.own = { 0, 0, 70, 3 };
    std::vector<test_child> children = { child(HINT_SIDE_LEFT, 30, 10), child(HINT_SIDE_LEFT, 40, 25), fixed };
    FXPackingRules uniform = rules();
    uniform.uniformWidth = true;
    uniform.uniformHeight = true;
    EXPECT_EQ(fxpackmaxwidth(pointers(children)), 70);
    EXPECT_EQ(fxpackmaxheight(pointers(children)), 25);
    fxpacklayout(uniform, 300, 100, pointers(children));
    EXPECT_EQ(children[0].placed, (FXPlacementBox { 6, 8, 70, 25 }));
    EXPECT_EQ(children[1].placed, (FXPlacementBox { 82, 8, 70, 25 }));
    EXPECT_EQ(children[2].placed, (FXPlacementBox { 158, 8, 70, 3 }));
}

TEST(Packing, AlongSideFirstMeasuresTheOtherExtentFromTheFirst)
{
    test_child left = child(HINT_SIDE_LEFT | HINT_FILL_Y, 0, 0);
    left.area = 830;
    test_child top = child(HINT_SIDE_TOP, 20, 0);
    top.area = 400;
    std::vector<test_child> children = { left, top };
    FXPackingRules topWindow = rules();
    // In this mode the extent across the side is settled first and the other is asked for it. The
    // left child fills the height 83 and answers 830 / 83 = 10, so the next starts at 6 + 10 + 6 =
    // 22. The top child wants width 20 and answers 400 / 20 = 20.
    topWindow.measure = FXPackingMeasure::alongSideFirst;
    fxpacklayout(topWindow, 200, 100, pointers(children));
    EXPECT_EQ(children[0].asked_for, std::vector<int32_t> { 83 });
    EXPECT_EQ(children[0].placed, (FXPlacementBox { 6, 8, 10, 83 }));
    EXPECT_EQ(children[1].asked_for, std::vector<int32_t> { 20 });
    EXPECT_EQ(children[1].placed, (FXPlacementBox { 22, 8, 20, 20 }));

    // The first list held copies, so left and top still have their original values and empty
    // records here. Under the default measure the wanted width 15 is used and the area is not
    // consulted.
    std::vector<test_child> independent = { left, top };
    independent[0].wanted_width = 15;
    fxpacklayout(rules(), 200, 100, pointers(independent));
    EXPECT_TRUE(independent[0].asked_for.empty());
    EXPECT_EQ(independent[0].placed, (FXPlacementBox { 6, 8, 15, 83 }));
}

TEST(Packing, PreferredSizeAddsAlongTheSideAndTakesTheLargestAcrossIt)
{
    test_child fixed = child(HINT_X_FIXED | HINT_Y_FIXED, 30, 40);
    fixed.own = { 150, 100, 0, 0 };
    // Walking from the last child: the top child needs the room of the two
    // left children packed after it (30 + 6 + 40), and a spacing follows
    // the last shown child too when a hidden sibling comes after it.
    std::vector<test_child> children = { child(HINT_SIDE_TOP, 50, 10), child(HINT_SIDE_LEFT, 30, 20),
                                         child(HINT_SIDE_LEFT, 40, 25) };
    std::vector<FXPackingChild*> list = pointers(children);
    EXPECT_EQ(fxpackwidth(rules(), list), 1 + 2 + 10 + 76);
    EXPECT_EQ(fxpackheight(rules(), list), 3 + 4 + 10 + 10 + 7 + 25);
    children.back().followed = true;
    EXPECT_EQ(fxpackwidth(rules(), list), 1 + 2 + 10 + 82);
    // The fixed child needs its position plus its wanted size, 150 + 30 = 180 and 100 + 40 = 140,
    // which outgrow the packed 82 and 42. Adding it may move the elements, so the pointers are
    // collected anew before the next call.
    children.push_back(fixed);
    list = pointers(children);
    EXPECT_EQ(fxpackwidth(rules(), list), 1 + 2 + 10 + 180);
    EXPECT_EQ(fxpackheight(rules(), list), 3 + 4 + 10 + 140);
    EXPECT_EQ(fxpackwidth(rules(), {}), 13);
}

TEST(Placement, FollowsEachRule)
{
    struct placement_case {
        const char* what;
        uint32_t placement;
        FXPlacementScene scene;
        FXPlacementBox placed;
    };
    FXPlacementBox window { 0, 0, 300, 200 };
    auto scene = [&](FXPlacementBox at, int32_t pointerX = 0, int32_t pointerY = 0) {
        FXPlacementScene made;
        made.window = at;
        made.screenWidth = 1024;
        made.screenHeight = 768;
        made.pointerX = pointerX;
        made.pointerY = pointerY;
        return made;
    };
    auto owned = [&](FXPlacementScene made, FXPlacementBox owner) {
        made.hasOwner = true;
        made.owner = owner;
        return made;
    };
    // Visible placement corrects left and top to 10 first, then right and bottom: a width of 1100
    // goes from -5 to 10 and ends at 1024 - 10 - 1100 = -86. Near the cursor, a window at (0, 0)
    // is first centred, at (362, 284) or on its owner. An axis that misses the pointer then moves
    // until the pointer lies 20 inside the nearer edge: 900 gives 900 - 300 + 20 = 620, and 100
    // gives 80. The visible rule comes last, turning 5 - 20 = -15 into 10.
    std::vector<placement_case> cases = {
        { "on screen", PLACE_ON_SCREEN, scene({ 5, 5, 300, 200 }), { 362, 284, 300, 200 } },
        { "on screen, halving toward zero", PLACE_ON_SCREEN, scene({ 0, 0, 301, 1001 }), { 361, -116, 301, 1001 } },
        { "keep", PLACE_KEEP, scene({ -50, 900, 300, 200 }), { -50, 900, 300, 200 } },
        { "an unknown code keeps", 9, scene({ -50, 900, 300, 200 }), { -50, 900, 300, 200 } },
        { "visible, left and top", PLACE_VISIBLE, scene({ -50, -1, 300, 200 }), { 10, 10, 300, 200 } },
        { "visible, past the right and bottom", PLACE_VISIBLE, scene({ 800, 600, 300, 200 }), { 714, 558, 300, 200 } },
        { "visible, wider than the screen", PLACE_VISIBLE, scene({ -5, 0, 1100, 200 }), { -86, 0, 1100, 200 } },
        { "on the owner", PLACE_ON_OWNER, owned(scene(window), { 100, 100, 500, 400 }), { 200, 200, 300, 200 } },
        { "on a small owner at the left edge", PLACE_ON_OWNER, owned(scene(window), { 0, 300, 100, 100 }), { 10, 250, 300, 200 } },
        { "on the owner without one", PLACE_ON_OWNER, scene(window), { 362, 284, 300, 200 } },
        { "full screen", PLACE_FULL_SCREEN, scene({ 5, 5, 300, 200 }), { 0, 0, 1024, 768 } },
        { "near the cursor, pointer inside", PLACE_NEAR_CURSOR, scene({ 40, 50, 300, 200 }, 100, 100), { 40, 50, 300, 200 } },
        { "near the cursor at (0, 0)", PLACE_NEAR_CURSOR, scene(window, 100, 100), { 80, 80, 300, 200 } },
        { "near the cursor, pointer right and below", PLACE_NEAR_CURSOR, scene(window, 900, 700), { 620, 520, 300, 200 } },
        { "near the cursor, pointer inside on one axis", PLACE_NEAR_CURSOR, scene(window, 400, 700), { 362, 520, 300, 200 } },
        { "near the cursor, pulled onto the screen", PLACE_NEAR_CURSOR, scene(window, 5, 1000), { 10, 558, 300, 200 } },
        { "near the cursor, around the owner", PLACE_NEAR_CURSOR, owned(scene(window, 50, 500), { 100, 100, 500, 400 }), { 30, 320, 300, 200 } },
    };
    for (const placement_case& each : cases)
        EXPECT_EQ(fxplace(each.placement, each.scene), each.placed) << each.what;
}

TEST(DialogTemplate, HoldsTheStyleForTheMenuAndTheGeometry)
{
    FXDialogTemplate withMenu = fxdialogtemplate(true, 0x10, 1, -2, 300, 200);
    const uint8_t expectedWithMenu[dialog_template_size] = {
        0x00, 0x00, 0xCF, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFE, 0xFF,
        0x2C, 0x01, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(std::vector<uint8_t>(withMenu.bytes, withMenu.bytes + dialog_template_size),
              std::vector<uint8_t>(expectedWithMenu, expectedWithMenu + dialog_template_size));

    FXDialogTemplate withoutMenu = fxdialogtemplate(false, 0, 70000, -70000, 0, 0);
    // The initialiser may be shorter than the array; the elements it leaves out are zero, so the
    // template's remaining bytes must be zero too. Both sides become vectors so that a mismatch
    // prints the bytes.
    const uint8_t expectedWithout[dialog_template_size] = {
        0x80, 0x00, 0xCF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80,
    };
    EXPECT_EQ(std::vector<uint8_t>(withoutMenu.bytes, withoutMenu.bytes + dialog_template_size),
              std::vector<uint8_t>(expectedWithout, expectedWithout + dialog_template_size));
}

} // namespace
