// The text view on real windows: its row counts and row table against a
// fresh view after random edits, its reports, save and load, and on the
// harness's screen the pixels of its rows, caret notation and the I-beam,
// the wizard's description view with its one bar, and a real wheel turn.
#include "foundation/FXMemoryStream.h"
#include "tests/support/captured_reports.h"
#include "tests/support/real_input.h"
#include "tests/support/saved_bytes.h"
#include "widgets/FXScrollbar.h"
#include "widgets/FXText.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr FXColor white = fxrgb(255, 255, 255);
constexpr FXColor black = fxrgb(0, 0, 0);
constexpr uint32_t wizard_options = 0x18318C00;

FXApp* application = nullptr;

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        application = new FXApp(u"text_view_test", u"tests");
        char program[] = "text_view_test.exe";
        char* arguments[] = { program, nullptr };
        int count = 1;
        application->init(count, arguments);
        application->create();
    }
};

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

using real_input::native;

int32_t fontHeight()
{
    return application->normalFont()->getFontHeight();
}

int32_t widthOf(const char16_t* text)
{
    return application->normalFont()->getTextWidth(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
}

// Paragraphs of words of 1 to 9 letters, with a newline after each.
std::u16string paragraphs(std::mt19937& random, int count, int words)
{
    std::u16string text;
    for (int p = 0; p < count; ++p) {
        for (int w = 0; w < words; ++w) {
            const int letters = std::uniform_int_distribution<int>(1, 9)(random);
            for (int i = 0; i < letters; ++i)
                text += static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 25)(random));
            text += w + 1 < words ? u" " : u"\n";
        }
    }
    return text;
}

FXWString wide(const std::u16string& text)
{
    return FXWString(text.data(), static_cast<int32_t>(text.size()));
}

// Views on a created top window that is never shown: real fonts and native
// windows, without the cost of showing.
class TextModel : public CapturedReports {
protected:
    static FXTopWindow& holder()
    {
        static FXTopWindow* top = [] {
            auto* made = new FXTopWindow(application, u"held", nullptr, nullptr, 0xE0B60000, 0, 0, 400, 400, 0, 0, 0, 0,
                0, 0);
            made->create();
            return made;
        }();
        return *top;
    }
    FXText* view(uint32_t options, int32_t w = 240, int32_t h = 200)
    {
        auto* text = new FXText(&holder(), nullptr, 0, options);
        m_views.emplace_back(text);
        text->create();
        text->position(0, 0, w, h);
        text->layout();
        return text;
    }
    void TearDown() override
    {
        m_views.clear();
        CapturedReports::TearDown();
    }

private:
    std::vector<std::unique_ptr<FXText>> m_views;
};

TEST_F(TextModel, RowCountsAreExact)
{
    FXText* plain = view(0);
    FXText* wrapped = view(TEXTVIEW_WORDWRAP);
    const struct {
        const char16_t* text;
        int32_t rows;
    } cases[] = { { u"", 1 }, { u"abc", 1 }, { u"abc\n", 2 }, { u"a\n\nb", 3 }, { u"a\n\nb\n", 4 } };
    for (const auto& c : cases) {
        for (FXText* text : { plain, wrapped }) {
            text->setText(FXWString(c.text));
            EXPECT_EQ(text->getRowCount(), c.rows) << "wrap " << (text == wrapped);
            EXPECT_EQ(text->getTextHeight(), c.rows * fontHeight());
            EXPECT_EQ(text->contentHeight(), 4 + c.rows * fontHeight());
            EXPECT_EQ(text->getCursorRow(), 0);
        }
    }
    // The cursor at the end of "abc\n" is on the second row, of "abc" on the first.
    wrapped->setText(FXWString(u"abc\n"));
    wrapped->setCursorPos(4);
    EXPECT_EQ(wrapped->getCursorRow(), 1);
    EXPECT_EQ(wrapped->getYOfPos(4), 2 + fontHeight());
    wrapped->setText(FXWString(u"abc"));
    wrapped->setCursorPos(3);
    EXPECT_EQ(wrapped->getCursorRow(), 0);
    EXPECT_EQ(wrapped->getYOfPos(3), 2);
    EXPECT_TRUE(reports.empty());
}

