// The multiple-document windows' title buttons, window button and window
// menu: their sizes and classes on widgets without windows, and on one shown
// window their classic looks, which the bitmap theme leaves to them, and the
// window button posting its menu under the real pointer.
#include "foundation/FXClassRecord.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMDIMenu.h"
#include "widgets/FXMDIWindowButton.h"
#include "widgets/FXMenuCommand.h"
#include "widgets/mdi_title_buttons.h"
#include "windowing/FXApp.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTheme.h"
#include "windowing/FXTopWindow.h"
#include "windowing/image_options.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>

namespace {

constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor fore = fxrgb(0, 0, 128);

FXApp* application = nullptr;

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        application = new FXApp(u"mdi_test", u"tests");
        ASSERT_TRUE(application->initDisplay());
        application->setBaseColor(base);
        application->setHiliteColor(hilite);
        application->setShadowColor(shadow);
        application->setBorderColor(border);
        application->setForeColor(fore);
        application->create();
    }
};

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

using real_input::native;

bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

void pumpIdle()
{
    real_input::pumpIdle(*application);
}

FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

using Pixels = WindowPixels;

// An object that says when it is deleted.
class Owned : public FXObject {
public:
    explicit Owned(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~Owned() override { ++m_deleted; }

private:
    int& m_deleted;
};

// The shown window: the four title buttons, 14 pixels square with their
// glyph from 3, 3; a disabled and a pressed close button; the window button
// without an icon, 20 by 18 with its picture from 2, 2, posting a menu.
struct screen_window {
    screen_window()
        : top(application, u"Title buttons", nullptr, nullptr, 0xE0B60000, 100, 100, 300, 120, 0, 0, 0, 0, 0, 0)
        , menu(&top, BORDER_DOUBLE_RAISED | PANE_SHRINKWRAP)
    {
        new FXMenuCommand(&menu, u"&Next", nullptr, nullptr, 0, 0);
        auto* row = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 6, 0);
        close = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        maximize = new FXMDIMaximizeButton(row, &target, 38, BORDER_RAISED, 2, 2, 2, 2);
        minimize = new FXMDIMinimizeButton(row, &target, 39, BORDER_RAISED, 2, 2, 2, 2);
        restore = new FXMDIRestoreButton(row, &target, 40, BORDER_RAISED, 2, 2, 2, 2);
        disabled = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        disabled->disable();
        pressed = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        pressed->setState(FXButton::STATE_DOWN);
        window = new FXMDIWindowButton(row, &menu, 0, 2, 2, 2, 2);
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    bool settled() const { return IsWindowVisible(native(window)) && !top.isLayoutPending(); }

    FXTopWindow top;
    FXMDIMenu menu;
    RecordingTarget target { 0, false };
    FXMDIDeleteButton* close { nullptr };
    FXMDIMaximizeButton* maximize { nullptr };
    FXMDIMinimizeButton* minimize { nullptr };
    FXMDIRestoreButton* restore { nullptr };
    FXMDIDeleteButton* disabled { nullptr };
    FXMDIDeleteButton* pressed { nullptr };
    FXMDIWindowButton* window { nullptr };
};

screen_window& onScreen()
{
    static screen_window* shown = nullptr;
    if (!shown) {
        shown = new screen_window;
        EXPECT_TRUE(pumpUntil([] { return shown->settled(); }));
    }
    pumpIdle();
    return *shown;
}

} // namespace

TEST(MDITitleButtons, AreMadeByNameAndDeleteUnloaded)
{
    for (const char16_t* name : { u"FXMDIDeleteButton", u"FXMDIMaximizeButton", u"FXMDIMinimizeButton",
             u"FXMDIRestoreButton", u"FXMDIWindowButton", u"FXMDIMenu" }) {
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
        EXPECT_NE(made, nullptr);
    }
    EXPECT_TRUE(FXClassRecord::derivesFrom(&FXMDIRestoreButton::staticClassRecord, &FXButton::staticClassRecord));
    EXPECT_TRUE(FXClassRecord::derivesFrom(&FXMDIWindowButton::staticClassRecord,
        FXClassRecord::findByName(u"FXMenuButton")));
}

