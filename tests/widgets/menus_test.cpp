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
#include "tests/support/peer_thread.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXButton.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXMDIClient.h"
#include "widgets/FXMenuButton.h"
#include "widgets/FXMenuCaption.h"
#include "widgets/FXMenuCommand.h"
#include "widgets/FXMenuPane.h"
#include "widgets/FXPopup.h"
#include "widgets/FXSlider.h"
#include "widgets/FXTextField.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours told apart on the screen.
constexpr FXColor base = fxrgb(192, 192, 192);
// These colours differ pairwise, so a pixel that equals one constant equals none of the others.
// The closest pair is hilite and back, which part only in blue, 255 against 240; a new colour must
// keep clear of the rest or a pixel check could pass on the wrong part of a widget.
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor back = fxrgb(255, 255, 240);
constexpr FXColor fore = fxrgb(0, 0, 128);
constexpr FXColor selBack = fxrgb(0, 0, 160);
constexpr FXColor selFore = fxrgb(255, 255, 0);

// Null until the test environment below has run its set-up. The helpers and fixtures dereference
// it without a check, so no widget or font may be touched during static initialisation.
FXApp* application = nullptr;

// Short repeat timings, so that a held click runs its course through the
// real loop in well under a second.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"menus_test",
        { { "scrolldelay", "30" }, { "scrollspeed", "5" } }, [](FXApp& app) {
            // The widgets take these as their starting colours, which the tests then expect back:
            // a slider's slot shows the back colour, a popup's edges the hilite and border
            // colours, a menu's highlight the two selection colours. They have to be set before
            // the first widget is made.
            app.setBaseColor(base);
            app.setHiliteColor(hilite);
            app.setShadowColor(shadow);
            app.setBorderColor(border);
            app.setBackColor(back);
            app.setForeColor(fore);
            app.setSelbackColor(selBack);
            app.setSelforeColor(selFore);
        }));

using real_input::native;

// The result tells whether the condition came true before the limit. Tests assert it where later
// steps rest on the condition, and drop it where a check that follows would fail anyway.
bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

void pumpIdle()
{
    real_input::pumpIdle(*application);
}

// With id 0 the selector stands for a plain event such as a press or a key, and with an id for a
// command or a hot key message.
FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

// Puts the integer in the data pointer itself, as CMD_SETVALUE takes it. CMD_SETINTVALUE differs:
// it is given the address of an integer, so the two must not be swapped.
void* word(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// The reverse of word for what a slider reports. Going through intptr_t and then narrowing keeps
// negative values whole, so that -2 and INT_MIN read back as themselves.
int32_t reported(const recorded_message& message)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(message.data));
}

// Keeps the order of arrival, which lets a test compare a whole run of steps, such as 100, 60, 50
// during a drag, with one expected list.
std::vector<int32_t> reportsOf(const RecordingTarget& target, uint32_t type)
{
    std::vector<int32_t> values;
    for (const recorded_message& message : target.ofType(type))
        values.push_back(reported(message));
    return values;
}

// Only the position is filled in. The moved field keeps its default, so a release built from this
// counts as a still one until a test sets moved itself.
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
    // The object goes through nothing but these bytes. The vector is declared before the stream
    // that reads it, so it is still alive when load runs and is destroyed after the stream.
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { original.save(out); }, application);
    // The object is made without constructor arguments, so a value that differs from the class's
    // defaults can only have come out of the stream. That is why the saving tests choose values
    // such as -5, 55, 17 and 3.
    std::unique_ptr<T> loaded(static_cast<T*>(FXClassRecord::instantiate(&T::staticClassRecord)));
    FXMemoryStream in(application);
    in.open(bytes.data(), bytes.size());
    loaded->load(in);
    EXPECT_EQ(in.status(), 0);
    return loaded;
}

using Pixels = WindowPixels;

// Sliders without native windows, driven by messages: 220 by 20 without
// border or paddings, so that the head of 10 travels 206 pixels from 2.
class SliderMessages : public CapturedReports {
protected:
    // The range goes in before the value because setValue clamps to the range in force: a value of
    // INT_MAX - 2 set first would be cut down to whatever range the slider started with. The
    // length of 220 less the head of 10 and 2 pixels at either end leaves the travel of 206.
    std::unique_ptr<FXSlider> makeSlider(uint32_t options = 0, int32_t low = 0, int32_t high = 100,
        int32_t value = 10, int32_t increment = 5)
    {
        // Width and height change places for an upright slider, so its head has the same travel of
        // 206 and the tests can use the same arithmetic for both directions.
        const bool upright = options & SLIDER_UPRIGHT;
        auto slider = std::make_unique<FXSlider>(application->rootWindow(), &target, 7, options, 0, 0,
            upright ? 20 : 220, upright ? 220 : 20, 0, 0, 0, 0);
        slider->setRange(low, high);
        slider->setIncrement(increment);
        slider->setValue(value);
        return slider;
    }
    // Hands the message straight to the slider, with no sender and no event loop. The return value
    // is the handler's answer: 0 means that the slider did not take the message.
    int32_t send(FXSlider& slider, uint32_t type, uint32_t id = 0, void* data = nullptr)
    {
        return slider.handleMessage(nullptr, selector(type, id), data);
    }
    // The given coordinate runs along the slider, whichever way it lies; the other is fixed at 5,
    // well inside the 20 pixels across. The type lets the same helper send a middle press.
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
    // Every step on the way is reported as MSG_CHANGED, while MSG_COMMAND comes at the release.
    // Keeping the lists apart shows both that the steps were told one by one and that they ended
    // in a single command.
    std::vector<int32_t> changes() const { return reportsOf(target, MSG_CHANGED); }
    std::vector<int32_t> commands() const { return reportsOf(target, MSG_COMMAND); }

    // Answers 0, which leaves the press to the slider. A target that answers 1 ends the slider's
    // handling, as a later test shows with setAnswer.
    RecordingTarget target { 0, false };
};

using SliderModel = SliderMessages;

// A frame of a chosen preferred size (its paddings) that may take the focus.
class Block : public FXFrame {
public:
    // The width is passed as the left padding and the height as the top one, with the right and
    // bottom at 0. An empty frame without a border then prefers exactly width by height, and a
    // parent's arithmetic can be checked to the pixel.
    Block(FXComposite* parent, int32_t width, int32_t height, uint32_t hints = 0, bool focusable = false)
        : FXFrame(parent, hints, 0, 0, 0, 0, width, 0, height, 0)
        , m_focusable(focusable)
    {
        // Turned on here so that disable, called on one block in the focus test, makes a real
        // difference: an enabled focusable block is visited and a disabled one is passed over.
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
        // Only the exact pair of command and dismiss id is caught. Answering 1 without hiding the
        // sender is what lets a test see that a popup with an owner stays up until the owner takes
        // it down.
        if (selector == fxmakeselector(MSG_COMMAND, CMD_DISMISS)) {
            dismissals.push_back(sender);
            return 1;
        }
        return FXFrame::handleMessage(sender, selector, data);
    }
    // The senders in order of arrival. A test checks both their number and that the first is the
    // popup itself.
    std::vector<FXObject*> dismissals;
};

FXEventRecord keyEvent(uint32_t code)
{
    // Position, moved and the rest stay at their defaults, so the handler is told of a key by its
    // code alone.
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

// A key binding holds the modifiers in the upper 16 bits and the key in the lower ones: alt | 'F'
// is the hot key that "&File" binds. The control accelerators of the menus are built the same way.
constexpr uint32_t alt = STATE_ALT << 16;

// Measured with the font the widgets use, so the expected sizes follow whatever font the machine
// gives and hold no fixed text widths.
int32_t textWidth(const char16_t* text)
{
    return application->normalFont()->getTextWidth(FXWString(text));
}

int32_t fontHeight()
{
    return application->normalFont()->getFontHeight();
}

// What happened, in order, to a menu's pane and targets.
using event_log = std::vector<std::string>;

// A menu pane that logs the dismissals sent to it and passes them on.
class LoggingPane : public FXMenuPane {
public:
    // The log is held by reference and belongs to the fixture, which declares it ahead of the pane
    // so that it outlives it.
    LoggingPane(FXWindow* owner, event_log& log, uint32_t options = 0)
        : FXMenuPane(owner, options)
        , m_log(log)
    {
    }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Written down before the pane handles the dismissal. Whatever the handling sets off lands
        // later in the log, which makes the order "dismiss", then "command 4 1 hidden" meaningful.
        if (selector == fxmakeselector(MSG_COMMAND, CMD_DISMISS))
            m_log.push_back("dismiss");
        // The pane must still get the message, since this handling is what hides it. Without it a
        // command would find the pane shown.
        return FXMenuPane::handleMessage(sender, selector, data);
    }

private:
    event_log& m_log;
};

// A target that logs each command with its id and data word, and whether
// the pane it watches was shown when the command came.
class LoggingTarget : public FXObject {
public:
    LoggingTarget(event_log& log, const FXWindow* pane = nullptr)
        : m_log(log)
        , m_pane(pane)
    {
    }
    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        // Updates and other messages are turned away with 0, so they neither reach the log nor
        // count as answered by a target.
        if (fxselectortype(selector) != MSG_COMMAND)
            return 0;
        // The entry reads type, id and data word: a command of id 4 with data 1 becomes "command 4
        // 1".
        std::string entry = "command " + std::to_string(fxselectorid(selector)) + " "
            + std::to_string(reinterpret_cast<intptr_t>(data));
        // Looks at the pane at the moment of the command, not afterwards. "hidden" therefore
        // proves that the menu came down first, and "shown" that an accelerator left it alone.
        if (m_pane)
            entry += m_pane->isShown() ? " shown" : " hidden";
        m_log.push_back(entry);
        return 1;
    }

private:
    event_log& m_log;
    const FXWindow* m_pane;
};

class MenuModel : public CapturedReports {
protected:
    MenuModel()
        : owner(application->rootWindow(), 0, 0, 0, 0, 0, 0, 0, 0, 0)
        , pane(&owner, log)
    {
        // An entry binds its accelerator in the table of the pane's owner, and its hot key in the
        // pane's own. The owner is given a table here, before any entry is made, so that the
        // accelerator has somewhere to go.
        owner.setAccelTable(new FXAccelTable);
    }
    int32_t send(FXWindow& window, uint32_t type, uint32_t id = 0, void* data = nullptr)
    {
        return window.handleMessage(nullptr, selector(type, id), data);
    }

    // The three members are built in this order and destroyed in reverse: the pane refers to the
    // log and is owned by the frame, so both have to exist before it and go after it.
    event_log log;
    FXFrame owner;
    LoggingPane pane;
};

class MenuButtonModel : public CapturedReports {
protected:
    // The block inside gives the pane a preferred size of exactly 100 by 50, as neither default
    // option adds a border. The block is left to its parent pane and is not deleted here.
    std::unique_ptr<FXMenuPane> makePane(uint32_t options = PANE_SHRINKWRAP)
    {
        auto made = std::make_unique<FXMenuPane>(application->rootWindow(), options);
        new Block(made.get(), 100, 50);
        return made;
    }
    std::unique_ptr<FXMenuButton> makeButton(FXPopup* popup, uint32_t options, const char16_t* text = u"Menu")
    {
        auto button = std::make_unique<FXMenuButton>(application->rootWindow(), text, nullptr, popup, options, 0, 0,
            0, 0, 2, 2, 1, 1);
        // No parent lays the button out, so its place is set by hand: 60 by 20 at the origin, the
        // numbers behind every expected popup position.
        button->position(0, 0, 60, 20);
        return button;
    }
};

// The one shown window of the on-screen cases, made by the first of them: a
// slider and a row of sliders above a row of menu buttons. The File button
// posts a pane of a caption and five entries: Open (Ctrl+O), a disabled one, Save with its tick, and the same
// word in bold and plain; the others have no pane and show their looks.
struct screen_window {
    screen_window()
        : top(application, u"Menus", nullptr, nullptr, 0xE0B60000, 100, 100, 420, 300, 0, 0, 0, 0, 0, 0)
        , pane(&top, BORDER_DOUBLE_RAISED | PANE_SHRINKWRAP)
        , menuTarget(menuLog, &pane)
    {
        // The sunken border takes a pixel on each side, so this slider's head travels 220 - 2 - 4
        // - 10 = 204 pixels from 3, not the 206 from 2 of the sliders without a border.
        slider = new FXSlider(&top, &sliderTarget, 9, BORDER_SUNKEN | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0,
            220, 20, 0, 0, 0, 0);
        // With steps of 5 from 10, a held click runs through 15, 20 and so on to 100, the same
        // list as in the message test without a window.
        slider->setIncrement(5);
        slider->setValue(10);
        auto* row = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 6, 0);
        // Both sizes are fixed so that the layout cannot stretch the heads. Along the 80 pixels
        // the head travels 80 - 4 - 10 = 66, and at the middle of its range stands at 2 + 33 = 35.
        const uint32_t fixed = HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT;
        const uint32_t forms[] = { SLIDER_TIP_TOP_LEFT, SLIDER_TIP_BOTTOM_RIGHT, SLIDER_UPRIGHT | SLIDER_TIP_TOP_LEFT,
            SLIDER_UPRIGHT | SLIDER_TIP_BOTTOM_RIGHT, SLIDER_IN_TRACK };
        for (size_t i = 0; i < std::size(forms); ++i) {
            const bool upright = forms[i] & SLIDER_UPRIGHT;
            heads[i] = new FXSlider(row, nullptr, 0, forms[i] | fixed, 0, 0, upright ? 30 : 80, upright ? 80 : 30, 0,
                0, 0, 0);
        }
        auto* bar = new FXHorizontalFrame(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 6, 0);
        file = new FXMenuButton(bar, u"&File", nullptr, &pane, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        flat = new FXMenuButton(bar, u"Flat", nullptr, nullptr, BORDER_RAISED | MENUBTN_FLAT | MENUBTN_NO_ARROW, 0,
            0, 0, 0, 4, 4, 2, 2);
        // This button and the next two have no text, so that whatever is drawn in the text colour
        // belongs to the arrow and can be measured as such.
        down = new FXMenuButton(bar, u"", nullptr, nullptr, 0, 0, 0, 0, 0, 4, 4, 4, 4);
        up = new FXMenuButton(bar, u"", nullptr, nullptr, MENUBTN_OPEN_UP, 0, 0, 0, 0, 4, 4, 4, 4);
        // Sideways alone opens to the left; together with the up option it opens to the right.
        right = new FXMenuButton(bar, u"", nullptr, nullptr, MENUBTN_OPEN_SIDEWAYS | MENUBTN_OPEN_UP, 0, 0, 0, 0,
            4, 4, 4, 4);
        caption = new FXMenuCaption(&pane, u"&Caption", nullptr, 0);
        // The part after the tab is what the entry shows, while the number at the end is what gets
        // bound. They are given separately and have to be kept in step by hand.
        open = new FXMenuCommand(&pane, u"&Open\tCtrl+O", nullptr, &menuTarget, 1, 0, (STATE_CONTROL << 16) | 'O');
        disabled = new FXMenuCommand(&pane, u"&Disabled", nullptr, &menuTarget, 2, 0);
        // Stands between Open and Save so that walking down from Open has to pass over it.
        disabled->disable();
        save = new FXMenuCommand(&pane, u"&Save", nullptr, &menuTarget, 3, 0);
        save->setCheck();
        distant = new FXMenuCommand(&pane, u"Keep the rest of &it\tCtrl+Shift+Q", nullptr, &menuTarget, 6, 0);
        // The same word as in the next entry, so that any difference in ink between the two comes
        // from the bold style and not from other letters.
        heavy = new FXMenuCommand(&pane, u"Heavy", nullptr, &menuTarget, 4, MENUCMD_BOLD);
        plain = new FXMenuCommand(&pane, u"Heavy", nullptr, &menuTarget, 5, 0);
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    // The last button of the bar is asked because IsWindowVisible is true only when its parents
    // are visible too: this one check covers the bar and the top window as well.
    bool settled() const { return IsWindowVisible(native(right)) && !top.isLayoutPending(); }

    // The File pane up, with the pointer away from it and from the button.
    void postFile()
    {
        // The pointer is put on an empty part of the window first. Left over an entry or the
        // button, it could light that up and change the colours the screen tests read.
        real_input::moveInto(&top, 400, 280);
        pumpUntil([] { return true; });
        // Posted by message, so no press, release or held button comes before what the test does
        // next.
        file->handleMessage(nullptr, selector(MSG_COMMAND, CMD_POST), nullptr);
        // Visibility alone is not enough: a pane whose layout is still pending would give the
        // pixel and pointer tests the wrong places for its entries.
        EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(native(&pane)) && !pane.isLayoutPending(); }));
        pumpIdle();
    }
    // Brings the shared window back to rest, whichever buttons a test left posted. Dismissing a
    // button that is not posted is part of normal use here, since onScreen does it before each
    // test.
    void dismissAll()
    {
        for (FXMenuButton* button : { file, flat, down, up, right })
            button->handleMessage(nullptr, selector(MSG_COMMAND, CMD_DISMISS), nullptr);
        pumpIdle();
        // Cleared after the queue is empty, so that a command still on its way cannot turn up in
        // the log of the next case.
        menuLog.clear();
    }
    void focusFile()
    {
        // The native focus goes to the top window first and the toolkit's to the button second:
        // keys typed through the system reach the program only with the former, and the button
        // only with the latter.
        real_input::focus(*application, &top);
        file->handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr);
    }

    // Members are initialised in the order written here. The pane needs the top window as its
    // owner, and the target is given both the log and the pane, so these must stay in front of it.
    FXTopWindow top;
    RecordingTarget sliderTarget { 0, false };
    FXSlider* slider { nullptr };
    // The four tipped heads and the in-track one, at 50 of 0 to 100.
    FXSlider* heads[5] {};
    FXMenuPane pane;
    event_log menuLog;
    LoggingTarget menuTarget;
    FXMenuButton* file { nullptr };
    FXMenuButton* flat { nullptr };
    FXMenuButton* down { nullptr };
    FXMenuButton* up { nullptr };
    FXMenuButton* right { nullptr };
    FXMenuCaption* caption { nullptr };
    FXMenuCommand* open { nullptr };
    FXMenuCommand* disabled { nullptr };
    FXMenuCommand* save { nullptr };
    // A hot key far into its label, and an accelerator.
    FXMenuCommand* distant { nullptr };
    FXMenuCommand* heavy { nullptr };
    FXMenuCommand* plain { nullptr };
};

