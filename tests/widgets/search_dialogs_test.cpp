// The input dialog and the search and replace dialogs: their rules and
// history on created dialogs that are never shown, and executed on the
// harness's screen, answered by keys typed for real from inside their modal
// loops. The history goes to the application's settings in memory, which
// the tests never write.
#include "foundation/FXClassRecord.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXInputDialog.h"
#include "widgets/FXReplaceDialog.h"
#include "widgets/FXText.h"
#include "widgets/FXButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXTextField.h"
#include "widgets/text_view_pictures.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXGIFIcon.h"
#include "windowing/image_options.h"
#include "windowing/theme_pictures.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace real_input;

FXApp* application = nullptr;

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"search_dialogs_test"));

// The dialogs' owner, of a class made by name, so that a dialog saved with
// the windows it links to loads back.
FXDialogBox& owner()
{
    static FXDialogBox* top = [] {
        auto* made = new FXDialogBox(application, u"owner", 0xE0B60000, 0, 0, 300, 200, 0, 0, 0, 0, 0, 0);
        made->create();
        return made;
    }();
    return *top;
}

// Runs `command`, which puts up a dialog of type Dialog and runs its loop,
// with `body` given the dialog once it is shown.
template<class Dialog>
void withDialogOf(const std::function<void()>& command, const std::function<void(Dialog&)>& body)
{
    const int32_t code = runWithGuard(*application, &owner(), [&] {
        command();
        return 0;
    }, [&] {
        FXWindow* shown = nullptr;
        ASSERT_TRUE(pumpUntil(*application, [&] {
            shown = application->activeShell();
            return shown && shown != &owner() && shown->isShown();
        }));
        body(*static_cast<Dialog*>(shown));
    });
    EXPECT_NE(code, loop_expired);
}

TEST(InputDialog, AcceptsOnlyANumberWithinTheLimits)
{
    const struct {
        const char* what;
        uint32_t options;
        double lowest;
        double highest;
        const char16_t* text;
        bool accepted;
    } cases[] = {
        { "an integer within", INPUTDLG_INTEGER, 1, 2147483647, u"3", true },
        { "text after the number", INPUTDLG_INTEGER, 1, 2147483647, u"12abc", true },
        { "below the lowest", INPUTDLG_INTEGER, 1, 2147483647, u"0", false },
        { "no number", INPUTDLG_INTEGER, 1, 2147483647, u"", false },
        { "beyond 32 bits", INPUTDLG_INTEGER, 1, 2147483647, u"99999999999", false },
        { "the highest", INPUTDLG_INTEGER, 1, 2147483647, u"2147483647", true },
        { "no limits", INPUTDLG_INTEGER, 1, 0, u" -5", true },
        { "a real", INPUTDLG_REAL, 0, 1, u".5", true },
        { "a real above", INPUTDLG_REAL, 0, 1, u"1.5", false },
        { "no real", INPUTDLG_REAL, 1, 0, u"abc", false },
        { "a text takes anything", 0, 1, 2, u"", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FXInputDialog dialog(&owner(), u"Input", u"&Value:", nullptr, c.options);
        dialog.create();
        dialog.setLimits(c.lowest, c.highest);
        dialog.setText(FXWString(c.text));
        const int before = beeps;
        dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_ACCEPT), nullptr);
        EXPECT_EQ(beeps == before, c.accepted);
        EXPECT_EQ(dialog.getText(), FXWString(c.text));
    }
}

TEST(InputDialog, IsMadeByItsClassName)
{
    const FXClassRecord* record = FXClassRecord::findByName(u"FXInputDialog");
    ASSERT_NE(record, nullptr);
    std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->classRecord(), &FXInputDialog::staticClassRecord);
}

TEST(InputDialog, ThePasswordFormHidesItsText)
{
    FXInputDialog dialog(&owner(), u"Input", u"&Word:", nullptr, INPUTDLG_PASSWORD);
    EXPECT_TRUE(dialog.inputField()->options() & FIELD_PASSWORD);
    FXInputDialog number(&owner(), u"Input", u"&Number:", nullptr, INPUTDLG_INTEGER);
    EXPECT_TRUE(number.inputField()->options() & FIELD_INTEGER);
}

// Runs getInteger with the keys typed once the dialog is up.
bool askInteger(int32_t& value, const std::function<void(FXInputDialog&)>& body)
{
    bool answered = false;
    withDialogOf<FXInputDialog>([&] {
        answered = FXInputDialog::getInteger(value, &owner(), u"Goto Line", u"&Goto line number:", nullptr, 1,
            2147483647);
    }, body);
    return answered;
}

// The line number's text is selected, so typing replaces it: 0 is refused
// with a beep and the dialog stays, then 3 is accepted.
void typeZeroThenThree(FXInputDialog& dialog)
{
        focus(*application, &dialog);
        const int before = beeps;
        chord({ '0' });
        chord({ VK_RETURN });
        ASSERT_TRUE(pumpUntil(*application, [&] { return beeps > before; }));
        EXPECT_TRUE(dialog.isShown());
        chord({ '3' });
        chord({ VK_RETURN });
}

