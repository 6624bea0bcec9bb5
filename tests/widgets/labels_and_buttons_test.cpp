// Labels and push buttons: their texts, wrapping with the real line-break
// iterator and the real font, the layout exchange through the update walk,
// the button's machines driven by synthetic events and by real input on the
// harness's screen, and their classic drawing read back from the screen;
// and the hot keys of every kind of widget that answers one, typed there.
#include "foundation/FXAccelTable.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXArrowButton.h"
#include "widgets/FXButton.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXGroupBox.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXIconList.h"
#include "widgets/FXLabel.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXMDIClient.h"
#include "widgets/FXMenuButton.h"
#include "widgets/FXMenuCommand.h"
#include "widgets/FXMenuPane.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXSpinner.h"
#include "widgets/FXText.h"
#include "widgets/FXTextField.h"
#include "widgets/FXVerticalFrame.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXShell.h"
#include "windowing/FXTheme.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"
#include "windowing/theme_pictures.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Colours told apart on every screen, the 8-bit one's palette included.
constexpr FXColor base = fxrgb(192, 192, 192);
constexpr FXColor hilite = fxrgb(255, 255, 255);
constexpr FXColor shadow = fxrgb(128, 128, 128);
constexpr FXColor border = fxrgb(0, 0, 0);
constexpr FXColor fore = fxrgb(0, 0, 128);

constexpr uint32_t alt = STATE_ALT << 16;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_tab = 0x80FF09;
constexpr uint32_t key_keypad_space = 0x80FF80;

FXApp* application = nullptr;

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"labels_and_buttons_test", {}, [](FXApp& app) {
        app.setBaseColor(base);
        app.setHiliteColor(hilite);
        app.setShadowColor(shadow);
        app.setBorderColor(border);
        app.setForeColor(fore);
    }));

FXFont& font()
{
    return *application->normalFont();
}

int32_t textWidth(const char16_t* text)
{
    return font().getTextWidth(FXWString(text));
}

HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

// A plain widget that takes the focus, as the wizard's radio choices do.
class Focusable : public FXFrame {
public:
    explicit Focusable(FXComposite* parent)
        : FXFrame(parent, HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 20, 20, 0, 0, 0, 0)
    {
        addFlags(FLAG_ENABLED);
    }
    bool canFocus() const override { return true; }
};

using real_input::xdotool;

