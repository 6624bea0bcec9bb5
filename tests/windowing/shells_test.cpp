/*
 * Checks how a shell routes keys and focus among its children, and how top windows pass the
 * selection and the clipboard between them. Widgets, windows and plain objects append what they
 * are sent to the one list `received`, so a test compares both who was reached and in what order.
 * The fixture builds a fresh window tree for a test and clears the list last, after the messages
 * of construction. Tests then drive the shell by direct calls to its message handler, so the
 * results can be read as soon as the call returns.
 */
#include "foundation/FXAccelTable.h"
#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXShell.h"
#include "windowing/FXTopWindow.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the fixture's windows and objects were sent, as "name:message".
std::vector<std::string> received;

// Only the four key and focus types have words. Others come out as their decimal number, which is
// why the update query test expects "asked:33".
std::string messageName(FXSelector selector)
{
    switch (fxselectortype(selector)) {
    case MSG_KEYPRESS: return "press";
    case MSG_KEYRELEASE: return "release";
    case MSG_FOCUSIN: return "in";
    case MSG_FOCUSOUT: return "out";
    default: return std::to_string(fxselectortype(selector));
    }
}

// A widget that takes the focus and records its keys and focus changes. It
// answers the keys in `answered` with 1, every other key with 0.
class focus_widget : public FXWindow {
public:
    // The fixture creates these with plain new and keeps raw pointers only; the parent passed here
    // ties them to the shell, which is the one window the fixture itself deletes.
    focus_widget(FXComposite* parent, std::string name, std::vector<uint32_t> answered = {},
                 bool takesReturn = false)
        : FXWindow(parent, 0, 0, 0, 10, 10)
        , m_name(std::move(name))
        , m_answered(std::move(answered))
    {
        enable();
        show();
        if (takesReturn)
            addFlags(FXComposite::FLAG_TAKES_RETURN);
    }

    bool canFocus() const override { return true; }

    // The message is recorded before the base class handles it, so whatever the base sends on in
    // turn lands later in `received`. That makes the list read in the order of delivery, for
    // example "a:press" before "ok:press".
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        uint32_t type = fxselectortype(selector);
        if (type == MSG_KEYPRESS || type == MSG_FOCUSIN || type == MSG_FOCUSOUT)
            received.push_back(m_name + ":" + messageName(selector));
        int answer = FXWindow::handleMessage(sender, selector, data);
        // The base handler has already run here, so a listed key changes only the answer and not
        // what the base did with the key. Releases are answered like presses but are not recorded.
        if (type == MSG_KEYPRESS || type == MSG_KEYRELEASE) {
            for (uint32_t code : m_answered) {
                // The cast relies on key messages carrying an event record. It must stay behind
                // the type check, since the tests send focus and update messages with null data.
                if (static_cast<const FXEventRecord*>(data)->code == code)
                    return 1;
            }
        }
        return answer;
    }

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::vector<uint32_t> m_answered;
};

// An object that records what it is sent and answers 0.
class recorder : public FXObject {
public:
    explicit recorder(std::string name)
        : m_name(std::move(name))
    {
    }
    // Unlike the widgets, this records messages of all types. The answer 0 means "not handled", so
    // a recorder used as target lets a key travel on to the accelerators.
    int handleMessage(FXObject*, FXSelector selector, void*) override
    {
        received.push_back(m_name + ":" + messageName(selector));
        return 0;
    }

private:
    std::string m_name;
};

// A shell with an accelerator table of its own.
class test_shell : public FXShell {
public:
    explicit test_shell(FXApp* application)
        : FXShell(application, 0, 0, 0, 0, 0)
    {
        // The fixture reaches this table through accelTable() to add its binding, so it has to be
        // set before SetUp gets that far.
        setAccelTable(new FXAccelTable);
    }
};

constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_tab = 0x80FF09;
constexpr uint32_t key_right = 0x80FF53;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_left = 0x80FF51;

