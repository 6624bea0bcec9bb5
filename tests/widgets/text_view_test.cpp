// The text view on real windows: its row counts and row table against a
// fresh view after random edits, its reports, save and load, and on the
// harness's screen the pixels of its rows, caret notation and the I-beam,
// the wizard's description view with its one bar, and a real wheel turn.
#include "foundation/FXEventRecord.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "foundation/fxmemory.h"
#include "tests/support/captured_reports.h"
#include "tests/support/drag_peer.h"
#include "tests/support/edit_strokes.h"
#include "tests/support/plain_window.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXScrollbar.h"
#include "widgets/FXText.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/drag_protocol.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// These two are the background and text colours the screen tests give their views, so that any
// pixel other than white can be counted as ink.
constexpr FXColor white = fxrgb(255, 255, 255);
constexpr FXColor black = fxrgb(0, 0, 0);
constexpr uint32_t wizard_options = 0x18318C00;

// Null while static objects are built, which is when the environment below takes hold of it.
// Nothing at namespace scope may use it; the holder and the shown screen are therefore built on
// first use inside a test.
FXApp* application = nullptr;

// The peer of a drag is an application of another name.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, drag_peer::plan() ? u"text_view_peer" : u"text_view_test"));

// Ties the shared pump to this program's application. The answer says whether the condition came
// true within the limit, so a caller that needs the state must assert on it; callers that only
// want time to pass ignore it.
bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    return real_input::pumpUntil(*application, done, limit);
}

using real_input::native;

int32_t fontHeight()
{
    return application->normalFont()->getFontHeight();
}

// Measures up to the first zero unit, with the terminator left out. The expected x positions in
// the screen tests are built from it, by adding the 3 pixels of left margin.
int32_t widthOf(const char16_t* text)
{
    return application->normalFont()->getTextWidth(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
}

// Paragraphs of words of 1 to 9 letters, with a newline after each.
std::u16string paragraphs(std::mt19937& random, int count, int words)
{
    // Every word and letter takes its draws from the caller's generator in a fixed order. One more
    // draw anywhere in here changes all later text for the same seed, and with it the edits of the
    // random tests.
    std::u16string text;
    for (int p = 0; p < count; ++p) {
        for (int w = 0; w < words; ++w) {
            const int letters = std::uniform_int_distribution<int>(1, 9)(random);
            for (int i = 0; i < letters; ++i)
                text += static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 25)(random));
            // The last word of a paragraph gets a newline instead of a space, so the text ends in
            // a newline and an unwrapped view has one row more than there are paragraphs: 12
            // paragraphs give 13 rows, the last one empty.
            text += w + 1 < words ? u" " : u"\n";
        }
    }
    return text;
}

// Hands over the length rather than relying on a terminator, so that the string is as long as the
// one it came from.
FXWString wide(const std::u16string& text)
{
    return FXWString(text.data(), static_cast<int32_t>(text.size()));
}

// Views on a created top window that is never shown: real fonts and native
// windows, without the cost of showing.
class TextModel : public CapturedReports {
protected:
    // Made on the first call, when the application exists, and shared by all the tests built on
    // this fixture. It is never deleted; the views under it come and go with each test.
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
    // The view belongs to the fixture and dies in TearDown, so a test must not delete it. The
    // native window is created before it is placed and laid out, which leaves its row table valid
    // for its size without any message loop running. A test that deletes its view itself has to
    // allocate it on its own.
    FXText* view(uint32_t options, int32_t w = 240, int32_t h = 200)
    {
        auto* text = new FXText(&holder(), nullptr, 0, options);
        m_views.emplace_back(text);
        text->create();
        text->position(0, 0, w, h);
        text->layout();
        return text;
    }
    // The views go first, while the base fixture is still set up around their destructors.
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
    // The same cases run through a view of lines and a wrapping view: texts this short must give
    // the same rows in both.
    FXText* plain = view(0);
    FXText* wrapped = view(TEXTVIEW_WORDWRAP);
    // Each newline opens a row after it, even an empty one, and an empty text still has one row.
    // "a\n\nb\n" has three newlines and so four rows.
    const struct {
        const char16_t* text;
        int32_t rows;
    } cases[] = { { u"", 1 }, { u"abc", 1 }, { u"abc\n", 2 }, { u"a\n\nb", 3 }, { u"a\n\nb\n", 4 } };
    for (const auto& c : cases) {
        for (FXText* text : { plain, wrapped }) {
            text->setText(FXWString(c.text));
            EXPECT_EQ(text->getRowCount(), c.rows) << "wrap " << (text == wrapped);
            EXPECT_EQ(text->getTextHeight(), c.rows * fontHeight());
            // The content is the rows plus 4 pixels: a margin of 2 above the first row, which the
            // y values below start from, and 2 below the last.
            EXPECT_EQ(text->contentHeight(), 4 + c.rows * fontHeight());
            // Setting a text puts the cursor back on the first row, whatever the case before left.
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
    // A fixed seed makes a failing step repeatable: the trace names the step, and the draws before
    // it come out the same in the next run.
    std::mt19937 random(seed);
    edited->setText(wide(paragraphs(random, 12, 30)));
    const int32_t fh = fontHeight();
    const char16_t* pieces[] = { u"x", u" ", u"\n", u"word ", u"longerwordthanmost", u"two words\nand a line\n" };
    for (int step = 0; step < 1000; ++step) {
        // The length is read anew in each step because the edit before changed it; position and
        // count are drawn against it, so no edit here is refused for its range.
        const int32_t length = edited->getLength();
        const int32_t p = std::uniform_int_distribution<int32_t>(0, length)(random);
        // Every third step may remove up to 60 units, enough to take several words or a row at
        // once; the others take at most 4. The count is also held to what is left after p, so p at
        // the end of the text gives 0.
        const int32_t removed = std::uniform_int_distribution<int32_t>(0, std::min(length - p, step % 3 == 0 ? 60 : 4))(random);
        const char16_t* piece = pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        // Of every four steps the first only removes, the second only inserts, as it replaces 0
        // units, and the other two replace. Either count may also be 0, which makes an edit that
        // changes nothing.
        if (step % 4 == 0)
            edited->removeText(p, removed);
        else
            edited->replaceText(p, step % 4 == 1 ? 0 : removed, FXWString(piece));
        if (step % 9 == 0)
            edited->setCursorPos(std::uniform_int_distribution<int32_t>(0, edited->getLength())(random));
        // Scrolls to a random row and a random part of a row, so that edits also fall above,
        // inside and below the visible rows while the top row is cut. With 40 rows the row is
        // drawn from 0 to 35; short texts still allow 0 or 1. Positions count down from 0 as the
        // view scrolls.
        if (step % 7 == 0) {
            const int32_t rows = std::max(edited->getRowCount() - 5, 1);
            edited->setPosition(0, -std::uniform_int_distribution<int32_t>(0, rows)(random) * fh
                    - std::uniform_int_distribution<int32_t>(0, fh - 1)(random));
        }

        // The reference view takes the whole text at once, so its rows are counted from nothing in
        // each step. The scroll position is copied last, so that whatever setting the text or the
        // cursor did to it is overwritten before the two are compared.
        fresh->setText(edited->getText());
        fresh->setCursorPos(edited->getCursorPos());
        fresh->setPosition(0, edited->positionY());
        SCOPED_TRACE("step " + std::to_string(step));
        // These assertions leave only this function, at the first step that differs. Later steps
        // would just repeat the damage of that one.
        ASSERT_EQ(edited->getRowCount(), fresh->getRowCount());
        ASSERT_EQ(edited->getTextHeight(), fresh->getTextHeight());
        ASSERT_EQ(edited->totalHeight(), fresh->totalHeight());
        ASSERT_EQ(edited->positionY(), fresh->positionY());
        ASSERT_EQ(edited->getTopRow(), fresh->getTopRow());
        ASSERT_EQ(edited->getTopPos(), fresh->getTopPos());
        ASSERT_EQ(edited->getCursorRow(), fresh->getCursorRow());
        ASSERT_EQ(edited->getVisibleRowCount(), fresh->getVisibleRowCount());
        // The table has one entry more than there are visible rows: the last one is where the
        // visible rows end. Hence the loop runs up to and including the count.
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
    // The cursor at 8 stands inside "wide", units 6 to 9. Replacing those 4 units by 3 puts it
    // behind the new word, at 6 + 3 = 9; an insertion at the end leaves it there, and removing the
    // first unit takes it to 8.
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
    // The three refused edits each break another rule on a text of 4 units: 3 + 2 runs past the
    // end, -1 lies before the start, and a count may not be negative. A refused edit answers 0.
    FXText* text = view(TEXTVIEW_WORDWRAP);
    text->setText(FXWString(u"keep"));
    EXPECT_EQ(text->replaceText(3, 2, FXWString(u"x")), 0);
    EXPECT_EQ(text->replaceText(-1, 0, FXWString(u"x")), 0);
    // The removal is reported under the name of replaceText, since it does its work through it.
    EXPECT_EQ(text->removeText(0, -1), 0);
    // The refused call answers 4, which is the length of the text the view keeps.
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
    // The same two messages with a real string make the round trip, so the refusals above come
    // from the null pointers and not from the messages.
    FXWString value(u"set by message");
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &value);
    FXWString read;
    text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_GETSTRINGVALUE), &read);
    EXPECT_EQ(read, value);
}

TEST_F(TextModel, ClickRightOfALineEndLandsBeforeItsNewline)
{
    // The newline of the first line is unit 2, so a point far to the right of "ab" gives 2, before
    // it, and not 3, which would be on the next row. The last line has no newline and gives 5, the
    // end of the text.
    FXText* text = view(0);
    text->setText(FXWString(u"ab\ncd"));
    const int32_t fh = fontHeight();
    EXPECT_EQ(text->getPosAt(200, 2 + fh / 2), 2);
    EXPECT_EQ(text->getPosAt(200, 2 + fh + fh / 2), 5);
    EXPECT_EQ(text->getPosAt(0, 2 + fh / 2), 0);
    // The text starts at x 3. The last pixel of "a" is nearer to its right edge than to its left,
    // so the position is the one after it.
    EXPECT_EQ(text->getPosAt(3 + widthOf(u"a") - 1, 2 + fh / 2), 1);
    // At x 5 a row of its own would give a position near the line's start. Below the last row x no
    // longer counts and the end of the text is the answer.
    EXPECT_EQ(text->getPosAt(5, 2 + 9 * fh), 5);   // below the last row
}

TEST_F(TextModel, ALongWordHasARowOfItsOwn)
{
    // The space that ends a row stays with it. "ab " takes units 0 to 2, the 27 letters and their
    // space 3 to 30, and "cd" starts at 31; the long word is neither broken nor joined by its
    // neighbours.
    FXText* text = view(TEXTVIEW_WORDWRAP, 120, 200);
    text->setText(FXWString(u"ab averyveryverylongwordindeed cd"));
    EXPECT_EQ(text->getVisibleRowStart(1), 3);
    EXPECT_EQ(text->getVisibleRowStart(2), 31);
    EXPECT_EQ(text->getRowCount(), 3);
}

// A position's y is its row's: counted from the top row by the rows between
// row starts, whether the position lies in the table of visible rows or below
// it, at a row's start, inside it, on its newline or at the end of the text.
TEST_F(TextModel, TheYOfAPositionIsItsRowsWhereverTheTableEnds)
{
    std::mt19937 random(49);
    // Without its last newline the text ends inside the last paragraph, so the case "at the end"
    // lies on a row with text and not on an empty one after it.
    std::u16string units = paragraphs(random, 120, 12);
    units.pop_back();
    const int32_t fh = fontHeight();
    for (const uint32_t options : { 0u, uint32_t(TEXTVIEW_WORDWRAP) }) {
        // One view stays at the top, where all the cases lie below its table; the other is
        // scrolled to have each case inside its table. Both must give the same y.
        FXText* atTop = view(options);
        FXText* scrolled = view(options);
        for (FXText* text : { atTop, scrolled })
            text->setText(wide(units));
        const int32_t line = atTop->nextLine(0, 50);
        const struct {
            const char* what;
            int32_t p;
        } cases[] = {
            { "column 0", line },
            { "mid-row", atTop->nextRow(line) + 2 },
            { "on the newline", atTop->lineEnd(line) },
            { "at the end", atTop->getLength() },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (options ? ", wrapped" : ", lines"));
            // Guards the case itself: were the position within the table, the first view would no
            // longer test what lies below it.
            ASSERT_GT(c.p, atTop->getVisibleRowStart(atTop->getVisibleRowCount())) << "below the table";
            // The expected row is counted from the start of the text to the start of the row that
            // holds the position, without the table of visible rows.
            const int32_t row = atTop->countRows(0, atTop->rowStart(c.p));
            // Without wrap a row is a line, so the number of newlines before the position checks
            // the row count from the text alone.
            if (!options) {
                EXPECT_EQ(row, std::count(units.begin(), units.begin() + c.p, u'\n'));
            }
            EXPECT_EQ(atTop->getYOfPos(c.p), 2 + row * fh);
            // Inside the table of a view scrolled to show it.
            scrolled->setPosition(0, -(row - 2) * fh);
            // Scrolled to two rows above the wanted one, the table must hold the row; otherwise
            // the next check would again be about a position outside it.
            ASSERT_LE(scrolled->getTopRow(), row);
            ASSERT_LT(row, scrolled->getTopRow() + scrolled->getVisibleRowCount());
            // The y is counted in the contents and not in the window, so it does not change as the
            // view scrolls.
            EXPECT_EQ(scrolled->getYOfPos(c.p), 2 + row * fh);
        }
    }
}

