// Real input on the harness's screen reaching the toolkit's windows: the
// pointer grab of a press and its loss, keys reaching a window just placed,
// the clipboard's requests and loss, and what a placed window shows.
#include "foundation/FXEventRecord.h"
#include "tests/support/captured_reports.h"
#include "tests/support/plain_window.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_application.h"
#include "windowing/FXApp.h"
#include "windowing/FXCursor.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <vector>

namespace {

using namespace real_input;

FXApp* application = nullptr;

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"input_test"));

// The wizard's decorations.
constexpr uint32_t top_options = 0xE0B60000;

// A 100 x 100 child packed from the left, which takes the focus and reports
// to a recording target.
class Child : public FXWindow {
public:
    Child(FXComposite* parent, RecordingTarget& target)
        : FXWindow(parent, HINT_SIDE_LEFT, 0, 0, 0, 0)
    {
        setTarget(&target);
        enable();
        show();
    }
    bool canFocus() const override { return true; }
    int32_t preferredWidth() override { return 100; }
    int32_t preferredHeight() override { return 100; }
};

// One top window on the screen's centre for the whole program, with two
// children side by side: each ShowWindow costs seconds under Xvfb.
class Input : public CapturedReports {
protected:
    static void SetUpTestSuite()
    {
        window = new FXTopWindow(application, u"Input", nullptr, nullptr, top_options, 0, 0, 300, 200, 10, 0, 10,
            0, 40, 0);
        window->setBackColor(window_colour);
        left = new Child(window, leftTarget);
        right = new Child(window, rightTarget);
        left->setBackColor(child_colour);
        window->create();
        left->setFocus();
        // Shown by placement and nothing else: no focus call from the test.
        window->show(PLACE_ON_SCREEN);
        pumpUntil(*application, [] { return IsWindowVisible(native(right)) != 0; });
        pumpIdle(*application);
        ASSERT_EQ((FXPlacementBox { right->x(), right->y(), right->width(), right->height() }),
            (FXPlacementBox { 150, 10, 100, 100 }));
    }
    static void TearDownTestSuite() { delete window; }

    void SetUp() override
    {
        CapturedReports::SetUp();
        leftTarget.messages.clear();
        rightTarget.messages.clear();
    }

    static constexpr FXColor window_colour = 0x00336699;
    static constexpr FXColor child_colour = 0x00C0A080;
    static inline FXTopWindow* window = nullptr;
    static inline Child* left = nullptr;
    static inline Child* right = nullptr;
    static inline RecordingTarget leftTarget { 0 };
    static inline RecordingTarget rightTarget { 0 };
};

// Runs first: the window has just been placed and nothing else has moved
// the Windows focus.
TEST_F(Input, AKeyReachesTheFocusedChildOfAWindowJustShownByPlacement)
{
    ASSERT_EQ(application->activeShell(), window);
    chord({ 'A' });
    ASSERT_TRUE(pumpUntil(*application, [] { return !leftTarget.ofType(MSG_KEYRELEASE).empty(); }));
    ASSERT_EQ(leftTarget.ofType(MSG_KEYPRESS).size(), 1u);
    EXPECT_EQ(leftTarget.ofType(MSG_KEYPRESS)[0].event.code, 0x61u);
    EXPECT_EQ(leftTarget.ofType(MSG_KEYPRESS)[0].sender, left);
}

