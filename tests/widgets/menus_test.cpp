// The slider, the popup window and the menus: their arithmetic and message
// handling on widgets without native windows, and, on one shown window, the
// real pointer and keys: the slider's held click, the grab handed between a
// menu button and its pane, the keys that walk and close the menus, and what
// they look like on the screen.
#include "foundation/FXAccelTable.h"
#include "foundation/FXClassRecord.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "widgets/FXPopup.h"
#include "widgets/FXSlider.h"
#include "windowing/FXApp.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Colours told apart on the screen.
constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor back = fxrgb(255, 255, 240);
constexpr FXColor fore = fxrgb(0, 0, 128);
constexpr FXColor selBack = fxrgb(0, 0, 160);
constexpr FXColor selFore = fxrgb(255, 255, 0);

FXApp* application = nullptr;

// Short repeat timings, so that a held click runs its course through the
// real loop in well under a second.
void writeSettings()
{
    HKEY section = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\tests\\menus_test\\SETTINGS", 0, nullptr, 0, KEY_ALL_ACCESS,
        nullptr, &section, nullptr);
    for (const auto& [key, value] : { std::pair { "scrolldelay", "30" }, { "scrollspeed", "5" } })
        RegSetValueExA(section, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), std::strlen(value) + 1);
    RegCloseKey(section);
}

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        writeSettings();
        application = new FXApp(u"menus_test", u"tests");
        char program[] = "menus_test.exe";
        char* arguments[] = { program, nullptr };
        int count = 1;
        application->init(count, arguments);
        application->setBaseColor(base);
        application->setHiliteColor(hilite);
        application->setShadowColor(shadow);
        application->setBorderColor(border);
        application->setBackColor(back);
        application->setForeColor(fore);
        application->setSelbackColor(selBack);
        application->setSelforeColor(selFore);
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

void* word(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

int32_t reported(const recorded_message& message)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(message.data));
}

std::vector<int32_t> reportsOf(const RecordingTarget& target, uint32_t type)
{
    std::vector<int32_t> values;
    for (const recorded_message& message : target.ofType(type))
        values.push_back(reported(message));
    return values;
}

FXEventRecord pointerAt(int32_t x, int32_t y)
{
    FXEventRecord event;
    event.windowX = x;
    event.windowY = y;
    return event;
}

// The bytes an object saves, loaded into one of its class made by name.
template<class T>
std::unique_ptr<T> reloaded(const T& original)
{
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { original.save(out); }, application);
    std::unique_ptr<T> loaded(static_cast<T*>(FXClassRecord::instantiate(&T::staticClassRecord)));
    FXMemoryStream in(application);
    in.open(bytes.data(), bytes.size());
    loaded->load(in);
    EXPECT_EQ(in.status(), 0);
    return loaded;
}

// The pixels of a window as they are on the screen, read after every paint
// it is owed has been done.
class Pixels {
public:
    explicit Pixels(const FXWindow* window)
        : m_window(native(window))
    {
        UpdateWindow(m_window);
        m_dc = GetDC(m_window);
    }
    ~Pixels() { ReleaseDC(m_window, m_dc); }
    FXColor at(int32_t x, int32_t y) const { return GetPixel(m_dc, x, y) & 0xFFFFFF; }
    bool is(int32_t x, int32_t y, FXColor colour) const { return at(x, y) == (colour & 0xFFFFFF); }
    int32_t countIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                count += is(x, y, colour);
        return count;
    }

private:
    HWND m_window;
    HDC m_dc;
};

