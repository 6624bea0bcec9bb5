// The radio and check buttons, the progress bar and the drag corner in one
// shown window on the harness's screen: their state machines driven by
// synthetic events, their classic drawing read back by pixels, and a real
// drag of the corner.
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_pixels.h"
#include "windowing/FXFont.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXDragCorner.h"
#include "widgets/FXGroupBox.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXProgressBar.h"
#include "widgets/FXRadioButton.h"
#include "windowing/FXApp.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The six colours SetUp hands to the app all differ from one another, so a pixel read back tells
// which of them was drawn.
constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor back = fxrgb(255, 255, 0);
constexpr FXColor fore = fxrgb(128, 0, 0);
// SetUp never passes this one to the app; the pixel test of the bar expects its fill in this
// colour without having set it.
constexpr FXColor bar_blue = 0xFFFF0000;

// The three buttons share one target, so the ids must stay distinct for commands() to tell their
// messages apart.
constexpr uint32_t radio_first = 101;
constexpr uint32_t radio_second = 102;
constexpr uint32_t check_id = 103;

// The one shown window of the program and what it holds; showing a window
// costs seconds under the harness.
struct Scene {
    // The pointers are null until SceneEnvironment::SetUp fills them, so they may be used inside
    // tests but not during static initialisation.
    FXApp* app { nullptr };
    FXTopWindow* top { nullptr };
    FXProgressBar* bar { nullptr };
    FXProgressBar* percentBar { nullptr };
    FXGroupBox* group { nullptr };
    FXRadioButton* first { nullptr };
    FXRadioButton* second { nullptr };
    FXCheckButton* check { nullptr };
    FXDragCorner* corner { nullptr };
    // What it records and the answer it gives outlive a single test. Tests that count messages
    // rely on Indicators::SetUp to clear both.
    RecordingTarget target { 0, false };
};

Scene scene;

HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

// GoogleTest runs this once, before the first test, so the tests share the same widgets. A test
// that changes a bar's total or a button's enabled state has to put it back for those that follow.
class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        scene.app = new FXApp(u"indicators_test", u"tests");
        ASSERT_TRUE(scene.app->initDisplay());
        FXApp& app = *scene.app;
        // The palette is set before create() and before the first widget is constructed, so no
        // widget is built under other colours.
        app.setBaseColor(base);
        app.setHiliteColor(hilite);
        app.setShadowColor(shadow);
        app.setBorderColor(border);
        app.setBackColor(back);
        app.setForeColor(fore);
        app.create();

        scene.top = new FXTopWindow(&app, u"Indicators", nullptr, nullptr, 0xE0B60000, 40, 40, 320, 240, 0, 0, 0,
            0, 0, 0);
        // At a fixed width of 100, a column stands for one percent: 37 of 100 should fill columns
        // 0 to 36.
        scene.bar = new FXProgressBar(scene.top, nullptr, 0, HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 100, 10,
            0, 0, 0, 0);
        // A fixed width of 120 puts the edge of a 50% fill at column 60, in the middle of the
        // centred text, so both text colours appear at once.
        scene.percentBar = new FXProgressBar(scene.top, nullptr, 0,
            PROGRESS_PERCENT | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 120, 30, 0, 0, 0, 0);
        // The radio buttons must be children of this box, since it is the parent that keeps them
        // exclusive. The check button goes directly into the top window and takes no part in that.
        scene.group = new FXGroupBox(scene.top, u"Choice", BORDER_GROOVE | HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 0, 0);
        const uint32_t row = LABEL_ICON_BEFORE | LABEL_JUSTIFY_LEFT | HINT_FILL_X;
        scene.first = new FXRadioButton(scene.group, u"&First", &scene.target, radio_first, row, 0, 0, 0, 0, 2, 2,
            2, 2);
        scene.second = new FXRadioButton(scene.group, u"&Second", &scene.target, radio_second, row, 0, 0, 0, 0, 2,
            2, 2, 2);
        scene.check = new FXCheckButton(scene.top, u"&Check", &scene.target, check_id, row, 0, 0, 0, 0, 2, 2, 2, 2);
        auto* bottomRow = new FXHorizontalFrame(scene.top, HINT_SIDE_BOTTOM | HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0);
        scene.corner = new FXDragCorner(bottomRow);
        scene.top->create();
        scene.top->show(PLACE_ON_SCREEN);
        // Counts the polls made while the corner is still invisible. The 101st ends the wait, and
        // the assertion after the loop then reports the failure.
        int turns = 0;
        fxloopuntil(
            app, scene.top, [&] { return IsWindowVisible(native(scene.corner)) || ++turns > 100; }, 15000, 100);
        ASSERT_TRUE(IsWindowVisible(native(scene.corner)));
    }
};

