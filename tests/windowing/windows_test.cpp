// Real windows on the harness's screen: creation, geometry, painting and
// commands of FXWindow, and the window procedure's translation of real input.
#include "foundation/FXAccelTable.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/peer_thread.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_application.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXCursor.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXRootWindow.h"
#include "windowing/layer_keyboard.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <functional>
#include <memory>
#include <string>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace real_input;

// Null until the environment registered below has set the application up. The tests use it without
// a check, so no window may be made during static initialisation. One application serves every
// test here, which is why tests that change its state put it back.
FXApp* application = nullptr;

// The initialiser runs before main and exists only for its effect: googletest takes ownership of
// the environment and runs its set-up before the first test. Nothing reads the variable itself.
[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"windows_test"));

// A composite that counts its layouts; a popup and a shell of other kinds.
// It also counts the MSG_CREATE and MSG_CLOSE it is sent, keeps the
// rectangle of the last MSG_PAINT, and counts the frame paints it leaves to
// the default procedure.
class TestWindow : public FXComposite {
public:
    using FXComposite::FXComposite;
    void layout() override
    {
        // Counted on entry, before the base class does the work, so that a test can measure how
        // many layouts a single call caused by taking the difference.
        ++layouts;
        FXComposite::layout();
    }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // The counters look at the type half of the selector only, so any id counts. They run
        // ahead of the base class, which means a message is counted even if nothing below handles
        // it.
        if (fxselectortype(selector) == MSG_CREATE)
            ++creates;
        if (fxselectortype(selector) == MSG_CLOSE)
            ++closes;
        // The data of a paint must be an event record. Its rectangle is copied because the record
        // is only borrowed for the duration of the call.
        if (fxselectortype(selector) == MSG_PAINT)
            painted = static_cast<const FXEventRecord*>(data)->rectangle;
        return FXComposite::handleMessage(sender, selector, data);
    }
    intptr_t defaultWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // A frame paint that the toolkit answers itself does not get here, so a count of zero is a
        // meaningful result and not just an absence of painting.
        if (message == WM_NCPAINT)
            ++defaultFramePaints;
        return FXComposite::defaultWindowProc(window, message, wParam, lParam);
    }
    int layouts { 0 };
    int creates { 0 };
    int closes { 0 };
    decltype(FXEventRecord::rectangle) painted {};
    int defaultFramePaints { 0 };
};

class TestPopup : public TestWindow {
public:
    using TestWindow::TestWindow;
    bool isPopup() const override { return true; }
};

// A shell shown at a place of its own, and laid out by the walk.
std::unique_ptr<TestWindow> makeShell(int32_t x = 100, int32_t y = 100, int32_t width = 200, int32_t height = 150)
{
    // The native window exists on return but is still hidden: show only notes the wish, and the
    // window appears once the loop has walked the pending layout. Tests that need it on screen
    // pump first. The caller owns the shell.
    auto shell = std::make_unique<TestWindow>(application, nullptr, 0, x, y, width, height);
    shell->enable();
    shell->create();
    shell->show();
    return shell;
}

TestWindow* makeChild(FXWindow* parent, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The parent must already have its native window, or create reports an error and leaves the
    // child without a handle. The returned pointer is not an owner in its own right: the child
    // stands in its parent's list, and deleting it takes it out again.
    auto* child = new TestWindow(parent, 0, x, y, width, height);
    child->enable();
    child->create();
    child->show();
    // As a handled event would, ask for the walk that lays it out.
    application->scheduleRefresh();
    return child;
}

using Windows = CapturedReports;

TEST_F(Windows, CreationByKind)
{
    struct kind {
        const char* name;
        std::function<TestWindow*(FXWindow*)> make;
        DWORD style;
        DWORD extendedStyle;
        // True for the top-level kinds. It selects how the owner is looked up and whether the
        // window must carry the application's property.
        bool aware;
    };
    auto shell = makeShell();
    const std::vector<kind> kinds = {
        { "child", [](FXWindow* parent) { return new TestWindow(parent, 0, 1, 2, 30, 20); },
            WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, false },
        { "shell", [](FXWindow* owner) { return new TestWindow(application, owner, 0, 10, 10, 30, 20); },
            0x80C00000, 0x81, true },
        { "popup", [](FXWindow* owner) { return new TestPopup(application, owner, 0, 10, 10, 30, 20); },
            0x80000000, 0x80, true },
    };
    for (const kind& k : kinds) {
        // Each window ends with its turn of the loop, before the shell it names as parent or
        // owner, so the kinds do not influence one another.
        std::unique_ptr<TestWindow> window(k.make(shell.get()));
        window->create();
        HWND handle = native(window.get());
        ASSERT_TRUE(handle) << k.name;
        // The system adds sibling clipping to every top-level window itself.
        const DWORD added = k.aware ? WS_CLIPSIBLINGS : 0;
        // Visibility depends on timing and is left out of the comparison. Sibling clipping is left
        // out only for top-level windows: for the child it is one of the styles the toolkit itself
        // must ask for, so there it is compared.
        EXPECT_EQ(DWORD(GetWindowLongA(handle, GWL_STYLE)) & ~(WS_VISIBLE | added), k.style) << k.name;
        EXPECT_EQ(DWORD(GetWindowLongA(handle, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE, k.extendedStyle) << k.name;
        // GetParent returns an owner only for windows of popup style, and the parent for child
        // windows. Asking for GW_OWNER gives the owner of a top-level window whatever its style,
        // so the check does not lean on the style tested above.
        HWND parent = k.aware ? GetWindow(handle, GW_OWNER) : GetParent(handle);
        EXPECT_EQ(parent, native(shell.get())) << k.name;
        // The property is filed under an atom, which MAKEINTATOM passes in place of a name.
        // GetPropA answers null for a missing property, so the child's expected 0 means it has
        // none.
        EXPECT_EQ(uintptr_t(GetPropA(handle, MAKEINTATOM(application->awareAtom()))), k.aware ? 4u : 0u) << k.name;
        EXPECT_EQ(application->findWindowFromHandle(handle), window.get()) << k.name;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Windows, CreationReports)
{
    auto shell = std::make_unique<TestWindow>(application, nullptr, 0, 0, 0, 10, 10);
    // The shell was never created, so it has no native window to serve as parent. The refusal must
    // leave the child without a handle as well as reporting.
    auto* child = new TestWindow(shell.get(), 0, 0, 0, 10, 10);
    child->create();
    EXPECT_FALSE(child->handle());

    auto owned = std::make_unique<TestWindow>(application, shell.get(), 0, 0, 0, 10, 10);
    owned->create();
    EXPECT_FALSE(owned->handle());

    auto invisible = std::make_unique<TestWindow>(application, nullptr, 0, 0, 0, 10, 10);
    invisible->setVisual(nullptr);
    invisible->create();

    // Gives the system a class name that nobody registered, so the failure comes from the system
    // call itself and its error code ends up in the report. The earlier three cases are refused
    // before that call.
    class Unclassed : public TestWindow {
    public:
        using TestWindow::TestWindow;
        const char* getWindowClassName() const override { return "no such class"; }
    };
    Unclassed unclassed(application, nullptr, 0, 0, 0, 10, 10);
    unclassed.create();
    EXPECT_FALSE(unclassed.handle());

    const std::vector<std::u16string> expected = {
        u"FXComposite::create: trying to create window before creating parent window.\n",
        u"FXComposite::create: trying to create window before creating owner window.\n",
        u"FXComposite::create: trying to create window without a visual.\n",
        u"FXComposite::create: unable to create window. Code=1411\n",
    };
    // Compares the whole list, so order and number count: each failing create adds exactly one
    // line. The reports name FXComposite although the objects are of a subclass defined here.
    EXPECT_EQ(reports, expected);
}

TEST_F(Windows, PendingLayoutKeepsTheWindowHidden)
{
    auto shell = makeShell();
    // makeShell has already called show, yet the window stays hidden. Showing it before its first
    // layout would put an unarranged window on the screen.
    EXPECT_FALSE(IsWindowVisible(native(shell.get())));
    EXPECT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(shell.get())) != 0; }));
    // Exactly one layout: the walk must clear the pending mark as it lays out, otherwise each
    // later walk would repeat the work.
    EXPECT_EQ(shell->layouts, 1);
    EXPECT_FALSE(shell->isLayoutPending());

    // Hidden behind the toolkit's back, it comes back with the next walk.
    ShowWindow(native(shell.get()), SW_HIDE);
    application->scheduleRefresh();
    EXPECT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(shell.get())) != 0; }));

    // A window shown while its layout is pending waits for the walk too.
    TestWindow* child = makeChild(shell.get(), 5, 5, 20, 20);
    EXPECT_FALSE(IsWindowVisible(native(child)));
    EXPECT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
}

TEST_F(Windows, GeometryLaysOutWhenItMust)
{
    auto shell = makeShell();
    // Uses up the layout that creation left pending. Without this the first step, which expects
    // none, would find one waiting.
    pumpIdle(*application);
    struct step {
        const char* name;
        std::function<void(FXWindow&)> change;
        bool pending;
        int layouts;
        int32_t x, y, width, height;
    };
    // The steps share one shell, so each starts from the geometry the previous one left and their
    // order matters. Sizes are raised to at least 1 before they are compared with the present
    // ones: resize(-5, -7) turns 100 x 90 into 1 x 1 and lays out, while resize(-1, 0) asks for
    // the same 1 x 1 and does nothing. A pure move lays out only when a layout was already
    // pending.
    const std::vector<step> steps = {
        { "same size", [](FXWindow& w) { w.resize(200, 150); }, false, 0, 100, 100, 200, 150 },
        { "same size, pending", [](FXWindow& w) { w.resize(200, 150); }, true, 1, 100, 100, 200, 150 },
        { "new size", [](FXWindow& w) { w.resize(210, 160); }, false, 1, 100, 100, 210, 160 },
        { "width", [](FXWindow& w) { w.setWidth(220); }, false, 1, 100, 100, 220, 160 },
        { "pure move", [](FXWindow& w) { w.position(50, 60, 220, 160); }, false, 0, 50, 60, 220, 160 },
        { "move, pending", [](FXWindow& w) { w.move(50, 60); }, true, 1, 50, 60, 220, 160 },
        { "move and size", [](FXWindow& w) { w.position(40, 30, 100, 90); }, false, 1, 40, 30, 100, 90 },
        { "negative", [](FXWindow& w) { w.resize(-5, -7); }, false, 1, 40, 30, 1, 1 },
        { "negative again", [](FXWindow& w) { w.resize(-1, 0); }, false, 0, 40, 30, 1, 1 },
        { "negative position", [](FXWindow& w) { w.position(0, 0, -3, 20); }, false, 1, 0, 0, 1, 20 },
        { "position below 1 again", [](FXWindow& w) { w.position(0, 0, 0, 20); }, false, 0, 0, 0, 1, 20 },
        { "position with a height below 1", [](FXWindow& w) { w.position(0, 0, 1, -4); }, false, 1, 0, 0, 1, 1 },
        { "position with a height below 1 again", [](FXWindow& w) { w.position(0, 0, 1, 0); }, false, 0, 0, 0, 1, 1 },
    };
    for (const step& s : steps) {
        if (s.pending)
            shell->requestLayout();
        // Read after the request and compared right after the change, with no pumping in between,
        // so the difference holds only the layouts the call itself performed and none from a later
        // walk.
        const int before = shell->layouts;
        s.change(*shell);
        EXPECT_EQ(shell->layouts - before, s.layouts) << s.name;
        EXPECT_EQ(shell->x(), s.x) << s.name;
        EXPECT_EQ(shell->y(), s.y) << s.name;
        EXPECT_EQ(shell->width(), s.width) << s.name;
        EXPECT_EQ(shell->height(), s.height) << s.name;
    }
}

