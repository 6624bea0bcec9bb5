/*
 * Drives the toolkit's application object turn by turn and checks what its timers, modal loops,
 * update walk, cursors, hooks and settings do. FakeClock replaces the loop's time source,
 * TimerTarget runs a test's action from inside a loop, RecordingWindow logs the updates that reach
 * it, and settle turns the loop until nothing is left to do. A FakeClock is declared before the
 * application it serves, so the clock outlives it, and a test moves fakeNow before it expects a
 * timer to fire. The Settings tests redirect two registry roots for their duration. The last tests
 * start this program again through runChild and compare its exit status and the lines it wrote
 * with say.
 */
#include "foundation/FXClassRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXCursor.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXDialogBox.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXImage.h"
#include "windowing/FXRegion.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXShell.h"
#include "windowing/FXTheme.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXTopWindow.h"
#include "windowing/FXVisual.h"

#include "tests/support/captured_reports.h"
#include "tests/support/plain_window.h"
#include "tests/support/this_program.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// The application object, its loop, the theme interface and the root window,
// on the harness's screen. Each test makes its own application object; the
// tests that need a process of their own start this program again with the
// scenario to run in ZN_CHILD (see ChildScenario below). One run of the
// program is made on a screen of 8 bits per pixel (ZN_SCREEN_DEPTH=8).

