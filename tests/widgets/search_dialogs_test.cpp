// The input dialog: its accept rule on a created dialog that is never
// shown, and executed on the harness's screen, answered by keys typed for
// real from inside its modal loop.
#include "foundation/FXClassRecord.h"
#include "tests/support/real_input.h"
#include "tests/support/window_application.h"
#include "widgets/FXInputDialog.h"
#include "widgets/FXText.h"
#include "widgets/FXTextField.h"
#include "widgets/text_view_pictures.h"
#include "windowing/FXApp.h"
#include "windowing/FXGIFIcon.h"
#include "windowing/FXTopWindow.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>

namespace {

using namespace real_input;

FXApp* application = nullptr;

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"search_dialogs_test"));

FXTopWindow& owner()
{
    static FXTopWindow* top = [] {
        auto* made = new FXTopWindow(application, u"owner", nullptr, nullptr, 0xE0B60000, 0, 0, 300, 200, 0, 0, 0, 0,
            0, 0);
        made->create();
        return made;
    }();
    return *top;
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
    const int32_t code = runWithGuard(*application, &owner(), [&] {
        answered = FXInputDialog::getInteger(value, &owner(), u"Goto Line", u"&Goto line number:", nullptr, 1,
            2147483647);
        return 0;
    }, [&] {
        FXWindow* shown = nullptr;
        ASSERT_TRUE(pumpUntil(*application, [&] {
            shown = application->activeShell();
            return shown && shown != &owner() && shown->isShown();
        }));
        body(*static_cast<FXInputDialog*>(shown));
    });
    EXPECT_NE(code, loop_expired);
    return answered;
}

TEST(InputDialog, GetIntegerShowsTheValueAndTakesWhatIsTyped)
{
    int32_t value = 1234;
    EXPECT_TRUE(askInteger(value, [](FXInputDialog& dialog) {
        EXPECT_EQ(dialog.getText(), FXWString(u"1234"));
        focus(*application, &dialog);
        // The text is selected: typing replaces it. 0 is refused.
        const int before = beeps;
        chord({ '0' });
        chord({ VK_RETURN });
        ASSERT_TRUE(pumpUntil(*application, [&] { return beeps > before; }));
        EXPECT_TRUE(dialog.isShown());
        chord({ '3' });
        chord({ VK_RETURN });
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
    const int32_t code = runWithGuard(*application, &owner(), [&] {
        text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_GOTO_LINE), nullptr);
        return 0;
    }, [&] {
        FXWindow* shown = nullptr;
        ASSERT_TRUE(pumpUntil(*application, [&] {
            shown = application->activeShell();
            return shown && shown != &owner() && shown->isShown();
        }));
        auto& dialog = *static_cast<FXInputDialog*>(shown);
        EXPECT_EQ(dialog.getText(), FXWString(u"1234"));
        focus(*application, &dialog);
        const int before = beeps;
        chord({ '0' });
        chord({ VK_RETURN });
        ASSERT_TRUE(pumpUntil(*application, [&] { return beeps > before; }));
        EXPECT_TRUE(dialog.isShown());
        chord({ '3' });
        chord({ VK_RETURN });
    });
    EXPECT_NE(code, loop_expired);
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

} // namespace
