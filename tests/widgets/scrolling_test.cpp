// The scroll bar, the scroll corner, the scroll area and the scroll window:
// their state machines by messages, then real windows on the harness's
// screen for the repeat through the loop, the paint and the scrolling.
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "widgets/FXScrollArea.h"
#include "widgets/FXScrollCorner.h"
#include "widgets/FXScrollWindow.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTheme.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Null until the environment below has set it up, so test bodies may use it but static
// initialisers may not.
FXApp* application = nullptr;

// Short repeat timings, so that a held arrow runs its course through the
// real loop in well under a second, and three lines a wheel notch.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"scrolling_test",
        { { "scrolldelay", "30" }, { "scrollspeed", "5" }, { "wheellines", "3" } }));

// Runs the application's loop until the condition holds and tells whether it did. With a condition
// that is always false it becomes a timed wait during which timers still fire, and the result is
// then ignored.
bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

void pumpIdle()
{
    real_input::pumpIdle(*application);
}

using real_input::native;

// The data word of a report: the position itself.
int32_t reported(const recorded_message& message)
{
    // The pointer goes through intptr_t because it may be wider than 32 bits; narrowing afterwards
    // keeps negative positions intact.
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(message.data));
}

// Keeps the order of arrival, so a comparison with a list also catches repeated, missing or
// swapped reports.
std::vector<int32_t> reportsOf(const RecordingTarget& target, uint32_t type)
{
    std::vector<int32_t> positions;
    for (const recorded_message& message : target.ofType(type))
        positions.push_back(reported(message));
    return positions;
}

// Both ends are included when the step lands on them, and a negative step counts down. The step
// must not be 0, which would loop for ever when from is not below to.
std::vector<int32_t> counting(int32_t from, int32_t to, int32_t step = 1)
{
    std::vector<int32_t> values;
    for (int32_t value = from; step > 0 ? value <= to : value >= to; value += step)
        values.push_back(value);
    return values;
}

FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

// A pointer event at c along a vertical bar (x across it).
FXEventRecord at(int32_t c, uint32_t state = 0, int32_t x = 7)
{
    // The default x of 7 is the middle of a bar 15 wide. The previous pointer position is not set
    // here, so a test of a fine drag has to fill in lastY itself.
    FXEventRecord event;
    event.windowX = x;
    event.windowY = c;
    event.state = state;
    return event;
}

// The turn travels in the unsigned code member and keeps its sign through the conversion. One
// notch is 120, and a negative turn moves towards the end of the range.
FXEventRecord wheel(int32_t delta, uint32_t state = 0)
{
    FXEventRecord event;
    event.code = static_cast<uint32_t>(delta);
    event.state = state;
    return event;
}

// The theme's breadth of a bar: classically 15.
int32_t themeBreadth()
{
    // Starting from the classic size makes that the answer if the theme leaves the variable
    // untouched.
    int32_t size = FXTheme::classic_scrollbar_size;
    application->theme()->getScrollbarSize(size);
    return size;
}

// Bars without native windows, driven by messages: a vertical bar 15 wide
// and 215 long, range 100, page 10, line 3, at 45, so that its thumb of 18
// pixels spans 98 to 115 between arrows at 0-14 and 200-214.
class ScrollbarMessages : public CapturedReports {
protected:
    // Each call gives a fresh bar that reports to the fixture's target. The horizontal option
    // swaps the two extents, so the thumb arithmetic is the same both ways.
    std::unique_ptr<FXScrollbar> makeBar(int32_t position = 45, uint32_t options = 0)
    {
        const bool horizontal = options & BAR_HORIZONTAL;
        auto bar = std::make_unique<FXScrollbar>(application->rootWindow(), &target, 7, options, 0, 0,
            horizontal ? 215 : 15, horizontal ? 15 : 215);
        // The range comes first, then the page, then the position, because each is clamped by the
        // ones before it. Setting position 45 against a smaller range would lose it.
        bar->setRange(100);
        bar->setPage(10);
        bar->setLine(3);
        bar->setPosition(position);
        return bar;
    }
    // Changes are the reports sent while the position moves; commands are sent when a press or a
    // wheel glide has finished.
    std::vector<int32_t> changes() const { return reportsOf(target, MSG_CHANGED); }
    std::vector<int32_t> commands() const { return reportsOf(target, MSG_COMMAND); }

    // Answers 0 so that the bar goes on to handle a press itself; one test switches this to 1. It
    // belongs to the fixture and so outlives the bars, which are locals of the tests and hold a
    // pointer to it.
    RecordingTarget target { 0, false };
};

using ScrollbarModel = ScrollbarMessages;
using ScrollbarPress = ScrollbarMessages;
using ScrollbarWheel = ScrollbarMessages;

}

// Each setter corrects a bad value and then brings the dependent values and the thumb back within
// bounds. No reports may come from this.
TEST_F(ScrollbarModel, KeepsItsBoundsAndPlacesTheThumb)
{
    // The factory makes the object without a parent, target or size, as a stream does before it
    // loads the members.
    std::unique_ptr<FXObject> made(FXScrollbar::staticClassRecord.factory());
    auto* byName = static_cast<FXScrollbar*>(made.get());
    EXPECT_EQ(byName->getRange(), 100) << "made by class name, before load";
    EXPECT_EQ(byName->getPage(), 1);
    EXPECT_EQ(byName->getLine(), 1);
    EXPECT_EQ(byName->getPosition(), 0);
    // With no length to lay out there is no real trough, and the thumb falls back to its smallest
    // size.
    byName->layout();
    EXPECT_EQ(byName->thumbSize(), 8);

    auto bar = makeBar();
    EXPECT_EQ(bar->thumbSize(), 18);
    EXPECT_EQ(bar->thumbPosition(), 98);
    bar->setPosition(95);
    EXPECT_EQ(bar->getPosition(), 90) << "at most range - page";
    EXPECT_EQ(bar->thumbPosition(), 200 - 18);
    bar->setPosition(-5);
    EXPECT_EQ(bar->getPosition(), 0);
    // A page equal to the range leaves position 0 as the one valid place, since the highest
    // position is range - page.
    bar->setPage(500);
    EXPECT_EQ(bar->getPage(), 100) << "the page is at most the range";
    EXPECT_EQ(bar->thumbSize(), 185) << "a page covering the range fills the trough";
    // The range shrinks to its minimum of 1 and drags the page down with it, from 100 to 1.
    bar->setRange(0);
    EXPECT_EQ(bar->getRange(), 1);
    EXPECT_EQ(bar->getPage(), 1);
    EXPECT_EQ(bar->getPosition(), 0);
    EXPECT_EQ(bar->thumbPosition(), 15);
    bar->setLine(-4);
    EXPECT_EQ(bar->getLine(), 1);

    EXPECT_EQ(bar->preferredWidth(), themeBreadth());
    // Two square arrows and the smallest thumb of 8 are the least a bar needs along its length.
    EXPECT_EQ(bar->preferredHeight(), 2 * themeBreadth() + 8);
    auto horizontal = makeBar(0, BAR_HORIZONTAL);
    EXPECT_EQ(horizontal->preferredWidth(), 2 * themeBreadth() + 8);
    EXPECT_EQ(horizontal->preferredHeight(), themeBreadth());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollbarModel, AnswersTheValueCommands)
{
    auto bar = makeBar();
    // The range commands carry a pointer to two integers, low and high.
    int32_t bounds[2] = { 5, 50 };
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTRANGE), bounds), 1);
    EXPECT_EQ(bar->getRange(), 50) << "the high bound is the range; the low one is ignored";
    // Filled with -1 so that the 0 and the 50 read back must have been written by the bar.
    bounds[0] = bounds[1] = -1;
    bar->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTRANGE), bounds);
    EXPECT_EQ(bounds[0], 0);
    EXPECT_EQ(bounds[1], 50);
    int32_t value = 12;
    // This command passes a pointer to the value, whereas CMD_SETVALUE below carries the value in
    // the data word itself.
    bar->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &value);
    EXPECT_EQ(bar->getPosition(), 12);
    bar->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETVALUE), reinterpret_cast<void*>(intptr_t(30)));
    value = 0;
    bar->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTVALUE), &value);
    EXPECT_EQ(value, 30);
    EXPECT_TRUE(target.messages.empty()) << "the model's changes are not reported";
}