TEST_F(Windows, UpdateClipsToTheWindow)
{
    auto shell = makeShell(100, 100, 200, 150);
    TestWindow* child = makeChild(shell.get(), 10, 10, 100, 80);
    pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; });
    pumpIdle(*application);
    struct area {
        const char* name;
        int32_t x, y, width, height;
        RECT expected;
    };
    // The child is 100 x 80 and the expected rectangles are edges, not sizes. "Across" covers x 90
    // to 130 and y -5 to 15, which the window cuts to 90 to 100 and 0 to 15. An area wholly
    // outside must leave the update region empty rather than invalidate a border strip.
    const std::vector<area> areas = {
        { "outside", 150, 10, 20, 20, { 0, 0, 0, 0 } },
        { "above", 10, -30, 20, 20, { 0, 0, 0, 0 } },
        { "across", 90, -5, 40, 20, { 90, 0, 100, 15 } },
        { "inside", 10, 20, 30, 40, { 10, 20, 40, 60 } },
    };
    for (const area& a : areas) {
        // Empties the update region first, because regions accumulate. The result is read before
        // the loop runs again, since a paint would validate the window and wipe it out.
        ValidateRect(native(child), nullptr);
        child->update(a.x, a.y, a.width, a.height);
        RECT invalid {};
        GetUpdateRect(native(child), &invalid, FALSE);
        EXPECT_TRUE(EqualRect(&invalid, &a.expected)) << a.name << ": " << invalid.left << "," << invalid.top
                                                      << "," << invalid.right << "," << invalid.bottom;
    }
}

TEST_F(Windows, Commands)
{
    auto shell = makeShell();
    TestWindow* child = makeChild(shell.get(), 0, 0, 10, 10);
    pumpIdle(*application);
    struct command {
        const char* name;
        uint32_t id;
        bool shown, enabled, pending;
    };
    // A sequence on one child: each row gives the state after its command, built on the row
    // before, and the toggles depend on that. The pending column is about the parent, whose
    // arrangement changes when a child appears or disappears but not when it is enabled, raised,
    // lowered or repainted.
    const std::vector<command> commands = {
        { "hide", CMD_HIDE, false, true, true },
        { "show", CMD_SHOW, true, true, true },
        { "toggle off", CMD_TOGGLESHOWN, false, true, true },
        { "toggle on", CMD_TOGGLESHOWN, true, true, true },
        { "disable", CMD_DISABLE, true, false, false },
        { "enable", CMD_ENABLE, true, true, false },
        { "raise", CMD_RAISE, true, true, false },
        { "lower", CMD_LOWER, true, true, false },
        { "update", CMD_UPDATE, true, true, false },
    };
    for (const command& c : commands) {
        // Lets the walk settle the layout the previous command asked for, so that a pending mark
        // on the shell can only come from the command about to run.
        application->scheduleRefresh();
        pumpIdle(*application);
        EXPECT_EQ(child->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, c.id), nullptr), 1) << c.name;
        EXPECT_EQ(child->isShown(), c.shown) << c.name;
        EXPECT_EQ(child->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(shell->isLayoutPending(), c.pending) << c.name;
    }

    // Stands in for a button or menu entry that asks whether its command applies. The window
    // answers by sending messages back to the asker: three for the toggle, the last carrying the
    // shown state, and two for the deletion.
    RecordingTarget asker(1, false);
    child->handleMessage(&asker, fxmakeselector(MSG_UPDATE, CMD_TOGGLESHOWN), nullptr);
    child->handleMessage(&asker, fxmakeselector(MSG_UPDATE, CMD_DELETE), nullptr);
    const std::vector<FXSelector> answers = { fxmakeselector(MSG_COMMAND, CMD_ENABLE),
        fxmakeselector(MSG_COMMAND, CMD_SHOW), fxmakeselector(MSG_COMMAND, CMD_SETVALUE),
        fxmakeselector(MSG_COMMAND, CMD_ENABLE), fxmakeselector(MSG_COMMAND, CMD_SHOW) };
    ASSERT_EQ(asker.messages.size(), answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(asker.messages[i].selector, answers[i]);
        EXPECT_EQ(asker.messages[i].sender, child);
    }
    // The value travels in the pointer itself and is not an address. It is 1 because the command
    // sequence above left the child shown.
    EXPECT_EQ(asker.messages[2].data, reinterpret_cast<void*>(1));

    // Deletes the child, so its pointer must not be used afterwards; this has to stay the last
    // step. The shell's child list is checked instead.
    EXPECT_EQ(child->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_DELETE), nullptr), 1);
    EXPECT_EQ(shell->firstChild(), nullptr);
}

TEST_F(Windows, ForwardingAndItsGating)
{
    auto shell = makeShell();
    // A plain window: a composite takes keys through its focus chain first.
    auto* child = new FXWindow(shell.get(), 0, 0, 0, 10, 10);
    child->enable();
    child->create();
    RecordingTarget target(7);
    child->setTarget(&target);
    // Forwarded messages keep their type but carry this id in place of the one received, which
    // lets the search below pick them out from others the target gets.
    child->setMessageId(42);
    struct row {
        uint32_t type;
        int answer;          // the window's answer to a target that says 7
        bool needsEnabled;   // forwarded only while enabled
        int silentAnswer;    // the answer when the target says 0
    };
    // A target's nonzero answer is not passed on as it is: 7 comes back as 1. For the notices that
    // a selection, clipboard or grab was lost or gained, the window answers 1 even when the target
    // says 0, because it has handled the notice itself.
    const std::vector<row> rows = {
        { MSG_CONFIGURE, 1, false, 0 }, { MSG_MOUSEWHEEL, 1, true, 0 }, { MSG_MAP, 1, false, 0 },
        { MSG_UNMAP, 1, false, 0 }, { MSG_DRAGGED, 1, false, 0 }, { MSG_SELECTION_LOST, 1, false, 1 },
        { MSG_SELECTION_GAINED, 1, false, 1 }, { MSG_SELECTION_REQUEST, 1, false, 0 },
        { MSG_CLIPBOARD_LOST, 1, false, 1 }, { MSG_CLIPBOARD_GAINED, 1, false, 1 },
        { MSG_CLIPBOARD_REQUEST, 1, false, 0 }, { MSG_UNGRABBED, 1, false, 1 }, { MSG_KEYPRESS, 1, true, 0 },
        { MSG_KEYRELEASE, 1, true, 0 }, { MSG_DND_ENTER, 1, false, 0 }, { MSG_DND_LEAVE, 1, false, 0 },
        { MSG_DND_DROP, 1, false, 0 }, { MSG_DND_MOTION, 1, false, 0 }, { MSG_DND_REQUEST, 1, false, 0 },
        { MSG_BEGINDRAG, 1, false, 0 }, { MSG_ENDDRAG, 1, false, 0 }, { MSG_LEFTBUTTONPRESS, 1, true, 0 },
        { MSG_MIDDLEBUTTONRELEASE, 1, true, 0 }, { MSG_RIGHTBUTTONPRESS, 1, true, 0 },
        { MSG_MOTION, 0, false, 0 },
    };
    FXEventRecord event;
    for (const row& r : rows) {
        for (bool enabled : { true, false }) {
            enabled ? child->enable() : child->disable();
            for (int said : { 7, 0 }) {
                target.messages.clear();
                target.setAnswer(said);
                int answer = child->handleMessage(application, fxmakeselector(r.type, 0), &event);
                // For a disabled window a key press is withheld and answers 0, while a lost
                // selection is still forwarded. Motion is not forwarded in either state, so its
                // answer is 0 and the search must come up empty.
                bool forwarded = r.type != MSG_MOTION && (enabled || !r.needsEnabled);
                int expected = forwarded ? (said ? r.answer : r.silentAnswer) : 0;
                EXPECT_EQ(answer, expected) << r.type << (enabled ? " enabled" : " disabled") << " said " << said;
                // A press may also tell the target of the grab it starts: look
                // for the forwarded message itself.
                auto sent = std::find_if(target.messages.begin(), target.messages.end(),
                    [&](const auto& m) { return m.selector == fxmakeselector(r.type, 42); });
                ASSERT_EQ(sent != target.messages.end(), forwarded) << r.type;
                if (forwarded) {
                    // The application was the sender on the way in; the target must see the window
                    // instead. The event record is passed on by address, not copied.
                    EXPECT_EQ(sent->sender, child) << r.type;
                    EXPECT_EQ(sent->data, &event) << r.type;
                }
            }
        }
        // The press rows take the pointer capture, and no real release follows. Both the system's
        // capture and the toolkit's own note of it are cleared, so the next type starts without a
        // grab.
        ReleaseCapture();
        application->setGrabWindow(nullptr);
    }
}