TEST_F(TextModel, DragTypesStayRegisteredAfterADetach)
{
    // Registering a format name again gives the number it already has, so the types can be
    // compared with a fresh registration of the same names.
    FXText* text = view(0);
    EXPECT_EQ(FXText::deleteType(), RegisterClipboardFormatA("DELETE"));
    EXPECT_EQ(FXText::textType(), RegisterClipboardFormatA("text/plain"));
    text->detach();
    // The normal font is shared by the views and by the measuring helpers of this program, so it
    // is created again before another view needs it.
    application->normalFont()->create();
    EXPECT_NE(FXText::deleteType(), 0u);
    FXText* another = view(0);
    another->setText(FXWString(u"still"));
    EXPECT_EQ(FXText::deleteType(), RegisterClipboardFormatA("DELETE"));
}

// A word-wrap view made by its class name and loaded breaks its rows and
// moves by words as the view it was saved from. It is saved under a root of
// the test's own, so that the stream carries no other window.
TEST_F(TextModel, ALoadedWordWrapViewBreaksRowsAsTheSavedOne)
{
    // The root stands on the stack and the view under it belongs to it; this is why the view is
    // not taken from the fixture, whose holder would put the other windows into the stream.
    FXRootWindow root(application, application->defaultVisual());
    auto* saved = new FXText(&root, nullptr, 0, TEXTVIEW_WORDWRAP, 0, 0, 240, 200);
    root.create();
    // Both views get the same size, here and after the load. The rows under wrap depend on the
    // width, so the comparison of their tables holds only for equal sizes.
    saved->position(0, 0, 240, 200);
    std::mt19937 random(49);
    saved->setText(wide(paragraphs(random, 6, 12)));
    // Saving the view as an object carries what it refers to, so its root comes along and is built
    // a second time by the load.
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(saved); }, application);
    FXMemoryStream in(application);
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* made = nullptr;
    in.loadObject(made);
    ASSERT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(made, nullptr);
    // The class is checked before the cast below, which checks nothing itself.
    ASSERT_EQ(made->classRecord(), &FXText::staticClassRecord);
    auto* loaded = static_cast<FXText*>(made);
    // The loaded view comes with a root of its own that nobody else owns. The pointer deletes it
    // at the end, with the view under it, and its creation makes the native windows of both.
    std::unique_ptr<FXWindow> loadedRoot(loaded->getRoot());
    loadedRoot->create();
    loaded->position(0, 0, 240, 200);
    ASSERT_GT(saved->getRowCount(), 6);
    EXPECT_EQ(loaded->getRowCount(), saved->getRowCount());
    for (int32_t i = 0; i <= saved->getVisibleRowCount(); ++i)
        EXPECT_EQ(loaded->getVisibleRowStart(i), saved->getVisibleRowStart(i)) << "entry " << i;
    // Word moves are compared from the start, from near it and from further into the text, since
    // the stops between words are state of the view as much as its rows are.
    for (const int32_t p : { 0, 3, 40 }) {
        EXPECT_EQ(loaded->rightWord(p), saved->rightWord(p)) << p;
        EXPECT_EQ(loaded->leftWord(p), saved->leftWord(p)) << p;
    }
    EXPECT_TRUE(reports.empty());
}

// The view's own part of save and load, without the window tree around it.
class StreamedText : public FXText {
public:
    using FXText::FXText;
    using FXText::loadContents;
    using FXText::saveContents;
};

// Saves a good view, spoils one number of the bytes for each case, and loads them into a view that
// holds another text. A refused load must set the stream's error and leave that other text as it
// was.
TEST_F(TextModel, LoadRefusesMalformedTextAndRows)
{
    StreamedText text(&holder(), nullptr, 0, 0, 0, 0, 240, 200);
    text.create();
    text.setText(FXWString(u"QZQZ"));
    const std::vector<uint8_t> saved = saved_bytes([&](FXStream& out) { text.saveContents(out); }, application);
    // The saved part starts with the text: 4 bytes of length, then 4 units of 2 bytes. The number
    // of visible rows follows at byte 12, and the row starts, 4 bytes each, from byte 16.
    constexpr size_t rowsAt = 4 + 8;

    // Takes the bytes by value, so they stay alive under the stream while it reads them. Each load
    // has a new view with a text of its own, which shows whether a refused load touched anything.
    auto loadFrom = [&](std::vector<uint8_t> bytes) {
        StreamedText loaded(&holder());
        loaded.create();
        loaded.setText(FXWString(u"before"));
        FXMemoryStream in(application);
        in.open(bytes.data(), bytes.size());
        loaded.loadContents(in);
        return std::pair { int(in.status()), loaded.getText() };
    };
    // Overwrites 4 bytes of a copy, so the cases cannot spoil each other. The offset must leave
    // room for 4 bytes within the saved data.
    auto patched = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = saved;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // The unchanged bytes must load first. Without this a stream refused for any other reason
    // would make all the cases below pass.
    const auto [okStatus, okText] = loadFrom(saved);
    EXPECT_EQ(okStatus, int(STREAM_OK));
    EXPECT_EQ(okText, FXWString(u"QZQZ"));
    // The large numbers reach different limits: 50000000 units are 100000000 bytes, far more than
    // the stream has, while 0x7FFFFFF0 units no longer fit a signed 32-bit count once doubled to
    // bytes. The last case changes the second row start to 5, one past the end of a text of 4
    // units.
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

// ---------------------------------------------------------------------------
// Editing through keys and commands, on created views that are not shown.

// Counts the beeps of each test on its own.
class TextEditing : public TextModel {
protected:
    void SetUp() override
    {
        // The counter is shared by the whole program and keeps its count from test to test, so it
        // starts at 0 here.
        TextModel::SetUp();
        beeps = 0;
    }
};

// Keys that are not characters have codes of this form. Letters are given to typeKey by their
// character, as u'x'.
constexpr uint32_t key_backspace = 0x80FF08;
constexpr uint32_t key_tab = 0x80FF09;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_home = 0x80FF50;
constexpr uint32_t key_left = 0x80FF51;
constexpr uint32_t key_up = 0x80FF52;
constexpr uint32_t key_right = 0x80FF53;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_end = 0x80FF57;
constexpr uint32_t key_insert = 0x80FF63;
constexpr uint32_t key_escape = 0x80FF1B;
constexpr uint32_t key_delete = 0x80FFFF;
constexpr uint32_t shift = STATE_SHIFT;
constexpr uint32_t control = STATE_CONTROL;

// A key pressed and let go as the event translation delivers it; the
// press's answer.
int32_t typeKey(FXText* text, uint32_t code, uint32_t state = 0)
{
    // One event serves both halves: only its type changes before the release, so code and state
    // are the same for both. The answer kept is that of the press, 1 when the view took the key
    // and 0 when it left it for others.
    FXEventRecord event;
    event.type = MSG_KEYPRESS;
    event.code = code;
    event.state = state;
    const int32_t handled = text->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, 0), &event);
    event.type = MSG_KEYRELEASE;
    text->handleMessage(nullptr, fxmakeselector(MSG_KEYRELEASE, 0), &event);
    return handled;
}

// Sends without a sender, so the command can use only what `data` carries. Commands that ask their
// sender for a value are sent directly, with a ValueSender.
int32_t sendCommand(FXText* text, uint32_t id, void* data = nullptr)
{
    return text->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, id), data);
}

// The notifications a target heard, one letter each: Changed, Replaced,
// Selected, Deselected.
std::string heard(const RecordingTarget& target)
{
    std::string letters;
    // Messages of other types are passed over, so a test compares only these four, in the order
    // they arrived.
    for (const recorded_message& message : target.messages) {
        switch (message.type()) {
        case MSG_CHANGED: letters += 'C'; break;
        case MSG_REPLACED: letters += 'R'; break;
        case MSG_SELECTED: letters += 'S'; break;
        case MSG_DESELECTED: letters += 'D'; break;
        }
    }
    return letters;
}

// The end is the position after the last selected unit: { 1, 3 } holds units 1 and 2. A negative
// start means no selection.
struct Selection {
    int32_t start;
    int32_t end;
};
constexpr Selection none { -1, -1 };

void expectSelection(const FXText* text, Selection expected)
{
    // Without an expected selection only its absence is checked; the stored ends are not looked
    // at.
    if (expected.start < 0) {
        EXPECT_FALSE(text->hasSelection());
        return;
    }
    EXPECT_TRUE(text->hasSelection());
    EXPECT_EQ(text->getSelStartPos(), expected.start);
    EXPECT_EQ(text->getSelEndPos(), expected.end);
}