TEST(InputDialog, GetIntegerShowsTheValueAndTakesWhatIsTyped)
{
    int32_t value = 1234;
    EXPECT_TRUE(askInteger(value, [](FXInputDialog& dialog) {
        EXPECT_EQ(dialog.getText(), FXWString(u"1234"));
        typeZeroThenThree(dialog);
    }));
    EXPECT_EQ(value, 3);
    value = 5;
    EXPECT_FALSE(askInteger(value, [](FXInputDialog& dialog) {
        focus(*application, &dialog);
        chord({ VK_ESCAPE });
    }));
    EXPECT_EQ(value, 5);
}

TEST(InputDialog, TheTextViewGoesToTheLineAskedFor)
{
    auto* text = new FXText(&owner(), nullptr, 0, 0, 0, 0, 200, 100);
    text->create();
    std::u16string lines;
    for (int i = 0; i < 1300; ++i)
        lines += u"line\n";
    text->setText(FXWString(lines.data(), int32_t(lines.size())));
    text->setCursorPos(1233 * 5);
    ASSERT_EQ(text->getCursorRow(), 1233);
    withDialogOf<FXInputDialog>([&] {
        text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_GOTO_LINE), nullptr);
    }, [&](FXInputDialog& dialog) {
        EXPECT_EQ(dialog.getText(), FXWString(u"1234"));
        typeZeroThenThree(dialog);
    });
    EXPECT_EQ(text->getCursorRow(), 2);
    EXPECT_EQ(text->getCursorPos(), 10);
    delete text;
}

TEST(InputDialog, TheDialogPicturesReadAsGreyBehindTheirDrawing)
{
    for (const auto& picture : { gotoLinePicture, searchPicture }) {
        FXGIFIcon icon(application, picture.data(), picture.size(), 0xFFC0C0C0, 0, 1, 1);
        ASSERT_EQ(icon.width(), 32);
        ASSERT_EQ(icon.height(), 32);
        ASSERT_NE(icon.pixels(), nullptr);
        // The top-left corner is the transparent grey; the middle is drawn.
        const uint8_t* corner = icon.pixels();
        EXPECT_EQ(corner[0], 192);
        EXPECT_EQ(corner[1], 192);
        EXPECT_EQ(corner[2], 192);
        const uint8_t* middle = icon.pixels() + 3 * (16 * 32 + 10);
        EXPECT_FALSE(middle[0] == 192 && middle[1] == 192 && middle[2] == 192);
    }
}

FXWString entry(const char16_t* key)
{
    return FXWString(application->registry().readStringEntry(u"SearchReplace", FXWString(key), u"-"));
}

// Runs before the other replace dialog tests: the history starts empty.
TEST(ReplaceDialog, AHistoryOfTwentyEntries)
{
    FXReplaceDialog dialog(&owner(), u"Replace");
    dialog.create();
    // Up with no history stays at 0 and empties both fields.
    dialog.setSearchText(FXWString(u"typed"));
    dialog.setSearchMode(4);
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_UP), nullptr);
    EXPECT_EQ(dialog.historyIndex(), 0);
    EXPECT_EQ(dialog.getSearchText(), FXWString());
    EXPECT_EQ(dialog.getSearchMode(), 0u);

    dialog.appendHistory(FXWString(u"one"), FXWString(u"1"), 4);
    dialog.appendHistory(FXWString(u"one"), FXWString(u"uno"), 5);
    EXPECT_EQ(entry(u"SA"), FXWString(u"one"));
    EXPECT_EQ(entry(u"RA"), FXWString(u"uno"));
    EXPECT_EQ(entry(u"MA"), FXWString(u"5"));
    EXPECT_EQ(entry(u"SB"), FXWString(u"-"));
    dialog.appendHistory(FXWString(), FXWString(u"ignored"), 0);
    EXPECT_EQ(entry(u"RA"), FXWString(u"uno"));
    for (int i = 2; i <= 21; ++i)
        dialog.appendHistory(FXWString::formatted(u"text %d", i), FXWString::formatted(u"r%d", i), 0);
    EXPECT_EQ(entry(u"SA"), FXWString(u"text 21"));
    EXPECT_EQ(entry(u"ST"), FXWString(u"text 2"));   // "one" went with the 21st

    // Up steps to older entries, texts and modes; Down back; the replace
    // arrows load only the replacement.
    application->registry().writeUnsignedEntry(u"SearchReplace", FXWString(u"MB"), 0xFFFFFFFF);
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_UP), nullptr);
    EXPECT_EQ(dialog.getSearchText(), FXWString(u"text 21"));
    FXEventRecord up;
    up.code = 0x80FF52;
    dialog.handleMessage(dialog.searchField(), fxmakeselector(MSG_KEYPRESS, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_TEXT), &up);
    EXPECT_EQ(dialog.historyIndex(), 2);
    EXPECT_EQ(dialog.getSearchText(), FXWString(u"text 20"));
    EXPECT_EQ(dialog.getReplaceText(), FXWString(u"r20"));
    EXPECT_EQ(dialog.getSearchMode(), 0x1u) << "0xFFFFFFFF keeps the direction; match mode 0xC is exact";
    dialog.setSearchText(FXWString(u"kept"));
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_REPLACE_UP), nullptr);
    EXPECT_EQ(dialog.getSearchText(), FXWString(u"kept"));
    EXPECT_EQ(dialog.getReplaceText(), FXWString(u"r19"));
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_DOWN), nullptr);
    EXPECT_EQ(dialog.getSearchText(), FXWString(u"text 20"));
    for (int i = 0; i < 25; ++i)
        dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_UP), nullptr);
    EXPECT_EQ(dialog.historyIndex(), 20);
    EXPECT_EQ(dialog.getSearchText(), FXWString(u"text 2"));
}