// The variable exists only so that its initialiser registers the environment before main starts
// the tests. GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

using window_pixels::pixel;
using window_pixels::shown;

bool waitsForPaint(const FXWindow* window)
{
    // With a null rectangle the call merely reports whether an update region exists. It does not
    // validate the region, so asking does not change the answer of a later call.
    return GetUpdateRect(native(window), nullptr, FALSE);
}

// Where a radio or check button puts its 13 by 13 indicator.
POINT indicatorOrigin(const FXLabel* button)
{
    int32_t textX = 0;
    int32_t textY = 0;
    POINT origin {};
    int32_t x = 0;
    int32_t y = 0;
    // The button's own placement methods yield both the text's and the indicator's position; the
    // text's is dropped. The fixed 13 is the classic size, which suits the callers because they
    // skip under the bitmap theme.
    button->horizontalPlacement(button->cachedTextWidth(), 13, textX, x);
    button->verticalPlacement(button->cachedTextHeight(), 13, textY, y);
    origin.x = x;
    origin.y = y;
    return origin;
}

// ---- Progress bar ----------------------------------------------------------------

using ProgressBar = CapturedReports;

TEST_F(ProgressBar, ValuesStayWithinTheTotal)
{
    // This bar is never created or shown here; the test exercises its numbers alone and leaves the
    // scene's bars untouched.
    FXProgressBar bar(scene.app->rootWindow(), nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(bar.total(), 100u);
    bar.setProgress(150);
    EXPECT_EQ(bar.progress(), 100u);
    bar.setProgress(90);
    // In 32 bits 90 + 0xFFFFFFF0 wraps round to 74, which is below the total. Clamping the sum
    // afterwards would therefore let 74 through; the bar has to notice the overflow to end at 100.
    bar.increment(0xFFFFFFF0u);
    EXPECT_EQ(bar.progress(), 100u) << "increment saturates at the total";
    // Lowering the total must pull the progress down with it, here from 100 to 40.
    bar.setTotal(40);
    EXPECT_EQ(bar.progress(), 40u);
    EXPECT_EQ(bar.rangeHigh(), 40) << "the range's top follows a larger total";
    int32_t value = 0;
    bar.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETINTVALUE), &value);
    EXPECT_EQ(value, 40);
    // CMD_SETVALUE carries the number in the data pointer itself, whereas CMD_GETINTVALUE above
    // and CMD_SETINTRANGE below pass the address of integers.
    bar.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETVALUE), reinterpret_cast<void*>(uintptr_t(7)));
    EXPECT_EQ(bar.progress(), 7u);
    // The low end comes first, then the high end. The progress of 7 lies inside the new range and
    // must come through unchanged.
    const int32_t range[] = { -5, 9 };
    bar.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETINTRANGE), const_cast<int32_t*>(range));
    EXPECT_EQ(bar.rangeLow(), -5);
    EXPECT_EQ(bar.rangeHigh(), 9);
    EXPECT_EQ(bar.progress(), 7u) << "the range draws nothing and changes nothing";
}

TEST_F(ProgressBar, PreferredSizesCountTheBorderOnBothSides)
{
    FXProgressBar horizontal(scene.app->rootWindow(), nullptr, 0, BORDER_SUNKEN, 0, 0, 0, 0, 1, 2, 3, 4);
    // The paddings are left 1, right 2, top 3 and bottom 4. The width is 1 for the bar's length, 1
    // + 2 of padding and 1 of border on either side, 6 in all; the height is the bar's thickness
    // of 5, plus 3 + 4, plus 2, which makes 14.
    EXPECT_EQ(horizontal.preferredWidth(), 1 + 3 + 2);
    EXPECT_EQ(horizontal.preferredHeight(), 5 + 7 + 2);
    FXProgressBar vertical(scene.app->rootWindow(), nullptr, 0, PROGRESS_VERTICAL, 0, 0, 0, 0, 0, 0, 0, 0);
    // Without border or padding the bare sizes remain, with thickness and length swapped for the
    // vertical style.
    EXPECT_EQ(vertical.preferredWidth(), 5);
    EXPECT_EQ(vertical.preferredHeight(), 1);
    FXProgressBar dial(scene.app->rootWindow(), nullptr, 0, PROGRESS_DIAL | PROGRESS_VERTICAL, 0, 0, 0, 0, 0, 0,
        0, 0);
    // The dial style raises the bar size to 60 and uses it in both directions, even when the
    // vertical flag is set as well.
    EXPECT_EQ(dial.barSize(), 60);
    EXPECT_EQ(dial.preferredWidth(), 60);
    EXPECT_EQ(dial.preferredHeight(), 60);
}