namespace {

// An unset variable and an empty one both come back as the empty string. GetEnvironmentVariableA
// answers the size it needs when the buffer is too small, so a length of 512 or more means that
// nothing usable was copied; it is treated as unset too, and the longest value that can be read is
// 511 characters.
std::string environment(const char* name)
{
    char value[512] {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

// A window that records the updates it receives and may act on them.
class RecordingWindow : public FXComposite {
    FX_DECLARE_CLASS(RecordingWindow, FXComposite);

public:
    RecordingWindow(FXApp* application, std::vector<const RecordingWindow*>* log, const char* name)
        : FXComposite(application, nullptr, 0, 0, 0, 10, 10)
        , m_log(log)
        , m_name(name)
    {
    }
    // Makes a child under a parent. The tests allocate such children with new and keep or drop the
    // pointer, because deleting the shell is what ends the whole tree; a child deleted directly
    // must be one that no later line still uses.
    RecordingWindow(FXWindow* parent, std::vector<const RecordingWindow*>* log, const char* name)
        : FXComposite(parent, 0, 0, 0, 10, 10)
        , m_log(log)
        , m_name(name)
    {
    }

    int32_t onUpdate(FXObject*, FXSelector, void*)
    {
        // The window is logged before the action runs, since the action may delete it. For the
        // same reason nothing after the call may read a member: the closing return touches only a
        // constant.
        m_log->push_back(this);
        if (onEachUpdate)
            onEachUpdate(this);
        // A nonzero answer marks the update as handled.
        return 1;
    }

    const char* name() const { return m_name; }
    std::function<void(RecordingWindow*)> onEachUpdate;

private:
    // A window made this way has a null m_log, and onUpdate writes to the log without a test, so
    // it must not be reached by an update.
    RecordingWindow() = default;

    // Borrowed from the test, which keeps the vector alive longer than the window. Several windows
    // share one vector, and that is what makes the order of updates across the tree visible.
    std::vector<const RecordingWindow*>* m_log { nullptr };
    const char* m_name { "" };
};

FX_IMPLEMENT(RecordingWindow, FX_MAPFUNC(MSG_UPDATE, 0, onUpdate))

// A target that runs a test's action on each timer it receives and answers
// the test's result.
class TimerTarget : public FXObject {
    FX_DECLARE_CLASS(TimerTarget, FXObject);

public:
    int32_t onTimeout(FXObject*, FXSelector selector, void*)
    {
        // The id is noted before the action runs. An action may start a nested loop in which this
        // same target receives further timers, and noting first keeps the list in the order in
        // which the timers fired.
        fired.push_back(fxselectorid(selector));
        if (action)
            action(fxselectorid(selector));
        return answer;
    }

    std::vector<uint32_t> fired;
    std::function<void(uint32_t)> action;
    // Handed back to the application as the timer's result. The default of 0 means not handled, so
    // a timer starts no update walk unless a test sets another value.
    int32_t answer { 0 };
};

// The range runs from 0 to 0xFFFF, so one target takes timers of whatever id a test picks and
// tells them apart by the id in the selector.
FX_IMPLEMENT(TimerTarget, FX_MAPFUNCS(MSG_TIMEOUT, 0, 0xFFFF, onTimeout))

// The loop's clock, when a test drives it.
uint32_t fakeNow = 0;
uint32_t fakeTicks()
{
    // The value changes only where a test or a handler assigns or increments fakeNow, so a timer
    // falls due exactly when the test says so.
    return fakeNow;
}

// Puts fakeTicks in place of the application's time source for one scope and puts the earlier
// source back at its end. The source is set through a static function and so is shared by whatever
// application exists; two of these may nest only if they end in reverse order.
class FakeClock {
public:
    explicit FakeClock(uint32_t start)
    {
        // The start is stored before the source is switched, so that the first reading through
        // fakeTicks is already the test's value and not one left by an earlier test.
        fakeNow = start;
        m_previous = FXApp::setTickSource(fakeTicks);
    }
    ~FakeClock() { FXApp::setTickSource(m_previous); }

private:
    FXApp::tick_source m_previous;
};

// A global, because the sink is a plain function that has no other place to keep its count. A test
// that uses it sets it to 0 first.
uint32_t beeps = 0;
void countBeep()
{
    ++beeps;
}

// Runs turns that never block until the walk and the queue are done.
void settle(FXApp& application)
{
    // A turn that answers true has taken a message, which is dispatched here. A turn that answers
    // false does not prove that all is quiet, since it may have advanced the walk, so the walk, a
    // wanted update and the queue are asked about as well. The limit of 1000 turns keeps a loop
    // that never goes quiet from hanging the test; the function then returns without a word, and
    // the test's own expectations have to catch it.
    MSG record;
    for (int turn = 0; turn < 1000; ++turn) {
        if (application.waitNextEvent(record, false))
            application.dispatch(record);
        else if (!application.refresher() && !application.needsUpdate() && !application.hasPendingEvent())
            return;
    }
}

using ApplicationTest = CapturedReports;

} // namespace

// Timers, on the test's clock.

TEST_F(ApplicationTest, TimersFireInDueOrderNewestFirstAcrossTheCountsWrap)
{
    // The three starts put the due times on both sides of a critical count. From 0x7FFFFFF0 a
    // delay of 0x10 falls due at 0x80000000, where the sign bit turns on, and from 0xFFFFFFF0 it
    // falls due at 0, after the count has wrapped. Comparing the raw values would then place the
    // later timers before the present, so the order has to come from differences.
    const struct {
        const char* what;
        uint32_t start;
    } starts[] = { { "low", 1000 }, { "across 0x80000000", 0x7FFFFFF0 }, { "across 0", 0xFFFFFFF0 } };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        FakeClock clock(start.start);
        FXApp application;
        settle(application);
        TimerTarget target;
        // Added out of order on purpose. Timers 2 and 3 are due together at 0x10 and the newer
        // goes first, giving 3, 2. When the clock then jumps to 0x30, both 1, due at 0x20, and 4,
        // due at 0x30, are late, and a single turn fires them in order of their due times.
        application.addTimeout(0x20, &target, 1);
        application.addTimeout(0x10, &target, 2);
        application.addTimeout(0x10, &target, 3);
        application.addTimeout(0x30, &target, 4);
        MSG record;
        // With the clock still at the start no timer is due, so this turn must fire nothing; an
        // error in comparing wrapped times would show here first.
        application.waitNextEvent(record, false);
        EXPECT_TRUE(target.fired.empty());
        fakeNow = start.start + 0x10;
        application.waitNextEvent(record, false);
        EXPECT_EQ(target.fired, (std::vector<uint32_t> { 3, 2 }));
        fakeNow = start.start + 0x30;
        application.waitNextEvent(record, false);
        EXPECT_EQ(target.fired, (std::vector<uint32_t> { 3, 2, 1, 4 }));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ApplicationTest, RemovingAPendingTimerStopsItAndAFiredOneChangesNothing)
{
    FakeClock clock(500);
    FXApp application;
    TimerTarget target;
    // Started at 500, this timer is due at 510 and the next one at 505. Moving the clock to 505
    // fires just the second, which leaves one record pending and one spent for the removals below.
    FXTimeoutRecord* pending = application.addTimeout(10, &target, 1);
    FXTimeoutRecord* fired = application.addTimeout(5, &target, 2);
    fakeNow = 505;
    MSG record;
    application.waitNextEvent(record, false);
    EXPECT_EQ(target.fired, (std::vector<uint32_t> { 2 }));
    // A record that has fired and a null pointer are both accepted and change nothing. The answer
    // is null in these cases as well as for a pending record, so a caller can assign it straight
    // back to the pointer it keeps.
    EXPECT_EQ(application.removeTimeout(fired), nullptr);
    EXPECT_EQ(application.removeTimeout(nullptr), nullptr);
    application.addTimeout(15, &target, 3);
    EXPECT_EQ(application.removeTimeout(pending), nullptr);
    // At 530 both the removed timer, due at 510, and timer 3, due at 520, would be late. That only
    // 3 is added to the list shows that the removal took effect and left its neighbour in place.
    fakeNow = 530;
    application.waitNextEvent(record, false);
    EXPECT_EQ(target.fired, (std::vector<uint32_t> { 2, 3 }));
}

TEST_F(ApplicationTest, ADelayOfZeroIsReportedAndFiresOnTheNextTurn)
{
    FakeClock clock(100);
    FXApp application;
    TimerTarget target;
    // The delay is reported but the timer is still queued. It does not fire inside addTimeout,
    // which the empty list shows, and the next turn fires it although the clock has not moved from
    // 100.
    application.addTimeout(0, &target, 7);
    EXPECT_EQ(reports, (std::vector<std::u16string> { u"FXApp::addTimeout: wait time should be greater than 0\n" }));
    EXPECT_TRUE(target.fired.empty());
    MSG record;
    application.waitNextEvent(record, false);
    EXPECT_EQ(target.fired, (std::vector<uint32_t> { 7 }));
}

TEST_F(ApplicationTest, OnlyAHandledTimerStartsAWalkFromTheRoot)
{
    for (int32_t answer : { 0, 1 }) {
        SCOPED_TRACE(answer);
        FakeClock clock(100);
        FXApp application;
        // A new application may have a walk of its own to finish. It is settled first, so that a
        // refresher seen after the timer can only come from the timer's answer.
        settle(application);
        TimerTarget target;
        target.answer = answer;
        application.addTimeout(1, &target, 1);
        fakeNow = 101;
        MSG record;
        application.waitNextEvent(record, false);
        EXPECT_EQ(target.fired.size(), 1u);
        // The turn that fires the timer places the walk at the root and goes no further, which is
        // why the root itself is still found here when the answer was 1.
        EXPECT_EQ(application.refresher(), answer ? application.rootWindow() : nullptr);
    }
}

// Loops. The test's clock moves only when a handler moves it, so no turn
// ever waits.

TEST_F(ApplicationTest, EndingTheOuterOfTwoLoopsEndsBoth)
{
    FakeClock clock(100);
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow outer(&application, &log, "outer");
    RecordingWindow inner(&application, &log, "inner");
    RecordingWindow other(&application, &log, "other");
    TimerTarget target;
    // Starts at -1 so that the 0 expected below can come only from the inner loop's return.
    int32_t innerCode = -1;
    // Timer 1 fires in the outer loop at 101, queues timer 2 for 102, moves the clock there and
    // enters the inner loop. Timer 2 then fires inside the inner loop. No loop runs for `other`,
    // so the first call with code 9 must change nothing; the second names the outer loop, and the
    // inner one has to end before control can get back to it.
    target.action = [&](uint32_t id) {
        if (id == 1) {
            application.addTimeout(1, &target, 2);
            ++fakeNow;
            innerCode = application.runModalLoop(&inner);
        } else {
            application.endModalLoop(&other, 9);
            application.endModalLoop(&outer, 7);
        }
    };
    application.addTimeout(1, &target, 1);
    ++fakeNow;
    EXPECT_EQ(application.runModalLoop(&outer), 7);
    // The loop that was ended along with the outer one answers 0, and the code 7 goes to the loop
    // that was named. With both gone no invocation record may remain, since those records belong
    // to running loops.
    EXPECT_EQ(innerCode, 0);
    EXPECT_EQ(application.invocation(), nullptr);
}

TEST_F(ApplicationTest, StopEndsEveryLoopAndOnlyTheOutermostGetsTheCode)
{
    FakeClock clock(100);
    FXApp application;
    std::vector<int32_t> codes;
    TimerTarget target;
    // Timers 1 and 2 each start one more loop, so three are running when timer 3 calls stop. Codes
    // are appended as the loops return, the innermost first, which gives 0, 0 and then 5 from the
    // loop the test itself started.
    target.action = [&](uint32_t id) {
        if (id < 3) {
            application.addTimeout(1, &target, id + 1);
            ++fakeNow;
            codes.push_back(application.runModalLoop(nullptr));
        } else {
            application.stop(5);
        }
    };
    application.addTimeout(1, &target, 1);
    ++fakeNow;
    codes.push_back(application.runModalLoop(nullptr));
    EXPECT_EQ(codes, (std::vector<int32_t> { 0, 0, 5 }));
}

TEST_F(ApplicationTest, InputReachesOnlyTheModalShellPopupsAndTheRoot)
{
    FakeClock clock(100);
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow modal(&application, &log, "modal");
    RecordingWindow* child = new RecordingWindow(&modal, &log, "child");
    RecordingWindow other(&application, &log, "other");
    FXWindow* root = application.rootWindow();
    // Holds the four answers of one moment so that they can be compared as a whole. They have to
    // be copied out while the loop in question is running, because isInputAllowed depends on the
    // innermost loop and the expectations run after it has ended.
    struct answers {
        bool child, modal, other, root;
        bool operator==(const answers&) const = default;
    };
    auto ask = [&] {
        return answers { application.isInputAllowed(child), application.isInputAllowed(&modal),
            application.isInputAllowed(&other), application.isInputAllowed(root) };
    };
    EXPECT_EQ(ask(), (answers { true, true, true, true }));
    answers underModal {}, underDrain {};
    bool drained = false;
    TimerTarget target;
    target.action = [&](uint32_t id) {
        // Timer 1 asks while the modal loop is innermost and then drains events from within it.
        // Timer 2 falls due in that drain and asks again. The drain is not modal for a window, so
        // while it is innermost `other` may take input again, although the modal loop still waits
        // underneath.
        if (id == 1) {
            underModal = ask();
            application.addTimeout(1, &target, 2);
            ++fakeNow;
            // Gives the drain a message to find, so that it has a reason to take turns, in one of
            // which timer 2 fires.
            PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
            drained = application.drainEvents(nullptr);
            // Called after the drain has returned, so the drain ends by emptying the queue and
            // answers true; ending the modal loop earlier would end the drain as well.
            application.endModalLoop(&modal, 1);
        } else {
            underDrain = ask();
        }
    };
    application.addTimeout(1, &target, 1);
    ++fakeNow;
    EXPECT_EQ(application.runModalLoop(&modal), 1);
    EXPECT_EQ(underModal, (answers { true, true, false, true }));
    EXPECT_EQ(underDrain, (answers { true, true, true, true }));
    EXPECT_TRUE(drained);
}

TEST_F(ApplicationTest, DrainingReturnsWhenTheQueueIsEmptyOrTheLoopEnds)
{
    FakeClock clock(100);
    FXApp application;
    settle(application);
    TimerTarget distant;
    // Due at 100100 on a clock that stands at 100. A drain that waited for timers would never come
    // back, so returning true with nothing fired shows that a pending timer does not count as
    // work.
    application.addTimeout(100000, &distant, 1);
    EXPECT_TRUE(application.drainEvents(nullptr));
    EXPECT_TRUE(distant.fired.empty());

    // A timer's handler takes the message the loop saw waiting: the turns
    // that follow must not wait for another.
    TimerTarget taker;
    taker.action = [](uint32_t) {
        MSG record;
        // The filter from WM_APP to WM_APP takes the one message posted below and leaves any other
        // in the queue.
        PeekMessageA(&record, nullptr, WM_APP, WM_APP, PM_REMOVE);
    };
    application.addTimeout(1, &taker, 2);
    ++fakeNow;
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_TRUE(application.drainEvents(nullptr));
    EXPECT_EQ(taker.fired.size(), 1u);

    TimerTarget stopper;
    // Stopping from inside the drain makes it answer false, which tells the caller that the loop
    // was ended and the queue may not be empty. The settle after it takes what is left.
    stopper.action = [&](uint32_t) { application.stop(0); };
    application.addTimeout(1, &stopper, 3);
    ++fakeNow;
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_FALSE(application.drainEvents(nullptr));
    settle(application);
}

// Steps left for after the first paint run once, in order, in the first
// turn that finds nothing to do or before the first key or pointer message
// is taken; a cancelled one never runs, and one a step adds runs with them.
TEST_F(ApplicationTest, StepsAfterTheFirstPaintRunWhenIdleOrBeforeTheFirstInput)
{
    FXApp application;
    settle(application);
    std::vector<std::string> ran;
    application.afterFirstPaint([&] { ran.push_back("first"); });
    // The number returned here is the handle by which a step is withdrawn. It is used below before
    // any turn has run.
    const uint32_t cancelled = application.afterFirstPaint([&] { ran.push_back("cancelled"); });
    application.afterFirstPaint([&] {
        ran.push_back("second");
        application.afterFirstPaint([&] { ran.push_back("added"); });
    });
    application.cancelAfterFirstPaint(cancelled);

    MSG record;
    // A message that is neither key nor pointer input leaves the steps waiting: the turn has
    // something to do and no input is about to be taken. The key posted next runs them inside the
    // same call that then hands over WM_KEYDOWN.
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    ASSERT_TRUE(application.waitNextEvent(record, false));
    EXPECT_EQ(record.message, UINT(WM_APP));
    EXPECT_TRUE(ran.empty());
    PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(application.waitNextEvent(record, false));
    EXPECT_EQ(record.message, UINT(WM_KEYDOWN));
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "second", "added" }));

    // Here the queue is empty, so the idle turn itself runs the step. The second idle turn must
    // add nothing: three steps before the key and this one make the 4 counted below.
    application.afterFirstPaint([&] { ran.push_back("idle"); });
    EXPECT_FALSE(application.waitNextEvent(record, false));
    EXPECT_EQ(ran.back(), "idle");
    EXPECT_FALSE(application.waitNextEvent(record, false));
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(ApplicationTest, TheQuitCommandEndsTheLoop)
{
    FakeClock clock(100);
    FXApp application;
    TimerTarget target;
    int32_t answer = 0;
    target.action = [&](uint32_t) {
        // Sent from a timer's handler so that a loop is running for the command to end. The answer
        // 1 says that the application handled it, and the loop returns 0.
        answer = application.handleMessage(&target, fxmakeselector(MSG_COMMAND, CMD_QUIT), nullptr);
    };
    application.addTimeout(1, &target, 1);
    ++fakeNow;
    EXPECT_EQ(application.runModalLoop(nullptr), 0);
    EXPECT_EQ(answer, 1);
}