TEST(ReplaceDialog, TheChoicesAnswerAsOneGroup)
{
    FXReplaceDialog dialog(&owner(), u"Replace");
    auto answers = [&](uint32_t id) {
        RecordingTarget sender(0, false);
        dialog.handleMessage(&sender, fxmakeselector(MSG_UPDATE, id), nullptr);
        return sender.messages.at(0).id();
    };
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_MODE + 4), nullptr);
    EXPECT_EQ(dialog.getSearchMode(), 4u);
    EXPECT_EQ(answers(FXReplaceDialog::CMD_REPLACEDLG_MODE), uint32_t(CMD_UNCHECK));
    EXPECT_EQ(answers(FXReplaceDialog::CMD_REPLACEDLG_MODE + 4), uint32_t(CMD_CHECK));
    EXPECT_EQ(answers(FXReplaceDialog::CMD_REPLACEDLG_MODE + 8), uint32_t(CMD_UNCHECK));
    EXPECT_EQ(answers(FXReplaceDialog::CMD_REPLACEDLG_BACKWARD), uint32_t(CMD_UNCHECK));
    dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_BACKWARD), nullptr);
    EXPECT_EQ(dialog.getSearchMode(), 5u);
    EXPECT_EQ(answers(FXReplaceDialog::CMD_REPLACEDLG_BACKWARD), uint32_t(CMD_CHECK));
}

TEST(ReplaceDialog, TheSearchDialogHidesTheReplacement)
{
    for (const char16_t* name : { u"FXReplaceDialog", u"FXSearchDialog" }) {
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
        EXPECT_NE(made, nullptr);
    }
    FXSearchDialog dialog(&owner(), u"Search");
    EXPECT_EQ(dialog.acceptButton()->text(), FXWString(u"Search"));
    EXPECT_FALSE(dialog.replaceAllButton()->isShown());
    EXPECT_FALSE(dialog.replaceLabel()->isShown());
    EXPECT_FALSE(dialog.replaceFrame()->isShown());
    FXReplaceDialog replace(&owner(), u"Replace");
    EXPECT_EQ(replace.acceptButton()->text(), FXWString(u"Replace"));
    EXPECT_TRUE(replace.replaceAllButton()->isShown());
}

// Executes the dialog with the keys typed once it is up; the keys' releases
// that come after the loop ended go before the next run.
int32_t runDialog(FXReplaceDialog& dialog, const std::function<void()>& keys)
{
    const int32_t code = runWithGuard(*application, &dialog, [&] { return dialog.execute(PLACE_NEAR_CURSOR); }, [&] {
        ASSERT_TRUE(pumpUntil(*application, [&] { return dialog.isShown() && IsWindowVisible(native(&dialog)); }));
        focus(*application, &dialog);
        keys();
    });
    pumpIdle(*application);
    return code;
}

TEST(ReplaceDialog, ExecuteEndsWithTheCodeOfWhatEndedIt)
{
    FXReplaceDialog dialog(&owner(), u"Replace");
    dialog.setSearchText(FXWString(u"x"));
    EXPECT_EQ(runDialog(dialog, [] { chord({ VK_ESCAPE }); }), 0);
    EXPECT_EQ(runDialog(dialog, [] { chord({ VK_RETURN }); }), 1);
    EXPECT_EQ(runDialog(dialog, [] { chord({ VK_CONTROL, 'B' }); }), 2);
    EXPECT_EQ(dialog.getSearchMode() & FXReplaceDialog::backward_bit, 1u);
    EXPECT_EQ(runDialog(dialog, [] { chord({ VK_CONTROL, 'F' }); }), 2);
    EXPECT_EQ(dialog.getSearchMode() & FXReplaceDialog::backward_bit, 0u);
    EXPECT_EQ(runDialog(dialog, [&] {
        dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_ALL), nullptr);
    }), 3);
}

// Whether every window that is meant to be shown, in a tree of shown
// windows, is on the screen.
bool allOnScreen(const FXWindow* window)
{
    if (!window->isShown())
        return true;
    if (!IsWindowVisible(native(window)))
        return false;
    for (const FXWindow* child = window->firstChild(); child; child = child->nextSibling()) {
        if (!allOnScreen(child))
            return false;
    }
    return true;
}

// The shown windows of a dialog's button row: its buttons and arrows.
std::vector<FXWindow*> shownButtons(FXWindow* row)
{
    std::vector<FXWindow*> found;
    for (FXWindow* child = row->firstChild(); child; child = child->nextSibling()) {
        if (!child->isShown())
            continue;
        if (child->firstChild()) {
            for (FXWindow* inner : shownButtons(child))
                found.push_back(inner);
        } else {
            found.push_back(child);
        }
    }
    return found;
}