TEST_F(Windows, ReparentingMovesTheNativeWindow)
{
    auto shell = makeShell();
    TestWindow* left = makeChild(shell.get(), 0, 0, 50, 50);
    TestWindow* right = makeChild(shell.get(), 60, 0, 50, 50);
    TestWindow* child = makeChild(left, 0, 0, 10, 10);
    // Settles all layouts first, so that the marks checked below can only come from the
    // reparenting.
    pumpIdle(*application);
    const uint32_t key = child->key();
    child->reparent(left);
    EXPECT_FALSE(shell->isLayoutPending()) << "the same parent asks for nothing";
    // The move reaches the native parent, the child lists and the owner together. The child joins
    // the end of the new parent's list and keeps its key. The old parent is laid out again because
    // of the gap, and the child because its surroundings changed.
    child->reparent(right);
    EXPECT_EQ(GetParent(native(child)), native(right));
    EXPECT_EQ(right->lastChild(), child);
    EXPECT_EQ(left->firstChild(), nullptr);
    EXPECT_EQ(child->owner(), right);
    EXPECT_EQ(child->key(), key);
    EXPECT_TRUE(left->isLayoutPending());
    EXPECT_TRUE(child->isLayoutPending());

    // Left uncreated on purpose. It serves twice: as a new parent without a native window, and as
    // the window to move while it has none itself.
    FXWindow* loose = new TestWindow(shell.get(), 0, 0, 0, 5, 5);
    child->reparent(nullptr);
    child->reparent(application->rootWindow());
    // A window counts as lying inside itself, so this is refused with the same report as a move
    // under one of its own descendants. Accepting it would make the tree a loop.
    child->reparent(child);
    child->reparent(loose);
    loose->reparent(right);
    const std::vector<std::u16string> expected = {
        u"FXComposite::reparent: NULL parent specified.\n",
        u"FXComposite::reparent: cannot reparent toplevel window.\n",
        u"FXComposite::reparent: new parent is child of window.\n",
        u"FXComposite::reparent: new parent not created yet.\n",
        u"FXComposite::reparent: window not created yet.\n",
    };
    EXPECT_EQ(reports, expected);
}

// The colour of a pixel of the window, as the screen shows it.
FXColor pixelOf(const FXWindow* window, int32_t x, int32_t y)
{
    HDC dc = GetDC(native(window));
    // GetPixel answers all ones for a point that is clipped away, and the mask turns that into
    // white. White is therefore a poor colour to expect in these tests.
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(native(window), dc);
    return colour & 0xFFFFFF;
}

FXColor rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    // Red goes in the lowest byte, as in a COLORREF, so pixels can be compared directly: (200, 30,
    // 40) becomes 0x281EC8. The top byte stays zero, and callers add 0xFF000000 when they hand the
    // colour to the toolkit.
    return red | green << 8 | blue << 16;
}

TEST_F(Windows, PaintFillsWithTheBackColour)
{
    auto shell = makeShell(50, 50, 120, 80);
    TestWindow* left = makeChild(shell.get(), 10, 10, 40, 40);
    TestWindow* right = makeChild(shell.get(), 60, 10, 40, 40);
    shell->setBackColor(rgb(200, 30, 40) | 0xFF000000);
    left->setBackColor(rgb(20, 180, 60) | 0xFF000000);
    right->setBackColor(rgb(10, 20, 220) | 0xFF000000);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(right)) != 0; }));
    pumpIdle(*application);
    // The points sit close to the edges on purpose. With 40 x 40 children, (100, 50) is the first
    // shell pixel past the right child's lower corner, while (0, 39) and (39, 0) are the last
    // pixels of a child along one axis.
    EXPECT_EQ(pixelOf(shell.get(), 5, 5), rgb(200, 30, 40));
    EXPECT_EQ(pixelOf(shell.get(), 100, 50), rgb(200, 30, 40));
    EXPECT_EQ(pixelOf(left, 20, 20), rgb(20, 180, 60));
    EXPECT_EQ(pixelOf(right, 0, 39), rgb(10, 20, 220));

    // No update is requested: changing the colour of a window already on screen must bring about
    // its own repaint, and must leave the shell's colour alone.
    left->setBackColor(rgb(250, 250, 0) | 0xFF000000);
    pumpIdle(*application);
    EXPECT_EQ(pixelOf(left, 39, 0), rgb(250, 250, 0));
    EXPECT_EQ(pixelOf(shell.get(), 5, 5), rgb(200, 30, 40));
}

TEST_F(Windows, ClippingChildrenLastsUntilTheEnd)
{
    auto shell = makeShell(50, 50, 120, 80);
    TestWindow* child = makeChild(shell.get(), 10, 10, 40, 40);
    child->setBackColor(rgb(20, 180, 60) | 0xFF000000);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
    pumpIdle(*application);
    {
        // Lives in a block of its own because its destruction is part of what is tested: that is
        // what gives the shell its child clipping back.
        FXDCWindow dc(shell.get());
        dc.setForeground(rgb(0, 0, 255) | 0xFF000000);
        dc.fillRectangle(0, 0, 120, 80);
        EXPECT_EQ(pixelOf(child, 20, 20), rgb(20, 180, 60)) << "the child is clipped away";
        // Child clipping is a style of the native window, not a setting of the drawing context, so
        // switching it off changes the window for as long as this object lives.
        dc.clipChildren(false);
        EXPECT_EQ(DWORD(GetWindowLongA(native(shell.get()), GWL_STYLE)) & WS_CLIPCHILDREN, 0u);
        dc.fillRectangle(0, 0, 120, 80);
        EXPECT_EQ(pixelOf(child, 20, 20), rgb(0, 0, 255)) << "the fill covers the child";
    }
    EXPECT_NE(DWORD(GetWindowLongA(native(shell.get()), GWL_STYLE)) & WS_CLIPCHILDREN, 0u);
}

// ---- The window procedure's rows -------------------------------------------

TEST_F(Windows, PaintGetsTheBoundsOfTheUpdateRegion)
{
    auto shell = makeShell(50, 50, 120, 80);
    TestWindow* child = makeChild(shell.get(), 10, 10, 60, 50);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
    pumpIdle(*application);

    // Two rectangles that do not touch, given to one update region. The paint must carry the box
    // around both: 4 to 41 gives the width 37, and 6 to 45 gives the height 39.
    const RECT first { 4, 6, 10, 9 };
    const RECT second { 30, 20, 41, 45 };
    InvalidateRect(native(child), &first, FALSE);
    InvalidateRect(native(child), &second, FALSE);
    child->painted = {};
    // Sends WM_PAINT straight to the window procedure without going through the queue, so the
    // recorded rectangle is ready on the next line. It was cleared just before so that the first
    // painting cannot pass for this one.
    UpdateWindow(native(child));
    EXPECT_EQ(child->painted.x, 4);
    EXPECT_EQ(child->painted.y, 6);
    EXPECT_EQ(child->painted.width, 37);
    EXPECT_EQ(child->painted.height, 39);
    RECT left {};
    EXPECT_FALSE(GetUpdateRect(native(child), &left, FALSE)) << "the paint validated the window";
}

// The frame of a window that has one is the default procedure's to paint;
// a plain child window has none and answers the message itself.
TEST_F(Windows, FramePaintsGoToTheDefaultProcedureOnlyWithAFrame)
{
    struct Case {
        const char* what;
        LONG addedStyle;
        LONG addedExtendedStyle;
        bool child;
        bool toDefault;
    };
    const Case cases[] = {
        { "plain child", 0, 0, true, false },
        { "child with a border", WS_BORDER, 0, true, true },
        { "child with a scroll bar", WS_VSCROLL, 0, true, true },
        { "child with a sunken edge", 0, WS_EX_CLIENTEDGE, true, true },
        { "shell", 0, 0, false, true },
    };
    auto shell = makeShell(50, 50, 120, 80);
    for (const Case& c : cases) {
        TestWindow* window = c.child ? makeChild(shell.get(), 10, 10, 40, 40) : shell.get();
        HWND handle = native(window);
        // Styles are added after creation, so the decision has to be made from the native window's
        // present style at each frame paint, not from what the toolkit asked for when it made the
        // window.
        SetWindowLongA(handle, GWL_STYLE, GetWindowLongA(handle, GWL_STYLE) | c.addedStyle);
        SetWindowLongA(handle, GWL_EXSTYLE, GetWindowLongA(handle, GWL_EXSTYLE) | c.addedExtendedStyle);
        // Reset after the style changes and the creation, which may bring frame paints of their
        // own.
        window->defaultFramePaints = 0;
        // A wParam of 1 stands for the whole frame. The answer is 0 on both paths, so only the
        // counter tells who did the painting.
        EXPECT_EQ(SendMessageA(handle, WM_NCPAINT, 1, 0), 0) << c.what;
        EXPECT_EQ(window->defaultFramePaints, c.toDefault ? 1 : 0) << c.what;
        // Only the child made for this case is deleted; in the last row the window is the shell,
        // which its unique_ptr owns.
        if (c.child)
            delete window;
    }
}

// A window moved for real tells its client area's place on the screen, the
// parent of every top-level window: also an owned shell or popup, whose
// owner lies elsewhere (the system answers the owner as the parent of an
// owned popup-style window).
TEST_F(Windows, ConfigureAtNegativePositions)
{
    // Placed far from the windows under test, so a position worked out relative to the owner would
    // differ plainly from one on the screen.
    auto owner = makeShell(500, 400, 100, 80);
    struct kind {
        const char* name;
        std::function<std::unique_ptr<TestWindow>(FXWindow*)> make;
    };
    const kind kinds[] = {
        { "a shell of its own", [](FXWindow*) { return makeShell(); } },
        { "an owned shell", [](FXWindow* owner) {
            auto shell = std::make_unique<TestWindow>(application, owner, 0, 100, 100, 200, 150);
            shell->create();
            return shell;
        } },
        { "an owned popup", [](FXWindow* owner) -> std::unique_ptr<TestWindow> {
            auto popup = std::make_unique<TestPopup>(application, owner, 0, 100, 100, 200, 150);
            popup->create();
            return popup;
        } },
    };
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.name);
        RecordingTarget target(1);
        auto window = k.make(owner.get());
        // Set only once the window is made, so the configures of its creation are not recorded and
        // the one counted below belongs to the move.
        window->setTarget(&target);
        HWND handle = native(window.get());
        // The system sends the move before this call returns, so no pumping is needed. Negative
        // coordinates are the point: they arrive as 16-bit halves, and -30 read without its sign
        // would be 65506.
        SetWindowPos(handle, nullptr, -30, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        POINT origin {};
        ClientToScreen(handle, &origin);
        // Without these the case could pass for the wrong reason, since a frame pushes the client
        // area right and down and might bring its corner back to zero.
        ASSERT_LT(origin.x, 0);
        ASSERT_LT(origin.y, 0);
        auto configures = target.ofType(MSG_CONFIGURE);
        ASSERT_EQ(configures.size(), 1u);
        EXPECT_EQ(configures[0].event.rectangle.x, origin.x);
        EXPECT_EQ(configures[0].event.rectangle.y, origin.y);
        // Only the position changed, but the configure must carry the full rectangle, with the
        // client size as it was.
        EXPECT_EQ(configures[0].event.rectangle.width, 200);
        EXPECT_EQ(configures[0].event.rectangle.height, 150);
        EXPECT_EQ(configures[0].sender, window.get()) << "forwarded by the window";
    }
}