screen_window& onScreen()
{
    // One window serves all the on-screen tests and is never deleted, so no destructor runs at the
    // end of the process, when the application may be gone. The pointer is set before the wait
    // because the condition reads it.
    static screen_window* shown = nullptr;
    if (!shown) {
        shown = new screen_window;
        EXPECT_TRUE(pumpUntil([] { return shown->settled(); }));
    }
    // Late messages of the previous test are handled before the menus are taken down; otherwise
    // one of them could post a menu again behind dismissAll.
    pumpIdle();
    shown->dismissAll();
    return *shown;
}

// A point in the middle of a window, on the screen.
void pointAtMiddle(const FXWindow* window)
{
    // Uses the size at the time of the call, so the window has to be laid out already.
    real_input::moveInto(window, window->width() / 2, window->height() / 2);
}

} // namespace

TEST_F(SliderModel, PlacesTheHeadAndSizesItself)
{
    auto slider = makeSlider();
    // The travel is 206: at 10 of 100 the head stands at 2 + 20 = 22, with the fraction of 20.6
    // dropped.
    EXPECT_EQ(slider->headPosition(), 2 + 206 * 10 / 100);
    // Values outside the range are clamped and not refused: 250 becomes 100 and -3 becomes 0,
    // which puts the head at either end of its travel.
    slider->setValue(250);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->headPosition(), 2 + 206);
    slider->setValue(-3);
    EXPECT_EQ(slider->headPosition(), 2);

    // An upright slider counts from the top, where the high end lies: a value of 25 leaves 75
    // above it, 206 * 75 / 100 = 154 pixels, so the head stands at 156.
    auto upright = makeSlider(SLIDER_UPRIGHT, 0, 100, 25);
    EXPECT_EQ(upright->headPosition(), 2 + 206 * 75 / 100) << "the top is the high end";

    // The width of this range is 4294967295, which does not fit in 32 bits. Worked out in 64 bits,
    // 0 lies 103 pixels along and the head at 105; 32-bit arithmetic would overflow.
    auto wide = makeSlider(0, INT_MIN, INT_MAX, 0);
    EXPECT_EQ(wide->headPosition(), 2 + static_cast<int32_t>(206 * (int64_t(0) - INT_MIN) / (int64_t(INT_MAX) - INT_MIN)));
    wide->setValue(INT_MAX);
    EXPECT_EQ(wide->headPosition(), 2 + 206);

    // A reversed range is reported but stored as given. The head then has to fall back to the
    // start of the track, since a negative width gives no sensible place to compute.
    slider->setRange(10, 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXSlider::setRange: trying to set negative range.\n");
    EXPECT_EQ(slider->rangeLow(), 10) << "the pair is stored all the same";
    EXPECT_EQ(slider->rangeHigh(), 5);
    EXPECT_EQ(slider->headPosition(), 2);

    // Along the slider 14 is the head of 10 plus 2 at either end. Across it a plain head takes 13
    // and a tip adds 5, making 18; a head in the track takes 9, whether or not a tip is asked for.
    // A sunken border adds 2 to both, as in 16 by 11.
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
    // The head covers 22 to 31, so 100 is beside it: the press steps at once by the increment and
    // does not jump to the pointer.
    EXPECT_EQ(press(*slider, 100), 1);
    EXPECT_EQ(slider->value(), 15);
    // The changed mark is what later makes the release send a command. Updates are switched off
    // while the button is down, so that a target cannot set the value back in the middle of the
    // repeat; the release switches them on again.
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_CHANGED);
    EXPECT_FALSE(slider->flags() & FXWindow::FLAG_UPDATE);
    // Plays the repeat timer by hand. The handler answers nonzero while it has stepped and 0 once
    // the end is reached, which is what ends this loop.
    while (send(*slider, MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTOINC))
        ;
    EXPECT_EQ(slider->value(), 100);
    // Eighteen values, 15 to 100: the first comes from the press itself and the others from the
    // timeouts. No value may be missing or reported twice.
    std::vector<int32_t> expected;
    for (int32_t value = 15; value <= 100; value += 5)
        expected.push_back(value);
    EXPECT_EQ(changes(), expected);
    FXEventRecord release = pointerAt(100, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(commands(), std::vector<int32_t> { 100 });
    EXPECT_TRUE(slider->flags() & FXWindow::FLAG_UPDATE);

    target.messages.clear();
    // The head stands at 208 after the run to the end, so 1 lies to its left and the step goes
    // down.
    press(*slider, 1);
    EXPECT_EQ(slider->value(), 95) << "left of the head steps down";
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);

    auto upright = makeSlider(SLIDER_UPRIGHT, 0, 100, 10);
    // At a value of 10 the upright head is at 2 + 185 = 187, so a press at 5 is above it, towards
    // the high end.
    press(*upright, 5);
    EXPECT_EQ(upright->value(), 15) << "above the head of an upright slider steps up";

    // Steps are taken in 64 bits: the step past the end stops at it.
    auto wide = makeSlider(0, INT_MIN, INT_MAX, INT_MAX - 2, INT_MAX);
    // The upright slider reports to the same target, so its change is dropped before the wide
    // slider's are counted.
    target.messages.clear();
    press(*wide, 1);
    // INT_MAX - 2 less INT_MAX is -2. The next step would be -2147483649, one below INT_MIN: taken
    // in 32 bits it would overflow, and in 64 bits it is clamped to INT_MIN.
    EXPECT_EQ(wide->value(), -2);
    press(*wide, 1);
    EXPECT_EQ(wide->value(), INT_MIN);
    EXPECT_EQ(send(*wide, MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTODEC), 0) << "nothing left to step";
    EXPECT_EQ(changes(), (std::vector<int32_t> { -2, INT_MIN }));
}

TEST_F(SliderModel, DragsFollowThePointer)
{
    auto slider = makeSlider(0, 0, 100, 50);
    // At 50 of 100 the head starts at 2 + 103 = 105 and covers ten pixels. The offset of 3 used
    // below lies inside it, so the press takes hold of the head and does not step.
    const int32_t head = slider->headPosition();
    press(*slider, head + 3);
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_DRAGGING);
    EXPECT_TRUE(changes().empty());
    // The slider keeps the 3 pixels between the pointer and the head's start, so a pointer 103
    // further on puts the head at 208, the end of its travel.
    drag(*slider, head + 3 + 103);
    EXPECT_EQ(slider->value(), 100);
    // The head goes to 126, that is 124 from the start: (100 * 124 + 103) / 206 = 60. Adding half
    // the travel rounds to the nearest value.
    drag(*slider, head + 3 + 21);
    EXPECT_EQ(slider->value(), 60) << "(100 x 124 + 103) / 206, 124 pixels from the start";
    drag(*slider, head + 3);
    EXPECT_EQ(slider->value(), 50);
    FXEventRecord release = pointerAt(head + 3, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(changes(), (std::vector<int32_t> { 100, 60, 50 }));
    // The drag ends where it began, at 50, and still sends its command: what counts is that a
    // change was reported during the gesture, not that the first and last values differ.
    EXPECT_EQ(commands(), std::vector<int32_t> { 50 }) << "the value changed on the way";
}