// The update walk over a shell with three children, the second of them with
// two children of its own.
class UpdateWalk : public ApplicationTest {
protected:
    // The clock is the first member, so it is in place before the application is made. Making
    // windows leaves updates to be done; they are settled and the log is cleared, so that a test
    // sees just the walk it starts itself.
    UpdateWalk()
        : m_clock(100)
    {
        shell = new RecordingWindow(&application, &log, "shell");
        first = new RecordingWindow(shell, &log, "first");
        second = new RecordingWindow(shell, &log, "second");
        new RecordingWindow(second, &log, "grandchild 1");
        new RecordingWindow(second, &log, "grandchild 2");
        third = new RecordingWindow(shell, &log, "third");
        settle(application);
        log.clear();
    }
    // The windows go in the destructor's body, while the application and the log they point to
    // still exist; the members are destroyed after it.
    ~UpdateWalk() override { delete shell; }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const RecordingWindow* window : log)
            result.push_back(window->name());
        return result;
    }

    FakeClock m_clock;
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow* shell;
    RecordingWindow* first;
    RecordingWindow* second;
    RecordingWindow* third;
};

TEST_F(UpdateWalk, VisitsDepthFirstOneWindowATurn)
{
    // This only asks for a walk. The first turn sets it at the root without updating a recording
    // window, and the turns after that are the ones counted.
    application.scheduleRefresh();
    MSG record;
    application.waitNextEvent(record, false);
    EXPECT_EQ(application.refresher(), application.rootWindow());
    size_t turns = 0;
    // The limit of 20 turns stops a walk that never ends. Comparing the log before and after each
    // turn shows that one turn does not update two windows, which keeps input waiting for no more
    // than one update.
    while (application.refresher() && turns < 20) {
        const size_t before = log.size();
        application.waitNextEvent(record, false);
        ++turns;
        EXPECT_LE(log.size(), before + 1);
    }
    EXPECT_EQ(names(), (std::vector<std::string> { "shell", "first", "second", "grandchild 1", "grandchild 2", "third" }));
    // The root's own turn, then one for each of the six.
    EXPECT_EQ(turns, 7u);
}

TEST_F(UpdateWalk, ReachesEverySurvivorWhenAWindowDeletesItselfOrItsNextSibling)
{
    // Each case gives an action to one of the two windows and leaves the other null. The second
    // case captures this and not the window, because the tree is built anew in the loop and
    // `second` must be read when the action runs.
    const struct {
        const char* what;
        std::function<void(RecordingWindow*)> first, second;
    } cases[] = {
        { "itself", nullptr, [](RecordingWindow* window) { delete window; } },
        { "its next sibling", [this](RecordingWindow*) { delete second; }, nullptr },
    };
    for (const auto& deletion : cases) {
        SCOPED_TRACE(deletion.what);
        // Each case needs a whole tree again, as the one before has lost a window. The new shell
        // is stored in the fixture's member, so the fixture's destructor ends the last one.
        delete shell;
        shell = new RecordingWindow(&application, &log, "shell");
        first = new RecordingWindow(shell, &log, "first");
        second = new RecordingWindow(shell, &log, "second");
        new RecordingWindow(second, &log, "grandchild 1");
        third = new RecordingWindow(shell, &log, "third");
        settle(application);
        log.clear();
        // Lets the action run once. Without it a further visit in the same settling would delete
        // again through a pointer that is no longer good.
        bool done = false;
        first->onEachUpdate = [&](RecordingWindow* window) {
            if (deletion.first && !done) {
                done = true;
                deletion.first(window);
            }
        };
        second->onEachUpdate = [&](RecordingWindow* window) {
            if (deletion.second && !done) {
                done = true;
                deletion.second(window);
            }
        };
        application.scheduleRefresh();
        settle(application);
        const std::vector<std::string> reached = names();
        for (const char* survivor : { "shell", "first", "third" })
            EXPECT_NE(std::find(reached.begin(), reached.end(), survivor), reached.end()) << survivor;
        // In both cases it is `second` that goes, so `third` moves from index 2 to index 1. This
        // shows that the sibling links were mended and not merely that the walk got past the gap.
        EXPECT_EQ(shell->indexOfChild(third), 1);
        EXPECT_EQ(application.refresher(), nullptr);
    }
}

// A shell whose child asks for layout in its update is laid out in that same
// walk, not left with stale geometry until the next one.
TEST_F(UpdateWalk, AShellAskingForLayoutDuringTheWalkIsLaidOutInIt)
{
    class CountingShell : public FXShell {
    public:
        using FXShell::FXShell;
        // Counts the calls and passes them on, so the frame is really laid out and its pending
        // mark is cleared as usual.
        void layout() override
        {
            ++layouts;
            FXShell::layout();
        }
        int layouts { 0 };
    };
    CountingShell frame(&application, 0, 0, 0, 10, 10);
    auto* child = new RecordingWindow(&frame, &log, "child");
    application.scheduleRefresh();
    // Takes care of the layout a new shell needs, so that the count read afterwards changes only
    // through the request made in the child's update.
    settle(application);
    ASSERT_FALSE(frame.isLayoutPending());
    const int before = frame.layouts;
    bool asked = false;
    child->onEachUpdate = [&](RecordingWindow* window) {
        // One request is enough, and more would spoil the count: a request at each update would
        // leave the shell pending again or add layouts to the one expected.
        if (!asked) {
            asked = true;
            window->requestLayout();
        }
    };
    application.scheduleRefresh();
    // The turns are made by hand here because settle goes on while another update is wanted. A
    // second walk could then do the layout late and the test would still pass; this loop stops as
    // soon as the first walk is over.
    MSG record;
    application.waitNextEvent(record, false);
    for (int turn = 0; turn < 50 && application.refresher(); ++turn)
        application.waitNextEvent(record, false);
    EXPECT_EQ(application.refresher(), nullptr);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(frame.isLayoutPending());
    EXPECT_EQ(frame.layouts, before + 1);
}

// The window tree's bookkeeping.

TEST_F(ApplicationTest, KeysCountTheSiblingsAndTheQueriesFollowTheTree)
{
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow shell(&application, &log, "shell");
    RecordingWindow* first = new RecordingWindow(&shell, &log, "first");
    RecordingWindow* second = new RecordingWindow(&shell, &log, "second");
    RecordingWindow* third = new RecordingWindow(&shell, &log, "third");
    RecordingWindow* grandchild = new RecordingWindow(second, &log, "grandchild");
    RecordingWindow later(&application, &log, "later");
    FXWindow* root = application.rootWindow();

    EXPECT_EQ(root->flags(), 0x180187u);
    EXPECT_EQ(root->options(), 0x33Cu);
    EXPECT_EQ(shell.flags(), 0x100184u);
    EXPECT_EQ(first->flags(), 0x184u);
    // Keys start at 1 and indexes at 0, so `third` has key 3 but index 2. Shells are numbered
    // among the root's children in the same way, which is why `later` follows `shell` by one.
    EXPECT_EQ(first->key(), 1u);
    EXPECT_EQ(third->key(), 3u);
    EXPECT_EQ(later.key(), shell.key() + 1);
    EXPECT_EQ(grandchild->getShell(), &shell);
    EXPECT_EQ(grandchild->getRoot(), root);
    EXPECT_EQ(grandchild->commonAncestor(third), &shell);
    EXPECT_EQ(shell.indexOfChild(third), 2);
    // A grandchild is not found, since the search covers direct children, and null is answered
    // with -1 as well. In the other direction an index outside 0 to 2 gives null and not an error.
    EXPECT_EQ(shell.indexOfChild(grandchild), -1);
    EXPECT_EQ(shell.indexOfChild(nullptr), -1);
    EXPECT_EQ(shell.childAtIndex(1), second);
    EXPECT_EQ(shell.childAtIndex(-1), nullptr);
    EXPECT_EQ(shell.childAtIndex(3), nullptr);
    // A window counts as its own ancestor, so a caller that means a strict ancestor must compare
    // the two first.
    EXPECT_TRUE(second->isAncestorOf(second));
    EXPECT_TRUE(shell.isAncestorOf(grandchild));
    EXPECT_FALSE(first->isAncestorOf(grandchild));
    EXPECT_TRUE(shell.isComposite());
    EXPECT_EQ(first->backColor(), application.baseColor());

    // The request climbs from the window to its shell and marks the parents on the way, so that a
    // layout started at the shell finds the path down.
    grandchild->requestLayout();
    EXPECT_TRUE(second->isLayoutPending());
    EXPECT_TRUE(shell.isLayoutPending());

    // A deleted window leaves no field of the application designating it;
    // the walk and the pointer's window move to its parent.
    application.setGrabWindow(grandchild);
    application.setKeyWindow(grandchild);
    application.setCursorWindow(grandchild);
    application.setRefresher(grandchild);
    delete grandchild;
    EXPECT_EQ(application.grabWindow(), nullptr);
    EXPECT_EQ(application.keyWindow(), nullptr);
    EXPECT_EQ(application.cursorWindow(), second);
    EXPECT_EQ(application.refresher(), second);
    EXPECT_EQ(second->firstChild(), nullptr);
    // Removing the middle child has to join its neighbours in both directions, which the next two
    // checks read from either side.
    delete second;
    EXPECT_EQ(first->nextSibling(), third);
    EXPECT_EQ(third->previousSibling(), first);
    // The walk was placed by hand and not by a turn of the loop, so it is ended by hand before the
    // windows go.
    application.setRefresher(nullptr);
}

TEST_F(ApplicationTest, ForceRefreshUpdatesParentsBeforeChildren)
{
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow shell(&application, &log, "shell");
    RecordingWindow* child = new RecordingWindow(&shell, &log, "child");
    RecordingWindow* grandchild = new RecordingWindow(child, &log, "grandchild");
    // Runs without a turn of the loop: the log is complete when the call returns. The comparison
    // is by pointer, so it also shows that no window was updated twice.
    application.forceRefresh();
    EXPECT_EQ(log, (std::vector<const RecordingWindow*> { &shell, child, grandchild }));
}

// The display.