TEST_F(ProgressBar, OnlyARealChangeWaitsForPaint)
{
    FXProgressBar& bar = *scene.bar;
    bar.setTotal(100);
    bar.setProgress(50);
    // Validating empties the update region, so whatever waitsForPaint finds afterwards was caused
    // by the calls in between.
    ValidateRect(native(&bar), nullptr);
    bar.setProgress(50);
    EXPECT_FALSE(waitsForPaint(&bar)) << "the same value again";
    // This is a real change and invalidates the bar, so the region has to be emptied again before
    // the next check.
    bar.setProgress(100);
    ValidateRect(native(&bar), nullptr);
    bar.increment(5);
    EXPECT_FALSE(waitsForPaint(&bar)) << "an increment at the total";
    bar.setProgress(300);
    EXPECT_FALSE(waitsForPaint(&bar)) << "above the total is the total";
    bar.increment(0);
    EXPECT_FALSE(waitsForPaint(&bar));
    // The counterpart to the checks above: it shows that waitsForPaint does see an invalidation
    // when the value really changes.
    bar.setProgress(10);
    EXPECT_TRUE(waitsForPaint(&bar));
}

// Run on the 8-bit screen too.
TEST_F(ProgressBar, PixelsFillTheShareOfTheWidth)
{
    // The classic look; a theme that draws it hides it, and the 8-bit
    // screen's plain theme shows it.
    if (dynamic_cast<FXThemeXP*>(scene.app->theme()))
        GTEST_SKIP() << "the bitmap theme draws this widget";
    FXProgressBar& bar = *scene.bar;
    ASSERT_EQ(bar.width(), 100);
    // The share is rounded down: 1 of 3 over 100 pixels gives 33. A total of 0 must fill nothing,
    // and a full bar must leave no background column.
    const struct {
        uint32_t progress;
        uint32_t total;
        int32_t fill;
    } cases[] = { { 37, 100, 37 }, { 1, 3, 33 }, { 5, 0, 0 }, { 100, 100, 100 } };
    for (const auto& c : cases) {
        // The total goes first because setProgress clamps to it. After the case with total 0, a
        // progress of 100 set first would be cut to 0.
        bar.setTotal(c.total);
        bar.setProgress(c.progress);
        // Reads the last filled column and the first unfilled one, so an error of one pixel shows.
        // The guards keep the reads off column -1 for an empty bar and column 100 for a full one.
        if (c.fill > 0) {
            EXPECT_EQ(pixel(&bar, c.fill - 1, 5), shown(&bar, bar_blue)) << c.progress << "/" << c.total;
        }
        if (c.fill < 100) {
            EXPECT_EQ(pixel(&bar, c.fill, 5), shown(&bar, back)) << c.progress << "/" << c.total;
        }
    }
    // The bar is shared, so the usual total is put back.
    bar.setTotal(100);
}