// Loading must apply the same bounds as the setters, because later arithmetic divides by values
// derived from the range and the page.
TEST_F(ScrollbarModel, ALoadedModelKeepsItsBounds)
{
    auto bar = makeBar(45);
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { bar->save(out); }, application);
    // The patch below counts 16 bytes back from the end, so a shorter stream would make it write
    // before the buffer.
    ASSERT_GE(bytes.size(), 16u);
    // The stream ends with range, page, line and position: a range of 0,
    // a page of -3 and a line of 0, as no bar saves them.
    const int32_t bad[4] = { 0, -3, 0, 45 };
    // Overwrites just the last four integers; the colours stored ahead of them stay as they were
    // saved.
    std::memcpy(bytes.data() + bytes.size() - sizeof bad, bad, sizeof bad);
    std::unique_ptr<FXObject> made(FXScrollbar::staticClassRecord.factory());
    auto* loaded = static_cast<FXScrollbar*>(made.get());
    FXMemoryStream in(application);
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    // The range becomes 1, then the page 1, which leaves 1 - 1 = 0 as the highest position, so 45
    // is pulled down to 0.
    loaded->load(in);
    EXPECT_EQ(loaded->getRange(), 1);
    EXPECT_EQ(loaded->getPage(), 1);
    EXPECT_EQ(loaded->getLine(), 1);
    EXPECT_EQ(loaded->getPosition(), 0);
    // Matching colours show that the members ahead of the patched tail were read at the right
    // places.
    EXPECT_EQ(loaded->hiliteColor(), bar->hiliteColor());
    EXPECT_EQ(loaded->borderColor(), bar->borderColor());
}

// With the left button an arrow moves a line (3) and the trough a page (10). With the right button
// they move a unit (1) and a line. A press on the thumb moves nothing yet and starts a drag.
TEST_F(ScrollbarPress, ButtonsAndPartsMoveByTheirStepsAndTheReleaseCommands)
{
    // Here c is the pixel pressed, start the position before the press and position the one
    // expected after it. Pixels 14 and 200 are the inner edges of the two arrows, which still
    // count as arrow.
    const struct {
        const char* what;
        uint32_t press;
        int32_t c;
        uint32_t state;
        int32_t start;
        FXScrollbar::part part;
        int32_t position;
    } cases[] = {
        { "left on the start arrow: a line back", MSG_LEFTBUTTONPRESS, 5, 0, 45, FXScrollbar::PART_DEC_ARROW, 42 },
        { "left on the end arrow: a line on", MSG_LEFTBUTTONPRESS, 210, 0, 45, FXScrollbar::PART_INC_ARROW, 48 },
        { "left before the thumb: a page back", MSG_LEFTBUTTONPRESS, 50, 0, 45, FXScrollbar::PART_TROUGH_BEFORE, 35 },
        { "left after the thumb: a page on", MSG_LEFTBUTTONPRESS, 150, 0, 45, FXScrollbar::PART_TROUGH_AFTER, 55 },
        { "left on the thumb: a drag", MSG_LEFTBUTTONPRESS, 105, 0, 45, FXScrollbar::PART_THUMB, 45 },
        { "left with shift on a vertical thumb: a fine drag", MSG_LEFTBUTTONPRESS, 105, STATE_SHIFT, 45,
            FXScrollbar::PART_THUMB_FINE, 45 },
        { "right on the start arrow: a unit back", MSG_RIGHTBUTTONPRESS, 5, 0, 45, FXScrollbar::PART_DEC_ARROW, 44 },
        { "right on the end arrow: a unit on", MSG_RIGHTBUTTONPRESS, 210, 0, 45, FXScrollbar::PART_INC_ARROW, 46 },
        { "right before the thumb: a line back", MSG_RIGHTBUTTONPRESS, 50, 0, 45, FXScrollbar::PART_TROUGH_BEFORE,
            42 },
        { "right after the thumb: a line on", MSG_RIGHTBUTTONPRESS, 150, 0, 45, FXScrollbar::PART_TROUGH_AFTER, 48 },
        { "right on the thumb: a fine drag", MSG_RIGHTBUTTONPRESS, 105, 0, 45, FXScrollbar::PART_THUMB_FINE, 45 },
        { "a line back from 2 stops at 0", MSG_LEFTBUTTONPRESS, 14, 0, 2, FXScrollbar::PART_DEC_ARROW, 0 },
        { "on at the end already: no change", MSG_LEFTBUTTONPRESS, 200, 0, 90, FXScrollbar::PART_INC_ARROW, 90 },
    };
    for (const auto& c : cases) {
        target.messages.clear();
        // A new bar for each row keeps a press or a timer of one case from reaching the next.
        auto bar = makeBar(c.start);
        FXEventRecord event = at(c.c, c.state);
        EXPECT_EQ(bar->handleMessage(nullptr, selector(c.press), &event), 1) << c.what;
        EXPECT_EQ(bar->pressedPart(), c.part) << c.what;
        EXPECT_EQ(bar->getPosition(), c.position) << c.what;
        // A press that cannot move the bar, such as one at 90 already, must send neither a change
        // nor a command.
        const bool changed = c.position != c.start;
        EXPECT_EQ(changes(), changed ? std::vector<int32_t> { c.position } : std::vector<int32_t> {}) << c.what;
        // Relies on both thumb parts having higher values than the arrows and the trough.
        EXPECT_EQ(bool(bar->flags() & FXScrollbar::FLAG_DRAGGING), c.part >= FXScrollbar::PART_THUMB) << c.what;
        // The update flag is off for as long as the button is held and comes back with the
        // release.
        EXPECT_FALSE(bar->flags() & FXWindow::FLAG_UPDATE) << c.what;
        ASSERT_EQ(target.messages.front().type(), c.press) << c.what << ": the target is offered the press first";

        // Uses the fact that each button's release type follows directly after its press type.
        EXPECT_EQ(bar->handleMessage(nullptr, selector(c.press + 1), &event), 1) << c.what;
        EXPECT_EQ(bar->pressedPart(), FXScrollbar::PART_NONE) << c.what;
        EXPECT_TRUE(bar->flags() & FXWindow::FLAG_UPDATE) << c.what;
        // The command carries the final position, and is sent just when something changed since
        // the press.
        EXPECT_EQ(commands(), changed ? std::vector<int32_t> { c.position } : std::vector<int32_t> {}) << c.what;
    }
}