TEST_F(ApplicationTest, OpeningTheDisplayRegistersTheClassesAndTheHiddenWindow)
{
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    HINSTANCE instance = application.display();
    ASSERT_EQ(instance, GetModuleHandleA(nullptr));
    const std::string hidden = "ApplicationFX_DUMMY_APPLICATION_WINDOW";
    EXPECT_EQ(application.hiddenClassName(), hidden);
    // What each class must look like once registered. The last column tells whether messages go to
    // FXApp::windowProc; the hidden window's class is the one with a procedure of its own. The
    // table is used again after closing, to see that all five are gone.
    const struct {
        std::string name;
        UINT style;
        bool icon, cursor, smallIcon, sharedProcedure;
    } classes[] = {
        { "FXWindow", CS_HREDRAW | CS_VREDRAW, false, false, false, true },
        { "FXTopWindow", CS_HREDRAW | CS_VREDRAW, true, false, true, true },
        { "FXGLCanvas", CS_HREDRAW | CS_VREDRAW | CS_OWNDC, false, true, false, true },
        { "FXPopup", CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, false, true, false, true },
        { hidden, CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, false, false, false, false },
    };
    for (const auto& expected : classes) {
        SCOPED_TRACE(expected.name);
        WNDCLASSEXA info {};
        // The system checks this size before it fills the structure, so it has to be set for each
        // query.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetClassInfoExA(instance, expected.name.c_str(), &info));
        EXPECT_EQ(info.style, expected.style);
        EXPECT_EQ(info.hIcon != nullptr, expected.icon);
        EXPECT_EQ(info.hCursor != nullptr, expected.cursor);
        EXPECT_EQ(info.hIconSm != nullptr, expected.smallIcon);
        EXPECT_EQ(info.lpfnWndProc == FXApp::windowProc, expected.sharedProcedure);
        EXPECT_EQ(info.cbWndExtra, 4);
        EXPECT_EQ(info.lpszMenuName, nullptr);
    }
    HWND window = application.hiddenWindow();
    ASSERT_NE(window, nullptr);
    // The hidden window carries the application's address, by which its procedure can get back to
    // the object. It has no toolkit window behind it, so a search by its handle answers null.
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&application));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_EQ(application.findWindowFromHandle(window), nullptr);

    // A search for an unknown atom gives 0, which would also match an atom that was never made;
    // hence the separate check against 0 below.
    EXPECT_EQ(GlobalFindAtomA("TARGETS"), application.targetsAtom());
    EXPECT_EQ(GlobalFindAtomA("XdndAware"), application.awareAtom());
    EXPECT_NE(application.targetsAtom(), 0);
    // Registering a format name again gives the number it already has, so this call reads the
    // value without changing anything.
    EXPECT_EQ(application.deleteType(), RegisterClipboardFormatA("DELETE"));
    EXPECT_TRUE(GetErrorMode() & SEM_FAILCRITICALERRORS);

    const struct {
        HICON icon;
        int size;
    } icons[] = { { application.largeIcon(), GetSystemMetrics(SM_CXICON) }, { application.smallIcon(), 16 } };
    for (const auto& expected : icons) {
        ICONINFO info {};
        ASSERT_TRUE(GetIconInfo(expected.icon, &info));
        BITMAP bitmap {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, expected.size);
        EXPECT_EQ(bitmap.bmHeight, expected.size);
        // GetIconInfo hands out new copies of both bitmaps, and the caller has to delete them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    EXPECT_NE(dynamic_cast<FXThemeXP*>(application.theme()), nullptr);

    // Closing has to undo the opening in order: a class can be unregistered only after its last
    // window is gone. The handles and names kept above are checked against the system itself, not
    // only against the object's fields.
    application.closeDisplay();
    EXPECT_FALSE(application.displayOpen());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(application.largeIcon(), nullptr);
    for (const auto& expected : classes) {
        WNDCLASSEXA info {};
        info.cbSize = sizeof info;
        EXPECT_FALSE(GetClassInfoExA(instance, expected.name.c_str(), &info)) << expected.name;
    }
    EXPECT_TRUE(reports.empty());
}

namespace {

// The procedure of a class whose windows refuse to be made.
LRESULT CALLBACK refuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answering FALSE to WM_NCCREATE makes the system give up the window, and the call that asked
    // for it returns null. Other messages get the usual treatment.
    return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

// A class of the hidden window's name whose windows refuse to be made stands
// in for a screen on which no window can be made: the display does not open,
// and what opening made before the hidden window goes again.
TEST_F(ApplicationTest, ADisplayWhoseHiddenWindowCannotBeMadeReleasesWhatItMade)
{
    FXApp application;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA refusing {};
    refusing.cbSize = sizeof refusing;
    refusing.lpfnWndProc = refuseCreation;
    refusing.hInstance = instance;
    refusing.lpszClassName = "ApplicationFX_DUMMY_APPLICATION_WINDOW";
    ASSERT_TRUE(RegisterClassExA(&refusing));
    EXPECT_FALSE(application.initDisplay());
    EXPECT_FALSE(application.displayOpen());
    EXPECT_EQ(application.display(), nullptr);
    EXPECT_EQ(application.hiddenWindow(), nullptr);
    EXPECT_EQ(application.targetsAtom(), 0);
    EXPECT_EQ(application.stipple(0), nullptr);
    EXPECT_EQ(application.largeIcon(), nullptr);
    WNDCLASSEXA info {};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetClassInfoExA(instance, FXApp::window_class, &info));
    // The class belongs to the test and would stay registered until the process ends, so later
    // tests that open a display under the same name would meet it.
    UnregisterClassA(refusing.lpszClassName, instance);
}

namespace {

// Installs every hook of the toolkit but the one of the refused kind, which
// the system installs no more.
FXApp::hook_installer systemHookInstaller = nullptr;
// Kept in a global because the installer is a plain function with a fixed signature and cannot be
// handed the kind to refuse. openDisplayRefusing sets it before each use.
int refusedHookKind = WH_CBT;
HHOOK__* refuseOneHook(int kind, FXApp::hook_procedure procedure)
{
    // Null is what the system's own installer answers on failure, so the toolkit takes its usual
    // path for a hook it could not get.
    return kind == refusedHookKind ? nullptr : systemHookInstaller(kind, procedure);
}

// Opens the application's display with the hook of the kind refused.
bool openDisplayRefusing(FXApp& application, int kind)
{
    refusedHookKind = kind;
    // The call returns the installer that was in place, and refuseOneHook forwards to it. It
    // therefore has to be stored before initDisplay asks for a hook, and it is put back whether or
    // not the display opened.
    systemHookInstaller = FXApp::setHookInstaller(refuseOneHook);
    const bool opened = application.initDisplay();
    FXApp::setHookInstaller(systemHookInstaller);
    return opened;
}

// A window hook installed after the toolkit's: it lets the older hooks note
// each end, then prevents it.
LRESULT CALLBACK preventEveryEnd(int code, WPARAM wParam, LPARAM lParam)
{
    // The system calls the newest hook first, so the older ones learn of the end only through this
    // call. A nonzero answer to HCBT_DESTROYWND cancels the destruction; for the other codes the
    // older hooks' answer is passed on, so creation and activation go on as before.
    const LRESULT older = CallNextHookEx(nullptr, code, wParam, lParam);
    return code == HCBT_DESTROYWND ? TRUE : older;
}

// A shown shell and its child, both laid out.
struct shown_pair {
    // The shell is declared before the child, because the child's initialiser needs its address.
    // The shell belongs to the structure, while the child is made with new and goes with the
    // shell. Creating the shell also creates the child's window, so both have handles when settle
    // returns.
    explicit shown_pair(FXApp& application)
        : shell(&application, nullptr, 0, 10, 10, 100, 80)
        , child(new FXComposite(&shell, 0, 5, 5, 40, 40))
    {
        shell.create();
        child->show();
        shell.show();
        settle(application);
    }
    FXComposite shell;
    FXComposite* child;
};

} // namespace

// Without the window hook the toolkit cannot tell a genuine end from a forged
// one: it says so once, as the display opens, and admits every end, so that
// windows the system ends lose their handles.
TEST_F(ApplicationTest, WithoutTheWindowHookEveryEndIsAdmittedAndTheLackReportedOnce)
{
    FXApp application;
    ASSERT_TRUE(openDisplayRefusing(application, WH_CBT));
    application.create();
    EXPECT_EQ(reports, (std::vector<std::u16string> { u"FXApp::initDisplay: unable to watch the ends of windows.\n" }));
    // The second round shows two things: that new windows can be bound after the first were ended,
    // and that the report made at opening is not repeated for them.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        shown_pair pair(application);
        // Both handles are copied before the end, because the toolkit's fields are expected to be
        // null after it and the searches below still need the old values.
        HWND shell = static_cast<HWND>(pair.shell.handle());
        HWND child = static_cast<HWND>(pair.child->handle());
        ASSERT_TRUE(IsWindowVisible(child));
        // One system call on the shell takes the child's window along, so both objects have to let
        // go of their handles although the toolkit's destroy was not used.
        DestroyWindow(shell);
        EXPECT_EQ(pair.shell.handle(), nullptr);
        EXPECT_EQ(pair.child->handle(), nullptr);
        EXPECT_EQ(application.findWindowFromHandle(shell), nullptr);
        EXPECT_EQ(application.findWindowFromHandle(child), nullptr);
    }
    EXPECT_EQ(reports.size(), 1u);
}

// Without the mouse hook the wheel turns over a window that refuses input are
// lost: the display still opens, and says so.
TEST_F(ApplicationTest, WithoutTheMouseHookTheDisplayOpensAndSaysSo)
{
    FXApp application;
    ASSERT_TRUE(openDisplayRefusing(application, WH_MOUSE));
    EXPECT_EQ(reports,
        (std::vector<std::u16string> { u"FXApp::initDisplay: unable to take the wheel over windows that refuse input.\n" }));
}