// Sliders without native windows, driven by messages: 220 by 20 without
// border or paddings, so that the head of 10 travels 206 pixels from 2.
class SliderMessages : public CapturedReports {
protected:
    std::unique_ptr<FXSlider> makeSlider(uint32_t options = 0, int32_t low = 0, int32_t high = 100,
        int32_t value = 10, int32_t increment = 5)
    {
        const bool upright = options & SLIDER_UPRIGHT;
        auto slider = std::make_unique<FXSlider>(application->rootWindow(), &target, 7, options, 0, 0,
            upright ? 20 : 220, upright ? 220 : 20, 0, 0, 0, 0);
        slider->setRange(low, high);
        slider->setIncrement(increment);
        slider->setValue(value);
        return slider;
    }
    int32_t send(FXSlider& slider, uint32_t type, uint32_t id = 0, void* data = nullptr)
    {
        return slider.handleMessage(nullptr, selector(type, id), data);
    }
    int32_t press(FXSlider& slider, int32_t along, uint32_t type = MSG_LEFTBUTTONPRESS)
    {
        FXEventRecord event = (slider.options() & SLIDER_UPRIGHT) ? pointerAt(5, along) : pointerAt(along, 5);
        return send(slider, type, 0, &event);
    }
    int32_t drag(FXSlider& slider, int32_t along)
    {
        FXEventRecord event = (slider.options() & SLIDER_UPRIGHT) ? pointerAt(5, along) : pointerAt(along, 5);
        return send(slider, MSG_MOTION, 0, &event);
    }
    std::vector<int32_t> changes() const { return reportsOf(target, MSG_CHANGED); }
    std::vector<int32_t> commands() const { return reportsOf(target, MSG_COMMAND); }

    RecordingTarget target { 0, false };
};

using SliderModel = SliderMessages;

// A frame of a chosen preferred size (its paddings) that may take the focus.
class Block : public FXFrame {
public:
    Block(FXComposite* parent, int32_t width, int32_t height, uint32_t hints = 0, bool focusable = false)
        : FXFrame(parent, hints, 0, 0, 0, 0, width, 0, height, 0)
        , m_focusable(focusable)
    {
        addFlags(FLAG_ENABLED);
    }
    bool canFocus() const override { return m_focusable; }

private:
    bool m_focusable;
};

// A window that records the dismissals that come up to it from a popup.
class DismissRecorder : public FXFrame {
public:
    explicit DismissRecorder(FXWindow* parent)
        : FXFrame(parent, 0, 0, 0, 0, 0, 0, 0, 0, 0)
    {
    }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        if (selector == fxmakeselector(MSG_COMMAND, CMD_DISMISS)) {
            dismissals.push_back(sender);
            return 1;
        }
        return FXFrame::handleMessage(sender, selector, data);
    }
    std::vector<FXObject*> dismissals;
};

FXEventRecord keyEvent(uint32_t code)
{
    FXEventRecord event;
    event.code = code;
    return event;
}

class PopupModel : public CapturedReports {
protected:
    std::unique_ptr<FXPopup> makePopup(uint32_t options = 0)
    {
        return std::make_unique<FXPopup>(application->rootWindow(), options, 0, 0, 0, 0);
    }
};