TEST_F(SliderModel, AStillDragAndAFlatRangeSendNoCommand)
{
    auto slider = makeSlider(0, 0, 100, 50);
    const int32_t head = slider->headPosition();
    // A press inside the head followed by a motion to the same point changes no value, so nothing
    // is marked as changed and the release has no command to send.
    press(*slider, head + 2);
    drag(*slider, head + 2);
    FXEventRecord release = pointerAt(head + 2, 5);
    send(*slider, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_TRUE(target.messages.size() == 2u) << "the press and the release offered, nothing else";
    EXPECT_TRUE(commands().empty());

    // A range with equal ends has a width of 0 and cannot be divided by. The head is placed at the
    // start, and no drag can give any value but 7.
    auto flat = makeSlider(0, 7, 7, 7);
    EXPECT_EQ(flat->headPosition(), 2);
    press(*flat, 5);
    // The head may follow the pointer while it is held, although the value cannot move. That is
    // why the head's place is checked again after the release.
    drag(*flat, 150);
    EXPECT_EQ(flat->value(), 7);
    send(*flat, MSG_LEFTBUTTONRELEASE, 0, &release);
    EXPECT_EQ(flat->headPosition(), 2) << "the release snaps the head to the value's place";
}

TEST_F(SliderModel, TheMiddleButtonCentresTheHeadWithinTheTrack)
{
    // The range is made as wide as the travel, so one pixel is one unit and the expected value can
    // be read straight from the position.
    auto slider = makeSlider(0, 0, 206, 100);
    // The middle press puts the centre of the head under the pointer: 60 less half of 10 is 55,
    // which lies 53 from the start at 2. It begins a drag at once, wherever the head stood.
    EXPECT_EQ(press(*slider, 60, MSG_MIDDLEBUTTONPRESS), 1);
    EXPECT_EQ(slider->value(), 53) << "the head from 55, 53 pixels from the start";
    EXPECT_TRUE(slider->flags() & FXSlider::FLAG_DRAGGING);
    FXEventRecord release = pointerAt(60, 5);
    send(*slider, MSG_MIDDLEBUTTONRELEASE, 0, &release);
    EXPECT_EQ(commands(), std::vector<int32_t> { 53 });
    // Centring on 1 would put the head at -4; it is held at 2, so the value is 0 and not negative.
    press(*slider, 1, MSG_MIDDLEBUTTONPRESS);
    EXPECT_EQ(slider->headPosition(), 2) << "never before the start of the track";
    EXPECT_EQ(slider->value(), 0);
    send(*slider, MSG_MIDDLEBUTTONRELEASE, 0, &release);
}

TEST_F(SliderModel, AnAnsweredPressEndsTheSlidersHandling)
{
    auto slider = makeSlider();
    // The press is offered to the target first. An answer of 1 is passed back to the caller and
    // the value stays at 10, although the same press would have stepped it to 15.
    target.setAnswer(1);
    EXPECT_EQ(press(*slider, 100), 1);
    EXPECT_EQ(slider->value(), 10);
    // With a target that declines again, the 0 can come only from the disabled slider itself,
    // which takes neither the press nor the motion.
    slider->disable();
    target.setAnswer(0);
    EXPECT_EQ(press(*slider, 100), 0);
    EXPECT_EQ(drag(*slider, 100), 0);
}

TEST_F(SliderModel, AnswersTheValueCommands)
{
    auto slider = makeSlider(0, -10, 10, 0);
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The NaN row relies on the
    // one before it: it leaves that -2 in place. The huge values stop at the ends of the range, as
    // converting them directly to 32 bits would be undefined.
    const struct {
        double value;
        int32_t expected;
    } reals[] = { { 2.9, 2 }, { -2.9, -2 }, { NAN, -2 }, { 1e12, 10 }, { -1e12, -10 } };
    for (const auto& real : reals) {
        double value = real.value;
        send(*slider, MSG_COMMAND, CMD_SETREALVALUE, &value);
        EXPECT_EQ(slider->value(), real.expected) << real.value;
    }
    // Bounds too large for 32 bits are held at INT_MIN and INT_MAX before they are stored.
    double bounds[2] = { -1e12, 1e12 };
    send(*slider, MSG_COMMAND, CMD_SETREALRANGE, bounds);
    EXPECT_EQ(slider->rangeLow(), INT_MIN);
    EXPECT_EQ(slider->rangeHigh(), INT_MAX);
    bounds[0] = NAN;
    send(*slider, MSG_COMMAND, CMD_SETREALRANGE, bounds);
    EXPECT_EQ(slider->rangeLow(), INT_MIN) << "a NaN bound is ignored";
    // The value of -10 lies below the new range of 3 to 30 and is pulled up to 3, so a change of
    // range never leaves a value outside it.
    int32_t range[2] = { 3, 30 };
    send(*slider, MSG_COMMAND, CMD_SETINTRANGE, range);
    EXPECT_EQ(slider->value(), 3);
    send(*slider, MSG_COMMAND, CMD_SETVALUE, word(12));
    int32_t value = 0;
    send(*slider, MSG_COMMAND, CMD_GETINTVALUE, &value);
    EXPECT_EQ(value, 12);
    // Above the range: it is clamped to 30, which is then read back as a real number to check that
    // getter too.
    int32_t given = 40;
    send(*slider, MSG_COMMAND, CMD_SETINTVALUE, &given);
    double real = 0;
    send(*slider, MSG_COMMAND, CMD_GETREALVALUE, &real);
    EXPECT_EQ(real, 30.0);
    // Cleared first, so that the 30 found afterwards must have been written by the slider and is
    // not what the test stored earlier.
    range[0] = range[1] = 0;
    send(*slider, MSG_COMMAND, CMD_GETINTRANGE, range);
    EXPECT_EQ(range[1], 30);
    send(*slider, MSG_COMMAND, CMD_GETREALRANGE, bounds);
    EXPECT_EQ(bounds[0], 3.0);
    // Setting a value or range by command is the program's doing, not the user's, so the target
    // hears nothing of it. A report here would let two linked widgets set each other off.
    EXPECT_TRUE(target.messages.empty());
}

TEST_F(SliderModel, IsMadeByNameAndSavedAndLoaded)
{
    // The object is never loaded, only made and deleted, so its destructor has to cope with what
    // the default constructor leaves.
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
    // The slider is shared with other tests, so its value and the target's messages are set back
    // first. At 10 the head stands at 23 and the pointer at 150 is to its right.
    slider.setValue(10);
    screen.sliderTarget.messages.clear();
    real_input::moveInto(&slider, 150, 10);
    // The button is pressed and not let go: the remaining steps have to come from the
    // application's own repeat timer. The head passes under the pointer on its way and the run
    // still goes on to 100.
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
    // The release has to give the mouse capture back, otherwise later clicks would keep going to
    // the slider.
    EXPECT_EQ(GetCapture(), nullptr);
}

// Without border or paddings a head of 10 travels 66 pixels from 2: at 50
// it starts at 35, along 30 pixels across.
TEST(SliderOnScreen, DrawsTheFiveHeads)
{
    screen_window& screen = onScreen();
    // The points pick the two sides of the head's edge, hilite on the near side and border on the
    // far side. The base points lie where the tip is cut away, which tells the directions apart:
    // for the head pointing up, the corner at 35, 0 is empty.
    const struct {
        const char* what;
        std::vector<std::pair<POINT, FXColor>> points;
    } cases[] = {
        { "pointing up", { { { 35, 5 }, hilite }, { { 35, 0 }, base }, { { 44, 20 }, border }, { { 38, 29 }, border } } },
        { "pointing down", { { { 38, 0 }, hilite }, { { 35, 10 }, hilite }, { { 35, 24 }, hilite }, { { 44, 10 }, border },
            { { 35, 29 }, base } } },
        { "upright, pointing left", { { { 15, 35 }, hilite }, { { 0, 40 }, hilite }, { { 29, 38 }, border },
            { { 15, 44 }, border }, { { 0, 35 }, base } } },
        { "upright, pointing right", { { { 10, 35 }, hilite }, { { 24, 35 }, hilite }, { { 0, 40 }, hilite },
            { { 10, 44 }, border }, { { 29, 44 }, base } } },
        { "in the track, grooved", { { { 35, 2 }, hilite }, { { 39, 10 }, shadow }, { { 40, 10 }, hilite },
            { { 44, 27 }, border } } },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The points are fixed coordinates, so they mean something only while the head is where
        // they assume. A different position ends the test here instead of failing at each pixel.
        ASSERT_EQ(screen.heads[i]->headPosition(), 35);
        Pixels pixels(screen.heads[i]);
        for (const auto& [point, colour] : cases[i].points)
            EXPECT_TRUE(pixels.is(point.x, point.y, colour)) << point.x << ", " << point.y;
    }
    Pixels track(screen.heads[4]);
    // Neighbouring pixels have to differ, one in the back colour and the other in the base colour.
    // Which of them comes first depends on the pattern's phase, so either order passes.
    EXPECT_NE(track.at(10, 10), track.at(11, 10)) << "the track is stippled";
    EXPECT_TRUE(track.is(10, 10, back) || track.is(11, 10, back));
    EXPECT_TRUE(track.is(10, 10, base) || track.is(11, 10, base));
}

// A border of 1: the head of 10 travels 204 pixels from 3, across the 18
// pixels inside the border, where the slot of 7 lies from 6.
TEST(SliderOnScreen, RepaintsTheStripTheHeadCrossedAndDrawsHeadAndSlot)
{
    screen_window& screen = onScreen();
    FXSlider& slider = *screen.slider;
    slider.setValue(10);
    pumpIdle();
    // With a travel of 204 from 3, a value of 10 gives 3 + 20 = 23 and a value of 50 gives 3 + 102
    // = 105.
    ASSERT_EQ(slider.headPosition(), 23);
    slider.setValue(50);
    EXPECT_EQ(slider.headPosition(), 105);
    RECT strip {};
    // Read before the loop turns, while the area is still waiting to be painted; after pumpIdle
    // there would be nothing left to read.
    ASSERT_TRUE(GetUpdateRect(native(&slider), &strip, FALSE));
    // The strip starts a pixel before the old head at 23 and ends a pixel after the new one, which
    // covers 105 to 114: 22 + 82 + 10 + 2 = 116, and the right edge is not included. Across, it
    // keeps inside the border, 1 to 19.
    EXPECT_EQ(strip.left, 22);
    EXPECT_EQ(strip.right, 22 + 82 + 10 + 2);
    EXPECT_EQ(strip.top, 1);
    EXPECT_EQ(strip.bottom, 19);
    pumpIdle();

    // The head covers 105 to 114 along and 1 to 18 across, so the first two points are its top
    // left edges and the next two its bottom right ones. Column 160 is clear of the head and cuts
    // through the slot.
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
    // The cases below ask for places near the origin and for sizes up to 100. On a narrower screen
    // they could be moved, and would fail for a reason that has nothing to do with the popup.
    ASSERT_GT(screenWidth, 200);
    // At the corner the popup of 100 by 50 is asked for 10 pixels from both edges and ends with
    // its far edges on the screen's: the width less 100, the height less 50. A size too big for
    // the screen is kept, and the position goes to 0 so that its start is visible.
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
        // The only child, so the popup's preferred size is the block's own 100 by 50.
        new Block(popup.get(), 100, 50);
        EXPECT_FALSE(popup->isShown());
        popup->popup(nullptr, c.x, c.y, c.w, c.h);
        EXPECT_TRUE(popup->isShown());
        EXPECT_EQ(popup->x(), c.expectedX);
        EXPECT_EQ(popup->y(), c.expectedY);
        EXPECT_EQ(popup->width(), c.expectedW);
        EXPECT_EQ(popup->height(), c.expectedH);
        // Posted without an owner, a popup is its own grab owner: its dismissals come back to
        // itself.
        EXPECT_EQ(popup->getGrabOwner(), popup.get());
    }
}

TEST_F(PopupModel, StacksItsChildrenAndSharesTheRest)
{
    // The space is shared in proportion to the preferred extents and the last filler takes what
    // rounding leaves: of 31, a child of 10 gets 31 * 10 / 30 = 10 and the one of 20 gets 21. When
    // the extents add up to 0 there is no proportion to use, and 31 is split into 15 and 16.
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
        // The raised border is one pixel wide. The popup is therefore made 2 larger than the
        // length to be shared, and the first child is expected at 1.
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
            // Across the stacking direction a child fills the whole inside, 40 less the two border
            // pixels, although it prefers only 3.
            EXPECT_EQ(horizontal ? blocks[i]->height() : blocks[i]->width(), 38) << "across, inside the border";
            at += c.extents[i];
        }
        EXPECT_FALSE(popup->isLayoutPending());
    }

    auto vertical = makePopup(BORDER_DOUBLE_RAISED);
    new Block(vertical.get(), 30, 10);
    new Block(vertical.get(), 50, 20);
    // Larger than the others in both directions, so that it would show at once if a hidden child
    // were counted. Without it the popup needs 50 + 4 across and 10 + 20 + 4 down.
    Block* hidden = new Block(vertical.get(), 90, 90);
    hidden->hide();
    EXPECT_EQ(vertical->borderWidth(), 2);
    EXPECT_EQ(vertical->preferredWidth(), 54);
    EXPECT_EQ(vertical->preferredHeight(), 34);
    auto uniform = makePopup(PANE_UNIFORM_HEIGHT);
    new Block(uniform.get(), 30, 10);
    new Block(uniform.get(), 50, 20);
    // With uniform heights both children count as the tallest, 2 * 20, and not as their sum of 30.
    // The horizontal popup below does the same with widths: 2 * 50 plus a border of 2.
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
    // Enabled, but it cannot take the focus. As the last child it makes the step down from the
    // third go past it before it wraps to the first.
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
    // An answer of 0 leaves these directions to whoever asked, and the focus stays where it was.
    // In a menu this lets left and right mean something to the widget around the popup.
    for (uint32_t declined : { MSG_FOCUS_LEFT, MSG_FOCUS_RIGHT, MSG_FOCUS_NEXT, MSG_FOCUS_PREV }) {
        EXPECT_EQ(send(declined), 0) << declined;
        EXPECT_EQ(popup->focusChild(), third);
    }
    FXEventRecord tab = keyEvent(0x80FF09);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_KEYPRESS), &tab), 0) << "Tab is not the popup's";

    auto row = makePopup(PANE_HORIZONTAL);
    Block* left = new Block(row.get(), 10, 10, 0, true);
    Block* right = new Block(row.get(), 10, 10, 0, true);
    // In a horizontal popup the roles are swapped: left and right walk the children and down is
    // declined.
    EXPECT_EQ(row->handleMessage(nullptr, selector(MSG_FOCUS_DOWN), nullptr), 0);
    row->handleMessage(nullptr, selector(MSG_FOCUS_LEFT), nullptr);
    EXPECT_EQ(row->focusChild(), right) << "backwards from none: the last";
    row->handleMessage(nullptr, selector(MSG_FOCUS_RIGHT), nullptr);
    EXPECT_EQ(row->focusChild(), left);

    // With no child able to take the focus, the search has to give up after one round and answer
    // 0; wrapping without an end would hang here.
    auto empty = makePopup();
    new Block(empty.get(), 10, 10);
    EXPECT_EQ(empty->handleMessage(nullptr, selector(MSG_FOCUS_DOWN), nullptr), 0);
}

TEST_F(PopupModel, DismissalsGoUpToTheOwner)
{
    auto popup = makePopup();
    DismissRecorder owner(application->rootWindow());
    // Posted afresh for each case with an empty record, as the owner here only notes dismissals
    // and never hides the popup.
    const auto posted = [&] {
        owner.dismissals.clear();
        popup->popup(&owner, 0, 0, 20, 20);
    };
    // Escape dismisses on the press and on the release alike, Alt on its press only: a hot key
    // pressed with Alt may have posted the menu, and letting Alt go must not close it. A release
    // counts only when the pointer moved since the press, so a still click leaves the popup up.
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
        if (c.dismissals) {
            EXPECT_EQ(owner.dismissals[0], popup.get());
        }
        // The popup asks its owner to dismiss it and does not hide itself, which leaves the owner
        // free to give up the grab and its own posted state in order.
        EXPECT_TRUE(popup->isShown()) << "the owner takes it down";
    }
    // The popup answers the command ids 51 and 1050 itself, and leaves 1051, one further on,
    // unanswered.
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 51), nullptr), 1);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 1050), nullptr), 1);
    EXPECT_EQ(popup->handleMessage(nullptr, selector(MSG_COMMAND, 1051), nullptr), 0);

    // Posting again with no owner takes the place of the earlier one, so this dismissal is handled
    // by the popup and hides it.
    popup->popup(nullptr, 0, 0, 20, 20);
    popup->handleMessage(nullptr, selector(MSG_COMMAND, CMD_DISMISS), nullptr);
    EXPECT_FALSE(popup->isShown()) << "without an owner it takes itself down";
    EXPECT_EQ(popup->getGrabOwner(), popup.get());
}

