/*
 * Builds small trees of widgets under the root window, lays them out by hand and compares the
 * resulting positions and preferred sizes with numbers worked out beforehand. One application,
 * made at the first call, serves the whole program and its tests, so its colours and its font
 * carry over from one test to the next. The fixture owns the trees handed to keep() and deletes
 * them before the captured reports are closed. Message tests call the managers' handlers directly
 * and record what the children or the target hear. The two drawing tests put a real window on the
 * screen, wait until it is visible, force its painting and then read single pixels back.
 */
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "widgets/FXFrame.h"
#include "widgets/FXGroupBox.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMatrix.h"
#include "widgets/FXPacker.h"
#include "widgets/FXSeparator.h"
#include "widgets/FXSwitcher.h"
#include "widgets/FXVerticalFrame.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "windowing/placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The five colours differ from one another, so a pixel equal to one of them names the colour that
// was drawn there. Two equal values would let a wrong line pass unnoticed.
constexpr FXColor base = fxrgb(200, 200, 200);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor fore = fxrgb(0, 0, 160);

// One application for the whole program, its display open and its four
// border colours told apart; the trees hang from its root window, without
// native windows unless a test draws.
FXApp& application()
{
    // The initialiser runs once, at the first call. The object is held by a plain pointer and not
    // deleted, so no destructor of it runs at program exit, when other statics may already be
    // gone.
    static FXApp* app = [] {
        auto* made = new FXApp(u"layout_managers_test", u"tests");
        made->initDisplay();
        made->setBaseColor(base);
        made->setHiliteColor(hilite);
        made->setShadowColor(shadow);
        made->setBorderColor(border);
        made->setForeColor(fore);
        return made;
    }();
    return *app;
}

// Position and size in the order x, y, width, height. The defaulted comparison is what lets
// EXPECT_EQ compare whole vectors of rectangles in one step.
struct Rect {
    int32_t x, y, w, h;
    bool operator==(const Rect&) const = default;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Rect.
// Elsewhere a failed comparison would print raw bytes in place of the numbers.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

Rect geometry(const FXWindow* window)
{
    return { window->x(), window->y(), window->width(), window->height() };
}

// A borderless frame whose paddings make it prefer w x h.
FXFrame* leaf(FXComposite* parent, uint32_t hints, int32_t w, int32_t h)
{
    // The four zeros are position and size. The width goes into the left padding and the height
    // into the top padding, the opposite ones being 0, so w 30 and h 10 give a preferred size of
    // 30 + 0 by 10 + 0.
    return new FXFrame(parent, hints, 0, 0, 0, 0, w, 0, h, 0);
}

// Walks the sibling chain, so the order is that of creation. Hidden children are listed too: one
// that was never placed shows up as 0, 0, 1, 1 and must have its entry in the expected list.
std::vector<Rect> childGeometry(const FXWindow* parent)
{
    std::vector<Rect> rects;
    for (FXWindow* child = parent->firstChild(); child; child = child->nextSibling())
        rects.push_back(geometry(child));
    return rects;
}

// Every test captures its reports and cleans its tree up.
class LayoutManagers : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        // Makes sure the application exists before a test body runs, also for a test that reaches
        // it only through a widget.
        application();
    }
    void TearDown() override
    {
        // The trees go first, so that whatever their destructors report still falls into the
        // captured reports. In the other order such a report would come after the capture has
        // ended.
        m_trees.clear();
        CapturedReports::TearDown();
    }

    // Takes over the top of a tree and returns it with its own type, so the caller can go on using
    // the derived class. Pass just the manager hung from the root window: its children go with it,
    // and a child passed as well would be deleted twice.
    template<class T>
    T* keep(T* tree)
    {
        m_trees.emplace_back(tree);
        return tree;
    }

    // Gives the manager its size and lays it out.
    static void layOut(FXWindow* manager, int32_t w, int32_t h)
    {
        // No event loop runs in these tests, so the pass that position() would leave pending is
        // made by calling layout() directly. Afterwards isLayoutPending() is false, which the
        // tests of the setters start from.
        manager->position(0, 0, w, h);
        manager->layout();
    }

    FXRootWindow* root() const { return application().rootWindow(); }

private:
    // Owns the trees of one test. gtest makes a new fixture for each test, so nothing is carried
    // over.
    std::vector<std::unique_ptr<FXWindow>> m_trees;
};

using Packer = LayoutManagers;
using BoxFrames = LayoutManagers;
using Switcher = LayoutManagers;
using Matrix = LayoutManagers;
using GroupBox = LayoutManagers;
using Separators = LayoutManagers;

}

