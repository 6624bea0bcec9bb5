// The multiple-document windows: the client and its children, the title
// buttons, window button and window menu. Their arithmetic, state and
// messages on windows never shown; on one shown window their classic looks,
// which the bitmap theme leaves to them, and the pointer's work on them.
#include "foundation/FXClassRecord.h"
#include "foundation/FXMemoryStream.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXMDIClient.h"
#include "widgets/FXMDIMenu.h"
#include "widgets/FXMDIWindowButton.h"
#include "widgets/FXMenuCommand.h"
#include "widgets/FXRootMDIClient.h"
#include "widgets/FXScrollbar.h"
#include "widgets/mdi_title_buttons.h"
#include "widgets/mdi_title_text.h"
#include "windowing/FXApp.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTheme.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXTopWindow.h"
#include "windowing/image_options.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Five different values, so that a pixel matching one of them cannot be taken for another. The
// expected pixels further down are written in these names.
constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor fore = fxrgb(0, 0, 128);

// Null until the test environment has made the application, which happens after static
// initialisation. Nothing at namespace scope may use it; tests and the functions they call may.
FXApp* application = nullptr;

// No animation: the state changes happen at once.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"mdi_test", { { "animspeed", "0" } }, [](FXApp& app) {
        // Widgets take their colours from the application, so these are set in one place for all
        // the tests, before their widgets are compared with them.
        app.setBaseColor(base);
        app.setHiliteColor(hilite);
        app.setShadowColor(shadow);
        app.setBorderColor(border);
        app.setForeColor(fore);
    }));

using real_input::native;

// Adds the application and a default limit to the shared helper. The result says whether the
// condition came true, so callers have to check it before they rely on the state they waited for.
bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

void pumpIdle()
{
    real_input::pumpIdle(*application);
}

// The id defaults to 0 for the messages that are told apart by their type alone.
FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

using Pixels = WindowPixels;

// An object that says when it is deleted.
class Owned : public FXObject {
public:
    // Holds a reference to the caller's counter, which therefore has to outlive the object. The
    // test declares it outside the block in which the objects die.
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
// Below them a client with two children: a resizable one with a content
// window, and one that maximises in place.
struct screen_window {
    screen_window()
        : top(application, u"Title buttons", nullptr, nullptr, 0xE0B60000, 100, 100, 420, 360, 0, 0, 0, 0, 0, 0)
        , menu(&top, BORDER_DOUBLE_RAISED | PANE_SHRINKWRAP)
    {
        // All members are constructed before this body runs, so it may hand the address of either
        // target to the buttons and entries, although both are declared further down.
        new FXMenuCommand(&menu, u"&Next", nullptr, nullptr, 0, 0);
        auto* row = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 6, 0);
        // The size of 14 is the glyph's 8 with paddings of 2 and 2 and a raised border of 1 on
        // each side. The same sum puts the glyph at 1 + 2 = 3.
        close = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        maximize = new FXMDIMaximizeButton(row, &target, 38, BORDER_RAISED, 2, 2, 2, 2);
        minimize = new FXMDIMinimizeButton(row, &target, 39, BORDER_RAISED, 2, 2, 2, 2);
        restore = new FXMDIRestoreButton(row, &target, 40, BORDER_RAISED, 2, 2, 2, 2);
        disabled = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        disabled->disable();
        pressed = new FXMDIDeleteButton(row, &target, 41, BORDER_RAISED, 2, 2, 2, 2);
        // The state is set directly, with no pointer input, so this button stays pressed for as
        // long as the window lives.
        pressed->setState(FXButton::STATE_DOWN);
        // It has no border, so its size is the paddings and the picture: 2 + 2 + 16 wide and 2 + 2
        // + 14 high.
        window = new FXMDIWindowButton(row, &menu, 0, 2, 2, 2, 2);
        client = new FXRootMDIClient(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0);
        constexpr uint32_t options = FXMDIChild::MDI_TITLE | FXMDIChild::MDI_MINIMIZE_BUTTON
            | FXMDIChild::MDI_MAXIMIZE_BUTTON | FXMDIChild::MDI_CLOSE_BUTTON | FXMDIChild::MDI_RESIZABLE;
        childMenu = new FXMDIMenu(&top, BORDER_DOUBLE_RAISED | PANE_SHRINKWRAP);
        new FXMenuCommand(childMenu, u"&Close", nullptr, nullptr, 0, 0);
        // Goes to a recording target and not to the client, so running the entry is noticed
        // without changing the state of the child whose menu it is.
        restoreEntry = new FXMenuCommand(childMenu, u"&Restore", nullptr, &menuTarget, FXMDIClient::CMD_MDI_RESTORE, 0);
        // The two children lie side by side without touching: this one covers x 10 to 210, the
        // other starts at 220. The drawing tests read the client's background in the gap and below
        // them.
        resizable = new FXMDIChild(client, u"Resizable", nullptr, childMenu, options | FXMDIChild::MDI_WINDOW_BUTTON,
            10, 10, 200, 120);
        new FXComposite(resizable, 0, 0, 0, 0, 0);
        inPlace = new FXMDIChild(client, u"In place", nullptr, nullptr, options | FXMDIChild::MDI_MAXIMIZE_IN_PLACE,
            220, 10, 150, 120);
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    // Visible alone is not enough: with a layout still pending the positions could change under
    // the pointer, and the tests aim at exact points.
    bool settled() const
    {
        return IsWindowVisible(native(window)) && IsWindowVisible(native(inPlace)) && !top.isLayoutPending();
    }

    // Declared before the menu, which is made with this window as its owner. Members are built in
    // the order of declaration, so the two must not change places.
    FXTopWindow top;
    FXMDIMenu menu;
    // The first argument is the answer given to the messages received. The closing tests use the
    // same class with 1 for a target that agrees and with 0 for one that refuses.
    RecordingTarget target { 0, false };
    FXMDIDeleteButton* close { nullptr };
    FXMDIMaximizeButton* maximize { nullptr };
    FXMDIMinimizeButton* minimize { nullptr };
    FXMDIRestoreButton* restore { nullptr };
    FXMDIDeleteButton* disabled { nullptr };
    FXMDIDeleteButton* pressed { nullptr };
    FXMDIWindowButton* window { nullptr };
    FXMDIClient* client { nullptr };
    FXMDIMenu* childMenu { nullptr };
    RecordingTarget menuTarget { 0, false };
    FXMenuCommand* restoreEntry { nullptr };
    FXMDIChild* resizable { nullptr };
    FXMDIChild* inPlace { nullptr };
};

// Makes the window at the first call and gives the same one to each on-screen test, without ever
// deleting it. A test that moves a child or changes a state therefore has to put it back before it
// ends.
screen_window& onScreen()
{
    static screen_window* shown = nullptr;
    if (!shown) {
        shown = new screen_window;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one. The lambda needs no capture, as the pointer is static.
        EXPECT_TRUE(pumpUntil([] { return shown->settled(); }));
    }
    // Runs on each call, so input and painting left over from the test before are dealt with
    // before the next one starts.
    pumpIdle();
    return *shown;
}

} // namespace