TEST_F(PopupModel, IsMadeByNameAndTakesItsBorderFromItsStyle)
{
    std::unique_ptr<FXObject> unloaded(FXClassRecord::instantiate(FXClassRecord::findByName(u"FXPopup")));
    ASSERT_NE(unloaded, nullptr);
    // A popup made by name starts as its own grab owner, so a dismissal has somewhere to go before
    // anything is posted.
    EXPECT_EQ(static_cast<FXPopup*>(unloaded.get())->getGrabOwner(), unloaded.get());
    // The width follows from the style alone: single lines take one pixel, groove and ridge two.
    // Layout and preferred size both count on it.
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

TEST_F(MenuModel, ACaptionTakesItsTextAndBindsItsHotKeyInThePane)
{
    // The text falls into parts at the tabs: label, a middle field and help. A caption keeps the
    // first and the last; a command shows the middle one as its accelerator.
    FXMenuCaption caption(&pane, u"&File\tField\tOpens and saves", nullptr, 0);
    EXPECT_EQ(caption.text(), u"File");
    EXPECT_EQ(caption.help(), u"Opens and saves");
    EXPECT_EQ(caption.hotKey(), alt | 'F');
    EXPECT_EQ(caption.hotOffset(), 0);
    EXPECT_TRUE(pane.accelTable()->isBound(alt | 'F'));
    // Clears the pending mark, so that whatever the next calls say about the layout is their own
    // doing.
    caption.layout();
    caption.setText(u"&File\tOther");
    EXPECT_FALSE(caption.isLayoutPending()) << "the same label and hot key: nothing to do";
    // The label still reads "File", but the underline has to move and the binding has to change,
    // so comparing the labels alone would miss this. The old key is unbound as the new one is
    // bound.
    caption.setText(u"F&ile");
    EXPECT_TRUE(caption.isLayoutPending()) << "the same label, its hot key elsewhere";
    EXPECT_EQ(caption.hotKey(), alt | 'I');
    EXPECT_EQ(caption.hotOffset(), 1);
    EXPECT_FALSE(pane.accelTable()->isBound(alt | 'F'));
    EXPECT_TRUE(pane.accelTable()->isBound(alt | 'I'));
    // Both ampersands of the pair are dropped, and B does not become the hot key. The offset of 5
    // is the place of the last ampersand in the given text; less the two taken out before it, the
    // letter stands at 3 in "AB Cut", which is what hotIndex gives.
    caption.setText(u"A&&B &Cut");
    EXPECT_EQ(caption.text(), u"AB Cut");
    EXPECT_EQ(caption.hotKey(), alt | 'C');
    EXPECT_EQ(caption.hotOffset(), 5);
    EXPECT_EQ(caption.hotIndex(), 3) << "the underline skips the ampersands taken out";

    FXWString given(u"&Edit");
    send(caption, MSG_COMMAND, CMD_SETSTRINGVALUE, &given);
    FXWString got;
    send(caption, MSG_COMMAND, CMD_GETSTRINGVALUE, &got);
    EXPECT_EQ(got, u"Edit");
    EXPECT_TRUE(reports.empty());
    // A null data word is reported and otherwise ignored, for setting as for getting, so a faulty
    // sender does not bring the program down.
    send(caption, MSG_COMMAND, CMD_SETSTRINGVALUE);
    send(caption, MSG_COMMAND, CMD_GETSTRINGVALUE);
    EXPECT_EQ(reports, (std::vector<std::u16string> { u"FXMenuCaption::onCmdSetStringValue: NULL pointer.\n",
                           u"FXMenuCaption::onCmdGetStringValue: NULL pointer.\n" }));
}

TEST_F(MenuModel, EntriesSizeThemselvesByTextIconAndAccelerator)
{
    // The icons have no picture, only a size, which is all the measuring needs.
    FXIcon wide(application, nullptr, 0, 0, 30, 24);
    FXIcon narrow(application, nullptr, 0, 0, 16, 12);
    const int32_t file = textWidth(u"File");
    const int32_t keys = textWidth(u"Ctrl+F");
    const int32_t line = fontHeight() + 5;
    FXMenuCaption empty(&pane, u"", nullptr, 0);
    FXMenuCaption caption(&pane, u"&File", nullptr, 0);
    FXMenuCaption narrowCaption(&pane, u"File", &narrow, 0);
    FXMenuCaption wideCaption(&pane, u"File", &wide, 0);
    FXMenuCommand command(&pane, u"File\tCtrl+F", nullptr, nullptr, 0, 0);
    FXMenuCommand accelOnly(&pane, u"\tCtrl+F", nullptr, nullptr, 0, 0);
    FXMenuCommand wideCommand(&pane, u"File", &wide, nullptr, 0, 0);
    FXMenuCommand iconOnly(&pane, u"", &wide, nullptr, 0, 0);
    // An entry keeps 22 pixels before its text and 16 after it, hence 38 when empty. An icon takes
    // its width plus 5 where that is more: 35 for the one of 30, while 16 + 5 = 21 stays within
    // the 22. An accelerator adds its width, and a gap of 5 only when there is a label. The height
    // is the taller of text plus 5 and icon plus 5.
    const struct {
        const char* what;
        FXWindow& entry;
        int32_t width;
        int32_t height;
    } cases[] = {
        { "an empty caption", empty, 38, 0 },
        { "a caption", caption, file + 38, line },
        { "a caption with a narrow icon", narrowCaption, file + 38, std::max(line, 17) },
        { "a caption with a wide icon", wideCaption, file + 35 + 16, std::max(line, 29) },
        { "a command with its accelerator", command, file + 22 + keys + 5 + 16, line },
        { "an accelerator alone", accelOnly, 22 + keys + 16, line },
        { "a command with a wide icon", wideCommand, file + 35 + 16, std::max(line, 29) },
        { "an icon alone", iconOnly, 35 + 16, 29 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.entry.preferredWidth(), c.width);
        EXPECT_EQ(c.entry.preferredHeight(), c.height);
    }
}

TEST_F(MenuModel, UnansweredEntriesHideOrGreyAndHelpIsGivenWhileHot)
{
    // Neither caption has a target, so nobody can answer the update that follows; the options
    // decide what an entry does then.
    FXMenuCaption hiding(&pane, u"Hide", nullptr, CAPTION_HIDE_UNANSWERED);
    FXMenuCaption greying(&pane, u"Grey", nullptr, CAPTION_GRAY_UNANSWERED);
    // Enabled explicitly so that finding it disabled later shows the update at work, and the pane
    // is laid out so that the pending mark can come only from the caption that hides.
    greying.enable();
    pane.layout();
    send(hiding, MSG_UPDATE);
    send(greying, MSG_UPDATE);
    EXPECT_FALSE(hiding.isShown());
    EXPECT_TRUE(pane.isLayoutPending());
    EXPECT_FALSE(greying.isEnabled());
    EXPECT_TRUE(greying.isShown());

    RecordingTarget answering(1, false);
    // The same option as on the first caption, but with a target that answers. The entry stays,
    // and the target was asked with the entry's own id of 5.
    FXMenuCommand answered(&pane, u"Answered", nullptr, &answering, 5, CAPTION_HIDE_UNANSWERED);
    send(answered, MSG_UPDATE);
    EXPECT_TRUE(answered.isShown());
    ASSERT_EQ(answering.messages.size(), 1u);
    EXPECT_EQ(answering.messages[0].selector, selector(MSG_UPDATE, 5));

    RecordingTarget asker(0, false);
    FXMenuCaption helpful(&pane, u"Help\t\tSays what", nullptr, 0);
    // The asker is the sender of the question. An entry gives its help only while the pointer or
    // focus is on it, otherwise every entry of a menu would answer at once.
    EXPECT_EQ(helpful.handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_HELP), nullptr), 0) << "not hot";
    FXEventRecord enter;
    helpful.handleMessage(nullptr, selector(MSG_ENTER), &enter);
    EXPECT_EQ(helpful.handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_HELP), nullptr), 1);
    ASSERT_EQ(asker.messages.size(), 1u);
    EXPECT_EQ(*static_cast<const FXWString*>(asker.messages[0].data), u"Says what");
    FXMenuCaption helpless(&pane, u"No help", nullptr, 0);
    helpless.handleMessage(nullptr, selector(MSG_ENTER), &enter);
    // A hot entry without help declines, which leaves the asker free to look elsewhere for a text.
    EXPECT_EQ(helpless.handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_HELP), nullptr), 0);
}

TEST_F(MenuModel, ACommandClosesTheMenusBeforeItCommands)
{
    LoggingTarget target(log, &pane);
    FXMenuCommand command(&pane, u"&Open", nullptr, &target, 4, 0);
    FXEventRecord event;
    // The entry has not been given the highlight, so press and release are taken, but all that
    // follows is the dismissal.
    EXPECT_EQ(send(command, MSG_LEFTBUTTONPRESS, 0, &event), 1);
    EXPECT_EQ(send(command, MSG_LEFTBUTTONRELEASE, 0, &event), 1);
    EXPECT_EQ(log, event_log { "dismiss" }) << "a release off the highlight only closes";

    // What comes to the highlighted entry before the event: the hot key's
    // release activates only after the hot key's press, while the highlight
    // lasts.
    enum class before { nothing, hotKeyPress, hotKeyPressThenHighlightLost };
    const struct {
        const char* what;
        uint32_t type;
        uint32_t id;
        uint32_t code;
        int32_t answer;
        event_log logged;
        before prelude { before::nothing };
    } cases[] = {
        { "a release on the highlight", MSG_RIGHTBUTTONRELEASE, 0, 0, 1, { "dismiss", "command 4 1 hidden" } },
        { "space let go", MSG_KEYRELEASE, 0, ' ', 1, { "dismiss", "command 4 1 hidden" } },
        { "Return let go", MSG_KEYRELEASE, 0, 0x80FF0D, 1, { "dismiss", "command 4 1 hidden" } },
        { "the keypad's Enter let go", MSG_KEYRELEASE, 0, 0x80FF8D, 1, { "dismiss", "command 4 1 hidden" } },
        { "the keypad's space let go", MSG_KEYRELEASE, 0, 0x80FF80, 1, { "dismiss", "command 4 1 hidden" } },
        { "Return pressed", MSG_KEYPRESS, 0, 0x80FF0D, 1, {} },
        { "a letter let go", MSG_KEYRELEASE, 0, 'x', 0, {} },
        { "the hot key let go after its press", MSG_KEYRELEASE, CMD_HOTKEY, 0, 1,
            { "dismiss", "command 4 1 hidden" }, before::hotKeyPress },
        { "the hot key let go without its press", MSG_KEYRELEASE, CMD_HOTKEY, 0, 1, {} },
        { "the hot key let go after the highlight went", MSG_KEYRELEASE, CMD_HOTKEY, 0, 1, {},
            before::hotKeyPressThenHighlightLost },
        { "the accelerator", MSG_COMMAND, CMD_MENU_ACCEL, 0, 1, { "command 4 1 shown" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Posted anew for each case, because the dismissal of the case before has hidden it; the
        // target's "hidden" would prove nothing on a pane that was never up.
        pane.popup(nullptr, 0, 0, 40, 40);
        // The focus brings the highlight, and most ways of running the entry depend on it. The
        // accelerator case shows the exception: it runs with the pane left shown and no dismissal.
        command.handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr);
        EXPECT_TRUE(command.isHighlighted());
        FXEventRecord key;
        key.code = c.code;
        if (c.prelude != before::nothing)
            send(command, MSG_KEYPRESS, CMD_HOTKEY, &key);
        // The highlight is lost and then won again, so the entry looks the same as after the press
        // alone. Only the memory of the hot key's press is gone, and without it the release must
        // not run the entry.
        if (c.prelude == before::hotKeyPressThenHighlightLost) {
            command.killFocus();
            command.handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr);
        }
        EXPECT_EQ(send(command, c.type, c.id, &key), c.answer);
        EXPECT_EQ(log, c.logged);
    }
    // From an entry without highlight the hot key's press has to set it itself. Updates stop until
    // the release, so the target cannot change the entry between the two halves of the keystroke.
    command.killFocus();
    send(command, MSG_KEYPRESS, CMD_HOTKEY, &event);
    EXPECT_TRUE(command.isHighlighted()) << "the hot key highlights";
    EXPECT_FALSE(command.flags() & FXWindow::FLAG_UPDATE) << "and asks no updates meanwhile";

    log.clear();
    command.disable();
    for (uint32_t type : { MSG_LEFTBUTTONPRESS, MSG_LEFTBUTTONRELEASE, MSG_KEYPRESS, MSG_KEYRELEASE }) {
        FXEventRecord key;
        key.code = ' ';
        EXPECT_EQ(send(command, type, 0, &key), 0) << type;
    }
    // The accelerator comes as a command and not as a key, so it needs its own check: a shortcut
    // must not run an entry that is greyed.
    EXPECT_EQ(send(command, MSG_COMMAND, CMD_MENU_ACCEL), 0);
    send(command, MSG_KEYRELEASE, CMD_HOTKEY, &event);
    EXPECT_TRUE(log.empty()) << "a disabled entry ignores every input";
}

TEST_F(MenuModel, ACommandKeepsItsTickAndItsAccelerator)
{
    // Kept behind a pointer so that the entry can be deleted while the pane and its owner live on,
    // which the end of this test needs to see both bindings go.
    auto command = std::make_unique<FXMenuCommand>(&pane, u"&Bold\tCtrl+B", nullptr, nullptr, 0, 0,
        (STATE_CONTROL << 16) | 'B');
    EXPECT_EQ(command->accelText(), u"Ctrl+B");
    EXPECT_TRUE(owner.accelTable()->isBound((STATE_CONTROL << 16) | 'B')) << "in the pane owner's table";
    EXPECT_TRUE(pane.accelTable()->isBound(alt | 'B')) << "the hot key in the pane's";
    int32_t value = 1;
    send(*command, MSG_COMMAND, CMD_SETINTVALUE, &value);
    EXPECT_TRUE(command->getCheck());
    value = 0;
    send(*command, MSG_COMMAND, CMD_SETINTVALUE, &value);
    EXPECT_FALSE(command->getCheck());
    send(*command, MSG_COMMAND, CMD_CHECK);
    send(*command, MSG_COMMAND, CMD_GETINTVALUE, &value);
    EXPECT_EQ(value, 1);
    send(*command, MSG_COMMAND, CMD_UNCHECK);
    EXPECT_EQ(command->checkState(), FXMenuCommand::CHECK_NONE);
    // Any data word other than 0 ticks the entry, here 7.
    send(*command, MSG_COMMAND, CMD_SETVALUE, word(7));
    EXPECT_TRUE(command->getCheck());

    // The radio dot comes only from what was saved: patch the tick's byte.
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { command->save(out); }, application);
    // The sign's byte comes just before the accelerator text's length and units.
    const uint8_t units[] = { 'C', 0, 't', 0, 'r', 0, 'l', 0, '+', 0, 'B', 0 };
    // Searched from the back, so the match is the last place where these UTF-16 bytes occur. The
    // tick's byte is found relative to the accelerator text and not at a fixed offset, which would
    // shift with everything saved before it.
    auto text = std::search(bytes.rbegin(), bytes.rend(), std::rbegin(units), std::rend(units));
    ASSERT_NE(text, bytes.rend());
    // The reverse distance counts the bytes after the match, so taking it from the size gives the
    // index just past the text. Going back over 12 bytes of text, 4 of length and 1 more reaches
    // the tick: with nothing after the text that is the size less 17.
    const size_t sign = bytes.size() - (text - bytes.rbegin()) - sizeof units - 4 - 1;
    // The entry was ticked above, so a 1 has to be here. Anything else means that the offset is
    // off, and the test stops before it changes an unrelated byte.
    ASSERT_EQ(bytes[sign], 1);
    bytes[sign] = 2;
    std::unique_ptr<FXMenuCommand> radio(
        static_cast<FXMenuCommand*>(FXClassRecord::instantiate(&FXMenuCommand::staticClassRecord)));
    // Loaded by hand and not through reloaded, which would save the object again and lose the
    // changed byte.
    FXMemoryStream in(application);
    in.open(bytes.data(), bytes.size());
    radio->load(in);
    EXPECT_EQ(radio->checkState(), FXMenuCommand::CHECK_RADIO);
    send(*radio, MSG_COMMAND, CMD_GETINTVALUE, &value);
    EXPECT_EQ(value, 0) << "a radio dot reads as no tick";
    EXPECT_EQ(radio->accelText(), u"Ctrl+B");
    EXPECT_EQ(radio->text(), u"Bold");
    EXPECT_EQ(radio->hotKey(), alt | 'B');
    EXPECT_EQ(radio->selBackColor(), selBack);

    // Deleting the entry must take both keys out of their tables, or a later keystroke would be
    // sent to an object that is gone.
    command.reset();
    EXPECT_FALSE(owner.accelTable()->isBound((STATE_CONTROL << 16) | 'B')) << "unbound with the entry";
    EXPECT_FALSE(pane.accelTable()->isBound(alt | 'B'));
}

TEST(MenuClasses, AreMadeByNameAndDeleteUnloaded)
{
    for (const char16_t* name : { u"FXMenuPane", u"FXMenuCaption", u"FXMenuCommand", u"FXMenuButton" }) {
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        // Made and deleted without a load in between, so each destructor has to cope with members
        // that were never filled.
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
        EXPECT_NE(made, nullptr);
    }
}

TEST_F(MenuModel, ThePaneCoversItsCurrentEntrysCascade)
{
    // The pane covers 100 to 150 across and the cascade joins it on the right, from 150 to 210. A
    // point at 170 is therefore outside the pane and can be covered only by way of the cascade.
    pane.position(100, 100, 50, 40);
    FXMenuPane cascade(&owner, 0);
    cascade.position(150, 100, 60, 30);
    FXMenuButton entry(&pane, u"More", nullptr, &cascade, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(pane.contains(120, 110));
    EXPECT_FALSE(pane.contains(170, 110));
    // The pane looks only at the cascade of the entry that has its focus. Both conditions are
    // tested in turn: first the focus with the cascade down, then the cascade shown.
    entry.handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr);
    ASSERT_EQ(pane.focusChild(), &entry);
    EXPECT_FALSE(pane.contains(170, 110)) << "the cascade is not up";
    cascade.show();
    EXPECT_TRUE(pane.contains(170, 110));
    EXPECT_FALSE(pane.contains(250, 110));
    // A menu button speaks for its popup alone. Counting its own area would make the pointer on
    // the button look as if it were inside the menu, and the grab would be let go there.
    EXPECT_FALSE(entry.contains(120, 110)) << "the button's own area does not count";
}