// A hook installed after the toolkit's runs before it, and may prevent an end
// the toolkit's hook has already noted: the window lives on, and end messages
// forged for it or its child afterwards change nothing. The end is tried by a
// plain call, and by the toolkit's own for a shell then made again, as a
// dialog run once more is: the old windows live on beside the new ones, and
// hidden, as the system hides the windows whose end goes on, so that only the
// toolkit's forgetting what its call noted refuses the messages forged for
// them. The windows bound afterwards still end genuinely.
TEST_F(ApplicationTest, AnEndALaterHookPreventsLeavesTheWindowsBound)
{
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    application.create();
    // The two ways an end can begin. After a plain call the same windows stay bound. After the
    // toolkit's own destroy the object has already dropped its handle while the system's window
    // lives on, so that case makes the shell a second time.
    const struct {
        const char* what;
        std::function<void(shown_pair&)> tryEnd;
        bool madeAgain; // with the old windows hidden
    } attempts[] = {
        { "the plain call",
            [](shown_pair& pair) { EXPECT_FALSE(DestroyWindow(static_cast<HWND>(pair.shell.handle()))); }, false },
        { "the toolkit's own call", [](shown_pair& pair) { pair.shell.destroy(); }, true },
    };
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        shown_pair pair(application);
        const HWND shell = static_cast<HWND>(pair.shell.handle());
        const HWND child = static_cast<HWND>(pair.child->handle());
        ASSERT_TRUE(IsWindowVisible(child));
        // A hook for one thread of this process needs no module handle. It is removed right after
        // the attempt, because the genuine ends further down must not be prevented too.
        HHOOK later = SetWindowsHookExA(WH_CBT, preventEveryEnd, nullptr, GetCurrentThreadId());
        ASSERT_NE(later, nullptr);
        attempt.tryEnd(pair);
        UnhookWindowsHookEx(later);
        ASSERT_TRUE(IsWindow(shell));
        ASSERT_TRUE(IsWindow(child));
        if (attempt.madeAgain) {
            ShowWindow(shell, SW_HIDE);
            ASSERT_FALSE(IsWindowVisible(child));
            pair.shell.create();
            settle(application);
        }
        // Read after the possible second creation: in the first attempt these are the same windows
        // as `shell` and `child`, in the second they are new ones. The forged messages go to the
        // old handles in either case.
        const HWND boundShell = static_cast<HWND>(pair.shell.handle());
        const HWND boundChild = static_cast<HWND>(pair.child->handle());
        ASSERT_NE(boundChild, nullptr);
        // Each message is both sent, which acts at once, and posted, which acts when settle
        // dispatches it, so that both ways into the window procedure are covered.
        for (HWND forged : { child, shell }) {
            for (UINT message : { WM_DESTROY, WM_NCDESTROY }) {
                SendMessageA(forged, message, 0, 0);
                PostMessageA(forged, message, 0, 0);
            }
        }
        settle(application);
        EXPECT_EQ(pair.shell.handle(), boundShell);
        EXPECT_EQ(pair.child->handle(), boundChild);
        EXPECT_EQ(application.findWindowFromHandle(boundShell), &pair.shell);
        EXPECT_EQ(application.findWindowFromHandle(boundChild), pair.child);

        DestroyWindow(boundShell);
        EXPECT_EQ(pair.shell.handle(), nullptr);
        EXPECT_EQ(pair.child->handle(), nullptr);
        // In the second attempt this removes the old shell that outlived its object's destroy, and
        // its child with it. In the first attempt the window is already gone and the call merely
        // fails.
        DestroyWindow(shell);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ApplicationTest, TheApplicationIsMadeByName)
{
    // The record is found by the class's name and its factory makes the object without naming the
    // type. The object must then be the current application and already have a root window, just
    // as one made directly.
    const FXClassRecord* record = FXClassRecord::findByName(u"FXApp");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->factory, nullptr);
    std::unique_ptr<FXObject> made(record->factory());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isInstanceOf(record));
    EXPECT_EQ(FXApp::instance(), made.get());
    EXPECT_NE(static_cast<FXApp*>(made.get())->rootWindow(), nullptr);
}

