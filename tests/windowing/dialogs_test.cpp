// Dialog boxes on the harness's screen: the native dialog, execute and its
// modal loop, and the keys and close box that end it, typed for real.
#include "foundation/FXEventRecord.h"
#include "tests/support/captured_reports.h"
#include "tests/support/close_target.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_application.h"
#include "windowing/FXApp.h"
#include "windowing/FXDialogBox.h"
#include "windowing/FXRootWindow.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <vector>

namespace {

using namespace real_input;

// Null until the WindowApplication environment below, which is given this variable, has set the
// application up. Test bodies may use it, but nothing initialised at namespace scope may.
FXApp* application = nullptr;

// The initialiser registers the environment before any test runs. GoogleTest then owns the object,
// so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"dialogs_test"));

// The wizard's decorations: title, system menu, close box, border, minimise.
constexpr uint32_t dialog_options = 0xE0B60000;

// The dialog has no native window yet: create makes one, and execute makes one for the length of
// its run.
std::unique_ptr<FXDialogBox> makeDialog(uint32_t options = dialog_options)
{
    return std::make_unique<FXDialogBox>(application, u"Dialog", options, 40, 50, 300, 200, 0, 0, 0, 0, 0, 0);
}

FXPlacementBox clientRectangle(const FXWindow& window)
{
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. Only the
    // origin needs converting to screen coordinates: a client area 300 by 200 at 40, 50 gives {
    // 40, 50, 300, 200 }.
    RECT client;
    GetClientRect(native(&window), &client);
    POINT origin { 0, 0 };
    ClientToScreen(native(&window), &origin);
    return { origin.x, origin.y, client.right, client.bottom };
}

// Executes the dialog on the screen's centre with `body` run from a timer
// inside its loop.
int32_t executeWith(FXDialogBox& dialog, const std::function<void()>& body)
{
    return runWithGuard(*application, &dialog, [&] { return dialog.execute(PLACE_ON_SCREEN); }, body);
}

// A focusable widget that records its key presses and can act on one.
class KeyWidget : public FXWindow {
public:
    KeyWidget(FXComposite* parent, std::function<void(uint32_t)> onPress = {})
        : FXWindow(parent, 0, 0, 0, 60, 20)
        , m_onPress(std::move(onPress))
    {
        enable();
        show();
    }
    bool canFocus() const override { return true; }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // Only key presses are kept from the base class. The 0 answered for them says the key was
        // not used, which lets it travel on: Escape to the dialog, Return to the default button.
        if (fxselectortype(selector) == MSG_KEYPRESS) {
            const uint32_t code = static_cast<const FXEventRecord*>(data)->code;
            // Recorded before the callback runs, since the callback may run a whole second dialog
            // before it returns.
            presses.push_back(code);
            if (m_onPress)
                m_onPress(code);
            return 0;
        }
        return FXWindow::handleMessage(sender, selector, data);
    }
    std::vector<uint32_t> presses;

private:
    std::function<void(uint32_t)> m_onPress;
};

// The code a press carries in its event record when VK_RETURN is typed; the low byte, 0x0D, is the
// virtual key itself. The Escape code below is built the same way from 0x1B.
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_escape = 0x80FF1B;

using Dialogs = CapturedReports;