// Without native windows the button stands at the screen's origin: the
// offsets move the popup into the screen.
TEST_F(MenuButtonModel, PostsThePopupBesideItselfByDirectionAndAlignment)
{
    auto shrinking = makePane();
    auto sized = makePane(0);
    sized->resize(100, 50);
    // The button is 60 by 20 and the pane 100 by 50. Below, centred: (60 - 100) / 2 + 30 = 10
    // across and 20 + 7 = 27 down. Far edge: 60 - 100 + 50 = 10. Opening up or left the offset is
    // taken away, so above with -100 gives -50 + 100 = 50, and left with -200 gives -100 + 200 =
    // 100.
    const struct {
        const char* what;
        FXMenuPane* pane;
        uint32_t options;
        int32_t offsetX, offsetY;
        int32_t x, y, w, h;
    } cases[] = {
        { "below, at the near edge", shrinking.get(), 0, 5, 7, 5, 27, 100, 50 },
        { "below, centred", shrinking.get(), MENUBTN_ALIGN_CENTER, 30, 7, 10, 27, 100, 50 },
        { "below, at the far edge", shrinking.get(), MENUBTN_ALIGN_FAR, 50, 0, 10, 20, 100, 50 },
        { "below, as wide as the button", sized.get(), MENUBTN_ALIGN_FAR | MENUBTN_ALIGN_CENTER, 3, 0, 3, 20, 60,
            50 },
        { "below, shrink-wrapped: still its own width", shrinking.get(), MENUBTN_ALIGN_FAR | MENUBTN_ALIGN_CENTER,
            3, 0, 3, 20, 100, 50 },
        { "above, shrink-wrapped: all of it above", shrinking.get(), MENUBTN_OPEN_UP, 0, -100, 0, 50, 100, 50 },
        { "above, centred", sized.get(), MENUBTN_OPEN_UP | MENUBTN_ALIGN_CENTER, 40, -60, 20, 10, 100, 50 },
        { "left", shrinking.get(), MENUBTN_OPEN_SIDEWAYS, -200, 9, 100, 9, 100, 50 },
        { "left, centred", shrinking.get(), MENUBTN_OPEN_SIDEWAYS | MENUBTN_ALIGN_CENTER, -200, 30, 100, 15, 100,
            50 },
        { "left, as tall as the button", sized.get(),
            MENUBTN_OPEN_SIDEWAYS | MENUBTN_ALIGN_FAR | MENUBTN_ALIGN_CENTER, -200, 4, 100, 4, 100, 20 },
        { "right", shrinking.get(), MENUBTN_OPEN_SIDEWAYS | MENUBTN_OPEN_UP, 6, 8, 66, 8, 100, 50 },
        { "right, at the far edge", shrinking.get(), MENUBTN_OPEN_SIDEWAYS | MENUBTN_OPEN_UP | MENUBTN_ALIGN_FAR, 0,
            40, 60, 10, 100, 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sizes are set back because posting changes them: the stretching cases leave the
        // plain pane 60 wide or 20 high. The shrink-wrapped one is made 1 by 1, so its 100 by 50
        // afterwards must be its preferred size.
        c.pane->resize(c.pane == sized.get() ? 100 : 1, c.pane == sized.get() ? 50 : 1);
        auto button = makeButton(c.pane, c.options);
        button->setOffsets(c.offsetX, c.offsetY);
        EXPECT_EQ(button->handleMessage(nullptr, selector(MSG_COMMAND, CMD_POST), nullptr), 1);
        EXPECT_TRUE(button->isPosted());
        EXPECT_TRUE(c.pane->isShown());
        // The button is the grab owner, so a dismissal sent to the pane goes on to the button,
        // which clears its own posted state and hides the pane.
        EXPECT_EQ(c.pane->getGrabOwner(), button.get());
        EXPECT_EQ(c.pane->x(), c.x);
        EXPECT_EQ(c.pane->y(), c.y);
        EXPECT_EQ(c.pane->width(), c.w);
        EXPECT_EQ(c.pane->height(), c.h);
        c.pane->handleMessage(nullptr, selector(MSG_COMMAND, CMD_DISMISS), nullptr);
        EXPECT_FALSE(button->isPosted()) << "the pane's dismissal came up to the button";
        EXPECT_FALSE(c.pane->isShown());
    }
}

TEST_F(MenuButtonModel, SizesItselfWithItsArrowAndItsPopup)
{
    auto pane = makePane();
    const int32_t menu = textWidth(u"Menu");
    const int32_t line = fontHeight();
    // The arrow is 11 by 5, or 5 by 11 when sideways, the gap to the text 4, and the paddings add
    // 4 across and 2 down. By default arrow and text share one place, so the larger counts; side
    // by side they add up. Without an arrow the gap still counts. With both alignment options the
    // pane's width of 100 or height of 50 is the least size.
    const struct {
        const char* what;
        uint32_t options;
        const char16_t* text;
        int32_t width, height;
    } cases[] = {
        { "the arrow below the text's place", 0, u"Menu", std::max(menu, 11) + 4, std::max(line, 5) + 2 },
        { "the arrow before the text", LABEL_ICON_BEFORE, u"Menu", 11 + 4 + menu + 4, std::max(line, 5) + 2 },
        { "the arrow above the text", LABEL_ICON_ABOVE, u"Menu", std::max(menu, 11) + 4, 5 + line + 2 },
        { "sideways: the arrow on its side", MENUBTN_OPEN_SIDEWAYS | LABEL_ICON_AFTER, u"", 5 + 4, 11 + 2 },
        { "no arrow: the gap stays", MENUBTN_NO_ARROW | LABEL_ICON_BEFORE, u"Menu", 4 + menu + 4, line + 2 },
        { "framed", BORDER_DOUBLE_RAISED | LABEL_ICON_AFTER, u"Menu", 11 + 4 + menu + 4 + 4,
            std::max(line, 5) + 2 + 4 },
        { "aligned to fill below: at least the popup's width", MENUBTN_ALIGN_FAR | MENUBTN_ALIGN_CENTER, u"M",
            100, std::max(line, 5) + 2 },
        { "aligned to fill beside: at least the popup's height",
            MENUBTN_OPEN_SIDEWAYS | MENUBTN_ALIGN_FAR | MENUBTN_ALIGN_CENTER, u"M",
            std::max(textWidth(u"M"), 5) + 4, 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto button = makeButton(pane.get(), c.options, c.text);
        EXPECT_EQ(button->preferredWidth(), c.width);
        EXPECT_EQ(button->preferredHeight(), c.height);
    }
}

TEST_F(MenuButtonModel, PressesKeysAndTheFocusPostAndDismiss)
{
    auto pane = makePane();
    auto button = makeButton(pane.get(), 0);
    const auto send = [&](uint32_t type, uint32_t id = 0, void* data = nullptr) {
        return button->handleMessage(nullptr, selector(type, id), data);
    };
    // The button is 60 by 20, so the first point is on it and the second 5 pixels to its left.
    // While the button holds the grab it is told of presses outside itself as well, and has to
    // tell them apart by position.
    FXEventRecord inside = pointerAt(10, 10);
    FXEventRecord outside = pointerAt(-5, 10);
    send(MSG_LEFTBUTTONPRESS, 0, &outside);
    EXPECT_FALSE(button->isPosted()) << "a press outside only dismisses";
    send(MSG_LEFTBUTTONPRESS, 0, &inside);
    EXPECT_TRUE(button->isPosted());
    EXPECT_TRUE(button->flags() & FXLabel::FLAG_PRESSED);
    // The event's moved field is still 0 here, which makes this the end of a plain click. The same
    // release with moved set, further down, closes the menu instead.
    send(MSG_LEFTBUTTONRELEASE, 0, &inside);
    EXPECT_TRUE(button->isPosted()) << "a still click leaves it up";
    send(MSG_LEFTBUTTONPRESS, 0, &inside);
    EXPECT_FALSE(button->isPosted()) << "a second press takes it down";
    send(MSG_LEFTBUTTONRELEASE, 0, &inside);
    send(MSG_LEFTBUTTONPRESS, 0, &inside);
    // From here on the event counts as dragged. This stands for a press on the button and a
    // release away from any entry.
    inside.moved = 1;
    send(MSG_LEFTBUTTONRELEASE, 0, &inside);
    EXPECT_FALSE(button->isPosted()) << "a release after a drag takes it down";

    FXEventRecord space = keyEvent(' ');
    EXPECT_EQ(send(MSG_KEYPRESS, 0, &space), 1);
    EXPECT_TRUE(button->isPosted());
    FXEventRecord escape = keyEvent(0x80FF1B);
    // The posted button passes the key on to its popup. The popup dismisses, the dismissal comes
    // back to the button, and the key counts as handled; the same key a moment later finds no
    // popup and is declined.
    EXPECT_EQ(send(MSG_KEYPRESS, 0, &escape), 1) << "the popup takes the key first";
    EXPECT_FALSE(button->isPosted());
    EXPECT_EQ(send(MSG_KEYPRESS, 0, &escape), 0) << "with the popup down the key is not the button's";
    FXEventRecord other = keyEvent('q');
    EXPECT_EQ(send(MSG_KEYPRESS, 0, &other), 0);
    // The release of space is taken even though the popup is down again, so it does not go on to
    // another widget as half a keystroke.
    EXPECT_EQ(send(MSG_KEYRELEASE, 0, &space), 1);

    send(MSG_KEYPRESS, CMD_HOTKEY, &other);
    EXPECT_TRUE(button->isPosted()) << "the hot key posts";
    // Posted below the button the pane covers 0 to 100 across and 20 to 70 down. The point 50, 30
    // is therefore in it, while 10, 10 lies on the button.
    EXPECT_TRUE(button->contains(50, 30));
    EXPECT_FALSE(button->contains(10, 10)) << "the button's own area is not the popup's";
    button->killFocus();
    EXPECT_FALSE(button->isPosted()) << "losing the focus takes it down";
    EXPECT_FALSE(button->contains(50, 30));
    send(MSG_KEYPRESS, CMD_HOTKEY, &other);
    send(MSG_UNGRABBED, 0, &other);
    EXPECT_FALSE(button->isPosted()) << "so does losing the grab";

    // Once disabled, the button declines press and key, and the hot key posts nothing either.
    button->disable();
    EXPECT_EQ(send(MSG_LEFTBUTTONPRESS, 0, &inside), 0);
    EXPECT_EQ(send(MSG_KEYPRESS, 0, &space), 0);
    send(MSG_KEYPRESS, CMD_HOTKEY, &other);
    EXPECT_FALSE(button->isPosted());

    // Both options together and no target: one update hides the button and greys it, so neither
    // option shuts the other out.
    auto unanswered = makeButton(pane.get(), MENUBTN_HIDE_UNANSWERED | MENUBTN_GRAY_UNANSWERED);
    unanswered->handleMessage(nullptr, selector(MSG_UPDATE), nullptr);
    EXPECT_FALSE(unanswered->isShown());
    EXPECT_FALSE(unanswered->isEnabled());

    // The posted state belongs to the button and does not depend on a popup. The on-screen test of
    // the flat button draws on this, since that one has no pane.
    auto none = makeButton(nullptr, 0);
    none->handleMessage(nullptr, selector(MSG_COMMAND, CMD_POST), nullptr);
    EXPECT_TRUE(none->isPosted()) << "posted without a popup as well";
    none->handleMessage(nullptr, selector(MSG_COMMAND, CMD_DISMISS), nullptr);
    EXPECT_FALSE(none->isPosted());
}

TEST_F(MenuButtonModel, EntriesAndButtonsAreSavedAndLoaded)
{
    auto pane = makePane(PANE_SHRINKWRAP | BORDER_RAISED);
    auto button = makeButton(pane.get(), MENUBTN_OPEN_UP, u"&Tools");
    button->setOffsets(3, -4);
    // The pane is saved along with the button: the loaded button comes with a popup of its own
    // that has kept its shrink-wrap option.
    auto loaded = reloaded(*button);
    EXPECT_EQ(loaded->text(), u"Tools");
    EXPECT_EQ(loaded->offsetX(), 3);
    EXPECT_EQ(loaded->offsetY(), -4);
    ASSERT_NE(loaded->popupPane(), nullptr);
    EXPECT_TRUE(loaded->popupPane()->isShrinkWrap());
    EXPECT_EQ(loaded->options(), MENUBTN_OPEN_UP);

    FXMenuCaption caption(pane.get(), u"&Caption\t\thelp", nullptr, CAPTION_GRAY_UNANSWERED);
    auto loadedCaption = reloaded(caption);
    EXPECT_EQ(loadedCaption->text(), u"Caption");
    EXPECT_EQ(loadedCaption->help(), u"help");
    EXPECT_EQ(loadedCaption->hotKey(), alt | 'C');
    // The hot key, its place and the colours have to survive besides the text, because the
    // ampersand is no longer in the saved label and could not be read from it again.
    EXPECT_EQ(loadedCaption->hotOffset(), 0);
    EXPECT_EQ(loadedCaption->textColor(), fore);
    EXPECT_EQ(loadedCaption->shadowColor(), shadow);
    EXPECT_EQ(loadedCaption->icon(), nullptr);
    EXPECT_NE(loadedCaption->font(), nullptr);
}

TEST(MenusOnScreen, TheGrabFollowsThePointerBetweenButtonAndPane)
{
    screen_window& screen = onScreen();
    screen.focusFile();
    pointAtMiddle(screen.file);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted() && IsWindowVisible(native(&screen.pane)); }));
    pumpIdle();
    EXPECT_TRUE(screen.file->isPosted()) << "a still click leaves the pane up";
    // With the pointer still on the button, the button needs the capture to hear of a press
    // anywhere else.
    EXPECT_EQ(GetCapture(), native(screen.file)) << "outside the pane the button holds the pointer";
    EXPECT_GT(screen.pane.y(), screen.file->height());

    // Two rounds, because the hand-over has to work again after the grab has gone to the pane and
    // come back once.
    for (int round = 0; round < 2; ++round) {
        pointAtMiddle(screen.open);
        // The capture is given up inside the pane, otherwise the entries would get no enter or
        // motion and could not light up.
        EXPECT_TRUE(pumpUntil([&] { return GetCapture() == nullptr && screen.open->isHighlighted(); }))
            << "inside the pane its entries take the pointer";
        real_input::moveInto(&screen.top, 400, 280);
        EXPECT_TRUE(pumpUntil([&] { return GetCapture() == native(screen.file); }));
        EXPECT_FALSE(screen.open->isHighlighted());
        EXPECT_TRUE(screen.file->isPosted()) << "crossings never dismiss";
    }

    // Noted before the click, to tell afterwards whether the press that closed the menu also
    // reached the slider under the pointer.
    const int32_t value = screen.slider->value();
    pointAtMiddle(screen.slider);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); })) << "a press on another window closes it";
    pumpIdle();
    EXPECT_FALSE(IsWindowVisible(native(&screen.pane)));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(screen.slider->value(), value) << "the press went to the menu, not the slider";
    EXPECT_TRUE(screen.menuLog.empty());

    pointAtMiddle(screen.file);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted(); }));
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); })) << "a second click closes it";
    pumpIdle();
    EXPECT_EQ(GetCapture(), nullptr);
}