TEST_F(Packer, PlacesAndMeasuresItsChildren)
{
    // Each row builds its children into a fresh packer with spacings 5 and 5. In the first row the
    // left child takes 0 to 30 and the right one 80 to 100; with a spacing beside each, 35 to 75
    // is left, so the filling top child is 40 wide.
    struct Case {
        const char* what;
        std::function<void(FXComposite*)> build;
        int32_t width, height;
        std::vector<Rect> expected;
        int32_t preferredWidth, preferredHeight;
    } cases[] = {
        { "left and right children, then a top one filling the rest",
            [](FXComposite* p) {
                leaf(p, HINT_SIDE_LEFT, 30, 10);
                leaf(p, HINT_SIDE_RIGHT, 20, 10);
                leaf(p, HINT_SIDE_TOP | HINT_FILL_X, 5, 10);
            },
            100, 50, { { 0, 0, 30, 10 }, { 80, 0, 20, 10 }, { 35, 0, 40, 10 } }, 30 + 5 + 20 + 5 + 5, 10 },
        { "a hidden last child still adds a spacing to the preferred width",
            [](FXComposite* p) {
                // The shown children start at 0, 10 + 5 and 15 + 20 + 5. They have two gaps
                // between them, yet the preferred width holds three spacings: 60 + 15.
                leaf(p, HINT_SIDE_LEFT, 10, 10);
                leaf(p, HINT_SIDE_LEFT, 20, 10);
                leaf(p, HINT_SIDE_LEFT, 30, 10);
                leaf(p, HINT_SIDE_LEFT, 99, 10)->hide();
            },
            100, 10, { { 0, 0, 10, 10 }, { 15, 0, 20, 10 }, { 40, 0, 30, 10 }, { 0, 0, 1, 1 } }, 10 + 20 + 30 + 15, 10 },
        { "a centred top child does not shorten the rectangle",
            [](FXComposite* p) {
                // The centred child sits at (50 - 20) / 2 = 15 and takes nothing from the space
                // left, so the next top child starts at 0 again. The preferred height still counts
                // both with the spacing: 20 + 5 + 5.
                leaf(p, HINT_SIDE_TOP | HINT_Y_CENTER, 10, 20);
                leaf(p, HINT_SIDE_TOP, 10, 5);
            },
            100, 50, { { 0, 15, 10, 20 }, { 0, 0, 10, 5 } }, 10, 20 + 5 + 5 },
    };
    for (const Case& c : cases) {
        FXPacker* packer = keep(new FXPacker(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5));
        c.build(packer);
        layOut(packer, c.width, c.height);
        // Comparing the whole list also checks the number of children and their order. The row's
        // text is streamed because all rows share these lines.
        EXPECT_EQ(childGeometry(packer), c.expected) << c.what;
        EXPECT_EQ(packer->preferredWidth(), c.preferredWidth) << c.what;
        EXPECT_EQ(packer->preferredHeight(), c.preferredHeight) << c.what;
    }
}

TEST_F(Packer, BorderAndPaddingsFrameTheInterior)
{
    // Four different paddings show a swapped side at once. The groove is 2 thick, so the interior
    // starts at 2 + 1 = 3 and 2 + 3 = 5, and the filling child gets 50 - 7 = 43 by 40 - 11 = 29.
    FXPacker* packer = keep(new FXPacker(root(), BORDER_GROOVE, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0));
    leaf(packer, HINT_FILL_X | HINT_FILL_Y, 0, 0);
    EXPECT_EQ(packer->preferredWidth(), 1 + 2 + 4);
    EXPECT_EQ(packer->preferredHeight(), 3 + 4 + 4);
    layOut(packer, 50, 40);
    EXPECT_EQ(geometry(packer->firstChild()), (Rect { 3, 5, 50 - 7, 40 - 11 }));
}

TEST_F(Packer, SetVSpacingAsksForLayoutOnlyWhenItChanges)
{
    FXPacker* packer = keep(new FXPacker(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4));
    // A first layout clears the request left over from construction. Without it the check after
    // setting the same spacing would find a pending layout that the setter did not cause.
    layOut(packer, 10, 10);
    packer->setVSpacing(4);
    EXPECT_FALSE(packer->isLayoutPending());
    packer->setVSpacing(6);
    EXPECT_TRUE(packer->isLayoutPending());
    EXPECT_EQ(packer->vSpacing(), 6);
}