struct button_geometry {
    int32_t x, y, width, height;
    bool operator==(const button_geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const button_geometry& g)
{
    return out << g.x << ", " << g.y << " " << g.width << " x " << g.height;
}

button_geometry geometryOf(const FXWindow* window)
{
    return { window->x(), window->y(), window->width(), window->height() };
}

// Where the native window lies in its parent, and its size.
button_geometry nativeGeometryOf(const FXWindow* window)
{
    RECT box;
    GetWindowRect(native(window), &box);
    MapWindowPoints(nullptr, GetParent(native(window)), reinterpret_cast<POINT*>(&box), 2);
    return { box.left, box.top, box.right - box.left, box.bottom - box.top };
}

// The pointer off the dialog, so that no button is drawn hot.
void pointerOffDialog(const FXWindow& dialog)
{
    RECT box;
    GetWindowRect(native(&dialog), &box);
    moveTo(box.left > 20 ? box.left - 10 : box.right + 10, box.top > 20 ? box.top - 10 : box.bottom + 10);
}

// The bitmap theme's push-button face: a picture of five frames one above
// the other (normal, hot, pressed, disabled, default), drawn stretched over
// the button, whose left column and middle column, half a frame down, keep
// their colours on the button.
class button_face {
public:
    enum frame : int32_t { normal = 0, hot = 1, focused = 4 };

    bool decoded() const { return m_face.pixels(); }
    // Whether the button on the screen shows the frame, once its pending
    // paints are done.
    bool shownOn(const FXButton* button, int32_t frame) const
    {
        const WindowPixels pixels(button);
        const int32_t r = std::min(frameHeight(), button->height()) / 2;
        const std::vector<int32_t> xs = probes();
        return std::all_of(xs.begin(), xs.end(), [&](int32_t x) { return pixels.is(x, r, at(x, frame * frameHeight() + r)); });
    }
    // Whether a button's look tells the two frames apart.
    bool tellsApart(int32_t one, int32_t other) const
    {
        const int32_t r = frameHeight() / 2;
        const std::vector<int32_t> xs = probes();
        return std::any_of(xs.begin(), xs.end(),
            [&](int32_t x) { return at(x, one * frameHeight() + r) != at(x, other * frameHeight() + r); });
    }

private:
    std::vector<int32_t> probes() const { return { 1, m_face.width() / 2 - 1 }; }
    int32_t frameHeight() const { return m_face.height() / 5; }
    FXColor at(int32_t x, int32_t y) const
    {
        const uint8_t* p = m_face.pixels() + (size_t(y) * m_face.width() + x) * 4;
        return fxrgb(p[0], p[1], p[2]);
    }