// The percentage is centred on the text without its last character, drawn in
// the text colour over the unfilled part and in the alternate colour over the
// fill: the columns of those pixels are the text's.
TEST_F(ProgressBar, PixelsOfThePercentageCentredInTheColourOfWhatItCovers)
{
    if (dynamic_cast<FXThemeXP*>(scene.app->theme()))
        GTEST_SKIP() << "the bitmap theme draws this widget";
    FXProgressBar& bar = *scene.percentBar;
    ASSERT_EQ(bar.width(), 120);
    FXFont* font = bar.font();
    const auto widthOf = [font](const std::u16string& text) {
        return font->getTextWidth(text.data(), int32_t(text.size()));
    };
    // A total of 0 is the odd case: the text says 100% while nothing is filled, so all of it must
    // appear in the plain text colour.
    const struct {
        uint32_t progress;
        uint32_t total;
        std::u16string text;
        int32_t fill;
    } cases[] = {
        { 0, 100, u"0%", 0 },
        { 7, 0, u"100%", 0 },
        { 100, 100, u"100%", 120 },
        { 1, 2, u"50%", 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        bar.setTotal(c.total);
        bar.setProgress(c.progress);
        WindowPixels pixels(&bar);
        const FXColor overBack = pixels.shown(bar.textColor());
        const FXColor overFill = pixels.shown(bar.alternateTextColor());
        // The bounds start inside out, so the first ink pixel sets both. If no ink is found, left
        // stays at the bar's width and the checks on it fail.
        int32_t left = bar.width(), right = -1, unfilledInk = 0, filledInk = 0;
        for (int32_t y = 0; y < bar.height(); ++y) {
            for (int32_t x = 0; x < bar.width(); ++x) {
                // The colour that counts as ink depends on the side of the fill's edge: the
                // alternate colour to its left, the text colour from the edge on. Text in the
                // wrong colour for its side is therefore not counted.
                const bool ink = pixels.at(x, y) == (x < c.fill ? overFill : overBack);
                if (!ink)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                ++(x < c.fill ? filledInk : unfilledInk);
            }
        }
        // For "50%" the width of "50" alone is centred in the 120 pixels, and the percent sign
        // hangs over to the right. The checks below allow a few pixels, since a glyph's ink need
        // not fill its measured width.
        const int32_t start = (bar.width() - widthOf(c.text.substr(0, c.text.size() - 1))) / 2;
        EXPECT_GE(left, start - 1);
        EXPECT_LE(left, start + 2);
        EXPECT_LE(right, start + widthOf(c.text));
        EXPECT_GE(right, start + widthOf(c.text) - 4);
        // Plain ink must exist exactly when the fill stops short of the text's end, and alternate
        // ink exactly when it goes past the text's start. With the fill at 60 both hold; at 0 or
        // 120 just one does.
        EXPECT_EQ(unfilledInk > 0, c.fill < start + widthOf(c.text));
        EXPECT_EQ(filledInk > 0, c.fill > start);
    }
    bar.setTotal(100);
    bar.setProgress(0);
}

// ---- Radio and check buttons ------------------------------------------------------

enum class Step { press, release, leave, enter, key, keyUp, hotKey, hotKeyUp, ungrab };

// The code matters for the key and keyUp steps; the others leave it at 0.
struct StepOf {
    Step step;
    uint32_t code { 0 };
};

// Sends one step straight to the button's message handler, without the system's input queue, and
// returns the handler's answer. The same event position, (3, 3), serves for all steps, so leaving
// and re-entering are conveyed by the message type and not by coordinates.
int32_t perform(FXWindow* button, StepOf s)
{
    FXEventRecord event {};
    event.windowX = 3;
    event.windowY = 3;
    event.code = s.code;
    const auto send = [&](uint32_t type, uint32_t id = 0) {
        return button->handleMessage(nullptr, fxmakeselector(type, id), &event);
    };
    switch (s.step) {
    case Step::press: return send(MSG_LEFTBUTTONPRESS);
    case Step::release: return send(MSG_LEFTBUTTONRELEASE);
    case Step::leave: return send(MSG_LEAVE);
    case Step::enter: return send(MSG_ENTER);
    case Step::key: return send(MSG_KEYPRESS);
    case Step::keyUp: return send(MSG_KEYRELEASE);
    // A hot key uses the ordinary key message types and is told apart by the CMD_HOTKEY id alone.
    case Step::hotKey: return send(MSG_KEYPRESS, CMD_HOTKEY);
    case Step::hotKeyUp: return send(MSG_KEYRELEASE, CMD_HOTKEY);
    case Step::ungrab: return send(MSG_UNGRABBED);
    }
    return 0;
}

// The data words of the commands the target got, in order.
std::vector<uintptr_t> commands(uint32_t id)
{
    std::vector<uintptr_t> data;
    // Filtering by id matters for the radio buttons: a click on one can also make its sibling send
    // a command to the same target.
    for (const recorded_message& message : scene.target.ofType(MSG_COMMAND))
        if (message.id() == id)
            data.push_back(reinterpret_cast<uintptr_t>(message.data));
    return data;
}

// One run of a button: the check it starts with, the steps sent, the check it must end with and
// the command data its target must have been told, in order. A nonzero targetAnswer makes the
// target claim the messages it gets.
struct MachineCase {
    const char* name;
    uint8_t start;
    std::vector<StepOf> steps;
    uint8_t end;
    std::vector<uintptr_t> told;
    int targetAnswer { 0 };
};

// The real pointer rests on the button: the grab's end crosses from the
// window under it, which must be the button for a release over it.
void pointAt(const FXWindow* window)
{
    POINT middle { window->width() / 2, window->height() / 2 };
    // SetCursorPos wants screen coordinates, so the middle of the client area is converted first.
    ClientToScreen(native(window), &middle);
    SetCursorPos(middle.x, middle.y);
}

class Indicators : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        // The checks are reset before the messages are cleared, so nothing the reset might send is
        // counted in a test.
        scene.first->setCheck(0);
        scene.second->setCheck(0);
        scene.check->setCheck(0);
        scene.target.messages.clear();
        scene.target.setAnswer(0);
    }

    // Runs each case on the button from its start check.
    static void runMachine(FXIndicatorLabel* button, uint32_t id, const std::vector<MachineCase>& cases)
    {
        // Must come before the steps, because ending a grab looks at the window under the real
        // pointer.
        pointAt(button);
        for (const MachineCase& c : cases) {
            // The start state is set before the recording is cleared, so the target's list holds
            // only what the steps caused.
            button->setCheck(c.start);
            scene.target.messages.clear();
            scene.target.setAnswer(c.targetAnswer);
            for (const StepOf& s : c.steps)
                perform(button, s);
            // Ends the case's special answer at once, so a refusing target does not carry over
            // into later code.
            scene.target.setAnswer(0);
            EXPECT_EQ(button->check(), c.end) << c.name;
            EXPECT_EQ(commands(id), c.told) << c.name;
            // Whatever the steps were, even a press without a valid release, no pressed flag or
            // grab may remain; the next case starts on the same button.
            EXPECT_FALSE(button->flags() & FXLabel::FLAG_PRESSED) << c.name;
            EXPECT_FALSE(button->holdsGrab()) << c.name;
        }
    }
};