TEST_F(BoxFrames, ShareTheSpareLengthAndKeepTheirCrossRules)
{
    // The children want 30 of 100, so 70 are spare: 23 for each and one pixel over, which goes to
    // the last, giving 33, 33 and 34. Across the row the unfilled ones keep height 10, and the
    // centred one of 80 keeps its size and sticks out on both sides: (50 - 80) / 2 = -15.
    FXHorizontalFrame* row = keep(new FXHorizontalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    leaf(row, HINT_FILL_X, 10, 10);
    leaf(row, HINT_FILL_X, 10, 10);
    leaf(row, HINT_FILL_X | HINT_Y_CENTER, 10, 80);
    layOut(row, 100, 50);
    EXPECT_EQ(childGeometry(row), (std::vector<Rect> { { 0, 0, 33, 10 }, { 33, 0, 33, 10 }, { 66, -15, 34, 80 } }));
    EXPECT_EQ(row->preferredWidth(), 30);
    EXPECT_EQ(row->preferredHeight(), 80);

    // The first child wants 80 across but is cut to the column's 50. The second starts at 40 + 5
    // and takes the rest, 100 - 45 = 55. The hidden third adds neither its height nor a spacing,
    // unlike the hidden last child of the packer.
    FXVerticalFrame* column = keep(new FXVerticalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5));
    leaf(column, 0, 80, 40);
    leaf(column, HINT_FILL_Y, 10, 10);
    leaf(column, HINT_Y_BOTTOM, 10, 10)->hide();
    layOut(column, 50, 100);
    EXPECT_EQ(childGeometry(column), (std::vector<Rect> { { 0, 0, 50, 40 }, { 0, 45, 10, 55 }, { 0, 0, 1, 1 } }));
    EXPECT_EQ(column->preferredHeight(), 40 + 5 + 10);
}

TEST_F(Switcher, ShowsOnlyTheCurrentChildAndTellsItsTarget)
{
    // Records selector and data word of each message and answers 1, so it counts as handled. The
    // data is kept as a number because the switcher passes the child's index in the pointer
    // itself.
    struct Target : FXObject {
        int handleMessage(FXObject*, FXSelector selector, void* data) override
        {
            heard.push_back({ selector, reinterpret_cast<intptr_t>(data) });
            return 1;
        }
        std::vector<std::pair<FXSelector, intptr_t>> heard;
    } target;

    // The sunken border is 1 and the paddings are 2, so each child is placed at 3, 3 and gets 60 -
    // 6 = 54 both ways.
    FXSwitcher* switcher = keep(new FXSwitcher(root(), BORDER_SUNKEN, 0, 0, 0, 0, 2, 2, 2, 2));
    switcher->setTarget(&target);
    switcher->setMessageId(700);
    leaf(switcher, 0, 10, 10);
    leaf(switcher, 0, 40, 5);
    // Hidden from the start and still placed and measured: the preferred height 30 is this
    // child's, while the preferred width 40 is the second one's. The size therefore does not
    // change when the switcher turns to another child.
    leaf(switcher, 0, 20, 30)->hide();
    layOut(switcher, 60, 60);
    EXPECT_TRUE(switcher->childAtIndex(0)->isShown());
    EXPECT_FALSE(switcher->childAtIndex(1)->isShown());
    EXPECT_EQ(geometry(switcher->childAtIndex(2)), (Rect { 3, 3, 54, 54 }));
    EXPECT_EQ(switcher->preferredWidth(), 40 + 6);
    EXPECT_EQ(switcher->preferredHeight(), 30 + 6);

    // -1 and the current index ask for nothing.
    switcher->setCurrent(-1, true);
    switcher->setCurrent(0, true);
    EXPECT_FALSE(switcher->isLayoutPending());
    EXPECT_TRUE(target.heard.empty());

    // A command id names a child counted from 51, so 53 means index 2. This way of switching tells
    // the target, with the switcher's own message id 700 and the new index as data.
    EXPECT_EQ(switcher->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, 53), nullptr), 1);
    EXPECT_EQ(switcher->current(), 2);
    EXPECT_TRUE(switcher->isLayoutPending());
    ASSERT_EQ(target.heard.size(), 1u);
    EXPECT_EQ(target.heard[0], std::make_pair(fxmakeselector(MSG_COMMAND, 700), intptr_t(2)));

    // Setting by value takes the index through a pointer, while CMD_SETVALUE takes it in the data
    // word. Neither tells the target: the list of heard messages is still one long at the end.
    int32_t value = 1;
    switcher->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETINTVALUE), &value);
    // A data word whose high bits are set still names child 0 by its low 32.
    switcher->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETVALUE),
        reinterpret_cast<void*>(intptr_t(0x100000000)));
    EXPECT_EQ(switcher->current(), 0);
    switcher->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETINTVALUE), &value);
    // Starts at -1, which is no child's index, so a query that wrote nothing would be noticed.
    int32_t got = -1;
    switcher->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETINTVALUE), &got);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(target.heard.size(), 1u);

    // The update of a switch widget is answered with check or uncheck.
    Target asker;
    switcher->handleMessage(&asker, fxmakeselector(MSG_UPDATE, 52), nullptr);
    switcher->handleMessage(&asker, fxmakeselector(MSG_UPDATE, 51), nullptr);
    ASSERT_EQ(asker.heard.size(), 2u);
    EXPECT_EQ(asker.heard[0].first, fxmakeselector(MSG_COMMAND, CMD_CHECK));
    EXPECT_EQ(asker.heard[1].first, fxmakeselector(MSG_COMMAND, CMD_UNCHECK));

    // An index without a child leaves every child hidden.
    switcher->setCurrent(7);
    // The layout pass is what shows and hides the children, so it has to run before they are
    // looked at.
    switcher->layout();
    for (FXWindow* child = switcher->firstChild(); child; child = child->nextSibling())
        EXPECT_FALSE(child->isShown());
}

