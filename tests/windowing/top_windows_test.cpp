/*
 * Makes real native top windows and checks that the toolkit's own record of a window agrees with
 * what the system reports: styles, system menu, client rectangle, visibility, caption and packed
 * children. The tests share one application, built on first use and kept until the program ends.
 * Most changes go in through the toolkit and are read back from the native handle; one goes in
 * natively and is read back from the toolkit. The native helpers need that handle, so a window has
 * to be created before they are used on it. Positions and sizes compared here are those of the
 * client area, not of the frame.
 */
#include "foundation/FXEventRecord.h"
#include "tests/support/captured_reports.h"
#include "tests/support/close_target.h"
#include "windowing/FXApp.h"
#include "windowing/FXDialogBox.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace {

// One application for the whole program, its display open and its root
// window attached to the screen.
FXApp& application()
{
    // The static is filled by the first caller and nothing deletes it, so windows of later tests
    // can still refer to the application. The display is opened before the root window is created
    // on it.
    static FXApp* app = [] {
        auto* made = new FXApp(u"top_windows_test", u"tests");
        made->initDisplay();
        made->rootWindow()->create();
        return made;
    }();
    return *app;
}

HWND nativeWindow(const FXWindow& window)
{
    return static_cast<HWND>(window.handle());
}

// The client rectangle of the native window, its origin on the screen.
FXPlacementBox clientRectangle(const FXWindow& window)
{
    // A client rectangle starts at 0, 0 in its own coordinates, so right and bottom are already
    // the width and height. The position has to come separately, by mapping the point 0, 0 to the
    // screen.
    RECT client;
    GetClientRect(nativeWindow(window), &client);
    POINT origin { 0, 0 };
    ClientToScreen(nativeWindow(window), &origin);
    return { origin.x, origin.y, client.right, client.bottom };
}

// The toolkit's record in the same form as clientRectangle, so that the two can be compared whole
// and a mismatch shows up in one expectation.
FXPlacementBox fields(const FXWindow& window)
{
    return { window.x(), window.y(), window.width(), window.height() };
}

// The six trailing zeros are the four pads and the two spacings, in the order the packing test
// fills them. The window is not yet created: tests may still change it before its native window
// exists.
std::unique_ptr<FXTopWindow> topWindow(uint32_t options, int32_t x = 40, int32_t y = 50,
                                       int32_t width = 300, int32_t height = 200)
{
    return std::make_unique<FXTopWindow>(&application(), u"Top", nullptr, nullptr, options, x, y, width,
        height, 0, 0, 0, 0, 0, 0);
}

class TopWindows : public CapturedReports {
protected:
    void SetUp() override
    {
        // The base is set up first, so the application, which the first test builds, is made with
        // that set-up already done.
        CapturedReports::SetUp();
        application();
    }
};

// Whether the system menu still holds the item, and whether it is greyed.
struct menu_item {
    bool present;
    bool greyed;
};

menu_item systemMenuItem(const FXWindow& window, UINT item)
{
    // FALSE asks for the window's own menu instead of resetting it to the default one.
    // GetMenuState answers -1 for an item that is not there, and this must be tested before the
    // flags: with all bits set, -1 would also read as greyed.
    UINT state = GetMenuState(GetSystemMenu(nativeWindow(window), FALSE), item, MF_BYCOMMAND);
    if (state == UINT(-1))
        return { false, false };
    return { true, (state & MF_GRAYED) != 0 };
}

TEST_F(TopWindows, OptionsBecomeTheNativeStylesAndTheSystemMenu)
{
    struct options_case {
        const char* what;
        uint32_t options;
        uint32_t style;
        bool size;
        bool minimize;
        bool maximize;
        bool restore;
        bool closeGreyed;
    };
    // Leaving out Close changes no style bit: the expected style stays 0xCF0000 and the difference
    // shows in the greyed menu item. The other items are removed, not greyed, when their option is
    // missing.
    const uint32_t all = TOPWIN_TITLE | TOPWIN_MINIMIZE | TOPWIN_MAXIMIZE | TOPWIN_CLOSE | TOPWIN_BORDER
        | TOPWIN_RESIZE | TOPWIN_SYSMENU;
    const std::vector<options_case> cases = {
        { "every decoration", all, 0xCF0000, true, true, true, true, false },
        { "the wizard's words", 0xE0B60000, 0xCE0000, false, true, false, true, false },
        { "without Close", all & ~TOPWIN_CLOSE, 0xCF0000, true, true, true, true, true },
        { "without minimise and maximise", TOPWIN_TITLE | TOPWIN_SYSMENU | TOPWIN_CLOSE, 0xC80000, false,
          false, false, false, false },
    };
    for (const options_case& each : cases) {
        auto window = topWindow(each.options);
        window->create();
        // Stops the test here, since the queries below would otherwise run on a null window.
        ASSERT_TRUE(window->handle()) << each.what;
        // These bits tell of the window's state and clipping, not of its decorations, and are
        // taken out so that the comparison holds whatever their values are.
        const uint32_t visibility = WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        EXPECT_EQ(GetWindowLongA(nativeWindow(*window), GWL_STYLE) & ~visibility, each.style) << each.what;
        EXPECT_EQ(systemMenuItem(*window, SC_SIZE).present, each.size) << each.what;
        EXPECT_EQ(systemMenuItem(*window, SC_MINIMIZE).present, each.minimize) << each.what;
        EXPECT_EQ(systemMenuItem(*window, SC_MAXIMIZE).present, each.maximize) << each.what;
        EXPECT_EQ(systemMenuItem(*window, SC_RESTORE).present, each.restore) << each.what;
        EXPECT_EQ(systemMenuItem(*window, SC_CLOSE).greyed, each.closeGreyed) << each.what;
    }
    EXPECT_TRUE(reports.empty());
}

