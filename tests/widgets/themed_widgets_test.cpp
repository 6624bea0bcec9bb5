#include "foundation/FXEventRecord.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/real_input.h"
#include "widgets/FXButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXMDIClient.h"
#include "widgets/FXMDIWindowButton.h"
#include "widgets/FXRootMDIClient.h"
#include "widgets/mdi_title_buttons.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXHeader.h"
#include "widgets/FXProgressBar.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXIcon.h"
#include "windowing/FXPNGImage.h"
#include "windowing/FXRegion.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"
#include "windowing/theme_pictures.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

// The bitmap theme drawing real widgets on the harness's 24-bit screen. The
// colours expected are read from the decoded pictures, at the frame the
// widget's state selects and the place the theme's geometry puts it.

namespace {

FXApp& application()
{
    static FXApp* app = [] {
        // A logo of the theme's own pictures, so that its place shows: the
        // close button's faces, 21 pixels wide.
        FXThemeXP::setLogoPicture(mdiClosePicture.data(), mdiClosePicture.size());
        auto* made = new FXApp(u"themed_widgets_test", u"tests");
        made->initDisplay();
        made->create();
        return made;
    }();
    return *app;
}

FXThemeXP& theme()
{
    return *static_cast<FXThemeXP*>(application().theme());
}

// A picture's pixels, decoded from its compiled bytes.
std::unique_ptr<FXImage> decoded(std::span<const unsigned char> bytes, bool bmp = false)
{
    if (bmp)
        return std::make_unique<FXBMPImage>(&application(), bytes.data(), bytes.size(), IMG_ALPHA);
    return std::make_unique<FXPNGImage>(&application(), bytes.data(), bytes.size(), IMG_ALPHA);
}

COLORREF pictureAt(const FXImage& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.pixels() + (size_t(y) * picture.width() + x) * 4;
    return RGB(p[0], p[1], p[2]);
}

COLORREF screenAt(FXWindow* window, int32_t x, int32_t y)
{
    HWND handle = static_cast<HWND>(window->handle());
    HDC dc = GetDC(handle);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(handle, dc);
    return colour;
}

// Repaints the window now, through its own paint handler and the theme.
void repaint(FXWindow* window)
{
    RedrawWindow(static_cast<HWND>(window->handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool pendingRepaint(FXWindow* window)
{
    return GetUpdateRect(static_cast<HWND>(window->handle()), nullptr, FALSE);
}

// A paint event over the whole window, for calling a hook directly.
FXEventRecord paintOf(FXWindow* window)
{
    FXEventRecord event;
    event.rectangle.x = 0;
    event.rectangle.y = 0;
    event.rectangle.width = int16_t(window->width());
    event.rectangle.height = int16_t(window->height());
    return event;
}

// Whether every window of the tree that is meant to be shown is on the
// screen: the update walk shows them one at a time, a turn each.
bool allOnScreen(const FXWindow* window)
{
    if (window->isShown() && !IsWindowVisible(static_cast<HWND>(window->handle())))
        return false;
    for (const FXWindow* child = window->firstChild(); child; child = child->nextSibling())
        if (!allOnScreen(child))
            return false;
    return true;
}

// A step of a test in the loop: false while what it waits for has not come
// yet, and then it is tried again at the next tick.
using loop_step = std::function<bool()>;

class ThemedWidgets : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        application();
    }

    // Shows the top window at the screen's top left, the pointer away from
    // it, and, once its windows are on the screen, runs the steps in its
    // loop, each once the one before is done, so that the loop handles what
    // a step caused before the next one looks. A step that waits is given up
    // after about five seconds, and fails: what it was to look at never
    // came. The watched window is looked at only until the first step: a
    // step may close it, and a closed window may be freed.
    void runShown(FXTopWindow& top, FXWindow* watched, std::vector<loop_step> steps)
    {
        SetCursorPos(1000, 740);
        top.create();
        top.show(PLACE_KEEP);
        bool started = false;
        size_t next = 0;
        int tries = 0;
        int waits = 0;
        fxloopuntil(application(), &top, [&] {
            started = started || (IsWindowVisible(static_cast<HWND>(watched->handle())) && allOnScreen(&top))
                || ++tries >= 100;
            if (!started)
                return false;
            const bool done = steps[next]();
            if (!done && ++waits > 50)
                ADD_FAILURE() << "step " << next + 1 << " waited in vain";
            if (done || waits > 50) {
                ++next;
                waits = 0;
            }
            return next == steps.size();
        }, 120000, 100);
    }
};

TEST_F(ThemedWidgets, WidgetsOfAllKindsShowTheirStatesFrames)
{
    FXTopWindow top(&application(), u"Themed", nullptr, nullptr, 0, 0, 0, 360, 420, 8, 8, 8, 8, 8, 8);
    const uint32_t fixed = HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT;
    auto* down = new FXScrollbar(&top, nullptr, 0, HINT_SIDE_RIGHT | fixed, 0, 0, 17, 120);
    auto* button = new FXButton(&top, u"OK", nullptr, nullptr, 0, BORDER_RAISED | fixed, 0, 0, 80, 30, 4, 4, 2, 2);
    auto* primary = new FXButton(&top, u"Next", nullptr, nullptr, 0, BUTTON_PRIMARY | BORDER_RAISED | fixed, 0, 0,
        80, 30, 4, 4, 2, 2);
    auto* bar = new FXProgressBar(&top, nullptr, 0, BORDER_SUNKEN | fixed, 0, 0, 120, 20, 0, 0, 0, 0);
    auto* narrow = new FXProgressBar(&top, nullptr, 0, BORDER_SUNKEN | fixed, 0, 0, 20, 20, 0, 0, 0, 0);
    auto* upright = new FXProgressBar(&top, nullptr, 0, PROGRESS_VERTICAL | BORDER_SUNKEN | fixed, 0, 0, 20, 60, 0,
        0, 0, 0);
    auto* box = new FXCheckButton(&top, u"Check", nullptr, 0, LABEL_ICON_BEFORE, 0, 0, 0, 0, 1, 1, 1, 1);
    auto* radio = new FXRadioButton(&top, u"Radio", nullptr, 0, LABEL_ICON_BEFORE, 0, 0, 0, 0, 1, 1, 1, 1);
    auto* across = new FXScrollbar(&top, nullptr, 0, BAR_HORIZONTAL | fixed, 0, 0, 200, 17);
    auto* shortBar = new FXScrollbar(&top, nullptr, 0, BAR_HORIZONTAL | fixed, 0, 0, 20, 17);

    auto face = decoded(buttonFacePicture, true);
    auto track = decoded(progressTrackPicture);
    auto segment = decoded(progressSegmentPicture);
    auto arrowFace = decoded(arrowFacePicture);
    auto troughs = decoded(horizontalTroughPicture);
    auto thumb = decoded(horizontalThumbPicture);
    auto grip = decoded(verticalGripPicture);
    auto checkFrames = decoded(checkIndicatorPicture, true);
    auto radioFrames = decoded(radioIndicatorPicture, true);

    const auto expectButton = [&](FXButton* b, int32_t state, const char* what) {
        repaint(b);
        EXPECT_EQ(screenAt(b, 12, 13), pictureAt(*face, 10, state * 23 + 11)) << what;
        EXPECT_EQ(screenAt(b, 1, 15), pictureAt(*face, 1, state * 23 + 11)) << what;
    };
    // The horizontal scroll bar drawn through the hook with the pressed
    // parts, and the state each part shows.
    const auto expectAcross = [&](int32_t pressed, int32_t start, int32_t end, int32_t before, int32_t after,
                                  int32_t thumbState, const char* what) {
        const int32_t pos = across->thumbPosition();
        FXEventRecord paint = paintOf(across);
        EXPECT_TRUE(theme().drawScrollbar(across, &paint, pressed, across->thumbSize(), pos));
        EXPECT_EQ(screenAt(across, 1, 8), pictureAt(*arrowFace, 1, start * 17 + 8)) << what;
        EXPECT_EQ(screenAt(across, 200 - 17 + 1, 8), pictureAt(*arrowFace, 1, end * 17 + 8)) << what;
        if (pos > 17) {
            EXPECT_EQ(screenAt(across, 17, 8), pictureAt(*troughs, 8, before * 17 + 8)) << what;
        }
        EXPECT_EQ(screenAt(across, 200 - 18, 8), pictureAt(*troughs, 8, after * 17 + 9)) << what;
        EXPECT_EQ(screenAt(across, pos + 3, 8), pictureAt(*thumb, 3, thumbState * 15 + 7)) << what;
    };
    // The pointer's place on the screen, inside the window at (x, y).
    const auto screenPoint = [](FXWindow* window, int32_t x, int32_t y) {
        POINT point { x, y };
        ClientToScreen(static_cast<HWND>(window->handle()), &point);
        return point;
    };
    runShown(top, down, { [&] {
        // Buttons: the middle of the face and its band one pixel inside the
        // border (where the hot and default frames have their ring).
        application().setActiveShell(nullptr);
        expectButton(button, 0, "normal");
        expectButton(primary, 0, "primary in an inactive shell");
        button->setState(FXButton::STATE_DOWN);
        expectButton(button, 2, "pressed");
        button->setState(FXButton::STATE_UP);
        button->disable();
        expectButton(button, 3, "disabled");
        button->enable();
        application().setActiveShell(&top);
        expectButton(primary, 4, "primary without a focus");
        application().setActiveShell(nullptr);

        // Progress: 120 wide, 11 segments over 112 pixels from x 4; the probe
        // is each segment's middle column on the middle row.
        const auto segmentShown = [&](FXProgressBar* b, int32_t i, int32_t length, int32_t count) {
            const int32_t x = 4 + i * length / count + 5;
            return screenAt(b, x, 10) == pictureAt(*segment, 5, 6);
        };
        const COLORREF trackMiddle = pictureAt(*track, 4, 9);
        repaint(bar);
        EXPECT_EQ(screenAt(bar, 60, 10), trackMiddle);
        bar->setProgress(50);
        repaint(bar);
        EXPECT_TRUE(segmentShown(bar, 4, 112, 11));
        EXPECT_FALSE(segmentShown(bar, 5, 112, 11));
        bar->setProgress(51);
        EXPECT_FALSE(pendingRepaint(bar)) << "a change within a segment";
        bar->setProgress(100);
        EXPECT_TRUE(pendingRepaint(bar));
        UpdateWindow(static_cast<HWND>(bar->handle()));
        EXPECT_TRUE(segmentShown(bar, 10, 112, 11));
        bar->setProgress(0);
        EXPECT_TRUE(pendingRepaint(bar)) << "a fall to 0";
        UpdateWindow(static_cast<HWND>(bar->handle()));
        EXPECT_EQ(screenAt(bar, 4 + 5, 10), trackMiddle);
        EXPECT_EQ(screenAt(bar, 4 + 10 * 112 / 11 + 5, 10), trackMiddle);
        bar->setTotal(0);
        repaint(bar);
        EXPECT_EQ(screenAt(bar, 9, 10), trackMiddle) << "a total of 0";
        // 20 wide: one segment, filled at 100 of 100 only.
        narrow->setProgress(50);
        repaint(narrow);
        EXPECT_FALSE(segmentShown(narrow, 0, 12, 1));
        narrow->setProgress(100);
        UpdateWindow(static_cast<HWND>(narrow->handle()));
        EXPECT_TRUE(segmentShown(narrow, 0, 12, 1));
        FXEventRecord uprightPaint = paintOf(upright);
        EXPECT_FALSE(theme().drawProgressBar(upright, &uprightPaint));

        // Scroll bars, through the hook with each pressed part: the start
        // and end arrow faces beside their glyphs, the troughs and the thumb.
        EXPECT_LT(across->thumbSize(), 200 - 2 * 17);
        expectAcross(0, 0, 0, 0, 0, 0, "nothing pressed");
        expectAcross(FXScrollbar::PART_DEC_ARROW, 2, 0, 0, 0, 0, "start arrow");
        expectAcross(FXScrollbar::PART_INC_ARROW, 0, 2, 0, 0, 0, "end arrow");
        expectAcross(FXScrollbar::PART_TROUGH_AFTER, 0, 0, 0, 2, 0, "trough after");
        expectAcross(FXScrollbar::PART_THUMB, 0, 0, 0, 0, 2, "thumb");
        expectAcross(FXScrollbar::PART_THUMB_FINE, 0, 0, 0, 0, 0, "fine drag");
        across->disable();
        expectAcross(0, 3, 3, 3, 3, 3, "disabled");
        across->enable();
        // Shorter than two arrows: each arrow takes half.
        FXEventRecord shortPaint = paintOf(shortBar);
        EXPECT_TRUE(theme().drawScrollbar(shortBar, &shortPaint, 0, 4, 8));
        EXPECT_EQ(screenAt(shortBar, 1, 8), pictureAt(*arrowFace, 1, 8));
        // A 12-pixel thumb shows the first 6 rows of its state's grip.
        FXEventRecord downPaint = paintOf(down);
        for (int32_t pressed : { 0, int32_t(FXScrollbar::PART_THUMB) }) {
            const int32_t state = pressed ? 2 : 0;
            EXPECT_TRUE(theme().drawScrollbar(down, &downPaint, pressed, 12, 40));
            EXPECT_EQ(screenAt(down, 6, 43), pictureAt(*grip, 2, state * 8)) << state;
            EXPECT_EQ(screenAt(down, 6, 47), pictureAt(*grip, 2, state * 8 + 4)) << state;
        }
        // Check and radio indicators, placed as a 16 x 16 icon beside the
        // text: a pixel inside the face, and one of the mark, which only the
        // checked frames show.
        for (FXIndicatorLabel* indicator : { static_cast<FXIndicatorLabel*>(box), static_cast<FXIndicatorLabel*>(radio) }) {
            const FXImage& frames = indicator == box ? *checkFrames : *radioFrames;
            int32_t markX = -1, markY = -1;
            for (int32_t y = 0; y < 16 && markX < 0; ++y)
                for (int32_t x = 0; x < 16 && markX < 0; ++x)
                    if (pictureAt(frames, x, y) != pictureAt(frames, x, 64 + y) && frames.pixels()[(y * 16 + x) * 4 + 3] == 255
                        && frames.pixels()[((64 + y) * 16 + x) * 4 + 3] == 255)
                        markX = x, markY = y;
            EXPECT_GE(markX, 0);
            if (markX < 0)
                continue;
            int32_t tx, ix, ty, iy;
            indicator->horizontalPlacement(indicator->cachedTextWidth(), 16, tx, ix);
            indicator->verticalPlacement(indicator->cachedTextHeight(), 16, ty, iy);
            const struct {
                uint32_t check;
                bool enabled;
                int32_t frame;
            } cases[] = { { 0, true, 0 }, { 1, true, 4 }, { 0, false, 3 }, { 1, false, 7 } };
            for (const auto& c : cases) {
                indicator->setCheck(c.check);
                if (c.enabled)
                    indicator->enable();
                else
                    indicator->disable();
                repaint(indicator);
                EXPECT_EQ(screenAt(indicator, ix + 3, iy + 7), pictureAt(frames, 3, c.frame * 16 + 7)) << c.frame;
                EXPECT_EQ(screenAt(indicator, ix + markX, iy + markY), pictureAt(frames, markX, c.frame * 16 + markY))
                    << c.frame;
            }
            indicator->enable();
        }
        // Under the pointer, by its real motion, the button is hot.
        const POINT over = screenPoint(button, 40, 5);
        SetCursorPos(over.x, over.y);
        return true;
    }, [&] {
        if (!button->isUnderCursor())
            return false;
        expectButton(button, 1, "hot");
        SetCursorPos(1000, 740);
        return true;
    }, [&] {
        if (button->isUnderCursor())
            return false;
        expectButton(button, 0, "no longer hot");
        // Focused in the active shell, the pointer away, the button shows
        // the focused frame, though taking the focus set its hot flag; the
        // pointer over it makes it hot, and gone again, focused.
        application().setActiveShell(&top);
        button->setFocus();
        expectButton(button, 4, "just focused, the pointer away");
        expectButton(primary, 0, "primary beside a focus that takes Return");
        const POINT over = screenPoint(button, 40, 5);
        SetCursorPos(over.x, over.y);
        return true;
    }, [&] {
        if (!button->isUnderCursor())
            return false;
        expectButton(button, 1, "focused, under the pointer");
        SetCursorPos(1000, 740);
        return true;
    }, [&] {
        if (button->isUnderCursor())
            return false;
        expectButton(button, 4, "focused, the pointer gone");
        application().setActiveShell(nullptr);
        expectButton(button, 0, "focused in an inactive shell");
        // A scroll bar given the focus, the pointer away, is not hot; under
        // the pointer every part of it is.
        across->setFocus();
        expectAcross(0, 0, 0, 0, 0, 0, "focused, the pointer away");
        const POINT over = screenPoint(across, 100, 8);
        SetCursorPos(over.x, over.y);
        return true;
    }, [&] {
        if (!across->isUnderCursor())
            return false;
        expectAcross(0, 1, 1, 1, 1, 1, "under the pointer");
        SetCursorPos(1000, 740);
        return true;
    } });
    EXPECT_TRUE(reports.empty());
}

// A button whose command runs a modal loop for another window, clicked by
// real input in one batch that comes from the bare screen and goes back to
// it: the button shows its resting face while the other window is up and
// once the loop has ended, the pointer away all along.
TEST_F(ThemedWidgets, AButtonWhoseCommandRunsAModalLoopShowsNoHoverAwayFromThePointer)
{
    class ModalCommand : public FXObject {
    public:
        int handleMessage(FXObject*, FXSelector selector, void*) override
        {
            if (fxselectortype(selector) != MSG_COMMAND)
                return 0;
            ++runs;
            run();
            ended = true;
            return 1;
        }
        std::function<void()> run;
        int runs { 0 };
        bool ended { false };
    } command;
    FXTopWindow top(&application(), u"Modal", nullptr, nullptr, 0, 0, 0, 200, 100, 8, 8, 8, 8, 8, 8);
    auto* button = new FXButton(&top, u"Open", nullptr, &command, 0, BORDER_RAISED | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT,
        0, 0, 80, 30, 4, 4, 2, 2);
    auto face = decoded(buttonFacePicture, true);
    // The face of the frame, normal (0) or focused (4), not the hot one.
    const auto expectResting = [&](int32_t frame, const char* what) {
        EXPECT_TRUE(real_input::pumpUntil(application(), [&] { return !button->isUnderCursor(); }, 2000)) << what;
        repaint(button);
        EXPECT_EQ(screenAt(button, 12, 13), pictureAt(*face, 10, frame * 23 + 11)) << what;
        EXPECT_EQ(screenAt(button, 1, 15), pictureAt(*face, 1, frame * 23 + 11)) << what;
    };
    command.run = [&] {
        FXTopWindow other(&application(), u"Other", nullptr, nullptr, 0, 400, 300, 200, 100, 8, 8, 8, 8, 8, 8);
        other.create();
        other.show(PLACE_KEEP);
        EXPECT_TRUE(real_input::insideModalLoop(application(), &other, [&] {
            real_input::pumpIdle(application());
            expectResting(0, "while the other window is up");
        }));
    };
    runShown(top, button, { [&] {
        POINT cursor {};
        GetCursorPos(&cursor);
        const POINT over = real_input::screenPoint(button, 40, 15);
        INPUT click[] = { real_input::movement(over.x, over.y), real_input::buttonInput(MOUSEEVENTF_LEFTDOWN),
            real_input::buttonInput(MOUSEEVENTF_LEFTUP), real_input::movement(cursor.x, cursor.y) };
        SendInput(UINT(std::size(click)), click, sizeof click[0]);
        return true;
    }, [&] {
        if (!command.ended)
            return false;
        expectResting(4, "after the loop");
        return true;
    } });
    EXPECT_EQ(command.runs, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ThemedWidgets, HeadersShowTheirItemFramesAndTheFiller)
{
    FXTopWindow top(&application(), u"Headers", nullptr, nullptr, 0, 0, 0, 260, 120, 8, 8, 8, 8, 8, 8);
    const uint32_t fixed = HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT;
    // Items of 60, none and 40 in a header of 200: the filler after 100.
    auto* open = new FXHeader(&top, nullptr, 0, HEADERS_CLICKABLE | fixed, 0, 0, 200, 24, 2, 2, 2, 2);
    open->appendItem(u"", nullptr, 60);
    open->appendItem(u"", nullptr, 0);
    open->appendItem(u"", nullptr, 40);
    // Items that fill their header: no filler.
    auto* full = new FXHeader(&top, nullptr, 0, fixed, 0, 0, 100, 24, 2, 2, 2, 2);
    full->appendItem(u"", nullptr, 60);
    full->appendItem(u"", nullptr, 40);
    auto* upright = new FXHeader(&top, nullptr, 0, HEADERS_VERTICAL | fixed, 0, 0, 40, 60, 2, 2, 2, 2);
    upright->appendItem(u"", nullptr, 30);

    auto item = decoded(headerItemPicture);
    auto filler = decoded(headerFillerPicture);
    runShown(top, open, { [&] {
        // The middle of an item in its frame's face; the bottom row in the
        // frame's last, darkest line; the filler's bottom in its own.
        const auto expectFrame = [&](int32_t frame, const char* what) {
            repaint(open);
            EXPECT_EQ(screenAt(open, 30, 8), pictureAt(*item, 8, frame * 18 + 8)) << what;
            EXPECT_EQ(screenAt(open, 30, 23), pictureAt(*item, 8, frame * 18 + 17)) << what;
        };
        expectFrame(0, "normal");
        EXPECT_EQ(screenAt(open, 150, 23), pictureAt(*filler, 2, 16)) << "the filler";
        EXPECT_EQ(screenAt(open, 150, 8), pictureAt(*filler, 2, 8));
        EXPECT_EQ(screenAt(open, 60, 0), pictureAt(*item, 0, 0)) << "an item of no width covers nothing";
        FXEventRecord press;
        press.windowX = 30;
        press.windowY = 8;
        open->handleMessage(nullptr, fxmakeselector(MSG_LEFTBUTTONPRESS, 0), &press);
        expectFrame(2, "pressed");
        open->handleMessage(nullptr, fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), &press);
        open->disable();
        expectFrame(4, "disabled");
        open->enable();
        repaint(full);
        EXPECT_EQ(screenAt(full, 99, 23), pictureAt(*item, 17, 17)) << "the last item's corner, no filler";
        FXEventRecord paint = paintOf(upright);
        EXPECT_FALSE(theme().drawHeader(upright, &paint)) << "vertical headers keep the classic look";
        return true;
    } });
    EXPECT_TRUE(reports.empty());
}

}

// Title buttons outside a multiple-document child, as a menu bar holds them
// with small paddings: each takes the theme's size and shows its whole face,
// as for an active child, framed by their state.
TEST_F(ThemedWidgets, TitleButtonsShowTheirFacesByState)
{
    FXTopWindow top(&application(), u"Title buttons", nullptr, nullptr, 0xE0B60000, 0, 0, 300, 100, 0, 0, 0, 0, 0, 0);
    auto* row = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 0);
    FXButton* close = new FXMDIDeleteButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    FXButton* maximize = new FXMDIMaximizeButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    FXButton* minimize = new FXMDIMinimizeButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    FXButton* restore = new FXMDIRestoreButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    FXButton* pressed = new FXMDIDeleteButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    pressed->setState(FXButton::STATE_DOWN);
    FXButton* disabled = new FXMDIRestoreButton(row, nullptr, 0, 0, 2, 2, 2, 2);
    disabled->disable();
    auto closeFace = decoded(mdiClosePicture);
    auto maximizeFace = decoded(mdiMaximisePicture);
    auto minimizeFace = decoded(mdiMinimisePicture);
    auto restoreFace = decoded(mdiRestorePicture);
    EXPECT_EQ(close->preferredWidth(), closeFace->width()) << "the theme sizes the buttons by their faces";
    EXPECT_EQ(close->preferredHeight(), closeFace->width());
    const struct {
        const char* what;
        FXButton* button;
        const FXImage* face;
        int32_t frame;
    } cases[] = {
        { "close", close, closeFace.get(), 0 },
        { "maximise", maximize, maximizeFace.get(), 0 },
        { "minimise", minimize, minimizeFace.get(), 0 },
        { "restore", restore, restoreFace.get(), 0 },
        { "pressed", pressed, closeFace.get(), 2 },
        { "disabled", disabled, restoreFace.get(), 3 },
    };
    const auto expectFace = [](FXButton* button, const FXImage* face, int32_t frame) {
        const int32_t frameHeight = face->height() / 8;
        EXPECT_EQ(button->width(), face->width());
        EXPECT_EQ(button->height(), frameHeight);
        const int32_t last = face->width() - 1;
        for (const auto& [x, y] : { std::pair { 3, 3 }, { 10, 10 }, { 16, 5 }, { 6, 15 }, { 10, 4 },
                 { last, last }, { last, 0 }, { 0, last }, { last - 2, last - 3 } })
            EXPECT_EQ(screenAt(button, x, y), pictureAt(*face, x, frame * frameHeight + y)) << x << ", " << y;
    };
    // Given the focus, the pointer away, the close button keeps its normal
    // face; under the pointer it shows the hot one.
    runShown(top, disabled, { [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            expectFace(c.button, c.face, c.frame);
        }
        close->setFocus();
        repaint(close);
        SCOPED_TRACE("focused, the pointer away");
        expectFace(close, closeFace.get(), 0);
        real_input::moveInto(close, close->width() / 2, close->height() / 2);
        return true;
    }, [&] {
        if (!close->isUnderCursor())
            return false;
        repaint(close);
        SCOPED_TRACE("focused, under the pointer");
        expectFace(close, closeFace.get(), 1);
        real_input::moveTo(1000, 740);
        return true;
    } });
}