TEST_F(Windows, PaintCloseAndSessionQueryRows)
{
    auto shell = makeShell();
    pumpIdle(*application);
    RecordingTarget target(1);
    shell->setTarget(&target);

    // Leaves no update region, then sends WM_PAINT by hand. The paint field of the shared event is
    // zeroed so that any paint event built for this message would show.
    ValidateRect(native(shell.get()), nullptr);
    application->event().paint = 0;
    EXPECT_EQ(SendMessageA(native(shell.get()), WM_PAINT, 0, 0), 0);
    EXPECT_EQ(application->event().paint, 0) << "no update region, no paint";

    EXPECT_EQ(SendMessageA(native(shell.get()), WM_CLOSE, 0, 0), 0);
    // The default procedure would destroy the window on WM_CLOSE. That it survives shows the
    // toolkit keeps the decision with the object.
    EXPECT_TRUE(IsWindow(native(shell.get())));

    EXPECT_EQ(SendMessageA(native(shell.get()), WM_QUERYENDSESSION, 0, 0), 1);

    // Inside a modal loop: a cancelled end of the session leaves the loop
    // running until the guard ends it; a real one ends the loop.
    auto other = makeShell(600, 500, 50, 50);
    // The guard sends the message from inside the modal loop and gives up at the limit. With 0 the
    // session goes on after all, so the loop has to last until the guard ends it, which is why
    // that limit is short. With 1 the loop must end by itself, so the long limit is only a
    // safeguard.
    auto endSession = [&](WPARAM ending, int32_t limit) {
        return runWithGuard(*application, other.get(), [&] { return application->runModalLoop(other.get()); },
            [&] { SendMessageA(native(shell.get()), WM_ENDSESSION, ending, 0); }, limit);
    };
    EXPECT_EQ(endSession(0, 300), loop_expired);
    EXPECT_EQ(endSession(1, 5000), 0);
}

// Showing and hiding map and unmap the window; the end of the clipboard owner's
// delayed rendering asks it for every format on the clipboard, in order.
TEST_F(Windows, ShowAndRenderAllFormatsRows)
{
    auto shell = makeShell();
    RecordingTarget target(1);
    shell->setTarget(&target);

    SendMessageA(native(shell.get()), WM_SHOWWINDOW, 0, 0);
    SendMessageA(native(shell.get()), WM_SHOWWINDOW, 1, 0);
    std::vector<uint32_t> types;
    // Filters by type, because the target records whatever else the shell forwards. The order is
    // kept: hidden first, then shown.
    for (const recorded_message& message : target.messages) {
        if (message.type() == MSG_MAP || message.type() == MSG_UNMAP)
            types.push_back(message.type());
    }
    EXPECT_EQ(types, (std::vector<uint32_t> { MSG_UNMAP, MSG_MAP }));

    // Registered names give format numbers that no standard format uses, and the same name gives
    // the same number again. Two are needed to check the order of the requests.
    const uint32_t formats[] = { RegisterClipboardFormatA("zn-windows-test-first"),
        RegisterClipboardFormatA("zn-windows-test-second") };
    // The shell must own the clipboard as far as the toolkit knows, or the message below asks
    // nothing. What taking ownership itself sends to the target is discarded before the measured
    // part.
    ASSERT_TRUE(shell->acquireClipboard(formats, 2));
    target.messages.clear();
    SendMessageA(native(shell.get()), WM_RENDERALLFORMATS, 0, 0);
    std::vector<uint32_t> asked;
    for (const recorded_message& message : target.ofType(MSG_CLIPBOARD_REQUEST))
        asked.push_back(message.event.target);
    EXPECT_EQ(asked, (std::vector<uint32_t> { formats[0], formats[1] }));

    // Without an owner nothing is asked.
    application->setClipboardOwner(nullptr);
    target.messages.clear();
    SendMessageA(native(shell.get()), WM_RENDERALLFORMATS, 0, 0);
    EXPECT_TRUE(target.ofType(MSG_CLIPBOARD_REQUEST).empty());
    // The clipboard belongs to the whole desktop session and outlives the test, so the promised
    // formats are removed. Emptying works only while it is open.
    if (OpenClipboard(native(shell.get()))) {
        EmptyClipboard();
        CloseClipboard();
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Windows, InputLanguageSetsTheCodePage)
{
    auto shell = makeShell();
    // The application is shared by all tests, so its code page is saved here and restored at the
    // end. Otherwise later key translations would run in the Cyrillic page.
    const uint32_t before = application->inputCodePage();
    SendMessageA(native(shell.get()), WM_INPUTLANGCHANGE, RUSSIAN_CHARSET, 0);
    EXPECT_EQ(application->inputCodePage(), 1251u);
    // The character set has no matching code page. The earlier value 1251 must remain rather than
    // fall back to some default.
    SendMessageA(native(shell.get()), WM_INPUTLANGCHANGE, 0xFFFF, 0);
    EXPECT_EQ(application->inputCodePage(), 1251u) << "an unknown character set changes nothing";
    application->setInputCodePage(before);
}

TEST_F(Windows, CursorCases)
{
    auto shell = makeShell();
    TestWindow* child = makeChild(shell.get(), 0, 0, 50, 50);
    HCURSOR arrow = static_cast<HCURSOR>(application->stockCursor(FXApp::arrowCursor)->handle());
    HCURSOR wait = static_cast<HCURSOR>(application->waitCursor()->handle());
    ASSERT_TRUE(arrow && wait && arrow != wait);
    HWND window = native(child);

    // The cursor is cleared before each message, so what GetCursor returns afterwards can only
    // have been set by handling that message.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
    EXPECT_EQ(GetCursor(), arrow) << "the default cursor in the client area";

    application->beginWaitCursor();
    SetCursor(nullptr);
    // The low half of lParam says which part of the window was hit. A caption would normally be
    // left to the default procedure, but a wait in progress comes first.
    SendMessageA(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wait) << "the wait cursor anywhere";
    application->endWaitCursor(true);

    SetCursor(nullptr);
    SendMessageA(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
    // Which cursor the default procedure picks on a border is the system's affair, so the check
    // only rules out that the wait cursor outlived its end.
    EXPECT_NE(GetCursor(), wait) << "outside the client area the default procedure decides";
}

// ---- Real input --------------------------------------------------------------

std::vector<uint32_t> pressCodes(const RecordingTarget& target)
{
    std::vector<uint32_t> codes;
    // Keeps only presses, in the order they came, so a chord is compared as the full sequence
    // including its modifier keys.
    for (const recorded_message& message : target.ofType(MSG_KEYPRESS))
        codes.push_back(message.event.code);
    return codes;
}

struct shown_shell {
    std::unique_ptr<TestWindow> window;
    RecordingTarget target { 1 };
};

std::unique_ptr<shown_shell> focusedShell()
{
    // Kept on the heap so that the target does not move when the result is returned; the window
    // holds its address.
    auto shell = std::make_unique<shown_shell>();
    shell->window = makeShell();
    shell->window->setTarget(&shell->target);
    // The window has to be visible before it can take the focus, hence the wait for the first
    // layout. The target has recorded messages by the time this returns, so tests clear it before
    // they measure.
    pumpUntil(*application, [&] { return IsWindowVisible(native(shell->window.get())) != 0; });
    focus(*application, shell->window.get());
    pumpIdle(*application);
    return shell;
}

TEST_F(Windows, RealKeyPresses)
{
    auto shell = focusedShell();
    ASSERT_EQ(application->activeShell(), shell->window.get());
    struct key_case {
        const char* name;
        std::vector<WORD> keys;
        std::vector<uint32_t> codes;
    };
    // A modifier is a press of its own and precedes the key. Control does not turn A into a
    // control character: the code stays the letter, 0x61, or 0x41 with Shift. Left and right keys
    // give different codes, and a keypad 7 differs from the digit.
    const std::vector<key_case> cases = {
        { "Control+A", { VK_LCONTROL, 'A' }, { 0x80FFE3, 0x61 } },
        { "Control+Shift+A", { VK_LCONTROL, VK_LSHIFT, 'A' }, { 0x80FFE3, 0x80FFE1, 0x41 } },
        { "Control+1", { VK_LCONTROL, '1' }, { 0x80FFE3, 0x31 } },
        { "Control+Shift+1", { VK_LCONTROL, VK_LSHIFT, '1' }, { 0x80FFE3, 0x80FFE1, u'!' } },
        { "a", { 'A' }, { 0x61 } },
        { "Shift+a", { VK_LSHIFT, 'A' }, { 0x80FFE1, 0x41 } },
        { "F5", { VK_F5 }, { 0x80FFC2 } },
        { "pad 7", { VK_NUMPAD7 }, { 0x80FFB7 } },
        { "left Shift", { VK_LSHIFT }, { 0x80FFE1 } },
        { "right Shift", { VK_RSHIFT }, { 0x80FFE2 } },
        { "right Alt", { VK_RMENU }, { 0x80FFE9 } },
        { "left Alt", { VK_LMENU }, { 0x80FFEA } },
    };
    for (const key_case& c : cases) {
        shell->target.messages.clear();
        chord(c.keys);
        // Waits for as many releases as keys went down. Releases follow the presses, so once they
        // are in, the list of presses is complete.
        pumpUntil(*application, [&] { return shell->target.ofType(MSG_KEYRELEASE).size() >= c.keys.size(); }, 2000);
        EXPECT_EQ(pressCodes(shell->target), c.codes) << c.name;
        for (const recorded_message& message : shell->target.ofType(MSG_KEYPRESS))
            EXPECT_EQ(message.sender, shell->window.get()) << c.name;
    }

    // A held Shift repeats, and the repeats are dropped.
    shell->target.messages.clear();
    INPUT held {};
    held.type = INPUT_KEYBOARD;
    held.ki.wVk = VK_SHIFT;
    // Three downs without an up in between are what the system produces for a key held down. Only
    // the first may reach the target; the release afterwards marks the end of the sequence.
    SendInput(1, &held, sizeof held);
    SendInput(1, &held, sizeof held);
    SendInput(1, &held, sizeof held);
    sendKey(VK_SHIFT, true);
    pumpUntil(*application, [&] { return !shell->target.ofType(MSG_KEYRELEASE).empty(); }, 2000);
    EXPECT_EQ(shell->target.ofType(MSG_KEYPRESS).size(), 1u);
}

TEST_F(Windows, KeysUnderAnotherShellsModalLoopBeep)
{
    auto shell = focusedShell();
    auto other = makeShell(400, 300, 50, 50);
    // The other shell is modal while the focused one keeps the keyboard. A key for the focused
    // shell is refused with one beep and is not handed to its target.
    EXPECT_TRUE(insideModalLoop(*application, other.get(), [&] {
        const int before = beeps;
        chord({ 'A' });
        pumpUntil(*application, [&] { return beeps > before; }, 2000);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_TRUE(shell->target.ofType(MSG_KEYPRESS).empty());
        // The point lies within the refused shell. Answering HTERROR keeps the system from
        // treating it as a part of the window that can be clicked.
        EXPECT_EQ(SendMessageA(native(shell->window.get()), WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTERROR);
    }));
}

TEST(LayerKeyboard, DeadKeyThroughALayerGivesNoCode)
{
    class DeadKeyLayer : public FXWin32 {
    public:
        // Answers as ToUnicodeEx does for a dead key: -1, with the accent itself in the buffer. A
        // translation that looked at the buffer without regarding the sign would report a
        // character that was not typed.
        int toUnicodeEx(UINT, UINT, const BYTE*, LPWSTR buffer, int, UINT, HKL, UINT) override
        {
            buffer[0] = u'`';
            return -1;
        }
    } layer;
    EXPECT_EQ(translateKey(0, 0xC0, 1252, layer), KEY_NONE);
    // The layer still answers with a dead key here, so the result shows that this combination does
    // not rest on the layer's answer.
    EXPECT_EQ(translateKey(STATE_CONTROL, '1', 1252, layer), 0x31u) << "Control with a digit names the digit";
}

// ---- Pointer ------------------------------------------------------------------

// Records the crossings of every window of a tree, in order.
struct crossing {
    const FXWindow* window;
    uint32_t type;
    // For an enter or leave this is the event's crossing mode; for anything else recorded by the
    // class below it is the click count, or 0 when there was no event.
    uint32_t code;
};

class CrossingTarget : public FXObject {
public:
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        const uint32_t type = fxselectortype(selector);
        const auto* event = static_cast<const FXEventRecord*>(data);
        // Crossings are read without a null check and so must come with an event record, while
        // other messages may have none. Each list keeps the order of arrival. Answering 1 claims
        // every message.
        if (type == MSG_ENTER || type == MSG_LEAVE)
            crossings.push_back({ static_cast<FXWindow*>(sender), type, event->code });
        else
            others.push_back({ static_cast<FXWindow*>(sender), type, event ? event->clickCount : 0 });
        return 1;
    }
    std::vector<crossing> crossings;
    std::vector<crossing> others;
};

// The windows forward their crossings: enter and leave are the focus and
// grab half of FXWindow's map, so here they are routed through a subclass.
class CrossingWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        const uint32_t type = fxselectortype(selector);
        // Returns without calling the base class, so FXWindow's own reaction to the crossing does
        // not run. The sender becomes this window, which is how the target knows who was crossed.
        // Without a target the usual path is taken.
        if ((type == MSG_ENTER || type == MSG_LEAVE) && target())
            return target()->handleMessage(this, selector, data);
        return TestWindow::handleMessage(sender, selector, data);
    }
};