// The target sees a press before the bar does and can claim it by answering 1. The bar then
// reports the press as handled but neither moves nor records a pressed part.
TEST_F(ScrollbarPress, ATargetThatTakesThePressLeavesTheBarAlone)
{
    auto bar = makeBar();
    target.setAnswer(1);
    FXEventRecord event = at(210);
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event), 1);
    EXPECT_EQ(bar->pressedPart(), FXScrollbar::PART_NONE);
    EXPECT_EQ(bar->getPosition(), 45);
    // A disabled bar refuses the press before the target is even offered it, so the target's
    // answer no longer matters.
    bar->disable();
    target.setAnswer(0);
    target.messages.clear();
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event), 0) << "disabled";
    EXPECT_TRUE(target.messages.empty());
}

// Sends the repeat timers' messages directly, without a press or any waiting. Each timer has its
// own step, and the answer says whether the bar moved, so 0 marks the end of the range.
TEST_F(ScrollbarPress, RepeatsStepUntilTheEndOfTheRange)
{
    // From 85 a page on would be 95, but the step is cut to 90 and still counts as a move. Once at
    // 90 the next step answers 0.
    const struct {
        uint32_t timer;
        int32_t start;
        int32_t position;  // after the step; the start again when it answers 0
    } cases[] = {
        { FXScrollbar::CMD_SCROLLBAR_LINE_INC, 45, 48 },
        { FXScrollbar::CMD_SCROLLBAR_LINE_DEC, 45, 42 },
        { FXScrollbar::CMD_SCROLLBAR_PAGE_INC, 45, 55 },
        { FXScrollbar::CMD_SCROLLBAR_PAGE_DEC, 45, 35 },
        { FXScrollbar::CMD_SCROLLBAR_UNIT_INC, 45, 46 },
        { FXScrollbar::CMD_SCROLLBAR_UNIT_DEC, 45, 44 },
        { FXScrollbar::CMD_SCROLLBAR_PAGE_INC, 85, 90 },
        { FXScrollbar::CMD_SCROLLBAR_LINE_DEC, 2, 0 },
        { FXScrollbar::CMD_SCROLLBAR_UNIT_INC, 90, 90 },
        { FXScrollbar::CMD_SCROLLBAR_PAGE_DEC, 0, 0 },
    };
    for (const auto& c : cases) {
        target.messages.clear();
        auto bar = makeBar(c.start);
        const int32_t answer = bar->handleMessage(application, selector(MSG_TIMEOUT, c.timer), nullptr);
        EXPECT_EQ(bar->getPosition(), c.position) << c.timer << " from " << c.start;
        EXPECT_EQ(answer, c.position != c.start ? 1 : 0) << c.timer << " from " << c.start;
        EXPECT_EQ(changes(), c.position != c.start ? std::vector<int32_t> { c.position } : std::vector<int32_t> {})
            << c.timer << " from " << c.start;
    }
}

TEST_F(ScrollbarPress, DragsMoveTheThumbAndThePosition)
{
    // The thumb of 18 travels 167 pixels for positions 0 to 90.
    auto bar = makeBar();
    FXEventRecord press = at(105);
    // The press at 105 is 7 pixels into a thumb that starts at 98, and that offset is kept for the
    // whole drag.
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &press);
    FXEventRecord motion = at(155);
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOTION), &motion), 1);
    EXPECT_EQ(bar->thumbPosition(), 148) << "the grip of 7 stays under the pointer";
    // 148 - 15 = 133 pixels stand for 71.7, and adding half the divisor before the division rounds
    // that to 72.
    EXPECT_EQ(bar->getPosition(), (133 * 90 + 83) / 167) << "the nearest position";
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &motion);
    EXPECT_EQ(commands(), std::vector<int32_t> { 72 });
    // After the release the thumb is placed from the position again, with truncation: 15 + 133 =
    // 148.
    EXPECT_EQ(bar->thumbPosition(), 15 + 72 * 167 / 90) << "the thumb snaps to the position";

    target.messages.clear();
    bar = makeBar();
    bar->handleMessage(nullptr, selector(MSG_RIGHTBUTTONPRESS), &press);
    motion = at(110);
    // A fine drag works from the movement since the last event, 110 - 105 = 5, and not from where
    // the thumb was gripped. Without this the step would be wrong.
    motion.lastY = 105;
    bar->handleMessage(nullptr, selector(MSG_MOTION), &motion);
    EXPECT_EQ(bar->getPosition(), 50) << "a fine drag moves a position a pixel";
    // The thumb follows the position, not the pointer: 50 * 167 / 90 = 92, so it starts at 107.
    EXPECT_EQ(bar->thumbPosition(), 15 + 50 * 167 / 90);

    target.messages.clear();
    bar = makeBar();
    FXEventRecord middle = at(150);
    bar->handleMessage(nullptr, selector(MSG_MIDDLEBUTTONPRESS), &middle);
    EXPECT_EQ(bar->thumbPosition(), 150 - 9) << "the thumb jumps to centre under the pointer";
    // The jump truncates where a drag rounds: 126 pixels stand for 67.9, which becomes 67.
    EXPECT_EQ(bar->getPosition(), 126 * 90 / 167);
    EXPECT_EQ(changes(), std::vector<int32_t> { 67 });
    // The grip is now half the thumb, 9 pixels, so a pointer at 160 puts its start at 151.
    motion = at(160);
    bar->handleMessage(nullptr, selector(MSG_MOTION), &motion);
    EXPECT_EQ(bar->thumbPosition(), 151) << "and is dragged from there";

    // A second button on the end arrow while the thumb is held: the
    // position steps, and a motion keeps it rather than jumping to 0.
    target.messages.clear();
    bar = makeBar();
    // Holds the thumb with the left button; the right press below then replaces the pressed part
    // with the arrow and steps a unit.
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &press);
    FXEventRecord arrow = at(210);
    bar->handleMessage(nullptr, selector(MSG_RIGHTBUTTONPRESS), &arrow);
    EXPECT_EQ(bar->pressedPart(), FXScrollbar::PART_INC_ARROW);
    EXPECT_EQ(bar->getPosition(), 46);
    motion = at(60);
    // The answer is 0 because an arrow is held now, and motion matters just for the thumb.
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOTION), &motion), 0);
    EXPECT_EQ(bar->getPosition(), 46);
}