constexpr uint32_t space = 32;
constexpr uint32_t enter_key = 0x80FF0D;
constexpr uint32_t keypad_space = 0x80FF80;

TEST_F(Indicators, RadioButtonMachine)
{
    using S = Step;
    // A radio button goes to 1 and never back to 0 by a click, so clicking a checked one tells the
    // target nothing. In the last case the trailing 1 is the target's answer: it claims the press,
    // and the button neither changes nor sends a command.
    const std::vector<MachineCase> cases = {
        { "click", 0, { { S::press }, { S::release } }, 1, { 1 } },
        { "release outside", 0, { { S::press }, { S::leave }, { S::release } }, 0, {} },
        { "out and back in", 0, { { S::press }, { S::leave }, { S::enter }, { S::release } }, 1, { 1 } },
        { "already checked", 1, { { S::press }, { S::release } }, 1, {} },
        { "unknown is checked by a click", 2, { { S::press }, { S::release } }, 1, { 1 } },
        { "space", 0, { { S::key, space }, { S::keyUp, space } }, 1, { 1 } },
        { "Return", 0, { { S::key, enter_key }, { S::keyUp, enter_key } }, 1, { 1 } },
        { "keypad space", 0, { { S::key, keypad_space }, { S::keyUp, keypad_space } }, 1, { 1 } },
        { "another key", 0, { { S::key, 'a' }, { S::keyUp, 'a' } }, 0, {} },
        { "hot key", 0, { { S::hotKey }, { S::hotKeyUp } }, 1, { 1 } },
        { "grab taken away", 0, { { S::press }, { S::ungrab }, { S::release } }, 0, {} },
        { "target takes the press", 0, { { S::press }, { S::release } }, 0, {}, 1 },
    };
    runMachine(scene.second, radio_second, cases);
}