TEST(MDITitleButtons, AreMadeByNameAndDeleteUnloaded)
{
    for (const char16_t* name : { u"FXMDIDeleteButton", u"FXMDIMaximizeButton", u"FXMDIMinimizeButton",
             u"FXMDIRestoreButton", u"FXMDIWindowButton", u"FXMDIMenu", u"FXMDIClient", u"FXRootMDIClient",
             u"FXMDIChild" }) {
        // The record is looked up by name, as a stream does when it loads an object. Null here
        // means that the class did not register itself.
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        // Made without arguments, so without a parent, title or target. The pointer deletes the
        // object at the end of the pass, which shows that the destructor copes with one that was
        // never filled in.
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
    // Four different paddings make a swapped pair visible. With the raised border of 1 the width
    // is 1 + 2 + 2 + 8 = 13 and the height 3 + 4 + 2 + 8 = 17.
    FXMDIDeleteButton close(root, nullptr, 0, BORDER_RAISED, 1, 2, 3, 4);
    FXMDIMaximizeButton maximize(root, nullptr, 0, BORDER_RAISED, 1, 2, 3, 4);
    FXMDIMinimizeButton minimize(root, nullptr, 0, BORDER_RAISED, 1, 2, 3, 4);
    // The double border is 2 on each side, so both sizes are 2 + 4 + 8 = 14.
    FXMDIRestoreButton restore(root, nullptr, 0, BORDER_DOUBLE_RAISED, 1, 1, 1, 1);
    // Every kind takes the theme's size when the theme gives one.
    const struct {
        const char* what;
        FXButton* button;
        int32_t width;
        int32_t height;
    } cases[] = {
        { "close", &close, 1 + 2 + 2 + 8, 3 + 4 + 2 + 8 },
        { "maximise", &maximize, 1 + 2 + 2 + 8, 3 + 4 + 2 + 8 },
        { "minimise", &minimize, 1 + 2 + 2 + 8, 3 + 4 + 2 + 8 },
        { "restore", &restore, 2 + 4 + 8, 2 + 4 + 8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t themedWidth = 0;
        int32_t themedHeight = 0;
        // The theme says whether it has a size of its own and writes it to the second argument.
        // The answer for the width decides for the height as well, so the tests hold with the
        // plain and with the bitmap theme.
        const bool sized = application->theme()->getMDIButtonWidth(c.button, themedWidth);
        application->theme()->getMDIButtonHeight(c.button, themedHeight);
        EXPECT_EQ(c.button->preferredWidth(), sized ? themedWidth : c.width);
        EXPECT_EQ(c.button->preferredHeight(), sized ? themedHeight : c.height);
    }

    // Without an icon the built-in picture of 16 by 14 counts. The sunken border adds 2 and the
    // paddings 4 and 6, so both sizes come to 22.
    FXMDIWindowButton plain(root, nullptr, BORDER_SUNKEN, 2, 2, 3, 3);
    EXPECT_EQ(plain.preferredWidth(), 4 + 2 + 16) << "the window picture";
    EXPECT_EQ(plain.preferredHeight(), 6 + 2 + 14);
    // Declared before the button that points to it, so it is destroyed after it. Three states are
    // stacked in the 30 rows of the image, which leaves 10 for one.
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
        // The menu takes over the objects in its four slots. An empty slot is allowed and an index
        // past the end answers null, so both can be asked without a check first.
        FXMDIMenu menu(application->rootWindow(), 0, { new Owned(deleted), nullptr, new Owned(deleted), nullptr });
        new FXMenuCommand(&menu, u"&Next", nullptr, nullptr, 0, 0);
        EXPECT_EQ(menu.owned(1), nullptr);
        EXPECT_EQ(menu.owned(9), nullptr);
    }
    // Two of the four slots held an object, and each was deleted once when the block ended.
    EXPECT_EQ(deleted, 2);
}

TEST(MDITitleButtonsOnScreen, DrawTheirGlyphs)
{
    screen_window& screen = onScreen();
    // The points below are fixed coordinates that hold for 14 by 14. A different size stops the
    // test here and does not fail on each pixel.
    ASSERT_EQ(screen.close->width(), 14);
    ASSERT_EQ(screen.close->height(), 14);
    // The cross takes x 3 to 11: eight diagonal steps with a stroke two pixels wide, hence the
    // points 4, 3 and 11, 3. In the pressed button it has moved by one, so 4, 4 is drawn and 3, 3
    // is background again. The minimise bar fills rows 9 and 10 and leaves row 8 free.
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
    // The picture starts at 2, 2 and is 16 by 14, so it ends at 17, 15. The points read below
    // depend on that.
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
    // Close to the middle of the 20 by 18 button. The pointer stays here for both clicks: the
    // first posts the menu and the second takes it away again.
    real_input::moveInto(&window, 10, 9);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // Waits for the button's state and for the native window, because the two need not change in
    // the same step. Reading or clicking between them would give chance results.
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
    // The menu must have given the mouse back. A capture left behind would send the input of the
    // following tests to the wrong window.
    EXPECT_EQ(GetCapture(), nullptr);
}

namespace {

// The options of an ordinary child. Neither the thick frame nor maximising in place is among them;
// tests that need one of these add it, and the hit test takes the resizing away.
constexpr uint32_t all_buttons = FXMDIChild::MDI_TITLE | FXMDIChild::MDI_MINIMIZE_BUTTON
    | FXMDIChild::MDI_MAXIMIZE_BUTTON | FXMDIChild::MDI_CLOSE_BUTTON | FXMDIChild::MDI_WINDOW_BUTTON
    | FXMDIChild::MDI_RESIZABLE;

// A client of 300 by 300 never shown, and its children by geometry.
struct unshown_client {
    // The default of 300 can be divided by 2 and by 3, so the tiling tests get whole numbers
    // without a remainder.
    explicit unshown_client(int32_t width = 300, int32_t height = 300)
        : client(application->rootWindow(), 0, 0, 0, width, height)
    {
    }

    // Adds the child at the end of the client's list and returns it without ownership: the client
    // deletes it, or a close command does. After a close the pointer must not be followed.
    FXMDIChild* add(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* title = u"Doc",
        uint32_t options = all_buttons)
    {
        return new FXMDIChild(&client, title, nullptr, nullptr, options, x, y, w, h);
    }

    // Calls the client's handler directly, so the effect is complete when this returns. The result
    // is 1 for a handled message and 0 for one that nobody took.
    long send(uint32_t type, uint32_t id, FXObject* sender = nullptr, void* data = nullptr)
    {
        return client.handleMessage(sender, selector(type, id), data);
    }

    FXMDIClient client;
};

FXMDIChild::geometry geometryOf(const FXWindow* window)
{
    return { window->x(), window->y(), window->width(), window->height() };
}

// The MSG_COMMAND ids an update query's sender was answered with.
std::vector<uint32_t> commands(const RecordingTarget& sender)
{
    // Keeps the order in which the answers came. The expected lists are compared with that order,
    // not just with the set of ids.
    std::vector<uint32_t> ids;
    for (const recorded_message& message : sender.ofType(MSG_COMMAND))
        ids.push_back(message.id());
    return ids;
}

// A sender that keeps the label a window-list update gives it.
class LabelTaker : public RecordingTarget {
public:
    // Answers 1, as a widget would that takes the message.
    LabelTaker()
        : RecordingTarget(1, false)
    {
    }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Copies the text while the call is running, so it does not depend on how long the
        // sender's string lives. The message is then passed on and recorded like the others, which
        // is why it also appears in the list of commands.
        if (selector == fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE) && data)
            label = *static_cast<const FXWString*>(data);
        return RecordingTarget::handleMessage(sender, selector, data);
    }
    FXWString label;
};

} // namespace

// For the failure messages: gtest looks it up in the global namespace.
static std::ostream& operator<<(std::ostream& out, const FXMDIChild::geometry& g)
{
    return out << g.x << ", " << g.y << " " << g.w << " x " << g.h;
}