    FXBMPImage m_face { application, buttonFacePicture.data(), buttonFacePicture.size(), IMG_ALPHA };
};

// A direction arrow ends a run with the dialog still shown; the next run
// makes its native dialog again, and every button comes back on the screen
// where it was, at its size, none of them hot once the pointer is off the
// dialog, drawn with the theme's face: the colours of the face's top-left
// corner, at the frame of the button's state.
TEST(ReplaceDialog, ARunAfterADirectionArrowShowsAndPaintsEveryButton)
{
    const button_face face;
    ASSERT_TRUE(face.decoded());
    FXSearchDialog dialog(&owner(), u"Search");
    dialog.setSearchText(FXWString(u"x"));
    FXWindow* row = dialog.acceptButton()->parent();
    std::vector<button_geometry> first;
    RECT firstClient {};
    EXPECT_EQ(runDialog(dialog, [&] {
        ASSERT_TRUE(pumpUntil(*application, [&] { return allOnScreen(&dialog); }));
        pumpIdle(*application);
        for (const FXWindow* button : shownButtons(row))
            first.push_back(geometryOf(button));
        GetClientRect(native(&dialog), &firstClient);
        chord({ VK_CONTROL, 'F' });
    }), 2);
    ASSERT_TRUE(dialog.isShown()) << "the arrow leaves the dialog up";
    ASSERT_EQ(first.size(), 4u) << "search, cancel and the two arrows";

    EXPECT_EQ(runDialog(dialog, [&] {
        const std::vector<FXWindow*> buttons = shownButtons(row);
        ASSERT_EQ(buttons.size(), first.size());
        ASSERT_TRUE(pumpUntil(*application, [&] {
            return std::all_of(buttons.begin(), buttons.end(), [](FXWindow* b) { return IsWindowVisible(native(b)); });
        })) << "every button on the screen";
        pointerOffDialog(dialog);
        EXPECT_TRUE(pumpUntil(*application, [&] {
            return std::none_of(buttons.begin(), buttons.end(), [](FXWindow* b) { return b->flags() & FXWindow::FLAG_HOT; });
        }));
        pumpIdle(*application);
        RECT client {};
        GetClientRect(native(&dialog), &client);
        EXPECT_EQ(client.right, firstClient.right) << "the dialog keeps its width, not its template's";
        EXPECT_EQ(client.bottom, firstClient.bottom);
        for (size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(geometryOf(buttons[i]), first[i]);
            EXPECT_EQ(nativeGeometryOf(buttons[i]), first[i]);
        }
        const bool active = application->activeShell() == &dialog;
        const struct {
            const char* what;
            FXButton* button;
            int32_t frame;
        } faces[] = {
            { "search, the default button", dialog.acceptButton(), active ? button_face::focused : button_face::normal },
            { "cancel", static_cast<FXButton*>(buttons[1]), button_face::normal },
        };
        for (const auto& c : faces)
            EXPECT_TRUE(face.shownOn(c.button, c.frame)) << c.what;
        chord({ VK_ESCAPE });
    }), 0);
}

// The dialog's first label with text.
FXLabel* firstLabel(FXWindow* window)
{
    for (FXWindow* child = window->firstChild(); child; child = child->nextSibling()) {
        if (child->classRecord() == &FXLabel::staticClassRecord && !static_cast<FXLabel*>(child)->text().isEmpty())
            return static_cast<FXLabel*>(child);
        if (FXLabel* found = firstLabel(child))
            return found;
    }
    return nullptr;
}

// A point of the screen, as xdotool takes it.
std::string xPoint(POINT point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

std::string xMiddle(const FXWindow* window)
{
    return xPoint(screenPoint(window, window->width() / 2, window->height() / 2));
}

// A button the pointer left is drawn as left, however the pointer came to
// it and wherever it went. The search button comes
// under the pointer with the button held since a press on Cancel, which
// holds the pointer until the release over the search button, or on a label,
// which does not, or by a plain move; the pointer goes on to the dialog's
// owner, a shell that the dialog's modal loop refuses, or off every window.
// Its hover face goes.
TEST(ReplaceDialog, AButtonThePointerLeftLosesItsHoverFace)
{
    const button_face face;
    ASSERT_TRUE(face.decoded());
    ASSERT_TRUE(face.tellsApart(button_face::hot, button_face::normal));
    ASSERT_TRUE(face.tellsApart(button_face::hot, button_face::focused));
    FXDialogBox shownOwner(application, u"Owner", 0xE0B60000, 40, 40, 300, 200, 0, 0, 0, 0, 0, 0);
    shownOwner.create();
    shownOwner.show(PLACE_KEEP);
    ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(&shownOwner)); }));
    const auto cancelOf = [](FXSearchDialog& d) -> FXWindow* { return shownButtons(d.acceptButton()->parent())[1]; };
    const auto labelOf = [](FXSearchDialog& d) -> FXWindow* { return firstLabel(&d); };
    const auto noPress = [](FXSearchDialog&) -> FXWindow* { return nullptr; };
    const auto ontoTheOwner = [&] { return xMiddle(&shownOwner); };
    const auto offEveryWindow = [] { return xPoint({ 1000, 20 }); };
    const struct {
        const char* what;
        std::function<FXWindow*(FXSearchDialog&)> pressed;
        std::function<std::string()> away;
    } cases[] = {
        { "a press on Cancel, then onto the owner", cancelOf, ontoTheOwner },
        { "a press on a label, then onto the owner", labelOf, ontoTheOwner },
        { "a plain move, then onto the owner", noPress, ontoTheOwner },
        { "a press on Cancel, then off every window", cancelOf, offEveryWindow },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FXSearchDialog dialog(&shownOwner, u"Search");
        dialog.setSearchText(FXWString(u"x"));
        moveTo(700, 500);
        EXPECT_EQ(runDialog(dialog, [&] {
            FXButton* search = dialog.acceptButton();
            FXWindow* pressed = c.pressed(dialog);
            if (pressed)
                xdotool("mousemove --sync " + xMiddle(pressed) + " mousedown 1");
            xdotool("mousemove --sync " + xMiddle(search) + (pressed ? " mouseup 1" : ""));
            EXPECT_TRUE(pumpUntil(*application, [&] { return face.shownOn(search, button_face::hot); }))
                << "hovered";
            xdotool("mousemove --sync " + c.away());
            EXPECT_TRUE(pumpUntil(*application, [&] {
                return face.shownOn(search, button_face::normal) || face.shownOn(search, button_face::focused);
            })) << "drawn as left";
            chord({ VK_ESCAPE });
        }), 0);
    }
}