// Unlike makeChild, this does not schedule the layout walk; the caller waits until the last child
// made is visible. All windows of a tree share one target, so the order across windows is recorded
// in a single list.
CrossingWindow* crossingChild(FXWindow* parent, CrossingTarget& target, int32_t x, int32_t y, int32_t w, int32_t h)
{
    auto* child = new CrossingWindow(parent, 0, x, y, w, h);
    child->setTarget(&target);
    child->enable();
    child->create();
    child->show();
    return child;
}

TEST_F(Windows, CrossingsGoThroughTheCommonAncestor)
{
    CrossingTarget target;
    auto shell = std::make_unique<CrossingWindow>(application, nullptr, 0, 0, 0, 300, 200);
    shell->setTarget(&target);
    shell->enable();
    shell->create();
    shell->show();
    CrossingWindow* left = crossingChild(shell.get(), target, 10, 10, 120, 120);
    CrossingWindow* leftInner = crossingChild(left, target, 10, 10, 60, 60);
    CrossingWindow* right = crossingChild(shell.get(), target, 150, 10, 120, 120);
    CrossingWindow* rightInner = crossingChild(right, target, 10, 10, 60, 60);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(rightInner)) != 0; }));
    pumpIdle(*application);

    moveTo(40, 40);
    // Waits for the innermost window to be entered, since that crossing comes last on the way
    // down. Without this starting point the leaves expected below would not occur.
    ASSERT_TRUE(pumpUntil(*application, [&] { return !target.crossings.empty() && target.crossings.back().window == leftInner; }));
    target.crossings.clear();
    moveTo(190, 40);
    ASSERT_TRUE(pumpUntil(*application, [&] { return !target.crossings.empty() && target.crossings.back().window == rightInner; }));
    // The shell is the nearest window that holds both, so it is neither left nor entered. Leaves
    // run from the inside out and enters from the outside in.
    const std::vector<std::pair<const FXWindow*, uint32_t>> expected = {
        { leftInner, MSG_LEAVE }, { left, MSG_LEAVE }, { right, MSG_ENTER }, { rightInner, MSG_ENTER } };
    ASSERT_EQ(target.crossings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(target.crossings[i].window, expected[i].first) << i;
        EXPECT_EQ(target.crossings[i].type, expected[i].second) << i;
        EXPECT_EQ(target.crossings[i].code, 0u) << i;
    }

    // A leave notice while the pointer is still over the shell (into a
    // child, or a stale one) crosses nothing; leaving the program's windows
    // leaves up to the shell and enters nothing.
    target.crossings.clear();
    // Sent by hand while the pointer rests on that very window, so the notice contradicts where
    // the pointer is. The position decides, not the message.
    SendMessageA(native(rightInner), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(target.crossings.empty());
    moveTo(900, 700);
    ASSERT_TRUE(pumpUntil(*application, [&] { return !target.crossings.empty() && target.crossings.back().window == shell.get(); }));
    for (const crossing& c : target.crossings) {
        EXPECT_EQ(c.type, uint32_t(MSG_LEAVE));
        EXPECT_EQ(c.code, 0u);
    }
}

TEST_F(Windows, RepeatedMotionIsDropped)
{
    auto shell = focusedShell();
    moveTo(150, 150);
    pumpIdle(*application);
    shell->target.messages.clear();
    const LPARAM position = MAKELPARAM(30, 40);
    SendMessageA(native(shell->window.get()), WM_MOUSEMOVE, 0, position);
    SendMessageA(native(shell->window.get()), WM_MOUSEMOVE, 0, position);
    EXPECT_EQ(shell->target.ofType(MSG_MOTION).size(), 0u) << "the window's map answers motion itself";

    class MotionWindow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        int handleMessage(FXObject* sender, FXSelector selector, void* data) override
        {
            // Adds one when the comparison holds. Overriding the handler is needed because motion
            // does not get as far as the target.
            motions += fxselectortype(selector) == MSG_MOTION;
            return TestWindow::handleMessage(sender, selector, data);
        }
        int motions { 0 };
    } window(application, nullptr, 0, 0, 0, 50, 50);
    window.create();
    // The first motion counts, the second has the same position and is dropped, and the third, one
    // pixel further, counts again: 2 in all. The messages are sent directly, so the window need
    // not be shown.
    SendMessageA(native(&window), WM_MOUSEMOVE, 0, position);
    SendMessageA(native(&window), WM_MOUSEMOVE, 0, position);
    SendMessageA(native(&window), WM_MOUSEMOVE, 0, MAKELPARAM(31, 40));
    EXPECT_EQ(window.motions, 2);
}

TEST_F(Windows, ClickCountsFromRealClicks)
{
    auto shell = focusedShell();
    moveTo(150, 150);
    pumpIdle(*application);
    auto presses = [&] {
        std::vector<uint32_t> counts;
        for (const recorded_message& m : shell->target.messages)
            if (m.type() == MSG_LEFTBUTTONPRESS || m.type() == MSG_RIGHTBUTTONPRESS)
                counts.push_back(m.event.clickCount);
        return counts;
    };
    // Each click ends in one release, so their number tells when all clicks have been processed:
    // three left and one right make four.
    auto releases = [&] {
        return shell->target.ofType(MSG_LEFTBUTTONRELEASE).size() + shell->target.ofType(MSG_RIGHTBUTTONRELEASE).size();
    };
    shell->target.messages.clear();
    for (int i = 0; i < 3; ++i)
        click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(pumpUntil(*application, [&] { return releases() >= 4; }));
    // Quick clicks of one button in one place go on counting, past two. Another button starts
    // again at 1.
    EXPECT_EQ(presses(), (std::vector<uint32_t> { 1, 2, 3, 1 }));

    // After travelling the drag delta the count starts again.
    shell->target.messages.clear();
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // Moves by exactly the drag delta, so reaching the limit already counts as having travelled.
    // The click before it is 1 because the right button came in between, and the one after is 1
    // because of the distance.
    moveTo(150 + application->dragDelta(), 150);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil(*application, [&] { return releases() >= 2; }));
    EXPECT_EQ(presses(), (std::vector<uint32_t> { 1, 1 }));
}