// Losing the grab cancels the press instead of finishing it: the bar forgets the part and the
// pending change but keeps the position it had reached.
TEST_F(ScrollbarPress, LosingTheGrabEndsThePressWithoutACommand)
{
    auto bar = makeBar();
    FXEventRecord event = at(210);
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event);
    bar->handleMessage(application, selector(MSG_UNGRABBED), &event);
    EXPECT_EQ(bar->pressedPart(), FXScrollbar::PART_NONE);
    EXPECT_FALSE(bar->flags() & (FXScrollbar::FLAG_CHANGED | FXScrollbar::FLAG_DRAGGING));
    EXPECT_TRUE(bar->flags() & FXWindow::FLAG_UPDATE);
    // A late release finds the changed flag cleared, so there is nothing left to command.
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &event);
    EXPECT_TRUE(commands().empty());
}

// A notch sets a target position, and timer messages then carry the bar there. Steps on the way
// are sent as changes, while the arrival is sent as a command alone.
TEST_F(ScrollbarWheel, NotchesGlideToTheirTarget)
{
    // The expected distances are built on three lines a notch, which comes from the settings given
    // to the environment.
    ASSERT_EQ(application->wheelLines(), 3);
    // Plays the timer by hand until the command arrives. The bound of 100 turns a glide that never
    // ends into a failure instead of a hang.
    auto runOut = [&](FXScrollbar& bar) {
        for (int i = 0; i < 100 && commands().empty(); ++i)
            bar.handleMessage(application, selector(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL), nullptr);
    };
    // Ten notches with control ask for 100, clamped to 90, and 90 / 16 = 5 is the step: 5 to 85
    // are changes and 90 is the command. A short distance such as 3 is covered in one tick, so it
    // has no changes.
    const struct {
        const char* what;
        int32_t line;
        int32_t start;
        std::vector<FXEventRecord> notches;
        std::vector<int32_t> changes;
        int32_t end;
    } cases[] = {
        { "a notch down: three lines", 1, 0, { wheel(-120) }, {}, 3 },
        { "ten notches with control: a page each, clamped, in sixteenths", 1, 0, { wheel(-1200, STATE_CONTROL) },
            counting(5, 85, 5), 90 },
        { "with alt: one unit a notch", 1, 0, { wheel(-240, STATE_ALT) }, {}, 2 },
        { "up: towards 0", 1, 50, { wheel(120) }, {}, 47 },
        { "three lines of 5 are more than a page: a page", 5, 50, { wheel(-120) }, {}, 60 },
        { "a second notch before the first is reached adds to its target", 1, 0, { wheel(-120 * 4), wheel(-120 * 4) },
            counting(1, 23, 1), 24 },
    };
    for (const auto& c : cases) {
        target.messages.clear();
        auto bar = makeBar(c.start);
        bar->setLine(c.line);
        // Copied because handleMessage takes a pointer to non-const data and the table is const.
        for (FXEventRecord notch : c.notches)
            EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &notch), 1) << c.what;
        runOut(*bar);
        EXPECT_EQ(changes(), c.changes) << c.what;
        // Exactly one command, even when two notches were turned before the glide was over.
        EXPECT_EQ(commands(), std::vector<int32_t> { c.end }) << c.what;
        EXPECT_EQ(bar->getPosition(), c.end) << c.what;
    }
}

// A target of 0 must not be mistaken for having no target, or a further notch would start again
// from the current position.
TEST_F(ScrollbarWheel, ATargetOf0SurvivesTheNextNotch)
{
    auto bar = makeBar(20);
    bar->setLine(1);
    // Eight notches of three lines ask for 24 back from 20, so the target is clamped to 0 and the
    // first step is 20 / 16 = 1.
    FXEventRecord up = wheel(8 * 120);
    bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &up);
    bar->handleMessage(application, selector(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL), nullptr);
    EXPECT_EQ(bar->getPosition(), 19);
    up = wheel(120);
    bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &up);
    for (int i = 0; i < 100 && commands().empty(); ++i)
        bar->handleMessage(application, selector(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL), nullptr);
    // Had the target been lost, the second notch would have aimed at 19 - 3 = 16.
    EXPECT_EQ(commands(), std::vector<int32_t> { 0 });
}

TEST_F(ScrollbarWheel, IsIgnoredWhileAButtonIsHeldOrWhenDisabled)
{
    auto bar = makeBar(45);
    // Each of the three buttons has to block the wheel on its own.
    for (uint32_t button : { STATE_LEFTBUTTON, STATE_MIDDLEBUTTON, STATE_RIGHTBUTTON }) {
        FXEventRecord notch = wheel(-120, button);
        EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &notch), 0) << button;
    }
    // A wheel timer with no glide under way has nothing to do and answers 0.
    EXPECT_EQ(bar->handleMessage(application, selector(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL), nullptr), 0);
    bar->disable();
    FXEventRecord notch = wheel(-120);
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &notch), 0);
    EXPECT_EQ(bar->getPosition(), 45);
    EXPECT_TRUE(target.messages.empty());
}

// The corner starts enabled, and a call to disable must leave it so.
TEST(ScrollCorner, IgnoresEnableAndDisable)
{
    FXScrollCorner corner(application->rootWindow());
    EXPECT_TRUE(corner.isEnabled());
    EXPECT_TRUE(corner.isShown());
    corner.disable();
    EXPECT_TRUE(corner.isEnabled());
    corner.enable();
    EXPECT_TRUE(corner.isEnabled());
}

// ---- Real windows ------------------------------------------------------------

namespace {

// One shell for the whole program, shown once: each show costs seconds.
FXComposite& shell()
{
    // Built on first use, because the application does not exist yet when statics are initialised.
    // Nothing here deletes it, so later tests can go on using it as a parent.
    static FXComposite* made = [] {
        auto* window = new FXComposite(application, nullptr, 0, 50, 50, 400, 300);
        window->enable();
        window->create();
        window->show();
        return window;
    }();
    return *made;
}

// Creates and shows a child of the shell, and waits until it is painted.
template<class W>
std::unique_ptr<W> shown(W* window)
{
    // Takes ownership first, so the window is freed even if a later step throws.
    std::unique_ptr<W> kept(window);
    kept->create();
    kept->show();
    application->scheduleRefresh();
    // Showing may take effect some way into the loop, so this waits for the native window to be
    // visible before painting is asked for.
    EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(native(kept.get())) != FALSE; }));
    pumpIdle();
    // Has any pending paint done at once, so that pixels read after this call are current.
    UpdateWindow(native(kept.get()));
    return kept;
}