// Random edits across the text, with the cursor and the scroll position
// moved now and then, leave the rows a fresh view counts for the final text.
void editRandomlyAgainstAFreshView(FXText* edited, FXText* fresh, uint32_t seed)
{
    std::mt19937 random(seed);
    edited->setText(wide(paragraphs(random, 12, 30)));
    const int32_t fh = fontHeight();
    const char16_t* pieces[] = { u"x", u" ", u"\n", u"word ", u"longerwordthanmost", u"two words\nand a line\n" };
    for (int step = 0; step < 1000; ++step) {
        const int32_t length = edited->getLength();
        const int32_t p = std::uniform_int_distribution<int32_t>(0, length)(random);
        const int32_t removed = std::uniform_int_distribution<int32_t>(0, std::min(length - p, step % 3 == 0 ? 60 : 4))(random);
        const char16_t* piece = pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        if (step % 4 == 0)
            edited->removeText(p, removed);
        else
            edited->replaceText(p, step % 4 == 1 ? 0 : removed, FXWString(piece));
        if (step % 9 == 0)
            edited->setCursorPos(std::uniform_int_distribution<int32_t>(0, edited->getLength())(random));
        if (step % 7 == 0) {
            const int32_t rows = std::max(edited->getRowCount() - 5, 1);
            edited->setPosition(0, -std::uniform_int_distribution<int32_t>(0, rows)(random) * fh
                    - std::uniform_int_distribution<int32_t>(0, fh - 1)(random));
        }

        fresh->setText(edited->getText());
        fresh->setCursorPos(edited->getCursorPos());
        fresh->setPosition(0, edited->positionY());
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(edited->getRowCount(), fresh->getRowCount());
        ASSERT_EQ(edited->getTextHeight(), fresh->getTextHeight());
        ASSERT_EQ(edited->totalHeight(), fresh->totalHeight());
        ASSERT_EQ(edited->positionY(), fresh->positionY());
        ASSERT_EQ(edited->getTopRow(), fresh->getTopRow());
        ASSERT_EQ(edited->getTopPos(), fresh->getTopPos());
        ASSERT_EQ(edited->getCursorRow(), fresh->getCursorRow());
        ASSERT_EQ(edited->getVisibleRowCount(), fresh->getVisibleRowCount());
        for (int32_t i = 0; i <= edited->getVisibleRowCount(); ++i)
            ASSERT_EQ(edited->getVisibleRowStart(i), fresh->getVisibleRowStart(i)) << "entry " << i;
    }
}

TEST_F(TextModel, RandomEditsUnderWrapLeaveWhatAFreshViewHas)
{
    editRandomlyAgainstAFreshView(view(TEXTVIEW_WORDWRAP), view(TEXTVIEW_WORDWRAP), 2026);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextModel, RandomEditsOfLinesLeaveWhatAFreshViewHas)
{
    // Without wrap the widest line only ever widens until a full recount: with
    // the horizontal bar always shown that leaves both views the same viewport.
    editRandomlyAgainstAFreshView(view(SCROLLER_HORIZONTAL_ALWAYS), view(SCROLLER_HORIZONTAL_ALWAYS), 5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextModel, EditsKeepTheSelectionAndTheCursorWithTheText)
{
    FXText* text = view(0);
    text->setText(FXWString(u"hello wide world"));
    text->setCursorPos(8);
    text->replaceText(6, 4, FXWString(u"big"));
    EXPECT_EQ(text->getText(), FXWString(u"hello big world"));
    EXPECT_EQ(text->getCursorPos(), 9);   // inside the removed range: after the new text
    text->insertText(text->getLength(), FXWString(u"!"));
    text->removeText(0, 1);
    EXPECT_EQ(text->getText(), FXWString(u"ello big world!"));
    EXPECT_EQ(text->getCursorPos(), 8);
    FXWString part;
    text->extractText(part, 5, 3);
    EXPECT_EQ(part, FXWString(u"big"));
}

TEST_F(TextModel, BadArgumentsAreReportedAndChangeNothing)
{
    FXText* text = view(TEXTVIEW_WORDWRAP);
    text->setText(FXWString(u"keep"));
    EXPECT_EQ(text->replaceText(3, 2, FXWString(u"x")), 0);
    EXPECT_EQ(text->replaceText(-1, 0, FXWString(u"x")), 0);
    EXPECT_EQ(text->removeText(0, -1), 0);
    EXPECT_EQ(text->setText(nullptr, -1), 4);
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), nullptr);
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETSTRINGVALUE), nullptr);
    EXPECT_EQ(text->getText(), FXWString(u"keep"));
    const std::vector<std::u16string> expected {
        u"FXText::replaceText: bad argument range.\n",
        u"FXText::replaceText: bad argument range.\n",
        u"FXText::replaceText: bad argument range.\n",
        u"FXText::setText: bad argument range.\n",
        u"FXText::onCmdSetStringValue: NULL pointer.\n",
        u"FXText::onCmdGetStringValue: NULL pointer.\n",
    };
    EXPECT_EQ(reports, expected);
    FXWString value(u"set by message");
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &value);
    FXWString read;
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETSTRINGVALUE), &read);
    EXPECT_EQ(read, value);
}