TEST(MDIClient, TilesTheShownWindowsThatAreNotMinimised)
{
    // Five windows do not fit one line, so a grid is filled from left to right and then downwards.
    // By rows it is two columns of three, 300 / 2 = 150 by 300 / 3 = 100; by columns three of two,
    // 100 by 150. In both the sixth cell stays empty.
    const struct {
        const char* what;
        uint32_t command;
        int32_t windows;
        std::vector<FXMDIChild::geometry> expected;
    } cases[] = {
        { "rows, three: one above the other", FXMDIClient::CMD_MDI_TILE_ROWS, 3,
            { { 0, 0, 300, 100 }, { 0, 100, 300, 100 }, { 0, 200, 300, 100 } } },
        { "rows, five: two columns of three rows", FXMDIClient::CMD_MDI_TILE_ROWS, 5,
            { { 0, 0, 150, 100 }, { 150, 0, 150, 100 }, { 0, 100, 150, 100 }, { 150, 100, 150, 100 },
                { 0, 200, 150, 100 } } },
        { "columns, three: side by side", FXMDIClient::CMD_MDI_TILE_COLUMNS, 3,
            { { 0, 0, 100, 300 }, { 100, 0, 100, 300 }, { 200, 0, 100, 300 } } },
        { "columns, five: three columns of two rows", FXMDIClient::CMD_MDI_TILE_COLUMNS, 5,
            { { 0, 0, 100, 150 }, { 100, 0, 100, 150 }, { 200, 0, 100, 150 }, { 0, 150, 100, 150 },
                { 100, 150, 100, 150 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unshown_client mdi;
        // The hidden and the minimised child are added first. Were they counted, each tiled window
        // would land in a later cell and the sizes would change too.
        FXMDIChild* hidden = mdi.add(7, 7, 50, 50);
        hidden->hide();
        FXMDIChild* minimised = mdi.add(9, 9, 50, 50);
        minimised->minimize(false);
        // Taken after minimising, which itself moves and resizes the child. The tiling has to
        // leave this geometry alone, not the one given at creation.
        const FXMDIChild::geometry iconic = geometryOf(minimised);
        std::vector<FXMDIChild*> tiled;
        for (int32_t i = 0; i < c.windows; ++i)
            tiled.push_back(mdi.add(10 + i, 20, 60, 60));
        EXPECT_EQ(mdi.send(MSG_COMMAND, c.command), 1);
        for (size_t i = 0; i < tiled.size(); ++i)
            EXPECT_EQ(geometryOf(tiled[i]), c.expected[i]) << "window " << i;
        EXPECT_EQ(geometryOf(hidden), (FXMDIChild::geometry { 7, 7, 50, 50 }));
        EXPECT_EQ(geometryOf(minimised), iconic);
        EXPECT_TRUE(minimised->isMinimized());
    }
}

TEST(MDIClient, CascadesWithTheActiveWindowLastAndWraps)
{
    // Two thirds of 120 by 90 are the 80 by 60 each window gets. The steps are 24 from a start of
    // 5: 29 + 80 = 109 still fits, but 53 + 80 = 133 does not, so the third window starts over at
    // 5, 5.
    unshown_client mdi(120, 90);
    FXMDIChild* active = mdi.add(0, 0, 10, 10);
    std::vector<FXMDIChild*> others;
    for (int i = 0; i < 3; ++i)
        others.push_back(mdi.add(0, 0, 10, 10));
    FXMDIChild* minimised = mdi.add(3, 3, 10, 10);
    minimised->minimize(false);
    // The active child was made first and would come first in the order of the list. That it ends
    // up at the fourth place shows it is kept back for the end.
    mdi.client.setActiveChild(active, false);
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_CASCADE), 1);
    // 80 by 60: the second step ends past the width, x and y go back to 5.
    EXPECT_EQ(geometryOf(others[0]), (FXMDIChild::geometry { 5, 5, 80, 60 }));
    EXPECT_EQ(geometryOf(others[1]), (FXMDIChild::geometry { 29, 29, 80, 60 }));
    EXPECT_EQ(geometryOf(others[2]), (FXMDIChild::geometry { 5, 5, 80, 60 }));
    EXPECT_EQ(geometryOf(active), (FXMDIChild::geometry { 29, 29, 80, 60 }));
    EXPECT_EQ(minimised->x(), 0) << "minimised windows stay at their icon place";
}

TEST(MDIClient, ExtentsCoverTheShownChildrenAlsoLeftOfTheOrigin)
{
    unshown_client mdi;
    // Sticks out 50 to the left, while the second child ends at 280, inside the client. The width
    // is therefore measured from -50 to the client's own 300.
    mdi.add(-50, 10, 100, 100);
    mdi.add(200, 250, 80, 30);
    // Would stretch both extents to 510 if hidden children counted.
    FXMDIChild* hidden = mdi.add(500, 500, 10, 10);
    hidden->hide();
    // Makes the client work out its extents again, since hiding and adding changed what they are
    // taken from.
    mdi.client.requestLayout();
    EXPECT_EQ(mdi.client.contentWidth(), 300 + 50);
    EXPECT_EQ(mdi.client.contentHeight(), 300 - mdi.client.horizontalScrollbar()->preferredHeight())
        << "the horizontal bar will be needed and takes its room";
    mdi.client.layout();
    // The bar counts from the left end of the content and the children from the client's origin. A
    // content that begins at -50 is thus shown unmoved with the bar at 50.
    EXPECT_EQ(mdi.client.horizontalScrollbar()->getPosition(), 50);
    EXPECT_EQ(mdi.client.positionX(), -50);
    EXPECT_EQ(mdi.client.horizontalScrollbar()->getLine(), 20);
}

TEST(MDIClient, ScrollingMovesOnlyTheChildren)
{
    unshown_client mdi;
    FXMDIChild* child = mdi.add(10, 20, 100, 100);
    // The arguments are the new position of the content, so negative values move the children left
    // and up: 10 - 5 = 5 and 20 - 7 = 13.
    mdi.client.scrollContentTo(-5, -7);
    EXPECT_EQ(child->x(), 5);
    EXPECT_EQ(child->y(), 13);
    EXPECT_EQ(mdi.client.positionX(), -5);
    EXPECT_EQ(mdi.client.horizontalScrollbar()->x(), 0) << "the bars stay";
}

TEST(MDIClient, TheMaximisedStateGoesWithTheActivation)
{
    unshown_client mdi;
    RecordingTarget watcher(1, false);
    FXMDIChild* first = mdi.add(10, 10, 100, 80);
    FXMDIChild* second = mdi.add(30, 30, 120, 90);
    // Set before the first activation, so the list of messages holds the whole course of events.
    // The second child has no target, and what it would report does not appear.
    first->setTarget(&watcher);
    EXPECT_TRUE(mdi.client.setActiveChild(first, true));
    // Returns whether the active child changed, so a repeated call answers false and sends
    // nothing: one MSG_SELECTED is all that is heard.
    EXPECT_FALSE(mdi.client.setActiveChild(first, true)) << "already active";
    EXPECT_TRUE(first->isActive());
    first->maximize(true);
    EXPECT_EQ(geometryOf(first), (FXMDIChild::geometry { 0, 0, 300, 300 }));
    // One call moves the maximised state: the second child takes the whole client, keeps its own
    // 30, 30, 120, 90 for later, and the first goes back to the place it had before.
    EXPECT_TRUE(mdi.client.setActiveChild(second, true));
    EXPECT_FALSE(first->isMaximized());
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(geometryOf(first), (FXMDIChild::geometry { 10, 10, 100, 80 })) << "restored exactly";
    EXPECT_TRUE(second->isMaximized());
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(second->normalGeometry(), (FXMDIChild::geometry { 30, 30, 120, 90 }));
    std::vector<uint32_t> heard;
    for (const recorded_message& message : watcher.messages)
        heard.push_back(message.type());
    // The order is fixed: the first child hears that it lost the activation before it is restored.
    // A target that counts on this would break if the two steps changed places.
    EXPECT_EQ(heard, (std::vector<uint32_t> { MSG_SELECTED, MSG_MAXIMIZED, MSG_DESELECTED, MSG_RESTORED }));
    EXPECT_EQ(mdi.client.contentWidth(), 300) << "a maximised active child: the client's size";
}

TEST(MDIClient, NextAndPreviousStopAtTheEnds)
{
    unshown_client mdi;
    FXMDIChild* first = mdi.add(0, 0, 100, 100);
    FXMDIChild* hidden = mdi.add(0, 0, 100, 100);
    hidden->hide();
    FXMDIChild* last = mdi.add(0, 0, 100, 100);
    RecordingTarget sender(1, false);
    mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_NEXT, &sender);
    EXPECT_EQ(commands(sender), std::vector<uint32_t> { CMD_DISABLE }) << "no active child: nothing next";
    mdi.client.setActiveChild(first, false);
    // The command is handled although nothing changes, so the answer is 1 at the first child too.
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_PREV), 1);
    EXPECT_EQ(mdi.client.getActiveChild(), first) << "no wrap to the end";
    mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_NEXT);
    EXPECT_EQ(mdi.client.getActiveChild(), last) << "the hidden one is passed";
    mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_NEXT);
    EXPECT_EQ(mdi.client.getActiveChild(), last);
    // Drops the earlier answer, so the list below holds just the two that follow: next is off at
    // the last child and previous is on.
    sender.messages.clear();
    mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_NEXT, &sender);
    mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_PREV, &sender);
    EXPECT_EQ(commands(sender), (std::vector<uint32_t> { CMD_DISABLE, CMD_ENABLE }));
}