// The window's pixels through a device context of its own.
class Pixels {
public:
    // The window is declared before the device context because the context is initialised from it.
    // Do not copy an object of this class: both copies would release the same context. It should
    // also go before its window does.
    explicit Pixels(const FXWindow* window)
        : m_window(native(window))
        , m_dc(GetDC(m_window))
    {
    }
    ~Pixels() { ReleaseDC(m_window, m_dc); }
    COLORREF operator()(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HWND m_window;
    HDC m_dc;
};

COLORREF rgb(FXColor colour)
{
    // Drops the top byte, which a COLORREF from GetPixel leaves at 0 but a colour of the toolkit
    // may use.
    return colour & 0xFFFFFF;
}

// A shown vertical bar 15 x 215 over range 100 and page 10, its end arrow
// just pressed with the left button.
std::unique_ptr<FXScrollbar> holdEndArrow(RecordingTarget& target)
{
    // The target is held by pointer and must outlive the bar that is returned. The line stays at
    // 1, so the press moves the bar from 0 to 1 at once, and its repeat timer is running when this
    // returns.
    auto bar = shown(new FXScrollbar(&shell(), &target, 7, 0, 0, 0, 15, 215));
    bar->setRange(100);
    bar->setPage(10);
    FXEventRecord press = at(210);
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &press);
    return bar;
}

using ScrollbarLoop = CapturedReports;
using ScrollbarPaint = CapturedReports;

}

TEST_F(ScrollbarLoop, AHeldEndArrowRepeatsToTheEndAndTheReleaseCommands)
{
    RecordingTarget target(0, false);
    auto bar = holdEndArrow(target);
    // The first step at once, then one a scroll speed after the delay.
    ASSERT_TRUE(pumpUntil([&] { return bar->getPosition() == 90; }));
    // Waits on after the end is reached, so that a repeat too many would show up in the list of
    // changes.
    pumpUntil([] { return false; }, 100);
    // Every position from 1 to 90 comes exactly once, the first from the press and the rest from
    // the timer.
    EXPECT_EQ(reportsOf(target, MSG_CHANGED), counting(1, 90));

    // The last repeat's record went back to the application, and another
    // timer now has it: the release must not take that one away.
    RecordingTarget other;
    // Added after the repeat ended but before the release, which is the order in which a record
    // can be used again while the bar still remembers it.
    application->addTimeout(20, &other, 99);
    FXEventRecord release = at(210);
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &release);
    // The end of the range stops the repeat but does not finish the press; the command waits for
    // the release.
    EXPECT_EQ(reportsOf(target, MSG_COMMAND), std::vector<int32_t> { 90 });
    EXPECT_TRUE(pumpUntil([&] { return !other.messages.empty(); }, 1000)) << "the other timer still fires";
    EXPECT_TRUE(reports.empty());
}

// The wheel is refused while the button is held, but it stops the repeat.
TEST_F(ScrollbarLoop, AWheelTurnWhileAnArrowIsHeldStopsItsRepeat)
{
    RecordingTarget target(0, false);
    auto bar = holdEndArrow(target);
    const int32_t held = bar->getPosition();
    // The state says that the left button is down, which is what makes the bar refuse the turn.
    FXEventRecord notch = wheel(120, STATE_LEFTBUTTON);
    EXPECT_EQ(bar->handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &notch), 0);
    // The wait is far longer than the repeat delay of 30 set for these tests, so a timer that was
    // still alive would have moved the bar.
    EXPECT_FALSE(pumpUntil([&] { return bar->getPosition() != held; }, 200)) << "a repeat came after the wheel";
    FXEventRecord release = at(210);
    bar->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &release);
    EXPECT_EQ(bar->getPosition(), held);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollbarLoop, APressEndsWhenAnotherWindowTakesTheCapture)
{
    RecordingTarget target(0, false);
    auto bar = holdEndArrow(target);
    // Shows that the press took the mouse capture, without which the next step would prove
    // nothing.
    ASSERT_EQ(GetCapture(), native(bar.get()));
    // Windows tells the window that loses the capture, and that notice has to end the press.
    SetCapture(native(&shell()));
    pumpUntil([] { return false; }, 200);
    EXPECT_EQ(bar->pressedPart(), FXScrollbar::PART_NONE);
    EXPECT_EQ(bar->getPosition(), 1) << "the repeat stopped with the press";
    // A press that is cut off does not count as completed, so there is no command although the
    // position changed.
    EXPECT_TRUE(reportsOf(target, MSG_COMMAND).empty());
    // Gives the capture back, so that the shell does not keep the mouse into the next test.
    ReleaseCapture();
    EXPECT_TRUE(reports.empty());
}

// The classic colours for the bars made while it lives, which even the 8-bit
// screen's palette tells apart.
class ClassicColours {
public:
    // The members at the end of the class save the old colours before this body runs, since member
    // initialisers come first.
    ClassicColours()
    {
        application->setBaseColor(fxrgb(192, 192, 192));
        application->setHiliteColor(fxrgb(255, 255, 255));
        application->setShadowColor(fxrgb(128, 128, 128));
        application->setBorderColor(fxrgb(0, 0, 0));
    }
    // Restoring in the destructor also covers a test that returns early, as the skipped paint test
    // does.
    ~ClassicColours()
    {
        application->setBaseColor(m_base);
        application->setHiliteColor(m_hilite);
        application->setShadowColor(m_shadow);
        application->setBorderColor(m_border);
    }

private:
    FXColor m_base { application->baseColor() };
    FXColor m_hilite { application->hiliteColor() };
    FXColor m_shadow { application->shadowColor() };
    FXColor m_border { application->borderColor() };
};