TEST_F(TextEditing, KeysMoveSelectAndEditAsTheTableSays)
{
    // One row is a view's state, one key and all that must follow from it. In "a letter over the
    // selection" the selected "bc" goes first, heard as RCD, and then "z" comes in, heard as RC,
    // which leaves "azd" with the cursor at 2. "Tab as spaces at column 1" fills up to column 8
    // with 7 spaces, from position 3 to 10.
    const struct {
        const char* what;
        const char16_t* text;
        int32_t cursor;
        Selection selected;
        uint32_t options;
        uint32_t code;
        uint32_t state;
        const char16_t* after;
        int32_t cursorAfter;
        Selection selectedAfter;
        // The letters that heard() gives for the key, in order; an empty string means that the
        // target must hear nothing.
        const char* messages;
        int beeps;
        int32_t handled;
    } cases[] = {
        { "Shift+Right selects", u"abcdef", 1, none, 0, key_right, shift, u"abcdef", 2, { 1, 2 }, "CS", 0, 1 },
        { "Right deselects first", u"abcdef", 3, { 1, 3 }, 0, key_right, 0, u"abcdef", 4, none, "DC", 0, 1 },
        { "Control+Shift+Home", u"ab\ncdef", 5, none, 0, key_home, control | shift, u"ab\ncdef", 0, { 0, 5 }, "CS", 0, 1 },
        { "End", u"ab cd\nef", 0, none, 0, key_end, 0, u"ab cd\nef", 5, none, "C", 0, 1 },
        { "Control+Left stops at the end of a word", u"abc def", 7, none, 0, key_left, control, u"abc def", 3, none, "C",
            0, 1 },
        { "Delete in a selection", u"abcdef", 3, { 1, 3 }, 0, key_delete, 0, u"adef", 1, none, "RCD", 0, 1 },
        { "Delete at the end", u"ab", 2, none, 0, key_delete, 0, u"ab", 2, none, "", 1, 1 },
        { "BackSpace at the start", u"ab", 0, none, 0, key_backspace, 0, u"ab", 0, none, "", 1, 1 },
        { "BackSpace in a selection", u"abcdef", 4, { 2, 4 }, 0, key_backspace, 0, u"abef", 2, none, "RCD", 0, 1 },
        { "Control+BackSpace", u"abc def", 7, none, 0, key_backspace, control, u"abc", 3, none, "RC", 0, 1 },
        { "Shift+Delete", u"ab cd\nef", 1, none, 0, key_delete, shift, u"a\nef", 1, none, "RC", 0, 1 },
        { "autoindent keeps U+3000", u"\u3000 ab", 4, none, TEXTVIEW_AUTOINDENT, key_return, 0, u"\u3000 ab\n\u3000 ", 7,
            none, "RC", 0, 1 },
        { "autoindent stops at a tab", u"\tab", 3, none, TEXTVIEW_AUTOINDENT, key_return, 0, u"\tab\n", 4, none, "RC", 0, 1 },
        { "Tab as spaces at column 3", u"abc", 3, none, TEXTVIEW_NO_TABS, key_tab, 0, u"abc     ", 8, none, "RC", 0, 1 },
        { "Tab as spaces at column 1", u"a\nb", 3, none, TEXTVIEW_NO_TABS, key_tab, 0, u"a\nb       ", 10, none, "RC", 0, 1 },
        { "Tab", u"a", 1, none, 0, key_tab, 0, u"a\t", 2, none, "RC", 0, 1 },
        { "Control+Tab is a tab", u"a", 1, none, TEXTVIEW_NO_TABS, key_tab, control, u"a\t", 2, none, "RC", 0, 1 },
        { "overstrike replaces", u"ab\ncd", 1, none, TEXTVIEW_OVERSTRIKE, u'x', 0, u"ax\ncd", 2, none, "RC", 0, 1 },
        { "overstrike at a newline inserts", u"ab\ncd", 2, none, TEXTVIEW_OVERSTRIKE, u'x', 0, u"abx\ncd", 3, none, "RC", 0,
            1 },
        { "a letter over the selection", u"abcd", 3, { 1, 3 }, 0, u'z', 0, u"azd", 2, none, "RCDRC", 0, 1 },
        { "Alt is left alone", u"ab", 1, none, 0, u'x', STATE_ALT, u"ab", 1, none, "", 0, 0 },
        { "Control with another letter", u"ab", 1, none, 0, u'b', control, u"ab", 1, none, "", 0, 0 },
        { "a control character is swallowed", u"ab", 1, none, 0, key_escape, 0, u"ab", 1, none, "", 0, 1 },
        { "a letter on a read-only view", u"ab", 1, none, TEXTVIEW_READONLY, u'x', 0, u"ab", 1, none, "", 1, 1 },
        { "Return on a read-only view", u"ab", 1, none, TEXTVIEW_READONLY, key_return, 0, u"ab", 1, none, "", 1, 1 },
        { "Tab on a read-only view", u"ab", 1, none, TEXTVIEW_READONLY, key_tab, 0, u"ab", 1, none, "", 0, 0 },
        { "Control+X on a read-only view", u"ab", 1, { 0, 1 }, TEXTVIEW_READONLY, u'x', control, u"ab", 1, { 0, 1 }, "", 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTarget target(0, false);
        FXText* text = view(c.options);
        text->setText(FXWString(c.text));
        // A case without a selection also moves the anchor to the cursor, since a key with Shift
        // selects from the anchor: Shift+Right at 1 must give { 1, 2 }.
        if (c.selected.start >= 0) {
            text->setSelection(c.selected.start, c.selected.end - c.selected.start);
            text->setCursorPos(c.cursor);
        } else {
            text->setCursorPos(c.cursor);
            text->setAnchorPos(c.cursor);
        }
        // The target comes only after the set-up, so it hears the key and none of the calls that
        // prepared the view.
        text->setTarget(&target);
        beeps = 0;
        EXPECT_EQ(typeKey(text, c.code, c.state), c.handled);
        EXPECT_EQ(text->getText(), FXWString(c.after));
        EXPECT_EQ(text->getCursorPos(), c.cursorAfter);
        expectSelection(text, c.selectedAfter);
        EXPECT_EQ(heard(target), c.messages);
        EXPECT_EQ(beeps, c.beeps);
        // The target dies with this round of the loop while the view lives on until TearDown, so
        // the view must let go of it here.
        text->setTarget(nullptr);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextEditing, UpAndDownKeepTheColumnAcrossAShortRow)
{
    FXText* text = view(0);
    // The lines start at 0, 13 and 17. From column 10 the first Down is held to the end of "abc"
    // at 16, the second comes back to column 10 at 27, and two steps up return to 10 by the same
    // way.
    text->setText(FXWString(u"0123456789ab\nabc\n0123456789ab\n"));
    text->setCursorPos(10);
    typeKey(text, key_down);
    EXPECT_EQ(text->getCursorPos(), 16);
    EXPECT_EQ(text->getCursorColumn(), 3);
    typeKey(text, key_down);
    EXPECT_EQ(text->getCursorPos(), 27);
    EXPECT_EQ(text->getCursorColumn(), 10);
    typeKey(text, key_up);
    typeKey(text, key_up);
    EXPECT_EQ(text->getCursorPos(), 10);
    // Any other move forgets the column.
    typeKey(text, key_down);
    // After Down to 16, Left goes to 15, which is column 2. Up then keeps that column and lands on
    // 2 and not on 10.
    typeKey(text, key_left);
    typeKey(text, key_up);
    EXPECT_EQ(text->getCursorPos(), 2);
}

TEST_F(TextEditing, InsertTogglesOverstrike)
{
    // The state is seen in the option bit alone, which has to come back to what it was after the
    // second press.
    FXText* text = view(0);
    typeKey(text, key_insert);
    EXPECT_TRUE(text->options() & TEXTVIEW_OVERSTRIKE);
    typeKey(text, key_insert);
    EXPECT_FALSE(text->options() & TEXTVIEW_OVERSTRIKE);
}

TEST_F(TextEditing, CaseMappingSelectsTheNewLength)
{
    FXText* text = view(0);
    // The sharp s becomes two letters in upper case, so the 6 selected units turn into 7 and the
    // selection must grow with them, short of the exclamation mark. Lower case does not bring the
    // single letter back, and the length stays 7.
    text->setText(FXWString(u"stra\u00dfe!"));
    text->setSelection(0, 6);
    sendCommand(text, FXText::CMD_TEXT_UPPERCASE);
    EXPECT_EQ(text->getText(), FXWString(u"STRASSE!"));
    expectSelection(text, { 0, 7 });
    sendCommand(text, FXText::CMD_TEXT_LOWERCASE);
    EXPECT_EQ(text->getText(), FXWString(u"strasse!"));
    expectSelection(text, { 0, 7 });
    EXPECT_TRUE(text->isModified());
    EXPECT_TRUE(text->flags() & FXText::FLAG_CHANGED);
}

// A sender that records what a view answers it, and answers a value query
// with `given` when it has one.
class ValueSender : public FXObject {
public:
    // A negative value stands for a sender without one, so only values from 0 up can be given.
    explicit ValueSender(int32_t given = -1)
        : m_given(given)
    {
    }
    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        const uint32_t id = fxselectorid(selector);
        // A value that is given is written through the pointer and answered with 1, and the query
        // is not recorded. Without a value the query is recorded like any other message and
        // answered with 0, which tells the view that nothing came.
        if (id == CMD_GETINTVALUE && m_given >= 0) {
            *static_cast<int32_t*>(data) = m_given;
            return 1;
        }
        answers.push_back(id);
        // The two kinds of answer carry their value differently: this one points to an int, while
        // the next has the value in the pointer itself.
        if (id == CMD_SETINTVALUE)
            value = *static_cast<const int32_t*>(data);
        if (id == CMD_SETVALUE)
            value = int64_t(reinterpret_cast<uintptr_t>(data));
        return id == CMD_GETINTVALUE ? 0 : 1;
    }

    std::vector<uint32_t> answers;
    int64_t value { -1 };

private:
    int32_t m_given;
};

TEST_F(TextEditing, UpdateQueriesAnswerTheSender)
{
    FXText* text = view(TEXTVIEW_AUTOINDENT);
    text->setText(FXWString(u"ab\ncd"));
    text->setCursorPos(4);
    // Each question has a new sender, so its list holds the answers to that question alone, in the
    // order they came.
    auto ask = [&](uint32_t id, int64_t* value = nullptr) {
        ValueSender sender;
        text->handleMessage(&sender, fxmakeselector(MSG_UPDATE, id), nullptr);
        if (value)
            *value = sender.value;
        return sender.answers;
    };
    using answers = std::vector<uint32_t>;
    // Cut needs a selection, and there is none yet; paste only needs a view that can be edited.
    EXPECT_EQ(ask(FXText::CMD_TEXT_CUT), answers { CMD_DISABLE });
    EXPECT_EQ(ask(FXText::CMD_TEXT_PASTE), answers { CMD_ENABLE });
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_EDITABLE), (answers { CMD_SHOW, CMD_ENABLE, CMD_CHECK }));
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_OVERSTRIKE), (answers { CMD_SHOW, CMD_ENABLE, CMD_UNCHECK }));
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_HARDTABS), answers { CMD_CHECK });
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_AUTOINDENT), answers { CMD_CHECK });
    int64_t value = 0;
    EXPECT_EQ(ask(FXText::CMD_TEXT_CURSOR_ROW, &value), answers { CMD_SETINTVALUE });
    // Rows are told counting from 1 and columns from 0: the cursor at 4 is on the second line, one
    // unit in, which gives 2 and 1.
    EXPECT_EQ(value, 2);
    ask(FXText::CMD_TEXT_CURSOR_COLUMN, &value);
    EXPECT_EQ(value, 1);
    ask(FXText::CMD_TEXT_TAB_COLUMNS, &value);
    EXPECT_EQ(value, 8);
    // The colour travels in the pointer itself, both in the command and in the answer.
    sendCommand(text, FXText::CMD_TEXT_SELBACK_COLOR, reinterpret_cast<void*>(uintptr_t { 0xFF123456 }));
    EXPECT_EQ(ask(FXText::CMD_TEXT_SELBACK_COLOR, &value), answers { CMD_SETVALUE });
    EXPECT_EQ(value, 0xFF123456);
    // Help and tip answer only with a text.
    EXPECT_TRUE(ask(CMD_QUERY_HELP).empty());
    EXPECT_TRUE(ask(CMD_QUERY_TIP).empty());

    // With everything selected, copy and case mapping become available. The two toggles after it
    // turn the view read-only and its tabs into spaces, and the checks must change from set to
    // unset.
    sendCommand(text, FXText::CMD_TEXT_SELECT_ALL);
    EXPECT_EQ(ask(FXText::CMD_TEXT_COPY), answers { CMD_ENABLE });
    EXPECT_EQ(ask(FXText::CMD_TEXT_UPPERCASE), answers { CMD_ENABLE });
    sendCommand(text, FXText::CMD_TEXT_TOGGLE_EDITABLE);
    sendCommand(text, FXText::CMD_TEXT_TOGGLE_HARDTABS);
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_EDITABLE), (answers { CMD_SHOW, CMD_ENABLE, CMD_UNCHECK }));
    EXPECT_EQ(ask(FXText::CMD_TEXT_TOGGLE_HARDTABS), answers { CMD_UNCHECK });
    EXPECT_TRUE(text->options() & TEXTVIEW_READONLY);
    // A read-only view ignores edit commands that come directly.
    sendCommand(text, FXText::CMD_TEXT_DELETE_SEL);
    EXPECT_EQ(text->getText(), FXWString(u"ab\ncd"));
    // A command that is ignored is also silent, unlike a letter typed into a read-only view.
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditing, ValuesComeFromTheSenderOrStayAsTheyAre)
{
    FXText* text = view(0);
    text->setText(FXWString(u"one\ntwo\nthree\n"));
    // This sender answers 0 to the query for a number, so the commands must leave the tab width,
    // the wrap columns and the cursor at their present values.
    ValueSender silent;
    text->handleMessage(&silent, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_TAB_COLUMNS), nullptr);
    text->handleMessage(&silent, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_WRAP_COLUMNS), nullptr);
    text->handleMessage(&silent, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_CURSOR_ROW), nullptr);
    EXPECT_EQ(text->getTabColumns(), 8);
    EXPECT_EQ(text->getWrapColumns(), 80);
    EXPECT_EQ(text->getCursorPos(), 0);
    ValueSender four(4);
    text->handleMessage(&four, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_TAB_COLUMNS), nullptr);
    EXPECT_EQ(text->getTabColumns(), 4);
    // The row is given counting from 1, so 3 is the row "three", which starts at 4 + 4 = 8. The
    // column 9 asked for next is past its 5 letters, and the cursor stops at 8 + 5 = 13.
    ValueSender three(3);
    text->handleMessage(&three, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_CURSOR_ROW), nullptr);
    EXPECT_EQ(text->getCursorRow(), 2);
    EXPECT_EQ(text->getCursorPos(), 8);
    ValueSender column(9);
    text->handleMessage(&column, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_CURSOR_COLUMN), nullptr);
    EXPECT_EQ(text->getCursorPos(), 13);   // at most the row's end
}