TEST(MDIClient, AnswersTheUpdatesOfTheWindowCommands)
{
    unshown_client mdi;
    // A new sender for each query, so an answer is not mixed with those given before. What it
    // returns is the complete list of commands for one id.
    const auto answers = [&](uint32_t id) {
        RecordingTarget sender(1, false);
        mdi.send(MSG_UPDATE, id, &sender);
        return commands(sender);
    };
    using ids = std::vector<uint32_t>;
    // With no children at all, the commands that work on windows are greyed, while the entries
    // that stand for a maximised child or for the window list disappear.
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_TILE_ROWS), ids { CMD_DISABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MAXIMIZE), ids { CMD_DISABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MENU_CLOSE), ids { CMD_HIDE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_WINDOW_LIST), ids { CMD_HIDE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_CLOSE_DOCUMENT), ids { CMD_DISABLE });
    // Made without a minimise button, and this is what disables the minimise command below. The
    // options of a child decide which commands it offers.
    FXMDIChild* child = mdi.add(0, 0, 100, 100, u"Doc",
        FXMDIChild::MDI_TITLE | FXMDIChild::MDI_MAXIMIZE_BUTTON | FXMDIChild::MDI_CLOSE_BUTTON);
    mdi.client.setActiveChild(child, false);
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_CASCADE), ids { CMD_ENABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_WINDOW_LIST), ids { CMD_SHOW });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_CLOSE_DOCUMENT), ids { CMD_ENABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MAXIMIZE), ids { CMD_ENABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MINIMIZE), ids { CMD_DISABLE }) << "no minimise button";
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_RESTORE), ids { CMD_DISABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_CLOSE), ids { CMD_ENABLE });
    // Runs over the ids from the menu's window button to its close button, so these constants have
    // to stay next to each other in the client's list.
    for (uint32_t id = FXMDIClient::CMD_MDI_MENU_WINDOW; id <= FXMDIClient::CMD_MDI_MENU_CLOSE; ++id)
        EXPECT_EQ(answers(id), ids { CMD_HIDE }) << "not maximised: " << id;
    child->maximize(false);
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MAXIMIZE), ids { CMD_DISABLE });
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_RESTORE), ids { CMD_ENABLE });
    // A maximised child has its buttons in the client's menu bar, so these entries appear now.
    // Some are shown first and then enabled, others the other way round, and the lists hold them
    // to that order.
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MENU_WINDOW), (ids { CMD_ENABLE, CMD_SHOW }));
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MENU_MINIMIZE), (ids { CMD_SHOW, CMD_ENABLE }));
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MENU_RESTORE), (ids { CMD_SHOW, CMD_ENABLE }));
    EXPECT_EQ(answers(FXMDIClient::CMD_MDI_MENU_CLOSE), (ids { CMD_ENABLE, CMD_SHOW }));
}

TEST(MDIClient, LabelsTheWindowListAndSelectsFromIt)
{
    unshown_client mdi;
    std::vector<FXMDIChild*> children;
    // Ten children, because the tenth label is built differently: the key is the 0 of 10, so the
    // mark stands between the two digits.
    for (int i = 0; i < 10; ++i)
        children.push_back(mdi.add(0, 0, 100, 100, i == 9 ? u"Tenth" : u"Doc"));
    mdi.client.setActiveChild(children[0], false);
    const struct {
        uint32_t id;
        const char16_t* label;
        uint32_t check;
    } cases[] = {
        { FXMDIClient::CMD_MDI_WINDOW_1, u"&1 Doc", CMD_CHECK },
        { FXMDIClient::CMD_MDI_WINDOW_1 + 8, u"&9 Doc", CMD_UNCHECK },
        { FXMDIClient::CMD_MDI_WINDOW_10, u"1&0 Tenth", CMD_UNCHECK },
    };
    for (const auto& c : cases) {
        LabelTaker sender;
        mdi.send(MSG_UPDATE, c.id, &sender);
        EXPECT_EQ(sender.label, FXWString(c.label));
        EXPECT_EQ(commands(sender), (std::vector<uint32_t> { CMD_SETSTRINGVALUE, CMD_SHOW, c.check }));
    }
    mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_WINDOW_1 + 2);
    EXPECT_EQ(mdi.client.getActiveChild(), children[2]);
    // Deleted directly, without a close command. The child takes itself out of the client's list,
    // which leaves nine entries and nothing behind the tenth id.
    delete children[9];
    LabelTaker sender;
    mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_WINDOW_10, &sender);
    EXPECT_EQ(commands(sender), std::vector<uint32_t> { CMD_HIDE }) << "past the end of the list";
    mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_WINDOW_10);
    EXPECT_EQ(mdi.client.getActiveChild(), children[2]) << "a stale entry changes nothing";
}

TEST(MDIClient, ChangedTakesOnlyItsOwnChildren)
{
    unshown_client mdi;
    unshown_client other;
    RecordingTarget watcher(1, false);
    mdi.client.setTarget(&watcher);
    FXMDIChild* mine = mdi.add(0, 0, 100, 100);
    FXMDIChild* foreign = other.add(0, 0, 100, 100);
    // The child is handed over in the data and becomes the active one. The client then passes the
    // change on to its own target with the same child.
    mdi.send(MSG_CHANGED, 0, mine, mine);
    EXPECT_EQ(mdi.client.getActiveChild(), mine);
    ASSERT_EQ(watcher.ofType(MSG_CHANGED).size(), 1u);
    EXPECT_EQ(watcher.ofType(MSG_CHANGED)[0].data, mine);
    // A child of another client is turned down: the active child stays and the target hears
    // nothing new, so its count is still one.
    mdi.send(MSG_CHANGED, 0, foreign, foreign);
    EXPECT_EQ(mdi.client.getActiveChild(), mine);
    EXPECT_EQ(watcher.ofType(MSG_CHANGED).size(), 1u);
    // Null is a valid value here and means that no child is active.
    mdi.send(MSG_CHANGED, 0, nullptr, nullptr);
    EXPECT_EQ(mdi.client.getActiveChild(), nullptr);
}

TEST(MDIClient, PassesUnhandledMessagesToTheActiveChildButNotBack)
{
    unshown_client mdi;
    FXMDIChild* child = mdi.add(0, 0, 100, 100);
    EXPECT_EQ(mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_WINDOW), 0) << "no active child";
    mdi.client.setActiveChild(child, false);
    RecordingTarget sender(1, false);
    // The client does not know this id itself and asks the active child, which answers the sender
    // directly. Without an active child there is nobody to ask, and the result was 0.
    EXPECT_EQ(mdi.send(MSG_UPDATE, FXMDIClient::CMD_MDI_WINDOW, &sender), 1) << "the child's own row";
    EXPECT_EQ(commands(sender), std::vector<uint32_t> { CMD_ENABLE });
    // A child reporting to its own client: its state message ends there.
    child->setTarget(&mdi.client);
    // The child reports to the client, which does not handle the message and would pass it to its
    // active child, that is, back to the one it came from. Were it passed on, the two would call
    // each other without end.
    child->minimize(true);
    EXPECT_TRUE(child->isMinimized());
}

TEST(MDIClient, ClosingAllAsksEachDocumentOnceAndStopsAtARefusal)
{
    unshown_client mdi;
    RecordingTarget yes(1, false);
    RecordingTarget no(0, false);
    RecordingTarget later(1, false);
    // In the order of the list, with the refusing target in the middle: the first is asked, the
    // second refuses, and the third shows whether the asking went on.
    FXMDIChild* children[] = { mdi.add(0, 0, 100, 100), mdi.add(0, 0, 100, 100), mdi.add(0, 0, 100, 100) };
    children[0]->setTarget(&yes);
    children[1]->setTarget(&no);
    children[2]->setTarget(&later);
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE_ALL), 0);
    EXPECT_EQ(mdi.client.getFirst(), children[0]);
    EXPECT_EQ(later.ofType(MSG_CLOSE_QUERY).size(), 0u) << "asking stops at the refusal";
    // All documents are asked before any window is closed. Closing while asking would already have
    // deleted the first child when the second refused.
    EXPECT_EQ(yes.ofType(MSG_DELETE).size(), 0u) << "none closed";

    // Now two windows belong to one target, which stands for a document with two views. It is
    // asked once but told of two deletions, one for each window.
    children[1]->setTarget(&yes);
    // The first round left a question in the list, and it would be counted a second time.
    yes.messages.clear();
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE_ALL), 1);
    EXPECT_EQ(yes.ofType(MSG_CLOSE_QUERY).size(), 1u) << "one document, asked once";
    EXPECT_EQ(yes.ofType(MSG_DELETE).size(), 2u);
    EXPECT_EQ(later.ofType(MSG_DELETE).size(), 1u);
    // The pointers in the array are stale from here on, so the rest of the test looks at the
    // client's list alone.
    EXPECT_EQ(mdi.client.getFirst(), nullptr);
    EXPECT_EQ(mdi.client.getLast(), nullptr);
    EXPECT_EQ(mdi.client.getActiveChild(), nullptr);
}