TEST_F(ScrollbarPaint, TheClassicLookHasItsGlyphsThumbAndStippledTrough)
{
    // Must come before the bars, which take their colours when they are made.
    ClassicColours colours;
    RecordingTarget target(0, false);
    auto vertical = shown(new FXScrollbar(&shell(), &target, 7, 0, 0, 0, 15, 215));
    auto horizontal = shown(new FXScrollbar(&shell(), &target, 8, BAR_HORIZONTAL, 30, 0, 215, 15));
    for (FXScrollbar* bar : { vertical.get(), horizontal.get() }) {
        bar->setRange(100);
        bar->setPage(10);
        bar->setPosition(45);
        UpdateWindow(native(bar));
    }
    // A theme that draws scroll bars itself hides the classic look; it is
    // the plain theme's, which the 8-bit screen has.
    FXEventRecord nothing;
    // Marks the record as a paint event for the question put to the theme below; its other members
    // keep their defaults.
    nothing.paint = 1;
    // A true answer means that the theme drew the bar itself, so the pixels below would not be the
    // classic ones.
    if (application->theme()->drawScrollbar(vertical.get(), &nothing, 0, vertical->thumbSize(),
            vertical->thumbPosition()))
        GTEST_SKIP() << "the theme draws scroll bars";

    // The thumb spans 98 to 115 along both bars.
    Pixels v(vertical.get());
    // The first four samples cross the thumb at 105, in the middle of its length: background and
    // light line on the left, dark line and border on the right. They are checked against the
    // bar's own colours and then serve as the reference for the other points.
    const COLORREF border = v(14, 105);
    const COLORREF back = v(0, 105);
    const COLORREF hilite = v(1, 105);
    const COLORREF shadow = v(13, 105);
    EXPECT_EQ(border, rgb(vertical->borderColor()));
    EXPECT_EQ(back, rgb(vertical->backColor()));
    EXPECT_EQ(hilite, rgb(vertical->hiliteColor()));
    EXPECT_EQ(shadow, rgb(vertical->shadowColor()));
    Pixels h(horizontal.get());
    // The system fills a triangle without its right and lower edges, so a
    // glyph's apex pixel lies just inside the apex point on those sides.
    const struct {
        // A reference, because a copied reader would release its device context a second time.
        const Pixels& bar;
        int x, y;
        COLORREF colour;
        const char* what;
    } points[] = {
        { v, 7, 5, border, "the up glyph's apex" }, { v, 7, 4, back, "above it" },
        { v, 7, 208, border, "the down glyph's apex" }, { v, 7, 209, back, "below it" },
        { v, 5, 98, back, "the thumb's top edge" }, { v, 5, 99, hilite, "its light line" },
        { v, 5, 114, shadow, "its dark line" }, { v, 5, 115, border, "the thumb's bottom edge" },
        { h, 208, 7, border, "the right glyph's apex" }, { h, 209, 7, back, "right of it" },
        { h, 5, 7, border, "the left glyph's apex" }, { h, 4, 7, back, "left of it" },
        { h, 98, 7, back, "the thumb's left edge" }, { h, 99, 7, hilite, "its light line" },
        { h, 114, 7, shadow, "its dark line" }, { h, 115, 7, border, "the thumb's right edge" },
    };
    for (const auto& p : points)
        EXPECT_EQ(p.bar(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
    // Two neighbouring pixels must differ and be the two given colours in either order, since the
    // pattern's phase is not fixed. The pixel diagonally below must equal the first, which tells a
    // checkerboard from stripes.
    auto expectStipple = [&](const Pixels& pixels, int x, int y, COLORREF set, COLORREF unset, const char* what) {
        const COLORREF first = pixels(x, y);
        const COLORREF second = pixels(x + 1, y);
        EXPECT_NE(first, second) << what;
        EXPECT_TRUE((first == set && second == unset) || (first == unset && second == set)) << what;
        EXPECT_EQ(pixels(x + 1, y + 1), first) << what << ": a checkerboard";
    };
    expectStipple(v, 5, 50, hilite, back, "the trough before the thumb");
    expectStipple(v, 5, 150, hilite, back, "the trough after the thumb");
    expectStipple(h, 50, 5, hilite, back, "the horizontal trough");

    // A page as long as the range: no thumb, the whole trough stippled.
    vertical->setPage(100);
    // The page now equals the range, which also pulls the position back to 0; that is why both are
    // set again further down.
    UpdateWindow(native(vertical.get()));
    expectStipple(v, 5, 105, hilite, back, "the trough without a thumb");

    // The end arrow held at the end of the range: it stays pressed, sunken
    // with its glyph a pixel down and right.
    vertical->setPage(10);
    // From here a press on the end arrow cannot move the bar, so what changes in the picture comes
    // from the pressed state.
    vertical->setPosition(90);
    FXEventRecord press = at(205);
    vertical->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &press);
    UpdateWindow(native(vertical.get()));
    EXPECT_EQ(v(5, 200), border) << "the sunken box's top edge";
    // The raised apex is at 7, 208, and the pressed one lies a pixel further both ways.
    EXPECT_EQ(v(8, 209), border) << "the pressed glyph's apex";
    EXPECT_EQ(v(8, 210), back);
    vertical->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &press);
    // The release has to cause a repaint too, or the arrow would stay sunken on the screen.
    UpdateWindow(native(vertical.get()));
    EXPECT_EQ(v(7, 208), border) << "raised again";
    EXPECT_TRUE(reports.empty());
}

// ---- Scroll areas ------------------------------------------------------------

namespace {

// The colour of content row r: every row its own.
COLORREF rowColour(int32_t r)
{
    // The division by 200 comes first, so green rises by 40 every 200 rows while red counts within
    // them: row 250 gives red 50 and green 80. Colours stay distinct up to row 1199, beyond the
    // 1000 rows used here. Rows must not be negative.
    return RGB(r % 200, 40 + r / 200 * 40, 90);
}

// A scroll area over contents of a given size, which paints each content
// row in its own colour and keeps what it was asked to paint and scroll.
class Canvas : public FXScrollArea {
public:
    Canvas(FXComposite* parent, uint32_t options, int32_t x, int32_t y, int32_t w, int32_t h, int32_t contentW,
        int32_t contentH)
        : FXScrollArea(parent, options, x, y, w, h)
        , m_contentW(contentW)
        , m_contentH(contentH)
    {
        // Enabled here because a disabled area would not take the wheel.
        enable();
    }

    // The base class asks these for the content size when it lays out and when it works out its
    // preferred size.
    int32_t contentWidth() override { return m_contentW; }
    int32_t contentHeight() override { return m_contentH; }
    // Just stores the height; the bars and the position follow at the next layout().
    void setContentHeight(int32_t h) { m_contentH = h; }

    // Counts the calls and leaves the work to the base class, so a test can tell a real scroll
    // from a position that was clamped back to where it was.
    void scrollContentTo(int32_t x, int32_t y) override
    {
        ++scrolls;
        FXScrollArea::scrollContentTo(x, y);
    }

    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Paint is the one message handled here; the wheel, the bars' reports and the timers must
        // still reach the base class.
        if (fxselectortype(selector) != MSG_PAINT)
            return FXScrollArea::handleMessage(sender, selector, data);
        auto* event = static_cast<FXEventRecord*>(data);
        // Recorded before drawing, so a test can see which areas were asked for.
        painted.push_back({ event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height });
        FXDCWindow dc(this, event);
        for (int32_t y = event->rectangle.y; y < event->rectangle.y + event->rectangle.height; ++y) {
            // The position is 0 or negative, so subtracting it turns a window row into a content
            // row: at -30, row 0 of the window shows content row 30. The top byte is set to make
            // the colour opaque.
            dc.setForeground(rowColour(y - positionY()) | 0xFF000000);
            dc.fillRectangle(event->rectangle.x, y, event->rectangle.width, 1);
        }
        return 1;
    }

    int scrolls { 0 };
    std::vector<FXRectangle> painted;

private:
    int32_t m_contentW;
    int32_t m_contentH;
};

// Gathers visibility and place, so that one comparison covers both and a failure prints them
// together.
struct Geometry {
    bool shown;
    int32_t x, y, w, h;
    bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& g, std::ostream* os)
{
    *os << (g.shown ? "shown " : "hidden ") << "(" << g.x << ", " << g.y << ", " << g.w << ", " << g.h << ")";
}

Geometry geometry(const FXWindow* window)
{
    return { window->isShown(), window->x(), window->y(), window->width(), window->height() };
}