TEST_F(TextModel, ClickRightOfALineEndLandsBeforeItsNewline)
{
    FXText* text = view(0);
    text->setText(FXWString(u"ab\ncd"));
    const int32_t fh = fontHeight();
    EXPECT_EQ(text->getPosAt(200, 2 + fh / 2), 2);
    EXPECT_EQ(text->getPosAt(200, 2 + fh + fh / 2), 5);
    EXPECT_EQ(text->getPosAt(0, 2 + fh / 2), 0);
    EXPECT_EQ(text->getPosAt(3 + widthOf(u"a") - 1, 2 + fh / 2), 1);
    EXPECT_EQ(text->getPosAt(5, 2 + 9 * fh), 5);   // below the last row
}

TEST_F(TextModel, ALongWordHasARowOfItsOwn)
{
    FXText* text = view(TEXTVIEW_WORDWRAP, 120, 200);
    text->setText(FXWString(u"ab averyveryverylongwordindeed cd"));
    EXPECT_EQ(text->getVisibleRowStart(1), 3);
    EXPECT_EQ(text->getVisibleRowStart(2), 31);
    EXPECT_EQ(text->getRowCount(), 3);
}

TEST_F(TextModel, DragTypesStayRegisteredAfterADetach)
{
    FXText* text = view(0);
    EXPECT_EQ(FXText::deleteType(), RegisterClipboardFormatA("DELETE"));
    EXPECT_EQ(FXText::textType(), RegisterClipboardFormatA("text/plain"));
    text->detach();
    application->normalFont()->create();
    EXPECT_NE(FXText::deleteType(), 0u);
    FXText* another = view(0);
    another->setText(FXWString(u"still"));
    EXPECT_EQ(FXText::deleteType(), RegisterClipboardFormatA("DELETE"));
}

// The view's own part of save and load, without the window tree around it.
class StreamedText : public FXText {
public:
    using FXText::FXText;
    using FXText::loadContents;
    using FXText::saveContents;
};

TEST_F(TextModel, LoadRefusesMalformedTextAndRows)
{
    StreamedText text(&holder(), nullptr, 0, 0, 0, 0, 240, 200);
    text.create();
    text.setText(FXWString(u"QZQZ"));
    const std::vector<uint8_t> saved = saved_bytes([&](FXStream& out) { text.saveContents(out); }, application);
    constexpr size_t rowsAt = 4 + 8;

    auto loadFrom = [&](std::vector<uint8_t> bytes) {
        StreamedText loaded(&holder());
        loaded.create();
        loaded.setText(FXWString(u"before"));
        FXMemoryStream in(application);
        in.open(bytes.data(), bytes.size());
        loaded.loadContents(in);
        return std::pair { int(in.status()), loaded.getText() };
    };
    auto patched = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = saved;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    const auto [okStatus, okText] = loadFrom(saved);
    EXPECT_EQ(okStatus, int(STREAM_OK));
    EXPECT_EQ(okText, FXWString(u"QZQZ"));
    const struct {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        { "a negative length", 0, -1 },
        { "a length beyond the data", 0, 50000000 },
        { "a length beyond any buffer", 0, 0x7FFFFFF0 },
        { "no visible row", rowsAt, 0 },
        { "more row starts than the data holds", rowsAt, 40000000 },
        { "a row start outside the text", rowsAt + 4 + 4, 5 },
    };
    for (const auto& c : cases) {
        const auto [status, got] = loadFrom(patched(c.at, c.value));
        EXPECT_EQ(status, int(STREAM_BAD_OBJECT)) << c.what;
        EXPECT_EQ(got, FXWString(u"before")) << c.what;
    }
}