// An application that overrides dispatchEvent sees the messages of dialogs
// too, and they still reach the dialog.
TEST_F(ApplicationTest, AnOverriddenDispatchSeesTheDialogsMessages)
{
    class WatchingApp : public FXApp {
    public:
        // Notes the message and passes it on. Without the call to the base the dialog would get no
        // messages at all.
        intptr_t dispatchEvent(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override
        {
            seen.push_back(message);
            return FXApp::dispatchEvent(window, message, wParam, lParam);
        }
        std::vector<uint32_t> seen;
    };
    WatchingApp application;
    ASSERT_TRUE(application.initDisplay());
    application.create();
    FXDialogBox dialog(&application, u"Dialog", 0, 0, 0, 100, 80, 0, 0, 0, 0, 0, 0);
    dialog.create();
    HWND native = static_cast<HWND>(dialog.handle());
    ASSERT_NE(native, nullptr);
    // WM_INITDIALOG is sent to dialogs while they are being made, so finding it shows that the
    // override was in the path during creation already and not only afterwards.
    EXPECT_NE(std::find(application.seen.begin(), application.seen.end(), uint32_t(WM_INITDIALOG)),
        application.seen.end());
    EXPECT_EQ(application.findWindowFromHandle(native), &dialog);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ApplicationTest, WithoutADisplayTheOperationsThatNeedOneReportAndGoOn)
{
    beeps = 0;
    FXApp::beep_sink previous = FXApp::setBeepSink(countBeep);
    FXApp application;
    application.beep();
    const uint32_t type = application.registerDragType(u"zn-test-type");
    application.beginWaitCursor();
    application.endWaitCursor();
    // The sink is shared by all applications, so it is put back before the results are looked at.
    // The reports do not stop the work: the beep is counted and the drag type has the number the
    // system gives for its name.
    FXApp::setBeepSink(previous);
    EXPECT_EQ(beeps, 1u);
    EXPECT_EQ(type, RegisterClipboardFormatA("zn-test-type"));
    // Each wait cursor call makes two reports, first for the closed display and then for the
    // cursor that does not exist, and goes on after both.
    EXPECT_EQ(reports, (std::vector<std::u16string> {
        u"FXApp::beep: Should open display first.\n",
        u"FXApp::registerDragType: Should open display first.\n",
        u"FXApp::beginWaitCursor: should open display first.\n",
        u"FXApp::beginWaitCursor: wait cursor not created yet.\n",
        u"FXApp::endWaitCursor: should open display first.\n",
        u"FXApp::endWaitCursor: wait cursor not created yet.\n",
    }));
}

// What the calls below work on: the application, and with its display open a
// shown shell with a shown and a hidden child, all created.
struct report_scene {
    // With the display closed the three window pointers are null, so the cases marked for a closed
    // display may use only the application.
    FXApp& application;
    FXComposite* shell;
    FXComposite* shown;
    FXComposite* hidden;
};

// A plain window that takes the mouse capture back from any window that takes
// it, so that a grab finds the capture elsewhere; a release leaves it go.
LRESULT CALLBACK keepCapture(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message's lParam names the window that gains the capture. It is null on a plain release,
    // and without that test the window would take the capture back then as well.
    if (message == WM_CAPTURECHANGED && lParam)
        SetCapture(window);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND captureKeeper()
{
    // The class is registered at the first call and stays for the process, while each call makes a
    // new window that the caller has to destroy.
    [[maybe_unused]] static const ATOM registered = registerPlainClass("zn_test_capture_keeper", keepCapture);
    return CreateWindowExA(0, "zn_test_capture_keeper", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr);
}

// An icon whose bitmaps never come into being, as when the system refuses them.
class UncreatableIcon : public FXIcon {
public:
    using FXIcon::FXIcon;
    void create() override {}
};

// Each misuse the toolkit reports, and the reports it makes, in order.
TEST_F(ApplicationTest, MisusesAreReported)
{
    // The flag chooses the round in which the case runs. The reports are cleared before it and
    // then compared as a whole, so a report too many or in another order fails the case.
    struct misuse {
        const char* call;
        bool displayOpen;
        std::function<void(report_scene&)> run;
        std::vector<std::u16string> expected;
    };
    const misuse misuses[] = {
        { "an image created before the display is open", false,
            [](report_scene& scene) { FXImage(&scene.application, nullptr, 0, 2, 2).create(); },
            { u"FXImage::create: trying to create image before opening display.\n" } },
        { "an icon rendered before it is created", true,
            [](report_scene& scene) { FXIcon(&scene.application, nullptr, 0, 0, 2, 2).render(); },
            { u"FXIcon::render: trying to render icon before it has been created.\n" } },
        { "a drag cursor not created, then a grab", true,
            [](report_scene& scene) {
                FXCursor cursor(&scene.application, FXCursor::cross_shape);
                scene.shown->setDragCursor(&cursor);
                scene.shown->grab();
                scene.shown->ungrab();
                // The cursor lives only in this function, but the window is shared with the cases
                // after it, so the window is given a stock cursor before the local one goes.
                scene.shown->setDragCursor(scene.application.stockCursor(FXApp::arrowCursor));
            },
            { u"FXComposite::setDragCursor: Cursor has not been created yet.\n",
                u"FXComposite::grab: Cursor has not been created yet.\n" } },
        { "a grab of a hidden window", true,
            [](report_scene& scene) {
                scene.hidden->grab();
                scene.hidden->ungrab();
            },
            { u"FXComposite::grab: Window is not visible.\n" } },
        { "a grab whose capture another window takes back", true,
            [](report_scene& scene) {
                // The keeper takes the capture first. When the grab moves it to the shown window,
                // the keeper hears of the change and takes it back before the grab has returned,
                // so the grab finds the capture elsewhere and reports it.
                HWND keeper = captureKeeper();
                SetCapture(keeper);
                scene.shown->grab();
                EXPECT_EQ(GetCapture(), keeper);
                scene.shown->ungrab();
                DestroyWindow(keeper);
            },
            { u"FXComposite::grab: grab failed!\n" } },
        { "null and uncreated default and drag cursors", true,
            [](report_scene& scene) {
                FXCursor* arrow = scene.application.stockCursor(FXApp::arrowCursor);
                FXCursor cursor(&scene.application, FXCursor::cross_shape);
                scene.shown->setDefaultCursor(nullptr);
                scene.shown->setDragCursor(nullptr);
                scene.shown->setDefaultCursor(&cursor);
                // Replaces the local cursor before it goes. The drag cursor was last set with a
                // null argument, and the check after this finds the arrow there, so null does not
                // end up as the window's cursor.
                scene.shown->setDefaultCursor(arrow);
                EXPECT_EQ(scene.shown->defaultCursor(), arrow);
                EXPECT_EQ(scene.shown->dragCursor(), arrow);
            },
            { u"FXComposite::setDefaultCursor: NULL cursor argument.\n",
                u"FXComposite::setDragCursor: NULL cursor argument.\n",
                u"FXComposite::setDefaultCursor: Cursor has not been created yet.\n" } },
        { "coordinates translated from and to no window", true,
            [](report_scene& scene) {
                // The values 7 and 8 serve as marks: with no window to translate from or to, both
                // calls must leave the results as they were.
                int32_t x = 7, y = 8;
                scene.shown->translateCoordinatesFrom(x, y, nullptr, 1, 2);
                scene.shown->translateCoordinatesTo(x, y, nullptr, 1, 2);
                EXPECT_EQ(x, 7);
                EXPECT_EQ(y, 8);
            },
            { u"FXComposite::translateCoordinatesFrom: from-window is NULL.\n",
                u"FXComposite::translateCoordinatesTo: to-window is NULL.\n" } },
        { "the root window reparented", true,
            [](report_scene& scene) { scene.application.rootWindow()->reparent(scene.shell); },
            { u"FXRootWindow::reparent: cannot reparent root window.\n" } },
        { "a top window whose icons have no bitmaps", true,
            [](report_scene& scene) {
                // Declared before the window that uses them, so they are destroyed after it.
                UncreatableIcon icon(&scene.application, nullptr, 0, 0, 16, 16);
                UncreatableIcon mini(&scene.application, nullptr, 0, 0, 16, 16);
                FXTopWindow top(&scene.application, u"Icons", &icon, &mini, 0, 0, 0, 50, 40, 0, 0, 0, 0, 0, 0);
                top.create();
            },
            { u"FXTopWindow::setIcon: illegal icon specified.\n",
                u"FXTopWindow::setMiniIcon: illegal icon specified.\n" } },
        { "a font made while the system has no room for one more", true,
            [](report_scene& scene) {
                // Every object handle the system has is taken by fonts first.
                std::vector<HFONT> taken;
                LOGFONTW request {};
                request.lfHeight = -12;
                // Ends when the system answers null, or at 0x20000, that is 131072, fonts, so that
                // a system with more room does not loop without end. Whether the toolkit's font
                // was made is noted while the handles are still taken, and they are given back
                // before anything is checked.
                for (HFONT font; taken.size() < 0x20000 && (font = CreateFontIndirectW(&request));)
                    taken.push_back(font);
                FXFont font(&scene.application, u"Tahoma", 8);
                font.create();
                const bool made = font.handle() != nullptr;
                for (HFONT taken_font : taken)
                    DeleteObject(taken_font);
                EXPECT_FALSE(made);
            },
            { u"FXFont::create: unable to create font.\n" } },
        { "no bitmap drawn and no font set", true,
            [](report_scene& scene) {
                FXDCWindow dc(scene.shown);
                dc.drawBitmap(nullptr, 0, 0);
                dc.setTextFont(nullptr);
            },
            { u"FXDCWindow::drawBitmap: illegal bitmap specified.\n",
                u"FXDCWindow::setTextFont: illegal or NULL font specified.\n" } },
        { "children clipped on a context that has ended", true,
            [](report_scene& scene) {
                FXDCWindow dc(scene.shown);
                // The context is ended by hand before its scope is over, so the next call works
                // without a window. It must report that and leave the window's WS_CLIPCHILDREN
                // style on, although it was asked to clear it.
                dc.end();
                dc.clipChildren(false);
                EXPECT_NE(DWORD(GetWindowLongA(static_cast<HWND>(scene.shown->handle()), GWL_STYLE)) & WS_CLIPCHILDREN,
                    0u);
            },
            { u"FXDCWindow::clipChildren: window has not yet been created.\n" } },
    };
    // One round with the display closed and one with it open. The cases of a round share one
    // application and one set of windows, so each has to leave cursors, capture and parents as it
    // found them. The shell is declared after the application and therefore goes first.
    for (const bool open : { false, true }) {
        FXApp application;
        std::unique_ptr<FXComposite> shell;
        report_scene scene { application, nullptr, nullptr, nullptr };
        if (open) {
            ASSERT_TRUE(application.initDisplay());
            application.create();
            shell = std::make_unique<FXComposite>(&application, nullptr, 0, 20, 20, 120, 90);
            scene.shell = shell.get();
            scene.shown = new FXComposite(scene.shell, 0, 0, 0, 40, 40);
            scene.hidden = new FXComposite(scene.shell, 0, 50, 0, 40, 40);
            scene.shell->create();
            scene.shell->show();
            scene.shown->show();
        }
        for (const misuse& m : misuses) {
            if (m.displayOpen != open)
                continue;
            reports.clear();
            m.run(scene);
            EXPECT_EQ(reports, m.expected) << m.call;
        }
        reports.clear();
    }
}

TEST_F(ApplicationTest, NestedWaitCursorsRestoreOnlyAtTheOutermostEnd)
{
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    application.create();
    std::vector<const RecordingWindow*> log;
    RecordingWindow shell(&application, &log, "shell");
    application.setCursorWindow(&shell);
    HCURSOR arrow = static_cast<HCURSOR>(application.stockCursor(FXApp::arrowCursor)->handle());
    HCURSOR wait = static_cast<HCURSOR>(application.waitCursor()->handle());
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    SetCursor(arrow);

    // An end without a beginning leaves the count at 0; counting below it would wrap an unsigned
    // number and keep the wait cursor for good.
    application.endWaitCursor();
    EXPECT_EQ(application.waitCount(), 0u);
    // The count goes to 2, the first end brings it to 1 and the wait cursor stays, and the second
    // brings it to 0 and the arrow returns. Later the argument true drops a count of 2 to 0 in one
    // call.
    application.beginWaitCursor();
    application.beginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    application.endWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    application.endWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
    application.beginWaitCursor();
    application.beginWaitCursor();
    application.endWaitCursor(true);
    EXPECT_EQ(application.waitCount(), 0u);
    EXPECT_EQ(GetCursor(), arrow);
    application.setCursorWindow(nullptr);
    EXPECT_TRUE(reports.empty());
}

// Creating the application makes none of its cursors yet: a window's create
// makes the two it uses at once, and the wait cursor is made when first shown.
TEST_F(ApplicationTest, TheCursorsAreMadeByTheWindowsThatUseThemOrWhenFirstShown)
{
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    application.create();
    // The handle is read through FXId on purpose. The test above gets non-null handles from
    // FXCursor itself right after create, so asking that way would make the very cursor whose
    // absence is checked.
    const auto made = [](const FXCursor* cursor) { return static_cast<const FXId*>(cursor)->handle() != nullptr; };
    EXPECT_FALSE(made(application.waitCursor()));
    // The index is an 8-bit number, which a stream would print as a character; the conversion to
    // int makes a failure readable.
    for (uint8_t index = 0; index < FXApp::stock_cursor_count; ++index)
        EXPECT_FALSE(made(application.stockCursor(FXApp::stock_cursor(index)))) << int(index);

    FXComposite window(&application, nullptr, 0, 10, 10, 100, 80);
    window.setDefaultCursor(application.stockCursor(FXApp::dragTLCursor));
    window.setDragCursor(application.stockCursor(FXApp::crosshairCursor));
    window.create();
    EXPECT_TRUE(made(application.stockCursor(FXApp::dragTLCursor)));
    EXPECT_TRUE(made(application.stockCursor(FXApp::crosshairCursor)));
    EXPECT_FALSE(made(application.stockCursor(FXApp::dragTRCursor)));

    application.beginWaitCursor();
    // Loading a system cursor gives a shared handle, the same one at each call, so it can be
    // compared directly.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    application.endWaitCursor();
    EXPECT_TRUE(reports.empty());
}

TEST_F(ApplicationTest, TheUnicodeServicesAreMadeOnceOnFirstUse)
{
    FXApp application;
    icu::BreakIterator* words = application.getBreakIterator();
    icu::BreakIterator* lines = application.getBreakIterator2();
    icu::Collator* collator = application.getCollator();
    EXPECT_NE(words, nullptr);
    EXPECT_NE(lines, nullptr);
    EXPECT_NE(collator, nullptr);
    EXPECT_NE(words, lines);
    // A second request has to give the same object. The application keeps these objects, and a
    // caller neither deletes them nor gets one of its own; a caller that changes the text of a
    // break iterator changes it for the others too.
    EXPECT_EQ(application.getBreakIterator(), words);
    EXPECT_EQ(application.getBreakIterator2(), lines);
    EXPECT_EQ(application.getCollator(), collator);
}

TEST_F(ApplicationTest, TheTreeDumpWritesALineAWindow)
{
    FXApp application;
    std::vector<const RecordingWindow*> log;
    RecordingWindow shell(&application, &log, "shell");
    RecordingWindow* child = new RecordingWindow(&shell, &log, "child");
    child->setTarget(&application);
    child->setMessageId(42);
    EXPECT_EQ(application.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_DUMP), nullptr), 1);
    // Three lines for the root, the shell and the child, and a last one with just a line break.
    // The count must hold before the elements are read, hence the assertion.
    ASSERT_EQ(reports.size(), 4u);
    // The comparisons stop at or before the opening bracket, since what follows in it differs from
    // run to run; the fixed part after it is searched for on its own.
    EXPECT_EQ(reports[0].substr(0, 14), u"+FXRootWindow ");
    EXPECT_EQ(reports[1].substr(0, 19), u" -RecordingWindow (");
    EXPECT_NE(reports[1].find(u": wk=1 id=0 x=0 y=0 w=10 h=10\n"), std::u16string::npos);
    EXPECT_EQ(reports[2].substr(0, 21), u"   -RecordingWindow (");
    EXPECT_NE(reports[2].find(u"target=FXApp ("), std::u16string::npos);
    EXPECT_NE(reports[2].find(u") sel=42 x=0 y=0 w=10 h=10\n"), std::u16string::npos);
    EXPECT_EQ(reports[3], u"\n");
}