TEST(MDIClient, ClosingTheDocumentClosesItsWindowsOnly)
{
    unshown_client mdi;
    RecordingTarget document(1, false);
    RecordingTarget another(1, false);
    // The two windows of the document have the other one between them, so closing them takes out
    // both the first and the last entry of the list while it is being walked.
    FXMDIChild* a = mdi.add(0, 0, 100, 100);
    FXMDIChild* other = mdi.add(0, 0, 100, 100);
    FXMDIChild* b = mdi.add(0, 0, 100, 100);
    a->setTarget(&document);
    b->setTarget(&document);
    other->setTarget(&another);
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE_DOCUMENT), 0) << "no active child";
    // The document is found through the active child's target. With the second of its windows
    // active, the first has to be closed as well.
    mdi.client.setActiveChild(b, false);
    EXPECT_EQ(mdi.send(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE_DOCUMENT), 1);
    EXPECT_EQ(document.ofType(MSG_DELETE).size(), 2u);
    EXPECT_EQ(mdi.client.getFirst(), other);
    EXPECT_EQ(mdi.client.getLast(), other);
    EXPECT_EQ(mdi.client.getActiveChild(), other) << "the one left became active";
    EXPECT_EQ(another.ofType(MSG_DELETE).size(), 0u);
}

TEST(MDIChild, CloseAsksTheTargetAndWithoutOneCloses)
{
    unshown_client mdi;
    RecordingTarget refuses(0, false);
    FXMDIChild* kept = mdi.add(0, 0, 100, 100);
    FXMDIChild* closing = mdi.add(0, 0, 100, 100);
    FXMDIChild* after = mdi.add(0, 0, 100, 100);
    kept->setTarget(&refuses);
    mdi.client.setActiveChild(closing, false);
    // The target is asked with MSG_CLOSE and its answer is the result. With 0 the child stays
    // where it is.
    EXPECT_EQ(kept->handleMessage(nullptr, selector(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE), nullptr), 0);
    EXPECT_EQ(refuses.ofType(MSG_CLOSE).size(), 1u);
    EXPECT_EQ(mdi.client.getFirst(), kept);
    auto* content = new FXComposite(closing, 0, 0, 0, 10, 10);
    EXPECT_EQ(closing->contentWindow(), content);
    // It has no target to ask, so it closes at once and deletes itself inside this call. The
    // pointer must not be followed afterwards.
    EXPECT_EQ(closing->handleMessage(nullptr, selector(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE), nullptr), 1);
    EXPECT_EQ(mdi.client.getActiveChild(), after) << "the next one became active";
    // The closed child stood in the middle, so its two neighbours have to be joined in both
    // directions.
    EXPECT_EQ(kept->getNext(), after);
    EXPECT_EQ(after->getPrev(), kept);
    // Asks by address whether an object still lives, which is possible for a pointer whose object
    // is gone.
    EXPECT_FALSE(FXObject::isLive(closing)) << "deleted";
    EXPECT_FALSE(FXObject::isLive(content)) << "with its content";
}

TEST(MDIChild, KeepsTheGeometryToRestoreWhileMaximised)
{
    unshown_client mdi;
    FXMDIChild* child = mdi.add(20, 30, 150, 100);
    child->maximize(false);
    // While maximised, a change of position or size applies to the window on show. If it reached
    // the stored geometry, restoring would bring back 300 by 300 and not the 150 by 100 it had.
    child->position(0, 0, 300, 300);
    child->move(40, 40);
    child->resize(200, 200);
    EXPECT_EQ(child->normalGeometry(), (FXMDIChild::geometry { 20, 30, 150, 100 })) << "nothing stored";
    child->restore(false);
    EXPECT_EQ(geometryOf(child), (FXMDIChild::geometry { 20, 30, 150, 100 }));

    child->minimize(false);
    EXPECT_EQ(geometryOf(child), (FXMDIChild::geometry { 0, 0, child->preferredWidth(), child->preferredHeight() }));
    // A minimised child has a place of its own. The move is stored for the icon and not for the
    // normal state, which still restores to 20, 30 after two more changes.
    child->move(5, 250);
    child->maximize(false);
    EXPECT_EQ(child->iconGeometry().y, 250);
    child->minimize(false);
    EXPECT_EQ(child->y(), 250) << "back at its icon place";
    child->restore(false);
    EXPECT_EQ(geometryOf(child), (FXMDIChild::geometry { 20, 30, 150, 100 }));

    // Maximising in place is a separate state: isMaximized() alone answers false, and with true it
    // counts both kinds.
    FXMDIChild* inPlace = mdi.add(20, 30, 150, 100, u"Doc", all_buttons | FXMDIChild::MDI_MAXIMIZE_IN_PLACE);
    inPlace->maximize(false);
    EXPECT_TRUE(inPlace->isAltMaximized());
    EXPECT_FALSE(inPlace->isMaximized());
    EXPECT_TRUE(inPlace->isMaximized(true));
    // Leaving the state takes an x and a y that are both different from 0. Here y is 0, so the
    // child counts as maximised still, and 10, 10 in the next step ends it.
    inPlace->position(10, 0, 300, 300);
    EXPECT_TRUE(inPlace->isAltMaximized()) << "only nonzero x and y leave the state";
    inPlace->position(10, 10, 290, 290);
    EXPECT_FALSE(inPlace->isAltMaximized());
    inPlace->maximize(false);
    inPlace->resize(250, 250);
    EXPECT_FALSE(inPlace->isAltMaximized()) << "a resize leaves it";
}