// A window that prefers w x h and takes no focus, so that the composite's
// focus movement leaves Page Up and Page Down to the scroll window.
class Sized : public FXWindow {
public:
    // Starts with no size of its own and gets the preferred one from the scroll window's layout.
    Sized(FXComposite* parent, int32_t w, int32_t h)
        : FXWindow(parent, 0, 0, 0, 0, 0)
        , m_w(w)
        , m_h(h)
    {
        // The flags are set directly, as no native window exists for it in these tests.
        addFlags(FLAG_SHOWN | FLAG_ENABLED);
    }
    int32_t preferredWidth() override { return m_w; }
    int32_t preferredHeight() override { return m_h; }

private:
    int32_t m_w;
    int32_t m_h;
};

using ScrollArea = CapturedReports;

}

TEST_F(ScrollArea, PlacesTheBarsItDecidesOnAndKeepsThemInStep)
{
    // Its numbers are for bars of the classic breadth, which the 8-bit
    // screen's plain theme gives.
    if (themeBreadth() != FXTheme::classic_scrollbar_size)
        GTEST_SKIP() << "the theme's bars are not of the classic breadth";
    // 115 x 90 in 100 x 100: both bars (the table of decisions is the
    // arithmetic test's).
    FXComposite* root = application->rootWindow();
    Canvas area(reinterpret_cast<FXComposite*>(root), 0, 0, 0, 100, 100, 115, 90);
    // The horizontal bar, the vertical bar and the corner come first among the children, in this
    // order; a scroll window's content child is added after them.
    ASSERT_EQ(area.firstChild(), area.horizontalScrollbar());
    ASSERT_EQ(area.horizontalScrollbar()->nextSibling(), area.verticalScrollbar());
    ASSERT_EQ(area.verticalScrollbar()->nextSibling(), area.scrollCorner());
    EXPECT_TRUE(area.horizontalScrollbar()->isHorizontal());
    // Works without native windows, since just the geometry is looked at.
    area.layout();
    // The two bars share the edge lengths left after the corner: 100 - 15 = 85 each.
    EXPECT_EQ(geometry(area.horizontalScrollbar()), (Geometry { true, 0, 85, 85, 15 }));
    EXPECT_EQ(geometry(area.verticalScrollbar()), (Geometry { true, 85, 0, 15, 85 }));
    EXPECT_EQ(geometry(area.scrollCorner()), (Geometry { true, 85, 85, 15, 15 }));
    EXPECT_EQ(area.visibleWidth(), 85);
    EXPECT_EQ(area.totalHeight(), 90);
    // A bar's range is the content size and its page is the visible size, so its highest position
    // is the part that does not fit.
    EXPECT_EQ(area.horizontalScrollbar()->getRange(), 115);
    EXPECT_EQ(area.horizontalScrollbar()->getPage(), 85);
    EXPECT_EQ(area.verticalScrollbar()->getRange(), 90);
    EXPECT_EQ(area.verticalScrollbar()->getPage(), 85);
    EXPECT_FALSE(area.isLayoutPending());

    // An area's position is the offset of its contents, 0 or negative, while the bar holds the
    // same distance as a positive number. The limits are 85 - 115 = -30 and 85 - 90 = -5.
    area.setPosition(-1000, -1000);
    EXPECT_EQ(area.positionX(), -30) << "clamped by the bars";
    EXPECT_EQ(area.positionY(), -5);
    EXPECT_EQ(area.horizontalScrollbar()->getPosition(), 30);
    EXPECT_EQ(area.scrolls, 1);
    // -40 is clamped to -30, where the contents are already, so scrollContentTo must not be called
    // again.
    area.setPosition(-40, -5);
    EXPECT_EQ(area.scrolls, 1) << "clamped back to where it is: nothing scrolls";

    // Shorter contents: the position the bars keep comes back with them.
    area.setContentHeight(50);
    // At height 50 the contents fit in the 85 rows above the horizontal bar, so the vertical bar
    // and the corner go and the 15 columns return to the viewport.
    area.layout();
    EXPECT_EQ(area.positionY(), 0);
    // Just the visibility is compared, because a hidden bar's place does not matter.
    EXPECT_EQ(geometry(area.verticalScrollbar()).shown, false);
    EXPECT_EQ(geometry(area.scrollCorner()).shown, false);
    EXPECT_EQ(area.visibleWidth(), 100);

    // The vertical bar's breadth plus the shortest horizontal bar.
    EXPECT_EQ(area.preferredWidth(), 15 + 2 * 15 + 8);
    Canvas fixedWidth(reinterpret_cast<FXComposite*>(root), SCROLLER_HORIZONTAL_NONE, 0, 0, 100, 100, 115, 90);
    EXPECT_EQ(fixedWidth.preferredWidth(), 115 + 15) << "the content width, and the vertical bar's room";
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollArea, FollowsItsBarsAndTheWheel)
{
    FXComposite* root = reinterpret_cast<FXComposite*>(application->rootWindow());
    // The same two reports are sent with tracking on and with it off.
    for (uint32_t options : { 0u, uint32_t(SCROLLER_NO_TRACKING) }) {
        Canvas area(root, options, 0, 0, 100, 100, 100, 400);
        area.layout();
        // Plays the part of the bar: its identifier says which bar reports, and the data word is
        // the new position.
        area.handleMessage(area.verticalScrollbar(), selector(MSG_CHANGED, CMD_VSCROLLED),
            reinterpret_cast<void*>(intptr_t(40)));
        EXPECT_EQ(area.positionY(), options ? 0 : -40) << "changes move the contents unless not tracking";
        // Without tracking this command is what finally moves the contents, once the user lets go.
        area.handleMessage(area.verticalScrollbar(), selector(MSG_COMMAND, CMD_VSCROLLED),
            reinterpret_cast<void*>(intptr_t(50)));
        EXPECT_EQ(area.positionY(), -50) << "a command always does";
    }

    Canvas area(root, 0, 0, 0, 100, 100, 100, 400);
    area.layout();
    FXEventRecord notch = wheel(-120);
    // The area does not scroll by itself but hands the turn to its vertical bar.
    EXPECT_EQ(area.handleMessage(nullptr, selector(MSG_MOUSEWHEEL), &notch), 1);
    // Fires the bar's glide timer by hand. Three lines of 1 arrive in a single tick, and the bar's
    // report then moves the contents.
    area.verticalScrollbar()->handleMessage(application, selector(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL),
        nullptr);
    EXPECT_EQ(area.positionY(), -3) << "three lines of the vertical bar";
}

