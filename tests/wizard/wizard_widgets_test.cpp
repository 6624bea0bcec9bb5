// The wizard's own widgets: the follow box's model and areas and the
// sizer's texts without a window, then one shown window on the harness's
// screen for the box's cursors, real drags with the pointer of both, and
// their drawing read back by pixels.
#include "foundation/FXMemoryStream.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_pixels.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXFont.h"
#include "windowing/FXPNGCursor.h"
#include "windowing/FXRootWindow.h"
#include "wizard/FXQFollowBox.h"
#include "wizard/FXQSizer.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace real_input;

namespace {

constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);

constexpr uint32_t all_parts = FOLLOW_BEGIN | FOLLOW_END | FOLLOW_INTERVAL;
constexpr uint32_t box_id = 77;
constexpr uint32_t sizer_id = 78;

// A box 250 wide with a one-pixel border, arrows of 16 and handles of 8:
// its track's origin is at 25 and 200 pixels are usable, two a unit of a
// total of 100.
constexpr int32_t box_width = 250;
constexpr int32_t box_height = 40;

// A sizer 250 wide in a grooved border of 2: its sunken box spans 2 to
// 247, the head of 10 travels 232 pixels from 4, and the right part ends at
// 245. Over a range of 0 to 200 the head of value 50 covers 62 to 71.
constexpr uint32_t sizer_options = BORDER_GROOVE;
constexpr int32_t sizer_width = 250;
constexpr int32_t sizer_height = 30;

using Area = FXQFollowBox::area;

// The one shown window of the program and what it holds, each child at its
// own place; showing a window costs seconds under the harness. The shell is
// a plain composite, which can be saved and loaded by class name.
struct Scene {
    FXApp* app { nullptr };
    FXComposite* top { nullptr };
    FXQFollowBox* box { nullptr };     // every part may be dragged
    FXQFollowBox* endBox { nullptr };  // only the end may be dragged
    FXQSizer* sizer { nullptr };
    RecordingTarget target { 0, false };
};

Scene scene;

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        scene.app = new FXApp(u"wizard_widgets_test", u"tests");
        ASSERT_TRUE(scene.app->initDisplay());
        FXApp& app = *scene.app;
        app.setBaseColor(base);
        app.setHiliteColor(hilite);
        app.setShadowColor(shadow);
        app.setBorderColor(border);
        app.create();

        scene.top = new FXComposite(&app, nullptr, 0, 40, 40, 320, 240);
        scene.box = new FXQFollowBox(scene.top, &scene.target, box_id, BORDER_SUNKEN | all_parts, 10, 10,
            box_width, box_height);
        scene.endBox = new FXQFollowBox(scene.top, &scene.target, box_id, BORDER_SUNKEN | FOLLOW_END, 10, 60,
            box_width, box_height);
        scene.sizer = new FXQSizer(scene.top, &scene.target, sizer_id, sizer_options, 10, 158, sizer_width,
            sizer_height);
        scene.top->enable();
        scene.top->create();
        scene.top->show();
        int turns = 0;
        fxloopuntil(app, scene.top, [&] { return IsWindowVisible(native(scene.endBox)) || ++turns > 100; }, 15000,
            100);
        ASSERT_TRUE(IsWindowVisible(native(scene.endBox)));
        SetForegroundWindow(native(scene.top));
    }
};

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

// Opens the limits wide, places the interval, then sets the limits asked.
void place(FXQFollowBox& box, uint32_t total, uint32_t minimum, uint32_t maximum, uint32_t begin, uint32_t end)
{
    box.setLimits(0, total);
    box.setBegin(0);
    box.setEnd(end);
    box.setBegin(begin);
    box.setLimits(minimum, maximum);
}

// A box without a window, laid out at the size given.
std::unique_ptr<FXQFollowBox> unshown(uint32_t options, int32_t width = box_width)
{
    auto box = std::make_unique<FXQFollowBox>(scene.app->rootWindow(), nullptr, box_id, BORDER_SUNKEN | options,
        0, 0, width, box_height);
    box->layout();
    return box;
}

using window_pixels::pixel;
using window_pixels::shown;

// The widget saved, deleted, and loaded into one its class's factory made.
template <class Widget>
std::unique_ptr<Widget> savedAndLoaded(Widget* saved)
{
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { saved->save(out); }, scene.app);
    delete saved;
    std::unique_ptr<Widget> loaded(static_cast<Widget*>(Widget::staticClassRecord.factory()));
    FXMemoryStream in(scene.app);
    EXPECT_TRUE(in.open(bytes.data(), bytes.size()));
    loaded->load(in);
    EXPECT_EQ(int(in.status()), int(STREAM_OK));
    return loaded;
}

// Runs the loop until `done` holds, for at most two seconds.
bool settleUntil(const std::function<bool()>& done)
{
    return fxloopuntil(*scene.app, scene.top, done, 2000, 10);
}

// The links of a loaded window name copies of the saved window's parent
// and its tree: it moves into a frame of the shown window before that frame
// is made, and is shown laid out.
FXComposite* showLoaded(std::unique_ptr<FXFrame> loaded, int32_t width, int32_t height)
{
    auto* frame = new FXComposite(scene.top, 0, 10, 110, width, height);
    FXFrame* window = loaded.release();
    window->reparent(frame);
    EXPECT_EQ(window->parent(), frame);
    frame->create();
    frame->show();
    scene.top->requestLayout();
    EXPECT_TRUE(settleUntil([&] { return IsWindowVisible(native(window)) && !window->isLayoutPending(); }));
    return frame;
}