// The one shown window of the on-screen cases, made by the first of them: a
// slider above the menu buttons.
struct screen_window {
    screen_window()
        : top(application, u"Menus", nullptr, nullptr, 0xE0B60000, 100, 100, 420, 300, 0, 0, 0, 0, 0, 0)
    {
        slider = new FXSlider(&top, &sliderTarget, 9, BORDER_SUNKEN | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0,
            220, 20, 0, 0, 0, 0);
        slider->setIncrement(5);
        slider->setValue(10);
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    bool settled() const { return IsWindowVisible(native(slider)) && !top.isLayoutPending(); }

    FXTopWindow top;
    RecordingTarget sliderTarget { 0, false };
    FXSlider* slider { nullptr };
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

TEST_F(SliderModel, PlacesTheHeadAndSizesItself)
{
    auto slider = makeSlider();
    EXPECT_EQ(slider->headPosition(), 2 + 206 * 10 / 100);
    slider->setValue(250);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->headPosition(), 2 + 206);
    slider->setValue(-3);
    EXPECT_EQ(slider->headPosition(), 2);

    auto upright = makeSlider(SLIDER_UPRIGHT, 0, 100, 25);
    EXPECT_EQ(upright->headPosition(), 2 + 206 * 75 / 100) << "the top is the high end";

    auto wide = makeSlider(0, INT_MIN, INT_MAX, 0);
    EXPECT_EQ(wide->headPosition(), 2 + static_cast<int32_t>(206 * (int64_t(0) - INT_MIN) / (int64_t(INT_MAX) - INT_MIN)));
    wide->setValue(INT_MAX);
    EXPECT_EQ(wide->headPosition(), 2 + 206);

    slider->setRange(10, 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXSlider::setRange: trying to set negative range.\n");
    EXPECT_EQ(slider->rangeLow(), 10) << "the pair is stored all the same";
    EXPECT_EQ(slider->rangeHigh(), 5);
    EXPECT_EQ(slider->headPosition(), 2);

    const struct {
        uint32_t options;
        int32_t width;
        int32_t height;
    } sizes[] = {
        { 0, 14, 13 },
        { SLIDER_UPRIGHT, 13, 14 },
        { SLIDER_TIP_TOP_LEFT, 14, 18 },
        { SLIDER_TIP_BOTTOM_RIGHT | SLIDER_UPRIGHT, 18, 14 },
        { SLIDER_IN_TRACK | SLIDER_TIP_TOP_LEFT, 14, 9 },
        { SLIDER_IN_TRACK | BORDER_SUNKEN, 16, 11 },
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.options);
        auto sized = makeSlider(size.options);
        EXPECT_EQ(sized->preferredWidth(), size.width);
        EXPECT_EQ(sized->preferredHeight(), size.height);
    }
}

TEST_F(SliderModel, AClickBesideTheHeadStepsAndRepeatsToTheEnd)
{
    auto slider = makeSlider();
    EXPECT_EQ(press(*slider, 100), 1);
    EXPECT_EQ(slider->value(), 15);
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_CHANGED);
    EXPECT_FALSE(slider->flags() & FXWindow::FLAG_UPDATE);
    while (send(*slider, MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTOINC))
        ;
    EXPECT_EQ(slider->value(), 100);
    std::vector<int32_t> expected;
    for (int32_t value = 15; value <= 100; value += 5)
        expected.push_back(value);
    EXPECT_EQ(changes(), expected);
    FXEventRecord release = pointerAt(100, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(commands(), std::vector<int32_t> { 100 });
    EXPECT_TRUE(slider->flags() & FXWindow::FLAG_UPDATE);

    target.messages.clear();
    press(*slider, 1);
    EXPECT_EQ(slider->value(), 95) << "left of the head steps down";
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);

    auto upright = makeSlider(SLIDER_UPRIGHT, 0, 100, 10);
    press(*upright, 5);
    EXPECT_EQ(upright->value(), 15) << "above the head of an upright slider steps up";

    // Steps are taken in 64 bits: the step past the end stops at it.
    auto wide = makeSlider(0, INT_MIN, INT_MAX, INT_MAX - 2, INT_MAX);
    target.messages.clear();
    press(*wide, 1);
    EXPECT_EQ(wide->value(), -2);
    press(*wide, 1);
    EXPECT_EQ(wide->value(), INT_MIN);
    EXPECT_EQ(send(*wide, MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTODEC), 0) << "nothing left to step";
    EXPECT_EQ(changes(), (std::vector<int32_t> { -2, INT_MIN }));
}

TEST_F(SliderModel, DragsFollowThePointer)
{
    auto slider = makeSlider(0, 0, 100, 50);
    const int32_t head = slider->headPosition();
    press(*slider, head + 3);
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_DRAGGING);
    EXPECT_TRUE(changes().empty());
    drag(*slider, head + 3 + 103);
    EXPECT_EQ(slider->value(), 100);
    drag(*slider, head + 3 + 21);
    EXPECT_EQ(slider->value(), 60) << "(100 x 124 + 103) / 206, 124 pixels from the start";
    drag(*slider, head + 3);
    EXPECT_EQ(slider->value(), 50);
    FXEventRecord release = pointerAt(head + 3, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(changes(), (std::vector<int32_t> { 100, 60, 50 }));
    EXPECT_EQ(commands(), std::vector<int32_t> { 50 }) << "the value changed on the way";
}