// The theme's hook drawn into a plain window, and the root client's own paint,
// which asks the theme.
TEST_F(ThemedWidgets, TheClientsLogoSitsInItsCornerOverItsBackColour)
{
    for (const bool rootClient : { false, true }) {
        SCOPED_TRACE(rootClient ? "the root client's paint" : "the hook");
        FXTopWindow top(&application(), u"Client", nullptr, nullptr, 0xE0B60000, 0, 0, 300, 240, 0, 0, 0, 0, 0, 0);
        const uint32_t fill = HINT_FILL_X | HINT_FILL_Y;
        FXWindow* client = rootClient ? static_cast<FXWindow*>(new FXRootMDIClient(&top, fill, 0, 0, 0, 0))
                                      : new FXFrame(&top, fill, 0, 0, 0, 0, 0, 0, 0, 0);
        const FXColor back = fxrgb(40, 80, 120);
        client->setBackColor(back);
        auto logo = decoded(mdiClosePicture);
        runShown(top, client, { [&] {
            // Painted now: on a loaded machine the window's first paint may
            // not have come yet, and would cover what the hook draws.
            repaint(client);
            if (!rootClient) {
                FXEventRecord event = paintOf(client);
                EXPECT_TRUE(theme().drawMDIClient(client, &event));
            }
            const int32_t x = client->width() - logo->width() - 10;
            const int32_t y = client->height() - logo->height() - 10;
            for (const auto& [px, py] : { std::pair { 10, 10 }, { 3, 40 }, { 17, 150 } })
                EXPECT_EQ(screenAt(client, x + px, y + py), pictureAt(*logo, px, py)) << px << ", " << py;
            EXPECT_EQ(screenAt(client, x - 1, y + 10), RGB(40, 80, 120)) << "beside the logo";
            EXPECT_EQ(screenAt(client, 5, 5), RGB(40, 80, 120));
            EXPECT_EQ(screenAt(client, client->width() - 5, client->height() - 5), RGB(40, 80, 120)) << "below it";
            return true;
        } });
    }
}