TEST_F(Indicators, SpaceChecksOnPressAndTellsOnRelease)
{
    pointAt(scene.second);
    // Stops between press and release, which the table runs cannot do: the check is already 1
    // while the target has heard nothing yet.
    perform(scene.second, { Step::key, space });
    EXPECT_EQ(scene.second->check(), 1);
    EXPECT_TRUE(commands(radio_second).empty());
    perform(scene.second, { Step::keyUp, space });
    EXPECT_EQ(commands(radio_second), std::vector<uintptr_t> { 1 });
}

TEST_F(Indicators, CheckButtonMachine)
{
    using S = Step;
    // Unlike the radio button this one toggles, so 1 goes to 0 and the target is told 0. The
    // unknown state 2 also goes to 0, and Return has no effect.
    const std::vector<MachineCase> cases = {
        { "click checks", 0, { { S::press }, { S::release } }, 1, { 1 } },
        { "click unchecks", 1, { { S::press }, { S::release } }, 0, { 0 } },
        { "unknown becomes unchecked", 2, { { S::press }, { S::release } }, 0, { 0 } },
        { "release outside", 1, { { S::press }, { S::leave }, { S::release } }, 1, {} },
        { "out and back in", 1, { { S::press }, { S::leave }, { S::enter }, { S::release } }, 0, { 0 } },
        { "space", 0, { { S::key, space }, { S::keyUp, space } }, 1, { 1 } },
        { "Return is no trigger", 0, { { S::key, enter_key }, { S::keyUp, enter_key } }, 0, {} },
        { "hot key", 1, { { S::hotKey }, { S::hotKeyUp } }, 0, { 0 } },
        { "grab taken away", 0, { { S::press }, { S::ungrab }, { S::release } }, 0, {} },
        { "target takes the press", 0, { { S::press }, { S::release } }, 0, {}, 1 },
    };
    runMachine(scene.check, check_id, cases);
    // The table looks at the pressed flag after the key has been released. Sending the press alone
    // shows that Return does not set it even for a moment.
    perform(scene.check, { Step::key, enter_key });
    EXPECT_FALSE(scene.check->flags() & FXLabel::FLAG_PRESSED) << "Return leaves it for the default button";
}

TEST_F(Indicators, GroupBoxKeepsItsRadioButtonsExclusive)
{
    // Puts the first button into the checked state without a message, so the two commands counted
    // below both come from the click on the second.
    scene.first->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_CHECK), nullptr);
    EXPECT_EQ(scene.first->check(), 1);
    EXPECT_TRUE(scene.target.messages.empty()) << "commands set the check silently";
    pointAt(scene.second);
    perform(scene.second, { Step::press });
    perform(scene.second, { Step::release });
    EXPECT_EQ(scene.first->check(), 0);
    EXPECT_EQ(scene.second->check(), 1);
    // The parent hears first and clears the sibling, which tells its target.
    ASSERT_EQ(scene.target.ofType(MSG_COMMAND).size(), 2u);
    // The order is part of the contract: first the sibling reports 0, then the clicked button
    // reports 1, so the target never hears of two checked buttons.
    EXPECT_EQ(scene.target.ofType(MSG_COMMAND)[0].id(), radio_first);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scene.target.ofType(MSG_COMMAND)[0].data), 0u);
    EXPECT_EQ(scene.target.ofType(MSG_COMMAND)[1].id(), radio_second);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scene.target.ofType(MSG_COMMAND)[1].data), 1u);
}

TEST_F(Indicators, CommandsSetAndReadTheCheck)
{
    FXRadioButton& radio = *scene.second;
    radio.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNKNOWN), nullptr);
    EXPECT_EQ(radio.check(), 2);
    // The whole value is 257 but its low byte is 1, so the result shows how much of the integer
    // the button takes.
    const int32_t value = 0x101;
    radio.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETINTVALUE), const_cast<int32_t*>(&value));
    EXPECT_EQ(radio.check(), 1) << "one byte is read";
    radio.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNCHECK), nullptr);
    // Starts at a value that is no check state, so reading 0 proves that the handler wrote it.
    int32_t read = -1;
    radio.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETINTVALUE), &read);
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(scene.target.messages.empty());
}