// The fixture shell: a, then a nested composite holding b, a hidden c and
// d, then e (takes Return itself), r (answers Return but does not take it,
// as a radio button), a hidden h, and the default button ok. The shell's
// target records, and its accelerator table binds Alt+N to `accel`.
class ShellKeys : public CapturedReports {
protected:
    void SetUp() override
    {
        // The order of creation is the order Tab follows: a, then b, c and d inside the composite,
        // then e, r, h and ok. Adding or moving a child changes the expected results of the
        // navigation cases.
        CapturedReports::SetUp();
        shell = std::make_unique<test_shell>(application.get());
        a = new focus_widget(shell.get(), "a");
        inner = new FXComposite(shell.get(), 0, 0, 0, 0, 0);
        inner->enable();
        inner->show();
        b = new focus_widget(inner, "b");
        c = new focus_widget(inner, "c");
        c->hide();
        d = new focus_widget(inner, "d");
        e = new focus_widget(shell.get(), "e", { key_return }, true);
        r = new focus_widget(shell.get(), "r", { key_return });
        h = new focus_widget(shell.get(), "h");
        h->hide();
        ok = new focus_widget(shell.get(), "ok", { key_return });
        shell->setDefaultButton(ok);
        shell->setTarget(&target);
        // The key is packed with the modifier state in the upper 16 bits and the letter in the
        // lower ones. It is bound as a capital N, while the test presses a small n with STATE_ALT
        // and still expects a match.
        shell->accelTable()->bind((STATE_ALT << 16) | u'N', &accel, fxmakeselector(MSG_KEYPRESS, 0), 0);
        // Building the tree, hiding children and choosing the default button may send messages of
        // their own; clearing last lets a test start from an empty list.
        received.clear();
    }
    void TearDown() override
    {
        // The shell has to go while the application it was made for still exists; the application
        // is released only after the last test of the suite.
        shell.reset();
        CapturedReports::TearDown();
    }

    static void SetUpTestSuite()
    {
        // One application serves a whole suite. Ownership inherits this function and the static
        // pointer, and googletest runs it once for either suite, so each suite gets an application
        // of its own after the previous one was reset.
        application = std::make_unique<FXApp>(u"shells_test", u"tests");
        application->initDisplay();
        application->rootWindow()->create();
    }
    static void TearDownTestSuite() { application.reset(); }

    // Hands the event straight to the shell, with the application as sender, and returns the
    // shell's answer. No queue is involved, and the shell itself must find the focused child.
    int press(uint32_t code, uint32_t state = 0)
    {
        FXEventRecord event;
        event.type = MSG_KEYPRESS;
        event.code = code;
        event.state = state;
        return shell->handleMessage(application.get(), fxmakeselector(MSG_KEYPRESS, 0), &event);
    }

    // Callers use the result without a check, so the names in the test tables must be among these
    // eight. The nested composite is not a focus_widget and cannot be looked up here.
    focus_widget* widget(const std::string& name) const
    {
        for (focus_widget* each : { a, b, c, d, e, r, h, ok })
            if (each->name() == name)
                return each;
        return nullptr;
    }

    // The window at the end of the focus chain, whether focused or not.
    std::string focusEnd() const
    {
        // Follows the remembered focus children downwards, for example shell, inner, b. If the
        // walk ends on the shell or on the composite, the cast fails and the answer is "none".
        const FXWindow* window = shell.get();
        while (window->focusChild())
            window = window->focusChild();
        auto* widget = dynamic_cast<const focus_widget*>(window);
        return widget ? widget->name() : "none";
    }

    static inline std::unique_ptr<FXApp> application;
    std::unique_ptr<test_shell> shell;
    // As members of the fixture, both recorders are destroyed after TearDown has deleted the
    // shell, so the shell's target and its accelerator binding refer to live objects for as long
    // as the shell exists.
    recorder target { "target" };
    recorder accel { "accel" };
    focus_widget* a {};
    FXComposite* inner {};
    focus_widget* b {};
    focus_widget* c {};
    focus_widget* d {};
    focus_widget* e {};
    focus_widget* r {};
    focus_widget* h {};
    focus_widget* ok {};
};