TEST_F(SliderModel, AStillDragAndAFlatRangeSendNoCommand)
{
    auto slider = makeSlider(0, 0, 100, 50);
    const int32_t head = slider->headPosition();
    press(*slider, head + 2);
    drag(*slider, head + 2);
    FXEventRecord release = pointerAt(head + 2, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_TRUE(target.messages.size() == 2u) << "the press and the release offered, nothing else";
    EXPECT_TRUE(commands().empty());

    auto flat = makeSlider(0, 7, 7, 7);
    EXPECT_EQ(flat->headPosition(), 2);
    press(*flat, 5);
    drag(*flat, 150);
    EXPECT_EQ(flat->value(), 7);
    send(*flat, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(flat->headPosition(), 2) << "the release snaps the head to the value's place";
}

TEST_F(SliderModel, TheMiddleButtonCentresTheHeadWithinTheTrack)
{
    auto slider = makeSlider(0, 0, 206, 100);
    EXPECT_EQ(press(*slider, 60, MSG_MIDDLEBUTTONPRESS), 1);
    EXPECT_EQ(slider->value(), 53) << "the head from 55, 53 pixels from the start";
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_DRAGGING);
    FXEventRecord release = pointerAt(60, 5);
    send(*slider, MSG_MIDDLEBUTTONRELEASE, 0, &release);
    EXPECT_EQ(commands(), std::vector<int32_t> { 53 });
    press(*slider, 1, MSG_MIDDLEBUTTONPRESS);
    EXPECT_EQ(slider->headPosition(), 2) << "never before the start of the track";
    EXPECT_EQ(slider->value(), 0);
    send(*slider, MSG_MIDDLEBUTTONRELEASE, 0, &release);
}

TEST_F(SliderModel, AnAnsweredPressEndsTheSlidersHandling)
{
    auto slider = makeSlider();
    target.setAnswer(1);
    EXPECT_EQ(press(*slider, 100), 1);
    EXPECT_EQ(slider->value(), 10);
    slider->disable();
    target.setAnswer(0);
    EXPECT_EQ(press(*slider, 100), 0);
    EXPECT_EQ(drag(*slider, 100), 0);
}

TEST_F(SliderModel, AnswersTheValueCommands)
{
    auto slider = makeSlider(0, -10, 10, 0);
    const struct {
        double value;
        int32_t expected;
    } reals[] = { { 2.9, 2 }, { -2.9, -2 }, { NAN, -2 }, { 1e12, 10 }, { -1e12, -10 } };
    for (const auto& real : reals) {
        double value = real.value;
        send(*slider, MSG_COMMAND, CMD_SETREALVALUE, &value);
        EXPECT_EQ(slider->value(), real.expected) << real.value;
    }
    double bounds[2] = { -1e12, 1e12 };
    send(*slider, MSG_COMMAND, CMD_SETREALRANGE, bounds);
    EXPECT_EQ(slider->rangeLow(), INT_MIN);
    EXPECT_EQ(slider->rangeHigh(), INT_MAX);
    bounds[0] = NAN;
    send(*slider, MSG_COMMAND, CMD_SETREALRANGE, bounds);
    EXPECT_EQ(slider->rangeLow(), INT_MIN) << "a NaN bound is ignored";
    int32_t range[2] = { 3, 30 };
    send(*slider, MSG_COMMAND, CMD_SETINTRANGE, range);
    EXPECT_EQ(slider->value(), 3);
    send(*slider, MSG_COMMAND, CMD_SETVALUE, word(12));
    int32_t value = 0;
    send(*slider, MSG_COMMAND, CMD_GETINTVALUE, &value);
    EXPECT_EQ(value, 12);
    int32_t given = 40;
    send(*slider, MSG_COMMAND, CMD_SETINTVALUE, &given);
    double real = 0;
    send(*slider, MSG_COMMAND, CMD_GETREALVALUE, &real);
    EXPECT_EQ(real, 30.0);
    range[0] = range[1] = 0;
    send(*slider, MSG_COMMAND, CMD_GETINTRANGE, range);
    EXPECT_EQ(range[1], 30);
    send(*slider, MSG_COMMAND, CMD_GETREALRANGE, bounds);
    EXPECT_EQ(bounds[0], 3.0);
    EXPECT_TRUE(target.messages.empty());
}

TEST_F(SliderModel, IsMadeByNameAndSavedAndLoaded)
{
    std::unique_ptr<FXObject> unloaded(FXClassRecord::instantiate(FXClassRecord::findByName(u"FXSlider")));
    ASSERT_NE(unloaded, nullptr);
    auto slider = makeSlider(SLIDER_IN_TRACK, -5, 55, 17, 3);
    slider->setHelpText(u"help");
    slider->setTipText(u"tip");
    auto loaded = reloaded(*slider);
    EXPECT_EQ(loaded->rangeLow(), -5);
    EXPECT_EQ(loaded->rangeHigh(), 55);
    EXPECT_EQ(loaded->value(), 17);
    EXPECT_EQ(loaded->increment(), 3);
    EXPECT_EQ(loaded->headSize(), 10);
    EXPECT_EQ(loaded->slotSize(), 7);
    EXPECT_EQ(loaded->slotColor(), back);
    EXPECT_EQ(loaded->options(), SLIDER_IN_TRACK);
    EXPECT_EQ(loaded->hiliteColor(), hilite);
}

TEST(SliderOnScreen, AHeldClickRepeatsThroughTheLoopToTheEnd)
{
    screen_window& screen = onScreen();
    FXSlider& slider = *screen.slider;
    slider.setValue(10);
    screen.sliderTarget.messages.clear();
    real_input::moveInto(&slider, 150, 10);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(pumpUntil([&] { return slider.value() == 100; }));
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !reportsOf(screen.sliderTarget, MSG_COMMAND).empty(); }));
    pumpIdle();
    std::vector<int32_t> expected;
    for (int32_t value = 15; value <= 100; value += 5)
        expected.push_back(value);
    EXPECT_EQ(reportsOf(screen.sliderTarget, MSG_CHANGED), expected);
    EXPECT_EQ(reportsOf(screen.sliderTarget, MSG_COMMAND), std::vector<int32_t> { 100 });
    EXPECT_EQ(GetCapture(), nullptr);
}