TEST_F(Matrix, CellsStretchAndTablesHold)
{
    // A row count asked for, and the count it is held to: below 1 becomes 1, above 512 becomes
    // 512. The second number is used just to tell one row from several, as the second child lies
    // in row 0 with one row and in row 1 otherwise.
    const int32_t counts[][2] = { { 0, 1 }, { -3, 1 }, { 1000, 512 } };
    for (const auto& count : counts) {
        FXMatrix* matrix = keep(new FXMatrix(root(), count[0], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        leaf(matrix, 0, 1, 1);
        leaf(matrix, 0, 1, 1);
        EXPECT_EQ(matrix->rowOfChild(matrix->lastChild()), count[1] == 1 ? 0 : 1) << count[0];
    }

    // Two rows: columns {0, 1}, {2, 3}, {4}; hidden child 2 keeps its cell,
    // and child 3 without HINT_FILL_COLUMN keeps its column natural.
    const uint32_t fill = HINT_FILL_COLUMN | HINT_FILL_ROW | HINT_FILL_X;
    // Children fill the matrix column by column. The natural widths are 10, 20 and 30, so 20 of
    // the 80 are spare and go to the two stretching columns in proportion to their widths: 10
    // gains 5 and 30 gains 15, which puts the last column at 15 + 20 = 35.
    FXMatrix* matrix = keep(new FXMatrix(root(), 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    leaf(matrix, fill, 10, 10);
    leaf(matrix, fill, 10, 10);
    // The hidden child keeps index 2 and so the cell in row 0, which is why the next child stands
    // in row 1. Its width of 30 does not count, and the column stays 20 wide.
    leaf(matrix, fill, 30, 10)->hide();
    leaf(matrix, HINT_FILL_ROW, 20, 10);
    leaf(matrix, fill, 30, 10);
    layOut(matrix, 80, 20);
    EXPECT_EQ(childGeometry(matrix),
        (std::vector<Rect> { { 0, 0, 15, 10 }, { 0, 10, 15, 10 }, { 0, 0, 1, 1 }, { 15, 10, 20, 10 }, { 35, 0, 45, 10 } }));
    // Row 0 of column 2 is child 2 * 2 + 0 = 4, the last one. Row 1 would be child 5, which does
    // not exist, so the answer is null.
    EXPECT_EQ(matrix->childAtRowCol(0, 2), matrix->lastChild());
    EXPECT_EQ(matrix->childAtRowCol(1, 2), nullptr);
    EXPECT_EQ(matrix->preferredWidth(), 10 + 20 + 30);

    // Children past the 512 columns are left where they are.
    FXMatrix* wide = keep(new FXMatrix(root(), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    for (int i = 0; i < 520; ++i)
        leaf(wide, 0, 1, 1);
    // A place no layout would choose, so it is plain afterwards that the child with index 519 was
    // not touched, while index 511 landed in the last column at x 511.
    wide->lastChild()->position(7, 7, 3, 3);
    layOut(wide, 1000, 10);
    EXPECT_EQ(geometry(wide->childAtIndex(511)), (Rect { 511, 0, 1, 1 }));
    EXPECT_EQ(geometry(wide->lastChild()), (Rect { 7, 7, 3, 3 }));
}

TEST_F(GroupBox, ClearsEveryOtherChildWhenARadioIsChecked)
{
    // Notes who was told to uncheck and by whom, then lets the frame handle the message as usual.
    // The list is shared by the three children, so it also shows the order in which they were
    // told.
    struct Recorder : FXFrame {
        Recorder(FXComposite* parent, std::vector<std::pair<Recorder*, FXObject*>>& heard)
            : FXFrame(parent, 0, 0, 0, 0, 0, 0, 0, 0, 0)
            , m_heard(heard)
        {
        }
        int handleMessage(FXObject* sender, FXSelector selector, void* data) override
        {
            if (selector == fxmakeselector(MSG_RADIO_UNCHECK, 0))
                m_heard.push_back({ this, sender });
            return FXFrame::handleMessage(sender, selector, data);
        }
        std::vector<std::pair<Recorder*, FXObject*>>& m_heard;
    };
    std::vector<std::pair<Recorder*, FXObject*>> heard;
    FXGroupBox* box = keep(new FXGroupBox(root(), u"Choice", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    Recorder* a = new Recorder(box, heard);
    Recorder* b = new Recorder(box, heard);
    Recorder* c = new Recorder(box, heard);
    // The message is sent as if from b. The box passes b on as the sender, goes through its
    // children in order and leaves b out, so a and c hear it once each.
    EXPECT_EQ(box->handleMessage(b, fxmakeselector(MSG_RADIO_CHECKED, 0), nullptr), 1);
    EXPECT_EQ(heard, (std::vector<std::pair<Recorder*, FXObject*>> { { a, b }, { c, b } }));
}

TEST_F(GroupBox, WithoutACaptionItIsAPacker)
{
    FXGroupBox* plain = keep(new FXGroupBox(root(), u"", BORDER_GROOVE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    leaf(plain, HINT_FILL_X, 10, 10);
    // The child's 10 and the groove's 2 above and 2 below, with no text height added. The width
    // left for the filling child is 50 - 4 = 46.
    EXPECT_EQ(plain->preferredHeight(), 14);
    layOut(plain, 50, 50);
    EXPECT_EQ(geometry(plain->firstChild()), (Rect { 2, 2, 46, 10 }));
}

TEST_F(GroupBox, TheBorderIsCutBehindTheCaptionInTheBackColour)
{
    application().rootWindow()->create();
    // The window is a local and takes its children with it at the end of the test. The box is for
    // that reason not handed to keep(), which would delete it a second time.
    FXTopWindow top(&application(), u"Group", nullptr, nullptr, 0, 0, 0, 300, 120, 0, 0, 0, 0, 0, 0);
    auto* box = new FXGroupBox(&top, u"Diskette drive", BORDER_GROOVE | HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0);
    top.create();
    top.show(PLACE_ON_SCREEN);
    int tries = 0;
    // Both start as a value that equals neither expected colour, so a loop that ends without
    // reading fails the test.
    COLORREF cut = CLR_INVALID;
    COLORREF beyond = CLR_INVALID;
    fxloopuntil(application(), &top, [&] {
        HWND window = static_cast<HWND>(box->handle());
        // Counts just the passes in which the window is not visible. At the hundredth it stops
        // waiting and reads anyway, so a window that does not appear ends in a failed comparison
        // and not in an endless wait.
        if (!IsWindowVisible(window) && ++tries < 100)
            return false;
        // Paints now what is still waiting to be painted. GetPixel would otherwise read what was
        // there before the box drew itself.
        UpdateWindow(window);
        HDC dc = GetDC(window);
        const int32_t borderTop = application().normalFont()->getFontAscent() / 2 + 2;
        // Two columns of the same row are compared: 2 pixels past the end of the caption, where
        // the line is still cut, and 10 pixels before the right edge, where it must be whole.
        const int32_t textEnd = 8 + 4 + application().normalFont()->getTextWidth(FXWString(u"Diskette drive"));
        cut = GetPixel(dc, textEnd + 2, borderTop);
        beyond = GetPixel(dc, box->width() - 10, borderTop);
        ReleaseDC(window, dc);
        return true;
    }, 15000, 100);
    // The mask drops the byte above the three colour bytes, which is 0 in a COLORREF read from the
    // screen.
    EXPECT_EQ(cut, COLORREF(base & 0xFFFFFF));
    EXPECT_EQ(beyond, COLORREF(shadow & 0xFFFFFF));
}

TEST_F(Separators, ReserveTheirLineEvenWithoutAStyle)
{
    // The last row adds up: a ridge line of 2 and a sunken border of 1 on both sides make 4. A
    // separator without a style still takes 1.
    const struct {
        uint32_t options;
        int32_t thickness;
    } cases[] = { { 0, 1 }, { SEPARATOR_LINE, 1 }, { SEPARATOR_GROOVE, 2 }, { SEPARATOR_RIDGE | BORDER_SUNKEN, 4 } };
    for (const auto& c : cases) {
        auto* horizontal = keep(new FXHorizontalSeparator(root(), c.options, 0, 0, 0, 0, 1, 1, 0, 0));
        EXPECT_EQ(horizontal->preferredHeight(), c.thickness) << c.options;
        EXPECT_EQ(horizontal->preferredWidth(), 2 + 2 * horizontal->borderWidth()) << c.options;
        // The paddings of 1 now lie above and below, so the width is the thickness alone. For the
        // horizontal one they lie left and right and give the 2 in its preferred width.
        auto* vertical = keep(new FXVerticalSeparator(root(), c.options, 0, 0, 0, 0, 0, 0, 1, 1));
        EXPECT_EQ(vertical->preferredWidth(), c.thickness) << c.options;
    }
}

TEST_F(LayoutManagers, FramesTakeTheirBorderFromTheStyle)
{
    // The paddings of 2 add 4 to each preferred width, so a groove gives 4 + 2 * 2 = 8. The last
    // row, 0x8000, must come out without a border.
    const struct {
        uint32_t options;
        int32_t border;
    } cases[] = { { 0, 0 }, { BORDER_SUNKEN, 1 }, { BORDER_RAISED, 1 }, { BORDER_LINE, 1 }, { BORDER_GROOVE, 2 },
        { BORDER_DOUBLE_SUNKEN, 2 }, { BORDER_DOUBLE_RAISED, 2 }, { BORDER_RIDGE, 2 }, { 0x8000, 0 } };
    for (const auto& c : cases) {
        FXFrame* frame = keep(new FXFrame(root(), c.options, 0, 0, 0, 0, 2, 2, 2, 2));
        EXPECT_EQ(frame->borderWidth(), c.border) << c.options;
        EXPECT_EQ(frame->preferredWidth(), 4 + 2 * c.border) << c.options;
        EXPECT_EQ(frame->baseColor(), base);
        EXPECT_EQ(frame->backColor(), base);
    }
}

namespace {

// A frame that may take the focus and counts the MSG_FOCUS_SELF it gets.
class FocusLeaf : public FXFrame {
public:
    FocusLeaf(FXComposite* parent, bool focusable)
        : FXFrame(parent, 0, 0, 0, 0, 0, 0, 0, 0, 0)
        , m_focusable(focusable)
    {
        // Enables each leaf, so that what sets the leaves of a test apart is m_focusable alone.
        enable();
    }
    bool canFocus() const override { return m_focusable; }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Compares just the type, so the id in the message does not matter. The base class still
        // handles the message afterwards and gives the answer.
        if (fxselectortype(selector) == MSG_FOCUS_SELF)
            ++focusSelf;
        return FXFrame::handleMessage(sender, selector, data);
    }
    int focusSelf { 0 };

private:
    bool m_focusable;
};

// The result is the manager's own: 1 when a child took the focus, 0 when there was none to go to.
int32_t sendFocus(FXWindow* manager, uint32_t type)
{
    return manager->handleMessage(nullptr, fxmakeselector(type, 0), nullptr);
}

}

// Focus up from y 50 over children at y 10, 30 and 30: the first at 30
// refuses, so the search goes on above 30 and the second at 30 is never
// tried.
TEST_F(Packer, FocusMovesSkipChildrenSharingARefusedCoordinate)
{
    FXPacker* packer = keep(new FXPacker(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    // The children are placed by hand and the packer is not laid out, since a layout would move
    // them away from these coordinates.
    const int32_t ys[] = { 10, 30, 30, 50 };
    const bool focusable[] = { true, false, true, true };
    FocusLeaf* leaves[4] {};
    for (int i = 0; i < 4; ++i) {
        leaves[i] = new FocusLeaf(packer, focusable[i]);
        leaves[i]->position(0, ys[i], 10, 10);
    }
    // Sets the starting point of the search. It sends no MSG_FOCUS_SELF: this leaf's count is 1 at
    // the end, from the move down alone.
    leaves[3]->setFocus();
    EXPECT_EQ(sendFocus(packer, MSG_FOCUS_UP), 1);
    EXPECT_EQ(leaves[0]->focusSelf, 1);
    // The refusing leaf is passed without being sent the message at all, so its count stays 0 like
    // that of its neighbour at the same height.
    EXPECT_EQ(leaves[1]->focusSelf, 0);
    EXPECT_EQ(leaves[2]->focusSelf, 0);
    leaves[0]->setFocus();
    EXPECT_EQ(sendFocus(packer, MSG_FOCUS_UP), 0) << "nothing above the top child";
    EXPECT_EQ(sendFocus(packer, MSG_FOCUS_DOWN), 1);
    EXPECT_EQ(leaves[2]->focusSelf, 0) << "the refused 30 hides the other 30 going down too";
    EXPECT_EQ(leaves[3]->focusSelf, 1);
}

// In a matrix of two rows the cell below a column's last row is the next
// column's first; nothing lies past the last child.
TEST_F(Matrix, FocusDownPastAColumnsEndGoesOnInTheNextColumn)
{
    FXMatrix* matrix = keep(new FXMatrix(root(), 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    FocusLeaf* leaves[4] {};
    for (auto& leaf : leaves)
        leaf = new FocusLeaf(matrix, true);
    // Children 0 and 1 form the first column, 2 and 3 the second. The moves below rely on this, so
    // a different arrangement stops the test here.
    ASSERT_EQ(matrix->rowOfChild(leaves[1]), 1);
    ASSERT_EQ(matrix->colOfChild(leaves[2]), 1);
    leaves[1]->setFocus();
    // Down is the next index, 1 + 1 = 2, although that child is at the top of its column. From
    // index 3 there is none, so the focus stays, and left goes back by the two rows to 3 - 2 = 1.
    EXPECT_EQ(sendFocus(matrix, MSG_FOCUS_DOWN), 1);
    EXPECT_EQ(leaves[2]->focusSelf, 1);
    leaves[3]->setFocus();
    EXPECT_EQ(sendFocus(matrix, MSG_FOCUS_DOWN), 0);
    EXPECT_EQ(sendFocus(matrix, MSG_FOCUS_LEFT), 1);
    EXPECT_EQ(leaves[1]->focusSelf, 1) << "left is the same row of the column before";
}

// Measuring a caption needs the font's metrics, which only a created font
// has: with the display merely open, the font answers its neutral sizes
// instead of reading a device it does not have yet.
TEST_F(GroupBox, CaptionSizesComeFromTheCreatedFont)
{
    FXFont* font = application().normalFont();
    FXGroupBox* box = keep(new FXGroupBox(root(), u"Description", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    leaf(box, 0, 10, 10);
    // The application's font is shared, so a drawing test may already have created it. The neutral
    // sizes can be checked just when that has not happened.
    if (!font->handle()) {
        EXPECT_EQ(box->preferredWidth(), std::max(10, font->getTextWidth(FXWString(u"Description")) + 16));
        font->create();
    }
    ASSERT_TRUE(font->handle());
    const int32_t textWidth = font->getTextWidth(FXWString(u"Description"));
    // Eleven letters in a real font are wider than this, which shows that the width now comes from
    // the font's metrics. The box asks the font anew, so its size follows without any further
    // call.
    EXPECT_GT(textWidth, 40);
    EXPECT_EQ(box->preferredWidth(), textWidth + 16);
    EXPECT_EQ(box->preferredHeight(), 10 + font->getFontHeight() + 4);
}

namespace {

struct Expected {
    int32_t x, y;
    FXColor colour;
};

// The option word of one border style, and the points of a 10 x 10 frame where it must show a
// given colour.
struct StyleCase {
    uint32_t style;
    std::vector<Expected> pixels;
};

// Coordinates are relative to the window's own client area. The window has to be visible and
// painted before the call: a point outside the visible area gives CLR_INVALID.
COLORREF readBack(const FXWindow* window, int32_t x, int32_t y)
{
    HWND native = static_cast<HWND>(window->handle());
    HDC dc = GetDC(native);
    const COLORREF read = GetPixel(dc, x, y);
    ReleaseDC(native, dc);
    return read;
}

COLORREF colourRef(FXColor colour)
{
    return colour & 0xFFFFFF;
}

}

// Every border style on a 10 x 10 frame, a groove drawn inside a larger
// window, the focus box and a separator's line, read back from the screen.
TEST_F(LayoutManagers, PixelsOfTheBordersFocusBoxAndSeparators)
{
    // The corners tell which line is drawn over the other. Raised and sunken borders both give 9,
    // 0 and 0, 9 to the highlight, though it runs along the top and left in one and along the
    // bottom and right in the other. The double styles add a second ring, read at 1 and 8.
    const std::vector<StyleCase> styles = {
        { BORDER_NONE, { { 0, 0, base }, { 9, 9, base }, { 5, 5, base } } },
        { BORDER_RAISED,
            { { 9, 0, hilite }, { 0, 9, hilite }, { 5, 0, hilite }, { 0, 5, hilite }, { 9, 9, shadow },
                { 5, 9, shadow }, { 9, 5, shadow }, { 5, 5, base } } },
        { BORDER_SUNKEN,
            { { 0, 0, shadow }, { 5, 0, shadow }, { 0, 5, shadow }, { 9, 0, hilite }, { 0, 9, hilite },
                { 5, 9, hilite }, { 9, 5, hilite }, { 5, 5, base } } },
        { BORDER_LINE, { { 0, 0, border }, { 9, 9, border }, { 5, 0, border }, { 0, 5, border }, { 5, 5, base } } },
        { BORDER_GROOVE,
            { { 0, 0, shadow }, { 5, 0, shadow }, { 9, 0, shadow }, { 0, 9, shadow }, { 5, 8, shadow },
                { 8, 5, shadow }, { 1, 1, hilite }, { 5, 1, hilite }, { 5, 9, hilite }, { 9, 5, hilite },
                { 9, 9, hilite }, { 5, 5, base } } },
        { BORDER_RIDGE,
            { { 0, 0, hilite }, { 5, 0, hilite }, { 5, 8, hilite }, { 8, 5, hilite }, { 5, 1, shadow },
                { 1, 5, shadow }, { 5, 9, shadow }, { 9, 5, shadow }, { 9, 0, shadow }, { 0, 9, shadow },
                { 5, 5, base } } },
        { BORDER_DOUBLE_RAISED,
            { { 0, 0, hilite }, { 5, 0, hilite }, { 5, 8, shadow }, { 8, 5, shadow }, { 5, 9, border },
                { 9, 5, border }, { 9, 0, border }, { 0, 9, border } } },
        { BORDER_DOUBLE_SUNKEN,
            { { 0, 0, shadow }, { 5, 0, shadow }, { 1, 1, border }, { 5, 1, border }, { 5, 9, hilite },
                { 9, 5, hilite }, { 9, 0, hilite }, { 0, 9, hilite } } },
    };

    application().rootWindow()->create();
    FXTopWindow top(&application(), u"Borders", nullptr, nullptr, 0, 0, 0, 300, 80, 0, 0, 0, 0, 0, 0);
    auto* row = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 0);
    std::vector<FXFrame*> frames;
    // The fixed size keeps each frame at 10 x 10, so the points of the table are valid whatever
    // the row's layout does.
    for (const StyleCase& c : styles)
        frames.push_back(new FXFrame(row, c.style | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 10, 10, 0, 0, 0, 0));
    auto* canvas = new FXFrame(row, HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 20, 20, 0, 0, 0, 0);
    auto* separator = new FXHorizontalSeparator(&top, SEPARATOR_GROOVE | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0,
        0, 40, 10, 1, 1, 0, 0);
    top.create();
    top.show(PLACE_ON_SCREEN);

    std::vector<COLORREF> read;
    std::vector<COLORREF> focusRow;
    COLORREF outsideGroove = CLR_INVALID;
    COLORREF belowGroove = CLR_INVALID;
    COLORREF grooveEdge = CLR_INVALID;
    COLORREF solidAfterFocus = CLR_INVALID;
    int tries = 0;
    fxloopuntil(application(), &top, [&] {
        if (!IsWindowVisible(static_cast<HWND>(separator->handle())) && ++tries < 100)
            return false;
        // Reads in the same nesting order as the comparison further down, which walks the list
        // with a single running index. Changing one loop means changing the other.
        for (std::size_t i = 0; i < styles.size(); ++i) {
            UpdateWindow(static_cast<HWND>(frames[i]->handle()));
            for (const Expected& e : styles[i].pixels)
                read.push_back(readBack(frames[i], e.x, e.y));
        }
        // Finishes the canvas's own painting first. A paint arriving later would wipe out what is
        // drawn by hand below.
        UpdateWindow(static_cast<HWND>(canvas->handle()));
        {
            // The block ends the drawing context before the pixels are read through another one.
            FXDCWindow dc(canvas);
            canvas->drawGrooveBorder(dc, 0, 0, 10, 10);
        }
        // The groove covers 0 to 9 both ways, so 10, 5 and 5, 10 are the first points beyond it,
        // and 9, 5 is its right edge.
        outsideGroove = readBack(canvas, 10, 5);
        belowGroove = readBack(canvas, 5, 10);
        grooveEdge = readBack(canvas, 9, 5);
        {
            FXDCWindow dc(canvas);
            dc.setForeground(base);
            // Clears the groove, so the dots are read against a plain background.
            dc.fillRectangle(0, 0, 20, 20);
            canvas->drawFocusBox(dc, 2, 2, 14, 14);
            // In the focus box's colour, which it leaves selected.
            dc.fillRectangle(6, 6, 4, 4);
        }
        // The box starts at 2 and is 14 wide, so its top edge runs from x 2 to 15: fourteen
        // readings. The square at 6 to 9 filled after it does not touch this edge.
        for (int32_t x = 2; x < 16; ++x)
            focusRow.push_back(readBack(canvas, x, 2));
        solidAfterFocus = readBack(canvas, 7, 7);
        UpdateWindow(static_cast<HWND>(separator->handle()));
        return true;
    }, 15000, 100);

    std::size_t at = 0;
    for (const StyleCase& c : styles)
        for (const Expected& e : c.pixels)
            EXPECT_EQ(read[at++], colourRef(e.colour)) << "style " << std::hex << c.style << std::dec << " at ("
                                                       << e.x << ", " << e.y << ")";
    EXPECT_EQ(outsideGroove, colourRef(base)) << "the groove stays inside its rectangle";
    EXPECT_EQ(belowGroove, colourRef(base));
    EXPECT_EQ(grooveEdge, colourRef(hilite));
    ASSERT_EQ(focusRow.size(), 14u);
    // Every second pixel of the top edge is a border-coloured dot.
    for (std::size_t i = 0; i + 1 < focusRow.size(); ++i) {
        // One of each two neighbours must be a dot and the other not, whichever comes first.
        // Fourteen pixels give thirteen such pairs.
        EXPECT_EQ(focusRow[i] == colourRef(border), focusRow[i + 1] != colourRef(border)) << i;
        EXPECT_NE(focusRow[i], focusRow[i + 1]) << "the focus box is dotted at " << i;
    }
    EXPECT_EQ(solidAfterFocus, colourRef(border)) << "the drawing is solid after the focus box";
    // The groove separator 40 wide with pads 1, 1: its lines run from x 1 to
    // the interior's far edge, rows 4 (shadow) and 5 (hilite).
    EXPECT_EQ(readBack(separator, 0, 4), colourRef(base));
    // The line is 2 thick in a height of 10, so it starts at (10 - 2) / 2 = 4. With one pixel of
    // padding on each side it covers 1 to 38 of the 40 columns, and columns 0 and 39 keep the
    // background.
    EXPECT_EQ(readBack(separator, 1, 4), colourRef(shadow));
    EXPECT_EQ(readBack(separator, 38, 4), colourRef(shadow));
    EXPECT_EQ(readBack(separator, 38, 5), colourRef(hilite));
    EXPECT_EQ(readBack(separator, 39, 4), colourRef(base));
}