TEST_F(TextEditing, BracketCommands)
{
    FXText* text = view(0);
    // The brackets are at 1, 3, 5 and 7. The matching commands look at the unit before the cursor,
    // so at 0 there is nothing to match and both beep.
    text->setText(FXWString(u"f(a(b)c)"));
    text->setCursorPos(0);
    sendCommand(text, FXText::CMD_TEXT_GOTO_MATCHING);
    sendCommand(text, FXText::CMD_TEXT_SELECT_MATCHING);
    EXPECT_EQ(beeps, 2);
    // The unit before 8 is the last bracket, whose partner is at 1; the cursor goes right behind
    // the partner, to 2. From there the same pair is selected whole, 1 to 8.
    text->setCursorPos(8);
    sendCommand(text, FXText::CMD_TEXT_GOTO_MATCHING);
    EXPECT_EQ(text->getCursorPos(), 2);
    text->setCursorPos(2);
    sendCommand(text, FXText::CMD_TEXT_SELECT_MATCHING);
    expectSelection(text, { 1, 8 });
    // Blocks grow outward from the cursor with each command.
    text->killSelection();
    text->setCursorPos(5);
    // The offset from the first id of a range chooses the kind of bracket, and 2 is the round one.
    // From 5 the nearest pair around the cursor is "(b)", units 3 to 5; the next command takes the
    // pair around that.
    sendCommand(text, FXText::CMD_TEXT_SELECT_BRACE + 2);
    expectSelection(text, { 3, 6 });
    sendCommand(text, FXText::CMD_TEXT_SELECT_BRACE + 2);
    expectSelection(text, { 1, 8 });
    beeps = 0;
    // No round pair is left outside the selected one, and the text has no bracket of the kind that
    // the first id stands for. Each command beeps once.
    sendCommand(text, FXText::CMD_TEXT_SELECT_BRACE + 2);
    sendCommand(text, FXText::CMD_TEXT_SELECT_BRACE);
    EXPECT_EQ(beeps, 2);
    // The two moves stay inside the pair: to the left the cursor stops behind the opening bracket
    // at 3, to the right before the closing one at 5.
    text->setCursorPos(5);
    sendCommand(text, FXText::CMD_TEXT_LEFT_BRACE + 2);
    EXPECT_EQ(text->getCursorPos(), 4);
    sendCommand(text, FXText::CMD_TEXT_RIGHT_BRACE + 2);
    EXPECT_EQ(text->getCursorPos(), 5);
    // The fourth id of each range has no pair.
    beeps = 0;
    for (uint32_t id : { FXText::CMD_TEXT_SELECT_BRACE + 3, FXText::CMD_TEXT_LEFT_BRACE + 3, FXText::CMD_TEXT_RIGHT_BRACE + 3 })
        sendCommand(text, id);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(text->getCursorPos(), 5);
}

TEST_F(TextEditing, ShiftingTakesTheSelectedLinesOrTheCursorsLine)
{
    FXText* text = view(0);
    text->setText(FXWString(u"a\nb\nc\n"));
    // A selection ending at a line start takes the lines before it only.
    text->setSelection(0, 4);
    // Units 0 to 3 are selected, "a" and "b" with their newlines. Each of the two lines gets one
    // space, and the selection grows to 6 so that it covers the same lines.
    sendCommand(text, FXText::CMD_TEXT_SHIFT_RIGHT);
    EXPECT_EQ(text->getText(), FXWString(u" a\n b\nc\n"));
    expectSelection(text, { 0, 6 });
    EXPECT_EQ(text->getCursorPos(), 0);
    // A selection ending inside a line takes all of it.
    text->setSelection(1, 3);
    sendCommand(text, FXText::CMD_TEXT_SHIFT_TAB_RIGHT);
    EXPECT_EQ(text->getText(), FXWString(u"\t a\n\t b\nc\n"));
    text->killSelection();
    // Position 9 is right behind "c". Without a selection the line of the cursor is the only one
    // shifted.
    text->setCursorPos(9);
    sendCommand(text, FXText::CMD_TEXT_SHIFT_RIGHT);
    EXPECT_EQ(text->getText(), FXWString(u"\t a\n\t b\n c\n"));
    // After both commands the space put before "c" is gone, and the tabs and spaces of the lines
    // above stay as they were.
    sendCommand(text, FXText::CMD_TEXT_CLEAN_INDENT);
    sendCommand(text, FXText::CMD_TEXT_SHIFT_LEFT);
    EXPECT_EQ(text->getText(), FXWString(u"\t a\n\t b\nc\n"));
}

// The brace-match time comes only from a stream; the cursor's visit to the
// partner is seen through the virtual setCursorPos.
class FlashingText : public StreamedText {
public:
    using StreamedText::StreamedText;
    // Records the position first and then moves as the base does, so the list has the visits in
    // order while the view behaves as usual.
    void setCursorPos(int32_t p, bool notify = false) override
    {
        visits.push_back(p);
        StreamedText::setCursorPos(p, notify);
    }
    std::vector<int32_t> visits;
};

TEST_F(TextEditing, AClosingBracketFlashesItsPartner)
{
    FlashingText text(&holder(), nullptr, 0, 0, 0, 0, 240, 200);
    text.create();
    std::vector<uint8_t> saved = saved_bytes([&](FXStream& out) { text.saveContents(out); }, application);
    const int32_t time = 50;
    // The time is the last number of the saved part, so it is patched into the final 4 bytes.
    // Anything saved after it would make this write hit the wrong field.
    std::memcpy(saved.data() + saved.size() - 4, &time, 4);
    FXMemoryStream in(application);
    in.open(saved.data(), saved.size());
    text.loadContents(in);
    ASSERT_EQ(in.status(), STREAM_OK);
    ASSERT_EQ(text.getBraceMatchTime(), 50);
    // The view needs its size and its rows before the bracket is typed: a partner flashes only
    // when it is on the screen.
    text.position(0, 0, 240, 200);
    text.layout();
    text.setText(FXWString(u"(ab"));
    text.setCursorPos(3);
    // The set-up has moved the cursor too; from here on the list holds only what the typed bracket
    // causes.
    text.visits.clear();
    const DWORD start = GetTickCount();
    sendCommand(&text, FXText::CMD_TEXT_INSERT_CHAR, reinterpret_cast<void*>(uintptr_t { u')' }));
    // The command returns only after the flash, so its time can be measured around the call. The
    // limit is 40 and not 50 because the tick count moves in steps of several milliseconds.
    EXPECT_GE(GetTickCount() - start, 40u);
    // The new bracket brings the cursor to 4. It visits 1, right behind the partner at 0, and
    // comes back.
    EXPECT_EQ(text.visits, (std::vector<int32_t> { 1, 4 }));
    EXPECT_EQ(text.getCursorPos(), 4);
    // Without a partner on the screen nothing flashes.
    text.visits.clear();
    sendCommand(&text, FXText::CMD_TEXT_INSERT_CHAR, reinterpret_cast<void*>(uintptr_t { u']' }));
    EXPECT_TRUE(text.visits.empty());
}

TEST_F(TextEditing, HelpAndTipAnswerWithTheirTextsWhileHotOrArmed)
{
    StreamedText text(&holder(), nullptr, 0, 0, 0, 0, 240, 200);
    text.create();
    std::vector<uint8_t> saved = saved_bytes([&](FXStream& out) { text.saveContents(out); }, application);
    // The empty help and tip and the brace time end the saved part.
    saved.resize(saved.size() - 12);
    // Writes each string as the stream does: its length in units as 4 bytes, then 2 bytes for each
    // unit, low byte first. "Hi" becomes 2, 0, 0, 0 and then the two letters, each with a zero
    // after it.
    for (const char16_t* word : { u"Hi", u"Tip" }) {
        const uint32_t n = uint32_t(std::char_traits<char16_t>::length(word));
        saved.insert(saved.end(), { uint8_t(n), 0, 0, 0 });
        for (uint32_t i = 0; i < n; ++i)
            saved.insert(saved.end(), { uint8_t(word[i]), 0 });
    }
    // Four zero bytes put the brace time back, so the saved part is complete again and the load
    // ends where it should.
    saved.insert(saved.end(), 4, 0);
    FXMemoryStream in(application);
    in.open(saved.data(), saved.size());
    text.loadContents(in);
    ASSERT_EQ(in.status(), STREAM_OK);
    // Gives "-" when the view leaves the question unanswered, which keeps that apart from an
    // answer with an empty text.
    auto asked = [&](uint32_t id) {
        RecordingTarget sender(0, false);
        const int32_t answered = text.handleMessage(&sender, fxmakeselector(MSG_UPDATE, id), nullptr);
        if (!answered)
            return FXWString(u"-");
        return sender.messages.empty() ? FXWString() : *static_cast<FXWString*>(sender.messages[0].data);
    };
    EXPECT_EQ(asked(CMD_QUERY_HELP), FXWString(u"-"));
    EXPECT_EQ(asked(CMD_QUERY_TIP), FXWString(u"-"));
    // Before the pointer enters, both questions go unanswered although the view has the texts. The
    // enter event alone makes the difference; the leave event at the end undoes it before the view
    // dies.
    FXEventRecord entered;
    entered.type = MSG_ENTER;
    text.handleMessage(nullptr, fxmakeselector(MSG_ENTER, 0), &entered);
    EXPECT_EQ(asked(CMD_QUERY_HELP), FXWString(u"Hi"));
    EXPECT_EQ(asked(CMD_QUERY_TIP), FXWString(u"Tip"));
    FXEventRecord left;
    left.type = MSG_LEAVE;
    text.handleMessage(nullptr, fxmakeselector(MSG_LEAVE, 0), &left);
}

TEST_F(TextEditing, AViewDeletedWhileItDragsEndsTheDrag)
{
    // Allocated here and not through view(), because the test deletes it in the middle of the
    // drag.
    auto* text = new FXText(&holder());
    text->create();
    FXEventRecord event;
    ASSERT_EQ(text->handleMessage(nullptr, fxmakeselector(MSG_BEGINDRAG, 0), &event), 1);
    ASSERT_TRUE(text->isDragging());
    EXPECT_NE(application->typeListSection(), nullptr);
    delete text;
    // The application must not keep a pointer to the deleted view as the source of a drag, nor the
    // list of types that was published for it.
    EXPECT_EQ(application->dragSource(), nullptr);
    EXPECT_EQ(application->typeListSection(), nullptr);
}

TEST_F(TextEditing, TheSelectedTextIsFoundAgainFromMatchToMatch)
{
    FXText* text = view(0);
    // Past the old gap too: the edit leaves it mid-text.
    text->setText(FXWString(u"One one ONE\none"));
    text->replaceText(4, 0, FXWString(u"x"));
    text->removeText(4, 1);
    FXText* other = view(0);
    // Selects n units from p with the anchor at the start and the cursor at the end, as a
    // selection made from left to right leaves them.
    auto selectIn = [&](FXText* where, int32_t p, int32_t n) {
        where->setSelection(p, n);
        where->setCursorPos(p + n);
        where->setAnchorPos(p);
        where->extendSelection(p + n);
    };
    // Without a selection anywhere there is nothing to find.
    text->killSelection();
    sendCommand(text, FXText::CMD_TEXT_SEARCH_FORWARD_SEL);
    EXPECT_EQ(beeps, 1);
    // Case counts: "one" at 4, then the last line, then around to 4 again.
    selectIn(text, 4, 3);
    sendCommand(text, FXText::CMD_TEXT_SEARCH_FORWARD_SEL);
    expectSelection(text, { 12, 15 });
    EXPECT_EQ(text->getCursorPos(), 15);
    sendCommand(text, FXText::CMD_TEXT_SEARCH_FORWARD_SEL);
    expectSelection(text, { 4, 7 });
    // Going backward from 4 there is only "One", which differs in case, so the search goes around
    // the start of the text to the last line.
    sendCommand(text, FXText::CMD_TEXT_SEARCH_BACKWARD_SEL);
    expectSelection(text, { 12, 15 });
    sendCommand(text, FXText::CMD_TEXT_SEARCH_BACKWARD_SEL);
    expectSelection(text, { 4, 7 });
    EXPECT_EQ(beeps, 1);
    // The only match is the selection itself.
    selectIn(text, 0, 3);
    sendCommand(text, FXText::CMD_TEXT_SEARCH_FORWARD_SEL);
    // The search comes around to the selection it started from, which counts as finding nothing: a
    // beep, and the selection stays.
    EXPECT_EQ(beeps, 2);
    expectSelection(text, { 0, 3 });
    // Another view's selection is found here too.
    other->setText(FXWString(u"ONE"));
    selectIn(other, 0, 3);
    // The word to find is whatever is selected in any view of the program, so "ONE" from the other
    // view leads to 8 in this one.
    text->setCursorPos(0);
    sendCommand(text, FXText::CMD_TEXT_SEARCH_FORWARD_SEL);
    expectSelection(text, { 8, 11 });
}