// The press on the button, the drag over the entries and the release come
// through SendInput, and through the X server as a user's pointer, whose
// held button keeps the pointer with the button's top window there.
TEST(MenusOnScreen, PressDragAndReleaseOnAnEntryRunsItWithTheMenuDown)
{
    screen_window& screen = onScreen();
    const auto atMiddle = [](const FXWindow* window) {
        return real_input::screenPoint(window, window->width() / 2, window->height() / 2);
    };
    // With --sync xdotool waits until the pointer has really moved, so the next step does not run
    // ahead of the X server.
    const auto xMove = [](POINT point) {
        real_input::xdotool("mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y));
    };
    const struct {
        const char* what;
        std::function<void(POINT)> moveTo;
        std::function<void(bool)> button;
    } inputs[] = {
        { "SendInput", [](POINT point) { real_input::moveTo(point.x, point.y); },
            [](bool down) { real_input::mouseButton(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); } },
        { "the X server's pointer", xMove,
            [](bool down) { real_input::xdotool(down ? "mousedown 1" : "mouseup 1"); } },
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        screen.focusFile();
        input.moveTo(atMiddle(screen.file));
        // Pressed and held: the pane has to come up on the press, as the drag into it happens with
        // the button still down.
        input.button(true);
        ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted() && IsWindowVisible(native(&screen.pane)); }));
        input.moveTo(atMiddle(screen.open));
        EXPECT_TRUE(pumpUntil([&] { return screen.open->isHighlighted(); })) << "the entries on the way light up";
        // The entry that runs has to be the one under the release, so the drag goes over Open
        // first and Save must be the only one highlighted.
        input.moveTo(atMiddle(screen.save));
        EXPECT_TRUE(pumpUntil([&] { return screen.save->isHighlighted(); }));
        EXPECT_FALSE(screen.open->isHighlighted());
        input.button(false);
        EXPECT_TRUE(pumpUntil([&] { return !screen.menuLog.empty(); }));
        pumpIdle();
        EXPECT_EQ(screen.menuLog, event_log { "command 3 1 hidden" });
        EXPECT_FALSE(screen.file->isPosted());
        EXPECT_EQ(GetCapture(), nullptr);

        // A release off the highlight, back outside the pane, only closes.
        screen.menuLog.clear();
        input.moveTo(atMiddle(screen.file));
        input.button(true);
        ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(native(&screen.pane)); }));
        input.moveTo(atMiddle(screen.open));
        EXPECT_TRUE(pumpUntil([&] { return screen.open->isHighlighted(); }));
        input.moveTo(real_input::screenPoint(&screen.top, 400, 280));
        EXPECT_TRUE(pumpUntil([&] { return GetCapture() == native(screen.file); }));
        EXPECT_FALSE(screen.open->isHighlighted());
        input.button(false);
        EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); }));
        pumpIdle();
        EXPECT_TRUE(screen.menuLog.empty());
        EXPECT_EQ(GetCapture(), nullptr);
        // Leaves the window at rest and the log empty for the other kind of input.
        screen.dismissAll();
    }
}

// A quick user's click: the move onto an entry, the press and the release
// come in one batch, with no motion over the entry before the press. The
// pointer starts on the posting button, which holds the grab, or on another
// entry of the pane, which does not.
TEST(MenusOnScreen, AClickThatComesWithTheMoveOntoAnEntryRunsIt)
{
    screen_window& screen = onScreen();
    const struct {
        const char* what;
        FXWindow* (*start)(screen_window&);
        FXMenuCommand* (*entry)(screen_window&);
        const char* command;
    } cases[] = {
        { "from the button", [](screen_window& s) -> FXWindow* { return s.file; },
            [](screen_window& s) { return s.open; }, "command 1 1 hidden" },
        { "from another entry", [](screen_window& s) -> FXWindow* { return s.open; },
            [](screen_window& s) { return s.save; }, "command 3 1 hidden" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.focusFile();
        pointAtMiddle(screen.file);
        real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted() && IsWindowVisible(native(&screen.pane)); }));
        FXWindow* start = c.start(screen);
        pointAtMiddle(start);
        // The two starts differ in who holds the pointer, so each has its own sign of being ready:
        // the button's capture, or the highlight of Open. Sending the batch earlier could test the
        // wrong one.
        ASSERT_TRUE(pumpUntil([&] {
            return start == screen.file ? GetCapture() == native(screen.file) : screen.open->isHighlighted();
        }));
        pumpIdle();
        FXMenuCommand* entry = c.entry(screen);
        // Move, press and release are queued together, so the entry has to take its highlight from
        // the press itself; waiting for a motion first would turn the click into a mere dismissal.
        real_input::clickAtOnce(entry, entry->width() / 2, entry->height() / 2);
        EXPECT_TRUE(pumpUntil([&] { return !screen.menuLog.empty(); }));
        pumpIdle();
        EXPECT_EQ(screen.menuLog, event_log { c.command });
        EXPECT_FALSE(screen.file->isPosted());
        EXPECT_EQ(GetCapture(), nullptr);
        screen.dismissAll();
    }
}

// A quick user's drag: the press on the button posts the pane, and the move
// onto an entry and the release come in one batch, with no motion over the
// entry before the release. The button holds the grab until it handles the
// move, so that the release comes to the entry before any motion does.
TEST(MenusOnScreen, AReleaseThatComesWithTheMoveOntoAnEntryRunsIt)
{
    screen_window& screen = onScreen();
    // Gives the point as text for xdotool, so that a move and a button action can be put into one
    // command line.
    const auto middle = [](const FXWindow* window) {
        const POINT point = real_input::screenPoint(window, window->width() / 2, window->height() / 2);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    };
    const struct {
        const char* what;
        std::function<void()> press;
        std::function<void(const FXWindow*)> moveAndRelease;
    } inputs[] = {
        { "SendInput",
            [&] {
                pointAtMiddle(screen.file);
                real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
            },
            [](const FXWindow* entry) { real_input::releaseAtOnce(entry, entry->width() / 2, entry->height() / 2); } },
        { "the X server's pointer",
            [&] { real_input::xdotool("mousemove --sync " + middle(screen.file) + " mousedown 1"); },
            [&](const FXWindow* entry) { real_input::xdotool("mousemove " + middle(entry) + " mouseup 1"); } },
    };
    const struct {
        FXMenuCommand* entry;
        const char* command;
    } entries[] = {
        { screen.open, "command 1 1 hidden" },
        { screen.save, "command 3 1 hidden" },
    };
    for (const auto& input : inputs) {
        for (const auto& e : entries) {
            SCOPED_TRACE(std::string(input.what) + ", " + e.command);
            screen.focusFile();
            input.press();
            // The capture is part of the condition because the case is about a button that still
            // holds the grab when the batch arrives.
            ASSERT_TRUE(pumpUntil([&] {
                return screen.file->isPosted() && IsWindowVisible(native(&screen.pane))
                    && GetCapture() == native(screen.file);
            }));
            pumpIdle();
            input.moveAndRelease(e.entry);
            EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); }));
            pumpIdle();
            // One command and no more: a release that first reaches the button and then the entry
            // must not run anything twice.
            EXPECT_EQ(screen.menuLog, event_log { e.command });
            EXPECT_EQ(GetCapture(), nullptr);
            screen.dismissAll();
        }
    }
}

TEST(MenusOnScreen, KeysPostWalkRunAndCloseTheMenu)
{
    screen_window& screen = onScreen();
    screen.focusFile();
    real_input::chord({ VK_SPACE });
    ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted(); })) << "space posts";
    // Waits for the highlight after each key, so that the next one is not sent before the focus
    // has moved.
    const auto press = [&](WORD key, FXMenuCommand* expected) {
        real_input::chord({ key });
        EXPECT_TRUE(pumpUntil([&] { return expected->isHighlighted(); })) << key;
    };
    // The caption cannot take the focus, so the first step down lands on Open, and the second
    // passes the disabled entry to Save. Up from Open goes around to the last entry, and down from
    // there back to Open.
    press(VK_DOWN, screen.open);
    press(VK_DOWN, screen.save);
    press(VK_UP, screen.open);
    press(VK_UP, screen.plain);
    press(VK_DOWN, screen.open);
    EXPECT_FALSE(screen.disabled->isHighlighted());
    real_input::chord({ VK_RETURN });
    EXPECT_TRUE(pumpUntil([&] { return !screen.menuLog.empty(); }));
    EXPECT_EQ(screen.menuLog, event_log { "command 1 1 hidden" });
    EXPECT_FALSE(screen.file->isPosted());

    // Each closing key is tried with an entry highlighted, where a mistaken activation would show
    // up in the log.
    for (WORD closing : { WORD(VK_ESCAPE), WORD(VK_MENU) }) {
        screen.menuLog.clear();
        real_input::chord({ VK_SPACE });
        ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted(); }));
        press(VK_DOWN, screen.open);
        real_input::chord({ closing });
        EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); })) << closing;
        pumpIdle();
        EXPECT_TRUE(screen.menuLog.empty()) << closing;
    }

    // The hot key posts; with Alt still held an entry's letter runs it.
    real_input::sendKey(VK_MENU, false);
    real_input::chord({ 'F' });
    EXPECT_TRUE(pumpUntil([&] { return screen.file->isPosted(); }));
    real_input::chord({ 'S' });
    EXPECT_TRUE(pumpUntil([&] { return !screen.menuLog.empty(); }));
    real_input::sendKey(VK_MENU, true);
    pumpIdle();
    EXPECT_EQ(screen.menuLog, event_log { "command 3 1 hidden" });
    EXPECT_FALSE(screen.file->isPosted());

    screen.menuLog.clear();
    // The same letter as before, now with the pane down. Its hot keys stay bound in the pane's
    // table, so it is the hidden pane that must not be asked for them.
    real_input::chord({ VK_MENU, 'S' });
    pumpIdle();
    EXPECT_TRUE(screen.menuLog.empty()) << "a hidden pane's letters do nothing";
    real_input::chord({ VK_CONTROL, 'O' });
    EXPECT_TRUE(pumpUntil([&] { return !screen.menuLog.empty(); }));
    EXPECT_EQ(screen.menuLog, event_log { "command 1 1 hidden" }) << "the accelerator works with the menu down";
}

TEST(MenusOnScreen, APaneTakesClicksInsideAModalLoop)
{
    screen_window& screen = onScreen();
    screen.focusFile();
    // The modal loop belongs to the top window, and the pane is a window of its own beside it.
    // Input to it would be refused were it not for a popup's leave to take input during a modal
    // loop.
    EXPECT_TRUE(real_input::insideModalLoop(*application, &screen.top, [&] {
        screen.postFile();
        pointAtMiddle(screen.open);
        pumpUntil([&] { return screen.open->isHighlighted(); });
        real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        pumpUntil([&] { return !screen.menuLog.empty(); });
    }));
    EXPECT_EQ(screen.menuLog, event_log { "command 1 1 hidden" });
}

// A drag from an entry released where no entry takes it: below the menu's
// window, over no window of the program; over another top window; over a
// shell that a modal loop of the menu's window refuses. The move there and
// the release come in one batch, with no turn of the loop between, or
// slowly, the release once the button holds the pointer again. With the
// button held, the X server keeps the pointer with the menu's top window, and
// the system gives the motion and the release there to no window. The
// release closes the menu, runs nothing and leaves nothing holding the
// pointer.
TEST(MenusOnScreen, AReleaseThatNoEntryTakesAfterADragClosesTheMenu)
{
    screen_window& screen = onScreen();
    // Stands beside the menus' window, so that a drag can end over a window that is the program's
    // own but has no part in the menu.
    FXTopWindow other(application, u"Other", nullptr, nullptr, 0xE0B60000, 760, 250, 200, 200, 0, 0, 0, 0, 0, 0);
    other.create();
    other.show(PLACE_KEEP);
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(native(&other)) && !other.isLayoutPending(); }));
    const auto at = [](POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
    const auto middle = [&](const FXWindow* window) {
        return at(real_input::screenPoint(window, window->width() / 2, window->height() / 2));
    };
    // Computed when called and not once, so the place follows the window's current position and
    // height.
    const auto belowTheWindow = [&] { return at(real_input::screenPoint(&screen.top, 0, screen.top.height() + 200)); };
    const auto overTheOther = [&] { return middle(&other); };
    const struct {
        const char* what;
        std::function<std::string()> place;
        bool modal;
    } places[] = {
        { "below the window, over no window of the program", belowTheWindow, false },
        { "over another top window", overTheOther, false },
        { "over a shell a modal loop of the menu's window refuses", overTheOther, true },
        { "below the window inside the modal loop", belowTheWindow, true },
    };
    for (const auto& place : places) {
        for (const bool batched : { true, false }) {
            SCOPED_TRACE(std::string(place.what) + (batched ? ", in one batch" : ", slowly"));
            // Kept in a lambda to run either directly or inside a modal loop. A failed ASSERT
            // leaves only this lambda, so the checks after it and the clean-up still run.
            const auto dragAndRelease = [&] {
                real_input::xdotool("mousemove --sync " + middle(screen.file) + " mousedown 1");
                ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted() && IsWindowVisible(native(&screen.pane)); }));
                real_input::xdotool("mousemove --sync " + middle(screen.open));
                // Both signs are awaited: the entry is lit and the button has given up the
                // capture. The drag therefore leaves from the pane, with nothing holding the
                // pointer at that moment.
                ASSERT_TRUE(pumpUntil([&] { return screen.open->isHighlighted() && GetCapture() == nullptr; }));
                pumpIdle();
                if (batched) {
                    // One command without a wait, so move and release may reach the program
                    // together, before the button has taken the pointer back.
                    real_input::xdotool("mousemove " + place.place() + " mouseup 1");
                } else {
                    real_input::xdotool("mousemove --sync " + place.place());
                    EXPECT_TRUE(pumpUntil([&] { return GetCapture() == native(screen.file); }))
                        << "once the pane is left the button holds the pointer";
                    real_input::xdotool("mouseup 1");
                }
                EXPECT_TRUE(pumpUntil([&] { return !screen.file->isPosted(); })) << "the release closes the menu";
                pumpIdle();
            };
            screen.focusFile();
            // The loop is run for the menus' window, which makes the other top window one that it
            // refuses input to.
            if (place.modal)
                EXPECT_TRUE(real_input::insideModalLoop(*application, &screen.top, dragAndRelease, 20000));
            else
                dragAndRelease();
            pumpIdle();
            EXPECT_FALSE(screen.file->isPosted());
            EXPECT_FALSE(IsWindowVisible(native(&screen.pane)));
            EXPECT_EQ(GetCapture(), nullptr);
            EXPECT_TRUE(screen.menuLog.empty());
            screen.dismissAll();
        }
    }
}