TEST(MDITitleButtons, SizeThemselvesAroundTheGlyphOrTheIcon)
{
    FXWindow* root = application->rootWindow();
    FXMDIDeleteButton close(root, nullptr, 0, BORDER_RAISED, 1, 2, 3, 4);
    FXMDIRestoreButton restore(root, nullptr, 0, BORDER_DOUBLE_RAISED, 1, 1, 1, 1);
    // The close button takes the theme's size when the theme gives one.
    int32_t themed = 0;
    const bool sized = application->theme()->getMDIButtonWidth(&close, themed);
    EXPECT_EQ(close.preferredWidth(), sized ? themed : 1 + 2 + 2 + 8);
    EXPECT_EQ(close.preferredHeight(), sized ? themed : 3 + 4 + 2 + 8);
    EXPECT_EQ(restore.preferredWidth(), 2 + 4 + 8);
    EXPECT_EQ(restore.preferredHeight(), 2 + 4 + 8);

    FXMDIWindowButton plain(root, nullptr, BORDER_SUNKEN, 2, 2, 3, 3);
    EXPECT_EQ(plain.preferredWidth(), 4 + 2 + 16) << "the window picture";
    EXPECT_EQ(plain.preferredHeight(), 6 + 2 + 14);
    FXIcon icon(application, nullptr, 0, IMG_THREESTATE, 20, 30);
    FXMDIWindowButton withIcon(root, nullptr, 0, 0, 0, 0, 0);
    withIcon.setIcon(&icon);
    EXPECT_EQ(withIcon.preferredWidth(), 20);
    EXPECT_EQ(withIcon.preferredHeight(), 10) << "a three-state icon shows a third of its height";
}

TEST(MDITitleButtons, TheWindowMenuDeletesWhatItOwns)
{
    int deleted = 0;
    {
        FXMDIMenu menu(application->rootWindow(), 0, { new Owned(deleted), nullptr, new Owned(deleted), nullptr });
        new FXMenuCommand(&menu, u"&Next", nullptr, nullptr, 0, 0);
        EXPECT_EQ(menu.owned(1), nullptr);
        EXPECT_EQ(menu.owned(9), nullptr);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(MDITitleButtonsOnScreen, DrawTheirGlyphs)
{
    screen_window& screen = onScreen();
    ASSERT_EQ(screen.close->width(), 14);
    ASSERT_EQ(screen.close->height(), 14);
    const struct {
        const char* what;
        const FXWindow* button;
        std::vector<std::pair<POINT, FXColor>> points;
    } cases[] = {
        { "close: a thick cross", screen.close,
            { { { 0, 0 }, hilite }, { { 13, 13 }, shadow }, { { 3, 3 }, fore }, { { 4, 3 }, fore }, { { 7, 7 }, fore },
                { { 11, 3 }, fore }, { { 7, 3 }, base } } },
        { "disabled: the cross in the shadow colour", screen.disabled, { { { 3, 3 }, shadow }, { { 7, 7 }, shadow } } },
        { "pressed: sunken, the cross a pixel on", screen.pressed,
            { { { 0, 0 }, shadow }, { { 13, 1 }, hilite }, { { 1, 13 }, hilite }, { { 4, 4 }, fore },
                { { 3, 3 }, base } } },
        { "maximise: a window with a thick top", screen.maximize,
            { { { 3, 3 }, fore }, { { 10, 4 }, fore }, { { 3, 8 }, fore }, { { 11, 8 }, fore }, { { 7, 7 }, base } } },
        { "minimise: a bar at the bottom", screen.minimize,
            { { { 3, 9 }, fore }, { { 10, 10 }, fore }, { { 3, 8 }, base }, { { 7, 3 }, base } } },
        { "restore: two windows, the front one whole", screen.restore,
            { { { 6, 3 }, fore }, { { 12, 4 }, fore }, { { 10, 5 }, base }, { { 3, 9 }, fore }, { { 6, 9 }, base },
                { { 9, 11 }, fore } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pixels pixels(c.button);
        for (const auto& [point, colour] : c.points)
            EXPECT_TRUE(pixels.is(point.x, point.y, colour)) << point.x << ", " << point.y;
    }
}

TEST(MDITitleButtonsOnScreen, TheWindowButtonShowsItsPictureAndPostsItsMenu)
{
    screen_window& screen = onScreen();
    FXMDIWindowButton& window = *screen.window;
    ASSERT_EQ(window.width(), 20);
    ASSERT_EQ(window.height(), 18);
    {
        Pixels pixels(&window);
        EXPECT_TRUE(pixels.is(2, 2, shadow));
        EXPECT_TRUE(pixels.is(16, 8, shadow));
        EXPECT_TRUE(pixels.is(10, 15, fore));
        EXPECT_TRUE(pixels.is(13, 5, fore));
        EXPECT_TRUE(pixels.is(14, 5, hilite)) << "the points in the title";
        EXPECT_TRUE(pixels.is(7, 9, hilite)) << "the window's inside";
    }
    real_input::focus(*application, &screen.top);
    real_input::moveInto(&window, 10, 9);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return window.isPosted() && IsWindowVisible(native(&screen.menu)); }));
    pumpIdle();
    {
        Pixels pixels(&window);
        EXPECT_TRUE(pixels.is(3, 3, shadow)) << "posted: the picture a pixel on";
    }
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !window.isPosted(); }));
    pumpIdle();
    EXPECT_FALSE(IsWindowVisible(native(&screen.menu)));
    EXPECT_EQ(GetCapture(), nullptr);
}