// Lays the shown boxes out again after their values were set.
void settle()
{
    fxloopuntil(*scene.app, scene.top, [] {
        return !scene.box->isLayoutPending() && !scene.endBox->isLayoutPending() && !scene.sizer->isLayoutPending();
    }, 2000, 10);
}

// Sends the box a pointer event at x on its middle row.
int32_t send(FXQFollowBox& box, uint32_t type, int32_t x)
{
    FXEventRecord event {};
    event.windowX = x;
    event.windowY = 20;
    return box.handleMessage(nullptr, selector(type), &event);
}

// The values the box told the target while it changed.
std::vector<uint32_t> changes(const RecordingTarget& target = scene.target)
{
    std::vector<uint32_t> values;
    for (const recorded_message& message : target.ofType(MSG_CHANGED)) {
        EXPECT_EQ(message.id(), box_id);
        values.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(message.data)));
    }
    return values;
}

}

// ---- Made by name ----------------------------------------------------------

TEST(FollowBoxRecord, MadeByNameItHasOnlyItsDefaults)
{
    const FXClassRecord* record = FXClassRecord::findByName(u"FXQFollowBox");
    ASSERT_EQ(record, &FXQFollowBox::staticClassRecord);
    EXPECT_EQ(record->base, &FXFrame::staticClassRecord);
    EXPECT_EQ(record->rowCount, 8u);
    FXObject* made = FXClassRecord::instantiate(record);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isInstanceOf<FXQFollowBox>());
    auto* box = static_cast<FXQFollowBox*>(made);
    EXPECT_EQ(box->dragMode(), FXQFollowBox::AREA_NONE);
    EXPECT_EQ(box->getTotal(), 0u);
    EXPECT_EQ(box->getEnd(), 0u);
    EXPECT_EQ(box->leftArrowWidth() + box->rightArrowWidth() + box->leftHandleWidth() + box->rightHandleWidth(), 0);
    EXPECT_EQ(box->font(), scene.app->normalFont());
    EXPECT_EQ(box->preferredHeight(), 40);
    ASSERT_NE(box->cursor(), nullptr);
    EXPECT_EQ(box->cursor()->shape(), FXCursor::move_shape);
    EXPECT_EQ(box->cursor()->width(), 23);
    EXPECT_EQ(box->cursor()->height(), 31);
    EXPECT_EQ(box->cursor()->hotX(), 10);
    EXPECT_EQ(box->cursor()->hotY(), 10);
    delete made;
}

// The frame's part travels; the box's own fields are the factory's. Moved
// into the shown window, the loaded box lays out and paints its border
// with zero widths and total, and has no area.
TEST(FollowBoxRecord, ASavedBoxLoadsIntoAFactoryMadeOneThatLaysOutAndPaints)
{
    auto* saved = new FXQFollowBox(scene.top, nullptr, 9, BORDER_RAISED | FOLLOW_END, 0, 0, 120, 40);
    place(*saved, 100, 0, 100, 20, 60);
    std::unique_ptr<FXQFollowBox> made = savedAndLoaded(saved);
    FXQFollowBox* loaded = made.get();
    EXPECT_EQ(loaded->options(), BORDER_RAISED | FOLLOW_END);
    EXPECT_EQ(loaded->borderWidth(), 1);
    EXPECT_EQ(loaded->hiliteColor(), hilite);
    EXPECT_EQ(loaded->messageId(), 9u);
    EXPECT_EQ(loaded->getTotal(), 0u);
    EXPECT_EQ(loaded->getEnd(), 0u);

    FXComposite* frame = showLoaded(std::move(made), 120, 40);
    EXPECT_EQ(loaded->trackOrigin(), 1);
    EXPECT_EQ(loaded->usableWidth(), loaded->width() - 2);
    EXPECT_EQ(loaded->intervalWidth(), 0);
    EXPECT_EQ(pixel(loaded, 0, 10), shown(loaded, hilite)) << "the raised border's left edge";
    EXPECT_EQ(pixel(loaded, loaded->width() - 1, 10), shown(loaded, shadow)) << "empty parts draw nothing";
    EXPECT_EQ(pixel(loaded, 1, 10), pixel(loaded, 2, 10));
    for (int32_t x : { 2, 60, loaded->width() - 3 })
        EXPECT_EQ(loaded->hitTest(x, 20), FXQFollowBox::AREA_NONE) << x;
    delete frame;
    settle();
}

// ---- The model ---------------------------------------------------------------