void pointAt(const FXWindow* window, int32_t x, int32_t y)
{
    POINT point { x, y };
    ClientToScreen(native(window), &point);
    xdotool("mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y));
}

// A row like the wizard's foot: Back, Next as the default button, Cancel,
// and a plain widget that takes the focus, under a wrapping caption, and a
// drive choice (a label whose hot key leads to a group box of radio
// buttons), in one top window shown once for every test that needs a
// screen.
struct wizard_row {
    wizard_row()
        : top(application, u"Buttons", nullptr, nullptr, 0xE0B60000, 100, 100, 420, 240, 0, 0, 0, 0, 0, 0)
    {
        auto* column = new FXVerticalFrame(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 8, 8, 8, 8, 0, 4);
        caption = new FXLabel(column,
            u"Insert a clean formatted diskette into the drive and press Proceed to write the boot files.",
            nullptr, LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
        below = new FXLabel(column, u"Below", nullptr, LABEL_JUSTIFY_LEFT, 0, 0, 0, 0, 0, 0, 0, 0);
        auto* row = new FXHorizontalFrame(column, HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0);
        plain = new Focusable(row);
        back = new FXButton(row, u"< &Back", nullptr, &target, 1, BORDER_DOUBLE_RAISED | HINT_X_CENTER, 0, 0, 0, 0,
            8, 8, 4, 4);
        next = new FXButton(row, u"&Next >", nullptr, &target, 2,
            BUTTON_PRIMARY | BORDER_DOUBLE_RAISED | HINT_X_CENTER, 0, 0, 0, 0, 8, 8, 4, 4);
        cancel = new FXButton(row, u"Cancel", nullptr, &target, 3, BORDER_DOUBLE_RAISED | HINT_X_CENTER, 0, 0, 0,
            0, 8, 8, 4, 4);
        auto* choice = new FXHorizontalFrame(column, HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0);
        drive = new FXLabel(choice, u"&Drive:", nullptr, LABEL_JUSTIFY_LEFT, 0, 0, 0, 0, 0, 0, 0, 0);
        auto* group = new FXGroupBox(choice, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        firstDrive = new FXRadioButton(group, u"Drive A:", nullptr, 0, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
        new FXRadioButton(group, u"Drive B:", nullptr, 0, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    // Every widget shown and the layout exchange settled.
    bool settled() const
    {
        return IsWindowVisible(native(cancel)) && IsWindowVisible(native(caption)) && IsWindowVisible(native(firstDrive))
            && !(caption->flags() & FXLabel::FLAG_RELAYOUT) && !top.isLayoutPending();
    }

    // Gives the top window the Windows focus, so that keys come to it.
    void focus()
    {
        SetForegroundWindow(native(&top));
        SetActiveWindow(native(&top));
        SetFocus(native(&top));
        fxloopuntil(*application, &top, [&] { return application->activeShell() == &top; });
    }

    std::vector<uint32_t> commandIds() const
    {
        std::vector<uint32_t> ids;
        for (const recorded_message& message : target.ofType(MSG_COMMAND))
            ids.push_back(message.id());
        return ids;
    }

    RecordingTarget target { 0, false };
    FXTopWindow top;
    FXLabel* caption;
    FXLabel* below;
    Focusable* plain;
    FXButton* back;
    FXButton* next;
    FXButton* cancel;
    FXLabel* drive;
    FXRadioButton* firstDrive;
};

wizard_row& shownRow()
{
    static wizard_row* row = [] {
        auto* made = new wizard_row;
        fxloopuntil(*application, &made->top, [&] { return made->settled(); }, 15000);
        return made;
    }();
    return *row;
}

class Labels : public CapturedReports {
protected:
    void TearDown() override
    {
        m_trees.clear();
        CapturedReports::TearDown();
    }
    template<class T>
    T* keep(T* tree)
    {
        m_trees.emplace_back(tree);
        return tree;
    }
    FXRootWindow* root() const { return application->rootWindow(); }

private:
    std::vector<std::unique_ptr<FXWindow>> m_trees;
};

using Buttons = Labels;

} // namespace

TEST_F(Labels, TheTextGivesTheFieldsTheHotKeyAndTheUnderlinedLetter)
{
    const struct {
        const char16_t* text;
        const char16_t* label;
        const char16_t* tip;
        const char16_t* help;
        uint32_t hotKey;
        int32_t hotOffset;
        int32_t hotIndex;
    } cases[] = {
        { u"&Next\ttip\thelp", u"Next", u"tip", u"help", alt | 'N', 0, 0 },
        { u"O&K", u"OK", u"", u"", alt | 'K', 1, 1 },
        // Every '&' leaves the label, the doubled ones too: the underlined
        // letter sits two units before the marking '&'.
        { u"Save && &Exit", u"Save  Exit", u"", u"", alt | 'E', 8, 6 },
        { u"Plain\tonly a tip", u"Plain", u"only a tip", u"", 0, -1, -1 },
    };
    for (const auto& c : cases) {
        FXLabel* label = keep(new FXLabel(root(), c.text, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        const std::u16string shown(c.label);
        EXPECT_EQ(std::u16string(label->text().getBuffer(), label->text().length()), shown);
        EXPECT_EQ(label->tip(), FXWString(c.tip));
        EXPECT_EQ(label->help(), FXWString(c.help));
        EXPECT_EQ(label->hotKey(), c.hotKey);
        EXPECT_EQ(label->hotOffset(), c.hotOffset);
        EXPECT_EQ(label->hotIndex(), c.hotIndex);
        if (c.hotIndex >= 0) {
            EXPECT_EQ(shown[c.hotIndex], char16_t(c.hotKey & 0xFFFF));
        }
    }
}

TEST_F(Labels, LinesBreakWhereTheIteratorAllowsAndAsFarAsTheyFit)
{
    FXLabel* label = keep(new FXLabel(root(), u"", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    const int32_t twoWords = textWidth(u"Insert ") + textWidth(u"a ");
    const struct {
        const char16_t* text;
        int32_t wrap;
        int32_t first;
    } cases[] = {
        { u"Insert a clean diskette", twoWords, 9 },
        { u"Insert a clean diskette", twoWords - 1, 7 },
        // A word wider than the wrap stays whole on its line.
        { u"Supercalifragilistic word", 10, 21 },
        // A newline ends its line and belongs to it, at any wrap.
        { u"first\nsecond", 1000, 6 },
        { u"first\nsecond", 0, 6 },
        { u"aaa bbb\nccc", textWidth(u"aaa "), 4 },
        // A wrap of 1 or less breaks at newlines only.
        { u"one two three", 1, 13 },
    };
    for (const auto& c : cases) {
        const FXWString text(c.text);
        EXPECT_EQ(label->lineBreak(text.getBuffer(), text.length(), c.wrap), c.first)
            << std::string(text.length(), '.') << " wrap " << c.wrap;
    }

    const FXWString twoLines(u"a\nb");
    const int32_t lineHeight = font().getFontHeight();
    EXPECT_EQ(label->labelHeight(twoLines, 1000), 2 * lineHeight);
    EXPECT_EQ(label->labelHeight(twoLines, 1), 2 * lineHeight);
    EXPECT_EQ(label->labelWidth(twoLines, 1), textWidth(u"a\nb"));
    EXPECT_EQ(label->labelWidth(twoLines, 1000), std::max(textWidth(u"a\n"), textWidth(u"b")));
    EXPECT_EQ(label->labelHeight(FXWString(), 1000), 0);
    EXPECT_EQ(label->labelHeight(FXWString(), 1), lineHeight);
}

TEST_F(Labels, AWordWiderThanTheLabelWidensIt)
{
    FXLabel* label = keep(new FXLabel(root(), u"Supercalifragilistic", nullptr, BORDER_SUNKEN, 0, 0, 30, 20, 2, 3,
        0, 0));
    label->layout();
    const int32_t word = textWidth(u"Supercalifragilistic");
    EXPECT_EQ(label->cachedTextWidth(), word);
    EXPECT_EQ(label->width(), word + 2 + 3 + 2);
    EXPECT_TRUE(label->flags() & FXLabel::FLAG_RELAYOUT);
    // The exchange settles: the same size again asks for nothing.
    label->layout();
    EXPECT_FALSE(label->flags() & FXLabel::FLAG_RELAYOUT);

    // A label told to fill keeps the width it was given.
    FXLabel* filling = keep(new FXLabel(root(), u"Supercalifragilistic", nullptr, HINT_FILL_X, 0, 0, 30, 20, 0, 0,
        0, 0));
    filling->layout();
    EXPECT_EQ(filling->width(), 30);
}

TEST_F(Labels, PreferredSizesAddTheIconWithItsGap)
{
    FXIcon icon(application, nullptr, 0, 0, 16, 12);
    const int32_t next = textWidth(u"Next");
    const int32_t lineHeight = font().getFontHeight();
    const struct {
        const char16_t* text;
        bool withIcon;
        uint32_t options;
        int32_t width, height;
    } cases[] = {
        { u"Next", true, LABEL_ICON_BEFORE, 16 + 4 + next, lineHeight },
        { u"Next", true, LABEL_ICON_AFTER, 16 + 4 + next, lineHeight },
        { u"", true, LABEL_ICON_BEFORE, 16, 12 },
        { u"Next", true, LABEL_ICON_ABOVE, std::max(16, next), 12 + lineHeight },
        { u"", false, 0, 0, lineHeight },
    };
    for (const auto& c : cases) {
        FXLabel* label = keep(new FXLabel(root(), c.text, c.withIcon ? &icon : nullptr, c.options | BORDER_RAISED, 0,
            0, 0, 0, 1, 2, 3, 4));
        EXPECT_EQ(label->preferredWidth(), c.width + 1 + 2 + 2) << c.options;
        EXPECT_EQ(label->preferredHeight(), c.height + 3 + 4 + 2) << c.options;
    }
}

TEST_F(Labels, SettersChangeOnlyWhatDiffers)
{
    FXHorizontalFrame* frame = keep(new FXHorizontalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    frame->setAccelTable(new FXAccelTable);
    FXLabel* label = new FXLabel(frame, u"&Drive\ttip", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    frame->accelTable()->bind(alt | 'D', label, fxmakeselector(MSG_KEYPRESS, CMD_HOTKEY),
        fxmakeselector(MSG_KEYRELEASE, CMD_HOTKEY));
    frame->layout();
    label->layout();

    label->setText(u"&Drive\tanother tip");
    EXPECT_FALSE(label->isLayoutPending());
    EXPECT_EQ(label->tip(), FXWString(u"tip"));

    label->setText(u"&Floppy");
    EXPECT_TRUE(label->isLayoutPending());
    EXPECT_EQ(label->hotKey(), alt | 'F');
    FXEventRecord event;
    event.code = 'd';
    event.state = STATE_ALT;
    EXPECT_EQ(frame->accelTable()->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, 0), &event), 0)
        << "the old hot key is unbound";
    event.code = 'f';
    EXPECT_EQ(frame->accelTable()->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, 0), &event), 1)
        << "the new one is bound";

    FXWString asked;
    label->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETSTRINGVALUE), &asked);
    EXPECT_EQ(asked, FXWString(u"Floppy"));

    EXPECT_TRUE(reports.empty());
    label->setFont(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXLabel::setFont: NULL font specified.\n");
    EXPECT_EQ(label->font(), &font());
}

TEST_F(Labels, TheHotKeyFocusesTheFirstWidgetAfterTheLabelThatTakesIt)
{
    FXHorizontalFrame* frame = keep(new FXHorizontalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    FXLabel* label = new FXLabel(frame, u"&Drive", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // A composite without children is passed over, not descended into.
    new FXHorizontalFrame(frame, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto* group = new FXGroupBox(frame, u"Drives", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto* first = new Focusable(group);
    first->disable();
    auto* second = new Focusable(group);
    EXPECT_EQ(label->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, CMD_HOTKEY), nullptr), 1);
    EXPECT_EQ(group->focusChild(), second);

    // Nothing that takes the focus: nothing happens, and the key is still
    // taken.
    FXHorizontalFrame* lone = keep(new FXHorizontalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    FXLabel* last = new FXLabel(lone, u"&Last", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXHorizontalFrame(lone, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(last->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, CMD_HOTKEY), nullptr), 1);
    EXPECT_EQ(lone->focusChild(), nullptr);
}

TEST_F(Labels, AWrappedLabelSettlesThroughTheUpdateWalk)
{
    wizard_row& row = shownRow();
    ASSERT_TRUE(row.settled());
    FXLabel* caption = row.caption;
    const int32_t lineHeight = font().getFontHeight();
    const int32_t lines = caption->cachedTextHeight() / lineHeight;
    EXPECT_GE(lines, 2);
    EXPECT_EQ(caption->cachedTextHeight(), lines * lineHeight);
    EXPECT_EQ(caption->cachedTextWidth(), caption->labelWidth(caption->text(), caption->wrapWidth()));
    EXPECT_LE(caption->cachedTextWidth(), caption->width());
    EXPECT_EQ(caption->height(), lines * lineHeight);
    RECT client {};
    GetClientRect(native(caption), &client);
    EXPECT_EQ(client.bottom, caption->height()) << "the native window took the wrapped height";
    EXPECT_EQ(row.below->y(), caption->y() + caption->height() + 4);

    // Every line was drawn: ink in the text colour on the last line.
    WindowPixels pixels(caption);
    EXPECT_GT(pixels.countIn(0, (lines - 1) * lineHeight, caption->width(), lines * lineHeight, fore), 0);
}

TEST_F(Labels, DrawingUnderlinesTheHotLetterAndNotTheNewline)
{
    wizard_row& row = shownRow();
    FXLabel* save = new FXLabel(row.caption->parent(), u"Save && &Exit", nullptr,
        LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT | HINT_X_FIXED | HINT_Y_FIXED,
        10, 170, 100, 40, 2, 0, 1, 0);
    FXLabel* lines = new FXLabel(row.caption->parent(), u"a\nb", nullptr,
        LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_X_FIXED | HINT_Y_FIXED, 150, 170, 0, 0, 0, 0, 0, 0);
    FXLabel* disabled = new FXLabel(row.caption->parent(), u"Off", nullptr, HINT_X_FIXED | HINT_Y_FIXED, 200,
        170, 0, 0, 0, 0, 0, 0);
    disabled->disable();
    save->create();
    lines->create();
    disabled->create();
    row.top.requestLayout();
    ASSERT_TRUE(fxloopuntil(*application, &row.top, [&] {
        return IsWindowVisible(native(save)) && IsWindowVisible(native(lines)) && IsWindowVisible(native(disabled))
            && row.settled();
    }));

    const int32_t underline = 1 + font().getFontAscent() + 1;
    const int32_t from = 2 + textWidth(u"Save  ");
    const int32_t to = 2 + textWidth(u"Save  E") - 1;
    {
        WindowPixels pixels(save);
        EXPECT_TRUE(pixels.is(from, underline, fore));
        EXPECT_FALSE(pixels.is(from - 1, underline, fore));
        // The line's last point is the one the device leaves out.
        EXPECT_EQ(pixels.countInRow(underline, 0, save->width(), fore), to - from);
    }
    {
        WindowPixels pixels(lines);
        const int32_t lineHeight = font().getFontHeight();
        EXPECT_EQ(lines->width(), textWidth(u"a\n"));
        EXPECT_GT(pixels.countIn(0, 0, textWidth(u"a"), lineHeight, fore), 0);
        EXPECT_EQ(pixels.countIn(textWidth(u"a"), 0, lines->width(), lineHeight, fore), 0)
            << "the newline leaves no mark";
        RECT client {};
        GetClientRect(native(lines), &client);
        EXPECT_EQ(client.right, lines->width()) << "the native window took the wrapped width";
        EXPECT_GT(pixels.countIn(0, lineHeight, textWidth(u"b"), 2 * lineHeight, fore), 0);
    }
    {
        // A disabled label is etched: hilite one pixel down and right, the
        // shadow in place.
        WindowPixels pixels(disabled);
        EXPECT_GT(pixels.countIn(0, 0, disabled->width(), disabled->height(), shadow), 0);
        EXPECT_GT(pixels.countIn(0, 0, disabled->width(), disabled->height(), hilite), 0);
        EXPECT_EQ(pixels.countIn(0, 0, disabled->width(), disabled->height(), fore), 0);
    }
    delete save;
    delete lines;
    delete disabled;
}

// ---- The button's machines ----------------------------------------------------

namespace {

struct step {
    uint32_t type;
    uint32_t id;
    uint32_t code;
    int32_t answer;
    uint8_t state;
};

step pressed(int32_t answer, uint8_t state) { return { MSG_LEFTBUTTONPRESS, 0, 1, answer, state }; }
step released(int32_t answer, uint8_t state) { return { MSG_LEFTBUTTONRELEASE, 0, 1, answer, state }; }
step left(uint8_t state) { return { MSG_LEAVE, 0, 0, 1, state }; }
step entered(uint8_t state) { return { MSG_ENTER, 0, 0, 1, state }; }
step keyDown(uint32_t code, int32_t answer, uint8_t state) { return { MSG_KEYPRESS, 0, code, answer, state }; }
step keyUp(uint32_t code, int32_t answer, uint8_t state) { return { MSG_KEYRELEASE, 0, code, answer, state }; }
step hotDown(uint8_t state) { return { MSG_KEYPRESS, CMD_HOTKEY, 0, 1, state }; }
step hotUp(uint8_t state) { return { MSG_KEYRELEASE, CMD_HOTKEY, 0, 1, state }; }
step ungrabbed(uint8_t state) { return { MSG_UNGRABBED, 0, 0, 1, state }; }
step focusLost(uint8_t state) { return { MSG_FOCUSOUT, 0, 0, 1, state }; }

} // namespace

TEST_F(Buttons, StateMachineOverEventSequences)
{
    wizard_row& row = shownRow();
    constexpr uint8_t up = FXButton::STATE_UP, down = FXButton::STATE_DOWN, engaged = FXButton::STATE_ENGAGED;
    const struct {
        const char* what;
        int targetAnswer;
        bool engage, disable;
        std::vector<step> steps;
        size_t commands;
    } cases[] = {
        { "a click gives one command", 0, false, false, { pressed(1, down), released(1, up) }, 1 },
        { "a release outside gives none", 0, false, false, { pressed(1, down), left(up), released(1, up) }, 0 },
        { "coming back before the release gives it", 0, false, false,
            { pressed(1, down), left(up), entered(down), released(1, up) }, 1 },
        { "a press the target takes leaves the button up and lets the grab go on release", 1, false, false,
            { pressed(1, up), released(0, up) }, 0 },
        { "an engaged button stays engaged and says nothing", 0, true, false,
            { pressed(1, engaged), released(1, engaged), keyDown(' ', 1, engaged), keyUp(' ', 1, engaged) }, 0 },
        { "space pressed twice: the second is not the button's", 0, false, false,
            { keyDown(' ', 1, down), keyDown(' ', 0, down), keyUp(' ', 1, up) }, 1 },
        { "Return and the keypad's space press it too", 0, false, false,
            { keyDown(key_return, 1, down), keyUp(key_return, 1, up), keyDown(key_keypad_space, 1, down),
                keyUp(key_keypad_space, 1, up) },
            2 },
        { "other keys are not the button's", 0, false, false, { keyDown('a', 0, up), keyUp('a', 0, up) }, 0 },
        { "the hot key presses and releases it", 0, false, false, { hotDown(down), hotUp(up) }, 1 },
        { "the hot letter's plain release is not the button's: the accelerator table ends the press", 0, false, false,
            { hotDown(down), keyUp('t', 0, down), hotUp(up) }, 1 },
        { "losing the grab ends the press", 0, false, false,
            { pressed(1, down), ungrabbed(up), released(0, up) }, 0 },
        { "losing the focus ends a hot-key press without its command", 0, false, false,
            { hotDown(down), focusLost(up), hotUp(up) }, 0 },
        { "losing the focus ends a press by space without its command", 0, false, false,
            { keyDown(' ', 1, down), focusLost(up), keyUp(' ', 0, up) }, 0 },
        { "losing the focus leaves a press by the pointer to the grab", 0, false, false,
            { pressed(1, down), focusLost(down), released(1, up) }, 1 },
        { "a disabled button takes no press", 0, false, true,
            { pressed(0, up), released(0, up), keyDown(' ', 0, up), hotDown(up), hotUp(up) }, 0 },
    };
    for (const auto& c : cases) {
        RecordingTarget target(c.targetAnswer, false);
        auto* button = new FXButton(row.next->parent(), u"&Test", nullptr, &target, 9,
            BORDER_RAISED | HINT_X_FIXED | HINT_Y_FIXED, 0, 0, 40, 20, 0, 0, 0, 0);
        button->create();
        if (c.engage)
            button->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_CHECK), nullptr);
        if (c.disable)
            button->disable();
        for (const step& s : c.steps) {
            FXEventRecord event;
            event.type = s.type;
            event.code = s.code;
            const int32_t answer = button->handleMessage(nullptr, fxmakeselector(s.type, s.id), &event);
            EXPECT_EQ(answer, s.answer) << c.what << ": message " << s.type;
            EXPECT_EQ(button->state(), s.state) << c.what << ": message " << s.type;
        }
        EXPECT_FALSE(button->flags() & FXLabel::FLAG_PRESSED) << c.what;
        EXPECT_TRUE(button->flags() & FXWindow::FLAG_UPDATE) << c.what;
        EXPECT_FALSE(button->holdsGrab()) << c.what;
        EXPECT_NE(GetCapture(), native(button)) << c.what;
        const auto commands = target.ofType(MSG_COMMAND);
        EXPECT_EQ(commands.size(), c.commands) << c.what;
        for (const recorded_message& command : commands) {
            EXPECT_EQ(command.id(), 9u);
            EXPECT_EQ(command.sender, button);
            EXPECT_EQ(command.data, reinterpret_cast<void*>(1));
        }
        delete button;
    }
}

TEST_F(Buttons, ValuesSetTheStateUpToEngaged)
{
    FXButton* button = keep(new FXButton(root(), u"Go", nullptr, nullptr, 0, BORDER_RAISED, 0, 0, 0, 0, 0, 0, 0, 0));
    const auto set = [&](uint32_t id, void* data) {
        EXPECT_EQ(button->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, id), data), 1);
        int32_t state = -1;
        button->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETINTVALUE), &state);
        EXPECT_EQ(state, button->state());
        return state;
    };
    int32_t value = 1;
    EXPECT_EQ(set(CMD_SETINTVALUE, &value), 1);
    value = 7;
    EXPECT_EQ(set(CMD_SETINTVALUE, &value), 2);
    EXPECT_EQ(set(CMD_UNCHECK, nullptr), 0);
    value = -1;
    EXPECT_EQ(set(CMD_SETINTVALUE, &value), 2);
    EXPECT_EQ(set(CMD_SETVALUE, reinterpret_cast<void*>(uintptr_t(0x100))), 2);
    EXPECT_EQ(set(CMD_SETVALUE, nullptr), 0);
    EXPECT_EQ(set(CMD_CHECK, nullptr), 2);
}

TEST_F(Buttons, FocusDefaultAndTheAutoOptions)
{
    wizard_row& row = shownRow();
    EXPECT_EQ(row.top.getDefaultButton(), row.next);
    EXPECT_TRUE(row.next->isDefaultButton());
    EXPECT_FALSE(row.back->isDefaultButton());
    EXPECT_TRUE(row.back->canFocus());
    EXPECT_TRUE(row.back->flags() & FXComposite::FLAG_TAKES_RETURN);
    FXButton* flat = keep(new FXButton(root(), u"Flat", nullptr, nullptr, 0, BUTTON_FLAT, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(flat->canFocus());

    // Without an answer to its update query a button hides and disables
    // itself as its options say; an answer keeps it as it is.
    for (int answer : { 0, 1 }) {
        RecordingTarget target(answer, false);
        FXHorizontalFrame* frame = keep(new FXHorizontalFrame(root(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        auto* button = new FXButton(frame, u"Auto", nullptr, &target, 5, BUTTON_AUTO_HIDE | BUTTON_AUTO_DISABLE, 0,
            0, 0, 0, 0, 0, 0, 0);
        frame->layout();
        EXPECT_EQ(button->handleMessage(nullptr, fxmakeselector(MSG_UPDATE, 0), nullptr), 1);
        EXPECT_EQ(button->isShown(), answer == 1);
        EXPECT_EQ(button->isEnabled(), answer == 1);
        ASSERT_FALSE(target.ofType(MSG_UPDATE).empty());
        EXPECT_EQ(target.ofType(MSG_UPDATE)[0].id(), 5u);
    }
}

TEST_F(Buttons, ClassicPaintOfTheFaceTheBorderAndTheFocusBox)
{
    wizard_row& row = shownRow();
    FXEventRecord nothing;
    if (application->theme()->drawButton(row.back, &nothing))
        GTEST_SKIP() << "the theme draws the buttons on this screen; the 8-bit run shows the classic look";
    auto* groove = new FXButton(row.caption->parent(), u"G", nullptr, nullptr, 0,
        BORDER_GROOVE | HINT_X_FIXED | HINT_Y_FIXED | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 260, 170, 40, 24, 0, 0, 0,
        0);
    groove->create();
    row.top.requestLayout();
    ASSERT_TRUE(fxloopuntil(*application, &row.top, [&] { return IsWindowVisible(native(groove)) && row.settled(); }));

    const auto edges = [](const FXButton* button, FXColor outer, FXColor inner, FXColor farInner, FXColor farOuter) {
        WindowPixels pixels(button);
        const int32_t w = button->width(), h = button->height();
        EXPECT_TRUE(pixels.is(0, h / 2, outer) && pixels.is(w / 2, 0, outer)) << "outer top and left";
        EXPECT_TRUE(pixels.is(1, h / 2, inner) && pixels.is(w / 2, 1, inner)) << "inner top and left";
        EXPECT_TRUE(pixels.is(w - 2, h / 2, farInner) && pixels.is(w / 2, h - 2, farInner)) << "inner bottom, right";
        EXPECT_TRUE(pixels.is(w - 1, h / 2, farOuter) && pixels.is(w / 2, h - 1, farOuter)) << "outer bottom, right";
    };
    // Up: double raised; the default button inside an extra line.
    edges(row.back, hilite, base, shadow, border);
    edges(row.next, border, hilite, shadow, border);
    EXPECT_TRUE(WindowPixels(row.next).is(2, row.next->height() / 2, base));
    // Engaged: double sunken round a hilite face, until unchecked.
    int32_t engaged = FXButton::STATE_ENGAGED;
    row.back->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETINTVALUE), &engaged);
    edges(row.back, shadow, border, base, hilite);
    EXPECT_TRUE(WindowPixels(row.back).is(3, 3, hilite));
    row.back->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNCHECK), nullptr);
    edges(row.back, hilite, base, shadow, border);
    // A groove is not a border a button draws: a plain face.
    {
        WindowPixels pixels(groove);
        EXPECT_EQ(pixels.countIn(0, 0, groove->width(), 3, base), groove->width() * 3);
    }
    groove->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_CHECK), nullptr);
    EXPECT_TRUE(WindowPixels(groove).is(0, 0, hilite));

    // The dotted focus box comes and goes with the focus.
    const auto focusRow = [](const FXButton* button) {
        return WindowPixels(button).countInRow(2 + 2, 2 + 2, button->width() - 4, border);
    };
    row.back->setFocus();
    fxloopuntil(*application, &row.top, [&] { return focusRow(row.back) > 0; }, 2000);
    EXPECT_GT(focusRow(row.back), 0);
    EXPECT_LT(focusRow(row.back), row.back->width() - 8) << "dotted, not solid";
    EXPECT_EQ(focusRow(row.back) + WindowPixels(row.back).countInRow(2 + 2, 2 + 2, row.back->width() - 4, base),
        row.back->width() - 8)
        << "the face shows between the dots";
    row.cancel->setFocus();
    fxloopuntil(*application, &row.top, [&] { return focusRow(row.back) == 0; }, 2000);
    EXPECT_EQ(focusRow(row.back), 0);
    EXPECT_GT(focusRow(row.cancel), 0);
    delete groove;
}

TEST_F(Buttons, RealInputOnTheWizardsRow)
{
    wizard_row& row = shownRow();
    row.focus();
    ASSERT_EQ(application->activeShell(), &row.top);
    const auto expectCommands = [&](const char* what, const std::vector<uint32_t>& ids) {
        fxloopuntil(*application, &row.top, [&] { return row.commandIds().size() >= ids.size(); }, 3000);
        // Anything more would come with the key's release, already handled.
        EXPECT_EQ(row.commandIds(), ids) << what;
        row.target.messages.clear();
    };

    row.target.messages.clear();
    pointAt(row.cancel, row.cancel->width() / 2, row.cancel->height() / 2);
    xdotool("click 1");
    expectCommands("a click on Cancel", { 3 });
    EXPECT_EQ(row.top.getFocus(), row.cancel);

    row.back->setFocus();
    xdotool("key space");
    expectCommands("space on Back", { 1 });

    xdotool("key alt+n");
    expectCommands("Alt+N", { 2 });
    EXPECT_EQ(row.top.getFocus(), row.next);
    xdotool("key Caps_Lock");
    xdotool("key alt+n");
    xdotool("key Caps_Lock");
    expectCommands("Alt+N with Caps Lock on", { 2 });

    // The label's hot key focuses the first radio button of the group box
    // after it; Return goes on from there to the default button, from a
    // plain widget too, but stays with a push button, which takes it.
    xdotool("key alt+d");
    fxloopuntil(*application, &row.top, [&] { return row.top.getFocus() == row.firstDrive; }, 3000);
    EXPECT_EQ(row.top.getFocus(), row.firstDrive);
    xdotool("key Return");
    expectCommands("Return on the radio button", { 2 });
    row.plain->setFocus();
    xdotool("key Return");
    expectCommands("Return on the plain widget", { 2 });
    row.back->setFocus();
    xdotool("key Return");
    expectCommands("Return on Back", { 1 });
}

// ---- Hot keys let go in either order ---------------------------------------

namespace {

// A widget that counts the hot-key releases it is sent.
template<class Widget>
class HotCounted : public Widget {
public:
    using Widget::Widget;
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        if (selector == fxmakeselector(MSG_KEYRELEASE, CMD_HOTKEY))
            ++hotReleases;
        return Widget::handleMessage(sender, selector, data);
    }
    int hotReleases { 0 };
};

// Every kind of widget that answers a hot key, in a top window of its own
// shown once: a push, a radio and a check button, an arrow button (it has
// no text, so its key is bound by hand), a label before a widget that takes
// the focus, a menu button whose pane holds a command, and two flat push
// buttons, which never take the focus, beside a text field that may hold it
// meanwhile. The pane holds
// a second command whose hot key is the menu button's letter: the release of
// the letter that posted the pane is passed on to the pane, whose table finds
// that command by the key, and must not run it.
struct hot_key_row {
    hot_key_row()
        : top(application, u"Hot keys", nullptr, nullptr, 0xE0B60000, 100, 420, 560, 80, 0, 0, 0, 0, 0, 0)
        , pane(&top, BORDER_DOUBLE_RAISED | PANE_SHRINKWRAP)
    {
        auto* row = new FXHorizontalFrame(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 8, 8, 8, 8, 6, 0);
        push = new HotCounted<FXButton>(row, u"&Push", nullptr, &target, 1, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        radio = new HotCounted<FXRadioButton>(row, u"&Radio", &target, 2, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
        check = new HotCounted<FXCheckButton>(row, u"C&heck", &target, 3, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
        arrow = new HotCounted<FXArrowButton>(row, &target, 4, BORDER_RAISED | ARROWBUTTON_UP, 0, 0, 0, 0, 2, 2, 2,
            2);
        label = new HotCounted<FXLabel>(row, u"&Label", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        labelled = new Focusable(row);
        menu = new HotCounted<FXMenuButton>(row, u"&Menu", nullptr, &pane, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        flat = new HotCounted<FXButton>(row, u"&Flat", nullptr, &target, 7, BORDER_RAISED | BUTTON_FLAT, 0, 0, 0, 0,
            4, 4, 2, 2);
        tool = new FXButton(row, u"&Tool", nullptr, &target, 8, BORDER_RAISED | BUTTON_FLAT, 0, 0, 0, 0, 4, 4, 2, 2);
        field = new FXTextField(row, 6, nullptr, 0, BORDER_SUNKEN, 0, 0, 0, 0, 2, 2, 2, 2);
        command = new HotCounted<FXMenuCommand>(&pane, u"&Go", nullptr, &target, 5, 0);
        new FXMenuCommand(&pane, u"&Mark", nullptr, &target, 6, 0);
        arrow->addHotKey(alt | 'A');
        top.create();
        top.show(PLACE_ON_SCREEN);
    }

    bool settled() const { return IsWindowVisible(native(field)) && !top.isLayoutPending(); }

    RecordingTarget target { 0, false };
    FXTopWindow top;
    FXMenuPane pane;
    HotCounted<FXButton>* push;
    HotCounted<FXRadioButton>* radio;
    HotCounted<FXCheckButton>* check;
    HotCounted<FXArrowButton>* arrow;
    HotCounted<FXLabel>* label;
    Focusable* labelled;
    HotCounted<FXMenuButton>* menu;
    HotCounted<FXButton>* flat;
    FXButton* tool;
    FXTextField* field;
    HotCounted<FXMenuCommand>* command;
};

// Whether the indicator's face on the screen is its face at rest: its check
// without a press, and hot only while the pointer is over it. The bitmap
// theme draws the indicator from a picture of frames one indicator high
// (normal, hot, pressed, disabled, then the same checked); the probe is the
// first pixel where the normal, the hot and the pressed frames all differ.
// The classic look shows neither a press nor the pointer.
bool showsItsFaceAtRest(FXIndicatorLabel* indicator)
{
    if (!dynamic_cast<FXThemeXP*>(application->theme()))
        return true;
    constexpr int32_t normal = 0;
    constexpr int32_t hot = 1;
    constexpr int32_t pressed = 2;
    constexpr int32_t checked = 4;
    const int32_t kind = indicator->indicatorKind();
    // Kept for the run, as the shown windows are.
    static const FXBMPImage* radioFrames = new FXBMPImage(application, radioIndicatorPicture.data(),
        radioIndicatorPicture.size(), IMG_ALPHA);
    static const FXBMPImage* checkFrames = new FXBMPImage(application, checkIndicatorPicture.data(),
        checkIndicatorPicture.size(), IMG_ALPHA);
    const FXBMPImage& frames = kind == 0 ? *radioFrames : *checkFrames;
    int32_t size = 0;
    application->theme()->getCheckSize(size, kind);
    const int32_t first = indicator->check() ? checked : 0;
    const auto colourAt = [&](int32_t frame, int32_t x, int32_t y) {
        const uint8_t* p = frames.pixels() + (size_t(frame * size + y) * frames.width() + x) * 4;
        return p[3] == 255 ? RGB(p[0], p[1], p[2]) : CLR_INVALID;
    };
    const int32_t shown = first + (indicator->isUnderCursor() ? hot : normal);
    int32_t ix, iy, tx, ty;
    indicator->horizontalPlacement(indicator->labelWidth(indicator->text(), -1), size, tx, ix);
    indicator->verticalPlacement(indicator->labelHeight(indicator->text(), -1), size, ty, iy);
    const WindowPixels screen(indicator);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const COLORREF down = colourAt(first + pressed, x, y);
            const COLORREF up = colourAt(first + normal, x, y);
            const COLORREF over = colourAt(first + hot, x, y);
            if (down != CLR_INVALID && up != CLR_INVALID && over != CLR_INVALID && down != up && down != over
                && up != over)
                return screen.at(ix + x, iy + y) == colourAt(shown, x, y);
        }
    ADD_FAILURE() << "no pixel tells the normal, hot and pressed frames apart";
    return false;
}

hot_key_row& shownHotKeys()
{
    static hot_key_row* row = [] {
        auto* made = new hot_key_row;
        fxloopuntil(*application, &made->top, [&] { return made->settled(); }, 15000);
        return made;
    }();
    return *row;
}

} // namespace

// Whichever goes up first, the letter or Alt, with Caps Lock on too, and
// with the letter coming up in the other case than it went down, the widget
// a hot key pressed is sent the hot key's release once, shows itself
// released (the radio and check buttons on the screen too, not hot with the
// pointer away) and tells its target once; the label's and the menu
// button's work is done on the press, and the release of the menu button's
// letter runs no command. The flat button never takes the focus: a text
// field holds it, and takes no letter.
TEST_F(Buttons, HotKeysLetGoInEitherOrderReleaseEveryKindOfWidgetOnce)
{
    hot_key_row& keys = shownHotKeys();
    real_input::focus(*application, &keys.top);
    ASSERT_EQ(application->activeShell(), &keys.top);
    // The pointer in the window's margin, away from every widget, and not
    // off the window: with no window manager the keys may follow it there.
    real_input::moveInto(&keys.top, 3, 3);
    ASSERT_TRUE(fxloopuntil(*application, &keys.top, [&] {
        return !keys.check->isUnderCursor() && !keys.radio->isUnderCursor();
    }, 3000)) << "the pointer away from the widgets";
    const auto unpressed = [](const FXWindow* widget) { return !(widget->flags() & FXFrame::FLAG_PRESSED); };
    const auto dismiss = [&] { keys.menu->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_DISMISS), nullptr); };
    const struct {
        const char* what;
        const char* letter;
        int* hotReleases;
        uint32_t commandId; // 0 when the widget tells its target nothing
        std::function<void()> prepare;
        std::function<bool()> released;
        const char* held; // keys typed with Alt down before the letter
        FXIndicatorLabel* indicator { nullptr }; // whose face must show no press after
    } cases[] = {
        { "push button", "p", &keys.push->hotReleases, 1, [] {},
            [&] { return keys.push->state() == FXButton::STATE_UP && unpressed(keys.push); }, "" },
        { "radio button", "r", &keys.radio->hotReleases, 2,
            [&] { keys.radio->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNCHECK), nullptr); },
            [&] { return keys.radio->check() == FXIndicatorLabel::CHECK_ON && unpressed(keys.radio); }, "",
            keys.radio },
        { "check button", "h", &keys.check->hotReleases, 3,
            [&] { keys.check->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNCHECK), nullptr); },
            [&] { return keys.check->check() == FXIndicatorLabel::CHECK_ON && unpressed(keys.check); }, "",
            keys.check },
        { "arrow button", "a", &keys.arrow->hotReleases, 4, [] {},
            [&] { return !keys.arrow->isDown() && unpressed(keys.arrow); }, "" },
        { "label", "l", &keys.label->hotReleases, 0, [&] { keys.push->setFocus(); },
            [&] { return keys.top.getFocus() == keys.labelled; }, "" },
        { "menu button", "m", &keys.menu->hotReleases, 0, dismiss,
            [&] { return keys.menu->isPosted() && IsWindowVisible(native(&keys.pane)); }, "" },
        { "menu command, its pane posted by the menu button's hot key", "g", &keys.command->hotReleases, 5, dismiss,
            [&] { return !keys.menu->isPosted(); }, "key m" },
        { "flat push button, a text field holding the focus", "f", &keys.flat->hotReleases, 7,
            [&] { keys.field->setFocus(); },
            [&] {
                return keys.flat->state() == FXButton::STATE_UP && unpressed(keys.flat)
                    && keys.top.getFocus() == keys.field && keys.field->text().isEmpty();
            },
            "" },
    };
    // The keys' releases have come through the loop, and Caps Lock is off
    // again: the thread's key state is taken from the messages it has read.
    const auto keysUp = [](const char* letter) {
        return GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(std::toupper(letter[0])) >= 0
            && !(GetKeyState(VK_CAPITAL) & 1);
    };
    // With Caps Lock on the letter comes as upper case, with Alt and without;
    // Shift or Caps Lock changed while the letter is held bring its release
    // in the other case than its press. `before` is typed before Alt goes
    // down, `between` after Alt goes up and before the letter does, `after`
    // once the letter is up.
    const struct {
        const char* what;
        bool letterFirst;
        const char* before;
        const char* between;
        const char* after;
    } orders[] = {
        { "the letter let go first", true, "", "", "" },
        { "Alt let go first", false, "", "", "" },
        { "Alt let go first with Caps Lock on", false, "key Caps_Lock ", "", "key Caps_Lock" },
        { "Caps Lock turned off before the letter goes up", false, "key Caps_Lock ", "key Caps_Lock ", "" },
        { "Shift pressed before the letter goes up", false, "", "keydown shift ", "keyup shift" },
    };
    for (const auto& order : orders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + order.what);
            c.prepare();
            keys.target.messages.clear();
            *c.hotReleases = 0;
            const std::string letter = c.letter;
            xdotool(order.before + std::string("keydown alt ") + c.held + " keydown " + letter);
            // The paints the press asked for are done before the keys go up,
            // as they are when a person types.
            fxloopuntil(*application, &keys.top, [&] { return GetKeyState(std::toupper(c.letter[0])) < 0; }, 3000);
            real_input::pumpIdle(*application);
            RedrawWindow(native(&keys.top), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            xdotool((order.letterFirst ? "keyup " + letter + " keyup alt "
                                       : "keyup alt " + std::string(order.between) + "keyup " + letter + " ")
                + order.after);
            EXPECT_TRUE(fxloopuntil(*application, &keys.top,
                [&] { return keysUp(c.letter) && *c.hotReleases > 0 && c.released(); }, 3000));
            EXPECT_EQ(*c.hotReleases, 1);
            if (c.indicator) {
                EXPECT_TRUE(showsItsFaceAtRest(c.indicator));
            }
            const auto commands = keys.target.ofType(MSG_COMMAND);
            EXPECT_EQ(commands.size(), c.commandId ? 1u : 0u);
            if (c.commandId && !commands.empty()) {
                EXPECT_EQ(commands[0].id(), c.commandId);
            }
        }
    }
    dismiss();
}