namespace {

// A row that counts the leaves told to it, and records the pointer's events
// it is told: a press on it takes no grab.
class PointerRow : public FXHorizontalFrame {
public:
    struct told_event {
        uint32_t type;
        int32_t clickCount;
    };

    using FXHorizontalFrame::FXHorizontalFrame;
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        const uint32_t type = fxselectortype(selector);
        if (type == MSG_LEAVE)
            ++leaves;
        // The data word is read as an event only for these three types. Other messages may carry
        // something else or nothing, and casting it for them would be wrong.
        if (type == MSG_MOTION || type == MSG_LEFTBUTTONPRESS || type == MSG_LEFTBUTTONRELEASE)
            told.push_back({ type, static_cast<const FXEventRecord*>(data)->clickCount });
        // The frame still handles what was recorded, so the row behaves as any other and only
        // watches.
        return FXHorizontalFrame::handleMessage(sender, selector, data);
    }

    std::vector<uint32_t> releaseCounts() const
    {
        // Only left releases, in order: one entry of 1 means a single click, and a double click
        // would show as 2.
        std::vector<uint32_t> counts;
        for (const told_event& event : told) {
            if (event.type == MSG_LEFTBUTTONRELEASE)
                counts.push_back(uint32_t(event.clickCount));
        }
        return counts;
    }

    int leaves { 0 };
    std::vector<told_event> told;
};

// Whether the thread took a leave that the system posted from its queue
// since the watch began: nothing a window is told shows the leave of a
// window that holds the capture.
class LeaveWatch {
public:
    // The hook is limited to the calling thread, so the watch has to be made on the thread that
    // runs the event loop.
    LeaveWatch()
        : m_hook(SetWindowsHookExA(WH_GETMESSAGE, &taken, nullptr, GetCurrentThreadId()))
    {
        // The hook procedure is given no object to write to, which is why the flag is static. Two
        // watches at the same time would share it, so one has to end before the next begins.
        s_taken = false;
    }
    ~LeaveWatch() { UnhookWindowsHookEx(m_hook); }
    // The destructor removes the hook, so a copy would remove it twice.
    LeaveWatch(const LeaveWatch&) = delete;
    LeaveWatch& operator=(const LeaveWatch&) = delete;

    bool tookLeave() const { return s_taken; }

private:
    static LRESULT CALLBACK taken(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        // A message can be looked at without being taken from the queue, and the hook is called
        // then too. Asking for PM_REMOVE counts only one that the loop really took.
        if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_MOUSELEAVE)
            s_taken = true;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline bool s_taken = false;
    HHOOK m_hook;
};

// A second top window above and beside the menus' window, which the screen
// centres: a disabled check box, whose row takes a press on it without a
// grab, a push button, a text field with another holding the primary
// selection, and a multiple-document client with a titled child. Its pushes
// and the field's changes go to one target.
struct release_window {
    release_window()
        : top(application, u"Releases", nullptr, nullptr, 0xE0B60000, 724, 4, 296, 226, 0, 0, 0, 0, 0, 0)
    {
        row = new PointerRow(&top, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 6, 0);
        check = new FXCheckButton(row, u"Disabled", nullptr, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2);
        // Disabled, it does not take the press, which goes on to the row beneath. This gives the
        // tests a press whose window holds no grab.
        check->disable();
        push = new FXButton(&top, u"Push", nullptr, &target, 1, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        // Has no target, so selecting text in it sends nothing that a test would have to sort out.
        // The other field reports to the shared target with the id 3.
        source = new FXTextField(&top, 10, nullptr, 2, BORDER_SUNKEN, 0, 0, 0, 0, 2, 2, 1, 1);
        field = new FXTextField(&top, 10, &target, 3, BORDER_SUNKEN, 0, 0, 0, 0, 2, 2, 1, 1);
        client = new FXMDIClient(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0);
        child = new FXMDIChild(client, u"Child", nullptr, nullptr,
            FXMDIChild::MDI_TITLE | FXMDIChild::MDI_MAXIMIZE_BUTTON, 10, 10, 200, 80);
        top.create();
        top.show(PLACE_KEEP);
    }

    // The child is the most deeply nested window, so once it is visible the client and the top
    // window are too.
    bool settled() const { return IsWindowVisible(native(child)) && !top.isLayoutPending(); }

    // The field empty, the child at its size, the primary selection held.
    void reset()
    {
        field->setText(u"");
        if (child->isMaximized(true))
            child->handleMessage(nullptr, selector(MSG_COMMAND, FXMDIClient::CMD_MDI_RESTORE), nullptr);
        // Selecting all six letters makes this field the holder of the primary selection, which is
        // what a middle click on the other field would paste. Without it an empty field would
        // prove nothing.
        source->setText(u"picked");
        source->setAnchorPos(0);
        source->setCursorPos(6);
        source->extendSelection(6);
        pumpIdle();
        // Cleared last, after the queue has been emptied, because the changes made above may
        // themselves send messages.
        target.messages.clear();
        row->told.clear();
    }

    FXTopWindow top;
    RecordingTarget target { 0, false };
    PointerRow* row { nullptr };
    FXCheckButton* check { nullptr };
    FXButton* push { nullptr };
    FXTextField* source { nullptr };
    FXTextField* field { nullptr };
    FXMDIClient* client { nullptr };
    FXMDIChild* child { nullptr };
};

release_window& releasesOnScreen()
{
    // Made once and kept, as the menus' window is. Unlike there, the pointer is not moved; reset
    // only puts the contents back.
    static release_window* shown = nullptr;
    if (!shown) {
        shown = new release_window;
        EXPECT_TRUE(pumpUntil([] { return shown->settled(); }));
    }
    shown->reset();
    return *shown;
}

} // namespace