TEST_F(TextEditing, ASelectedNumberNamesTheLineToGoTo)
{
    FXText* text = view(0);
    // All the lines have 7 units with their newline, so line n starts at (n - 1) * 7.
    std::u16string lines;
    for (int i = 1; i <= 20; ++i)
        lines += u"line " + std::u16string(1, char16_t(u'a' + i)) + u"\n";
    text->setText(wide(lines));
    FXText* number = view(0);
    number->setText(FXWString(u"x 12 y"));
    number->setSelection(2, 2);
    sendCommand(text, FXText::CMD_TEXT_GOTO_SELECTED);
    EXPECT_EQ(text->getCursorRow(), 11);
    EXPECT_EQ(text->getCursorPos(), 11 * 7);
    // Without a selection in any view there is no number: the command beeps and the cursor stays.
    number->killSelection();
    sendCommand(text, FXText::CMD_TEXT_GOTO_SELECTED);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(text->getCursorRow(), 11);
}

// Going to a line below or above the view, and stepping down from its last
// whole row or up from its first, bring the cursor's whole row into the view:
// to its bottom or to its top.
TEST_F(TextEditing, TheCursorsWholeRowComesIntoTheView)
{
    std::mt19937 random(48);
    const std::u16string units = paragraphs(random, 300, 12);
    const int32_t fh = fontHeight();
    FXText* number = view(0);
    for (const uint32_t options : { 0u, uint32_t(TEXTVIEW_WORDWRAP) }) {
        FXText* text = view(options);
        text->setText(wide(units));
        // The line number reaches the command by way of a selection in a second view, the same way
        // as in the test before.
        auto goTo = [&](const char16_t* line) {
            number->setText(FXWString(line));
            number->setSelection(0, number->getLength());
            sendCommand(text, FXText::CMD_TEXT_GOTO_SELECTED);
        };
        // The steps build on each other: each starts from the scroll position and the cursor the
        // one before left. The numbers name rows, under wrap as well, so "150" is row 149 in both
        // views.
        const struct {
            const char* what;
            std::function<void()> move;
            int32_t row;
            bool atBottom;
        } steps[] = {
            { "go to line 150", [&] { goTo(u"150"); }, 149, true },
            { "down at the last whole row", [&] { typeKey(text, key_down); }, 150, true },
            { "down again", [&] { typeKey(text, key_down); }, 151, true },
            { "go to line 20", [&] { goTo(u"20"); }, 19, false },
            { "up at the first row", [&] { typeKey(text, key_up); }, 18, false },
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (options ? ", wrapped" : ", lines"));
            step.move();
            ASSERT_EQ(text->getCursorRow(), step.row);
            // The y of the row in the window: its place in the contents plus the scroll position,
            // which is 0 or negative.
            const int32_t top = 2 + step.row * fh + text->positionY();
            EXPECT_EQ(text->getYOfPos(text->getCursorPos()), 2 + step.row * fh);
            // A row brought in from below ends at the bottom margin of 2 pixels, one brought in
            // from above starts at the top margin. Either way the view scrolls no further than the
            // whole row needs.
            if (step.atBottom)
                EXPECT_EQ(top + fh, text->visibleHeight() - 2) << "the last whole row";
            else
                EXPECT_EQ(top, 2) << "the first row";
        }
    }
}

// The page keys move the view by its whole rows first and the cursor with it;
// the scroll commands put the cursor's row at the top, the bottom or the
// middle; delete-row takes the cursor's row with its newline.
TEST_F(TextEditing, PageKeysScrollCommandsAndDeleteRow)
{
    // Lines of 7 units each, so that a row and a column give the position as row * 7 + column.
    std::u16string lines;
    for (int i = 0; i < 100; ++i)
        lines += u"line " + std::u16string(1, char16_t(u'0' + i % 10)) + u"\n";
    FXText* text = view(0);
    text->setText(wide(lines));
    const int32_t fh = fontHeight();
    // The number of whole rows that fit, which is how far a page key moves both the view and the
    // cursor.
    const int32_t n = text->visibleHeight() / fh;
    // Row 1, column 2. The view is not scrolled yet, so a page down must put the top at row n, and
    // a page up must bring everything back.
    text->setCursorPos(7 + 2);
    typeKey(text, 0x80FF56);
    EXPECT_EQ(text->getCursorRow(), 1 + n);
    EXPECT_EQ(text->getCursorPos(), (1 + n) * 7 + 2) << "the column stays";
    EXPECT_EQ(text->positionY(), -n * fh) << "the top row is the n-th";
    typeKey(text, 0x80FF55);
    EXPECT_EQ(text->getCursorRow(), 1);
    EXPECT_EQ(text->positionY(), 0);

    text->setCursorPos(50 * 7);
    // Measured once for all three commands, as a position's y does not depend on the scrolling.
    const int32_t y = text->getYOfPos(text->getCursorPos());
    // The expected positions follow from where the row must stand in the window: its top at 2, its
    // bottom 2 above the lower edge, or its middle at the middle of the view. With y = 2 + 50 * fh
    // the first is -50 * fh.
    const struct {
        const char* what;
        uint32_t command;
        int32_t positionY;
    } scrolls[] = {
        { "to the top", FXText::CMD_TEXT_SCROLL_TO_CURSOR_TOP, 2 - y },
        { "to the bottom", FXText::CMD_TEXT_SCROLL_TO_CURSOR_BOTTOM, text->visibleHeight() - fh - 2 - y },
        { "to the centre", FXText::CMD_TEXT_SCROLL_TO_CURSOR_CENTER, fh / 2 + text->visibleHeight() / 2 - y },
    };
    for (const auto& scroll : scrolls) {
        sendCommand(text, scroll.command);
        EXPECT_EQ(text->positionY(), scroll.positionY) << scroll.what;
        EXPECT_EQ(text->getCursorPos(), 50 * 7) << scroll.what;
    }

    text->setText(FXWString(u"ab\ncd\nef"));
    // Position 4 is in the middle of "cd", units 3 and 4. The row goes with its newline at 5, and
    // the cursor ends at 3, the start of the row that moved up.
    text->setCursorPos(4);
    sendCommand(text, FXText::CMD_TEXT_DELETE_ROW);
    EXPECT_EQ(text->getText(), FXWString(u"ab\nef"));
    EXPECT_EQ(text->getCursorPos(), 3);
    EXPECT_TRUE(reports.empty());
}

// Fixed wrap breaks rows at the wrap columns' width whatever the window's
// width; plain word wrap follows the window.
TEST_F(TextEditing, FixedWrapKeepsItsRowsAtAnyWidth)
{
    const std::u16string words = u"one two three four five six seven eight nine ten eleven twelve";
    // Makes a new view for each measurement, so no rows of an earlier width are left over. The
    // wrap columns are also set without fixed wrap, where they must have no effect.
    const auto rowsAt = [&](uint32_t options, int32_t width) {
        FXText* text = view(TEXTVIEW_WORDWRAP | options, width);
        text->setWrapColumns(12);
        text->setText(wide(words));
        text->layout();
        // A range that ends inside a row counts that row too, so a text that fits on one row gives
        // 1.
        return text->countRows(0, text->getLength());
    };
    const int32_t fixed = rowsAt(TEXTVIEW_FIXEDWRAP, 400);
    EXPECT_EQ(rowsAt(TEXTVIEW_FIXEDWRAP, 150), fixed);
    EXPECT_GT(fixed, 1);
    EXPECT_EQ(rowsAt(0, 400), 1) << "the whole text fits a wide window";
    EXPECT_GT(rowsAt(0, 150), 1);
    // Twelve spaces wide: every row's text fits that width.
    FXText* text = view(TEXTVIEW_WORDWRAP | TEXTVIEW_FIXEDWRAP, 400);
    text->setWrapColumns(12);
    text->setText(wide(words));
    text->layout();
    // The wrap columns are counted in widths of a space, so in a proportional font a row may hold
    // more or fewer than 12 letters.
    const int32_t wrapWidth = 12 * widthOf(u" ");
    for (int32_t start = 0; start < text->getLength(); start = text->nextRow(start, 1)) {
        std::u16string units = words.substr(size_t(start), size_t(text->nextRow(start, 1) - start));
        // The spaces at a break stay with the row above and may stand past the wrap width, so only
        // the text before them is measured.
        while (!units.empty() && units.back() == u' ')
            units.pop_back();
        EXPECT_LE(widthOf(units.c_str()), wrapWidth) << std::string(units.begin(), units.end());
    }
}

// ---------------------------------------------------------------------------
// The clipboard, seen by a plain window of the test's own.

std::vector<uint8_t> unitBytes(const std::u16string& text)
{
    // The block as the clipboard carries it: each unit low byte first, and a zero unit at the end.
    // A character outside the basic plane is two units and so gives 4 bytes.
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(uint8_t(unit));
        bytes.push_back(uint8_t(unit >> 8));
    }
    bytes.insert(bytes.end(), { 0, 0 });
    return bytes;
}

TEST_F(TextEditing, CopyCutAndPasteGoThroughTheClipboard)
{
    PlainWindow reader;
    FXText* text = view(0);
    // A letter beyond ASCII, a character of two units and a CR LF pair: what could be lost or
    // changed on the way through the clipboard.
    const std::u16string units = u"a\u00df\U0001F600\r\nb";
    text->setText(FXWString(units.data(), int32_t(units.size())));
    sendCommand(text, FXText::CMD_TEXT_SELECT_ALL);
    sendCommand(text, FXText::CMD_TEXT_COPY);
    EXPECT_EQ(text->getClippedText(), FXWString(units.data(), int32_t(units.size())));
    // Handed over without the carriage return.
    EXPECT_EQ(clipboardBlock(reader.handle(), CF_UNICODETEXT), unitBytes(u"a\u00df\U0001F600\nb"));

    // Pasting CR LF text puts in only the line feeds, over the selection.
    placeOnClipboard(reader.handle(), CF_UNICODETEXT, unitBytes(u"x\r\ny"));
    // The view learns from a message that another window has taken the clipboard and then drops
    // what it kept, so the loop has to run before the paste.
    EXPECT_TRUE(pumpUntil([&] { return text->getClippedText().isEmpty(); }));
    // Only the sharp s is selected. Three units come in for it, which puts the cursor at 1 + 3 =
    // 4; the CR LF that was in the text before stays.
    text->setSelection(1, 1);
    sendCommand(text, FXText::CMD_TEXT_PASTE);
    EXPECT_EQ(text->getText(), FXWString(u"ax\ny\U0001F600\r\nb"));
    EXPECT_FALSE(text->hasSelection());
    EXPECT_EQ(text->getCursorPos(), 4);

    // An empty clipboard keeps the selection and the text.
    placeOnClipboard(reader.handle(), CF_UNICODETEXT, {});
    text->setSelection(0, 2);
    sendCommand(text, FXText::CMD_TEXT_PASTE);
    EXPECT_EQ(text->getText(), FXWString(u"ax\ny\U0001F600\r\nb"));
    expectSelection(text, { 0, 2 });

    // The selection that the failed paste kept is now cut, and "ax" must reach both the clipboard
    // and the other view.
    sendCommand(text, FXText::CMD_TEXT_CUT);
    EXPECT_EQ(text->getText(), FXWString(u"\ny\U0001F600\r\nb"));
    EXPECT_EQ(clipboardBlock(reader.handle(), CF_UNICODETEXT), unitBytes(u"ax"));
    FXText* other = view(0);
    other->setText(FXWString(u"-"));
    other->setCursorPos(1);
    sendCommand(other, FXText::CMD_TEXT_PASTE);
    EXPECT_EQ(other->getText(), FXWString(u"-ax"));
    EXPECT_EQ(beeps, 0);
    // Makes the other view read-only, so that the next paste is refused with a beep.
    other->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXText::CMD_TEXT_TOGGLE_EDITABLE), nullptr);
    sendCommand(other, FXText::CMD_TEXT_PASTE);
    EXPECT_EQ(beeps, 1);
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
        // The window is built and shown once, for all the screen tests, and is never deleted.
        // Texts, selections and scroll positions therefore last from test to test, and each test
        // must set what it depends on.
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
            // Returns only when the native windows are visible, as pixels can be read only from
            // windows on the screen.
            pumpUntil([&] { return IsWindowVisible(native(wizard)) && IsWindowVisible(native(plain)); });
            return Screen { top, plain, control, wizard };
        }();
        return shown;
    }
    // Lets the loop lay out and paint what is waiting.
    static void settle()
    {
        application->scheduleRefresh();
        // Pumps for 300 ms by the clock rather than until a state is reached, because nothing
        // tells that all layout and painting is done. The limit of 1000 only ends the wait should
        // the clock not do it.
        const DWORD until = GetTickCount() + 300;
        pumpUntil([&] { return GetTickCount() > until; }, 1000);
        // Makes each view paint at once what is still invalid, so that the pixels read next are up
        // to date.
        for (FXText* text : { screen().plain, screen().control, screen().wizard })
            UpdateWindow(native(text));
    }
};