TEST(MDIChildClassic, HitCodesByZone)
{
    unshown_client mdi;
    FXMDIChild* child = mdi.add(0, 0, 200, 150);
    FXMDIChild* fixed = mdi.add(0, 0, 200, 150, u"Doc", all_buttons & ~FXMDIChild::MDI_RESIZABLE);
    // Taken from the child, as the border and the title height depend on the options and the font.
    // The other child differs by the missing resizing alone.
    const int32_t b = child->getBorder();
    const int32_t th = child->titleHeight();
    // The codes are sums: 1 top, 2 bottom, 4 left, 8 right. The corner at 2, 2 is thus 4 + 1 = 5
    // and the one at 199, 149 is 8 + 2 = 10. The title gives 15, and the inside 0.
    const struct {
        int32_t x, y;
        uint8_t code;
        uint8_t fixedCode;
    } cases[] = {
        { 2, 2, 5, 0 },
        { 199, 2, 9, 0 },
        { 2, 149, 6, 0 },
        { 199, 149, 10, 0 },
        { 100, 2, 1, 0 },
        { 100, 149, 2, 0 },
        { 2, 75, 4, 0 },
        { 199, 75, 8, 0 },
        { 100, 75, 0, 0 },
        { b, b, 15, 15 },
        { 200 - b, b + th - 1, 15, 15 },
        { 100, b + th, 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(child->hitTest(c.x, c.y), c.code) << c.x << ", " << c.y;
        EXPECT_EQ(fixed->hitTest(c.x, c.y), c.fixedCode) << "not resizable: " << c.x << ", " << c.y;
    }
    FXMDIChild* inPlace = mdi.add(0, 0, 200, 150, u"Doc", all_buttons | FXMDIChild::MDI_MAXIMIZE_IN_PLACE);
    // A child that fills the client cannot be dragged or resized, so the same point that was title
    // before now gives 0.
    inPlace->maximize(false);
    EXPECT_EQ(inPlace->hitTest(b, b), 0);
}

TEST(MDIChildClassic, LaysOutItsButtonsByState)
{
    unshown_client mdi;
    FXMDIChild* child = mdi.add(0, 0, 300, 200);
    // Made after the child's own five buttons, so it takes the last index and the buttons keep 0
    // to 4.
    auto* content = new FXComposite(child, 0, 0, 0, 10, 10);
    child->layout();
    // The child makes its buttons in this order, and the index is the way to reach them here. A
    // button added in between would shift the ones after it.
    FXWindow* window = child->childAtIndex(0);
    FXWindow* minimise = child->childAtIndex(1);
    FXWindow* restore = child->childAtIndex(2);
    FXWindow* maximise = child->childAtIndex(3);
    FXWindow* close = child->childAtIndex(4);
    ASSERT_TRUE(close->isInstanceOf<FXMDIDeleteButton>());
    EXPECT_TRUE(window->isInstanceOf<FXMDIWindowButton>());
    EXPECT_EQ(close->messageId(), FXMDIClient::CMD_MDI_CLOSE);
    EXPECT_EQ(window->messageId(), FXMDIClient::CMD_MDI_WINDOW);
    const int32_t b = child->getBorder();
    const int32_t th = child->titleHeight();
    const int32_t bw = close->preferredWidth();
    // The buttons are set from the right edge inwards: 2 pixels from the border to the first, then
    // 3 between two of them. The window button is set from the left.
    EXPECT_EQ(close->x(), 300 - b - bw - 2);
    EXPECT_EQ(maximise->x(), close->x() - bw - 3);
    EXPECT_EQ(minimise->x(), maximise->x() - bw - 3);
    EXPECT_EQ(window->x(), b + 2);
    EXPECT_TRUE(close->isShown() && maximise->isShown() && minimise->isShown() && window->isShown());
    EXPECT_FALSE(restore->isShown());
    // The classic layout leaves a border on each side of the title and around the content, so the
    // height loses the title and two borders.
    EXPECT_EQ(geometryOf(content), (FXMDIChild::geometry { b, th + b, 300 - 2 * b, 200 - th - 2 * b }));

    child->minimize(false);
    child->layout();
    // Restore takes the place of minimise, so three buttons are shown beside the window button in
    // this state too. That is the 3 in the preferred width below.
    EXPECT_TRUE(restore->isShown());
    EXPECT_FALSE(minimise->isShown());
    EXPECT_FALSE(content->isShown());
    EXPECT_EQ(child->preferredWidth(), window->preferredWidth() + 3 * bw + 2 * b + 138);

    child->maximize(false);
    child->layout();
    // The content takes the whole of the child, which is now as large as the client's 300 by 300,
    // with neither a title nor a border.
    EXPECT_EQ(geometryOf(content), (FXMDIChild::geometry { 0, 0, 300, 300 }));
    for (FXWindow* button : { window, minimise, restore, maximise, close })
        EXPECT_FALSE(button->isShown()) << "maximised: the buttons are the client's";
}

// On a deep screen the bitmap theme lays the child out: the buttons of the
// state from the right edge (2 further in without a frame), the window button
// beside the left edge, and the content by the state.
TEST(MDIChildThemed, TheThemePlacesTheButtonsAndTheContentByState)
{
    FXTheme* theme = application->theme();
    // The plain theme answers none of the questions asked below, so there is nothing to compare
    // with.
    if (!dynamic_cast<FXThemeXP*>(theme))
        GTEST_SKIP() << "the plain theme leaves the layout to the child";
    // The values are the indexes of the five buttons in the child, so the order has to stay that
    // in which the child makes them.
    enum { window_button, minimise, restore, maximise, close };
    // The thick frame is what the theme's border depends on: 5 with it and 0 without, as the rows
    // expect.
    const uint32_t framed = all_buttons | FXMDIChild::MDI_THICK_FRAME;
    // The three functions bring a child into its state. They are kept in the row, as the state has
    // to be set after the window was created.
    const auto none = [](FXMDIChild*) {};
    const auto minimised = [](FXMDIChild* child) { child->minimize(false); };
    const auto maximised = [](FXMDIChild* child) { child->maximize(false); };
    // The buttons are listed from the right edge inwards. The maximised row has none, since the
    // client shows them then, and the window button of the child maximised in place is left out of
    // the check.
    const struct {
        const char* what;
        uint32_t options;
        std::function<void(FXMDIChild*)> state;
        int32_t border;
        std::vector<int> fromTheRight;
        int windowButton;  // 1 shown beside the left edge, 0 hidden, -1 not looked at
        bool contentShown;
    } rows[] = {
        { "normal", framed, none, 5, { close, maximise, minimise }, 1, true },
        { "normal without a frame", all_buttons, none, 0, { close, maximise, minimise }, 1, true },
        { "minimised", framed, minimised, 5, { close, maximise, restore }, 1, false },
        { "maximised", framed, maximised, 5, {}, 0, true },
        { "maximised in place", all_buttons | FXMDIChild::MDI_MAXIMIZE_IN_PLACE, maximised, 0,
            { close, restore, minimise }, -1, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        unshown_client mdi;
        FXMDIChild* child = mdi.add(0, 0, 300, 200, u"Doc", row.options);
        auto* content = new FXComposite(child, 0, 0, 0, 10, 10);
        // The child takes the theme's border as it is created.
        mdi.client.create();
        // Follows creation on purpose: before it the child still has its classic border, and the
        // places worked out from that would not be the theme's.
        row.state(child);
        child->layout();
        // The border starts at -1 because 0 is a real answer of the theme and has to be told from
        // no answer.
        int32_t border = -1, title = 0, buttonWidth = 0, buttonHeight = 0;
        auto* closeButton = static_cast<FXButton*>(child->childAtIndex(close));
        ASSERT_TRUE(theme->getMDIBorderWidth(child, border));
        ASSERT_TRUE(theme->getMDITitleHeight(child, title));
        ASSERT_TRUE(theme->getMDIButtonWidth(closeButton, buttonWidth));
        ASSERT_TRUE(theme->getMDIButtonHeight(closeButton, buttonHeight));
        EXPECT_EQ(border, row.border);
        // The left edge of the outermost button. For a framed child 300 wide it is 300 - 5 less
        // the button's width; without a frame the 2 pixels keep it off the edge.
        int32_t x = child->width() - border - buttonWidth - (border == 0 ? 2 : 0);
        for (int index : row.fromTheRight) {
            const FXWindow* button = child->childAtIndex(index);
            EXPECT_EQ(button->x(), x) << index;
            EXPECT_EQ(button->y(), (title - buttonHeight) / 2) << index;
            EXPECT_TRUE(button->isShown()) << index;
            // On to the next button: its own width and a gap of 3.
            x -= buttonWidth + 3;
        }
        FXWindow* windowButton = child->childAtIndex(window_button);
        // A value of -1 leaves the button unchecked.
        if (row.windowButton >= 0) {
            EXPECT_EQ(windowButton->isShown(), row.windowButton == 1);
        }
        if (row.windowButton == 1) {
            EXPECT_EQ(windowButton->x(), border + 5);
            EXPECT_EQ(windowButton->y(), (title - windowButton->height()) / 2);
        }
        EXPECT_EQ(content->isShown(), row.contentShown);
        // In place, the title strip stays and the content gets the full width below it. Maximised,
        // it gets everything. Otherwise a framed child of 300 by 200 leaves 5, title, 290 and 200
        // - title - 5: the title already includes the upper border.
        const FXMDIChild::geometry expected = row.options & FXMDIChild::MDI_MAXIMIZE_IN_PLACE
            ? FXMDIChild::geometry { 0, title, child->width(), child->height() - title }
            : child->isMaximized()
            ? FXMDIChild::geometry { 0, 0, child->width(), child->height() }
            : FXMDIChild::geometry { border, title, child->width() - 2 * border, child->height() - title - border };
        // A minimised child hides its content and need not place it, so the rectangle worked out
        // above is not compared in that case.
        if (row.contentShown) {
            EXPECT_EQ(geometryOf(content), expected);
        }
    }
}

TEST(MDIChild, MadeByNameItLaysOutAndDeletesSafely)
{
    // Without a client there is no list to link into, and without arguments there is no content.
    // Layout and destructor have to get along with both missing.
    std::unique_ptr<FXObject> made(FXClassRecord::instantiate(&FXMDIChild::staticClassRecord));
    auto* child = static_cast<FXMDIChild*>(made.get());
    child->layout();
    EXPECT_EQ(child->contentWindow(), nullptr);
    EXPECT_EQ(child->getNext(), nullptr);
    EXPECT_EQ(child->getIcon(), nullptr);
}

TEST(MDIClient, SavedAndLoadedIntoOnesMadeByName)
{
    unshown_client mdi;
    // Differs from the default, so that finding 31 in the copy shows it was stored. The other step
    // is left alone and must come back as 24.
    mdi.client.setCascadeX(31);
    FXMDIChild* first = mdi.add(10, 20, 150, 100, u"First");
    // Goes through another state and back, so the stored normal geometry is saved and not just the
    // one given at creation.
    first->minimize(false);
    first->restore(false);
    mdi.add(30, 40, 150, 100, u"Second");
    mdi.client.setActiveChild(first, false);
    // The client is the one object saved by hand. Its children, their order and the active one
    // have to be reached from it.
    const std::vector<uint8_t> bytes
        = saved_bytes([&](FXStream& out) { out.saveObject(&mdi.client); }, application);
    FXMemoryStream in(application);
    // Opened on the bytes saved above, which stay alive until the loading is done.
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(loaded, nullptr);
    // The loading made new objects, and this pointer owns them: the children go with the client at
    // the end of the test.
    std::unique_ptr<FXMDIClient> copy(static_cast<FXMDIClient*>(loaded));
    EXPECT_EQ(copy->getCascadeX(), 31);
    EXPECT_EQ(copy->getCascadeY(), 24);
    ASSERT_NE(copy->getFirst(), nullptr);
    // The active child must be the copy's own first one. A pointer to the original would pass a
    // check for null but not this comparison.
    EXPECT_EQ(copy->getActiveChild(), copy->getFirst());
    EXPECT_EQ(copy->getFirst()->getTitle(), FXWString(u"First"));
    EXPECT_EQ(copy->getFirst()->normalGeometry(), (FXMDIChild::geometry { 10, 20, 150, 100 }));
    EXPECT_EQ(copy->getLast()->getTitle(), FXWString(u"Second"));
    EXPECT_EQ(copy->getFirst()->getNext(), copy->getLast()) << "linked again";
    EXPECT_EQ(copy->getLast()->getPrev(), copy->getFirst());
    EXPECT_NE(copy->horizontalScrollbar(), nullptr);
    EXPECT_TRUE(copy->getFirst()->contentWindow() == nullptr);
}

namespace {

// Presses the left button at a point of the window, moves by (dx, dy) in
// steps, and leaves the button held.
void pressAndMove(const FXWindow* window, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // Each step is pumped before the next one is sent. Windows joins mouse moves that are still
    // waiting, and the drag would then be seen as a single jump or begin at the wrong point.
    real_input::moveInto(window, x, y);
    pumpIdle();
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    pumpIdle();
    for (int step = 1; step <= 4; ++step) {
        // Multiplies before dividing, so a distance of 60 gives 15, 30, 45, 60 and a distance of 1
        // gives 0, 0, 0, 1. The last step always lands on the full distance. A drag moves just an
        // outline, so the coordinates stay relative to the same place.
        real_input::moveInto(window, x + dx * step / 4, y + dy * step / 4);
        pumpIdle();
    }
}

// The second half of a drag. It is separate so that a test can look at the outline, or move on,
// while the button is still held.
void release()
{
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    pumpIdle();
}

} // namespace

TEST(MDIChildOnScreen, AClickActivatesAndTheCursorFollowsTheZone)
{
    screen_window& screen = onScreen();
    real_input::focus(*application, &screen.top);
    // In the title strip and clear of the buttons, so the click can do nothing but activate the
    // child.
    real_input::moveInto(screen.inPlace, 60, 12);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return screen.client->getActiveChild() == screen.inPlace; }));
    EXPECT_TRUE(screen.inPlace->isActive());
    FXMDIChild& child = *screen.resizable;
    // The child is 200 by 120, so 118 and 198 lie in the lower and right edge. The last point is
    // in the title, where the pointer is the plain arrow again.
    const struct {
        int32_t x, y;
        FXApp::stock_cursor cursor;
    } cases[] = {
        { 2, 60, FXApp::dragHCursor },
        { 100, 118, FXApp::dragVCursor },
        { 2, 2, FXApp::dragTLCursor },
        { 198, 2, FXApp::dragTRCursor },
        { 100, 12, FXApp::arrowCursor },
    };
    for (const auto& c : cases) {
        real_input::moveInto(&child, c.x, c.y);
        // The cursor changes when the move is handled and not when it is sent, so the check waits
        // for it. What is compared is the cursor the child has chosen for itself.
        EXPECT_TRUE(pumpUntil([&] { return child.defaultCursor() == application->stockCursor(c.cursor); }))
            << c.x << ", " << c.y;
    }
}