TEST(FollowBoxModel, SettersKeepTheLengthWithinItsLimitsByOption)
{
    enum operation { set_begin, set_end, set_value, set_limits };
    const struct {
        const char* what;
        uint32_t options;
        operation op;
        uint32_t a;
        uint32_t b;
        bool changed;
        uint32_t begin;
        uint32_t end;
        uint32_t total;
    } cases[] = {
        // Total 100, lengths 10 to 50, the interval [40, 80].
        { "a begin within the limits", 0, set_begin, 50, 0, true, 50, 80, 100 },
        { "a begin too close to the end", 0, set_begin, 75, 0, true, 70, 80, 100 },
        { "a begin above the end", 0, set_begin, 95, 0, true, 70, 80, 100 },
        { "a begin too far from the end", 0, set_begin, 10, 0, true, 30, 80, 100 },
        { "the same begin", 0, set_begin, 40, 0, false, 40, 80, 100 },
        { "an end within the limits", 0, set_end, 85, 0, true, 40, 85, 100 },
        { "an end above the total, then too far", 0, set_end, 120, 0, true, 40, 90, 100 },
        { "an end below the begin", 0, set_end, 20, 0, true, 40, 50, 100 },
        { "the same end", 0, set_end, 80, 0, false, 40, 80, 100 },
        { "the end is the value", FOLLOW_END, set_value, 70, 0, true, 40, 70, 100 },
        { "the begin is the value", FOLLOW_BEGIN, set_value, 50, 0, true, 50, 80, 100 },
        { "the body moves on, keeping its length", FOLLOW_INTERVAL, set_value, 50, 0, true, 50, 90, 100 },
        { "the body moves back, keeping its length", FOLLOW_INTERVAL | FOLLOW_BEGIN, set_value, 30, 0, true, 30,
            70, 100 },
        { "begin and end together name no value", FOLLOW_BEGIN | FOLLOW_END, set_value, 50, 0, false, 40, 80, 100 },
        { "all three name no value", all_parts, set_value, 50, 0, false, 40, 80, 100 },
        { "no option names no value", 0, set_value, 50, 0, false, 40, 80, 100 },
        { "wider limits raise the total", 0, set_limits, 10, 200, false, 40, 80, 190 },
        { "narrower limits keep the total and limit the interval", 0, set_limits, 10, 20, true, 60, 80, 100 },
        { "a maximum below the minimum leaves the total", 0, set_limits, 30, 10, true, 70, 100, 100 },
    };
    for (const auto& c : cases) {
        auto box = unshown(c.options);
        place(*box, 100, 10, 50, 40, 80);
        box->layout();
        ASSERT_EQ(box->getBegin(), 40u);
        ASSERT_EQ(box->getEnd(), 80u);
        bool changed = false;
        switch (c.op) {
        case set_begin:
            changed = box->setBegin(c.a);
            break;
        case set_end:
            changed = box->setEnd(c.a);
            break;
        case set_value:
            box->setValue(c.a);
            changed = box->getBegin() != 40 || box->getEnd() != 80;
            break;
        case set_limits:
            box->setLimits(c.a, c.b);
            changed = box->getBegin() != 40 || box->getEnd() != 80;
            break;
        }
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(box->getBegin(), c.begin) << c.what;
        EXPECT_EQ(box->getEnd(), c.end) << c.what;
        EXPECT_EQ(box->getTotal(), c.total) << c.what;
        EXPECT_EQ(box->isLayoutPending(), c.changed || c.total != 100) << c.what;
    }
}

// Limits longer than the end pull the begin down to 0, never round it
// below 0 to the top of the range.
TEST(FollowBoxModel, AnEndBelowTheMinimumLengthLeavesTheBeginAtZero)
{
    auto box = unshown(0);
    box->setLimits(10, 50);
    EXPECT_EQ(box->getBegin(), 0u);
    EXPECT_EQ(box->getEnd(), 10u) << "the end is pushed to the minimum length";
    EXPECT_EQ(box->getTotal(), 40u);
    EXPECT_FALSE(box->setBegin(5)) << "end - minimum length is 0";
}

TEST(FollowBoxModel, TheIntervalsPixelsFollowTheValuesInSixtyFourBits)
{
    auto box = unshown(0);
    EXPECT_EQ(box->trackOrigin(), 25);
    EXPECT_EQ(box->trackWidth(), 216);
    EXPECT_EQ(box->usableWidth(), 200);
    place(*box, 100, 0, 100, 20, 60);
    box->layout();
    EXPECT_EQ(box->intervalX(), 65);
    EXPECT_EQ(box->intervalWidth(), 80);
    place(*box, 4000000000u, 0, 4000000000u, 1000000000u, 3000000000u);
    box->layout();
    EXPECT_EQ(box->intervalX(), 75) << "begin x usable overflows 32 bits";
    EXPECT_EQ(box->intervalWidth(), 100);

    // A track with no usable width, or less than none, puts the interval at
    // its origin.
    for (int32_t width : { 50, 20 }) {
        auto narrow = unshown(0, width);
        place(*narrow, 100, 0, 100, 20, 60);
        narrow->layout();
        EXPECT_LE(narrow->usableWidth(), 0) << width;
        EXPECT_EQ(narrow->intervalX(), 25) << width;
        EXPECT_EQ(narrow->intervalWidth(), 0) << width;
    }
}

TEST(FollowBoxModel, TheCommandsSetAndAnswerTheValueAndTheLimits)
{
    for (uint32_t options : { FOLLOW_END, FOLLOW_BEGIN, FOLLOW_INTERVAL }) {
        auto box = unshown(options);
        place(*box, 100, 0, 100, 20, 60);
        int32_t value = 30;
        EXPECT_EQ(box->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &value), 1);
        value = -1;
        EXPECT_EQ(box->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTVALUE), &value), 1);
        EXPECT_EQ(value, 30) << options;
        EXPECT_EQ(options == FOLLOW_END ? box->getEnd() : box->getBegin(), 30u) << options;
    }
    auto box = unshown(FOLLOW_END);
    place(*box, 100, 0, 100, 20, 60);
    int32_t limits[2] = { 10, 200 };
    EXPECT_EQ(box->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTRANGE), limits), 1);
    EXPECT_EQ(box->getTotal(), 190u);
    limits[0] = limits[1] = -1;
    EXPECT_EQ(box->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTRANGE), limits), 1);
    EXPECT_EQ(limits[0], 10);
    EXPECT_EQ(limits[1], 200);
}