// A button given the focus, Cancel beside the default search button, shows
// its focused face while the pointer is off the dialog, though taking the
// focus made it hot, and the search button its normal one; under the pointer
// it shows the hover face, and once the pointer has gone the focused one
// again.
TEST(ReplaceDialog, AFocusedButtonShowsItsHoverFaceOnlyUnderThePointer)
{
    const button_face face;
    ASSERT_TRUE(face.decoded());
    ASSERT_TRUE(face.tellsApart(button_face::hot, button_face::focused));
    ASSERT_TRUE(face.tellsApart(button_face::focused, button_face::normal));
    FXSearchDialog dialog(&owner(), u"Search");
    dialog.setSearchText(FXWString(u"x"));
    moveTo(700, 500);
    EXPECT_EQ(runDialog(dialog, [&] {
        auto* cancel = static_cast<FXButton*>(shownButtons(dialog.acceptButton()->parent())[1]);
        cancel->setFocus();
        ASSERT_TRUE(cancel->hasFocus());
        pointerOffDialog(dialog);
        EXPECT_TRUE(pumpUntil(*application, [&] { return face.shownOn(cancel, button_face::focused); }))
            << "focused, the pointer away";
        EXPECT_TRUE(face.shownOn(dialog.acceptButton(), button_face::normal)) << "the search button beside it";
        xdotool("mousemove --sync " + xMiddle(cancel));
        EXPECT_TRUE(pumpUntil(*application, [&] { return face.shownOn(cancel, button_face::hot); }))
            << "under the pointer";
        pointerOffDialog(dialog);
        EXPECT_TRUE(pumpUntil(*application, [&] { return face.shownOn(cancel, button_face::focused); }))
            << "the pointer gone";
        chord({ VK_ESCAPE });
    }), 0);
}

// The client rectangle of a shown dialog on the screen.
button_geometry placeOnScreen(const FXWindow& dialog)
{
    RECT client {};
    GetClientRect(native(&dialog), &client);
    const POINT origin = screenPoint(&dialog, 0, 0);
    return { origin.x, origin.y, client.right, client.bottom };
}

// The button row's arrow that searches backward or forward.
FXWindow* directionArrow(const FXReplaceDialog& dialog, bool backward)
{
    FXWindow* arrows = dialog.acceptButton()->parent()->lastChild();
    return backward ? arrows->firstChild() : arrows->lastChild();
}

// Shown first near the pointer, away from its owner, a dialog ended
// by a direction arrow, clicked or by its hot key, comes back where it was
// while the pointer is inside it; a pointer that has left it brings it over
// to the pointer.
TEST(ReplaceDialog, ARunAfterADirectionArrowStaysUnderThePointer)
{
    const struct {
        const char* what;
        bool search;
        bool backward;
        bool clicked;
        bool pointerLeaves;
    } cases[] = {
        { "search dialog, the forward arrow clicked", true, false, true, false },
        { "search dialog, Control+F", true, false, false, false },
        { "replace dialog, the backward arrow clicked", false, true, true, false },
        { "replace dialog, Control+B", false, true, false, false },
        { "search dialog, Control+F with the pointer gone off it", true, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<FXReplaceDialog> dialog = c.search
            ? std::make_unique<FXSearchDialog>(&owner(), u"Search")
            : std::make_unique<FXReplaceDialog>(&owner(), u"Replace");
        dialog->setSearchText(FXWString(u"x"));
        const POINT start { 700, 500 };
        moveTo(start.x, start.y);
        button_geometry first {};
        POINT away {};
        EXPECT_EQ(runDialog(*dialog, [&] {
            first = placeOnScreen(*dialog);
            FXWindow* arrow = directionArrow(*dialog, c.backward);
            moveInto(arrow, arrow->width() / 2, arrow->height() / 2);
            pumpIdle(*application);
            if (c.clicked) {
                click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
                return;
            }
            if (c.pointerLeaves) {
                away = { first.x + first.width + 200, first.y + first.height + 200 };
                moveTo(away.x, away.y);
                pumpIdle(*application);
            }
            chord({ VK_CONTROL, WORD(c.backward ? 'B' : 'F') });
        }), 2);
        ASSERT_EQ(first.x + first.width, start.x + 20) << "the pointer 20 pixels inside the right edge";
        ASSERT_EQ(first.y + first.height, start.y + 20);
        EXPECT_EQ(runDialog(*dialog, [&] {
            const button_geometry again = placeOnScreen(*dialog);
            if (c.pointerLeaves) {
                EXPECT_EQ(again.x + again.width, away.x + 20) << "the pointer 20 pixels inside the right edge";
                EXPECT_EQ(again.y + again.height, away.y + 20);
            } else {
                EXPECT_EQ(again, first);
                EXPECT_EQ(geometryOf(dialog.get()), first);
            }
            chord({ VK_ESCAPE });
        }), 0);
    }
}

// Cancelled and run again, the input dialog comes back whole too.
TEST(InputDialog, ASecondRunShowsAllItsWindows)
{
    FXInputDialog dialog(&owner(), u"Input", u"&Value:", nullptr, INPUTDLG_INTEGER);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const int32_t code = runWithGuard(*application, &dialog, [&] { return dialog.execute(PLACE_ON_SCREEN); },
            [&] {
                EXPECT_TRUE(pumpUntil(*application, [&] { return dialog.isShown() && allOnScreen(&dialog); }));
                EXPECT_TRUE(IsWindowVisible(native(dialog.inputField())));
                focus(*application, &dialog);
                chord({ VK_ESCAPE });
            });
        EXPECT_EQ(code, 0);
        pumpIdle(*application);
    }
}

// The text view's replace command, answered in its dialog.
void replaceInView(FXText& text, const char16_t* search, const char16_t* replacement, bool all)
{
    withDialogOf<FXReplaceDialog>([&] {
        text.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_REPLACE), nullptr);
    }, [&](FXReplaceDialog& dialog) {
        dialog.setSearchText(FXWString(search));
        dialog.setReplaceText(FXWString(replacement));
        dialog.setSearchMode(4);
        const uint32_t id = all ? uint32_t(FXReplaceDialog::CMD_REPLACEDLG_ALL) : uint32_t(FXDialogBox::CMD_ACCEPT);
        dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, id), nullptr);
    });
}