TEST(MDIChildOnScreen, ATitleDragMovesPastTheDeltaWithAnOutline)
{
    screen_window& screen = onScreen();
    FXMDIChild& child = *screen.resizable;
    real_input::focus(*application, &screen.top);
    // One pixel each way counts as a shaky click. If it started a drag, clicking a title would
    // shift the window.
    pressAndMove(&child, 60, 12, 1, 1);
    release();
    pumpIdle();
    EXPECT_EQ(child.x(), 10) << "inside the drag delta: no move";
    EXPECT_EQ(child.y(), 10);

    const FXColor back = screen.client->backColor();
    // The outline now starts at 10 + 60 = 70 and 10 + 100 = 110, so its lower edge is near 230.
    // That is well below the child, which has not moved and ends at 130: the point read is client
    // background.
    pressAndMove(&child, 60, 12, 60, 100);
    {
        // The outline's bottom edge, on the client's background.
        Pixels pixels(screen.client);
        EXPECT_TRUE(pumpUntil([&] { return pixels.is(150, 110 + 120 - 3, 0); })) << "black: the back colour XOR itself";
    }
    // 20 pixels further down, so the row read before now lies inside the outline. Drawing with XOR
    // a second time brings the background back.
    real_input::moveInto(&child, 60 + 60, 12 + 120);
    pumpIdle();
    {
        Pixels pixels(screen.client);
        EXPECT_TRUE(pumpUntil([&] { return pixels.is(150, 110 + 120 - 3, back); })) << "the old outline erased";
    }
    release();
    // The child itself moves at the release, by the whole distance from the point of the press: 10
    // + 60 and 10 + 120.
    EXPECT_TRUE(pumpUntil([&] { return child.x() == 70 && child.y() == 130; })) << child.x() << ", " << child.y();
    EXPECT_EQ(child.width(), 200);
    EXPECT_EQ(child.height(), 120);
    // Other tests use the same child and expect it at its first place, so it is put back.
    child.position(10, 10, 200, 120);
    pumpIdle();
}

TEST(MDIChildOnScreen, EdgeDragsStopAtTheSmallestSize)
{
    screen_window& screen = onScreen();
    FXMDIChild& child = *screen.resizable;
    real_input::focus(*application, &screen.top);
    // To exactly the smallest width, then past it: the outline stays.
    pressAndMove(&child, 2, 60, 120, 0);
    // Far beyond the limit. The width must stay at the smallest one and not shrink further or turn
    // over.
    real_input::moveInto(&child, 160, 60);
    pumpIdle();
    release();
    EXPECT_TRUE(pumpUntil([&] { return child.width() == FXMDIChild::min_drag_width; })) << child.width();
    // The left edge was dragged, so the child's x has to move with the width: 10 + 200 = 210 is
    // the edge that holds still.
    EXPECT_EQ(child.x() + child.width(), 210) << "the right edge stays";
    // The child is narrow by now, so x 40 is near the middle of its lower edge, away from the
    // corners, which would change the width as well.
    pressAndMove(&child, 40, child.height() - 2, 0, -90);
    real_input::moveInto(&child, 40, 10);
    pumpIdle();
    release();
    EXPECT_TRUE(pumpUntil([&] { return child.height() == FXMDIChild::min_drag_height; })) << child.height();
    // The lower edge was dragged, and this time the position must not change.
    EXPECT_EQ(child.y(), 10);
    child.position(10, 10, 200, 120);
    pumpIdle();
}