// A border of 1: the head of 10 travels 204 pixels from 3, across the 18
// pixels inside the border, where the slot of 7 lies from 6.
TEST(SliderOnScreen, RepaintsTheStripTheHeadCrossedAndDrawsHeadAndSlot)
{
    screen_window& screen = onScreen();
    FXSlider& slider = *screen.slider;
    slider.setValue(10);
    pumpIdle();
    ASSERT_EQ(slider.headPosition(), 23);
    slider.setValue(50);
    EXPECT_EQ(slider.headPosition(), 105);
    RECT strip {};
    ASSERT_TRUE(GetUpdateRect(native(&slider), &strip, FALSE));
    EXPECT_EQ(strip.left, 22);
    EXPECT_EQ(strip.right, 22 + 82 + 10 + 2);
    EXPECT_EQ(strip.top, 1);
    EXPECT_EQ(strip.bottom, 19);
    pumpIdle();

    Pixels pixels(&slider);
    EXPECT_TRUE(pixels.is(105, 1, hilite)) << "the head's raised edges";
    EXPECT_TRUE(pixels.is(106, 2, base));
    EXPECT_TRUE(pixels.is(113, 17, shadow));
    EXPECT_TRUE(pixels.is(114, 18, border));
    EXPECT_TRUE(pixels.is(160, 6, shadow)) << "the slot's sunken edges";
    EXPECT_TRUE(pixels.is(160, 7, border));
    EXPECT_TRUE(pixels.is(160, 12, hilite));
    EXPECT_TRUE(pixels.is(160, 9, back)) << "the slot's inside";
    EXPECT_TRUE(pixels.is(160, 3, base)) << "beside the slot";
}