TEST_F(Input, TheScreenShowsTheBackColourExactlyOverThePlacedClientRectangle)
{
    // 300 x 200 centred on 1024 x 768.
    ASSERT_EQ((FXPlacementBox { window->x(), window->y(), window->width(), window->height() }),
        (FXPlacementBox { 362, 284, 300, 200 }));
    HDC screen = GetDC(nullptr);
    auto at = [&](int32_t x, int32_t y) { return GetPixel(screen, x, y) & 0xFFFFFF; };
    const int32_t x0 = 362, y0 = 284, x1 = 362 + 299, y1 = 284 + 199;
    for (POINT corner : { POINT { x0, y0 }, POINT { x1, y0 }, POINT { x0, y1 }, POINT { x1, y1 },
             POINT { x0 + 110, y0 + 110 } })
        EXPECT_EQ(at(corner.x, corner.y), window_colour) << corner.x << "," << corner.y;
    for (POINT outside : { POINT { x0 - 1, y0 + 100 }, POINT { x1 + 1, y0 + 100 }, POINT { x0 + 150, y0 - 1 },
             POINT { x0 + 150, y1 + 1 } })
        EXPECT_NE(at(outside.x, outside.y), window_colour) << outside.x << "," << outside.y;
    // The left child shows its own colour over its rectangle only.
    EXPECT_EQ(at(x0 + 10, y0 + 10), child_colour);
    EXPECT_EQ(at(x0 + 109, y0 + 109), child_colour);
    ReleaseDC(nullptr, screen);
}

TEST_F(Input, APressGrabsWithTheDragCursorAndTheReleaseUngrabs)
{
    FXCursor* drag = application->stockCursor(FXApp::crosshairCursor);
    left->setDragCursor(drag);
    moveInto(left, 50, 50);
    pumpIdle(*application);
    mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil(*application, [] { return !leftTarget.ofType(MSG_LEFTBUTTONPRESS).empty(); }));
    EXPECT_EQ(GetCapture(), native(left));
    EXPECT_EQ(application->grabWindow(), left);
    EXPECT_EQ(GetCursor(), static_cast<HCURSOR>(drag->handle()));

    mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil(*application, [] { return !leftTarget.ofType(MSG_LEFTBUTTONRELEASE).empty(); }));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(application->grabWindow(), nullptr);
    EXPECT_TRUE(leftTarget.ofType(MSG_UNGRABBED).empty()) << "the grab's own end is no loss";
}

TEST_F(Input, CaptureTakenByAnotherWindowEndsThePress)
{
    struct taker {
        const char* what;
        std::function<void()> take;
        FXWindow* grabAfter;
    };
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const std::vector<taker> takers = {
        { "the toolkit's grab of another window", [] { right->grab(); }, right },
        { "a window of the system", [&] { SetCapture(plain); }, nullptr },
    };
    for (const taker& t : takers) {
        moveInto(left, 50, 50);
        pumpIdle(*application);
        leftTarget.messages.clear();
        mouseButton(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(pumpUntil(*application, [] { return application->grabWindow() == left; })) << t.what;
        t.take();
        EXPECT_EQ(leftTarget.ofType(MSG_UNGRABBED).size(), 1u) << t.what;
        EXPECT_EQ(application->grabWindow(), t.grabAfter) << t.what;
        mouseButton(MOUSEEVENTF_LEFTUP);
        pumpIdle(*application);
        EXPECT_TRUE(leftTarget.ofType(MSG_LEFTBUTTONRELEASE).empty()) << t.what;
        if (t.grabAfter)
            t.grabAfter->ungrab();
        ReleaseCapture();
        pumpIdle(*application);
    }
    DestroyWindow(plain);
}

TEST_F(Input, TheClipboardIsAskedForItsTypesAndToldOfItsLoss)
{
    const uint32_t types[] = { CF_UNICODETEXT };
    ASSERT_TRUE(right->acquireClipboard(types, 1));
    EXPECT_EQ(rightTarget.ofType(MSG_CLIPBOARD_GAINED).size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), native(right));

    // Another window of the thread asks for the data: the owner is asked
    // for the type, and gives nothing here.
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(openClipboardWithin(plain)) << clipboardHolder();
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    const auto requests = rightTarget.ofType(MSG_CLIPBOARD_REQUEST);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].event.target, uint32_t(CF_UNICODETEXT));

    // Emptying it takes it away.
    EmptyClipboard();
    CloseClipboard();
    pumpIdle(*application);
    EXPECT_EQ(rightTarget.ofType(MSG_CLIPBOARD_LOST).size(), 1u);
    EXPECT_FALSE(right->hasClipboard());
    DestroyWindow(plain);
}

} // namespace