TEST_F(Indicators, SizesComeFromTheIndicatorAndTheText)
{
    FXCheckButton bare(scene.app->rootWindow(), u"", nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1);
    // The indicator's size is the theme's: 13 classically, 16 in the bitmap theme.
    int32_t indicator = FXTheme::classic_check_size;
    // The classic size is put in beforehand and stands unless the theme supplies its own.
    scene.app->theme()->getCheckSize(indicator, 1);
    EXPECT_EQ(bare.preferredWidth(), indicator + 2);
    EXPECT_EQ(bare.preferredHeight(), indicator + 2);
    EXPECT_TRUE(bare.canFocus());
    FXRadioButton& radio = *scene.second;
    // The first 4 is the gap between indicator and text, the second the left and right paddings of
    // 2 each.
    EXPECT_EQ(radio.preferredWidth(), radio.cachedTextWidth() + indicator + 4 + 4);
}

// Run on the 8-bit screen too.
TEST_F(Indicators, PixelsOfTheRadioIndicator)
{
    // The classic look; a theme that draws it hides it, and the 8-bit
    // screen's plain theme shows it.
    if (dynamic_cast<FXThemeXP*>(scene.app->theme()))
        GTEST_SKIP() << "the bitmap theme draws this widget";
    FXRadioButton& radio = *scene.second;
    const POINT o = indicatorOrigin(&radio);
    // For the radio button unknown looks the same as checked. Disabling turns the dot to the
    // shadow colour and the inside to the base colour.
    const struct {
        uint8_t check;
        bool enabled;
        FXColor dot;
        FXColor inside;
    } cases[] = { { 0, true, back, back }, { 1, true, fore, back }, { 2, true, fore, back },
        { 1, false, shadow, base } };
    for (const auto& c : cases) {
        radio.setCheck(c.check);
        c.enabled ? radio.enable() : radio.disable();
        // Offset (5, 5) lies on the dot and (3, 3) inside the ring but off the dot. The four reads
        // after them cross the ring at the top and at the right, outer and inner line each, and
        // must not vary with the state.
        EXPECT_EQ(pixel(&radio, o.x + 5, o.y + 5), shown(&radio, c.dot)) << int(c.check) << c.enabled;
        EXPECT_EQ(pixel(&radio, o.x + 3, o.y + 3), shown(&radio, c.inside)) << int(c.check) << c.enabled;
        EXPECT_EQ(pixel(&radio, o.x + 5, o.y), shown(&radio, shadow));
        EXPECT_EQ(pixel(&radio, o.x + 5, o.y + 1), shown(&radio, border));
        EXPECT_EQ(pixel(&radio, o.x + 11, o.y + 5), shown(&radio, hilite));
        EXPECT_EQ(pixel(&radio, o.x + 10, o.y + 5), shown(&radio, base));
    }
    // The last case leaves the shared button disabled, which would affect later tests.
    radio.enable();
}

// Run on the 8-bit screen too.
TEST_F(Indicators, PixelsOfTheCheckBox)
{
    // The classic look; a theme that draws it hides it, and the 8-bit
    // screen's plain theme shows it.
    if (dynamic_cast<FXThemeXP*>(scene.app->theme()))
        GTEST_SKIP() << "the bitmap theme draws this widget";
    FXCheckButton& box = *scene.check;
    const POINT o = indicatorOrigin(&box);
    // Here unknown does differ from checked: the mark is drawn in the shadow colour on a
    // base-coloured inside.
    const struct {
        uint8_t check;
        FXColor mark;
        FXColor inside;
    } cases[] = { { 0, back, back }, { 1, fore, back }, { 2, shadow, base } };
    for (const auto& c : cases) {
        box.setCheck(c.check);
        // Offset (7, 5) is on the check mark and (3, 9) is inside the box but off it. The reads
        // that follow take the two outermost columns on either side, 0 and 1 on the left, 11 and
        // 12 on the right.
        EXPECT_EQ(pixel(&box, o.x + 7, o.y + 5), shown(&box, c.mark)) << int(c.check);
        EXPECT_EQ(pixel(&box, o.x + 3, o.y + 9), shown(&box, c.inside)) << int(c.check);
        EXPECT_EQ(pixel(&box, o.x, o.y + 5), shown(&box, shadow));
        EXPECT_EQ(pixel(&box, o.x + 1, o.y + 5), shown(&box, border));
        EXPECT_EQ(pixel(&box, o.x + 12, o.y + 5), shown(&box, hilite));
        EXPECT_EQ(pixel(&box, o.x + 11, o.y + 5), shown(&box, base));
    }
}