TEST_F(ShellKeys, KeysReachTheFocusChainTheDefaultButtonTheTargetAndTheAccelerators)
{
    struct key_case {
        const char* what;
        // Null leaves the shell focused with no child chosen.
        const char* focused;
        uint32_t code;
        uint32_t state;
        // Compared in order, so a case fixes the route of the key as well as its stops.
        std::vector<std::string> receivers;
        int answer;
    };
    // A widget's answer 1 does not by itself end the route of Return: r answers 1 and ok is still
    // sent the key. Only e, which carries FLAG_TAKES_RETURN, keeps it. For Alt+N both the target
    // and `accel` answer 0, yet the shell answers 1, because a bound accelerator was found; the
    // unbound x ends in 0.
    const std::vector<key_case> cases = {
        { "Return on a plain widget goes on to the default button", "a", key_return, 0, { "a:press", "ok:press" }, 1 },
        { "Return on a widget taking it stays there", "e", key_return, 0, { "e:press" }, 1 },
        { "Return on a radio button reaches the default button too", "r", key_return, 0, { "r:press", "ok:press" }, 1 },
        { "Return with no focus goes to the default button", nullptr, key_return, 0, { "ok:press" }, 1 },
        { "Return deep in the chain", "b", key_return, 0, { "b:press", "ok:press" }, 1 },
        { "Alt+N: the target, then the accelerators", "a", u'n', STATE_ALT, { "a:press", "target:press", "accel:press" }, 1 },
        { "an unbound key goes nowhere else", "a", u'x', 0, { "a:press", "target:press" }, 0 },
    };
    for (const key_case& each : cases) {
        // The shell needs the focus before a child can really gain it. The killFocus at the end of
        // the loop undoes this, so the case without a focused widget does not inherit r from the
        // case before it.
        shell->handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
        if (each.focused)
            widget(each.focused)->setFocus();
        // Drops the focus messages that setFocus has just caused.
        received.clear();
        EXPECT_EQ(press(each.code, each.state), each.answer) << each.what;
        // Keeps the presses in their order and leaves out other messages the key may have set off.
        std::vector<std::string> presses;
        for (const std::string& message : received)
            if (message.ends_with(":press"))
                presses.push_back(message);
        EXPECT_EQ(presses, each.receivers) << each.what;
        shell->killFocus();
    }
}

TEST_F(ShellKeys, NavigationKeysMoveTheFocusAmongTheChildren)
{
    struct move_case {
        const char* what;
        const char* from;
        uint32_t code;
        uint32_t state;
        const char* to;
    };
    // The two hidden widgets behave differently, and both results are pinned: Tab from b passes
    // over c, which lies in the nested composite, and ends on d, while Tab from r does stop on h,
    // a direct child of the shell. Tab also wraps around at the ends, but the arrow keys stay
    // where they are.
    const std::vector<move_case> cases = {
        { "Tab skips a hidden child of a nested composite", "b", key_tab, 0, "d" },
        { "Tab leaves the nested composite at its end", "d", key_tab, 0, "e" },
        { "Tab reaches a hidden child of the shell itself", "r", key_tab, 0, "h" },
        { "Tab wraps from the last child to the first", "ok", key_tab, 0, "a" },
        { "Shift+Tab wraps from the first child to the last", "a", key_tab, STATE_SHIFT, "ok" },
        { "Shift+Tab enters the nested composite at its end", "e", key_tab, STATE_SHIFT, "d" },
        { "Right moves inside the nested composite", "b", key_right, 0, "d" },
        { "Left stops at the nested composite's start and the shell's", "a", key_left, 0, "a" },
        { "Down stops at the shell's end", "ok", key_down, 0, "ok" },
    };
    shell->handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
    for (const move_case& each : cases) {
        // Each case sets its own starting point, so one focus-in before the loop is enough and the
        // cases do not depend on their order.
        widget(each.from)->setFocus();
        press(each.code, each.state);
        // Asks for the end of the chain instead of getFocus, since the destination may lie inside
        // the nested composite.
        EXPECT_EQ(focusEnd(), each.to) << each.what;
    }
}