TEST_F(ScrollArea, AScrollWindowCarriesItsContentChild)
{
    // Its numbers are for bars of the classic breadth, which the 8-bit
    // screen's plain theme gives.
    if (themeBreadth() != FXTheme::classic_scrollbar_size)
        GTEST_SKIP() << "the theme's bars are not of the classic breadth";
    FXComposite* root = reinterpret_cast<FXComposite*>(application->rootWindow());
    FXScrollWindow empty(root, 0, 0, 0, 100, 100);
    // A scroll window without a content child reports a size of 1 x 1, so the bars never get an
    // empty range.
    EXPECT_EQ(empty.contentWindow(), nullptr);
    EXPECT_EQ(empty.contentWidth(), 1);
    EXPECT_EQ(empty.contentHeight(), 1);

    FXScrollWindow window(root, 0, 0, 0, 100, 100);
    window.enable();
    // Joins the scroll window through its parent argument alone, and the window must then find it
    // as its content.
    auto* content = new Sized(&window, 300, 300);
    ASSERT_EQ(window.contentWindow(), content);
    window.layout();
    EXPECT_EQ(geometry(content), (Geometry { true, 0, 0, 300, 300 }));
    FXEventRecord key;
    key.code = 0x80FF56;
    EXPECT_EQ(window.handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 1) << "Page Down";
    // Both bars are shown, so a page is the visible height of 100 - 15 = 85.
    EXPECT_EQ(window.positionY(), -85);
    EXPECT_EQ(content->y(), -85) << "the content child moves";
    key.code = 0x80FF9A;
    EXPECT_EQ(window.handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 1) << "Page Up on the keypad";
    // One page up from -85 is exactly the top again.
    EXPECT_EQ(window.positionY(), 0);
    // The release of a key whose press was used is taken as well, so it does not go on to anyone
    // else.
    EXPECT_EQ(window.handleMessage(nullptr, selector(MSG_KEYRELEASE), &key), 1);
    key.code = 'a';
    // Other keys are answered with 0 and are left for someone else to handle.
    EXPECT_EQ(window.handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 0);
}

TEST_F(ScrollArea, ThePixelsScrollAndOnlyWhatTheyUncoverIsPainted)
{
    // The contents are 100 wide and still fit beside the vertical bar at its classic breadth, so
    // no horizontal bar is needed and the viewport keeps its full height of 100.
    auto area = shown(new Canvas(&shell(), 0, 0, 0, 120, 100, 100, 1000));
    EXPECT_TRUE(area->verticalScrollbar()->isShown());
    EXPECT_FALSE(area->horizontalScrollbar()->isShown());
    ASSERT_EQ(area->visibleWidth(), 120 - themeBreadth());
    {
        Pixels before(area.get());
        // Confirms the starting picture; the block then releases this device context before
        // anything scrolls.
        ASSERT_EQ(before(5, 0), rowColour(0));
    }
    // Forgets the first paint, so that what follows comes from the scroll alone.
    area->painted.clear();
    area->setPosition(0, -30);
    // Has the uncovered strip painted now, before the pixels are read.
    UpdateWindow(native(area.get()));
    Pixels after(area.get());
    // The rows that were moved keep their old colours: window row 0 shows content row 30 and row
    // 50 shows row 80.
    EXPECT_EQ(after(5, 0), rowColour(30));
    EXPECT_EQ(after(100, 50), rowColour(80));
    // Row 99 lies in the uncovered strip, so its colour comes from the new paint.
    EXPECT_EQ(after(5, 99), rowColour(129));
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(area->painted.empty());
    // Scrolling by 30 in a viewport of 100 rows uncovers the rows from 70 down.
    for (const FXRectangle& r : area->painted)
        EXPECT_GE(r.y, 70) << "only the uncovered rows are painted";
}

// Steps come from a timer that follows the real pointer, so the test moves the cursor itself. With
// only-inside set the scrolling ends when the pointer leaves the viewport; without it the
// scrolling goes on until it is stopped.
TEST_F(ScrollArea, AutoScrollInsideStopsWhenThePointerLeaves)
{
    auto area = shown(new Canvas(&shell(), 0, 0, 0, 120, 100, 100, 1000));
    POINT origin { 0, 0 };
    // SetCursorPos takes screen coordinates, so the window's corner is translated once for both
    // moves.
    ClientToScreen(native(area.get()), &origin);
    EXPECT_FALSE(area->startAutoScroll(50, 50, true)) << "far from the edges";
    // The pointer is in the top margin here, but position 0 leaves nothing to scroll, so no timer
    // is started.
    EXPECT_FALSE(area->startAutoScroll(50, 3, true)) << "at the top already";
    // The cursor has to be in place before the start, because later steps look at where it really
    // is.
    SetCursorPos(origin.x + 50, origin.y + 95);
    ASSERT_TRUE(area->startAutoScroll(50, 95, true));
    // 5 pixels into the margin, accelerated four times: 20 a step.
    ASSERT_TRUE(pumpUntil([&] { return area->positionY() <= -60; }, 3000));
    // A position off a multiple of 20 would mean that some step had another length.
    EXPECT_EQ(area->positionY() % 20, 0);
    SetCursorPos(origin.x + 50, origin.y + 130);
    // Gives the timer time to notice that the pointer has left before the position is noted.
    pumpUntil([] { return false; }, 100);
    const int32_t left = area->positionY();
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(area->positionY(), left) << "outside the viewport it has stopped";

    // Without only-inside the pointer below the viewport goes on scrolling,
    // by its distance from the margin's line.
    ASSERT_TRUE(area->startAutoScroll(50, 130, false));
    ASSERT_TRUE(pumpUntil([&] { return area->positionY() <= left - 80; }, 3000));
    // The margin's line is at 90, so a pointer at 130 is 40 pixels past it and each step is 40.
    EXPECT_EQ((area->positionY() - left) % 40, 0);
    area->stopAutoScroll();
    const int32_t stopped = area->positionY();
    pumpUntil([] { return false; }, 200);
    // An explicit stop has to take effect although the pointer is still beyond the edge.
    EXPECT_EQ(area->positionY(), stopped);
    EXPECT_FALSE(area->flags() & FXScrollArea::FLAG_SCROLLINSIDE);
}

TEST_F(ScrollArea, MadeByClassNameItFindsItsBarsInTheStream)
{
    FXComposite* root = reinterpret_cast<FXComposite*>(application->rootWindow());
    // A plain FXScrollArea and not a Canvas, since the stream makes objects again by class name
    // and Canvas declares no class record of its own.
    auto area = std::make_unique<FXScrollArea>(root, 0, 0, 0, 100, 100);
    // saveObject writes the class name along with the members, unlike the bar's save above, so the
    // reader can create the object itself.
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(area.get()); }, application);
    FXMemoryStream in(application);
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    // The status is checked before the object is used, as a failed read could leave it half
    // filled.
    EXPECT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(loaded, nullptr);
    auto* copy = static_cast<FXScrollArea*>(loaded);
    ASSERT_NE(copy->horizontalScrollbar(), nullptr);
    // The bars are recognised among the loaded children; mixing up the two would show here.
    EXPECT_TRUE(copy->horizontalScrollbar()->isHorizontal());
    EXPECT_NE(copy->verticalScrollbar(), copy->horizontalScrollbar());
    EXPECT_NE(copy->scrollCorner(), nullptr);
    // Needs both bars to answer: the vertical bar's breadth plus twice the breadth and 8 for the
    // horizontal one.
    EXPECT_EQ(copy->preferredWidth(), 3 * themeBreadth() + 8);
    // The loaded object belongs to the caller, so the test frees it.
    delete copy;
}