// The client rectangle on the screen is the window's geometry, also for a
// window or a dialog owned by another window elsewhere: the screen is the
// parent of every top window, whatever owns it. A window moved for real, as
// the user or another program moves it, reports where its client area went.
TEST_F(TopWindows, TheClientRectangleIsTheWindowsGeometry)
{
    // Placed well away from 40, 50, so that geometry wrongly taken relative to the owner would
    // show: the client area would then land near 540, 450. Declared before the loop, the owner
    // outlives the windows it owns.
    auto owner = topWindow(0xE0B60000, 500, 400, 200, 150);
    owner->create();
    struct owner_case {
        const char* what;
        std::unique_ptr<FXTopWindow> (*make)(FXWindow* owner);
    } cases[] = {
        { "a window of its own", [](FXWindow*) { return topWindow(0xE0B60000); } },
        { "a window with an owner", [](FXWindow* owner) {
            return std::make_unique<FXTopWindow>(owner, u"Owned", nullptr, nullptr, 0xE0B60000, 40, 50, 300, 200,
                0, 0, 0, 0, 0, 0);
        } },
        { "a dialog with an owner", [](FXWindow* owner) -> std::unique_ptr<FXTopWindow> {
            return std::make_unique<FXDialogBox>(owner, u"Dialog", 0xE0B60000, 40, 50, 300, 200, 0, 0, 0, 0, 0, 0);
        } },
        // As a dialog that its last run left up: its native window is shown
        // as it is made, and the system then reports the template's place.
        { "a dialog laid out and shown before it is made", [](FXWindow* owner) -> std::unique_ptr<FXTopWindow> {
            auto dialog = std::make_unique<FXDialogBox>(owner, u"Dialog", 0x620000, 40, 50, 300, 200, 0, 0, 0, 0, 0, 0);
            // The qualified call runs FXWindow's own show and passes by any override in the dialog
            // classes, so the dialog is marked as shown while it has no native window yet.
            dialog->FXWindow::show();
            dialog->layout();
            return dialog;
        } },
    };
    for (const owner_case& each : cases) {
        SCOPED_TRACE(each.what);
        auto window = each.make(owner.get());
        // Before creation a size of zero is raised to 1 by 1 and the position stays. The proper
        // size is then put back, so that creation starts from 300 by 200.
        window->resize(0, 0);
        EXPECT_EQ(fields(*window), (FXPlacementBox { 40, 50, 1, 1 }));
        window->resize(300, 200);
        window->create();
        EXPECT_EQ(clientRectangle(*window), fields(*window));
        EXPECT_EQ(fields(*window), (FXPlacementBox { 40, 50, 300, 200 }));
        window->resize(400, 300);
        EXPECT_EQ(clientRectangle(*window), (FXPlacementBox { 40, 50, 400, 300 }));
        window->move(70, 90);
        EXPECT_EQ(clientRectangle(*window), (FXPlacementBox { 70, 90, 400, 300 }));
        window->position(10, 20, 250, 150);
        EXPECT_EQ(clientRectangle(*window), (FXPlacementBox { 10, 20, 250, 150 }));
        EXPECT_EQ(fields(*window), (FXPlacementBox { 10, 20, 250, 150 }));
        // The position given here is that of the frame, and SWP_NOSIZE makes the two zeros count
        // for nothing. The client area lies inside the border and below the caption, so it must
        // end up right of 120 and below 140; how far depends on the system's metrics, hence the
        // comparison with what it reports.
        SetWindowPos(nativeWindow(*window), nullptr, 120, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const FXPlacementBox moved = clientRectangle(*window);
        ASSERT_GT(moved.x, 120);
        ASSERT_GT(moved.y, 140);
        EXPECT_EQ(fields(*window), moved);
    }
}

TEST_F(TopWindows, ShowingOnTheScreenCentresAndActivates)
{
    // The expected place is worked out from this screen size: (1024 - 300) / 2 = 362 and (768 -
    // 200) / 2 = 284. On another screen the test stops here instead of failing on the position.
    ASSERT_EQ(application().rootWindow()->width(), 1024);
    ASSERT_EQ(application().rootWindow()->height(), 768);
    auto window = topWindow(0xE0B60000);
    window->create();
    window->show(PLACE_ON_SCREEN);
    EXPECT_EQ(clientRectangle(*window), (FXPlacementBox { 362, 284, 300, 200 }));
    EXPECT_TRUE(IsWindowVisible(nativeWindow(*window)));
    EXPECT_EQ(GetForegroundWindow(), nativeWindow(*window));
    window->hide();
    window->show();
    EXPECT_TRUE(IsWindowVisible(nativeWindow(*window)));
}

TEST_F(TopWindows, CloseHidesUnlessTheTargetAnswers)
{
    // An answer of 0 leaves the close unhandled and the window hides itself; 1 means the target
    // dealt with it and the window stays up. Either way the native window survives, as closing
    // does not destroy it.
    for (int answer : { 0, 1 }) {
        CloseTarget target(answer);
        auto window = topWindow(0xE0B60000);
        window->setTarget(&target);
        window->create();
        window->show(PLACE_KEEP);
        window->handleMessage(nullptr, fxmakeselector(MSG_CLOSE, 0), nullptr);
        EXPECT_EQ(target.closes, 1);
        EXPECT_EQ(window->isShown(), answer == 1);
        EXPECT_EQ(IsWindowVisible(nativeWindow(*window)) != FALSE, answer == 1);
        EXPECT_TRUE(IsWindow(nativeWindow(*window)));
    }
}

TEST_F(TopWindows, TheTitleGoesToTheCaptionEvenWhenEmptied)
{
    auto window = topWindow(0xE0B60000);
    window->create();
    char caption[32] {};
    GetWindowTextA(nativeWindow(*window), caption, sizeof caption);
    EXPECT_STREQ(caption, "Top");
    FXWString title(u"Other");
    // The message carries a pointer to the string, which has to live until the call returns. It
    // must have the same effect on the caption as setTitle.
    window->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &title);
    GetWindowTextA(nativeWindow(*window), caption, sizeof caption);
    EXPECT_STREQ(caption, "Other");
    window->setTitle(u"");
    // The length is asked for, as an empty title must replace the old caption and not be taken for
    // no change.
    EXPECT_EQ(GetWindowTextLengthA(nativeWindow(*window)), 0);
}