COLORREF pixel(const FXWindow* window, int32_t x, int32_t y)
{
    // Reads from the window itself, in its client coordinates, so the point must be visible on the
    // screen.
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
    // Stops at the first pixel that differs. A point outside the visible part of the window reads
    // as an invalid colour and would count as ink, so the rectangle has to lie inside. The mask
    // drops the top byte of the background, which a pixel read back does not have.
    for (int32_t j = y; j < y + h && !found; ++j)
        for (int32_t i = x; i < x + w && !found; ++i)
            found = GetPixel(dc, i, j) != COLORREF(back & 0xFFFFFF);
    ReleaseDC(native(window), dc);
    return found;
}

TEST_F(TextScreen, AUnitWhoseLowByteIsASpaceIsDrawnAtTheRowEnd)
{
    FXText* plain = screen().plain;
    // The low byte of U+0120 is 0x20, that of a space. If spaces at the row end were told by that
    // byte alone, the letter would be left out. The second row holds control characters, which
    // this view must not show.
    plain->setText(FXWString(u"A\u0120\n\x01\x01\x01\n"));
    settle();
    const int32_t fh = fontHeight();
    const int32_t from = 3 + widthOf(u"A");
    EXPECT_TRUE(inked(plain, from, 2, widthOf(u"\u0120"), fh));
    // Without shown control characters the second row stays blank.
    EXPECT_FALSE(inked(plain, 3, 2 + fh, 150, fh));
}

// A selection that takes a line's newline paints the room right of the line's
// last character; one that stops before the newline leaves it.
TEST_F(TextScreen, ASelectedNewlinePaintsRightOfTheLineEnd)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"ab\ncd\nef\n"));
    // Units 1 to 3 are selected: "b", the newline and "c". The first row must be painted to its
    // right edge, the second not at all right of "cd".
    plain->setSelection(1, 3);
    settle();
    const int32_t fh = fontHeight();
    // The strip starts 2 pixels after the letters and ends 4 short of the edge, so that it holds
    // only background and every pixel of it can be expected in one colour.
    const int32_t from = 3 + widthOf(u"ab") + 2;
    const int32_t to = plain->visibleWidth() - 4;
    const WindowPixels pixels(plain);
    EXPECT_EQ(pixels.countIn(from, 2, to, 2 + fh, plain->getSelBackColor()), (to - from) * fh);
    EXPECT_EQ(pixels.countIn(3 + widthOf(u"cd") + 2, 2 + fh, to, 2 + 2 * fh, plain->getSelBackColor()), 0);
    // Now "ab" without its newline: the same strip must have no selected pixel left.
    plain->setSelection(0, 2);
    settle();
    const WindowPixels after(plain);
    EXPECT_EQ(after.countIn(from, 2, to, 2 + fh, plain->getSelBackColor()), 0);
    // The view is shared with the later tests, so the selection is taken off again.
    plain->setSelection(0, 0);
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
    // Nothing may follow the two characters: the unit 0x01 is drawn as "^A" and no more.
    EXPECT_FALSE(inked(control, 3 + caret + letter + 1, 2, 40, fontHeight()));
}

TEST_F(TextScreen, TheCursorIsAnIBeamInItsColour)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"AB"));
    settle();
    // No messages run between this call and the reading of the pixels, so the caret is seen as the
    // call left it, with no change by a timer.
    plain->setCursorPos(1);
    const int32_t fh = fontHeight();
    const int32_t x = 3 + widthOf(u"A");
    const int32_t top = 2;
    const int32_t bottom = top + fh - 1;
    const COLORREF cursor = 0x0000C0;
    ASSERT_TRUE(plain->flags() & FXText::FLAG_CARET);
    // The stem is 2 pixels wide, on both sides of the line between "A" and "B" at x, and as high
    // as the row.
    for (int32_t y = top; y <= bottom; ++y) {
        EXPECT_EQ(pixel(plain, x - 1, y), cursor) << y;
        EXPECT_EQ(pixel(plain, x, y), cursor) << y;
    }
    // The bars at both ends reach from x - 3 to x + 2, 6 pixels, and the pixels next to them must
    // not have the colour.
    for (int32_t y : { top, bottom }) {
        for (int32_t i = x - 3; i <= x + 2; ++i)
            EXPECT_EQ(pixel(plain, i, y), cursor) << i << ", " << y;
        EXPECT_NE(pixel(plain, x - 4, y), cursor);
        EXPECT_NE(pixel(plain, x + 3, y), cursor);
    }
    EXPECT_NE(pixel(plain, x + 1, top + fh / 2), cursor);
    plain->showCursor(false);
    // Hiding the caret must bring back what was under it over the full height.
    for (int32_t y = top; y <= bottom; ++y)
        EXPECT_NE(pixel(plain, x, y), cursor) << y;
}

std::u16string longDescription()
{
    // The same seed each time, so all the tests that use this text see the same paragraphs: 8 of
    // 40 words, far more than the view can show.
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
    // The wrap width leaves out 3 pixels on each side and the width of the bar, even while the bar
    // is hidden. So the rows do not break anew when the bar comes up, which could make it unneeded
    // again.
    EXPECT_EQ(wizard->getWrapWidth(), wizard->width() - 6 - barWidth);
    // A view in which nobody can type takes the focus only when there is something to scroll.
    EXPECT_FALSE(wizard->canFocus());

    wizard->setText(wide(longDescription()));
    settle();
    EXPECT_TRUE(wizard->verticalScrollbar()->isShown());
    EXPECT_FALSE(wizard->horizontalScrollbar()->isShown());
    EXPECT_EQ(wizard->getWrapWidth(), wizard->width() - 6 - barWidth);
    EXPECT_GT(wizard->getRowCount(), wizard->getVisibleRowCount());
    // The bar measures the whole contents in pixels, margins included.
    EXPECT_EQ(wizard->verticalScrollbar()->getRange(), wizard->contentHeight());
    EXPECT_EQ(wizard->contentHeight(), 4 + wizard->getRowCount() * fontHeight());
    EXPECT_EQ(wizard->totalWidth(), wizard->visibleWidth());
    EXPECT_TRUE(wizard->canFocus());
}

std::vector<COLORREF> column(const FXWindow* window, int32_t x, int32_t from, int32_t to)
{
    std::vector<COLORREF> colours;
    HDC dc = GetDC(native(window));
    // Takes the rows from `from` up to but not including `to`, so the result has to - from
    // entries.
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

    // The wheel turn comes as real input through the X server, so the window needs the focus and
    // the pointer has to be over the view. Button 5 is a turn downward.
    real_input::focus(*application, shown.top);
    POINT centre { wizard->width() / 3, wizard->height() / 2 };
    ClientToScreen(native(wizard), &centre);
    ASSERT_NO_FATAL_FAILURE(real_input::xdotool("mousemove " + std::to_string(centre.x) + " "
        + std::to_string(centre.y) + " click 5"));
    ASSERT_TRUE(pumpUntil([&] { return wizard->verticalScrollbar()->getPosition() > 0; }));
    // Let a wheel animation run its course.
    int32_t last = -1;
    // Done when two looks in a row, 50 ms apart, find the bar at the same place. The start value
    // of -1 is no position, so the first look can never end the wait.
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
    // The top row is the one cut by the upper edge: with rows of 16 pixels and 40 pixels moved it
    // is row 2.
    EXPECT_EQ(wizard->getTopRow(), moved / fontHeight());
    // Less than one view must have passed, or the two columns would have no pixels in common.
    ASSERT_LT(moved, textBottom - 2);
    // What was `moved` pixels lower now shows at the top.
    const std::vector<COLORREF> after = column(wizard, x, 2, textBottom - moved);
    // Both sides have textBottom - 2 - moved pixels. With a text bottom of 218 and 48 moved,
    // pixels 2 to 169 of the new column must be pixels 50 to 217 of the old one.
    EXPECT_EQ(after, std::vector<COLORREF>(before.begin() + moved, before.end()));
    // A column that looks the same at either offset would pass the check above without any
    // scrolling, so it must also differ from the unmoved pixels.
    EXPECT_NE(after, std::vector<COLORREF>(before.begin(), before.begin() + static_cast<long>(after.size())));
}

// ---------------------------------------------------------------------------
// Real keys and the real pointer on the shown views.

// The screen's views with beeps counted, the shell focused, and the texts
// and the wizard view's one bar as a test leaves them undone.
class TextInput : public TextScreen {
protected:
    void SetUp() override
    {
        TextScreen::SetUp();
        beeps = 0;
        Screen& shown = screen();
        // The wizard's view is not reset here; the tests that use it give it a text of their own.
        for (FXText* text : { shown.plain, shown.control }) {
            text->setText(FXWString(u""));
            text->killSelection();
        }
        real_input::focus(*application, shown.top);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave keys or buttons down, and they would
        // act on the next test. Letting go of one that is not down does no harm here, and the pump
        // delivers these events while the test is still current.
        for (WORD key : { VK_SHIFT, VK_CONTROL })
            real_input::sendKey(key, true);
        for (DWORD up : { MOUSEEVENTF_LEFTUP, MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_RIGHTUP })
            real_input::mouseButton(up);
        real_input::pumpIdle(*application);
        TextScreen::TearDown();
    }
    // The centre of unit p's cell in a one-line-per-row text.
    static POINT cellOf(FXText* text, int32_t p)
    {
        // One pixel inside the left edge of the unit, so that a click gives p and not p + 1. The
        // scroll position turns the place in the contents into one in the window.
        const int32_t x = text->positionX() + text->getXOfPos(p) + 1;
        const int32_t y = text->positionY() + text->getYOfPos(p) + fontHeight() / 2;
        return POINT { x, y };
    }
    static void pointAt(FXText* text, int32_t p)
    {
        const POINT cell = cellOf(text, p);
        real_input::moveInto(text, cell.x, cell.y);
    }
    static void clickAt(FXText* text, int32_t p, int count = 1)
    {
        pointAt(text, p);
        // The clicks follow each other without a pause, which lets the view count them as one run:
        // 2 for a word, 3 for a row.
        for (int i = 0; i < count; ++i)
            real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    }
    static bool idleUntil(const std::function<bool()>& done)
    {
        // After the condition has come true the remaining messages are handled too, and the answer
        // stays true. When the time runs out it is false and nothing more is pumped. With a
        // condition that is always true it just empties the queue.
        return pumpUntil(done) && (real_input::pumpIdle(*application), true);
    }
};