// ---- Drag corner ---------------------------------------------------------------------

using DragCorner = CapturedReports;

TEST_F(DragCorner, IsAGripOfSeventeenPixelsAtTheCorner)
{
    FXDragCorner& corner = *scene.corner;
    EXPECT_EQ(corner.preferredWidth(), 17);
    EXPECT_EQ(corner.preferredHeight(), 17);
    // The corner was constructed with nothing but its parent, so these hints are its defaults.
    EXPECT_EQ(corner.getLayoutFlags(), HINT_X_RIGHT | HINT_Y_BOTTOM);
    EXPECT_EQ(corner.backColor(), base);
    EXPECT_EQ(corner.defaultCursor(), scene.app->stockCursor(FXApp::dragTLCursor));
    // The first grip line, shadow from (w - 2, h - 1) towards (w, h - 3).
    EXPECT_EQ(pixel(&corner, 15, 16), shown(&corner, shadow));
    // With a size of 17 the shadow line read above begins at (15, 16). This pixel, further left in
    // the bottom row, belongs to a highlight line, and (2, 2) is plain background away from the
    // grip.
    EXPECT_EQ(pixel(&corner, 12, 16), shown(&corner, hilite));
    EXPECT_EQ(pixel(&corner, 2, 2), shown(&corner, base));
}

TEST_F(DragCorner, MotionOrReleaseWithoutAPressDoNothing)
{
    FXTopWindow& top = *scene.top;
    const int32_t w = top.width();
    const int32_t h = top.height();
    FXEventRecord event {};
    // Lies well outside the 17-pixel grip, so a handler that resized without a press would visibly
    // change the shell's size.
    event.windowX = 40;
    event.windowY = 40;
    EXPECT_EQ(scene.corner->handleMessage(nullptr, fxmakeselector(MSG_MOTION, 0), &event), 0);
    EXPECT_EQ(scene.corner->handleMessage(nullptr, fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), &event), 0);
    EXPECT_EQ(top.width(), w);
    EXPECT_EQ(top.height(), h);
}

using real_input::moveTo;
using real_input::mouseButton;

// A real drag of the grip by (30, 20) moves the shell's corner to where the
// grip's corner went: it keeps its place relative to the pointer.
TEST_F(DragCorner, ARealDragResizesTheShell)
{
    FXTopWindow& top = *scene.top;
    FXDragCorner& corner = *scene.corner;
    const int32_t w = top.width();
    int32_t right = 0;
    int32_t bottom = 0;
    // Turns the grip's bottom right corner into the shell's coordinates. The expected size is
    // built on this point and not on the shell's old size, because it is this corner that the drag
    // carries along.
    top.translateCoordinatesFrom(right, bottom, &corner, corner.width(), corner.height());
    POINT grip { 8, 8 };
    ClientToScreen(native(&corner), &grip);
    // The phase lives outside the lambda because the loop calls it again and again. Each call
    // performs one step and returns, which lets the loop deliver the input before the next step
    // depends on it.
    int phase = 0;
    int turns = 0;
    fxloopuntil(*scene.app, &top, [&] {
        if (++turns > 100)
            return true;
        switch (phase) {
        case 0:
            SetForegroundWindow(native(&top));
            moveTo(grip.x, grip.y);
            mouseButton(MOUSEEVENTF_LEFTDOWN);
            phase = 1;
            return false;
        case 1:
            // Moving before the corner has seen the press would be motion without a drag, which
            // does nothing, so this phase waits until the drag has begun.
            if (!corner.isDragging())
                return false;
            // The move goes through a halfway point. The second position is again measured from
            // the starting point, so the total is (30, 20) and not the sum of the two.
            moveTo(grip.x + 15, grip.y + 10);
            moveTo(grip.x + 30, grip.y + 20);
            phase = 2;
            return false;
        case 2:
            mouseButton(MOUSEEVENTF_LEFTUP);
            phase = 3;
            return false;
        default:
            // Finished once the release has arrived and the width has changed. If that never
            // happens, the turn limit ends the loop and the size checks fail.
            return !corner.isDragging() && top.width() != w;
        }
    }, 15000, 100);
    EXPECT_EQ(top.width(), right + 30);
    EXPECT_EQ(top.height(), bottom + 20);
    EXPECT_FALSE(corner.holdsGrab());
}

}