TEST_F(PopupModel, IsPlacedOnTheScreenAtItsPreferredSize)
{
    const int32_t screenWidth = application->rootWindow()->width();
    const int32_t screenHeight = application->rootWindow()->height();
    ASSERT_GT(screenWidth, 200);
    const struct {
        const char* what;
        uint32_t options;
        int32_t x, y, w, h;
        int32_t expectedX, expectedY, expectedW, expectedH;
    } cases[] = {
        { "at the corner: moved back onto the screen", 0, screenWidth - 10, screenHeight - 10, 0, 0,
            screenWidth - 100, screenHeight - 50, 100, 50 },
        { "sizes below 2 take the preferred size", 0, 5, 6, 1, 1, 5, 6, 100, 50 },
        { "an explicit size stays", 0, 5, 6, 30, 40, 5, 6, 30, 40 },
        { "shrink-wrapped: the preferred size always", PANE_SHRINKWRAP, 5, 6, 30, 40, 5, 6, 100, 50 },
        { "larger than the screen: at the origin", 0, 40, 40, screenWidth + 10, screenHeight + 10, 0, 0,
            screenWidth + 10, screenHeight + 10 },
        { "negative positions become 0", 0, -20, -30, 0, 0, 0, 0, 100, 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto popup = makePopup(c.options);
        new Block(popup.get(), 100, 50);
        EXPECT_FALSE(popup->isShown());
        popup->popup(nullptr, c.x, c.y, c.w, c.h);
        EXPECT_TRUE(popup->isShown());
        EXPECT_EQ(popup->x(), c.expectedX);
        EXPECT_EQ(popup->y(), c.expectedY);
        EXPECT_EQ(popup->width(), c.expectedW);
        EXPECT_EQ(popup->height(), c.expectedH);
        EXPECT_EQ(popup->getGrabOwner(), popup.get());
    }
}

TEST_F(PopupModel, StacksItsChildrenAndSharesTheRest)
{
    const struct {
        const char* what;
        uint32_t options;
        std::vector<std::pair<int32_t, uint32_t>> children;  // preferred extent, hints
        int32_t length;
        std::vector<int32_t> extents;
    } cases[] = {
        { "10 and 20 filling share 31: the remainder to the second", 0,
            { { 10, HINT_FILL_Y }, { 20, HINT_FILL_Y } }, 31, { 10, 21 } },
        { "a fixed child keeps its extent", 0, { { 7, 0 }, { 10, HINT_FILL_Y } }, 31, { 7, 24 } },
        { "uniform: every child as tall as the tallest", PANE_UNIFORM_HEIGHT, { { 10, 0 }, { 20, 0 } }, 60,
            { 20, 20 } },
        { "fillers of nothing share equally", 0, { { 0, HINT_FILL_Y }, { 0, HINT_FILL_Y } }, 31, { 15, 16 } },
        { "side by side", PANE_HORIZONTAL, { { 10, HINT_FILL_X }, { 20, HINT_FILL_X } }, 31, { 10, 21 } },
        { "side by side, uniform", PANE_HORIZONTAL | PANE_UNIFORM_WIDTH, { { 10, 0 }, { 20, 0 } }, 60,
            { 20, 20 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool horizontal = c.options & PANE_HORIZONTAL;
        auto popup = makePopup(c.options | BORDER_RAISED);
        std::vector<Block*> blocks;
        for (const auto& [extent, hints] : c.children)
            blocks.push_back(horizontal ? new Block(popup.get(), extent, 3, hints) : new Block(popup.get(), 3, extent, hints));
        popup->position(0, 0, horizontal ? c.length + 2 : 40, horizontal ? 40 : c.length + 2);
        popup->layout();
        int32_t at = 1;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(horizontal ? blocks[i]->width() : blocks[i]->height(), c.extents[i]) << i;
            EXPECT_EQ(horizontal ? blocks[i]->x() : blocks[i]->y(), at) << i;
            EXPECT_EQ(horizontal ? blocks[i]->height() : blocks[i]->width(), 38) << "across, inside the border";
            at += c.extents[i];
        }
        EXPECT_FALSE(popup->isLayoutPending());
    }

    auto vertical = makePopup(BORDER_DOUBLE_RAISED);
    new Block(vertical.get(), 30, 10);
    new Block(vertical.get(), 50, 20);
    Block* hidden = new Block(vertical.get(), 90, 90);
    hidden->hide();
    EXPECT_EQ(vertical->borderWidth(), 2);
    EXPECT_EQ(vertical->preferredWidth(), 54);
    EXPECT_EQ(vertical->preferredHeight(), 34);
    auto uniform = makePopup(PANE_UNIFORM_HEIGHT);
    new Block(uniform.get(), 30, 10);
    new Block(uniform.get(), 50, 20);
    EXPECT_EQ(uniform->preferredHeight(), 40);
    auto horizontal = makePopup(PANE_HORIZONTAL | PANE_UNIFORM_WIDTH | BORDER_LINE);
    new Block(horizontal.get(), 30, 10);
    new Block(horizontal.get(), 50, 20);
    EXPECT_EQ(horizontal->preferredWidth(), 102);
    EXPECT_EQ(horizontal->preferredHeight(), 22);
}

TEST_F(PopupModel, TheArrowsMoveTheFocusAroundPastWhatCannotTakeIt)
{
    auto popup = makePopup();
    Block* first = new Block(popup.get(), 10, 10, 0, true);
    Block* disabled = new Block(popup.get(), 10, 10, 0, true);
    disabled->disable();
    Block* third = new Block(popup.get(), 10, 10, 0, true);
    new Block(popup.get(), 10, 10);
    const auto send = [&](uint32_t type) { return popup->handleMessage(nullptr, selector(type), nullptr); };
    EXPECT_EQ(send(MSG_FOCUS_DOWN), 1);
    EXPECT_EQ(popup->focusChild(), first);
    send(MSG_FOCUS_DOWN);
    EXPECT_EQ(popup->focusChild(), third);
    send(MSG_FOCUS_DOWN);
    EXPECT_EQ(popup->focusChild(), first) << "around from the last to the first";
    send(MSG_FOCUS_UP);
    EXPECT_EQ(popup->focusChild(), third) << "and back";
    for (uint32_t declined : { MSG_FOCUS_LEFT, MSG_FOCUS_RIGHT, MSG_FOCUS_NEXT, MSG_FOCUS_PREV }) {
        EXPECT_EQ(send(declined), 0) << declined;
        EXPECT_EQ(popup->focusChild(), third);
    }
    FXEventRecord tab = keyEvent(0x80FF09);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_KEYPRESS), &tab), 0) << "Tab is not the popup's";

    auto row = makePopup(PANE_HORIZONTAL);
    Block* left = new Block(row.get(), 10, 10, 0, true);
    Block* right = new Block(row.get(), 10, 10, 0, true);
    EXPECT_EQ(row->handleMessage(nullptr, selector(MSG_FOCUS_DOWN), nullptr), 0);
    row->handleMessage(nullptr, selector(MSG_FOCUS_LEFT), nullptr);
    EXPECT_EQ(row->focusChild(), right) << "backwards from none: the last";
    row->handleMessage(nullptr, selector(MSG_FOCUS_RIGHT), nullptr);
    EXPECT_EQ(row->focusChild(), left);

    auto empty = makePopup();
    new Block(empty.get(), 10, 10);
    EXPECT_EQ(empty->handleMessage(nullptr, selector(MSG_FOCUS_DOWN), nullptr), 0);
}