// Drags by events on boxes without windows: the pointer far past the track
// with a total near 2^32 gives a value that would not fit 32 bits, capped
// and then limited to the total; a track with no usable width gives 0.
TEST(FollowBoxModel, ADragsValueIsCappedAndANarrowTrackGivesZero)
{
    RecordingTarget target { 0, false };
    auto wide = unshown(FOLLOW_END);
    place(*wide, 4000000000u, 0, 4000000000u, 1000000000u, 3000000000u);
    wide->layout();
    wide->setTarget(&target);
    // The interval covers 75 to 174, the right handle 175 to 182.
    send(*wide, MSG_MOTION, 178);
    ASSERT_EQ(wide->dragMode(), FXQFollowBox::AREA_RIGHT_HANDLE);
    ASSERT_EQ(send(*wide, MSG_LEFTBUTTONPRESS, 178), 1);
    EXPECT_TRUE(wide->flags() & FXQFollowBox::FLAG_DRAGGING);
    EXPECT_EQ(send(*wide, MSG_MOTION, 30000), 1);
    EXPECT_EQ(wide->getEnd(), 4000000000u);
    EXPECT_EQ(changes(target), (std::vector<uint32_t> { 4000000000u }));
    EXPECT_EQ(send(*wide, MSG_LEFTBUTTONRELEASE, 30000), 1);
    EXPECT_FALSE(wide->flags() & FXQFollowBox::FLAG_DRAGGING);

    auto narrow = unshown(FOLLOW_END, 50);
    place(*narrow, 100, 0, 100, 20, 60);
    narrow->layout();
    // Everything sits at the origin, 25: the right handle covers 25 to 32.
    send(*narrow, MSG_MOTION, 28);
    ASSERT_EQ(narrow->dragMode(), FXQFollowBox::AREA_RIGHT_HANDLE);
    ASSERT_EQ(send(*narrow, MSG_LEFTBUTTONPRESS, 28), 1);
    send(*narrow, MSG_MOTION, 45);
    EXPECT_EQ(narrow->getEnd(), 20u) << "value 0, then at least the begin";

    // A press on an arrow starts nothing.
    send(*wide, MSG_MOTION, 8);
    EXPECT_EQ(wide->dragMode(), FXQFollowBox::AREA_NONE);
    EXPECT_EQ(send(*wide, MSG_LEFTBUTTONPRESS, 8), 0);
    EXPECT_FALSE(wide->flags() & FXQFollowBox::FLAG_DRAGGING);
}

// A box whose hooks record what they are told and may refuse the release.
class HookedBox : public FXQFollowBox {
public:
    using FXQFollowBox::FXQFollowBox;
    bool totalHook(uint32_t room) override
    {
        rooms.push_back(room);
        return false;
    }
    bool canRelease() override { return releasable; }

    std::vector<uint32_t> rooms;
    bool releasable { false };
};

// The left handle of [60, 100] dragged to 77, then to 95 (limited to 90):
// each step would push the interval past the total, and the hook is told
// the room left. A refused release keeps the drag; a target taking the
// press starts none.
TEST(FollowBoxModel, TheHooksAndTheTargetSeeTheDrag)
{
    RecordingTarget target { 0, false };
    HookedBox box(scene.app->rootWindow(), &target, box_id, BORDER_SUNKEN | FOLLOW_BEGIN, 0, 0, box_width,
        box_height);
    place(box, 100, 10, 50, 60, 100);
    box.layout();
    send(box, MSG_MOTION, 141);
    ASSERT_EQ(send(box, MSG_LEFTBUTTONPRESS, 141), 1);
    send(box, MSG_MOTION, 176);
    send(box, MSG_MOTION, 211);
    EXPECT_EQ(box.rooms, (std::vector<uint32_t> { 23, 10 }));
    EXPECT_EQ(box.getBegin(), 90u);
    EXPECT_EQ(changes(target), (std::vector<uint32_t> { 77, 90 }));
    EXPECT_EQ(send(box, MSG_LEFTBUTTONRELEASE, 211), 0);
    EXPECT_TRUE(box.flags() & FXQFollowBox::FLAG_DRAGGING) << "the release was refused";
    box.releasable = true;
    EXPECT_EQ(send(box, MSG_LEFTBUTTONRELEASE, 211), 1);
    EXPECT_FALSE(box.flags() & FXQFollowBox::FLAG_DRAGGING);

    box.layout();
    send(box, MSG_MOTION, 200);
    ASSERT_EQ(box.dragMode(), FXQFollowBox::AREA_LEFT_HANDLE);
    target.setAnswer(1);
    EXPECT_EQ(send(box, MSG_LEFTBUTTONPRESS, 200), 1);
    EXPECT_FALSE(box.flags() & FXQFollowBox::FLAG_DRAGGING) << "the target took the press";
}

// [20, 60] of 100 on 200 pixels from 25: the interval covers 65 to 144,
// its handles 57 to 64 and 145 to 152.
TEST(FollowBoxModel, HitTestNamesTheAreas)
{
    auto box = unshown(0);
    place(*box, 100, 0, 100, 20, 60);
    box->layout();
    const struct {
        int32_t x;
        int32_t y;
        Area area;
    } cases[] = {
        { 0, 20, FXQFollowBox::AREA_NONE },
        { 1, 20, FXQFollowBox::AREA_NONE },
        { 2, 20, FXQFollowBox::AREA_LEFT_ARROW },
        { 16, 20, FXQFollowBox::AREA_LEFT_ARROW },
        { 17, 20, FXQFollowBox::AREA_NONE },
        { 56, 20, FXQFollowBox::AREA_NONE },
        { 57, 20, FXQFollowBox::AREA_LEFT_HANDLE },
        { 64, 20, FXQFollowBox::AREA_LEFT_HANDLE },
        { 65, 20, FXQFollowBox::AREA_INTERVAL },
        { 144, 20, FXQFollowBox::AREA_INTERVAL },
        { 145, 20, FXQFollowBox::AREA_RIGHT_HANDLE },
        { 152, 20, FXQFollowBox::AREA_RIGHT_HANDLE },
        { 153, 20, FXQFollowBox::AREA_NONE },
        { 232, 20, FXQFollowBox::AREA_NONE },
        { 233, 20, FXQFollowBox::AREA_RIGHT_ARROW },
        { 248, 20, FXQFollowBox::AREA_RIGHT_ARROW },
        { 249, 20, FXQFollowBox::AREA_NONE },
        { 100, 0, FXQFollowBox::AREA_NONE },
        { 100, 1, FXQFollowBox::AREA_NONE },
        { 100, 2, FXQFollowBox::AREA_INTERVAL },
        { 100, 38, FXQFollowBox::AREA_INTERVAL },
        { 100, 39, FXQFollowBox::AREA_NONE },
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->hitTest(c.x, c.y), c.area) << c.x << "," << c.y;
}