TEST_F(Windows, WheelBubblesUp)
{
    auto shell = focusedShell();
    class Declining : public FXObject {
    public:
        // Counts the wheel and answers 0, meaning not handled. That answer is what sends the wheel
        // on from the child to its parent.
        int handleMessage(FXObject*, FXSelector selector, void*) override
        {
            turns += fxselectortype(selector) == MSG_MOUSEWHEEL;
            return 0;
        }
        int turns { 0 };
    } declining;
    TestWindow* child = makeChild(shell->window.get(), 10, 10, 50, 50);
    child->setTarget(&declining);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
    moveInto(child, 20, 20);
    pumpIdle(*application);
    shell->target.messages.clear();

    turnWheel(-WHEEL_DELTA);
    ASSERT_TRUE(pumpUntil(*application, [&] { return !shell->target.ofType(MSG_MOUSEWHEEL).empty(); }));
    EXPECT_EQ(declining.turns, 1);
    // The event's code is unsigned, so a turn backwards has to be cast to read as -120 again.
    EXPECT_EQ(int32_t(shell->target.ofType(MSG_MOUSEWHEEL)[0].event.code), -120);

    // Under another shell's modal loop, where a press is refused, the wheel
    // still turns the window under the pointer.
    auto other = makeShell(600, 500, 50, 50);
    shell->target.messages.clear();
    // Both windows see the turn once more: the child's target declines a second time and the
    // shell's target takes it.
    EXPECT_TRUE(insideModalLoop(*application, other.get(), [&] {
        turnWheel(WHEEL_DELTA);
        EXPECT_TRUE(pumpUntil(*application, [&] { return !shell->target.ofType(MSG_MOUSEWHEEL).empty(); }));
    }));
    EXPECT_EQ(declining.turns, 2);
    ASSERT_EQ(shell->target.ofType(MSG_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(int32_t(shell->target.ofType(MSG_MOUSEWHEEL)[0].event.code), 120);
}

// Without a capture, a motion with a button held and a release that the loop
// takes from the queue go to the toolkit's window under their point, as the
// system gives them when nothing holds the pointer: under X a held button
// keeps the pointer with the top window it went down in. A motion without a
// button stays with its window, and so does a message sent to the window,
// from this thread or from another: it is the sender's, whatever lies under
// its point.
TEST_F(Windows, OnlyAQueuedDragOrReleaseGoesToTheWindowUnderItsPoint)
{
    class PointerWindow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        int handleMessage(FXObject* sender, FXSelector selector, void* data) override
        {
            const uint32_t type = fxselectortype(selector);
            // Recorded before the base class handles it, so the note is made by the window that
            // received the message, whatever becomes of it afterwards.
            if (type == MSG_MOTION || type == MSG_LEFTBUTTONRELEASE)
                received.push_back(type);
            return TestWindow::handleMessage(sender, selector, data);
        }
        std::vector<uint32_t> received;
    };
    PointerWindow shell(application, nullptr, 0, 100, 100, 200, 150);
    shell.enable();
    shell.create();
    shell.show();
    auto* child = new PointerWindow(&shell, 0, 10, 10, 80, 80);
    child->enable();
    child->create();
    child->show();
    application->scheduleRefresh();
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
    // Parks the real pointer away from both windows, so that no motion of its own mixes with the
    // messages given below.
    moveTo(900, 700);
    pumpIdle(*application);
    PeerThread stranger;
    enum class given { posted, sentHere, sentFromAnotherThread };
    const struct {
        const char* what;
        UINT message;
        WPARAM buttons;
        given way;
        bool toChild;
    } cases[] = {
        { "a queued release", WM_LBUTTONUP, 0, given::posted, true },
        { "a queued motion with the button held", WM_MOUSEMOVE, MK_LBUTTON, given::posted, true },
        { "a queued motion without a button", WM_MOUSEMOVE, 0, given::posted, false },
        { "a release sent from this thread", WM_LBUTTONUP, 0, given::sentHere, false },
        { "a motion with the button held sent from this thread", WM_MOUSEMOVE, MK_LBUTTON, given::sentHere, false },
        { "a release sent from another thread", WM_LBUTTONUP, 0, given::sentFromAnotherThread, false },
        { "a motion with the button held sent from another thread", WM_MOUSEMOVE, MK_LBUTTON,
            given::sentFromAnotherThread, false },
    };
    const HWND receiver = native(&shell);
    int32_t x = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture would redirect the pointer's messages and hide the difference tested here. It
        // also shows that the case before left none behind.
        ASSERT_EQ(GetCapture(), nullptr);
        shell.received.clear();
        child->received.clear();
        // A point of its own each time, over the child: a motion to the
        // point of the one before is dropped.
        const LPARAM point = MAKELPARAM(x++, 40);
        if (c.way == given::posted)
            PostMessageA(receiver, c.message, c.buttons, point);
        else if (c.way == given::sentHere)
            SendMessageA(receiver, c.message, c.buttons, point);
        else
            stranger.start([&] { SendMessageA(receiver, c.message, c.buttons, point); });
        // A message sent from the other thread is served only while this one runs its loop, so the
        // loop must run until that thread is done. Its lambda refers to variables of this turn,
        // which also must not end earlier. For the other ways, one recorded message suffices.
        EXPECT_TRUE(pumpUntil(*application, [&] {
            return (c.way != given::sentFromAnotherThread || stranger.done())
                && shell.received.size() + child->received.size() > 0;
        }));
        // Gives a second delivery the chance to show up, since the comparison below demands
        // exactly one message in one of the windows and none in the other.
        pumpIdle(*application);
        const std::vector<uint32_t> one { c.message == WM_LBUTTONUP ? uint32_t(MSG_LEFTBUTTONRELEASE)
                                                                    : uint32_t(MSG_MOTION) };
        EXPECT_EQ(child->received, c.toChild ? one : std::vector<uint32_t> {});
        EXPECT_EQ(shell.received, c.toChild ? std::vector<uint32_t> {} : one);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Windows, CaptureCrossings)
{
    CrossingTarget target;
    auto shell = std::make_unique<CrossingWindow>(application, nullptr, 0, 0, 0, 300, 200);
    shell->setTarget(&target);
    shell->enable();
    shell->create();
    shell->show();
    CrossingWindow* left = crossingChild(shell.get(), target, 10, 10, 100, 100);
    CrossingWindow* right = crossingChild(shell.get(), target, 150, 10, 100, 100);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(right)) != 0; }));
    moveTo(50, 50);
    ASSERT_TRUE(pumpUntil(*application, [&] { return !target.crossings.empty() && target.crossings.back().window == left; }));
    pumpIdle(*application);

    // Capture taken from the toolkit's grab by another window: leaves up to
    // the root, mode 1.
    target.crossings.clear();
    left->grab();
    // A plain system call, so the toolkit did not ask for the change and learns of it only through
    // the capture notice. The left window and then the shell are left with the code 1.
    SetCapture(native(right));
    pumpIdle(*application);
    ASSERT_GE(target.crossings.size(), 2u);
    EXPECT_EQ(target.crossings[0].window, left);
    EXPECT_EQ(target.crossings[0].type, uint32_t(MSG_LEAVE));
    EXPECT_EQ(target.crossings[0].code, 1u);
    EXPECT_EQ(target.crossings[1].window, shell.get());

    // Capture released over the left window: crossings of mode 2 to it.
    target.crossings.clear();
    // The pointer still rests over the left window, which takes it back: the path runs from the
    // right window, which held the capture, to the left one, with the code 2 throughout.
    ReleaseCapture();
    pumpIdle(*application);
    ASSERT_FALSE(target.crossings.empty());
    EXPECT_EQ(target.crossings.front().window, right);
    EXPECT_EQ(target.crossings.front().type, uint32_t(MSG_LEAVE));
    EXPECT_EQ(target.crossings.back().window, left);
    EXPECT_EQ(target.crossings.back().type, uint32_t(MSG_ENTER));
    for (const crossing& c : target.crossings)
        EXPECT_EQ(c.code, 2u);

    // The pointer leaves the program's windows: leaves up to the root.
    target.crossings.clear();
    moveTo(900, 700);
    EXPECT_TRUE(pumpUntil(*application, [&] { return !target.crossings.empty() && target.crossings.back().window == shell.get(); }));
    // The leaves begin at the left window, which shows that the release above put the toolkit's
    // idea of the pointer's window right again.
    EXPECT_EQ(target.crossings.front().window, left);
    EXPECT_EQ(target.crossings.back().type, uint32_t(MSG_LEAVE));
}

// ---- The dialog form -----------------------------------------------------------

// A shell whose native window is a dialog from an in-memory template, with
// the toolkit's procedure as its dialog procedure.
class TestDialog : public TestWindow {
public:
    using TestWindow::TestWindow;
    // For a dialog procedure, 0 means that the message was not handled and lets the dialog manager
    // do its default work. The ordinary default procedure must not be called from a dialog
    // procedure.
    intptr_t defaultWindowProc(HWND__*, uint32_t, uintptr_t, intptr_t) override { return 0; }
    HWND__* createNativeWindow(uint32_t extendedStyle, const char*, uint32_t, int32_t x, int32_t y, int32_t width,
        int32_t height, HWND__* parentWindow, HINSTANCE__* instance, void* creationData) override
    {
        // The dialog manager reads the words after the header as menu, class and title. Zeros mean
        // no menu, the standard dialog class and an empty title. As the style names no font,
        // nothing further is expected, and there are no controls.
        struct {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
            WORD padding[2];
        } dialog {};
        dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        dialog.header.dwExtendedStyle = extendedStyle;
        dialog.header.x = short(x);
        dialog.header.y = short(y);
        dialog.header.cx = short(width);
        dialog.header.cy = short(height);
        // The last argument arrives as the lParam of WM_INITDIALOG, which is how the toolkit finds
        // the object to bind. It is passed through unchanged.
        HWND window = CreateDialogIndirectParamA(instance, &dialog.header, parentWindow,
            reinterpret_cast<DLGPROC>(&FXApp::dialogProc), reinterpret_cast<LPARAM>(creationData));
        // A template measures in dialog units, which depend on the font, so the window is set to
        // the wanted pixels afterwards. A failed creation returns null and skips this.
        if (window)
            SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return window;
    }
};