TEST_F(PopupModel, DismissalsGoUpToTheOwner)
{
    auto popup = makePopup();
    DismissRecorder owner(application->rootWindow());
    const auto posted = [&] {
        owner.dismissals.clear();
        popup->popup(&owner, 0, 0, 20, 20);
    };
    const struct {
        const char* what;
        uint32_t type;
        uint32_t code;
        uint8_t moved;
        size_t dismissals;
    } cases[] = {
        { "Escape", MSG_KEYPRESS, 0x80FF1B, 0, 1 },
        { "Escape let go", MSG_KEYRELEASE, 0x80FF1B, 0, 1 },
        { "Alt", MSG_KEYPRESS, 0x80FFE9, 0, 1 },
        { "the other Alt", MSG_KEYPRESS, 0x80FFEA, 0, 1 },
        { "Alt let go", MSG_KEYRELEASE, 0x80FFE9, 0, 0 },
        { "a letter", MSG_KEYPRESS, 'x', 0, 0 },
        { "a press", MSG_LEFTBUTTONPRESS, 1, 0, 1 },
        { "a right press", MSG_RIGHTBUTTONPRESS, 3, 0, 1 },
        { "a still release", MSG_LEFTBUTTONRELEASE, 1, 0, 0 },
        { "a release after a drag", MSG_MIDDLEBUTTONRELEASE, 2, 1, 1 },
        { "the grab taken away", MSG_UNGRABBED, 0, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        posted();
        FXEventRecord event = keyEvent(c.code);
        event.moved = c.moved;
        popup->handleMessage(nullptr, selector(c.type), &event);
        EXPECT_EQ(owner.dismissals.size(), c.dismissals);
        if (c.dismissals)
            EXPECT_EQ(owner.dismissals[0], popup.get());
        EXPECT_TRUE(popup->isShown()) << "the owner takes it down";
    }
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 51), nullptr), 1);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 1050), nullptr), 1);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 1051), nullptr), 0);

    popup->popup(nullptr, 0, 0, 20, 20);
    popup->handleMessage(nullptr, selector(MSG_COMMAND, CMD_DISMISS), nullptr);
    EXPECT_FALSE(popup->isShown()) << "without an owner it takes itself down";
    EXPECT_EQ(popup->getGrabOwner(), popup.get());
}