TEST(ReplaceDialog, TheTextViewReplacesOneOrAll)
{
    auto* text = new FXText(&owner(), nullptr, 0, 0, 0, 0, 200, 100);
    text->create();
    text->setText(FXWString(u"Stra\u00dfe! strasse"));
    replaceInView(*text, u"strasse", u"Weg", false);
    EXPECT_EQ(text->getText(), FXWString(u"Weg! strasse"));
    EXPECT_EQ(text->getCursorPos(), 3);
    EXPECT_TRUE(text->isModified());
    const struct {
        const char16_t* text;
        const char16_t* search;
        const char16_t* replacement;
        const char16_t* after;
        int32_t cursor;
        int beeps;
    } cases[] = {
        { u"abc", u"x", u"y", u"abc", 0, 1 },
        { u"aaa", u"aa", u"b", u"ba", 1, 0 },
        { u"a-a-a", u"a", u"aa", u"aa-aa-aa", 8, 0 },
    };
    for (const auto& c : cases) {
        text->setText(FXWString(c.text));
        const int before = beeps;
        replaceInView(*text, c.search, c.replacement, true);
        EXPECT_EQ(text->getText(), FXWString(c.after));
        EXPECT_EQ(text->getCursorPos(), c.cursor);
        EXPECT_EQ(beeps - before, c.beeps);
    }
    // A read-only view opens nothing and beeps.
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_TOGGLE_EDITABLE), nullptr);
    const int before = beeps;
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_REPLACE), nullptr);
    EXPECT_EQ(beeps - before, 1);
    delete text;
}

TEST(ReplaceDialog, TheTextViewSelectsWhatItsSearchDialogFinds)
{
    auto* text = new FXText(&owner(), nullptr, 0, 0, 0, 0, 200, 100);
    text->create();
    text->setText(FXWString(u"one Two two"));
    auto search = [&](const char16_t* pattern, uint32_t mode) {
        withDialogOf<FXSearchDialog>([&] {
            text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_SEARCH), nullptr);
        }, [&](FXSearchDialog& dialog) {
            EXPECT_FALSE(dialog.replaceFrame()->isShown());
            dialog.setSearchText(FXWString(pattern));
            dialog.setSearchMode(mode);
            dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_ACCEPT), nullptr);
        });
    };
    search(u"two", 0);
    EXPECT_EQ(text->getSelStartPos(), 8);
    EXPECT_EQ(text->getCursorPos(), 11);
    // From inside the selection, ignoring case, around the end to "Two".
    search(u"two", 4);
    EXPECT_EQ(text->getSelStartPos(), 4);
    EXPECT_EQ(text->getSelEndPos(), 7);
    const int before = beeps;
    search(u"three", 0);
    EXPECT_EQ(beeps - before, 1);
    delete text;
}

// The label of a dialog that shows its picture.
FXLabel* pictureLabel(FXWindow* window)
{
    for (FXWindow* child = window->firstChild(); child; child = child->nextSibling()) {
        if (child->isInstanceOf<FXLabel>() && static_cast<FXLabel*>(child)->icon())
            return static_cast<FXLabel*>(child);
        if (FXLabel* found = pictureLabel(child))
            return found;
    }
    return nullptr;
}

// The picture as the label shows it: where the picture is grey 192 the
// label's back colour, elsewhere the picture's own colour. The picture is
// found by its first drawn pixel, the first one in the label that is not the
// back colour.
void expectPictureOverBack(const FXLabel& label, std::span<const unsigned char> picture, FXColor back)
{
    FXGIFIcon reference(application, picture.data(), picture.size(), 0xFFC0C0C0, 0, 1, 1);
    ASSERT_NE(reference.pixels(), nullptr);
    const int32_t size = reference.width();
    auto colourAt = [&](int32_t x, int32_t y) {
        const uint8_t* p = reference.pixels() + 3 * (y * size + x);
        return fxrgb(p[0], p[1], p[2]);
    };
    const FXColor grey = fxrgb(192, 192, 192);
    int32_t first = 0;
    while (first < size * size && colourAt(first % size, first / size) == grey)
        ++first;
    WindowPixels pixels(&label);
    int32_t found = 0;
    while (found < label.width() * label.height() && pixels.is(found % label.width(), found / label.width(), back))
        ++found;
    const int32_t left = found % label.width() - first % size;
    const int32_t top = found / label.width() - first / size;
    ASSERT_TRUE(left >= 0 && top >= 0 && left + size <= label.width() && top + size <= label.height())
        << "drawn at " << left << ", " << top;
    int32_t transparent = 0;
    int32_t wrong = 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const FXColor own = colourAt(x, y);
            transparent += own == grey;
            wrong += !pixels.is(left + x, top + y, own == grey ? back : own);
        }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_EQ(wrong, 0);
}