TEST(MDIChildOnScreen, ADoubleClickMaximisesAndRestoresExactly)
{
    screen_window& screen = onScreen();
    FXMDIChild& child = *screen.inPlace;
    real_input::focus(*application, &screen.top);
    real_input::moveInto(&child, 60, 12);
    pumpIdle();
    // The two clicks follow each other without any waiting between them, so they fall within the
    // system's double-click time.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return child.isAltMaximized(); }));
    EXPECT_EQ(child.x(), 0);
    EXPECT_EQ(child.width(), screen.client->width());
    // The child has moved to the client's corner, so the same point of its title is now somewhere
    // else on the screen and the pointer has to be brought there again.
    real_input::moveInto(&child, 60, 12);
    pumpIdle();
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return !child.isMaximized(true); }));
    // The geometry from its creation, to the pixel. The tests that share this window rely on
    // finding it there.
    EXPECT_EQ(geometryOf(&child), (FXMDIChild::geometry { 220, 10, 150, 120 }));
}

TEST(MDIChild, ShortensALongTitleToItsRoom)
{
    // Every character 7 pixels wide, as a fixed font measures.
    const FXTextMeasure measure = [](const char16_t*, int32_t length) { return 7 * length; };
    const FXWString hundred(std::u16string(100, u'x').c_str());
    // The dots take 3 * 7 = 21. In a room of 100 that leaves 79, enough for 11 characters, and 14
    // * 7 = 98 fits. One character with the dots needs 28, so with 27 the dots are dropped and the
    // one character stays.
    const struct {
        const char* what;
        const FXWString title;
        int32_t room;
        FXWString shown;
    } cases[] = {
        { "fits whole", u"Title", 35, u"Title" },
        { "100 characters: a start and the dots", hundred, 100, FXWString(std::u16string(11, u'x').c_str()) + u"..." },
        { "no room for one and the dots: one character", u"Title", 27, u"T" },
        { "exactly one and the dots", u"Title", 28, u"T..." },
        { "empty", u"", 0, u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxmdititletext(c.title, c.room, measure), c.shown) << c.what;
}

TEST(MDIChildOnScreen, DrawsItsClassicFrameAndTitleStrip)
{
    screen_window& screen = onScreen();
    FXMDIChild& child = *screen.resizable;
    // Makes the other child active, whatever the tests before left behind, because the title strip
    // is compared in its inactive colour.
    screen.client->setActiveChild(screen.inPlace, false);
    pumpIdle();
    Pixels pixels(&child);
    const int32_t w = child.width();
    const int32_t h = child.height();
    EXPECT_TRUE(pixels.is(0, 0, base));
    EXPECT_TRUE(pixels.is(1, 1, hilite));
    // The lower and right sides have two lines, shadow inside and border outside. Each outer line
    // is read one pixel away from the corner.
    EXPECT_TRUE(pixels.is(w - 2, h - 2, shadow));
    EXPECT_TRUE(pixels.is(w - 1, h - 2, border));
    EXPECT_TRUE(pixels.is(w - 2, h - 1, border));
    EXPECT_TRUE(pixels.is(6, 6, shadow)) << "an inactive child's title strip";
    EXPECT_TRUE(pixels.is(2, h / 2, base));
    Pixels client(screen.client);
    // A point 60 from the right and 40 from the bottom, below both children at their usual places,
    // so it is the client's own background.
    EXPECT_TRUE(client.is(screen.client->width() - 60, screen.client->height() - 40, screen.client->backColor()))
        << "the plain theme leaves the root client its back colour";
}

TEST(MDIChildOnScreen, ItsWindowButtonPostsTheWindowMenu)
{
    screen_window& screen = onScreen();
    FXMDIWindowButton* button = screen.resizable->windowButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(screen.resizable->getWindowMenu(), screen.childMenu);
    // Where the button lies is settled once it is visible; moving the pointer to it earlier could
    // miss it.
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(native(button)); }));
    real_input::focus(*application, &screen.top);
    real_input::moveInto(button, button->width() / 2, button->height() / 2);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return button->isPosted() && IsWindowVisible(native(screen.childMenu)); }));
    // The pointer is still on the button, so this second click takes the menu away without
    // choosing an entry.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !button->isPosted(); }));
    pumpIdle();
    EXPECT_FALSE(IsWindowVisible(native(screen.childMenu)));

    // A quick click, its move onto an entry in the same batch of input,
    // runs the entry.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // The menu has to be on the screen before the entry's position can be aimed at.
    ASSERT_TRUE(pumpUntil([&] { return button->isPosted() && IsWindowVisible(native(screen.childMenu)); }));
    pumpIdle();
    FXMenuCommand* entry = screen.restoreEntry;
    // Move, press and release are sent together, so the menu sees the press before it could react
    // to the move alone. The entry must still be the one that is run.
    real_input::clickAtOnce(entry, entry->width() / 2, entry->height() / 2);
    EXPECT_TRUE(pumpUntil([&] { return !screen.menuTarget.ofType(MSG_COMMAND).empty(); }));
    pumpIdle();
    const std::vector<recorded_message> commands = screen.menuTarget.ofType(MSG_COMMAND);
    // Exactly one: the press and the release together must not run the entry twice.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id(), uint32_t(FXMDIClient::CMD_MDI_RESTORE));
    EXPECT_FALSE(button->isPosted());
    EXPECT_FALSE(IsWindowVisible(native(screen.childMenu)));
    // After a command was chosen the mouse has to be free as well, not just after closing the menu
    // by its button.
    EXPECT_EQ(GetCapture(), nullptr);
}

namespace {

// Sets the application's animation speed through its own stream form,
// which holds it second, after the click speed.
void setAnimationSpeed(uint32_t milliseconds)
{
    std::vector<uint8_t> bytes = saved_bytes([](FXStream& out) { application->save(out); });
    // Two fields of 4 bytes have to be there before the second is overwritten. In a helper, ASSERT
    // leaves just this function and the calling test goes on.
    ASSERT_GE(bytes.size(), 8u);
    // Bytes 4 to 7 are replaced in the machine's own byte order; the click speed before them and
    // all that follows keep the values just saved. The comparison after the loading shows whether
    // the place was right.
    std::memcpy(bytes.data() + 4, &milliseconds, sizeof milliseconds);
    FXMemoryStream in;
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    application->load(in);
    ASSERT_EQ(application->animSpeed(), milliseconds);
}

} // namespace

TEST(MDIChildOnScreen, AnimatedStateChangesLeaveTheClientAsBefore)
{
    screen_window& screen = onScreen();
    FXMDIChild& child = *screen.resizable;
    const FXColor back = screen.client->backColor();
    // 30 pixels in from the lower right corner, which no child covers at its usual place but which
    // the boxes of a child growing to the client's size come near.
    const int32_t x = screen.client->width() - 30;
    const int32_t y = screen.client->height() - 30;
    setAnimationSpeed(2);
    // Sent as a command, the way a button does it. The animation runs inside the call, so the
    // state can be checked on the next line.
    child.handleMessage(nullptr, selector(MSG_COMMAND, FXMDIClient::CMD_MDI_MAXIMIZE), nullptr);
    EXPECT_TRUE(child.isMaximized());
    child.handleMessage(nullptr, selector(MSG_COMMAND, FXMDIClient::CMD_MDI_RESTORE), nullptr);
    // Back to 0 before the checks, since the application is shared and later tests expect changes
    // to happen at once.
    setAnimationSpeed(0);
    EXPECT_FALSE(child.isMaximized());
    EXPECT_EQ(geometryOf(&child), (FXMDIChild::geometry { 10, 10, 200, 120 }));
    pumpIdle();
    Pixels pixels(screen.client);
    EXPECT_TRUE(pixels.is(x, y, back)) << "every animated box erased";
    // Three pixels to the right of the child, at x 213, in the gap before the other child at 220.
    // A box left over from the restoring would show here.
    EXPECT_TRUE(pixels.is(child.x() + child.width() + 3, 60, back));
}