// The root window.

TEST_F(ApplicationTest, TheRootIsTheScreenAndIgnoresGeometry)
{
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    application.create();
    FXRootWindow* root = application.rootWindow();
    EXPECT_EQ(root->handle(), GetDesktopWindow());
    EXPECT_EQ(root->width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(root->height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(root->preferredWidth(), root->width());
    // None of the three calls may have an effect, since the root stands for the desktop. The size
    // is compared with the system's again, not with a value kept from before.
    root->resize(10, 10);
    root->position(1, 2, 3, 4);
    root->move(5, 6);
    EXPECT_EQ(root->width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(root->x(), 0);
    EXPECT_EQ(root->y(), 0);

    // While its device context is held, the desktop's updates are locked.
    HDC dc = root->getDC();
    ASSERT_NE(dc, nullptr);
    // The system allows one locked window at a time, so this attempt fails while the root's
    // context is held and succeeds once it is released. The lock gained by the second attempt is
    // undone at once, or the hidden window would stay locked.
    EXPECT_FALSE(LockWindowUpdate(application.hiddenWindow()));
    root->releaseDC(dc);
    EXPECT_TRUE(LockWindowUpdate(application.hiddenWindow()));
    LockWindowUpdate(nullptr);

    // The root gives up its handle but must not end the window behind it, which belongs to the
    // system.
    application.destroy();
    EXPECT_EQ(root->handle(), nullptr);
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    EXPECT_TRUE(reports.empty());
}

// The theme interface.

TEST(Theme, ThePlainAnswersAreTheClassicSizesAndNoDrawing)
{
    FXTheme theme;
    // Both this and the -7 below are marks. A method that answers false must leave its result
    // alone, and the two checks on them show that none of the calls before the sizes wrote
    // anything.
    FXColor colour = 0x12345678;
    int32_t out = -7;
    FXRegion region;
    theme.create();
    EXPECT_FALSE(theme.getColor(colour, 3));
    EXPECT_EQ(colour, 0x12345678u);
    EXPECT_FALSE(theme.drawButton(nullptr, nullptr));
    EXPECT_FALSE(theme.drawHeader(nullptr, nullptr));
    EXPECT_FALSE(theme.getMDITitleHeight(nullptr, out));
    EXPECT_FALSE(theme.getMDIBorderWidth(nullptr, out));
    EXPECT_FALSE(theme.getWindowRegion(nullptr, region));
    EXPECT_FALSE(theme.drawMDIChild(nullptr, nullptr));
    EXPECT_FALSE(theme.layoutMDIChild(nullptr));
    EXPECT_FALSE(theme.getMDIButtonWidth(nullptr, out));
    EXPECT_FALSE(theme.getMDIButtonHeight(nullptr, out));
    EXPECT_FALSE(theme.drawMDIButton(nullptr, 0, nullptr));
    EXPECT_FALSE(theme.drawMDIWindowButton(nullptr, nullptr));
    EXPECT_EQ(out, -7);
    // From here on a true answer comes with a value, 13 for a check and 15 for a scroll bar. A
    // caller can therefore use the size when the answer is true and draw the part itself when
    // drawing answers false.
    EXPECT_TRUE(theme.getCheckSize(out, 1));
    EXPECT_EQ(out, 13);
    EXPECT_FALSE(theme.drawCheck(nullptr, 1, 0, nullptr));
    EXPECT_TRUE(theme.getScrollbarSize(out));
    EXPECT_EQ(out, 15);
    EXPECT_FALSE(theme.drawScrollbar(nullptr, nullptr, 0, 0, 0));
    EXPECT_FALSE(theme.drawMDIClient(nullptr, nullptr));
    EXPECT_FALSE(theme.drawProgressBar(nullptr, nullptr));
    EXPECT_FALSE(theme.progressChanged(nullptr, 2, 1));
    EXPECT_FALSE(theme.isHotTracking());
    theme.destroy();
}

// The run on the screen of 8 bits per pixel: Wine draws through a palette
// there, and the application takes the plain theme.
TEST_F(ApplicationTest, EightBitScreenGetsThePlainTheme)
{
    if (environment("ZN_SCREEN_DEPTH") != "8")
        GTEST_SKIP() << "runs on the harness's 8-bit screen";
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE);
    ReleaseDC(nullptr, screen);
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    ASSERT_NE(application.theme(), nullptr);
    // The exact type is compared, because a theme derived from FXTheme would pass a dynamic cast
    // and still not be the plain one.
    EXPECT_EQ(typeid(*application.theme()), typeid(FXTheme));
}

// On the palette screen a window realises its visual's colour cube when it
// is asked to, and when another window changed the system's palette; a
// change it made itself is not answered.
TEST_F(ApplicationTest, EightBitScreenRealisesThePaletteOfTheWindows)
{
    if (environment("ZN_SCREEN_DEPTH") != "8")
        GTEST_SKIP() << "runs on the harness's 8-bit screen";
    FXApp application;
    ASSERT_TRUE(application.initDisplay());
    application.rootWindow()->create();
    FXComposite window(&application, nullptr, 0, 10, 10, 100, 80);
    window.create();
    ASSERT_TRUE(window.handle());
    HPALETTE cube = reinterpret_cast<HPALETTE>(window.visual()->palette());
    ASSERT_NE(cube, nullptr);
    HWND native = static_cast<HWND>(window.handle());

    const LRESULT first = SendMessageA(native, WM_QUERYNEWPALETTE, 0, 0);
    EXPECT_GE(first, 0);
    // The message names the window that changed the palette. When that is the window itself it has
    // to answer 0 and do nothing, or its own change would set off the next one.
    EXPECT_EQ(SendMessageA(native, WM_PALETTECHANGED, WPARAM(native), 0), 0) << "its own change";
    // Another palette realised in the foreground takes the entries; the
    // window's answer to the change takes them back.
    HWND desktop = GetDesktopWindow();
    // Named as changed by another window, the palette is realised again. The desktop merely serves
    // as a window other than this one.
    EXPECT_GE(SendMessageA(native, WM_PALETTECHANGED, WPARAM(desktop), 0), 0);
    HDC dc = GetDC(native);
    HPALETTE previous = SelectPalette(dc, cube, FALSE);
    // RealizePalette answers how many entries it had to change, so 0 shows that the window's cube
    // was already in place. The earlier palette is selected again before the context is released.
    EXPECT_EQ(RealizePalette(dc), 0u) << "the cube is realised already";
    SelectPalette(dc, previous, TRUE);
    ReleaseDC(native, dc);
    window.destroy();
}

// The settings, from scratch keys in place of the machine's and the user's.
class Settings : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // Both scratch keys are made under the real user's root before it is redirected; made
        // afterwards, the path would lead into the scratch key itself.
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\ZnApplicationTest\\machine", 0, nullptr, 0, KEY_ALL_ACCESS,
            nullptr, &m_machine, nullptr);
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\ZnApplicationTest\\user", 0, nullptr, 0, KEY_ALL_ACCESS,
            nullptr, &m_user, nullptr);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine), ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // The redirections are undone first. Only then does HKEY_CURRENT_USER mean the real root
        // again, where the scratch keys can be found and deleted.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(m_machine);
        RegCloseKey(m_user);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZnApplicationTest");
        ApplicationTest::TearDown();
    }

    // The user's value of SETTINGS, where the application reads it.
    void setUserValue(const char* key, const char* value)
    {
        // While the redirection holds, this path lies inside the scratch user key. Missing keys on
        // the way are made, and the length counts the terminating zero, as the system expects for
        // a string value.
        HKEY section = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\FXDefault\\Application\\SETTINGS", 0, nullptr, 0,
            KEY_ALL_ACCESS, nullptr, &section, nullptr);
        RegSetValueExA(section, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), std::strlen(value) + 1);
        RegCloseKey(section);
    }

    static void initialise(FXApp& application)
    {
        // A writable array, since the argument list is of plain char pointers and init may
        // rearrange it. The list ends with a null pointer that the count of 1 leaves out.
        char program[] = "application_test.exe";
        char* arguments[] = { program, nullptr };
        int count = 1;
        application.init(count, arguments);
    }

private:
    HKEY m_machine { nullptr };
    HKEY m_user { nullptr };
};