TEST_F(ShellKeys, FocusInReachesOnlyWindowsWhoseParentHasTheFocus)
{
    // The shell has no focus yet, so setFocus only records the path shell, inner, b. No widget is
    // told anything and getFocus stays null, although focusEnd already finds b.
    b->setFocus();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(shell->getFocus(), nullptr);
    EXPECT_EQ(focusEnd(), "b");

    shell->handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
    // The child at the end of the chain hears first and the shell's target last. In between, the
    // default button is told it is out, since b has taken the focus.
    EXPECT_EQ(received, (std::vector<std::string> { "b:in", "ok:out", "target:in" }));
    EXPECT_EQ(shell->getFocus(), b);
    EXPECT_TRUE(inner->hasFocus());

    received.clear();
    shell->handleMessage(nullptr, fxmakeselector(MSG_FOCUSOUT, 0), nullptr);
    EXPECT_EQ(received, (std::vector<std::string> { "b:out", "ok:out", "target:out" }));
    EXPECT_FALSE(b->hasFocus());
    // Losing the focus keeps the chain, which is what lets the next focus-in go to b again.
    EXPECT_EQ(focusEnd(), "b");

    // Regaining the focus gives it back to the child that had it; a widget
    // without focus children tells the default button it is not the one.
    received.clear();
    shell->handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
    EXPECT_EQ(received, (std::vector<std::string> { "b:in", "ok:out", "target:in" }));

    received.clear();
    a->setFocus();
    // The default button is told three times: twice while the old path through inner to b is
    // undone, and once more after a gains the focus. The target is absent because the shell itself
    // keeps the focus throughout.
    EXPECT_EQ(received, (std::vector<std::string> { "b:out", "ok:out", "ok:out", "a:in", "ok:out" }));
    EXPECT_EQ(shell->getFocus(), a);
    // A move to another child clears the old branch, unlike a focus-out of the whole shell, which
    // keeps it.
    EXPECT_EQ(inner->focusChild(), nullptr);
}

// Top windows that record what the selection and the clipboard tell them,
// in one list for all of them; `reacquire` makes a window take the
// selection straight back when it loses it.
class owning_window : public FXTopWindow {
public:
    owning_window(FXApp* application, std::string name)
        : FXTopWindow(application, u"", nullptr, nullptr, 0, 0, 0, 50, 50, 0, 0, 0, 0, 0, 0)
        , m_name(std::move(name))
    {
    }

    // The three ownership messages are answered here and do not reach the base class; everything
    // else does.
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        switch (fxselectortype(selector)) {
        case MSG_SELECTION_LOST:
            received.push_back(m_name + ":selection lost");
            // This call is nested inside the other window's acquireSelection. It asks for one type
            // only, so that the type count afterwards shows whose request won.
            if (reacquire)
                acquireSelection(types, 1);
            return 1;
        case MSG_SELECTION_GAINED:
            received.push_back(m_name + ":selection gained");
            return 1;
        case MSG_CLIPBOARD_GAINED:
            received.push_back(m_name + ":clipboard gained");
            return 1;
        default:
            return FXTopWindow::handleMessage(sender, selector, data);
        }
    }

    bool reacquire { false };
    // The count passed along with this array picks how many entries are offered from the front: 1
    // offers CF_UNICODETEXT alone, 2 offers both.
    static inline const uint32_t types[] = { CF_UNICODETEXT, CF_TEXT };

private:
    std::string m_name;
};

class Ownership : public ShellKeys {
protected:
    void SetUp() override
    {
        ShellKeys::SetUp();
        // The windows must be created before they can own anything, as the test with the uncreated
        // window shows. Clearing the list afterwards drops what creation sent.
        first = std::make_unique<owning_window>(application.get(), "first");
        second = std::make_unique<owning_window>(application.get(), "second");
        first->create();
        second->create();
        received.clear();
    }
    void TearDown() override
    {
        // Both windows go before the base fixture is taken down, while the application is still
        // there, even if one of them still owns the selection or the clipboard.
        first.reset();
        second.reset();
        ShellKeys::TearDown();
    }

    std::unique_ptr<owning_window> first;
    std::unique_ptr<owning_window> second;
};

TEST_F(Ownership, TheOldOwnerLosesTheSelectionBeforeTheNewGainsIt)
{
    EXPECT_TRUE(first->acquireSelection(owning_window::types, 2));
    EXPECT_TRUE(second->acquireSelection(owning_window::types, 1));
    EXPECT_EQ(received, (std::vector<std::string> { "first:selection gained", "first:selection lost",
                            "second:selection gained" }));
    EXPECT_TRUE(second->hasSelection());
    // The count is 1, from the second window's request; the two types offered by the first are
    // gone with its ownership.
    EXPECT_EQ(application->selectionTypeCount(), 1u);

    received.clear();
    // A window that is not the owner is refused and nobody is told. The owner's release sends it
    // the same message as a loss to another window.
    EXPECT_FALSE(first->releaseSelection());
    EXPECT_TRUE(second->releaseSelection());
    EXPECT_EQ(received, std::vector<std::string> { "second:selection lost" });
    EXPECT_EQ(application->selectionOwner(), nullptr);
    EXPECT_EQ(application->selectionTypes(), nullptr);
}