// ---- The shown boxes -----------------------------------------------------------

class FollowBoxInput : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        for (FXQFollowBox* box : { scene.box, scene.endBox })
            place(*box, 100, 0, 100, 20, 60);
        settle();
        scene.target.messages.clear();
        scene.target.setAnswer(0);
    }

    // Moves the pointer onto the box and waits for the motion to arrive.
    static bool hoverOver(FXQFollowBox* box, int32_t x, Area expected)
    {
        moveInto(box, x - 1, 20);
        moveInto(box, x, 20);
        return settleUntil([&] {
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(native(box), &point);
            return point.x == x && box->dragMode() == expected && scene.app->cursorWindow() == box;
        });
    }
};

using FollowBoxPaint = FollowBoxInput;

TEST_F(FollowBoxInput, EachAreaShowsItsCursorAfterRealMotion)
{
    FXApp& app = *scene.app;
    const HCURSOR arrow = static_cast<HCURSOR>(app.stockCursor(FXApp::arrowCursor)->handle());
    const HCURSOR split = static_cast<HCURSOR>(app.stockCursor(FXApp::hsplitCursor)->handle());
    const HCURSOR own = static_cast<HCURSOR>(scene.box->cursor()->handle());
    const HCURSOR move = static_cast<HCURSOR>(app.stockCursor(FXApp::moveCursor)->handle());
    ASSERT_NE(own, nullptr);
    const struct {
        FXQFollowBox* box;
        int32_t x;
        Area mode;
        HCURSOR normal;
        HCURSOR drag;
    } cases[] = {
        // Each case changes what the one before left, so that its motion
        // shows when it arrived.
        { scene.box, 60, FXQFollowBox::AREA_LEFT_HANDLE, split, split },
        { scene.box, 8, FXQFollowBox::AREA_NONE, arrow, arrow },
        { scene.box, 100, FXQFollowBox::AREA_INTERVAL, own, move },
        { scene.box, 190, FXQFollowBox::AREA_NONE, arrow, arrow },
        { scene.box, 148, FXQFollowBox::AREA_RIGHT_HANDLE, split, split },
        { scene.box, 240, FXQFollowBox::AREA_NONE, arrow, arrow },
        { scene.endBox, 148, FXQFollowBox::AREA_RIGHT_HANDLE, split, split },
        { scene.endBox, 100, FXQFollowBox::AREA_NONE, arrow, arrow },
        { scene.endBox, 148, FXQFollowBox::AREA_RIGHT_HANDLE, split, split },
        { scene.endBox, 60, FXQFollowBox::AREA_NONE, arrow, arrow },
    };
    for (const auto& c : cases) {
        moveInto(c.box, c.x, 20);
        ASSERT_TRUE(settleUntil([&] {
            return c.box->dragMode() == c.mode && c.box->defaultCursor()->handle() == c.normal
                && scene.app->cursorWindow() == c.box;
        })) << c.x;
        EXPECT_EQ(static_cast<HCURSOR>(c.box->defaultCursor()->handle()), c.normal) << c.x;
        EXPECT_EQ(static_cast<HCURSOR>(c.box->dragCursor()->handle()), c.drag) << c.x;
        EXPECT_EQ(GetCursor(), c.normal) << c.x;
    }
    EXPECT_TRUE(scene.target.ofType(MSG_CHANGED).empty());
}