TEST_F(Dialogs, TheNativeDialogComesFromTheTemplateAndTakesTheToolkitsGeometry)
{
    struct style_case {
        uint32_t options;
        DWORD style;
    };
    for (const style_case& c : { style_case { TOPWIN_SYSMENU, 0xCF0000 }, style_case { 0, 0xCF0080 } }) {
        auto dialog = makeDialog(c.options);
        // Unbound (no window as creation data): the template's own style
        // shows, with what the system adds to every dialog.
        HWND bare = dialog->createNativeWindow(0, "ignored", WS_CHILD, 10, 10, 100, 80, nullptr,
            application->display(), nullptr);
        ASSERT_TRUE(bare) << c.options;
        // WS_CHILD was passed to createNativeWindow, yet must not show here: the style comes from
        // the template alone. With no options it differs from the TOPWIN_SYSMENU case by 0x80,
        // DS_MODALFRAME.
        EXPECT_EQ(DWORD(GetWindowLongA(bare, GWL_STYLE)) & ~(WS_CLIPSIBLINGS | DS_3DLOOK), c.style) << c.options;
        char className[16] {};
        GetClassNameA(bare, className, sizeof className);
        EXPECT_STREQ(className, "#32770");
        // This window was never bound to the dialog object, so the test has to destroy it.
        DestroyWindow(bare);
    }

    auto dialog = makeDialog();
    dialog->create();
    ASSERT_TRUE(dialog->handle());
    EXPECT_EQ(application->findWindowFromHandle(native(dialog.get())), dialog.get()) << "bound on WM_INITDIALOG";
    // The template is read in dialog units; the toolkit's pixels win.
    EXPECT_EQ(clientRectangle(*dialog), (FXPlacementBox { 40, 50, 300, 200 }));
    EXPECT_EQ(dialog->defaultWindowProc(native(dialog.get()), WM_SETCURSOR, 0, 0), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Dialogs, ADialogThatCannotBeMadeIsCancelledWithoutALoop)
{
    // The owner is deliberately left without a native window, which makes creating the owned
    // dialog fail. Execute then returns 0, the same code as a cancel, and the empty body is never
    // needed.
    auto owner = makeDialog();
    FXDialogBox dialog(owner.get(), u"Owned", dialog_options, 0, 0, 100, 80, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(executeWith(dialog, [] {}), 0);
    EXPECT_FALSE(dialog.handle());
    EXPECT_EQ(reports, (std::vector<std::u16string> {
        u"FXDialogBox::create: trying to create window before creating owner window.\n" }));
}

TEST_F(Dialogs, EscapeCancelsAndEachRunMakesItsOwnNativeDialog)
{
    auto dialog = makeDialog();
    auto* field = new KeyWidget(dialog.get());
    std::vector<HWND> natives;
    for (int run = 0; run < 2; ++run) {
        const int32_t code = executeWith(*dialog, [&] {
            natives.push_back(native(dialog.get()));
            // Typed keys go to whichever window is active, so the test waits for activation before
            // it sets the focus and types.
            EXPECT_TRUE(pumpUntil(*application, [&] { return application->activeShell() == dialog.get(); }));
            field->setFocus();
            chord({ VK_ESCAPE });
        });
        EXPECT_EQ(code, 0) << run;
        EXPECT_FALSE(dialog->isShown()) << run;
        // Execute destroys the native dialog when it ends, so the second run has to make a new one
        // from the same object.
        EXPECT_FALSE(dialog->handle()) << run;
        EXPECT_EQ(field->presses, (std::vector<uint32_t> { key_escape })) << "the field saw the key first";
        // Emptied so that the second run is compared with its own single press.
        field->presses.clear();
    }
    ASSERT_EQ(natives.size(), 2u);
    EXPECT_NE(natives[0], natives[1]);
    for (HWND each : natives)
        EXPECT_FALSE(IsWindow(each));
}

TEST_F(Dialogs, TheCloseBoxCancelsUnlessTheTargetAnswers)
{
    auto dialog = makeDialog();
    CloseTarget target;
    dialog->setTarget(&target);
    const int32_t code = executeWith(*dialog, [&] {
        // The close box's command goes through the dialog manager to WM_CLOSE.
        PostMessageA(native(dialog.get()), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(pumpUntil(*application, [&] { return target.closes == 1; }));
        // Gives a close that was wrongly carried out time to take effect before the dialog is
        // checked to be still shown.
        pumpIdle(*application);
        EXPECT_TRUE(dialog->isShown());
        EXPECT_TRUE(IsWindowVisible(native(dialog.get())));
        // The target now leaves the close unanswered, so the second one falls to the dialog, which
        // cancels with 0. The target still hears both, hence two closes.
        target.answer = 0;
        PostMessageA(native(dialog.get()), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(target.closes, 2);
    EXPECT_FALSE(dialog->isShown());
}

TEST_F(Dialogs, AcceptEndsTheRunWithOneAndWithoutALoopOnlyHides)
{
    auto dialog = makeDialog();
    EXPECT_EQ(executeWith(*dialog, [&] {
        dialog->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_ACCEPT), nullptr);
    }), 1);
    EXPECT_FALSE(dialog->isShown());

    // Outside its own loop accept only hides, and ends no other loop.
    dialog->create();
    // Shown without execute, so this dialog has no loop of its own for accept to end.
    dialog->show(PLACE_ON_SCREEN);
    auto other = makeDialog();
    other->create();
    EXPECT_TRUE(insideModalLoop(*application, other.get(), [&] {
        dialog->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_ACCEPT), nullptr);
        EXPECT_FALSE(dialog->isShown());
        EXPECT_FALSE(IsWindowVisible(native(dialog.get())));
        // Hidden but not destroyed, unlike the end of an execute.
        EXPECT_TRUE(IsWindow(native(dialog.get())));
    }));
}

TEST_F(Dialogs, ReturnReachesTheDefaultButtonAndASecondDialogRefusesInputToTheFirst)
{
    auto dialog = makeDialog();
    auto* field = new KeyWidget(dialog.get());
    std::unique_ptr<FXDialogBox> second;
    auto* button = new KeyWidget(dialog.get(), [&](uint32_t code) {
        if (code != key_return)
            return;
        // The default button opens a second dialog; the first refuses input
        // while it runs, then accepts.
        second = makeDialog();
        // This loop is nested inside the first dialog's key handling: the call returns only after
        // the cancel below, with 0, and only then does the first dialog accept.
        const int32_t inner = executeWith(*second, [&] {
            HWND first = native(dialog.get());
            // HTERROR marks a point where input is refused, and the system's default handling
            // beeps for a press there.
            EXPECT_EQ(SendMessageA(first, WM_NCHITTEST, 0, MAKELPARAM(60, 60)), HTERROR);
            const int before = beeps;
            SendMessageA(first, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            SendMessageA(first, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            // One beep for the pair of messages: the press sounds it, the release adds none.
            EXPECT_EQ(beeps, before + 1);
            second->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_CANCEL), nullptr);
        });
        EXPECT_EQ(inner, 0);
        dialog->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_ACCEPT), nullptr);
    });
    dialog->setDefaultButton(button);
    const int32_t code = executeWith(*dialog, [&] {
        EXPECT_TRUE(pumpUntil(*application, [&] { return application->activeShell() == dialog.get(); }));
        field->setFocus();
        chord({ VK_RETURN });
    });
    EXPECT_EQ(code, 1);
    // The field had the focus and saw Return first; as it did not use the key, the default button
    // got it too, once each.
    EXPECT_EQ(field->presses, (std::vector<uint32_t> { key_return }));
    EXPECT_EQ(button->presses, (std::vector<uint32_t> { key_return }));
}

} // namespace