// A hot key's press ends without its command, and shows its button as it
// was, when the button loses the focus before the letter goes up (Alt let go
// first): by Tab, to another window (as a dialog hidden and shown again
// does), or hidden; every kind of button alike. The next Alt and letter then
// press it and command again. A flat button, which never has the focus,
// ends such a press when hidden and when its window loses the focus.
TEST_F(Buttons, AHotKeyPressEndsWithoutItsCommandWhenTheButtonLosesTheFocus)
{
    hot_key_row& keys = shownHotKeys();
    wizard_row& elsewhere = shownRow();
    const auto unpressed = [](const FXWindow* widget) { return !(widget->flags() & FXFrame::FLAG_PRESSED); };
    const auto uncheck = [](FXWindow* widget) {
        widget->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_UNCHECK), nullptr);
    };
    const struct {
        const char* what;
        const char* letter;
        FXFrame* widget;
        uint32_t commandId;
        std::function<void()> prepare;
        std::function<bool()> asBefore; // the widget shows no press and its old check
        FXIndicatorLabel* indicator;
    } buttons[] = {
        { "push button", "p", keys.push, 1, [] {}, [&] { return keys.push->state() == FXButton::STATE_UP; }, nullptr },
        { "radio button", "r", keys.radio, 2, [&] { uncheck(keys.radio); },
            [&] { return keys.radio->check() == FXIndicatorLabel::CHECK_OFF; }, keys.radio },
        { "check button", "h", keys.check, 3, [&] { uncheck(keys.check); },
            [&] { return keys.check->check() == FXIndicatorLabel::CHECK_OFF; }, keys.check },
        { "arrow button", "a", keys.arrow, 4, [] {}, [&] { return !keys.arrow->isDown(); }, nullptr },
        { "flat push button", "f", keys.flat, 7, [] {}, [&] { return keys.flat->state() == FXButton::STATE_UP; },
            nullptr },
    };
    const auto nothing = [](FXWindow*) {};
    const struct {
        const char* what;
        bool needsFocus; // only a button that holds the focus loses it to Tab
        std::function<void(FXWindow*)> lose;
        std::function<void(FXWindow*)> restore;
    } ways[] = {
        { "Tab to the next widget", true, [](FXWindow*) { xdotool("key Tab"); }, nothing },
        { "another window taking the focus", false,
            [&](FXWindow*) { real_input::focus(*application, &elsewhere.top); }, nothing },
        { "the button hidden", false, [](FXWindow* button) { button->hide(); },
            [&](FXWindow* button) {
                button->show();
                button->requestLayout();
                fxloopuntil(*application, &keys.top, [&] { return keys.settled(); }, 3000);
            } },
    };
    for (const auto& way : ways) {
        for (const auto& b : buttons) {
            if (way.needsFocus && !b.widget->canFocus())
                continue;
            SCOPED_TRACE(std::string(b.what) + ", " + way.what);
            real_input::focus(*application, &keys.top);
            ASSERT_EQ(application->activeShell(), &keys.top);
            b.prepare();
            keys.target.messages.clear();
            const std::string letter = b.letter;
            const int letterKey = std::toupper(b.letter[0]);
            xdotool("keydown alt keydown " + letter);
            ASSERT_TRUE(fxloopuntil(*application, &keys.top, [&] { return !unpressed(b.widget); }, 3000));
            xdotool("keyup alt");
            fxloopuntil(*application, &keys.top, [&] { return GetKeyState(VK_MENU) >= 0; }, 3000);
            way.lose(b.widget);
            xdotool("keyup " + letter);
            EXPECT_TRUE(fxloopuntil(*application, &keys.top,
                [&] { return GetKeyState(letterKey) >= 0 && unpressed(b.widget) && b.asBefore(); }, 3000));
            real_input::pumpIdle(*application);
            EXPECT_TRUE(keys.target.ofType(MSG_COMMAND).empty()) << "the press ended without its command";
            way.restore(b.widget);

            real_input::focus(*application, &keys.top);
            if (b.indicator) {
                real_input::pumpIdle(*application);
                RedrawWindow(native(&keys.top), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                EXPECT_TRUE(showsItsFaceAtRest(b.indicator));
            }
            xdotool("key alt+" + letter);
            EXPECT_TRUE(fxloopuntil(*application, &keys.top,
                [&] { return !keys.target.ofType(MSG_COMMAND).empty() && unpressed(b.widget); }, 3000))
                << "the next hot key presses and commands";
            const auto commands = keys.target.ofType(MSG_COMMAND);
            EXPECT_EQ(commands.size(), 1u);
            if (!commands.empty()) {
                EXPECT_EQ(commands.back().id(), b.commandId);
            }
        }
    }
}