TEST_F(PopupModel, IsMadeByNameAndTakesItsBorderFromItsStyle)
{
    std::unique_ptr<FXObject> unloaded(FXClassRecord::instantiate(FXClassRecord::findByName(u"FXPopup")));
    ASSERT_NE(unloaded, nullptr);
    EXPECT_EQ(static_cast<FXPopup*>(unloaded.get())->getGrabOwner(), unloaded.get());
    for (const auto& [style, width] : { std::pair { BORDER_NONE, 0 }, { BORDER_SUNKEN, 1 }, { BORDER_LINE, 1 },
             { BORDER_GROOVE, 2 }, { BORDER_RIDGE, 2 } }) {
        auto popup = makePopup(style);
        EXPECT_EQ(popup->borderWidth(), width) << style;
        EXPECT_EQ(popup->hiliteColor(), hilite);
        EXPECT_EQ(popup->borderColor(), border);
    }
    auto popup = makePopup(BORDER_RAISED | PANE_SHRINKWRAP);
    EXPECT_TRUE(popup->isShrinkWrap());
    auto loaded = reloaded(*popup);
    EXPECT_EQ(loaded->options(), BORDER_RAISED | PANE_SHRINKWRAP);
    EXPECT_STREQ(loaded->getWindowClassName(), "FXPopup");
    EXPECT_TRUE(loaded->isPopup());
    EXPECT_TRUE(loaded->allowsInputWhenModal());
}