// Each handle and the body pressed and moved by steps of pixels, with
// lengths of 10 to 50 of a total of 100 (2 pixels a unit): every change is
// told with the box's value, and the body keeps its length up to the
// total. The left handle stops at the end less the minimum length.
TEST_F(FollowBoxInput, RealDragsMoveTheHandlesAndTheBody)
{
    const struct {
        const char* what;
        FXQFollowBox* box;
        uint32_t begin;
        uint32_t end;
        int32_t x;
        Area mode;
        std::vector<int32_t> steps;
        std::vector<uint32_t> reported;
        uint32_t begun;
        uint32_t ended;
    } cases[] = {
        { "the left handle on", scene.box, 20, 60, 61, FXQFollowBox::AREA_LEFT_HANDLE, { 10, 10, 10 },
            { 25, 30, 35 }, 35, 60 },
        { "the left handle back", scene.box, 20, 60, 61, FXQFollowBox::AREA_LEFT_HANDLE, { -10, -10 }, { 15, 10 },
            10, 60 },
        { "the left handle to 95 with the end at 100", scene.box, 60, 100, 141, FXQFollowBox::AREA_LEFT_HANDLE,
            { 35, 35 }, { 77, 90 }, 90, 100 },
        { "the right handle on", scene.endBox, 20, 60, 148, FXQFollowBox::AREA_RIGHT_HANDLE, { 10, 10 }, { 65, 70 },
            20, 70 },
        { "the right handle back", scene.endBox, 20, 60, 148, FXQFollowBox::AREA_RIGHT_HANDLE,
            { -10, -10, -10, -10 }, { 55, 50, 45, 40 }, 20, 40 },
        { "the body on", scene.box, 20, 60, 100, FXQFollowBox::AREA_INTERVAL, { 10, 10, 10 }, { 25, 30, 35 }, 35,
            75 },
        { "the body back to the start", scene.box, 20, 60, 100, FXQFollowBox::AREA_INTERVAL, { -10, -10, -10, -10 },
            { 15, 10, 5, 0 }, 0, 40 },
        { "the body up to the total", scene.box, 20, 60, 100, FXQFollowBox::AREA_INTERVAL, { 40, 60 }, { 40, 60 },
            60, 100 },
    };
    for (const auto& c : cases) {
        FXQFollowBox* box = c.box;
        place(*box, 100, 10, 50, c.begin, c.end);
        settle();
        scene.target.messages.clear();
        ASSERT_TRUE(hoverOver(box, c.x, c.mode)) << c.what;
        mouseButton(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(settleUntil([&] { return box->flags() & FXQFollowBox::FLAG_DRAGGING; })) << c.what;
        EXPECT_TRUE(box->holdsGrab()) << c.what;
        int32_t x = c.x;
        for (int32_t step : c.steps) {
            const size_t told = scene.target.ofType(MSG_CHANGED).size();
            x += step;
            moveInto(box, x, 20);
            EXPECT_TRUE(settleUntil([&] { return scene.target.ofType(MSG_CHANGED).size() > told; }))
                << c.what << " at " << x;
        }
        mouseButton(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(settleUntil([&] { return !(box->flags() & FXQFollowBox::FLAG_DRAGGING); })) << c.what;
        EXPECT_FALSE(box->holdsGrab()) << c.what;
        EXPECT_EQ(changes(), c.reported) << c.what;
        EXPECT_EQ(box->getBegin(), c.begun) << c.what;
        EXPECT_EQ(box->getEnd(), c.ended) << c.what;
    }
}

TEST_F(FollowBoxInput, ATargetTakingTheReleaseStillEndsTheDrag)
{
    ASSERT_TRUE(hoverOver(scene.box, 148, FXQFollowBox::AREA_RIGHT_HANDLE));
    mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(settleUntil([] { return scene.box->flags() & FXQFollowBox::FLAG_DRAGGING; }));
    scene.target.setAnswer(1);
    mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(settleUntil([] { return !scene.target.ofType(MSG_LEFTBUTTONRELEASE).empty(); }));
    EXPECT_FALSE(scene.box->flags() & FXQFollowBox::FLAG_DRAGGING);
    EXPECT_EQ(scene.box->dragMode(), FXQFollowBox::AREA_NONE);
    EXPECT_FALSE(scene.box->holdsGrab());
    // Over the track the hover takes the arrow again, and nothing moves.
    const FXCursor* arrow = scene.app->stockCursor(FXApp::arrowCursor);
    moveInto(scene.box, 170, 20);
    EXPECT_TRUE(settleUntil([&] { return scene.box->defaultCursor() == arrow; }));
    EXPECT_EQ(scene.box->getEnd(), 60u) << "motion with the button up moves nothing";
    EXPECT_TRUE(scene.target.ofType(MSG_CHANGED).empty());
}

// [20, 60]: the left track 17-56, the left handle 57-64, the box 65-144,
// the right handle 145-152, the right track 153-232, the arrows at 1-16
// and 233-248.
TEST_F(FollowBoxPaint, TrackBoxAndGripsByPixels)
{
    FXQFollowBox* box = scene.box;
    InvalidateRect(native(box), nullptr, TRUE);
    const COLORREF light = shown(box, hilite);
    const COLORREF dark = shown(box, shadow);
    const COLORREF face = shown(box, base);
    // The tracks: the stipple's gray checks of the track colour over the
    // dark grip colour.
    for (int32_t x : { 20, 40, 160, 200 }) {
        const COLORREF here = pixel(box, x, 20);
        EXPECT_TRUE(here == light || here == dark) << x;
        EXPECT_NE(pixel(box, x + 1, 20), here) << x;
        EXPECT_NE(pixel(box, x, 21), here) << x;
        EXPECT_EQ(pixel(box, x + 1, 21), here) << x;
    }
    // Raised boxes: light top and left edges, dark bottom and right ones.
    const struct {
        int32_t left;
        int32_t right;
    } raised[] = { { 1, 16 }, { 57, 64 }, { 65, 144 }, { 145, 152 }, { 233, 248 } };
    for (const auto& r : raised) {
        EXPECT_EQ(pixel(box, r.left, 20), light) << r.left;
        EXPECT_EQ(pixel(box, r.right, 20), dark) << r.left;
        EXPECT_EQ(pixel(box, (r.left + r.right) / 2 + 2, 1), light) << r.left;
        EXPECT_EQ(pixel(box, (r.left + r.right) / 2 + 2, 38), dark) << r.left;
        EXPECT_EQ(pixel(box, (r.left + r.right) / 2 + 2, 20), face) << r.left;
    }
    // The grips: dark at x + w / 2 - 1, light beside it, from 3 rows below
    // the top over h - 4 rows.
    for (int32_t x : { 57 + 3, 145 + 3 }) {
        for (int32_t y : { 4, 20, 37 }) {
            EXPECT_EQ(pixel(box, x, y), dark) << x << "," << y;
            EXPECT_EQ(pixel(box, x + 1, y), light) << x << "," << y;
        }
        EXPECT_EQ(pixel(box, x, 3), face) << x;
        EXPECT_EQ(pixel(box, x - 1, 20), face) << x;
    }
    // The sunken frame around it all.
    EXPECT_EQ(pixel(box, 0, 20), dark);
    EXPECT_EQ(pixel(box, box_width - 1, 20), light);
}

// Moving the begin repaints only the strip between its old and new pixels
// with the left handle, and the box's edge line beside it.
TEST_F(FollowBoxPaint, AMovedBeginRepaintsTheStripItCrossed)
{
    FXQFollowBox* box = scene.box;
    UpdateWindow(native(box));
    ASSERT_TRUE(box->setBegin(30));
    box->layout();
    RECT strip {};
    ASSERT_TRUE(GetUpdateRect(native(box), &strip, FALSE));
    EXPECT_EQ(strip.left, 65 - 8 - 1);
    EXPECT_EQ(strip.right, 85 + 1);
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.bottom, box_height);
    EXPECT_EQ(pixel(box, 85, 20), shown(box, hilite)) << "the box's new left edge";
    EXPECT_EQ(pixel(box, 80, 20), shown(box, shadow)) << "the new handle's grip";
}

TEST(FollowBoxCursor, IsTheDrawnPictureWithItsHotSpot)
{
    FXPNGCursor* cursor = scene.box->cursor();
    ICONINFO info {};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(cursor->handle()), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 10u);
    EXPECT_EQ(info.yHotspot, 10u);
    ASSERT_NE(info.hbmColor, nullptr);
    BITMAP colours {};
    GetObjectA(info.hbmColor, sizeof colours, &colours);
    EXPECT_EQ(colours.bmWidth, 23);
    EXPECT_EQ(colours.bmHeight, 31);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The hot spot is the arrow's black centre, opaque.
    const uint8_t* centre = cursor->pixels() + (10 * 23 + 10) * 4;
    EXPECT_EQ(centre[0] | centre[1] | centre[2], 0);
    EXPECT_EQ(centre[3], 0xFF);
}