TEST_F(Windows, DialogForm)
{
    RecordingTarget target(1);
    auto dialog = std::make_unique<TestDialog>(application, nullptr, 0, 100, 100, 200, 150);
    dialog->setTarget(&target);
    dialog->enable();
    dialog->create();
    ASSERT_TRUE(dialog->handle());
    HWND window = native(dialog.get());
    EXPECT_EQ(application->findWindowFromHandle(window), dialog.get()) << "bound on WM_INITDIALOG";
    // The target was in place before create, so the configure of the creation itself is evidence
    // that messages pass through the dialog procedure to the object.
    EXPECT_FALSE(target.ofType(MSG_CONFIGURE).empty()) << "messages reach the toolkit";
    dialog->show();
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(window) != 0; }));
    focus(*application, dialog.get());
    moveTo(150, 150);
    pumpIdle(*application);

    // A quick second click arrives as a press with the count 2.
    target.messages.clear();
    // The standard dialog class asks the system for double clicks, so the second button-down comes
    // as a message of a different kind. The toolkit has to present it as a press like any other.
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil(*application, [&] { return target.ofType(MSG_LEFTBUTTONRELEASE).size() >= 2; }));
    auto presses = target.ofType(MSG_LEFTBUTTONPRESS);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1].event.clickCount, 2u);

    // Alt+F4 and F10 are the toolkit's keys, not the dialog manager's.
    target.messages.clear();
    chord({ VK_MENU, VK_F4 });
    chord({ VK_F10 });
    // Three keys go down, Alt, F4 and F10, so three releases end the sequence. The limit keeps the
    // test from hanging if the dialog manager swallows one of them.
    pumpUntil(*application, [&] { return target.ofType(MSG_KEYRELEASE).size() >= 3; }, 2000);
    EXPECT_EQ(pressCodes(target), (std::vector<uint32_t> { 0x80FFEA, 0x80FFC1, 0x80FFC7 }));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(target.ofType(MSG_CLOSE).empty());
    EXPECT_EQ(dialog->closes, 0) << "the dialog manager closed the dialog on its own key";

    // The refusal under another shell's modal loop keeps its -2.
    auto other = makeShell(600, 500, 50, 50);
    // The return value of a dialog procedure mostly says only whether the message was handled, and
    // the answer proper is stored in the window. HTERROR must therefore come back through that
    // place to reach the sender.
    EXPECT_TRUE(insideModalLoop(*application, other.get(), [&] {
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTERROR);
    }));
    EXPECT_NE(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTERROR);
}

// A dialog with the system menu option gets the program's icons as it is
// made; one without keeps none.
TEST_F(Windows, DialogWithASystemMenuGetsTheProgramsIcons)
{
    ASSERT_NE(application->largeIcon(), nullptr);
    ASSERT_NE(application->smallIcon(), nullptr);
    // The same steps are run with the option and without it. WM_GETICON answers null for a window
    // that was given no icon, so the second round checks that none was set.
    for (const uint32_t options : { 0x800000u, 0u }) {
        auto dialog = std::make_unique<TestDialog>(application, nullptr, options, 100, 100, 200, 150);
        dialog->create();
        ASSERT_TRUE(dialog->handle());
        HWND window = native(dialog.get());
        const bool given = options != 0;
        EXPECT_EQ(HICON(SendMessageA(window, WM_GETICON, ICON_BIG, 0)), given ? application->largeIcon() : nullptr)
            << options;
        EXPECT_EQ(HICON(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)), given ? application->smallIcon() : nullptr)
            << options;
    }
}

// Another program may send any window a creation message naming any object:
// only a window's own creation binds it, once. Here a stranger's thread
// posts WM_INITDIALOG and sends WM_CREATE naming an object never created.
TEST_F(Windows, ForeignCreationMessagesBindNothing)
{
    RecordingTarget target;
    auto shell = makeShell();
    shell->setTarget(&target);
    auto dialog = std::make_unique<TestDialog>(application, nullptr, 0, 100, 100, 200, 150);
    dialog->setTarget(&target);
    dialog->create();
    ASSERT_TRUE(dialog->handle());
    // The object that the strange messages name. It has no native window, so a single MSG_CREATE
    // counted on it would mean that a message had bound it.
    TestWindow foreign(application, nullptr, 0, 0, 0, 10, 10);
    // A window of a toolkit class made by a plain call naming the object,
    // which the application is not making.
    HWND unbound = CreateWindowExA(0, FXApp::window_class, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        GetModuleHandleA(nullptr), &foreign);
    ASSERT_TRUE(unbound);
    // The bound column is the value the window keeps in its user data: its object, the application
    // for the hidden window, or 0. It has to read the same before and after the messages.
    struct binding_case {
        const char* what;
        HWND window;
        LONG_PTR bound;
        TestWindow* object;
    } cases[] = {
        { "a toolkit window", native(shell.get()), LONG_PTR(shell.get()), shell.get() },
        { "a dialog", native(dialog.get()), LONG_PTR(dialog.get()), dialog.get() },
        { "the hidden application window", application->hiddenWindow(), LONG_PTR(application), nullptr },
        { "a window of a toolkit class bound to nothing", unbound, 0, nullptr },
    };
    PeerThread stranger;
    for (const binding_case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(GetWindowLongPtrA(test.window, GWLP_USERDATA), test.bound);
        // The windows' own creation has already been counted, so the count is taken now and must
        // not rise.
        const int creates = test.object ? test.object->creates : 0;
        // The creation structure lives on the other thread's stack. That is enough, because
        // SendMessageA does not return until this thread has handled the message.
        stranger.start([&] {
            PostMessageA(test.window, WM_INITDIALOG, 0, LPARAM(&foreign));
            CREATESTRUCTA creation {};
            creation.lpCreateParams = &foreign;
            SendMessageA(test.window, WM_CREATE, 0, LPARAM(&creation));
        });
        ASSERT_TRUE(pumpUntil(*application, [&] { return stranger.done(); }));
        // The posted message is taken after the sent one.
        pumpIdle(*application);
        EXPECT_EQ(GetWindowLongPtrA(test.window, GWLP_USERDATA), test.bound);
        EXPECT_EQ(foreign.creates, 0);
        if (test.object) {
            EXPECT_EQ(test.object->creates, creates);
        }
    }

    // Later messages still reach the windows' own objects.
    target.messages.clear();
    // Both objects share one target, so the sender is what tells the two configures apart and
    // shows that each window still speaks for its own object.
    SendMessageA(native(shell.get()), WM_SIZE, 0, MAKELPARAM(120, 80));
    SendMessageA(native(dialog.get()), WM_SIZE, 0, MAKELPARAM(110, 70));
    const auto configured = target.ofType(MSG_CONFIGURE);
    ASSERT_EQ(configured.size(), 2u);
    EXPECT_EQ(configured[0].sender, shell.get());
    EXPECT_EQ(configured[1].sender, dialog.get());
    EXPECT_EQ(SendMessageA(application->hiddenWindow(), WM_ACTIVATE, WPARAM(GetModuleHandleA(nullptr)), 0), 0);
    // No object owns this window, so nothing else would destroy it.
    DestroyWindow(unbound);
    EXPECT_TRUE(reports.empty());
}

// SendMessageCallbackA needs a function to give the answer to. The answer plays no part in these
// tests, so this one drops it.
void CALLBACK answerIgnored(HWND, UINT, ULONG_PTR, LRESULT) {}

// The ways another program has to give a window a message, each run on a
// thread of its own: posting it, sending it and waiting for the answer,
// sending it without waiting, and having the answer called back.
struct foreign_sending {
    const char* how;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*give)(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam);
};
const foreign_sending foreignSendings[] = {
    { "posted", [](HWND r, UINT m, WPARAM w, LPARAM l) { PostMessageA(r, m, w, l); } },
    { "sent from another thread", [](HWND r, UINT m, WPARAM w, LPARAM l) { SendMessageA(r, m, w, l); } },
    { "sent as a notice from another thread",
        [](HWND r, UINT m, WPARAM w, LPARAM l) { SendNotifyMessageA(r, m, w, l); } },
    { "sent with a callback from another thread",
        [](HWND r, UINT m, WPARAM w, LPARAM l) { SendMessageCallbackA(r, m, w, l, answerIgnored, 0); } },
};

// Gives the window the message from the stranger's thread, the foreign
// way, and runs the toolkit's loop until that is done.
void giveForeign(PeerThread& stranger, const foreign_sending& sending, HWND receiver, UINT message, WPARAM wParam,
    LPARAM lParam)
{
    // The lambda refers to this function's parameters, so they must outlive it; the wait below
    // sees to that. All the ways except the plain send can return before the receiver has handled
    // the message, which is why the loop is run once more until it is idle.
    stranger.start([&] { sending.give(receiver, message, wParam, lParam); });
    // A failing ASSERT returns from this helper only. The calling test goes on, so its later
    // checks may fail as well.
    ASSERT_TRUE(pumpUntil(*application, [&] { return stranger.done(); }));
    pumpIdle(*application);
}

// Another program may post or send any window, in any of the ways there are,
// the messages the system sends from the window's own thread's calls: the
// end of the window, focus and capture changes, the cancel of a mode. They
// change nothing, and a place or size given with made-up figures is read
// from the native window instead.
TEST_F(Windows, ForeignSystemMessagesChangeNothing)
{
    auto shell = focusedShell();
    FXWindow* window = shell->window.get();
    HWND handle = native(window);
    ASSERT_EQ(application->activeShell(), window);
    TestWindow* child = makeChild(window, 10, 10, 30, 30);
    HWND childHandle = native(child);
    auto other = makeShell(400, 300, 50, 50);
    PeerThread stranger;
    // Ten messages, each given in four ways. The children and the second shell are among the
    // receivers because losing or gaining the focus can also be claimed for them. The size and
    // position figures differ from the real ones on purpose.
    struct forged_message {
        const char* what;
        HWND receiver;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } messages[] = {
        { "WM_DESTROY", handle, WM_DESTROY, 0, 0 },
        { "WM_NCDESTROY", handle, WM_NCDESTROY, 0, 0 },
        { "WM_DESTROY to a child", childHandle, WM_DESTROY, 0, 0 },
        { "WM_KILLFOCUS", handle, WM_KILLFOCUS, WPARAM(stranger.window()), 0 },
        { "WM_KILLFOCUS to a child of the active shell", childHandle, WM_KILLFOCUS, WPARAM(stranger.window()), 0 },
        { "WM_SETFOCUS to another shell", native(other.get()), WM_SETFOCUS, WPARAM(handle), 0 },
        { "WM_CAPTURECHANGED", handle, WM_CAPTURECHANGED, 0, LPARAM(stranger.window()) },
        { "WM_CANCELMODE", handle, WM_CANCELMODE, 0, 0 },
        { "WM_SIZE", handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100) },
        { "WM_MOVE", handle, WM_MOVE, 0, MAKELPARAM(3, 4) },
    };
    // The true figures, taken before anything is forged. A client rectangle starts at (0, 0), so
    // its right and bottom are the width and height.
    RECT client {};
    GetClientRect(handle, &client);
    POINT origin {};
    ClientToScreen(handle, &origin);
    for (const foreign_sending& sending : foreignSendings) {
        for (const forged_message& forged : messages) {
            SCOPED_TRACE(std::string(forged.what) + ", " + sending.how);
            // Each case from the same start, whatever the one before did.
            SetFocus(nullptr);
            focus(*application, window);
            // Without a grab, a forged capture change or cancel would have nothing to take away
            // and the check on the grab window would prove little.
            window->grab();
            // Serves as a tell-tale: the default handling of WM_NCDESTROY releases what the system
            // keeps for the window, including its title. A length of 5 afterwards shows that the
            // forged message did not get that far.
            SetWindowTextA(handle, "shell");
            shell->target.messages.clear();
            giveForeign(stranger, sending, forged.receiver, forged.message, forged.wParam, forged.lParam);
            EXPECT_EQ(window->handle(), handle);
            EXPECT_EQ(application->findWindowFromHandle(handle), window);
            EXPECT_EQ(child->handle(), childHandle);
            EXPECT_EQ(application->findWindowFromHandle(childHandle), child);
            EXPECT_EQ(application->activeShell(), window);
            EXPECT_EQ(application->grabWindow(), window);
            EXPECT_EQ(GetWindowTextLengthA(handle), 5);
            // The figures the message carries are the native window's.
            for (const recorded_message& configure : shell->target.ofType(MSG_CONFIGURE)) {
                const auto& rectangle = configure.event.rectangle;
                if (forged.message == WM_MOVE) {
                    EXPECT_EQ(rectangle.x, origin.x);
                    EXPECT_EQ(rectangle.y, origin.y);
                } else {
                    EXPECT_EQ(rectangle.width, client.right);
                    EXPECT_EQ(rectangle.height, client.bottom);
                }
            }
        }
    }
    window->ungrab();
    EXPECT_TRUE(reports.empty());
}