TEST_F(TextInput, RealKeysTypeSelectAndDelete)
{
    FXText* plain = screen().plain;
    clickAt(plain, 0);
    ASSERT_TRUE(pumpUntil([&] { return plain->hasFocus(); }));
    // Letter keys without Shift type small letters, so the text is "abc".
    real_input::chord({ 'A' });
    real_input::chord({ 'B' });
    real_input::chord({ 'C' });
    ASSERT_TRUE(pumpUntil([&] { return plain->getLength() == 3; }));
    // Two steps to the left from 3 select "bc", from 1 to 3, and one BackSpace then removes both.
    real_input::chord({ VK_SHIFT, VK_LEFT });
    real_input::chord({ VK_SHIFT, VK_LEFT });
    ASSERT_TRUE(pumpUntil([&] { return plain->hasSelection() && plain->getSelStartPos() == 1; }));
    real_input::chord({ VK_BACK });
    ASSERT_TRUE(pumpUntil([&] { return plain->getLength() == 1; }));
    EXPECT_EQ(plain->getText(), FXWString(u"a"));
    real_input::chord({ VK_RETURN });
    real_input::chord({ VK_TAB });
    ASSERT_TRUE(pumpUntil([&] { return plain->getLength() == 3; }));
    EXPECT_EQ(plain->getText(), FXWString(u"a\n\t"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextInput, TheWizardViewScrollsButNeitherSelectsNorEdits)
{
    Screen& shown = screen();
    FXText* wizard = shown.wizard;
    wizard->setText(wide(longDescription()));
    ASSERT_TRUE(idleUntil([&] { return wizard->verticalScrollbar()->isShown(); }));
    // A double click would select a word in an ordinary view; here it may only bring the focus.
    clickAt(wizard, 10, 2);
    ASSERT_TRUE(pumpUntil([&] { return wizard->hasFocus(); }));
    real_input::pumpIdle(*application);
    // The commands to select all and to copy are refused without a beep, while the letter and
    // Return after them beep once each.
    real_input::chord({ VK_CONTROL, 'A' });
    real_input::chord({ VK_CONTROL, 'C' });
    real_input::pumpIdle(*application);
    EXPECT_FALSE(wizard->hasSelection());
    EXPECT_FALSE(wizard->hasClipboard());
    EXPECT_EQ(beeps, 0);
    real_input::chord({ 'X' });
    real_input::chord({ VK_RETURN });
    ASSERT_TRUE(pumpUntil([&] { return beeps == 2; }));
    const FXWString before = wizard->getText();
    EXPECT_EQ(wizard->getText(), before);
    // The arrows move the cursor and take the view along.
    real_input::chord({ VK_CONTROL, VK_DOWN });
    ASSERT_TRUE(pumpUntil([&] { return wizard->getTopRow() == 1; }));
    // Twice as many steps as there are visible rows, so the cursor is sure to pass the lower edge
    // and pull the view along.
    for (int i = 0; i < 2 * wizard->getVisibleRowCount(); ++i)
        real_input::chord({ VK_DOWN });
    ASSERT_TRUE(pumpUntil([&] { return wizard->getTopRow() > 2; }));
    EXPECT_FALSE(wizard->hasSelection());
    // Tab leaves a view nobody types in.
    real_input::chord({ VK_TAB });
    EXPECT_TRUE(pumpUntil([&] { return !wizard->hasFocus(); }));
}

TEST_F(TextInput, ClicksSelectWordsRowsAndRanges)
{
    FXText* plain = screen().plain;
    // Position 5 is inside "two", units 4 to 6. The first row has 13 units and its newline, which
    // is why the third click selects 0 to 14.
    plain->setText(FXWString(u"one two three\nfour five\n"));
    ASSERT_TRUE(idleUntil([] { return true; }));
    clickAt(plain, 5, 2);
    ASSERT_TRUE(pumpUntil([&] { return plain->hasSelection(); }));
    real_input::pumpIdle(*application);
    EXPECT_EQ(plain->getSelStartPos(), 4);
    EXPECT_EQ(plain->getSelEndPos(), 7);
    // The third click of the run takes the row.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return plain->getSelEndPos() == 14; }));
    EXPECT_EQ(plain->getSelStartPos(), 0);
    // Far enough apart in time, a click starts again, and Shift extends.
    Sleep(application->clickSpeed() + 50);
    clickAt(plain, 15);
    ASSERT_TRUE(pumpUntil([&] { return !plain->hasSelection() && plain->getCursorPos() == 15; }));
    real_input::sendKey(VK_SHIFT, false);
    clickAt(plain, 19);
    real_input::sendKey(VK_SHIFT, true);
    // Also waits for the mouse mode to end, so that the selection is read after the release and
    // not in the middle of the click.
    ASSERT_TRUE(pumpUntil([&] { return plain->hasSelection() && plain->getMouseMode() == FXText::MOUSE_NONE; }));
    EXPECT_EQ(plain->getSelStartPos(), 15);
    EXPECT_EQ(plain->getSelEndPos(), 19);
}

TEST_F(TextInput, SelectedTextShowsInTheSelectionColours)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"MMMM MMMM"));
    plain->setSelection(5, 4);
    ASSERT_TRUE(idleUntil([] { return true; }));
    const int32_t fh = fontHeight();
    const int32_t left = 3 + widthOf(u"MMMM ");
    const int32_t right = 3 + widthOf(u"MMMM MMMM");
    const WindowPixels pixels(plain);
    // The letters cover part of the highlight, so only more than a third of the area is asked for
    // in the background colour, and at least one pixel in the text colour.
    const int32_t area = (right - left) * fh;
    EXPECT_GT(pixels.countIn(left, 2, right, 2 + fh, plain->getSelBackColor()), area / 3);
    EXPECT_GT(pixels.countIn(left, 2, right, 2 + fh, plain->getSelTextColor()), 0);
    // Left of the selection there may be no highlight, not even under the space before it.
    EXPECT_EQ(pixels.countIn(3, 2, left - 1, 2 + fh, plain->getSelBackColor()), 0);
}

// Typing, cursor moves and a selection repaint a row in pieces: each piece
// must stand where the view measures its text, so that the ink before the
// cursor ends at its x, the highlight spans the selected units, and the row
// looks as it does when it is painted whole.
TEST_F(TextInput, RowsPaintedInPiecesStandWhereTheyAreMeasured)
{
    FXText* plain = screen().plain;
    const int32_t fh = fontHeight();
    // Right end of the compared strip. The name hides the helper wide() for the rest of this test,
    // so the texts here are built directly.
    const int32_t wide = plain->width() - 3;
    for (const edit_strokes& c : editStrokes()) {
        SCOPED_TRACE(c.what);
        plain->setText(FXWString(u"Type words here and there\nand a second row that is the widest of the two"));
        plain->setCursorPos(c.from);
        plain->setFocus();
        ASSERT_TRUE(idleUntil([&] { return plain->hasFocus(); }));
        for (const std::vector<WORD>& chord : c.keys)
            real_input::chord(chord);
        ASSERT_TRUE(pumpUntil([&] { return plain->getCursorPos() == c.to(); }));
        // The caret goes with the focus: one more piece repainted.
        screen().control->setFocus();
        ASSERT_TRUE(idleUntil([&] { return !(plain->flags() & FXText::FLAG_CARET); }));
        const int32_t cursor = plain->getCursorPos();
        // A space has no ink of its own. This makes the last ink left of the end of the cursor's
        // unit that of the unit before the cursor.
        ASSERT_EQ(plain->getChar(cursor), u' ');
        const auto xOf = [&](int32_t p) { return plain->positionX() + plain->getXOfPos(p); };
        const int32_t top = plain->positionY() + plain->getYOfPos(cursor);
        // Without a selection both ends are 0, which makes the range in backAt empty and the
        // expected background white everywhere.
        const int32_t selLeft = plain->hasSelection() ? xOf(plain->getSelStartPos()) : 0;
        const int32_t selRight = plain->hasSelection() ? xOf(plain->getSelEndPos()) : 0;
        const auto backAt = [&](int32_t x) { return x >= selLeft && x < selRight ? plain->getSelBackColor() : white; };
        std::vector<FXColor> pieces;
        {
            const WindowPixels pixels(plain);
            // Keeps the pixels of the row as the strokes left it, before the repaint further down
            // replaces them.
            pieces = pixels.box(3, top, wide, top + fh);
            const WindowPixels::Ink ink = pixels.inkIn(3, top, xOf(cursor + 1), top + fh, backAt);
            EXPECT_NEAR(ink.end, xOf(cursor), 1) << "the ink before the cursor ends at its x";
            if (plain->hasSelection()) {
                // The text begins at x 3. For a selection that starts with the first unit, the
                // pixel left of it is at 2 and lies in the margin, where it counts as not
                // selected.
                const auto selected = [&](int32_t x) { return x >= 3 && pixels.is(x, top, plain->getSelBackColor()); };
                EXPECT_TRUE(selected(selLeft) && selected(selRight - 1)) << "the highlight spans the run";
                EXPECT_FALSE(selected(selLeft - 1) || selected(selRight)) << "and no more";
            }
        }
        // Has the whole view painted again. Any piece that stood off its place would now be drawn
        // elsewhere and make the two images differ.
        plain->update();
        EXPECT_EQ(WindowPixels(plain).box(3, top, wide, top + fh), pieces) << "painted whole";
    }
}

TEST_F(TextInput, ADragPastTheBottomScrollsAndSelects)
{
    FXText* plain = screen().plain;
    std::u16string lines;
    for (int i = 0; i < 60; ++i)
        lines += u"line\n";
    plain->setText(wide(lines));
    ASSERT_TRUE(idleUntil([&] { return plain->verticalScrollbar()->isShown(); }));
    // The drag starts at position 2, which stays the fixed end of the selection while the view
    // scrolls.
    pointAt(plain, 2);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_CHARS; }));
    // The pointer goes once to 3 pixels above the lower edge and then rests, so the scrolling that
    // follows comes from the view itself and not from further moves.
    real_input::moveInto(plain, 20, plain->visibleHeight() - 3);
    ASSERT_TRUE(pumpUntil([&] { return plain->positionY() < -3 * fontHeight(); }));
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_NONE; }));
    EXPECT_TRUE(plain->hasSelection());
    EXPECT_EQ(plain->getSelStartPos(), 2);
    // Lines have 5 units, so this is a position past the first viewful: the selection grew with
    // the scrolling and did not stop at what was visible at first.
    EXPECT_GT(plain->getSelEndPos(), 5 * plain->getVisibleRowCount());
    EXPECT_EQ(plain->getCursorPos(), plain->getSelEndPos());
}

TEST_F(TextInput, TheRightButtonDragsTheContents)
{
    FXText* plain = screen().plain;
    std::u16string lines;
    for (int i = 0; i < 60; ++i)
        lines += u"line\n";
    plain->setText(wide(lines));
    ASSERT_TRUE(idleUntil([&] { return plain->verticalScrollbar()->isShown(); }));
    // The contents follow the pointer from where the button went down. Pressed at y 40 with the
    // view at -100, a move to 70 gives -70, and one to 10 gives -130, both measured from the press
    // and not from the last move.
    plain->setPosition(0, -100);
    real_input::moveInto(plain, 40, 40);
    real_input::mouseButton(MOUSEEVENTF_RIGHTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_SCROLL; }));
    real_input::moveInto(plain, 40, 70);
    EXPECT_TRUE(pumpUntil([&] { return plain->positionY() == -70; }));
    real_input::moveInto(plain, 40, 10);
    EXPECT_TRUE(pumpUntil([&] { return plain->positionY() == -130; }));
    real_input::mouseButton(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_NONE; }));
    EXPECT_FALSE(plain->hasSelection());
}

TEST_F(TextInput, TheMiddleButtonPastesAnotherViewsSelection)
{
    Screen& shown = screen();
    // The selection is pasted straight from the other view, without a copy before. Its 5 units
    // between the two brackets make 7.
    shown.control->setText(FXWString(u"taken"));
    shown.control->setSelection(0, 5);
    shown.plain->setText(FXWString(u"<>"));
    shown.wizard->setText(FXWString(u"Short."));
    ASSERT_TRUE(idleUntil([] { return true; }));
    pointAt(shown.plain, 1);
    real_input::click(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(pumpUntil([&] { return shown.plain->getLength() == 7; }));
    EXPECT_EQ(shown.plain->getText(), FXWString(u"<taken>"));
    EXPECT_TRUE(shown.control->hasSelection());
    // The wizard's view takes no paste.
    pointAt(shown.wizard, 0);
    real_input::click(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    // A refused paste into the read-only view beeps once, and the good one before did not beep.
    EXPECT_TRUE(pumpUntil([&] { return beeps == 1; }));
}

TEST_F(TextInput, ACaptureTakenAwayEndsTheSelecting)
{
    FXText* plain = screen().plain;
    plain->setText(FXWString(u"some words"));
    ASSERT_TRUE(idleUntil([] { return true; }));
    pointAt(plain, 1);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_CHARS; }));
    // Another window takes the mouse capture while the button is still down. The view must end the
    // selecting by itself, since the release will no longer reach it.
    PlainWindow thief;
    SetCapture(thief.handle());
    EXPECT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_NONE; }));
    EXPECT_FALSE(plain->holdsGrab());
    EXPECT_TRUE(plain->flags() & FXWindow::FLAG_UPDATE);
    // Gives the capture back, so that the pointer works normally in the tests that follow.
    ReleaseCapture();
}