// A press that takes no grab, or a drag off a menu, let go where the system
// gives the release to no window of the program, then the pointer back onto
// what would act on a release: an entry of a menu posted by its key, the
// text field, the child's title, the push button, or nowhere. The release
// the toolkit makes up goes to the window that took the press, at no click
// of its own, before the motion that showed it, and not to a window that a
// modal loop refuses meanwhile: no entry runs, the field pastes nothing, the
// child keeps its size, the button sends nothing, and a menu dragged off
// closes. A button pressed again outside before the pointer came back ends
// the gesture all the same. Only the user's own input makes one up: a drag
// out of a pane with its capture keeps the menu until the button goes up,
// and a move that another thread sends or posts to a push button held down
// ends nothing. A real release whose press went to a window that took no
// grab makes the field paste nothing and the child's title no double click.
TEST(MenusOnScreen, AReleaseOverNoWindowOfTheProgramActsWhereThePressWent)
{
    screen_window& screen = onScreen();
    release_window& releases = releasesOnScreen();
    const auto at = [](POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
    // Returns words for xdotool and moves nothing yet. This lets a case join several moves and
    // button actions into one command, which reaches the program without a pause between them.
    const auto on = [&](const FXWindow* window, int32_t x, int32_t y) {
        return "mousemove --sync " + at(real_input::screenPoint(window, x, y));
    };
    const auto onMiddle = [&](const FXWindow* window) { return on(window, window->width() / 2, window->height() / 2); };
    // A point below the menus' window where no window of the program lies, so that neither a
    // motion nor a release there is told to one.
    const std::string bare = "mousemove --sync " + at(real_input::screenPoint(&screen.top, 200, screen.top.height() + 200));
    const auto xdo = [](const std::string& arguments) {
        real_input::xdotool(arguments);
        pumpIdle();
    };
    const auto postFileByKey = [&] {
        // The native focus has to be on the menus' window, or Alt+F would go to the window of the
        // other tests' clicks and nothing would be posted.
        real_input::focus(*application, &screen.top);
        real_input::chord({ VK_MENU, 'F' });
        ASSERT_TRUE(pumpUntil([&] { return screen.file->isPosted() && IsWindowVisible(native(&screen.pane)); }));
        pumpIdle();
    };
    // The program reads the pointer leaving with the button held, and hears
    // nothing of the release.
    const auto pressOut = [&](const std::string& place, const std::string& presses, const std::string& button) {
        // The presses go before the last button-down, so "click 1" turns it into the second press
        // of a double click.
        xdo(place + " " + presses + " mousedown " + button);
        // Counted before the pointer goes: the wait looks for one more leave than this, and an old
        // one from earlier in the test cannot satisfy it.
        const int leaves = releases.row->leaves;
        real_input::xdotool(bare);
        EXPECT_TRUE(pumpUntil([&] { return releases.row->leaves > leaves && !releases.top.isUnderCursor(); }))
            << "the leave is read";
        // Let go only after the leave has been read. Released sooner, the program might still see
        // the release as its own.
        xdo("mouseup " + button);
    };
    const auto pressOnTheCheckBoxOut = [&](const std::string& presses, const std::string& button) {
        pressOut(onMiddle(releases.check), presses, button);
    };
    // The bare part of the row, right of the check box, and another point
    // of it to come back to: a motion to the point of the last is dropped.
    const std::string onTheRow = on(releases.row, releases.row->width() - 10, releases.row->height() / 2);
    const std::string backOnTheRow = on(releases.row, releases.row->width() - 20, releases.row->height() / 2);
    const auto releasesToTheRow = [&] { return releases.row->releaseCounts(); };
    // The expected record: a single release with a click count of 1.
    const std::vector<uint32_t> oneClick { 1 };
    // The user holds the push button down while a move that is no input of
    // the user's reaches it: the press holds, and no command runs before the
    // real release.
    const LPARAM pushMiddle = MAKELPARAM(releases.push->width() / 2, releases.push->height() / 2);
    // Ends with the button still held, so a case that uses it has to let go in its second half.
    // The state is asserted first, as the rest has no meaning on a button that is not down.
    const auto holdThePush = [&](const std::function<void()>& move) {
        xdo(onMiddle(releases.push) + " mousedown 1");
        ASSERT_EQ(releases.push->state(), FXButton::STATE_DOWN);
        move();
        pumpIdle();
        EXPECT_EQ(releases.push->state(), FXButton::STATE_DOWN) << "the press holds";
        EXPECT_TRUE(releases.target.ofType(MSG_COMMAND).empty()) << "no command before the release";
    };
    const auto postToThePush = [&](WPARAM flags) {
        // The flags are copied into the returned function, because the parameter is gone by the
        // time it is called. The posted move claims with them that the button is up, or that it is
        // down.
        return [&, flags] { PostMessageA(native(releases.push), WM_MOUSEMOVE, flags, pushMiddle); };
    };
    const struct {
        const char* what;
        std::function<void()> gesture;
        std::function<void()> after;
        bool posted;
        size_t commands = 0;
    } cases[] = {
        { "the check box left, File posted by its key, onto Open", [&] { pressOnTheCheckBoxOut("", "1"); },
            [&] {
                postFileByKey();
                xdo(onMiddle(screen.open));
            },
            true },
        { "the check box left, File posted by its key, along a path onto Open", [&] { pressOnTheCheckBoxOut("", "1"); },
            [&] {
                // Three moves in place of one, so the pointer comes back through several motions.
                // The made-up release must come once and before the first of them, not at the
                // entry at the end.
                postFileByKey();
                xdo(on(&screen.top, 200, screen.top.height() + 100) + " " + on(&screen.top, 200, screen.top.height() - 5)
                    + " " + onMiddle(screen.open));
            },
            true },
        { "left then right in the pane, both let go outside, onto Save",
            [&] {
                postFileByKey();
                xdo(onMiddle(screen.open) + " mousedown 1");
                // A second button goes down while the first is held, and both go up outside. The
                // gesture is over only when neither is down.
                xdo("mousedown 3");
                xdo("mousemove " + at(real_input::screenPoint(&screen.top, 200, screen.top.height() + 200))
                    + " mouseup 1 mouseup 3");
            },
            [&] { xdo(onMiddle(screen.save)); }, false },
        { "the check box middle, onto the field", [&] { pressOnTheCheckBoxOut("", "2"); },
            [&] { xdo(onMiddle(releases.field)); }, false },
        { "the second press of a double click on the check box, onto the child's title",
            [&] { pressOnTheCheckBoxOut("click 1", "1"); },
            [&] { xdo(on(releases.child, 60, 12)); }, false },
        { "the check box left, onto the push button", [&] { pressOnTheCheckBoxOut("", "1"); },
            [&] { xdo(onMiddle(releases.push)); }, false },
        { "a drag from File onto Open flicked over the other window, going on over Save",
            [&] {
                screen.focusFile();
                xdo(onMiddle(screen.file) + " mousedown 1");
                xdo(onMiddle(screen.open));
                // The release over the other window and the return onto Save are one command, so
                // the program may find the pointer back on an entry without having seen it leave.
                // Save must not take that for a release on itself.
                real_input::xdotool("mousemove " + at(real_input::screenPoint(&releases.top, releases.top.width() / 2, releases.top.height() / 2))
                    + " mouseup 1 mousemove "
                    + at(real_input::screenPoint(screen.save, screen.save->width() / 2, screen.save->height() / 2)));
            },
            [&] { pumpIdle(); }, false },
        { "a drag from File let go over the bare screen, staying away",
            [&] {
                screen.focusFile();
                xdo(onMiddle(screen.file) + " mousedown 1");
                xdo(onMiddle(screen.open));
                xdo(bare + " mouseup 1");
            },
            [&] { pumpIdle(); }, false },
        { "a drag in the pane out of it and back onto Save, let go outside",
            [&] {
                postFileByKey();
                xdo(onMiddle(screen.open) + " mousedown 1");
                // The pane holds the capture here, so no window of the program is told that the
                // pointer left and counting the row's leaves would not work. The thread's queue
                // shows it instead.
                LeaveWatch watch;
                real_input::xdotool(bare);
                EXPECT_TRUE(pumpUntil([&] { return watch.tookLeave(); })) << "the leave is read";
                xdo(onMiddle(screen.save));
                EXPECT_TRUE(screen.file->isPosted()) << "the menu stays while the button is held";
            },
            [&] { xdo(bare + " mouseup 1"); }, false },
        { "the push button held while another thread sends it a move with no button flag, let go there",
            [&] {
                holdThePush([&] {
                    // A sent message is handled only when the receiving thread looks at its queue,
                    // and the sender waits until then. The loop has to be pumped while the other
                    // thread is blocked, hence the wait for done.
                    PeerThread sender;
                    sender.start([&] { SendMessageA(native(releases.push), WM_MOUSEMOVE, 0, pushMiddle); });
                    EXPECT_TRUE(pumpUntil([&] { return sender.done(); }));
                });
            },
            [&] { xdo("mouseup 1"); }, false, 1 },
        { "the push button held while a move with no button flag is posted to it, let go there",
            [&] { holdThePush(postToThePush(0)); }, [&] { xdo("mouseup 1"); }, false, 1 },
        { "the push button held while a move with its flag is posted to it, let go there",
            [&] { holdThePush(postToThePush(MK_LBUTTON)); }, [&] { xdo("mouseup 1"); }, false, 1 },
        { "the check box middle, dragged onto the field and let go there",
            [&] { xdo(onMiddle(releases.check) + " mousedown 2"); }, [&] { xdo(onMiddle(releases.field) + " mouseup 2"); },
            false },
        { "the second press of a double click on the check box, dragged onto the child's title and let go there",
            [&] { xdo(onMiddle(releases.check) + " click 1 mousedown 1"); },
            [&] { xdo(on(releases.child, 60, 12) + " mouseup 1"); }, false },
        { "the row pressed and let go outside, back onto the row",
            [&] {
                pressOut(onTheRow, "", "1");
                // Forgets the press and the motions on the way out, so that the first thing
                // recorded afterwards is what the return brings.
                releases.row->told.clear();
            },
            [&] {
                xdo(backOnTheRow);
                ASSERT_FALSE(releases.row->told.empty());
                // The order matters to a widget: a motion told first would still look like part of
                // a drag with the button down.
                EXPECT_EQ(releases.row->told.front().type, uint32_t(MSG_LEFTBUTTONRELEASE))
                    << "the release comes before the motion that shows it";
                EXPECT_EQ(releasesToTheRow(), oneClick);
            },
            false },
        { "the second press of a double click on the row, let go outside, back onto the row",
            [&] {
                pressOut(onTheRow, "click 1", "1");
                ASSERT_FALSE(releases.row->told.empty());
                // The ordinary first click is checked and then cleared, so that its release is not
                // mistaken for the made-up one.
                EXPECT_EQ(releases.row->releaseCounts(), oneClick) << "the first click's release";
                releases.row->told.clear();
            },
            [&] {
                xdo(backOnTheRow);
                EXPECT_EQ(releasesToTheRow(), oneClick) << "a click of its own, no double click";
            },
            false },
        { "the row pressed, let go outside and pressed again there, back onto the row and let go",
            [&] {
                pressOut(onTheRow, "", "1");
                // The button is down again when the pointer comes back, so the button's state
                // alone would suggest that the first press never ended. The release is still owed
                // to the row, and must come once.
                real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
                pumpIdle();
                releases.row->told.clear();
            },
            [&] {
                xdo(backOnTheRow);
                EXPECT_EQ(releasesToTheRow(), oneClick) << "the gesture ends where the pointer is seen";
                real_input::mouseButton(MOUSEEVENTF_LEFTUP);
                pumpIdle();
            },
            false },
        { "the row pressed, a modal loop begun for the menus' window, let go outside and onto that window",
            [&] {
                xdo(onTheRow + " mousedown 1");
                releases.row->told.clear();
                // The press came before the modal loop and its release falls inside it. The row
                // belongs to a window that the loop refuses, so even the release of its own press
                // is held back.
                EXPECT_TRUE(real_input::insideModalLoop(*application, &screen.top, [&] {
                    xdo(bare + " mouseup 1");
                    xdo(on(&screen.top, 10, 10));
                }));
                EXPECT_TRUE(releasesToTheRow().empty()) << "a row the loop refuses is told no release";
            },
            [&] { xdo(onTheRow); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with the pointer over no window, so nothing is under it from the case
        // before.
        xdo(bare);
        c.gesture();
        c.after();
        // The result is not needed, since the same condition is checked again below, after the
        // loop has settled. A menu that closes late would be caught there.
        pumpUntil([&] { return screen.file->isPosted() == c.posted; });
        pumpIdle();
        EXPECT_TRUE(screen.menuLog.empty()) << screen.menuLog.size();
        EXPECT_EQ(screen.file->isPosted(), c.posted);
        EXPECT_EQ(releases.field->text().length(), 0) << "the field pastes nothing";
        EXPECT_FALSE(releases.child->isMaximized(true));
        EXPECT_EQ(releases.target.ofType(MSG_COMMAND).size(), c.commands);
        screen.dismissAll();
        // Maximised child, pasted text and recorded messages are put back, so a failure in one
        // case does not spread to the next.
        releases.reset();
    }
}

TEST(MenusOnScreen, LooksOfEntriesPaneAndButtons)
{
    screen_window& screen = onScreen();
    screen.postFile();
    // Highlights Open without moving the pointer, which stays away so that no other entry lights
    // up.
    screen.open->handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr);
    pumpIdle();
    FXFont& font = *application->normalFont();
    {
        Pixels pane(&screen.pane);
        EXPECT_TRUE(pane.is(0, 0, hilite)) << "the pane's double raised border";
        EXPECT_TRUE(pane.is(screen.pane.width() - 1, screen.pane.height() - 1, border));
    }
    {
        FXMenuCaption& caption = *screen.caption;
        Pixels pixels(&caption);
        // The text's baseline: the line is centred in the entry and the font's ascent is added to
        // its top. The underline is drawn a pixel below it, at y + 1.
        const int32_t y = (caption.height() - font.getFontHeight()) / 2 + font.getFontAscent();
        // The text starts at 22. Ten pixels is a low floor that says only that a label is drawn in
        // this colour, without tying the test to a font's exact shapes.
        EXPECT_GT(pixels.countIn(22, 0, caption.width(), caption.height(), fore), 10);
        EXPECT_TRUE(pixels.is(22 + 1, y + 1, fore)) << "the caption's underline starts a pixel in";
        EXPECT_TRUE(pixels.is(22 + textWidth(u"C"), y + 1, fore));
        EXPECT_TRUE(pixels.is(22, y + 2, base));
    }
    {
        FXMenuCommand& open = *screen.open;
        Pixels pixels(&open);
        const int32_t y = (open.height() - font.getFontHeight()) / 2 + font.getFontAscent();
        EXPECT_TRUE(pixels.is(1, 1, selBack)) << "highlighted";
        EXPECT_GT(pixels.countIn(22, 0, open.width(), open.height(), selFore), 10);
        // With the highlight the whole label changes to the selected text colour, and no pixel of
        // the normal one may be left behind.
        EXPECT_EQ(pixels.countIn(0, 0, open.width(), open.height(), fore), 0);
        EXPECT_TRUE(pixels.is(23, y + 1, selFore)) << "the hot key's underline";
        EXPECT_TRUE(pixels.is(22 + textWidth(u"O") - 1, y + 1, selFore));
    }
    {
        FXMenuCommand& save = *screen.save;
        Pixels pixels(&save);
        // The tick is drawn in a square of 8 pixels centred in the height. The three points are
        // its left end, its lowest point and its right side; the fourth, above the left end, has
        // to be empty.
        const int32_t b = (save.height() - 8) / 2;
        EXPECT_TRUE(pixels.is(1, 1, base)) << "not highlighted";
        EXPECT_TRUE(pixels.is(6, b + 3, fore)) << "the tick";
        EXPECT_TRUE(pixels.is(8, b + 6, fore));
        EXPECT_TRUE(pixels.is(10, b + 3, fore));
        EXPECT_TRUE(pixels.is(6, b + 1, base));
    }
    {
        FXMenuCommand& disabled = *screen.disabled;
        Pixels pixels(&disabled);
        const int32_t w = disabled.width();
        const int32_t h = disabled.height();
        // A disabled label is drawn twice, in hilite and in shadow, so both colours have to be
        // present and the normal text colour absent.
        EXPECT_GT(pixels.countIn(22, 0, w, h, hilite), 10) << "etched";
        EXPECT_GT(pixels.countIn(22, 0, w, h, shadow), 10);
        EXPECT_EQ(pixels.countIn(0, 0, w, h, fore), 0);
    }
    {
        Pixels heavy(screen.heavy);
        Pixels plain(screen.plain);
        const int32_t w = screen.plain->width();
        const int32_t h = screen.plain->height();
        // Measured over the same area for the same word, a bolder face has to cover clearly more
        // pixels.
        EXPECT_GT(heavy.countIn(0, 0, w, h, fore), plain.countIn(0, 0, w, h, fore) + 10) << "bold";
    }
    {
        FXMenuButton& file = *screen.file;
        Pixels pixels(&file);
        EXPECT_TRUE(pixels.is(0, 0, shadow)) << "posted: pressed in";
        EXPECT_TRUE(pixels.is(file.width() - 1, file.height() - 1, hilite));
        // A posted button fills its face with the hilite colour as well as turning its edges
        // round, so the inside is checked and not only the border.
        EXPECT_TRUE(pixels.is(2, 2, hilite)) << "on the hilite colour";
    }
    screen.dismissAll();
    {
        Pixels pixels(screen.file);
        EXPECT_TRUE(pixels.is(0, 0, hilite)) << "down again: raised";
        EXPECT_TRUE(pixels.is(2, 2, base));
        Pixels flat(screen.flat);
        EXPECT_TRUE(flat.is(0, 0, base)) << "flat while the pointer is elsewhere";
    }
    // A flat button shows no edge until something happens to it; posted, it has to look pressed in
    // although it has no pane to show.
    screen.flat->handleMessage(nullptr, selector(MSG_COMMAND, CMD_POST), nullptr);
    pumpIdle();
    {
        Pixels flat(screen.flat);
        EXPECT_TRUE(flat.is(0, 0, shadow)) << "posted: pressed in";
    }
}

// Far into a label the hot key's letter still stands over its underline,
// and an accelerator's ink ends at the accelerator column.
TEST(MenusOnScreen, UnderlinesAndAcceleratorsStandWhereTheTextIsMeasured)
{
    screen_window& screen = onScreen();
    screen.postFile();
    const FXMenuCommand& entry = *screen.distant;
    const FXFont& font = *application->normalFont();
    const int32_t y = (entry.height() - font.getFontHeight()) / 2 + font.getFontAscent();
    // The letter's place is the entry's indent plus the width of everything before it. Small
    // errors in measuring add up over a long text, which is why the hot key stands near its end.
    const int32_t under = 22 + textWidth(u"Keep the rest of ");
    const int32_t letter = textWidth(u"i");
    const auto backAt = [](int32_t) { return base; };
    Pixels pixels(&entry);
    EXPECT_TRUE(pixels.is(under, y + 1, fore) && pixels.is(under + letter - 1, y + 1, fore)) << "the underline";
    // The pixels on both sides have to be clear, so the line is exactly as wide as the letter and
    // not merely long enough to cover it.
    EXPECT_FALSE(pixels.is(under - 1, y + 1, fore) || pixels.is(under + letter, y + 1, fore));
    // The area stops at the underline's row, so that only the letter itself is measured. It begins
    // a space's width earlier, to catch a letter drawn too far left.
    const WindowPixels::Ink hot = pixels.inkIn(under - textWidth(u" "), 0, under + letter, y + 1, backAt);
    EXPECT_NEAR(hot.first, under, 1) << "the letter over it";
    // The accelerator is set against the right side, 16 pixels in. The tolerance of one pixel
    // allows for the blank margin that a glyph may have.
    const int32_t column = entry.width() - 16;
    const WindowPixels::Ink accelerator
        = pixels.inkIn(column - textWidth(u"Ctrl+Shift+Q"), 0, entry.width(), entry.height(), backAt);
    EXPECT_NEAR(accelerator.end, column, 1);
    screen.dismissAll();
}

// The arrow's rows (or columns) of text colour, from the first to the last:
// which way the triangle points, and where it starts.
struct arrow_shape {
    std::vector<int32_t> rows;
    std::vector<int32_t> columns;
    int32_t left { -1 };
    int32_t top { -1 };
};

// Counts ink by row and by column and leaves the empty ones out, so the lists describe the
// triangle wherever it stands. The first that holds ink gives its top and left; both stay at -1
// when nothing is drawn. It works only for buttons without text, whose letters would be counted as
// well.
arrow_shape arrowOf(const FXWindow* button)
{
    Pixels pixels(button);
    arrow_shape shape;
    for (int32_t y = 0; y < button->height(); ++y) {
        const int32_t count = pixels.countIn(0, y, button->width(), y + 1, fore);
        if (count) {
            shape.rows.push_back(count);
            if (shape.top < 0)
                shape.top = y;
        }
    }
    for (int32_t x = 0; x < button->width(); ++x) {
        const int32_t count = pixels.countIn(x, 0, x + 1, button->height(), fore);
        if (count) {
            shape.columns.push_back(count);
            if (shape.left < 0)
                shape.left = x;
        }
    }
    return shape;
}

TEST(MenusOnScreen, ArrowsPointWhereThePopupOpensAndMoveWhenPosted)
{
    screen_window& screen = onScreen();
    const arrow_shape down = arrowOf(screen.down);
    // The first and last rows are read next, which an empty list would not allow, so a missing
    // arrow has to stop the test here.
    ASSERT_FALSE(down.rows.empty());
    EXPECT_GT(down.rows.front(), down.rows.back()) << "down: widest at the top";
    const arrow_shape up = arrowOf(screen.up);
    ASSERT_FALSE(up.rows.empty());
    EXPECT_LT(up.rows.front(), up.rows.back()) << "up: widest at the bottom";
    const arrow_shape right = arrowOf(screen.right);
    ASSERT_FALSE(right.columns.empty());
    EXPECT_GT(right.columns.front(), right.columns.back()) << "right: tallest at the left";
    // An arrow on its side is taller than it is wide, 11 against 5, which tells it from one that
    // points up or down.
    EXPECT_GT(right.rows.size(), right.columns.size());

    screen.down->handleMessage(nullptr, selector(MSG_COMMAND, CMD_POST), nullptr);
    pumpIdle();
    const arrow_shape posted = arrowOf(screen.down);
    // Compared with the place measured before, so the test holds for any position of the arrow in
    // the button; it asks only for the shift by one pixel that goes with the pressed look.
    EXPECT_EQ(posted.left, down.left + 1) << "posted: one pixel right and down";
    EXPECT_EQ(posted.top, down.top + 1);
    // Losing the focus takes the posted button down again, which leaves the shared window at rest.
    screen.down->killFocus();
}

TEST(MenusOnScreen, APopupOfItsOwnHoldsThePointerUntilAPressElsewhere)
{
    screen_window& screen = onScreen();
    FXPopup popup(&screen.top, BORDER_LINE, 0, 0, 0, 0);
    new Block(&popup, 80, 40);
    popup.create();
    real_input::moveInto(&screen.top, 400, 280);
    // A place in the top window away from the slider, turned into screen coordinates, because a
    // popup is posted relative to the screen.
    POINT corner { 250, 10 };
    ClientToScreen(native(&screen.top), &corner);
    // With no owner the popup is its own grab owner, and with a size of 0 it takes its preferred
    // one: 80 by 40 plus a line on each side, 82 by 42.
    popup.popup(nullptr, corner.x, corner.y, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(native(&popup)); }));
    pumpIdle();
    EXPECT_EQ(GetCapture(), native(&popup));
    EXPECT_EQ(popup.width(), 82);
    {
        Pixels pixels(&popup);
        EXPECT_TRUE(pixels.is(0, 0, border)) << "the line border";
        EXPECT_TRUE(pixels.is(81, 41, border));
        EXPECT_TRUE(pixels.is(40, 1, base));
    }
    // The press on the slider has to close the popup and go no further, so the slider's value is
    // compared with the one before.
    const int32_t value = screen.slider->value();
    pointAtMiddle(screen.slider);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !popup.isShown(); }));
    pumpIdle();
    EXPECT_FALSE(IsWindowVisible(native(&popup)));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture went before the popup hid";
    EXPECT_EQ(screen.slider->value(), value);
}