TEST_F(Ownership, AnOwnerTakingTheSelectionBackKeepsIt)
{
    first->acquireSelection(owning_window::types, 2);
    first->reacquire = true;
    received.clear();
    // The loser answers its loss by acquiring again before the outer call has finished. The outer
    // call still returns true, but the second window is not told it gained anything, and the count
    // is 1 from the nested request, not the 2 asked for here.
    EXPECT_TRUE(second->acquireSelection(owning_window::types, 2));
    EXPECT_EQ(received, (std::vector<std::string> { "first:selection lost", "first:selection gained" }));
    EXPECT_TRUE(first->hasSelection());
    EXPECT_EQ(application->selectionTypeCount(), 1u);
    // Keeps a later loss from being answered by taking the selection once more.
    first->reacquire = false;
}

TEST_F(Ownership, NoTypesOrNoWindowTakeNothing)
{
    owning_window uncreated(application.get(), "uncreated");
    EXPECT_FALSE(uncreated.acquireSelection(owning_window::types, 1));
    EXPECT_FALSE(uncreated.acquireClipboard(owning_window::types, 1));
    EXPECT_FALSE(first->acquireSelection(owning_window::types, 0));
    EXPECT_FALSE(first->acquireClipboard(nullptr, 0));
    // Four calls fail but only two report: an uncreated window is refused silently, while an empty
    // type list is reported under the name of the called method.
    EXPECT_EQ(reports, (std::vector<std::u16string> {
        u"FXTopWindow::acquireSelection: should have at least one type to select.\n",
        u"FXTopWindow::acquireClipboard: should have at least one type to select.\n" }));
    EXPECT_TRUE(received.empty());
}

TEST_F(Ownership, TheClipboardOffersTheTypesWithoutData)
{
    EXPECT_TRUE(first->acquireClipboard(owning_window::types, 2));
    EXPECT_EQ(received, std::vector<std::string> { "first:clipboard gained" });
    EXPECT_TRUE(first->hasClipboard());
    // The clipboard belongs to the whole system, so the owner and the formats are asked from
    // Windows itself. Both formats count as available although the test supplies no data.
    EXPECT_EQ(GetClipboardOwner(), static_cast<HWND>(first->handle()));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ShellKeys, TheUpdateQueryAsksALiveTargetOnly)
{
    // Hides the fixture's member of the same name, so this target can be deleted in mid-test
    // without touching the shell's own.
    auto target = std::make_unique<recorder>("asked");
    a->setTarget(target.get());
    a->setMessageId(7);
    EXPECT_EQ(a->handleMessage(nullptr, fxmakeselector(MSG_UPDATE, 0), nullptr), 0);
    EXPECT_EQ(received, std::vector<std::string> { "asked:33" });

    received.clear();
    // The report names the target's address, written while it still lives.
    char expected[128];
    std::snprintf(expected, sizeof expected, "FXWindow::onUpdate: %p references a deleted target object at %p.\n",
        static_cast<const void*>(a), static_cast<const void*>(target.get()));
    target.reset();
    // A deleted target gives the same answer 0 as a live one that declines, so the report and the
    // empty list are what tell the cases apart.
    EXPECT_EQ(a->handleMessage(nullptr, fxmakeselector(MSG_UPDATE, 0), nullptr), 0);
    EXPECT_TRUE(received.empty());
    // Stops the test here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::u16string(expected, expected + std::strlen(expected)));
    // Takes the dangling address out of the widget before it is queried again and before the shell
    // is destroyed.
    a->setTarget(nullptr);
    EXPECT_EQ(a->handleMessage(nullptr, fxmakeselector(MSG_UPDATE, 0), nullptr), 0);
}

} // namespace