// ---- The sizer -------------------------------------------------------------

namespace {

FXWString percent(int32_t share)
{
    return FXWString::formatted(u"%d%%", share);
}

}

TEST(SizerRecord, MadeByNameItHasTheSizersDefaults)
{
    const FXClassRecord* record = FXClassRecord::findByName(u"FXQSizer");
    ASSERT_EQ(record, &FXQSizer::staticClassRecord);
    EXPECT_EQ(record->base, &FXSlider::staticClassRecord);
    EXPECT_EQ(record->rowCount, 1u);
    std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isInstanceOf<FXQSizer>());
    auto* sizer = static_cast<FXQSizer*>(made.get());
    EXPECT_EQ(sizer->font(), scene.app->normalFont());
    EXPECT_EQ(sizer->total(), 100);
    EXPECT_EQ(sizer->firstColor(), 0xFFFF0000u);
    EXPECT_EQ(sizer->secondColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sizer->preferredHeight(), scene.app->normalFont()->getFontHeight() + 10);
    EXPECT_EQ(sizer->rangeLow(), sizer->rangeHigh());
    // No share is stored yet: a first share of 0 writes both texts.
    EXPECT_TRUE(sizer->leftText().isEmpty());
    sizer->updateTexts(0);
    EXPECT_EQ(sizer->leftText(), u"0%");
    EXPECT_EQ(sizer->rightText(), u"100%");
}

// The slider's part travels. Loaded with a range without width, the sizer
// lays out, paints its head at the start and the rest in the second colour
// with the whole as its text.
TEST(SizerRecord, ASavedSizerLoadsIntoAFactoryMadeOneThatLaysOutAndPaints)
{
    auto* saved = new FXQSizer(scene.top, nullptr, 9, sizer_options, 0, 0, sizer_width, sizer_height);
    saved->setRange(5, 5);
    std::unique_ptr<FXQSizer> made = savedAndLoaded(saved);
    FXQSizer* loaded = made.get();
    EXPECT_EQ(loaded->messageId(), 9u);
    EXPECT_EQ(loaded->borderWidth(), 2);
    EXPECT_EQ(loaded->rangeLow(), 5);
    EXPECT_EQ(loaded->rangeHigh(), 5);
    EXPECT_EQ(loaded->headSize(), 10);
    EXPECT_EQ(loaded->firstColor(), 0xFFFF0000u);

    FXComposite* frame = showLoaded(std::move(made), sizer_width, sizer_height);
    EXPECT_EQ(loaded->value(), 5);
    EXPECT_EQ(loaded->headPosition(), 4);
    EXPECT_EQ(loaded->leftText(), u"0%");
    EXPECT_EQ(loaded->rightText(), u"100%");
    WindowPixels pixels(loaded);
    EXPECT_TRUE(pixels.is(4, 10, hilite)) << "the head's raised edge";
    EXPECT_TRUE(pixels.is(20, 4, loaded->secondColor()));
    EXPECT_GT(pixels.countIn(14, 4, 242, 26, loaded->firstColor()), 10) << "the right text";
    delete frame;
    settle();
}