// One shown window for the screen tests: a plain view, a view that shows
// control characters, and the wizard's description view.
class TextScreen : public CapturedReports {
protected:
    struct Screen {
        FXTopWindow* top;
        FXText* plain;
        FXText* control;
        FXText* wizard;
    };
    static Screen& screen()
    {
        static Screen shown = [] {
            auto* top = new FXTopWindow(application, u"Text", nullptr, nullptr, 0xE0B60000, 0, 0, 700, 220, 0, 0, 0, 0,
                0, 0);
            auto* plain = new FXText(top, nullptr, 0, HINT_SIDE_LEFT | HINT_FIXED_WIDTH | HINT_FILL_Y, 0, 0, 200, 0);
            auto* control = new FXText(top, nullptr, 0,
                TEXTVIEW_SHOWCONTROL | HINT_SIDE_LEFT | HINT_FIXED_WIDTH | HINT_FILL_Y, 0, 0, 150, 0);
            auto* wizard = new FXText(top, nullptr, 0, wizard_options);
            for (FXText* text : { plain, control, wizard }) {
                text->setBackColor(white);
                text->setTextColor(black);
            }
            top->create();
            top->show(PLACE_ON_SCREEN);
            pumpUntil([&] { return IsWindowVisible(native(wizard)) && IsWindowVisible(native(plain)); });
            return Screen { top, plain, control, wizard };
        }();
        return shown;
    }
    // Lets the loop lay out and paint what is waiting.
    static void settle()
    {
        application->scheduleRefresh();
        const DWORD until = GetTickCount() + 300;
        pumpUntil([&] { return GetTickCount() > until; }, 1000);
        for (FXText* text : { screen().plain, screen().control, screen().wizard })
            UpdateWindow(native(text));
    }
};

COLORREF pixel(const FXWindow* window, int32_t x, int32_t y)
{
    HDC dc = GetDC(native(window));
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(native(window), dc);
    return colour;
}

// Whether any pixel of the rectangle differs from the colour.
bool inked(const FXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, FXColor back = white)
{
    HDC dc = GetDC(native(window));
    bool found = false;
    for (int32_t j = y; j < y + h && !found; ++j)
        for (int32_t i = x; i < x + w && !found; ++i)
            found = GetPixel(dc, i, j) != COLORREF(back & 0xFFFFFF);
    ReleaseDC(native(window), dc);
    return found;
}

TEST_F(TextScreen, AUnitWhoseLowByteIsASpaceIsDrawnAtTheRowEnd)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"A\u0120\n\x01\x01\x01\n"));
    settle();
    const int32_t fh = fontHeight();
    const int32_t from = 3 + widthOf(u"A");
    EXPECT_TRUE(inked(plain, from, 2, widthOf(u"\u0120"), fh));
    // Without shown control characters the second row stays blank.
    EXPECT_FALSE(inked(plain, 3, 2 + fh, 150, fh));
}

TEST_F(TextScreen, ControlCharactersShowInCaretNotation)
{
    FXText* control = screen().control;
    control->setText(FXWString(u"\x01"));
    settle();
    const int32_t ascent = application->normalFont()->getFontAscent();
    const int32_t caret = widthOf(u"^");
    const int32_t letter = widthOf(u"A");
    // "^" has its ink high in the cell, "A" down to the baseline.
    const int32_t high = 2 * ascent / 3;
    EXPECT_TRUE(inked(control, 3, 2, caret, high));
    EXPECT_FALSE(inked(control, 3, 2 + high, caret, fontHeight() - high));
    EXPECT_TRUE(inked(control, 3 + caret, 2 + ascent - 2, letter, 2));
    EXPECT_FALSE(inked(control, 3 + caret + letter + 1, 2, 40, fontHeight()));
}

TEST_F(TextScreen, TheCursorIsAnIBeamInItsColour)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"AB"));
    settle();
    plain->setCursorPos(1);
    const int32_t fh = fontHeight();
    const int32_t x = 3 + widthOf(u"A");
    const int32_t top = 2;
    const int32_t bottom = top + fh - 1;
    const COLORREF cursor = 0x0000C0;
    ASSERT_TRUE(plain->flags() & FXText::FLAG_CARET);
    for (int32_t y = top; y <= bottom; ++y) {
        EXPECT_EQ(pixel(plain, x - 1, y), cursor) << y;
        EXPECT_EQ(pixel(plain, x, y), cursor) << y;
    }
    for (int32_t y : { top, bottom }) {
        for (int32_t i = x - 3; i <= x + 2; ++i)
            EXPECT_EQ(pixel(plain, i, y), cursor) << i << ", " << y;
        EXPECT_NE(pixel(plain, x - 4, y), cursor);
        EXPECT_NE(pixel(plain, x + 3, y), cursor);
    }
    EXPECT_NE(pixel(plain, x + 1, top + fh / 2), cursor);
    plain->showCursor(false);
    for (int32_t y = top; y <= bottom; ++y)
        EXPECT_NE(pixel(plain, x, y), cursor) << y;
}