TEST_F(Settings, TheValuesReplaceTheDefaultsAndDelaysStayWithinTheLoopsRange)
{
    // Each row sets one value and reads it back through the application. The two timer delays are
    // raised from 0 to 1, because addTimeout reports a delay of 0, and 4294967295 comes down to
    // 0x7FFFFFFF, the largest positive signed difference. The click speed is left at 0.
    const struct {
        const char* key;
        const char* value;
        std::function<uint32_t(FXApp&)> read;
        uint32_t expected;
    } cases[] = {
        { "maxcolors", "64", [](FXApp& a) { return a.defaultVisual()->getMaxColors(); }, 64 },
        { "blinkspeed", "0", [](FXApp& a) { return a.blinkSpeed(); }, 1 },
        { "blinkspeed", "4294967295", [](FXApp& a) { return a.blinkSpeed(); }, 0x7FFFFFFF },
        { "tippause", "0", [](FXApp& a) { return a.tipPause(); }, 1 },
        { "clickspeed", "0", [](FXApp& a) { return a.clickSpeed(); }, 0 },
        { "dragdelta", "9", [](FXApp& a) { return uint32_t(a.dragDelta()); }, 9 },
        { "tipbackcolor", "#102030", [](FXApp& a) { return a.tipbackColor(); }, fxrgb(0x10, 0x20, 0x30) },
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(std::string(setting.key) + "=" + setting.value);
        setUserValue(setting.key, setting.value);
        FXApp application;
        initialise(application);
        EXPECT_EQ(setting.read(application), setting.expected);
        // Deletes what the case wrote, so that the next row starts from the defaults and a key
        // used twice does not carry over.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\FXDefault");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, WithoutSettingsTheDefaultsHold)
{
    FXApp application;
    initialise(application);
    EXPECT_EQ(application.defaultVisual()->getMaxColors(), 125u);
    EXPECT_EQ(application.typingSpeed(), 800u);
    EXPECT_EQ(application.tipTime(), 3000u);
    // The system's colour has an empty top byte; the toolkit's colour has it filled, so it is
    // added before comparing.
    EXPECT_EQ(application.baseColor(), FXColor(GetSysColor(COLOR_BTNFACE)) | 0xFF000000u);
}

TEST_F(Settings, TheNormalFontFollowsTheMenuFontUnlessTheSettingParses)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = 500;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0);
    const FXWString menuFace(reinterpret_cast<const char16_t*>(metrics.lfMenuFont.lfFaceName));
    // At 48 letters this is longer than the 32 units a LOGFONT has for a face name, so the setting
    // has to be turned down although its numbers are in order.
    const std::string longFace(48, 'A');
    // An empty value means that nothing is written. The third row stops after the size and does
    // not parse, so neither its face nor its size is used. Only the last row is complete, and it
    // replaces both. A size of 0 stands for the menu font's own size.
    const struct {
        std::string value;
        FXWString face;
        uint32_t size;
    } cases[] = {
        { "", menuFace, 0 },
        { "[" + longFace + "] 120 400 1 0 0 0", menuFace, 0 },
        { "[Courier New] 120", menuFace, 0 },
        { "[Courier New] 120 700 1 0 0 0", FXWString(u"Courier New"), 120 },
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(setting.value);
        if (!setting.value.empty())
            setUserValue("normalfont", setting.value.c_str());
        FXApp application;
        // Taken before the settings are read, since reading them may replace the normal font.
        const uint32_t menuSize = application.normalFont()->size();
        initialise(application);
        EXPECT_EQ(application.normalFont()->face(), setting.face);
        EXPECT_EQ(application.normalFont()->size(), setting.size ? setting.size : menuSize);
        EXPECT_EQ(application.boldFont()->weight(), 700u);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\FXDefault");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, TheBaseColourReachesAWindowMadeAfterwards)
{
    // Written before the application reads its settings. A window takes its background colour when
    // it is made, so both windows below have to come after initialise.
    setUserValue("basecolor", "#A0B0C0");
    FXApp application;
    initialise(application);
    std::vector<const RecordingWindow*> log;
    RecordingWindow shell(&application, &log, "shell");
    RecordingWindow* child = new RecordingWindow(&shell, &log, "child");
    EXPECT_EQ(shell.backColor(), fxrgb(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(child->backColor(), fxrgb(0xA0, 0xB0, 0xC0));
}

// What runs in a process of its own: this program again, with the scenario
// in ZN_CHILD and its arguments, separated by blanks, in ZN_CHILD_ARGUMENTS.
// It says what happened in lines that start with "child: ".

void say(const std::string& line)
{
    // The prefix sets these lines apart from what the test framework prints to the same output;
    // runChild keeps the lines that have it and drops the rest.
    const std::string text = "child: " + line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), text.size(), &written, nullptr);
}

void sayReport(report_kind, const char16_t* text)
{
    std::string line;
    // Stops at the first line break, as say adds its own. Each unit is cut down to one byte, which
    // keeps plain ASCII text whole.
    for (const char16_t* unit = text; *unit && *unit != u'\n'; ++unit)
        line += static_cast<char>(*unit);
    say("report " + line);
}

class HandshakeApp : public FXApp {
public:
    // Both processes use the same fixed name, so the second one looks for the first and not for
    // some other application. The flag matters in the instance that is already running: a true
    // answer turns the newcomer away.
    explicit HandshakeApp(bool refuse)
        : FXApp(u"ZnHandshakeTest")
        , m_refuse(refuse)
    {
    }
    bool otherInstanceStarted(HINSTANCE__*) override { return m_refuse; }

private:
    bool m_refuse;
};

TEST(ChildScenario, Run)
{
    const std::string scenario = environment("ZN_CHILD");
    if (scenario.empty())
        GTEST_SKIP() << "runs only as a child process";
    fxsetreportsink(sayReport);
    std::vector<std::string> words { "application_test.exe" };
    std::string all = environment("ZN_CHILD_ARGUMENTS");
    for (size_t start = 0; start < all.size();) {
        // For the last word no blank is found, and the smaller of the two values is then the end
        // of the text. "a -maxcolors 64 b" gives four words after the program's name, and an empty
        // text gives none.
        const size_t end = std::min(all.find(' ', start), all.size());
        words.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> arguments;
    // The pointers lead into the strings themselves, so the list of words must not change from
    // here on. The closing null is added to the array but not to the count.
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int count = static_cast<int>(words.size());
    if (scenario == "init") {
        FXApp application;
        application.init(count, arguments.data());
        std::string kept;
        // By now init has removed the arguments it understood and lowered the count. With "a
        // -maxcolors 64 b" it is 3 and the rest is " a b". The entry just past the count must be
        // null again, or the line says so.
        for (int i = 1; i < count; ++i)
            kept += std::string(" ") + arguments[i];
        say("count " + std::to_string(count) + kept + (arguments[count] ? " unterminated" : ""));
        say("colours " + std::to_string(application.defaultVisual()->getMaxColors()));
    } else if (scenario == "second") {
        HandshakeApp application(false);
        application.init(count, arguments.data());
        // Reached only if init returns. When the first instance refuses, the process ends within
        // init and this line is not written.
        say("started");
    }
}

struct child_result {
    DWORD status;
    std::vector<std::string> lines;
};

// Runs the scenario in a process of its own. While it runs, this process
// takes the messages sent to it when `pump` is set, and takes none otherwise.
child_result runChild(const char* scenario, const char* arguments, bool pump = true)
{
    // The child inherits the environment as it is when it starts, so the values are set just
    // before and cleared just after. Left in place, they would make the scenario run in this
    // process as well.
    SetEnvironmentVariableA("ZN_CHILD", scenario);
    SetEnvironmentVariableA("ZN_CHILD_ARGUMENTS", arguments);
    HANDLE reader = nullptr;
    HANDLE process = startThisProgram("ChildScenario.Run", reader);
    SetEnvironmentVariableA("ZN_CHILD", nullptr);
    SetEnvironmentVariableA("ZN_CHILD_ARGUMENTS", nullptr);
    // This status, which no case expects, stands if the process could not be started, and the list
    // of lines stays empty.
    child_result result { DWORD(-1), {} };
    if (!process)
        return result;
    std::string output;
    auto readAvailable = [&] { readWaiting(reader, output); };
    // The time left is judged by the signed difference, so a tick count that wraps within the
    // minute does no harm. A child still running after 60 seconds has the status STILL_ACTIVE,
    // which no case expects.
    const DWORD limit = GetTickCount() + 60000;
    while (WaitForSingleObject(process, 20) == WAIT_TIMEOUT && static_cast<int32_t>(GetTickCount() - limit) < 0) {
        // The pipe is emptied at each round, since a child that fills it would block in its write
        // and never end.
        readAvailable();
        MSG record;
        // Looking for messages is also what lets a message sent from the other process be
        // delivered to this thread. With pump off nothing is looked at, so the child's question
        // stays unanswered.
        while (pump && PeekMessageA(&record, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&record);
    }
    // Picks up what was written between the last round and the end of the process.
    readAvailable();
    GetExitCodeProcess(process, &result.status);
    CloseHandle(process);
    CloseHandle(reader);
    for (size_t start = 0; start < output.size();) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The search is held to position 0, so it finds the prefix only at the start of a line,
        // and the 7 characters cut off are its length. A last line without a break is still taken,
        // and a carriage return at the end is removed first.
        if (line.rfind("child: ", 0) == 0)
            result.lines.push_back(line.substr(7));
        start = end + 1;
    }
    return result;
}

TEST(Application, TheColourOptionIsTakenOutOfTheArguments)
{
    // In the first three rows init ends the process, so there is no count line and the status is
    // 1. The option's number must be above 2, and a word that is no number gets the same report.
    // The option is matched by case: in capitals it stays in the list and the colours keep their
    // default of 125.
    const struct {
        const char* arguments;
        DWORD status;
        std::vector<std::string> lines;
    } cases[] = {
        { "-maxcolors", 1, { "report FXApp:init: missing argument for -maxcolors." } },
        { "a -maxcolors 2", 1, { "report FXApp::init: expected number of colors > 2." } },
        { "a -maxcolors x", 1, { "report FXApp::init: expected number of colors > 2." } },
        { "a -maxcolors 64 b", 0, { "count 3 a b", "colours 64" } },
        { "-MAXCOLORS 64", 0, { "count 3 -MAXCOLORS 64", "colours 125" } },
        { "", 0, { "count 1", "colours 125" } },
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.arguments);
        const child_result result = runChild("init", expected.arguments);
        EXPECT_EQ(result.status, expected.status);
        EXPECT_EQ(result.lines, expected.lines);
    }
}

TEST(Application, ASecondInstanceAsksTheFirstAndRunsUnlessItRefuses)
{
    const struct {
        const char* what;
        bool refuse;
        bool pump;
        DWORD status;
        std::vector<std::string> lines;
    } cases[] = {
        { "answered", false, true, 0, { "started" } },
        { "refused", true, true, 1, {} },
        // A first instance that takes no messages only delays the second.
        { "not answered", true, false, 0, { "started" } },
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        // Made anew for each row and opened, so that the child finds its hidden window. In the
        // last row it would refuse, but as it takes no messages its answer never arrives and the
        // child starts all the same.
        HandshakeApp first(expected.refuse);
        ASSERT_TRUE(first.initDisplay());
        const child_result result = runChild("second", "", expected.pump);
        EXPECT_EQ(result.status, expected.status);
        EXPECT_EQ(result.lines, expected.lines);
    }
}