// A child with a fixed preferred size, recording its destruction.
class sized_child : public FXWindow {
public:
    sized_child(FXComposite* parent, uint32_t hints, int32_t width, int32_t height,
                std::vector<int32_t>* deleted = nullptr)
        : FXWindow(parent, hints, 0, 0, 0, 0)
        , m_width(width)
        , m_height(height)
        , m_deleted(deleted)
    {
        // Shown from the start because packing counts shown children: the one hidden later in the
        // test adds nothing of its 400 by 400.
        show();
    }
    // The width serves as the child's name in the list, so children need different widths. The
    // list must outlive the window that deletes them.
    ~sized_child() override
    {
        if (m_deleted)
            m_deleted->push_back(m_width);
    }
    int32_t preferredWidth() override { return m_width; }
    int32_t preferredHeight() override { return m_height; }

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<int32_t>* m_deleted;
};

TEST_F(TopWindows, AWindowMadeWithoutASizeTakesItsPreferredSizeAndPacksItsChildren)
{
    std::vector<int32_t> deleted;
    auto window = std::make_unique<FXTopWindow>(&application(), u"Packed", nullptr, nullptr, 0xE0B60000,
        30, 40, 0, 0, 5, 6, 7, 8, 3, 4);
    // The children are handed to the window by their constructor and deleted by it; the test keeps
    // plain pointers for looking at them.
    auto* top = new sized_child(window.get(), HINT_SIDE_TOP, 200, 30, &deleted);
    auto* left = new sized_child(window.get(), HINT_SIDE_LEFT | HINT_FILL_Y, 50, 10, &deleted);
    auto* hidden = new sized_child(window.get(), HINT_SIDE_LEFT, 400, 400, &deleted);
    hidden->hide();
    window->create();
    // 5 + 6 pads and the widest child across; 7 + 8 pads, 30, the spacing 4
    // and the left child's height along.
    EXPECT_EQ(fields(*window), (FXPlacementBox { 30, 40, 211, 59 }));
    EXPECT_EQ(clientRectangle(*window), fields(*window));
    EXPECT_EQ((FXPlacementBox { top->x(), top->y(), top->width(), top->height() }),
              (FXPlacementBox { 5, 7, 200, 30 }));
    // Its top is the pad 7, the first child's 30 and the spacing 4, which makes 41. Filling
    // downwards gives it 59 - 8 - 41 = 10, just its preferred height.
    EXPECT_EQ((FXPlacementBox { left->x(), left->y(), left->width(), left->height() }),
              (FXPlacementBox { 5, 41, 50, 10 }));
    // Deleting the window deletes its children in the order they were added, the hidden one
    // included.
    window.reset();
    EXPECT_EQ(deleted, (std::vector<int32_t> { 200, 50, 400 }));
}

} // namespace