TEST_F(ThemedWidgets, WindowsGetRoundedTopCornersUnlessSquare)
{
    const auto inside = [](const FXRegion& region, int32_t x, int32_t y) {
        return PtInRegion(region.handle(), x, y) != 0;
    };
    FXFrame rounded(application().rootWindow(), 0, 0, 0, 100, 60, 0, 0, 0, 0);
    FXRegion region(0, 0, 1, 1);
    EXPECT_TRUE(theme().getWindowRegion(&rounded, region));
    const struct {
        int32_t x, y;
        bool in;
    } points[] = { { 5, 0, true }, { 4, 0, false }, { 94, 0, true }, { 95, 0, false }, { 3, 1, true }, { 2, 1, false },
        { 2, 2, true }, { 1, 2, false }, { 1, 3, true }, { 0, 4, false }, { 0, 5, true }, { 99, 59, true },
        { 100, 59, false } };
    for (const auto& point : points)
        EXPECT_EQ(inside(region, point.x, point.y), point.in) << point.x << ", " << point.y;

    FXFrame square(application().rootWindow(), 0x1000000, 0, 0, 100, 60, 0, 0, 0, 0);
    FXRegion whole(200, 200, 1, 1);
    EXPECT_TRUE(theme().getWindowRegion(&square, whole));
    EXPECT_TRUE(inside(whole, 0, 0)) << "the whole window";
    EXPECT_TRUE(inside(whole, 99, 59));
    EXPECT_TRUE(inside(whole, 200, 200)) << "added to what the region held";
}