// A capture change claimed for a window that does not hold the capture, in
// any of the ways another program has, changes nothing: a release while
// nothing holds the capture, and a move to the window that does hold it.
// The child under the real pointer crosses nothing, and still gets its
// leave when the pointer goes.
TEST_F(Windows, ForgedCaptureChangesLeaveThePointersWindow)
{
    CrossingTarget target;
    auto shell = std::make_unique<CrossingWindow>(application, nullptr, 0, 0, 0, 300, 200);
    auto holder = std::make_unique<CrossingWindow>(application, nullptr, 0, 500, 300, 100, 100);
    for (CrossingWindow* top : { shell.get(), holder.get() }) {
        top->setTarget(&target);
        top->enable();
        top->create();
        top->show();
    }
    CrossingWindow* child = crossingChild(shell.get(), target, 10, 10, 100, 100);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) && IsWindowVisible(native(holder.get())); }));
    // Brings the real pointer onto the child until the child is entered: a
    // window just shown takes the pointer's events only once the screen
    // shows it too.
    auto pointAtChild = [&] {
        for (int32_t step = 0; step < 10; ++step) {
            // Alternates between two neighbouring points, since a motion to the place of the one
            // before would be dropped. Each attempt waits a while for the child to be entered, and
            // the result is false after ten without success.
            moveInto(child, 50 + step % 2, 50);
            if (pumpUntil(*application, [&] {
                    return !target.crossings.empty() && target.crossings.back().window == child
                        && target.crossings.back().type == MSG_ENTER;
                }, 1000))
                return true;
        }
        return false;
    };
    PeerThread stranger;
    struct forged_change {
        const char* what;
        FXWindow* receiver;
        // Says whether the second shell holds the capture during the case. It also decides what
        // the message claims: a move to that shell, or a release.
        bool held;
    } changes[] = {
        { "released, for another shell", holder.get(), false },
        { "released, for the child's shell", shell.get(), false },
        { "released, for the child", child, false },
        { "moved to the holder, for the child's shell", shell.get(), true },
        { "moved to the holder, for the child", child, true },
    };
    for (const foreign_sending& sending : foreignSendings) {
        for (const forged_change& forged : changes) {
            SCOPED_TRACE(std::string(forged.what) + ", " + sending.how);
            ASSERT_TRUE(pointAtChild());
            pumpIdle(*application);
            if (forged.held)
                holder->grab();
            // Cleared after the real grab, so crossings caused by the grab itself are not held
            // against the forged message.
            target.crossings.clear();
            // In WM_CAPTURECHANGED the lParam names the window that gains the capture, and 0 means
            // that it was merely released.
            const LPARAM claimed = forged.held ? LPARAM(native(holder.get())) : 0;
            giveForeign(stranger, sending, native(forged.receiver), WM_CAPTURECHANGED, 0, claimed);
            EXPECT_TRUE(target.crossings.empty());
            if (forged.held) {
                holder->ungrab();
                pumpIdle(*application);
            }
            target.crossings.clear();
            moveTo(900, 700);
            // Had the toolkit believed the forged change, it would no longer regard the child as
            // the pointer's window and would send it no leave. Other windows may be left too, so
            // the child is looked for among all crossings.
            EXPECT_TRUE(pumpUntil(*application, [&] {
                return std::any_of(target.crossings.begin(), target.crossings.end(),
                    [&](const crossing& c) { return c.window == child && c.type == MSG_LEAVE; });
            }));
            pumpIdle(*application);
        }
    }
    EXPECT_TRUE(reports.empty());
}

// A shell whose close runs the test's handler.
class ClosingShell : public TestWindow {
public:
    using TestWindow::TestWindow;
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Answers 1 without calling the base class, so the shell outlives its own close and can
        // serve a second round. With no handler set, the close takes the usual path.
        if (fxselectortype(selector) == MSG_CLOSE && onClose) {
            onClose();
            return 1;
        }
        return TestWindow::handleMessage(sender, selector, data);
    }
    std::function<void()> onClose;
};

// While this thread serves a message another thread sent it (a close sent
// by a task manager or a script), what the system sends for this thread's
// own calls meanwhile looks sent from that thread too. The toolkit follows
// those calls all the same, as it does when the close is posted: the focus
// moves to another shell, a child and its own child end, and so do a top
// window the shell owns (a dialog) and one that it owns in turn (a progress
// window). The child and the dialog are ended by the plain call, so that the
// toolkit learns of every end from the system's messages alone.
TEST_F(Windows, ACloseFromAnotherThreadMovesTheFocusAndEndsWindows)
{
    auto closing = std::make_unique<ClosingShell>(application, nullptr, 0, 100, 100, 200, 150);
    closing->enable();
    closing->create();
    closing->show();
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(closing.get())) != 0; }));
    auto other = makeShell(400, 300, 50, 50);
    PeerThread stranger;
    for (bool posted : { true, false }) {
        SCOPED_TRACE(posted ? "posted" : "sent from another thread");
        focus(*application, closing.get());
        ASSERT_EQ(application->activeShell(), closing.get());
        TestWindow* child = makeChild(closing.get(), 10, 10, 80, 80);
        TestWindow* grandchild = makeChild(child, 5, 5, 20, 20);
        // Owned by the shell, and the window after it is owned by this one in turn, so ending the
        // first reaches two levels of owned windows. They are created but not shown.
        auto dialog = std::make_unique<TestWindow>(application, closing.get(), 0, 320, 100, 60, 60);
        auto progress = std::make_unique<TestWindow>(application, dialog.get(), 0, 320, 180, 60, 30);
        dialog->create();
        progress->create();
        ASSERT_EQ(GetWindow(native(progress.get()), GW_OWNER), native(dialog.get()));
        pumpIdle(*application);
        // The handles are noted now because each object's own handle is expected to be null by the
        // time of the checks.
        const std::pair<TestWindow*, HWND> ending[] = { { child, native(child) },
            { grandchild, native(grandchild) }, { dialog.get(), native(dialog.get()) },
            { progress.get(), native(progress.get()) } };
        // Only the child and the dialog are destroyed by name; the system ends the grandchild and
        // the progress window along with them. The handler refers to objects of this round, so
        // each round sets a new one before it gives the close.
        closing->onClose = [&] {
            SetFocus(native(other.get()));
            DestroyWindow(native(child));
            DestroyWindow(native(dialog.get()));
        };
        HWND closed = native(closing.get());
        if (posted)
            PostMessageA(closed, WM_CLOSE, 0, 0);
        else
            stranger.start([&] { SendMessageA(closed, WM_CLOSE, 0, 0); });
        // Checks the system's handle, not the object. When the close was sent, the other thread
        // must be done too, because its lambda uses variables of this round.
        ASSERT_TRUE(pumpUntil(*application, [&] { return !IsWindow(ending[0].second) && (posted || stranger.done()); }));
        pumpIdle(*application);
        EXPECT_EQ(application->activeShell(), other.get());
        for (const auto& [window, handle] : ending) {
            EXPECT_FALSE(IsWindow(handle));
            EXPECT_EQ(window->handle(), nullptr);
            EXPECT_EQ(application->findWindowFromHandle(handle), nullptr);
        }
        // Losing the native window does not delete the object. It stays in its parent's list until
        // it is deleted here.
        delete child;
        EXPECT_EQ(closing->firstChild(), nullptr);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Windows, AWindowDeletedInItsOwnPressLeavesNothingBehind)
{
    auto shell = focusedShell();
    class Deleting : public FXObject {
    public:
        int handleMessage(FXObject* sender, FXSelector selector, void*) override
        {
            // Deletes the sender while its own press is still being handled, so control returns
            // through the window procedure of an object that no longer exists.
            if (fxselectortype(selector) == MSG_LEFTBUTTONPRESS)
                sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_DELETE), nullptr);
            return 1;
        }
    } deleting;
    TestWindow* child = makeChild(shell->window.get(), 10, 10, 80, 80);
    child->setTarget(&deleting);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(child)) != 0; }));
    // Puts the pointer on the child first, so that the application has a reason to remember it as
    // the window under the pointer before it goes.
    moveInto(child, 40, 40);
    pumpIdle(*application);
    // Kept because the object can no longer be asked for its handle once the press has been sent.
    // The send returns only after the handling is over.
    HWND childWindow = native(child);
    SendMessageA(childWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_FALSE(IsWindow(childWindow));
    EXPECT_EQ(shell->window->firstChild(), nullptr);
    // These are the places where the application remembers windows between messages. One still
    // naming the deleted child would be used by the next input or refresh, which the idle run
    // below would bring on.
    for (FXWindow* field : { application->grabWindow(), application->cursorWindow(), application->keyWindow(),
             application->refresher() })
        EXPECT_NE(field, static_cast<FXWindow*>(child));
    pumpIdle(*application);
}

}