// Share = value x total / (high - low), in 64 bits; the texts are those of
// the value the slider kept.
TEST(SizerTexts, TheShareOfTheTotalByRange)
{
    const struct {
        const char* what;
        int32_t low;
        int32_t high;
        int32_t value;
        const char16_t* left;
        const char16_t* right;
    } cases[] = {
        { "a quarter", 0, 200, 50, u"25%", u"75%" },
        { "the whole", 0, 200, 200, u"100%", u"0%" },
        { "a value above the range counts as its high end", 0, 200, 300, u"100%", u"0%" },
        { "a range without width", 5, 5, 5, u"0%", u"100%" },
        { "half of a range near 2^31", 0, INT32_MAX, 1 << 30, u"50%", u"50%" },
        { "all of a range near 2^31", 0, INT32_MAX, INT32_MAX, u"100%", u"0%" },
        { "a range wider than 32 bits", INT32_MIN, INT32_MAX, INT32_MAX, u"49%", u"51%" },
    };
    for (const auto& c : cases) {
        FXQSizer sizer(scene.app->rootWindow(), nullptr, sizer_id, sizer_options, 0, 0, sizer_width, sizer_height);
        sizer.setRange(c.low, c.high);
        sizer.setValue(c.value);
        EXPECT_EQ(sizer.leftText(), c.left) << c.what;
        EXPECT_EQ(sizer.rightText(), c.right) << c.what;
    }
}

class SizerInput : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        scene.sizer->setRange(0, 200);
        scene.sizer->setIncrement(10);
        scene.sizer->setValue(50);
        scene.target.setAnswer(0);
        settle();
        scene.target.messages.clear();
    }
};

TEST_F(SizerInput, OnlyAChangedShareRepaints)
{
    FXQSizer* sizer = scene.sizer;
    UpdateWindow(native(sizer));
    sizer->updateTexts(51);
    RECT region {};
    EXPECT_FALSE(GetUpdateRect(native(sizer), &region, FALSE)) << "51 of 200 is still a share of 25";
    EXPECT_EQ(sizer->leftText(), u"25%");
    sizer->updateTexts(60);
    ASSERT_TRUE(GetUpdateRect(native(sizer), &region, FALSE));
    EXPECT_EQ((std::vector<LONG> { region.left, region.top, region.right, region.bottom }),
        (std::vector<LONG> { 0, 0, sizer_width, sizer_height }));
    EXPECT_EQ(sizer->leftText(), u"30%");
    EXPECT_EQ(sizer->rightText(), u"70%");
}

// Value 50 of 0 to 200: the first colour from 4 to the head at 62, the head
// to 71, the second colour from 72 to 245; rows 4 to 25 are filled.
TEST_F(SizerInput, TheFirstColourFillsUpToTheHeadAndTheSecondAfterIt)
{
    FXQSizer* sizer = scene.sizer;
    InvalidateRect(native(sizer), nullptr, TRUE);
    WindowPixels pixels(sizer);
    const FXColor first = sizer->firstColor();
    const FXColor second = sizer->secondColor();
    ASSERT_EQ(sizer->headPosition(), 62);
    for (int32_t y : { 4, 25 }) {
        for (int32_t x : { 4, 30, 61 })
            EXPECT_TRUE(pixels.is(x, y, first)) << x << "," << y;
        for (int32_t x : { 72, 150, 245 })
            EXPECT_TRUE(pixels.is(x, y, second)) << x << "," << y;
    }
    EXPECT_TRUE(pixels.is(62, 10, hilite)) << "the head's raised left edge";
    EXPECT_TRUE(pixels.is(66, 10, base)) << "the head's face";
    EXPECT_TRUE(pixels.is(71, 10, border)) << "the head's right edge";
    EXPECT_TRUE(pixels.is(2, 10, shadow)) << "the sunken box";
    EXPECT_TRUE(pixels.is(246, 10, base)) << "the sunken box's inner right line";
    // Each text in the other part's colour.
    EXPECT_GT(pixels.countIn(4, 4, 62, 26, second), 10);
    EXPECT_GT(pixels.countIn(72, 4, 242, 26, first), 10);
}

// Pressed on the head at 66 and moved to 86 and 106, the head stands for 67
// and then 84; a click right of the head steps 10; a command sets 150.
TEST_F(SizerInput, ADragAClickBesideTheHeadAndACommandEachChangeTheTexts)
{
    FXQSizer* sizer = scene.sizer;
    const auto texts = [&] { return std::vector<FXWString> { sizer->leftText(), sizer->rightText() }; };
    const auto split = [](int32_t share) { return std::vector<FXWString> { percent(share), percent(100 - share) }; };
    ASSERT_EQ(texts(), split(25));

    moveInto(sizer, 66, 15);
    mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(settleUntil([&] { return sizer->flags() & FXSlider::FLAG_DRAGGING; }));
    moveInto(sizer, 86, 15);
    EXPECT_TRUE(settleUntil([&] { return sizer->value() == 67; })) << sizer->value();
    EXPECT_EQ(texts(), split(33));
    moveInto(sizer, 106, 15);
    EXPECT_TRUE(settleUntil([&] { return sizer->value() == 84; })) << sizer->value();
    EXPECT_EQ(texts(), split(42));
    mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(settleUntil([&] { return !(sizer->flags() & FXSlider::FLAG_DRAGGING); }));
    EXPECT_EQ(texts(), split(42));
    EXPECT_EQ(scene.target.ofType(MSG_COMMAND).size(), 1u);

    moveInto(sizer, 200, 15);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(settleUntil([&] { return scene.target.ofType(MSG_COMMAND).size() == 2; }));
    EXPECT_EQ(sizer->value(), 94);
    EXPECT_EQ(texts(), split(47));

    int32_t value = 150;
    EXPECT_EQ(sizer->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &value), 1);
    EXPECT_EQ(texts(), split(75));
    EXPECT_TRUE(reports.empty());
}