TEST_F(ThemedWidgets, MultipleDocumentChildrenTakeTheirTitleAndFrameByActivity)
{
    FXTopWindow top(&application(), u"Children", nullptr, nullptr, 0xE0B60000, 0, 0, 420, 260, 0, 0, 0, 0, 0, 0);
    auto* client = new FXMDIClient(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0);
    constexpr uint32_t options = FXMDIChild::MDI_TITLE | FXMDIChild::MDI_THICK_FRAME | FXMDIChild::MDI_CLOSE_BUTTON
        | FXMDIChild::MDI_MAXIMIZE_BUTTON | FXMDIChild::MDI_MINIMIZE_BUTTON;
    auto* active = new FXMDIChild(client, u"Active", nullptr, nullptr, options, 10, 10, 180, 120);
    auto* content = new FXFrame(active, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto* inactive = new FXMDIChild(client, u"Inactive", nullptr, nullptr, options & ~FXMDIChild::MDI_THICK_FRAME,
        210, 10, 180, 120);
    // A window button with an opaque icon of one colour, over the title.
    std::vector<uint8_t> iconPixels(16 * 16 * 4);
    for (size_t i = 0; i < iconPixels.size(); i += 4) {
        iconPixels[i] = 200;
        iconPixels[i + 1] = 30;
        iconPixels[i + 2] = 60;
        iconPixels[i + 3] = 255;
    }
    FXIcon icon(&application(), iconPixels.data(), 0, IMG_ALPHA | IMG_OPAQUE, 16, 16);
    auto* withIcon = new FXMDIChild(client, u"Icon", &icon, nullptr, options | FXMDIChild::MDI_WINDOW_BUTTON,
        10, 140, 180, 80);
    client->setActiveChild(active, false);
    auto title = decoded(mdiTitlePicture);
    auto border = decoded(mdiBorderPicture);
    const int32_t th = title->height() / 2;
    int32_t size = 0;
    EXPECT_TRUE(theme().getMDITitleHeight(active, size));
    EXPECT_EQ(size, th);
    EXPECT_TRUE(theme().getMDIBorderWidth(inactive, size));
    EXPECT_EQ(size, 0) << "no thick frame";
    runShown(top, inactive, { [&] {
        EXPECT_EQ(active->getBorder(), 5);
        EXPECT_EQ(inactive->getBorder(), 0);
        const int32_t bw = active->deleteButton()->width();
        EXPECT_EQ(active->deleteButton()->x(), 180 - 5 - bw);
        EXPECT_EQ(active->maximizeButton()->x(), 180 - 5 - 2 * bw - 3);
        EXPECT_EQ(inactive->deleteButton()->x(), 180 - bw - 2) << "2 less without a border";
        EXPECT_EQ(content->x(), 5);
        EXPECT_EQ(content->y(), th);
        EXPECT_EQ(content->height(), 120 - th - 5);
        repaint(active);
        repaint(inactive);
        EXPECT_EQ(screenAt(active, 2, 2), pictureAt(*title, 2, 2)) << "the active title frame";
        EXPECT_EQ(screenAt(inactive, 2, 2), pictureAt(*title, 2, th + 2)) << "the inactive one";
        const int32_t frameHeight = border->height() / 2;
        EXPECT_EQ(screenAt(active, 0, 119), pictureAt(*border, 0, frameHeight - 1)) << "the frame's corner";
        EXPECT_EQ(screenAt(active, 179, 119), pictureAt(*border, border->width() - 1, frameHeight - 1));
        FXMDIWindowButton* button = withIcon->windowButton();
        EXPECT_EQ(button->x(), 5 + 5);
        repaint(button);
        EXPECT_EQ(screenAt(button, 8, 8), RGB(200, 30, 60)) << "the icon drawn by the theme";
        FXEventRecord event = paintOf(active->windowButton());
        EXPECT_FALSE(theme().drawMDIWindowButton(active->windowButton(), &event)) << "no icon: the button's own";
        return true;
    } });
}

// The title buttons follow the active child whenever it changes, also where
// the focus does not move: the push buttons show the active faces on the
// active child alone, the pointer away from them. A click on a child's
// title makes it active; its close button, clicked, makes the one before
// it active; the client's command activates the one before that.
TEST_F(ThemedWidgets, TheTitleButtonsFollowTheActiveChild)
{
    FXTopWindow top(&application(), u"Children", nullptr, nullptr, 0xE0B60000, 0, 0, 560, 380, 0, 0, 0, 0, 0, 0);
    auto* client = new FXMDIClient(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0);
    constexpr uint32_t options = FXMDIChild::MDI_TITLE | FXMDIChild::MDI_THICK_FRAME | FXMDIChild::MDI_CLOSE_BUTTON
        | FXMDIChild::MDI_MAXIMIZE_BUTTON | FXMDIChild::MDI_MINIMIZE_BUTTON;
    FXMDIChild* children[] = {
        new FXMDIChild(client, u"First", nullptr, nullptr, options, 10, 10, 240, 150),
        new FXMDIChild(client, u"Second", nullptr, nullptr, options, 290, 10, 240, 150),
        new FXMDIChild(client, u"Third", nullptr, nullptr, options, 150, 190, 240, 150),
    };
    auto closeFace = decoded(mdiClosePicture);
    auto maximizeFace = decoded(mdiMaximisePicture);
    constexpr int32_t inactive_frames = 4;
    // Whether the child's close and maximise buttons show their normal
    // faces, active or inactive.
    const auto showsFaces = [&](FXMDIChild* child, bool active) {
        for (const auto& [button, face] : { std::pair<FXButton*, const FXImage*> { child->deleteButton(), closeFace.get() },
                 { child->maximizeButton(), maximizeFace.get() } }) {
            const int32_t frameTop = (active ? 0 : inactive_frames) * (face->height() / 8);
            for (const auto& [x, y] : { std::pair { 3, 3 }, { 10, 10 }, { 16, 5 }, { 6, 15 } }) {
                if (screenAt(button, x, y) != pictureAt(*face, x, frameTop + y))
                    return false;
            }
        }
        return true;
    };
    const auto onlyActive = [&](FXMDIChild* active) {
        for (FXMDIChild* child : children) {
            if (child && !showsFaces(child, child == active))
                return false;
        }
        return true;
    };
    const auto clickOn = [](FXWindow* window, int32_t x, int32_t y) {
        real_input::moveInto(window, x, y);
        real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    };
    const auto pointerAway = [] { real_input::moveTo(1000, 740); };
    struct step_result {
        const char* what;
        bool held { false };
    } results[] = { { "a click on the third child's title" }, { "the third child's close button" },
        { "the client's command for the previous window" } };
    runShown(top, children[2], {
        [&] {
            clickOn(children[2], 60, 10);
            return true;
        },
        [&] {
            if (client->getActiveChild() != children[2])
                return false;
            pointerAway();
            return true;
        },
        [&] { return results[0].held = onlyActive(children[2]); },
        [&] {
            FXButton* close = children[2]->deleteButton();
            clickOn(close, close->width() / 2, close->height() / 2);
            return true;
        },
        [&] {
            if (client->getActiveChild() != children[1])
                return false;
            children[2] = nullptr;
            pointerAway();
            return true;
        },
        [&] { return results[1].held = onlyActive(children[1]); },
        [&] {
            client->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXMDIClient::CMD_MDI_PREV), nullptr);
            return true;
        },
        [&] { return results[2].held = client->getActiveChild() == children[0] && onlyActive(children[0]); },
    });
    for (const step_result& result : results)
        EXPECT_TRUE(result.held) << result.what;
}

TEST_F(ThemedWidgets, MultipleDocumentChildrenAreRoundedUnlessSquare)
{
    FXMDIClient client(application().rootWindow(), 0, 0, 0, 300, 300);
    FXMDIChild rounded(&client, u"Rounded", nullptr, nullptr, FXMDIChild::MDI_TITLE, 0, 0, 100, 60);
    FXMDIChild square(&client, u"Square", nullptr, nullptr, 0x1000700, 0, 0, 100, 60);
    FXRegion region(0, 0, 1, 1);
    rounded.addClientRegion(region);
    EXPECT_TRUE(PtInRegion(region.handle(), 5, 0));
    EXPECT_FALSE(PtInRegion(region.handle(), 4, 0));
    EXPECT_FALSE(PtInRegion(region.handle(), 0, 4));
    FXRegion whole;
    square.addClientRegion(whole);
    EXPECT_TRUE(PtInRegion(whole.handle(), 0, 0));
    EXPECT_TRUE(PtInRegion(whole.handle(), 99, 59));
}