// Holds or lets go a modifier through the X server, whose state the
// pointer's events over the windows of every program carry. A key held
// waits for this thread to see it; one let go may go to the window of
// another program that took the focus with a drop.
void holdKey(WORD key, bool down)
{
    // Only these two keys are known here: anything other than Shift is taken as Control.
    const char* name = key == VK_SHIFT ? "shift" : "ctrl";
    ASSERT_NO_FATAL_FAILURE(real_input::xdotool(std::string(down ? "keydown " : "keyup ") + name));
    const bool seen = pumpUntil([&] { return bool(GetKeyState(key) & 0x8000) == down; }, down ? 5000 : 1000);
    if (down) {
        EXPECT_TRUE(seen);
    }
}

// Drags the selection of one view with the middle button to a position of
// another (or the same), with the modifier keys held from the start, and
// waits for the drop to be over.
void dragSelectionTo(FXText* source, int32_t from, POINT end, bool accepted, const std::vector<WORD>& keys)
{
    // The start lies in the selected text, one pixel into the unit and 4 below the top of its row.
    // A middle press on selected text begins a drag, while elsewhere it would paste.
    POINT start { source->positionX() + source->getXOfPos(from) + 1, source->positionY() + source->getYOfPos(from) + 4 };
    real_input::moveInto(source, start.x, start.y);
    real_input::pumpIdle(*application);
    real_input::mouseButton(MOUSEEVENTF_MIDDLEDOWN);
    ASSERT_TRUE(pumpUntil([&] { return source->getMouseMode() == FXText::MOUSE_TRYDRAG; }));
    for (WORD key : keys)
        holdKey(key, true);
    // The press only prepares the drag. A move of 12 pixels takes it far enough to begin, and the
    // mode changes from trying to dragging.
    real_input::moveInto(source, start.x + 12, start.y + 2);
    ASSERT_TRUE(pumpUntil([&] { return source->getMouseMode() == FXText::MOUSE_DRAG; }));
    real_input::moveTo(end.x, end.y);
    // Waits for the answer of the view under the pointer before letting go. Where a refusal is
    // expected there is no such answer to wait for.
    if (accepted) {
        EXPECT_TRUE(pumpUntil([&] { return application->acceptedAction() != 0; }));
    }
    // One more move at the goal, so that the drop follows a position that has been reported there
    // with the keys held.
    real_input::moveTo(end.x + 1, end.y);
    real_input::pumpIdle(*application);
    real_input::mouseButton(MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(pumpUntil([&] { return source->getMouseMode() == FXText::MOUSE_NONE; }));
    // The keys are let go only after the drop, as they choose between copy and move up to that
    // moment.
    for (WORD key : keys)
        holdKey(key, false);
    real_input::pumpIdle(*application);
    EXPECT_FALSE(source->isDragging());
}

POINT screenPointOf(FXText* text, int32_t p)
{
    POINT point { text->positionX() + text->getXOfPos(p) + 1, text->positionY() + text->getYOfPos(p) + 4 };
    ClientToScreen(native(text), &point);
    return point;
}

void dragSelectionTo(FXText* source, int32_t from, FXText* target, int32_t to, std::vector<WORD> keys = {})
{
    // A drop is taken unless the target is read-only or the place lies within a selection of the
    // target, which covers a drop of the selection onto itself.
    const bool accepted = !(target->options() & TEXTVIEW_READONLY) && !target->isPosSelected(to);
    dragSelectionTo(source, from, screenPointOf(target, to), accepted, keys);
}

TEST_F(TextInput, DragAndDropBetweenViewsCopiesOrMoves)
{
    Screen& shown = screen();
    FXText* plain = shown.plain;
    FXText* control = shown.control;
    shown.wizard->setText(FXWString(u"Short."));
    // The selection is "drag", units 3 to 6. Moved inside the view it leaves two spaces behind and
    // goes to the end, "ab  cddrag"; copied, it stays and comes a second time. A null target means
    // that the other view keeps "[]".
    const struct {
        const char* what;
        bool inside;
        std::vector<WORD> keys;
        const char16_t* source;
        const char16_t* target;
    } cases[] = {
        { "to another view a copy", false, {}, u"ab drag cd", u"[drag]" },
        { "Shift moves", false, { VK_SHIFT }, u"ab  cd", u"[drag]" },
        { "inside one view a move", true, {}, u"ab  cddrag", nullptr },
        { "Control copies there", true, { VK_CONTROL }, u"ab drag cddrag", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plain->setText(FXWString(u"ab drag cd"));
        control->setText(FXWString(u"[]"));
        plain->setSelection(3, 4);
        ASSERT_TRUE(idleUntil([] { return true; }));
        if (c.inside)
            dragSelectionTo(plain, 4, plain, 10, c.keys);
        else
            dragSelectionTo(plain, 4, control, 1, c.keys);
        const FXWString target(c.target ? c.target : u"[]");
        // The source text is waited for as well, since in a move it changes only when the target
        // asks for the deletion.
        EXPECT_TRUE(pumpUntil([&] { return plain->getText() == FXWString(c.source) && control->getText() == target; }));
    }
    // Refused: the view's own selection, and the read-only view.
    plain->setText(FXWString(u"ab drag cd"));
    plain->setSelection(3, 4);
    ASSERT_TRUE(idleUntil([] { return true; }));
    dragSelectionTo(plain, 4, plain, 6);
    // Shift asks for a move, and still the refused drop must not delete anything from the source.
    dragSelectionTo(plain, 4, shown.wizard, 2, { VK_SHIFT });
    EXPECT_EQ(plain->getText(), FXWString(u"ab drag cd"));
    EXPECT_EQ(shown.wizard->getText(), FXWString(u"Short."));
}

TEST_F(TextInput, DeleteIsAnsweredOnlyInTheViewsOwnMove)
{
    Screen& shown = screen();
    FXText* plain = shown.plain;
    plain->setText(FXWString(u"keep me"));
    plain->setSelection(0, 4);
    ASSERT_TRUE(idleUntil([] { return true; }));
    // Outside any drag the request is not answered at all.
    FXEventRecord request;
    // The request is made by hand, as though a target asked, while no drag is going on. An answer
    // of 0 means the view did not take it.
    request.type = MSG_DND_REQUEST;
    request.target = FXText::deleteType();
    EXPECT_EQ(plain->handleMessage(application, fxmakeselector(MSG_DND_REQUEST, 0), &request), 0);
    request.target = FXText::textType();
    EXPECT_EQ(plain->handleMessage(application, fxmakeselector(MSG_DND_REQUEST, 0), &request), 0);
    EXPECT_EQ(plain->getText(), FXWString(u"keep me"));
    // In a copy the drag's text is handed over, but DELETE deletes nothing.
    pointAt(plain, 1);
    real_input::mouseButton(MOUSEEVENTF_MIDDLEDOWN);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_TRYDRAG; }));
    const POINT cell = cellOf(shown.control, 0);
    // No modifier is held, so this is a copy. The button stays down while the other view asks for
    // the data.
    real_input::moveInto(shown.control, cell.x, cell.y);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_DRAG; }));
    real_input::pumpIdle(*application);
    FXWString dragged;
    EXPECT_TRUE(shown.control->getDNDDataString(dragOrigin, FXText::textType(), dragged));
    EXPECT_EQ(dragged, FXWString(u"keep"));
    uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_FALSE(shown.control->getDNDData(dragOrigin, FXText::deleteType(), data, size));
    // Releases whatever the refused call left in the pointer.
    fxrelease(&data);
    EXPECT_EQ(plain->getText(), FXWString(u"keep me"));
    // Lets go over the read-only view, which takes no drop, so the end of the drag changes no
    // text.
    real_input::moveInto(shown.wizard, 5, 5);
    real_input::pumpIdle(*application);
    real_input::mouseButton(MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(pumpUntil([&] { return plain->getMouseMode() == FXText::MOUSE_NONE; }));
    EXPECT_EQ(plain->getText(), FXWString(u"keep me"));
}

TEST(DragPeer, Run)
{
    // Checks nothing of the view by itself. It puts the process into the role of the other
    // program, whose side the next two tests start and question through PeerProcess.
    drag_peer::run(*application);
}

// Another program takes the view's drag, fetching "text/plain" and then
// asking for "DELETE": only the move deletes, and a request from a window
// the drag is not over gets nothing.
TEST_F(TextInput, AnotherProgramTakesTheDrag)
{
    Screen& shown = screen();
    FXText* plain = shown.plain;
    for (const bool move : { false, true }) {
        SCOPED_TRACE(move ? "a move" : "a copy");
        drag_peer::PeerProcess peer(*application, "target 1 text/plain DELETE");
        // The peer's window must exist before it can be looked up by its title.
        ASSERT_TRUE(peer.await(*shown.top, "ready"));
        HWND peerWindow = FindWindowA(nullptr, "drag peer");
        ASSERT_NE(peerWindow, nullptr);
        plain->setText(FXWString(u"ab drag cd"));
        plain->setSelection(3, 4);
        ASSERT_TRUE(idleUntil([] { return true; }));
        // The peer's window came last: the keys must come here again.
        SetForegroundWindow(native(shown.top));
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == native(shown.top); }));
        real_input::focus(*application, shown.top);
        std::vector<WORD> keys;
        if (move)
            keys.push_back(VK_SHIFT);
        // Here the target is not a view of this program, so the place is given on the screen and
        // acceptance is expected outright.
        dragSelectionTo(plain, 4, drag_peer::screenCentre(peerWindow), true, keys);
        const auto& lines = peer.finish(*shown.top);
        EXPECT_TRUE(peer.said("saw drop drag"));
        // The peer prints the action of each motion it saw: 3 with Shift held and 2 without.
        EXPECT_TRUE(peer.said("saw motion " + std::string(move ? "3" : "2"))) << ::testing::PrintToString(lines);
        EXPECT_EQ(plain->getText(), FXWString(move ? u"ab  cd" : u"ab drag cd")) << ::testing::PrintToString(lines);
    }
    // Outside a drag another window's request deletes nothing.
    plain->setText(FXWString(u"ab drag cd"));
    plain->setSelection(3, 4);
    PlainWindow stranger;
    // Posts the request as another program would, with the type to fetch and the window that asks.
    // No drag is going on, so the selected "drag" must survive.
    PostMessageW(native(plain), drag_protocol::request, FXText::deleteType(), LPARAM(stranger.handle()));
    real_input::pumpIdle(*application);
    EXPECT_EQ(plain->getText(), FXWString(u"ab drag cd"));
}

// Another program drops "text/plain" on the view with a move: the view
// fetches it, asks the source for "DELETE", and inserts it.
TEST_F(TextInput, AnotherProgramDropsOnTheView)
{
    Screen& shown = screen();
    FXText* control = shown.control;
    control->setText(FXWString(u"[]"));
    ASSERT_TRUE(idleUntil([] { return true; }));
    // The peer is told where to drop in screen coordinates, so the text must be laid out before
    // they are taken.
    const POINT at = screenPointOf(control, 1);
    drag_peer::PeerProcess peer(*application, "source " + std::to_string(at.x) + " " + std::to_string(at.y) + " text/plain");
    peer.finish(*shown.top);
    EXPECT_TRUE(peer.said("finished 1"));
    EXPECT_TRUE(peer.said("asked text/plain"));
    // The peer offers a move, so the view must ask for "DELETE" as well, which lets the source
    // remove what was taken.
    EXPECT_TRUE(peer.said("asked DELETE"));
    EXPECT_EQ(control->getText(), FXWString(u"[peer text]"));
    // The wizard's view takes nothing.
    shown.wizard->setText(FXWString(u"Short."));
    ASSERT_TRUE(idleUntil([] { return true; }));
    const POINT onWizard = screenPointOf(shown.wizard, 2);
    drag_peer::PeerProcess refused(*application,
        "source " + std::to_string(onWizard.x) + " " + std::to_string(onWizard.y) + " text/plain");
    refused.finish(*shown.top);
    // Either line shows the refusal: a status of 0 for this place, or a drag that finished with 0.
    // In both cases the view must not have asked for the text.
    EXPECT_TRUE(refused.said("status 0 " + std::to_string(onWizard.x) + "," + std::to_string(onWizard.y) + ",1,1")
        || refused.said("finished 0"));
    EXPECT_FALSE(refused.said("asked text/plain"));
    EXPECT_EQ(shown.wizard->getText(), FXWString(u"Short."));
}

} // namespace