// Two flat buttons held by their hot keys at once, the second letter going
// down while the first is held: when their window loses the focus, both
// presses end without their commands, and the letters' releases, which go to
// the other window, run nothing.
TEST_F(Buttons, FlatButtonsHeldTogetherByHotKeysAllEndWhenTheirWindowLosesTheFocus)
{
    hot_key_row& keys = shownHotKeys();
    wizard_row& elsewhere = shownRow();
    const auto pressed = [](const FXButton* button) { return (button->flags() & FXFrame::FLAG_PRESSED) != 0; };
    real_input::focus(*application, &keys.top);
    ASSERT_EQ(application->activeShell(), &keys.top);
    keys.target.messages.clear();
    xdotool("keydown alt keydown f keydown t");
    ASSERT_TRUE(fxloopuntil(*application, &keys.top, [&] { return pressed(keys.flat) && pressed(keys.tool); }, 3000));
    real_input::focus(*application, &elsewhere.top);
    xdotool("keyup t keyup f keyup alt");
    EXPECT_TRUE(fxloopuntil(*application, &keys.top, [&] {
        return GetKeyState(VK_MENU) >= 0 && GetKeyState('F') >= 0 && GetKeyState('T') >= 0 && !pressed(keys.flat)
            && !pressed(keys.tool);
    }, 3000));
    real_input::pumpIdle(*application);
    EXPECT_EQ(keys.flat->state(), FXButton::STATE_UP);
    EXPECT_EQ(keys.tool->state(), FXButton::STATE_UP);
    EXPECT_TRUE(keys.target.ofType(MSG_COMMAND).empty()) << "the presses ended without their commands";
}