std::u16string longDescription()
{
    std::mt19937 random(7);
    return paragraphs(random, 8, 40);
}

TEST_F(TextScreen, TheWizardViewShowsOnlyTheVerticalBarWithTheRoomKept)
{
    FXText* wizard = screen().wizard;
    const int32_t barWidth = wizard->verticalScrollbar()->preferredWidth();
    wizard->setText(FXWString(u"Short."));
    settle();
    EXPECT_FALSE(wizard->verticalScrollbar()->isShown());
    EXPECT_FALSE(wizard->horizontalScrollbar()->isShown());
    EXPECT_EQ(wizard->getWrapWidth(), wizard->width() - 6 - barWidth);
    EXPECT_FALSE(wizard->canFocus());

    wizard->setText(wide(longDescription()));
    settle();
    EXPECT_TRUE(wizard->verticalScrollbar()->isShown());
    EXPECT_FALSE(wizard->horizontalScrollbar()->isShown());
    EXPECT_EQ(wizard->getWrapWidth(), wizard->width() - 6 - barWidth);
    EXPECT_GT(wizard->getRowCount(), wizard->getVisibleRowCount());
    EXPECT_EQ(wizard->verticalScrollbar()->getRange(), wizard->contentHeight());
    EXPECT_EQ(wizard->contentHeight(), 4 + wizard->getRowCount() * fontHeight());
    EXPECT_EQ(wizard->totalWidth(), wizard->visibleWidth());
    EXPECT_TRUE(wizard->canFocus());
}

// Runs an X program on the harness's screen and waits for it.
bool runOnScreen(std::string command)
{
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

std::vector<COLORREF> column(const FXWindow* window, int32_t x, int32_t from, int32_t to)
{
    std::vector<COLORREF> colours;
    HDC dc = GetDC(native(window));
    for (int32_t y = from; y < to; ++y)
        colours.push_back(GetPixel(dc, x, y));
    ReleaseDC(native(window), dc);
    return colours;
}

TEST_F(TextScreen, ARealWheelTurnMovesTheBarAndThePixels)
{
    Screen& shown = screen();
    FXText* wizard = shown.wizard;
    wizard->setText(wide(longDescription()));
    settle();
    ASSERT_TRUE(wizard->verticalScrollbar()->isShown());
    ASSERT_EQ(wizard->verticalScrollbar()->getPosition(), 0);
    // The sampled column crosses the letters of the first words.
    const int32_t x = 3 + widthOf(u"a") / 2;
    const int32_t textBottom = wizard->visibleHeight() - 2;
    const std::vector<COLORREF> before = column(wizard, x, 2, textBottom);

    real_input::focus(*application, shown.top);
    POINT centre { wizard->width() / 3, wizard->height() / 2 };
    ClientToScreen(native(wizard), &centre);
    ASSERT_TRUE(runOnScreen("Z:\\usr\\bin\\xdotool mousemove " + std::to_string(centre.x) + " "
        + std::to_string(centre.y) + " click 5"));
    ASSERT_TRUE(pumpUntil([&] { return wizard->verticalScrollbar()->getPosition() > 0; }));
    // Let a wheel animation run its course.
    int32_t last = -1;
    pumpUntil([&] {
        const int32_t now = wizard->verticalScrollbar()->getPosition();
        const bool still = now == last;
        last = now;
        Sleep(50);
        return still;
    });
    settle();
    const int32_t moved = wizard->verticalScrollbar()->getPosition();
    EXPECT_EQ(wizard->positionY(), -moved);
    EXPECT_EQ(wizard->getTopRow(), moved / fontHeight());
    ASSERT_LT(moved, textBottom - 2);
    // What was `moved` pixels lower now shows at the top.
    const std::vector<COLORREF> after = column(wizard, x, 2, textBottom - moved);
    EXPECT_EQ(after, std::vector<COLORREF>(before.begin() + moved, before.end()));
    EXPECT_NE(after, std::vector<COLORREF>(before.begin(), before.begin() + static_cast<long>(after.size())));
}

} // namespace