TEST(TextViewDialogs, TheirPicturesShowTheLabelsBackWhereTheyAreGrey)
{
    auto* text = new FXText(&owner(), nullptr, 0, 0, 0, 0, 200, 100);
    text->create();
    const FXColor back = fxrgb(0, 160, 96);
    const struct {
        const char* what;
        uint32_t command;
        std::span<const unsigned char> picture;
    } cases[] = {
        { "go to line", FXText::CMD_TEXT_GOTO_LINE, gotoLinePicture },
        { "search", FXText::CMD_TEXT_SEARCH, searchPicture },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        withDialogOf<FXDialogBox>([&] {
            text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, c.command), nullptr);
        }, [&](FXDialogBox& dialog) {
            FXLabel* label = pictureLabel(&dialog);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(pumpUntil(*application, [&] { return IsWindowVisible(native(label)); }));
            label->setBackColor(back);
            expectPictureOverBack(*label, c.picture, back);
            dialog.handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXDialogBox::CMD_CANCEL), nullptr);
        });
    }
    delete text;
}

// Whether the window lies in the tree of `ancestor`.
bool isInside(const FXWindow* window, const FXWindow* ancestor)
{
    for (; window; window = window->parent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

// The dialog saved as the stream's first object and loaded into one that
// its class record makes.
template<class Dialog>
std::unique_ptr<Dialog> savedAndLoaded(Dialog& dialog)
{
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(&dialog); }, application);
    FXMemoryStream in(application);
    EXPECT_TRUE(in.open(bytes.data(), bytes.size()));
    Dialog* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(int(in.status()), int(STREAM_OK));
    EXPECT_TRUE(loaded && loaded->classRecord() == dialog.classRecord());
    return std::unique_ptr<Dialog>(loaded);
}

TEST(Dialogs, SavedAndLoadedIntoOnesMadeByName)
{
    FXReplaceDialog replace(&owner(), u"Replace");
    replace.setSearchText(FXWString(u"find"));
    replace.setReplaceText(FXWString(u"put"));
    replace.setSearchMode(5);
    std::unique_ptr<FXReplaceDialog> loadedReplace = savedAndLoaded(replace);
    ASSERT_NE(loadedReplace, nullptr);
    EXPECT_EQ(loadedReplace->getSearchText(), FXWString(u"find"));
    EXPECT_EQ(loadedReplace->getReplaceText(), FXWString(u"put"));
    EXPECT_EQ(loadedReplace->getSearchMode(), 5u);
    EXPECT_EQ(loadedReplace->title(), FXWString(u"Replace"));
    EXPECT_EQ(loadedReplace->acceptButton()->text(), FXWString(u"Replace"));
    EXPECT_TRUE(isInside(loadedReplace->searchField(), loadedReplace.get())) << "its own widgets";
    EXPECT_TRUE(loadedReplace->replaceFrame()->isShown());

    FXSearchDialog search(&owner(), u"Search");
    std::unique_ptr<FXSearchDialog> loadedSearch = savedAndLoaded(search);
    ASSERT_NE(loadedSearch, nullptr);
    EXPECT_EQ(loadedSearch->acceptButton()->text(), FXWString(u"Search"));
    EXPECT_FALSE(loadedSearch->replaceAllButton()->isShown());
    EXPECT_FALSE(loadedSearch->replaceLabel()->isShown());
    EXPECT_FALSE(loadedSearch->replaceFrame()->isShown());

    FXInputDialog input(&owner(), u"Input", u"&Value:", nullptr, INPUTDLG_INTEGER);
    input.setText(FXWString(u"42"));
    std::unique_ptr<FXInputDialog> loadedInput = savedAndLoaded(input);
    ASSERT_NE(loadedInput, nullptr);
    ASSERT_NE(loadedInput->inputField(), nullptr);
    EXPECT_TRUE(isInside(loadedInput->inputField(), loadedInput.get()));
    EXPECT_EQ(loadedInput->getText(), FXWString(u"42"));
    EXPECT_TRUE(loadedInput->inputField()->options() & FIELD_INTEGER);
    loadedInput->setText(FXWString(u"7"));
    EXPECT_EQ(loadedInput->inputField()->text(), FXWString(u"7"));
}

// A dialog box's own part with none of the widgets the dialogs keep: the
// replace dialogs' nine references are there but name nothing.
TEST(Dialogs, AStreamWithoutTheirWidgetsHoldsBadObjectData)
{
    FXDialogBox plain(&owner(), u"Plain", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const struct {
        const char16_t* name;
        bool references;
    } cases[] = { { u"FXReplaceDialog", true }, { u"FXSearchDialog", true }, { u"FXInputDialog", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.references ? "a replace dialog" : "the input dialog");
        const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) {
            plain.save(out);
            if (!c.references)
                return;
            for (int i = 0; i < 9; ++i)
                out.saveObject(nullptr);
            out << uint32_t(0);
        }, application);
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(FXClassRecord::findByName(c.name)));
        ASSERT_NE(made, nullptr);
        FXMemoryStream in(application);
        ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
        made->load(in);
        EXPECT_EQ(int(in.status()), int(STREAM_BAD_OBJECT));
    }
}

} // namespace