// ---- Nothing of a deleted window is read -------------------------------------

namespace {

// No sanitizer runs under Wine to see a use of freed memory: the storage of
// a Quarantined window is pages of its own, never released once deleted, and
// is filled so that any later use of it betrays itself. While uses are
// counted its pages take no access: the first read or write of a deleted
// window faults, is counted, and opens the window's pages so that the code
// goes on. The first word of an object, where it keeps its table of virtual
// operations, leads to a table whose every entry is `strayCall`; every other
// word leads to a stray object filled the same way. An operation of a
// deleted window called, or one of anything read from it (its accelerator
// table, its target, a child), lands in `strayCall`, which counts the call; a
// field written in a deleted window, or in a stray object reached through
// one, leaves a word that differs from the filling.
namespace freed_windows {

struct block {
    const void** words;
    size_t count;
    size_t pagesSize;
};

int calls = 0;
int windowsTouched = 0;
std::vector<block> kept;

intptr_t strayCall()
{
    ++calls;
    return 0;
}

using operation = intptr_t (*)();
operation strayOperations[512];
const void* strayObject[256];

void fill(const void** words, size_t count)
{
    words[0] = strayOperations;
    std::fill(words + 1, words + count, strayObject);
}

int alteredWords(const void* const* words, size_t count)
{
    int altered = words[0] != strayOperations;
    altered += static_cast<int>(std::count_if(words + 1, words + count, [](const void* word) { return word != strayObject; }));
    return altered;
}

void fillStrays()
{
    std::fill(std::begin(strayOperations), std::end(strayOperations), &strayCall);
    fill(strayObject, std::size(strayObject));
}

void setAccess(const block& freed, DWORD access)
{
    DWORD previous = 0;
    VirtualProtect(freed.words, freed.pagesSize, access, &previous);
}

void openAll()
{
    for (const block& freed : kept)
        setAccess(freed, PAGE_READWRITE);
}

// A fault in a deleted window's pages is a use of it: counted once, and the
// pages opened for the faulting access and the rest of the count.
LONG CALLBACK countTouch(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    for (const block& freed : kept) {
        const auto* start = reinterpret_cast<const char*>(freed.words);
        if (start <= address && address < start + freed.pagesSize) {
            ++windowsTouched;
            setAccess(freed, PAGE_READWRITE);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void* allocate(size_t size)
{
    void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!pages)
        throw std::bad_alloc();
    return pages;
}

void poison(void* storage, size_t size)
{
    static const bool watching = AddVectoredExceptionHandler(1, countTouch) != nullptr;
    if (!watching)
        throw std::runtime_error("no handler of faults counts the uses of deleted windows");
    if (!strayObject[0])
        fillStrays();
    auto** words = static_cast<const void**>(storage);
    fill(words, size / sizeof(void*));
    MEMORY_BASIC_INFORMATION region {};
    VirtualQuery(storage, &region, sizeof(region));
    kept.push_back({ words, size / sizeof(void*), region.RegionSize });
    setAccess(kept.back(), PAGE_NOACCESS);
}

// Forgets every use so far, filling the freed windows afresh.
void startCounting()
{
    calls = 0;
    windowsTouched = 0;
    fillStrays();
    for (const block& freed : kept) {
        setAccess(freed, PAGE_READWRITE);
        fill(freed.words, freed.count);
        setAccess(freed, PAGE_NOACCESS);
    }
}

// The freed windows read or written and the calls through them since
// counting started, and the words written into them and into the stray
// objects.
int uses()
{
    const int touched = windowsTouched;
    openAll();
    int altered = alteredWords(strayObject, std::size(strayObject));
    altered += static_cast<int>(std::count_if(std::begin(strayOperations), std::end(strayOperations),
        [](operation entry) { return entry != &strayCall; }));
    for (const block& freed : kept)
        altered += alteredWords(freed.words, freed.count);
    return touched + calls + altered;
}

bool wasDeleted(const void* window)
{
    return std::any_of(kept.begin(), kept.end(), [&](const block& freed) { return freed.words == window; });
}

} // namespace freed_windows

template<class Window>
class Quarantined : public Window {
public:
    using Window::Window;
    static void* operator new(size_t size) { return freed_windows::allocate(size); }
    static void operator delete(void* storage, size_t size) { freed_windows::poison(storage, size); }
};

// A top window, created and not shown, that a button's command deletes: the
// button sits in a row with an accelerator table of its own, where the
// button's hot key is bound, beside a radio button, which answers Return
// without taking it; the button is the window's default button too. The top
// window and the row are what the keys pass through on their way to the
// button.
struct deleted_by_its_button {
    deleted_by_its_button()
        : top(new Quarantined<FXTopWindow>(application, u"Deleted", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0,
            0, 0))
        , row(new Quarantined<FXHorizontalFrame>(top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))
    {
        row->setAccelTable(new FXAccelTable);
        radio = new FXRadioButton(row, u"Choice", nullptr, 0, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
        button = new FXButton(row, u"&Delete", nullptr, top, CMD_DELETE, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        top->setDefaultButton(button);
        top->create();
        top->handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
    }
    ~deleted_by_its_button()
    {
        if (!freed_windows::wasDeleted(top))
            delete top;
    }

    FXTopWindow* top;
    FXHorizontalFrame* row;
    FXRadioButton* radio;
    FXButton* button;
};

// Tells a window to delete itself when a control tells this target a
// message of the given type, and answers 0, as a target that did not take
// it would.
class DeletesOn : public FXObject {
public:
    explicit DeletesOn(uint32_t type)
        : m_type(type)
    {
    }
    int handleMessage(FXObject*, FXSelector selector, void*) override
    {
        if (fxselectortype(selector) == m_type && victim)
            std::exchange(victim, nullptr)->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_DELETE), nullptr);
        return 0;
    }
    FXWindow* victim { nullptr };

private:
    uint32_t m_type;
};

struct key_step {
    uint32_t type;
    uint32_t code;
    uint32_t state;
};

int sendKey(FXWindow* window, const key_step& key)
{
    FXEventRecord event;
    event.type = key.type;
    event.code = key.code;
    event.state = key.state;
    return window->handleMessage(application, fxmakeselector(key.type, 0), &event);
}

// A case of windows deleted by what they told: it makes its windows under the
// top window, runs, and answers the window it expects deleted.
struct told_case {
    const char* what;
    uint32_t deletingType; // the message the target deletes on
    std::function<FXWindow*(FXTopWindow& top, DeletesOn& deleter)> run;
};

// A control that the top window's focus reaches, whose target deletes it when
// told that the control gained the focus (MSG_FOCUSIN) or lost it
// (MSG_FOCUSOUT).
told_case deletedWhenToldOfTheFocus(const char* what, uint32_t type,
    std::function<FXWindow*(FXComposite* parent)> makeControl)
{
    return { what, type, [type, makeControl](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                FXWindow* control = makeControl(&top);
                control->setTarget(&deleter);
                top.create();
                control->setFocus();
                if (type == MSG_FOCUSOUT)
                    top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = control;
                top.handleMessage(nullptr, fxmakeselector(type, 0), nullptr);
                return control;
            } };
}

// A control in the focused top window whose target deletes it when told
// that it gained the focus, given to it (MSG_FOCUSIN), or that it lost the
// focus to a control beside it (MSG_FOCUSOUT).
told_case deletedWhenTheFocusMoves(const char* what, uint32_t type,
    std::function<FXWindow*(FXComposite* parent)> makeControl)
{
    return { what, type, [type, makeControl](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                FXWindow* control = makeControl(&top);
                FXWindow* beside = new Focusable(&top);
                control->setTarget(&deleter);
                top.create();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                if (type == MSG_FOCUSOUT)
                    control->setFocus();
                deleter.victim = control;
                (type == MSG_FOCUSOUT ? beside : control)->setFocus();
                return control;
            } };
}

FXWindow* pushButton(FXComposite* parent)
{
    return new Quarantined<FXButton>(parent, u"&Push", nullptr, nullptr, 0, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
}

FXWindow* arrowButton(FXComposite* parent)
{
    return new Quarantined<FXArrowButton>(parent, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

FXWindow* checkButton(FXComposite* parent)
{
    return new Quarantined<FXCheckButton>(parent, u"&Check", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

FXWindow* menuButton(FXComposite* parent)
{
    return new Quarantined<FXMenuButton>(parent, u"&Menu", nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

FXWindow* textField(FXComposite* parent)
{
    return new Quarantined<FXTextField>(parent, 10, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

FXWindow* text(FXComposite* parent)
{
    return new Quarantined<FXText>(parent);
}

FXWindow* iconList(FXComposite* parent)
{
    return new Quarantined<FXIconList>(parent);
}

FXWindow* menuCommand(FXComposite* parent)
{
    return new Quarantined<FXMenuCommand>(parent, u"&Entry", nullptr, nullptr, 0, 0);
}

FXWindow* mdiChild(FXComposite* parent)
{
    auto* client = new FXMDIClient(parent, 0, 0, 0, 200, 100);
    return new Quarantined<FXMDIChild>(client, u"Child", nullptr, nullptr, 0, 0, 0, 100, 60);
}

} // namespace

// The release of Space on the button, of Return passed on to it as the
// default button, and of its hot key from the row's table run its command,
// which deletes the top window with the row: neither is read again on the
// way back.
TEST_F(Buttons, AButtonWhoseCommandDeletesItsWindowLeavesNothingOfItRead)
{
    const struct {
        const char* what;
        bool buttonFocused; // else the radio button holds the focus
        std::vector<key_step> keys;
    } cases[] = {
        { "Space on the button", true, { { MSG_KEYPRESS, ' ', 0 }, { MSG_KEYRELEASE, ' ', 0 } } },
        { "Return on the radio button, passed on to the default button", false,
            { { MSG_KEYPRESS, key_return, 0 }, { MSG_KEYRELEASE, key_return, 0 } } },
        { "the hot key, Alt let go first", false, { { MSG_KEYPRESS, 'd', STATE_ALT }, { MSG_KEYRELEASE, 'd', 0 } } },
        { "the hot key, the letter let go first", false,
            { { MSG_KEYPRESS, 'd', STATE_ALT }, { MSG_KEYRELEASE, 'd', STATE_ALT } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        deleted_by_its_button window;
        (c.buttonFocused ? static_cast<FXWindow*>(window.button) : window.radio)->setFocus();
        freed_windows::startCounting();
        for (const key_step& key : c.keys) {
            EXPECT_EQ(sendKey(window.top, key), 1);
        }
        EXPECT_TRUE(freed_windows::wasDeleted(window.top)) << "the command deleted the window";
        EXPECT_TRUE(freed_windows::wasDeleted(window.row));
        EXPECT_EQ(freed_windows::uses(), 0) << "the deleted window was read";
    }
}

// Two flat buttons held by their hot keys when their window loses the focus:
// the first one's end tells its target, which deletes the second button; the
// second is not told its end once deleted.
TEST_F(Buttons, AFlatButtonDeletedByTheEndOfAnotherOnesPressIsNotToldItsEnd)
{
    DeletesOn deleter(MSG_FOCUSOUT);
    FXTopWindow top(application, u"Flat", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0, 0, 0);
    auto* first = new FXButton(&top, u"&First", nullptr, &deleter, 1, BORDER_RAISED | BUTTON_FLAT, 0, 0, 0, 0, 4,
        4, 2, 2);
    auto* second = new Quarantined<FXButton>(&top, u"&Second", nullptr, nullptr, 2, BORDER_RAISED | BUTTON_FLAT, 0,
        0, 0, 0, 4, 4, 2, 2);
    deleter.victim = second;
    top.create();
    top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
    ASSERT_EQ(sendKey(&top, { MSG_KEYPRESS, 'f', STATE_ALT }), 1);
    ASSERT_EQ(sendKey(&top, { MSG_KEYPRESS, 's', STATE_ALT }), 1);
    ASSERT_TRUE(first->flags() & FXFrame::FLAG_PRESSED);
    ASSERT_TRUE(second->flags() & FXFrame::FLAG_PRESSED);
    freed_windows::startCounting();
    top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSOUT, 0), nullptr);
    EXPECT_TRUE(freed_windows::wasDeleted(second)) << "the first button's end deleted the second";
    EXPECT_EQ(freed_windows::uses(), 0) << "the deleted button was told its end";
    EXPECT_FALSE(first->flags() & FXFrame::FLAG_PRESSED);
    EXPECT_EQ(first->state(), FXButton::STATE_UP);
}

// A deleted default button is forgotten by its shell: neither Return nor a
// change of the focus reaches it afterwards.
TEST_F(Buttons, ADeletedDefaultButtonIsNoLongerItsShellsDefault)
{
    const struct {
        const char* what;
        key_step key;
        uint32_t focusMessage; // sent when the key's type is 0
    } cases[] = {
        { "Return pressed", { MSG_KEYPRESS, key_return, 0 }, 0 },
        { "Return let go", { MSG_KEYRELEASE, key_return, 0 }, 0 },
        { "the window gaining the focus", { 0, 0, 0 }, MSG_FOCUSIN },
        { "the window losing the focus", { 0, 0, 0 }, MSG_FOCUSOUT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FXTopWindow top(application, u"Default", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0, 0, 0);
        FXButton* button = new Quarantined<FXButton>(&top, u"&OK", nullptr, nullptr, 0,
            BUTTON_PRIMARY | BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        top.create();
        ASSERT_EQ(top.getDefaultButton(), button);
        delete button;
        EXPECT_EQ(top.getDefaultButton(), nullptr);
        freed_windows::startCounting();
        if (c.key.type)
            sendKey(&top, c.key);
        else
            top.handleMessage(nullptr, fxmakeselector(c.focusMessage, 0), nullptr);
        EXPECT_EQ(freed_windows::uses(), 0) << "the deleted button was reached";
    }
}

// A default button that another top window holds now, moved there alone or
// inside its row, or that the first top window was given while it sat in
// the second: Return in the first window neither runs its command nor, once
// the button is deleted, reaches it.
TEST_F(Buttons, ADefaultButtonInAnotherTopWindowIsNoLongerTheFirstOnesDefault)
{
    const struct {
        const char* what;
        bool rowMoved; // else the button alone
        bool givenWhereItIsNot; // else made the first window's default there, then moved
        bool deleted;
    } cases[] = {
        { "the button moved into the second window", false, false, false },
        { "its row moved into the second window", true, false, false },
        { "the button moved into the second window, then deleted", false, false, true },
        { "its row moved into the second window, then deleted", true, false, true },
        { "the button of the second window made the first one's default, then deleted", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTarget target(0, false);
        FXTopWindow first(application, u"First", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0, 0, 0);
        FXTopWindow second(application, u"Second", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0, 0, 0);
        auto* row = new FXHorizontalFrame(c.givenWhereItIsNot ? &second : &first, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        FXButton* button = new Quarantined<FXButton>(row, u"&OK", nullptr, &target, 0,
            BUTTON_PRIMARY | BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
        first.create();
        second.create();
        if (c.givenWhereItIsNot)
            first.setDefaultButton(button);
        else
            (c.rowMoved ? static_cast<FXWindow*>(row) : button)->reparent(&second);
        ASSERT_EQ(button->getShell(), &second);
        if (!c.givenWhereItIsNot) {
            EXPECT_EQ(first.getDefaultButton(), nullptr) << "the first window kept the moved button";
        }
        if (c.deleted)
            delete button;
        EXPECT_EQ(first.getDefaultButton(), nullptr);
        freed_windows::startCounting();
        sendKey(&first, { MSG_KEYPRESS, key_return, 0 });
        sendKey(&first, { MSG_KEYRELEASE, key_return, 0 });
        EXPECT_EQ(freed_windows::uses(), 0) << "the deleted button was reached";
        EXPECT_TRUE(target.ofType(MSG_COMMAND).empty()) << "Return in the first window ran the button";
    }
}

// A window hands a focus change or a key on to a control, or a control tells
// its target; the target deletes the window (or the control itself), and
// nothing of it is read on the way back. Each case makes its windows under a
// top window and answers the one it expects deleted.
TEST_F(Buttons, AWindowDeletedByWhatItToldLeavesNothingOfItRead)
{
    const told_case cases[] = {
        { "the focus leaving a row whose focused control's target deletes the window", MSG_FOCUSOUT,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                auto* control = new Focusable(row);
                control->setTarget(&deleter);
                top.create();
                control->setFocus();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = &top;
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSOUT, 0), nullptr);
                return row;
            } },
        { "the focus entering a row whose focused control's target deletes the window", MSG_FOCUSIN,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                auto* control = new Focusable(row);
                control->setTarget(&deleter);
                top.create();
                control->setFocus();
                deleter.victim = &top;
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                return row;
            } },
        { "the focus moving on from a control whose target deletes the window", MSG_FOCUSOUT,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                auto* left = new Quarantined<Focusable>(row);
                auto* next = new Quarantined<Focusable>(row);
                left->setTarget(&deleter);
                top.create();
                left->setFocus();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = &top;
                next->setFocus();
                return next;
            } },
        { "the focus taken from the window, a control's target deleting the window", MSG_FOCUSOUT,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                auto* left = new Quarantined<Focusable>(row);
                left->setTarget(&deleter);
                top.create();
                left->setFocus();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = &top;
                top.killFocus();
                return left;
            } },
        { "Tab from the last control, whose target deletes the window as the focus wraps", MSG_FOCUSOUT,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                new Focusable(&top);
                auto* last = new Focusable(&top);
                last->setTarget(&deleter);
                top.create();
                last->setFocus();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = &top;
                sendKey(&top, { MSG_KEYPRESS, key_tab, 0 });
                return &top;
            } },
        { "Shift+Tab from the first control, whose target deletes the window as the focus wraps", MSG_FOCUSOUT,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* first = new Focusable(&top);
                new Focusable(&top);
                first->setTarget(&deleter);
                top.create();
                first->setFocus();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = &top;
                sendKey(&top, { MSG_KEYPRESS, key_tab, STATE_SHIFT });
                return &top;
            } },
        { "a key pressed on a spinner whose target deletes it", MSG_KEYPRESS,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* spinner = new Quarantined<FXSpinner>(&top, &deleter, 0, 0, 0, 0, 0, 0);
                top.create();
                deleter.victim = spinner;
                sendKey(spinner, { MSG_KEYPRESS, '5', 0 });
                return spinner;
            } },
        { "a key let go on a spinner whose target deletes it", MSG_KEYRELEASE,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* spinner = new Quarantined<FXSpinner>(&top, &deleter, 0, 0, 0, 0, 0, 0);
                top.create();
                deleter.victim = spinner;
                sendKey(spinner, { MSG_KEYRELEASE, '5', 0 });
                return spinner;
            } },
        { "Space pressed on a menu button whose target deletes it", MSG_KEYPRESS,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* button = new Quarantined<FXMenuButton>(&top, u"&Menu", nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0,
                    0, 0);
                button->setTarget(&deleter);
                top.create();
                deleter.victim = button;
                sendKey(button, { MSG_KEYPRESS, ' ', 0 });
                return button;
            } },
        { "a key pressed on a row whose target deletes it, answering 0", MSG_KEYPRESS,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                row->setTarget(&deleter);
                top.create();
                deleter.victim = row;
                EXPECT_EQ(sendKey(row, { MSG_KEYPRESS, key_tab, 0 }), 1) << "the key counts as taken";
                return row;
            } },
        { "a key pressed on a row's focused control whose target deletes the window, answering 0", MSG_KEYPRESS,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                auto* row = new Quarantined<FXHorizontalFrame>(&top, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                auto* control = new Focusable(row);
                control->setTarget(&deleter);
                top.create();
                control->setFocus();
                deleter.victim = &top;
                EXPECT_EQ(sendKey(row, { MSG_KEYPRESS, key_tab, 0 }), 1) << "the key counts as taken";
                return row;
            } },
        deletedWhenToldOfTheFocus("a push button gaining the focus", MSG_FOCUSIN, pushButton),
        deletedWhenToldOfTheFocus("a push button losing the focus", MSG_FOCUSOUT, pushButton),
        deletedWhenToldOfTheFocus("an arrow button losing the focus", MSG_FOCUSOUT, arrowButton),
        deletedWhenToldOfTheFocus("a check button gaining the focus", MSG_FOCUSIN, checkButton),
        deletedWhenToldOfTheFocus("a check button losing the focus", MSG_FOCUSOUT, checkButton),
        deletedWhenToldOfTheFocus("a menu button gaining the focus", MSG_FOCUSIN, menuButton),
        deletedWhenToldOfTheFocus("a menu button losing the focus", MSG_FOCUSOUT, menuButton),
        deletedWhenToldOfTheFocus("a text field gaining the focus", MSG_FOCUSIN, textField),
        deletedWhenToldOfTheFocus("a text field losing the focus", MSG_FOCUSOUT, textField),
        deletedWhenToldOfTheFocus("a text gaining the focus", MSG_FOCUSIN, text),
        deletedWhenToldOfTheFocus("a text losing the focus", MSG_FOCUSOUT, text),
        deletedWhenToldOfTheFocus("an icon list gaining the focus", MSG_FOCUSIN, iconList),
        deletedWhenToldOfTheFocus("an icon list losing the focus", MSG_FOCUSOUT, iconList),
        deletedWhenToldOfTheFocus("an MDI child gaining the focus", MSG_FOCUSIN, mdiChild),
        deletedWhenToldOfTheFocus("an MDI child losing the focus", MSG_FOCUSOUT, mdiChild),
        deletedWhenTheFocusMoves("a text field given the focus", MSG_FOCUSIN, textField),
        deletedWhenTheFocusMoves("a text field the focus moves on from", MSG_FOCUSOUT, textField),
        deletedWhenTheFocusMoves("a menu button the focus moves on from", MSG_FOCUSOUT, menuButton),
        deletedWhenTheFocusMoves("a menu entry given the focus", MSG_FOCUSIN, menuCommand),
        deletedWhenTheFocusMoves("a menu entry the focus moves on from", MSG_FOCUSOUT, menuCommand),
        { "a text field given the focus by a key, its target deleting it as it gains the focus", MSG_FOCUSIN,
            [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                FXWindow* field = textField(&top);
                field->setTarget(&deleter);
                top.create();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = field;
                FXEventRecord event;
                event.type = MSG_KEYPRESS;
                field->handleMessage(&top, fxmakeselector(MSG_FOCUS_SELF, 0), &event);
                return field;
            } },
        { "an MDI child gaining the focus, the client's target deleting it as it becomes the active one",
            MSG_CHANGED, [](FXTopWindow& top, DeletesOn& deleter) -> FXWindow* {
                FXWindow* child = mdiChild(&top);
                child->parent()->setTarget(&deleter);
                top.create();
                top.handleMessage(nullptr, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
                deleter.victim = child;
                child->setFocus();
                return child;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* top = new Quarantined<FXTopWindow>(application, u"Told", nullptr, nullptr, 0, 0, 0, 200, 60, 0, 0, 0, 0,
            0, 0);
        DeletesOn deleter(c.deletingType);
        freed_windows::startCounting();
        FXWindow* expectedDeleted = c.run(*top, deleter);
        EXPECT_TRUE(freed_windows::wasDeleted(expectedDeleted)) << "the target deleted it";
        EXPECT_EQ(freed_windows::uses(), 0) << "the deleted window was read";
        if (!freed_windows::wasDeleted(top))
            delete top;
    }
}

TEST_F(Buttons, CaptureTakenAwayMidPressEndsThePress)
{
    wizard_row& row = shownRow();
    row.focus();
    row.target.messages.clear();
    pointAt(row.next, row.next->width() / 2, row.next->height() / 2);
    xdotool("mousedown 1");
    ASSERT_TRUE(fxloopuntil(*application, &row.top, [&] { return row.next->state() == FXButton::STATE_DOWN; }));
    ASSERT_TRUE(row.next->holdsGrab());

    SetCapture(native(row.cancel));
    fxloopuntil(*application, &row.top, [&] { return !(row.next->flags() & FXLabel::FLAG_PRESSED); }, 2000);
    EXPECT_EQ(row.next->state(), FXButton::STATE_UP);
    EXPECT_FALSE(row.next->flags() & FXLabel::FLAG_PRESSED);
    EXPECT_FALSE(row.next->holdsGrab());
    EXPECT_TRUE(row.next->flags() & FXWindow::FLAG_UPDATE);

    xdotool("mouseup 1");
    ReleaseCapture();
    fxloopuntil(*application, &row.top, [] { return false; }, 300);
    EXPECT_TRUE(row.commandIds().empty());
}

// The class table makes widgets by name when a window tree is loaded: such a
// default-made widget has no parent and no application until loaded, and
// must delete cleanly all the same.
TEST_F(Labels, WidgetsMadeByClassNameDeleteCleanly)
{
    const std::vector<std::pair<const char*, const char16_t*>> classes {
        { "FXLabel", u"FXLabel" }, { "FXButton", u"FXButton" },
        { "FXRadioButton", u"FXRadioButton" }, { "FXCheckButton", u"FXCheckButton" },
    };
    for (const auto& [shown, name] : classes) {
        SCOPED_TRACE(shown);
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        std::unique_ptr<FXObject> widget(FXClassRecord::instantiate(record));
        ASSERT_NE(widget, nullptr);
    }
}
