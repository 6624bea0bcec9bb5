// The text field, the arrow button and the spinner: their message tables on
// created windows that are never shown, with a recording target and counted
// beeps (the Records and *Messages cases, which share the screen's clipboard
// with other programs), and real input, the real loop's timers and pixels on
// one shown window (the *Input, *Loop and *Pixels cases, run alone).
#include "foundation/FXClassRecord.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/edit_strokes.h"
#include "tests/support/plain_window.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "tests/support/window_pixels.h"
#include "widgets/FXArrowButton.h"
#include "widgets/FXSpinner.h"
#include "widgets/FXTextField.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXFont.h"
#include "windowing/FXTopWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/layout_hints.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Colours told apart on the screen.
constexpr FXColor back = fxrgb(255, 255, 255);
// Read in two ways by the pixel cases: as the ink of text, carets and enabled triangles, and by
// countIn, which matches exactly this value. Blended edge pixels of a glyph are not counted, so
// the text checks ask for more than zero rather than for a number.
constexpr FXColor fore = fxrgb(0, 0, 0);
constexpr FXColor shadow = fxrgb(128, 128, 128);
// Near white but not white. Pixels::is compares exactly, so 250 against 255 still tells hilite
// from back although the eye hardly can. A pressed arrow's face is checked against this colour.
constexpr FXColor hilite = fxrgb(250, 250, 250);
// The face of the four plain arrows while they are up. It differs from shadow, which fills the
// triangle of a disabled arrow; with equal greys the disabled triangle could not be told from the
// face around it.
constexpr FXColor arrow_back = fxrgb(192, 192, 192);

// Codes for keyEvent, for keys that have no character. Printable keys are passed as the character
// itself, such as 'a' or '5', with Shift and Control given apart in the state.
constexpr uint32_t key_left = 0x80FF51;
constexpr uint32_t key_home = 0x80FF50;
constexpr uint32_t key_end = 0x80FF57;
constexpr uint32_t key_backspace = 0x80FF08;
constexpr uint32_t key_delete = 0x80FFFF;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_tab = 0x80FF09;
constexpr uint32_t key_up = 0x80FF52;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_insert = 0x80FF63;

// Placed where the constructor's geometry says.
constexpr uint32_t placed = HINT_X_FIXED | HINT_Y_FIXED | HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT;

// Null while the program's statics are set up. The windows built on it are therefore
// function-local statics or locals of a case, made at first use and not at namespace scope.
FXApp* application = nullptr;

// Short repeat timings, so that held arrows and drags run their course in
// well under a second, and a caret that does not blink while a test looks.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"text_field_test",
        { { "scrolldelay", "30" }, { "scrollspeed", "5" }, { "blinkspeed", "600000" } }, [](FXApp& app) {
            // The pixel cases compare against these constants and not against the desktop's
            // colours, so they have to reach the application before the cases build their windows.
            app.setBackColor(back);
            app.setForeColor(fore);
            app.setShadowColor(shadow);
            app.setHiliteColor(hilite);
        }));

using real_input::native;

// The id stays 0 for messages told apart by type alone, such as key presses and button events.
// Commands, updates and timers need both halves, as in selector(MSG_TIMEOUT, CMD_BLINK).
FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

// The type is held twice when a message is sent: in the event and in the selector given to
// handleMessage. A release therefore needs MSG_KEYRELEASE here as well as in the selector; the
// default covers presses only.
FXEventRecord keyEvent(uint32_t code, uint32_t state = 0, uint32_t type = MSG_KEYPRESS)
{
    FXEventRecord event;
    event.type = type;
    event.code = code;
    event.state = state;
    return event;
}

// One click in the count keeps each synthetic press a plain one; the double click is tested with
// real input instead. The default y of 5 lies inside the 24 pixel height of the fields from
// makeField.
FXEventRecord pointerEvent(uint32_t type, int32_t x, int32_t y = 5)
{
    FXEventRecord event;
    event.type = type;
    event.windowX = x;
    event.windowY = y;
    event.clickCount = 1;
    return event;
}

// Copies by length and not up to a terminator, so a stray null inside the text would show up as a
// difference instead of cutting the comparison short.
std::u16string textOf(const FXWString& text)
{
    return std::u16string(text.getBuffer(), size_t(text.length()));
}

// Lays the text out as the clipboard cases expect it: two bytes a unit, low byte first, then a
// two-byte terminator. For u"9" the result is 39 00 00 00 in hex. A caller looking for the text
// inside a longer block has to leave the last two bytes off.
std::vector<uint8_t> bytesOf(const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(uint8_t(unit));
        bytes.push_back(uint8_t(unit >> 8));
    }
    bytes.insert(bytes.end(), { 0, 0 });
    return bytes;
}

// The data words of the messages of one type, read as values.
std::vector<int32_t> valuesOf(const RecordingTarget& target, uint32_t type)
{
    // The number is the pointer's own value and not something it points to. Going through intptr_t
    // and then down to 32 bits brings negative values back whole. Use it only for senders that
    // pack numbers, as the arrow and the spinner do.
    std::vector<int32_t> values;
    for (const recorded_message& message : target.ofType(type))
        values.push_back(int32_t(reinterpret_cast<intptr_t>(message.data)));
    return values;
}

// The texts that came with the messages of one type.
std::vector<std::u16string> textsOf(const RecordingTarget& target, uint32_t type)
{
    // The counterpart of valuesOf for the text field, whose MSG_CHANGED and MSG_COMMAND carry a
    // null-terminated text. A message with null data or a packed number must not come through
    // here, since the string constructor reads through the pointer.
    std::vector<std::u16string> texts;
    for (const recorded_message& message : target.ofType(type))
        texts.emplace_back(static_cast<const char16_t*>(message.data));
    return texts;
}

// One shell for every case that needs created windows but no screen.
FXComposite& unshownShell()
{
    // Built at the first call, inside a case, and shared by the later ones. It is not deleted, so
    // no window destructor runs while the program's statics are being torn down. Cases own the
    // widgets they put in it and take them out again by destroying them.
    static FXComposite* made = [] {
        auto* window = new FXComposite(application, nullptr, 0, 0, 0, 400, 200);
        window->enable();
        window->create();
        return window;
    }();
    return *made;
}

// A created field of the unshown shell, laid out at its size.
std::unique_ptr<FXTextField> makeField(FXObject* target, uint32_t options, int32_t columns = 10,
    int32_t width = 120)
{
    // The last four arguments are the padding in the order left, right, top, bottom. With no
    // border option the text area of a 120 wide field thus runs from x = 2 to 118, which is where
    // the limits in the coord checks come from. The message id is 7.
    auto field = std::make_unique<FXTextField>(&unshownShell(), columns, target, 7, options, 0, 0, width, 24, 2, 2,
        1, 1);
    field->create();
    // No event loop runs between making the field and testing it, so the layout a shown window
    // would get later is done here by hand.
    field->layout();
    return field;
}

// The field's text and selection as a test sets them up.
void prepare(FXTextField& field, const char16_t* text, int32_t anchor, int32_t cursor)
{
    // The text goes in first, because the two positions are meant for the new text and not for
    // whatever the field held before. The anchor may lie after the cursor: u"abcd" with anchor 3
    // and cursor 1 selects "bc" with the cursor at its left end.
    field.setText(text);
    field.setAnchorPos(anchor);
    field.setCursorPos(cursor);
    // Equal positions stand for a bare cursor. Skipping the call leaves the field without a
    // selection, which the cases with anchor and cursor alike start from.
    if (anchor != cursor)
        field.extendSelection(cursor);
}

using Records = CapturedReports;
using TextFieldMessages = CapturedReports;
using ArrowMessages = CapturedReports;
using SpinnerMessages = CapturedReports;

} // namespace

// ---- Records -----------------------------------------------------------------

TEST_F(Records, EachClassIsMadeByNameAndDeletesUnloaded)
{
    // The row counts are the exact sizes of the classes' message tables. Adding or removing a
    // handler in one of these classes means changing its number here too.
    const struct {
        const char16_t* name;
        uint32_t rows;
    } classes[] = { { u"FXTextField", 49 }, { u"FXArrowButton", 13 }, { u"FXSpinner", 13 } };
    for (const auto& [name, rows] : classes) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->rowCount, rows);
        // The object is neither loaded nor created before the pointer deletes it at the end of the
        // pass. That deletion is part of the test: the destructor has to cope with the state the
        // factory leaves.
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->classRecord(), record);
    }
    EXPECT_TRUE(reports.empty());
}

namespace {

// Saves the widget as the stream's first object and loads it back into one
// the stream makes by its class name.
template<class W>
W* reloaded(W* widget)
{
    // The application is the container of both streams, so a reference to it is resolved instead
    // of being written out as an object. A window's part also holds references to its parent and
    // siblings, so the widget is not saved in isolation.
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(widget); }, application);
    FXMemoryStream in(application);
    // EXPECT and not ASSERT, since the fatal form returns without a value and this function has
    // one to give. The caller checks the result for null before using it.
    EXPECT_TRUE(in.open(bytes.data(), bytes.size()));
    // Null on entry, so what comes back can only be an object the stream made. The checks in the
    // caller then compare two separate widgets and not one widget with itself.
    W* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(in.status(), STREAM_OK);
    return loaded;
}

} // namespace

TEST_F(Records, SavedWidgetsLoadIntoFactoryMadeOnes)
{
    // Not created: the stream needs no window.
    FXComposite parent(application, nullptr, 0, 0, 0, 300, 100);
    // The four paddings differ, so a pair swapped on the way through the stream would show: left
    // 1, right 2, top 3, bottom 4. The target is null, while the message id 9 is there to be read
    // back.
    auto* field = new FXTextField(&parent, 12, nullptr, 9, FIELD_INTEGER, 0, 0, 0, 0, 1, 2, 3, 4);
    field->setText(u"42");
    auto* password = new FXTextField(&parent, 5, nullptr, 10, FIELD_PASSWORD, 0, 0, 0, 0, 0, 0, 0, 0);
    password->setText(u"secret");
    auto* arrow = new FXArrowButton(&parent, nullptr, 11, ARROWBUTTON_LEFT, 0, 0, 0, 0, 1, 1, 1, 1);
    arrow->setArrowSize(13);
    auto* spinner = new FXSpinner(&parent, nullptr, 12, SPINNER_WRAP_AROUND, 0, 0, 0, 0);
    // Range before value, because a spinner clamps its value to the range in force. With the range
    // set afterwards, 17 would first be measured against the range the constructor left.
    spinner->setRange(-5, 50);
    spinner->setIncrement(3);
    spinner->setValue(17);

    FXTextField* loadedField = reloaded(field);
    ASSERT_NE(loadedField, nullptr);
    EXPECT_EQ(textOf(loadedField->text()), u"42");
    EXPECT_EQ(loadedField->columns(), 12);
    // Compared with the live source and not with FIELD_INTEGER, as a constructor may hold more
    // option bits than the caller passed. The colours below are treated in the same way.
    EXPECT_EQ(loadedField->options(), field->options());
    EXPECT_EQ(loadedField->messageId(), 9u);
    EXPECT_EQ(loadedField->textColor(), field->textColor());
    EXPECT_EQ(loadedField->selBackColor(), field->selBackColor());
    EXPECT_EQ(loadedField->selTextColor(), field->selTextColor());
    EXPECT_EQ(loadedField->padTop(), 3);
    EXPECT_EQ(loadedField->padRight(), 2);

    FXTextField* loadedPassword = reloaded(password);
    ASSERT_NE(loadedPassword, nullptr);
    // The other fields of the password field, such as its column count, do survive; only its text
    // is held back. The raw bytes are searched as well, since an empty text after loading would
    // not prove that nothing was written.
    EXPECT_TRUE(loadedPassword->text().isEmpty()) << "a password stays out of the stream";
    EXPECT_EQ(loadedPassword->columns(), 5);
    const std::vector<uint8_t> passwordBytes
        = saved_bytes([&](FXStream& out) { out.saveObject(password); }, application);
    // The search below stops two bytes short of the end and so looks for the letters without their
    // terminator. A stream that stores a length instead of a terminator would otherwise hide a
    // written password from the check.
    const std::vector<uint8_t> secret = bytesOf(u"secret");
    EXPECT_EQ(std::search(passwordBytes.begin(), passwordBytes.end(), secret.begin(), secret.end() - 2),
        passwordBytes.end());

    FXArrowButton* loadedArrow = reloaded(arrow);
    ASSERT_NE(loadedArrow, nullptr);
    EXPECT_EQ(loadedArrow->arrowSize(), 13);
    EXPECT_EQ(loadedArrow->arrowColor(), arrow->arrowColor());
    EXPECT_EQ(loadedArrow->options(), arrow->options());

    FXSpinner* loadedSpinner = reloaded(spinner);
    ASSERT_NE(loadedSpinner, nullptr);
    EXPECT_EQ(loadedSpinner->low(), -5);
    EXPECT_EQ(loadedSpinner->high(), 50);
    EXPECT_EQ(loadedSpinner->getIncrement(), 3);
    EXPECT_EQ(loadedSpinner->value(), 17);
    ASSERT_NE(loadedSpinner->textField(), nullptr);
    EXPECT_EQ(textOf(loadedSpinner->textField()->text()), u"17");
    // The child has to report to the loaded spinner and not to the one that was saved. Together
    // with the message ids below this shows that the loaded copy's field and arrows are wired to
    // their own parent.
    EXPECT_EQ(loadedSpinner->textField()->target(), loadedSpinner);
    EXPECT_EQ(loadedSpinner->textField()->messageId(), uint32_t(FXSpinner::CMD_SPINNER_ENTRY));
    EXPECT_EQ(loadedSpinner->upButton()->messageId(), uint32_t(FXSpinner::CMD_SPINNER_INCREMENT));
    EXPECT_EQ(loadedSpinner->downButton()->messageId(), uint32_t(FXSpinner::CMD_SPINNER_DECREMENT));
    EXPECT_EQ(loadedSpinner->upButton()->target(), loadedSpinner);
    EXPECT_TRUE(reports.empty());
}

// ---- The text field's messages ---------------------------------------------------

TEST_F(TextFieldMessages, EditingKeysChangeTextCursorAndSelection)
{
    // A window other than the field owns the clipboard for the paste cases, so the field has to
    // fetch data it did not put there itself.
    PlainWindow other;
    // A row gives the state before one key press and everything expected after it. Take the
    // accepted paste: u"12345" with anchor 1 and cursor 3 has "23" selected; the pasted "9" passes
    // the integer filter and gives "1" + "9" + "45", with cursor and anchor both at 2. The refused
    // "ab" leaves text, cursor, anchor and selection as they were and beeps once.
    const struct editing_case {
        const char* what;
        uint32_t options;
        // With FIELD_LIMITED the column count is also the greatest length of the text. At 5, a
        // sixth unit is refused, and "123" plus a pasted "456" would make 6, so nothing is
        // inserted, not even the two units that would fit.
        int32_t columns;
        const char16_t* text;
        // The selection lies between the two, in either order. Shift with a cursor key moves the
        // cursor and leaves the anchor: from 3, Shift+Left ends with cursor 2 and anchor 3.
        int32_t anchor, cursor;
        const char16_t* clipboard;   // placed by another window first, or none
        // For a printable key the code is the character; the state tells typing from a command, so
        // 'x' alone is inserted while 'x' with Control cuts.
        uint32_t code, state;
        const char16_t* endText;
        int32_t endCursor, endAnchor;
        // The number of MSG_CHANGED messages. Replacing a selection counts as one edit: the target
        // is told of the final text once and does not see the text with the selection merely
        // removed. Refused edits and cursor moves send none.
        int changes;
        int beeps;
        bool selected;
    } cases[] = {
        { "Shift+Left at 3 selects 2 to 3", 0, 10, u"abcdef", 3, 3, nullptr, key_left, STATE_SHIFT, u"abcdef", 2, 3,
            0, 0, true },
        { "Left without Shift drops the selection", 0, 10, u"abcdef", 1, 4, nullptr, key_left, 0, u"abcdef", 3, 3, 0,
            0, false },
        { "Shift+Home extends to the start", 0, 10, u"abc", 2, 2, nullptr, key_home, STATE_SHIFT, u"abc", 0, 2, 0, 0,
            true },
        { "Control+a selects everything", 0, 10, u"abc", 1, 1, nullptr, 'a', STATE_CONTROL, u"abc", 3, 0, 0, 0,
            true },
        { "a typed character goes in at the cursor", 0, 10, u"ac", 1, 1, nullptr, 'b', 0, u"abc", 2, 2, 1, 0,
            false },
        { "overstrike replaces the unit at the cursor", FIELD_OVERSTRIKE, 10, u"abc", 1, 1, nullptr, 'x', 0, u"axc",
            2, 2, 1, 0, false },
        { "overstrike at the end appends", FIELD_OVERSTRIKE, 10, u"ab", 2, 2, nullptr, 'c', 0, u"abc", 3, 3, 1, 0,
            false },
        { "typing over a selection replaces it in one edit", 0, 10, u"hello", 0, 5, nullptr, 'x', 0, u"x", 1, 1, 1,
            0, false },
        { "a sixth unit in a field limited to 5 beeps", FIELD_LIMITED, 5, u"12345", 5, 5, nullptr, '6', 0, u"12345",
            5, 5, 0, 1, false },
        { "a paste past the limit inserts nothing", FIELD_LIMITED, 5, u"123", 3, 3, u"456", 'v', STATE_CONTROL,
            u"123", 3, 3, 0, 1, false },
        { "a refused paste over a selection keeps it", FIELD_INTEGER, 10, u"12345", 1, 3, u"ab", 'v',
            STATE_CONTROL, u"12345", 3, 1, 0, 1, true },
        { "an accepted paste replaces the selection", FIELD_INTEGER, 10, u"12345", 1, 3, u"9", 'v', STATE_CONTROL,
            u"1945", 2, 2, 1, 0, false },
        { "the integer filter refuses a letter", FIELD_INTEGER, 10, u"12", 2, 2, nullptr, 'a', 0, u"12", 2, 2, 0, 1,
            false },
        { "Backspace removes the unit before the cursor", 0, 10, u"abc", 2, 2, nullptr, key_backspace, 0, u"ac", 1,
            1, 1, 0, false },
        { "Backspace at the start beeps", 0, 10, u"ab", 0, 0, nullptr, key_backspace, 0, u"ab", 0, 0, 0, 1, false },
        { "Delete at the end beeps", 0, 10, u"ab", 2, 2, nullptr, key_delete, 0, u"ab", 2, 2, 0, 1, false },
        { "Delete removes the selection", 0, 10, u"abcd", 1, 3, nullptr, key_delete, 0, u"ad", 1, 1, 1, 0, false },
        { "Control+x cuts the selection", 0, 10, u"abcd", 3, 1, nullptr, 'x', STATE_CONTROL, u"ad", 1, 1, 1, 0,
            false },
        { "a read-only field beeps at typing", FIELD_READ_ONLY, 10, u"ab", 1, 1, nullptr, 'x', 0, u"ab", 1, 1, 0, 1,
            false },
        { "Shift+Insert pastes at the cursor", 0, 10, u"ab", 1, 1, u"xy", key_insert, STATE_SHIFT, u"axyb", 3, 3, 1,
            0, false },
        { "Shift+Insert in a read-only field beeps", FIELD_READ_ONLY, 10, u"ab", 1, 1, u"xy", key_insert,
            STATE_SHIFT, u"ab", 1, 1, 0, 1, false },
        { "Insert changes no text", 0, 10, u"ab", 1, 1, nullptr, key_insert, 0, u"ab", 1, 1, 0, 0, false },
    };
    for (const editing_case& test : cases) {
        SCOPED_TRACE(test.what);
        // Answers 0, meaning not handled, so the field goes on with its own work. It is declared
        // before the field and so destroyed after it, which keeps the field's target pointer valid
        // to the end.
        RecordingTarget target(0, false);
        auto field = makeField(&target, test.options, test.columns);
        prepare(*field, test.text, test.anchor, test.cursor);
        if (test.clipboard)
            placeOnClipboard(other.handle(), textTransferType, bytesOf(test.clipboard));
        // Anything the preparation sent is dropped, so the counts below belong to the key alone.
        // The beep counter keeps running through the table and is compared by difference instead.
        target.messages.clear();
        const int before = beeps;

        FXEventRecord key = keyEvent(test.code, test.state);
        // The answer is 1 even in the rows that only beep: an enabled field takes the key though
        // it refuses the edit, and the key does not travel on to the parent.
        EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 1);
        EXPECT_EQ(textOf(field->text()), test.endText);
        EXPECT_EQ(field->cursorPos(), test.endCursor);
        EXPECT_EQ(field->anchorPos(), test.endAnchor);
        EXPECT_EQ(textsOf(target, MSG_CHANGED).size(), size_t(test.changes));
        // Guards the call of back(), which is undefined on the empty list of a row without
        // changes.
        if (test.changes) {
            EXPECT_EQ(textsOf(target, MSG_CHANGED).back(), test.endText);
        }
        // Editing reports through MSG_CHANGED alone. MSG_COMMAND waits until the user finishes
        // with Enter or leaves the field, which another case covers.
        EXPECT_TRUE(target.ofType(MSG_COMMAND).empty());
        EXPECT_EQ(beeps - before, test.beeps);
        EXPECT_EQ(field->hasSelectedText(), test.selected);
    }
    EXPECT_TRUE(reports.empty());
}

// A disabled field answers no key and no button and changes nothing; enabled
// again it edits, and Insert switches overstrike on and off.
TEST_F(TextFieldMessages, ADisabledFieldRefusesKeysAndButtons)
{
    RecordingTarget target(0, false);
    auto field = makeField(&target, 0);
    prepare(*field, u"abc", 1, 1);
    field->disable();
    target.messages.clear();
    const struct {
        const char* what;
        FXEventRecord event;
    } refused[] = {
        { "a typed character", keyEvent('x') },
        { "Backspace", keyEvent(key_backspace) },
        { "Shift+Insert", keyEvent(key_insert, STATE_SHIFT) },
        { "a key release", keyEvent('x', 0, MSG_KEYRELEASE) },
        { "a left press", pointerEvent(MSG_LEFTBUTTONPRESS, 40) },
        { "a left release", pointerEvent(MSG_LEFTBUTTONRELEASE, 40) },
        { "a middle press", pointerEvent(MSG_MIDDLEBUTTONPRESS, 40) },
        { "a middle release", pointerEvent(MSG_MIDDLEBUTTONRELEASE, 40) },
    };
    const int before = beeps;
    for (const auto& c : refused) {
        // A fresh copy for each message, as handleMessage takes a pointer it may write through and
        // the table is constant.
        FXEventRecord event = c.event;
        // Zero, and no beep further down: this is how disabled differs from read-only, where the
        // same typed key is taken and answered with a beep. A zero leaves the event free to go on
        // to others.
        EXPECT_EQ(field->handleMessage(nullptr, selector(event.type), &event), 0) << c.what;
        EXPECT_EQ(textOf(field->text()), u"abc") << c.what;
        EXPECT_EQ(field->cursorPos(), 1) << c.what;
        // A press that took the grab here would keep the pointer tied to a field that does not
        // react to it, so the buttons are checked for this and not only for the text.
        EXPECT_FALSE(field->holdsGrab()) << c.what;
    }
    EXPECT_TRUE(target.messages.empty());
    EXPECT_EQ(beeps, before);

    // The cursor is still at 1 from the preparation, so the letter lands between a and b. That the
    // text becomes u"axbc" also shows that none of the refused keys moved the cursor.
    field->enable();
    FXEventRecord typed = keyEvent('x');
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_KEYPRESS), &typed), 1);
    EXPECT_EQ(textOf(field->text()), u"axbc");
    FXEventRecord insert = keyEvent(key_insert);
    field->handleMessage(nullptr, selector(MSG_KEYPRESS), &insert);
    EXPECT_TRUE(field->options() & FIELD_OVERSTRIKE);
    field->handleMessage(nullptr, selector(MSG_KEYPRESS), &insert);
    EXPECT_FALSE(field->options() & FIELD_OVERSTRIKE);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextFieldMessages, LeavingAfterAnEditCommandsOnceUnlessEnterOnly)
{
    // The count of commands over one pass: the plain field has 1 after the first loss of focus,
    // still 1 after the second, and 2 after Enter. The enter-only field has 0, 0 and 1.
    for (const uint32_t options : { 0u, FIELD_ENTER_ONLY }) {
        SCOPED_TRACE(options ? "enter only" : "plain");
        RecordingTarget target(0, false);
        auto field = makeField(&target, options);
        field->setFocus();
        // The character travels as the value of the data pointer itself, not behind it. Sending
        // the command directly makes an edit without a key event.
        field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_TYPE_CHARACTER),
            reinterpret_cast<void*>(uintptr_t('a')));
        field->killFocus();
        const std::vector<std::u16string> once = options ? std::vector<std::u16string> {}
                                                         : std::vector<std::u16string> { u"a" };
        EXPECT_EQ(textsOf(target, MSG_COMMAND), once);
        // A second round of gaining and losing focus with nothing typed. Without it, a field that
        // commands at every loss of focus would pass the check above as well.
        field->setFocus();
        field->killFocus();
        EXPECT_EQ(textsOf(target, MSG_COMMAND), once) << "no edit since";

        FXEventRecord enter = keyEvent(key_return);
        field->handleMessage(nullptr, selector(MSG_KEYPRESS), &enter);
        EXPECT_EQ(textsOf(target, MSG_COMMAND).size(), once.size() + 1) << "Enter always commands";
        EXPECT_TRUE(field->flags() & FXWindow::FLAG_UPDATE);
    }
}

TEST_F(TextFieldMessages, ValueCommandsWriteAndReadTheText)
{
    RecordingTarget target(0, false);
    auto field = makeField(&target, 0);
    int32_t number = 1234;
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &number), 1);
    EXPECT_EQ(textOf(field->text()), u"1234") << "no grouping";
    // The leading space is skipped and reading stops at the first character that is not part of
    // the number, so -77 comes out and the word after it does no harm.
    field->setText(u" -77 apples");
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTVALUE), &number), 1);
    EXPECT_EQ(number, -77);
    double real = 0.5;
    field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETREALVALUE), &real);
    EXPECT_EQ(textOf(field->text()), u"5.000000E-01");
    // Cleared first, since the variable already holds the expected 0.5 and a command that wrote
    // nothing would otherwise pass.
    real = 0;
    field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETREALVALUE), &real);
    EXPECT_DOUBLE_EQ(real, 0.5);
    FXWString string(u"set");
    field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETSTRINGVALUE), &string);
    FXWString got;
    field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETSTRINGVALUE), &got);
    EXPECT_EQ(textOf(got), u"set");
    field->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETVALUE), const_cast<char16_t*>(u"wide"));
    EXPECT_EQ(textOf(field->text()), u"wide");

    // These commands take their value or their destination through the data pointer. With null
    // they answer 0 and leave the text alone, the setters included: CMD_SETVALUE with null is not
    // a request for an empty text.
    for (uint32_t id : { CMD_SETVALUE, CMD_SETINTVALUE, CMD_SETREALVALUE, CMD_SETSTRINGVALUE, CMD_GETINTVALUE,
             CMD_GETREALVALUE, CMD_GETSTRINGVALUE }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_COMMAND, id), nullptr), 0);
        EXPECT_EQ(textOf(field->text()), u"wide");
    }
    // A target that sets the text from its own handler therefore gets no message back for it,
    // which would otherwise start a loop between the two.
    EXPECT_TRUE(target.ofType(MSG_CHANGED).empty()) << "setting the text tells the target nothing";
    EXPECT_TRUE(target.ofType(MSG_COMMAND).empty());

    // The same text again changes nothing, the selection included.
    field->selectAll();
    field->setText(u"wide");
    EXPECT_TRUE(field->hasSelectedText());
    EXPECT_TRUE(target.ofType(MSG_CHANGED).empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextFieldMessages, IndexFindsThePositionOfEveryCoord)
{
    const char16_t* text = u"The quick brown fox jumps over the lazy dog";
    const int32_t length = int32_t(std::char_traits<char16_t>::length(text));
    // Right justification moves the text's origin, and a password replaces the width of each unit
    // by that of an asterisk. Both enter coord and index, so the two are checked alone and
    // together.
    for (uint32_t options : { 0u, LABEL_JUSTIFY_RIGHT, FIELD_PASSWORD, LABEL_JUSTIFY_RIGHT | FIELD_PASSWORD }) {
        auto field = makeField(nullptr, options, 10, 80);
        field->setText(text);
        // Makes sure that the case tests what it is meant to: a font narrow enough to fit the text
        // into 80 pixels would leave nothing to scroll, and the loop below would pass without
        // having tried it.
        ASSERT_GT(field->coord(length) - field->coord(0), 80 - 6) << "wider than the field";
        for (int32_t end : { 0, length, length / 2 }) {
            SCOPED_TRACE(testing::Message() << "options " << std::hex << options << std::dec << ", at " << end);
            // Scrolls to the start, the end and the middle of the text. The position asked for
            // must then lie between x = 2 and 78, the edges left by the padding of 2 on each side.
            field->makePositionVisible(end);
            EXPECT_GE(field->coord(end), 2);
            EXPECT_LE(field->coord(end), 80 - 2);
            for (int32_t p = 0; p <= length; ++p)
                ASSERT_EQ(field->index(field->coord(p)), p);
        }
    }
    auto password = makeField(nullptr, FIELD_PASSWORD);
    password->setText(u"abcd");
    // The four letters have different widths in a proportional font, but positions in a password
    // field may not show that: position 3 lies exactly three asterisk widths from position 0.
    const int32_t star = application->normalFont()->getTextWidth(u"*", 1);
    for (int32_t p = 0; p <= 4; ++p)
        EXPECT_EQ(password->coord(p) - password->coord(0), p * star);
}

TEST_F(TextFieldMessages, APasswordHandsOutAsterisks)
{
    PlainWindow reader;
    auto field = makeField(nullptr, FIELD_PASSWORD);
    field->setText(u"abc");
    field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_SELECT_ALL), nullptr);
    field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_COPY), nullptr);
    EXPECT_EQ(clipboardBlock(reader.handle(), textTransferType), bytesOf(u"***"));
    // The second way out of the field: selected text can be asked for without any copy command.
    // Another field asks for it here and must get asterisks too, as the clipboard did.
    auto asker = makeField(nullptr, 0);
    FXWString selected;
    ASSERT_TRUE(asker->getDNDDataString(selectionOrigin, textTransferType, selected));
    EXPECT_EQ(textOf(selected), u"***");
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextFieldMessages, TheMiddleButtonPastesTheSelectionAtThePointer)
{
    auto owner = makeField(nullptr, 0);
    // Anchor 0 and cursor 4 select "pick", and extending the selection is what offers it to other
    // fields. No clipboard command is involved.
    prepare(*owner, u"picked", 0, 4);
    RecordingTarget target(0, false);
    auto field = makeField(&target, 0);
    field->setText(u"ab");
    // Aimed at the boundary between a and b. The press only places the cursor at 1; the release
    // pastes, giving "a" + "pick" + "b" with the cursor at 1 + 4 = 5, in one change.
    FXEventRecord press = pointerEvent(MSG_MIDDLEBUTTONPRESS, field->coord(1));
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_MIDDLEBUTTONPRESS), &press), 1);
    EXPECT_EQ(field->cursorPos(), 1);
    press.type = MSG_MIDDLEBUTTONRELEASE;
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_MIDDLEBUTTONRELEASE), &press), 1);
    EXPECT_EQ(textOf(field->text()), u"apickb");
    EXPECT_EQ(field->cursorPos(), 5);
    EXPECT_EQ(textsOf(target, MSG_CHANGED), std::vector<std::u16string> { u"apickb" });
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextFieldMessages, ATargetsVetoAndTheToggles)
{
    // Refuses every proposed text, takes nothing else.
    class Veto : public FXObject {
    public:
        // Before an edit the field shows the proposed text to its target with MSG_VERIFY, and a
        // nonzero answer turns it down. The refusal looks like one of a built-in filter: text
        // unchanged, one beep. The parameter hides the helper function of the same name inside
        // this method.
        int handleMessage(FXObject*, FXSelector selector, void*) override
        {
            return fxselectortype(selector) == MSG_VERIFY;
        }
    } veto;
    auto field = makeField(&veto, 0);
    field->setText(u"kept");
    const int before = beeps;
    FXEventRecord key = keyEvent('x');
    field->handleMessage(nullptr, selector(MSG_KEYPRESS), &key);
    EXPECT_EQ(textOf(field->text()), u"kept");
    EXPECT_EQ(beeps - before, 1);

    RecordingTarget asker(0, false);
    // Plays the part of a menu item or button tied to the toggle. It asks with MSG_UPDATE, and the
    // field answers by sending commands back to the sender: first the check mark for the present
    // state, then show and enable.
    const auto answers = [&](uint32_t id) {
        asker.messages.clear();
        field->handleMessage(&asker, selector(MSG_UPDATE, id), nullptr);
        std::vector<uint32_t> ids;
        for (const recorded_message& message : asker.messages)
            ids.push_back(message.id());
        return ids;
    };
    const uint32_t editable = FXTextField::CMD_TEXTFIELD_TOGGLE_EDITABLE;
    const uint32_t overstrike = FXTextField::CMD_TEXTFIELD_TOGGLE_OVERSTRIKE;
    EXPECT_EQ(answers(editable), (std::vector<uint32_t> { CMD_CHECK, CMD_SHOW, CMD_ENABLE }));
    EXPECT_EQ(answers(overstrike), (std::vector<uint32_t> { CMD_UNCHECK, CMD_SHOW, CMD_ENABLE }));
    // Each toggle flips one option on its own. Overstrike can still be switched after the field
    // has become read-only, and both answers then turn round.
    field->handleMessage(nullptr, selector(MSG_COMMAND, editable), nullptr);
    field->handleMessage(nullptr, selector(MSG_COMMAND, overstrike), nullptr);
    EXPECT_FALSE(field->isEditable());
    EXPECT_TRUE(field->options() & FIELD_OVERSTRIKE);
    EXPECT_EQ(answers(editable), (std::vector<uint32_t> { CMD_UNCHECK, CMD_SHOW, CMD_ENABLE }));
    EXPECT_EQ(answers(overstrike), (std::vector<uint32_t> { CMD_CHECK, CMD_SHOW, CMD_ENABLE }));
}

TEST_F(TextFieldMessages, FocusKeysAndBlinksAreLeftToOthers)
{
    auto field = makeField(nullptr, 0);
    field->setText(u"abc");
    // Tab, Up and Down have to come back unhandled, on press and on release, or the parent could
    // not move the focus with them; the spinner uses Up and Down for its steps.
    for (uint32_t code : { key_tab, key_up, key_down }) {
        SCOPED_TRACE(code);
        FXEventRecord press = keyEvent(code);
        FXEventRecord release = keyEvent(code, 0, MSG_KEYRELEASE);
        EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_KEYPRESS), &press), 0);
        EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_KEYRELEASE), &release), 0);
    }
    // A handled message would normally be followed by an update of the user interface. The field
    // answers 0, so a blinking caret does not cause that work at each blink.
    EXPECT_EQ(field->handleMessage(application, selector(MSG_TIMEOUT, CMD_BLINK), nullptr), 0)
        << "a blink asks for no update walk";
    // A focus that came by key selects everything; one by the pointer not.
    FXEventRecord tab = keyEvent(key_tab);
    // The event that moved the focus comes along as data. Here it is a key press, so the text is
    // selected; the null further down stands for a focus that no key caused.
    field->handleMessage(nullptr, selector(MSG_FOCUS_SELF), &tab);
    EXPECT_TRUE(field->hasSelectedText());
    // Removes the selection left by the first focus. Otherwise the check after the second could
    // not tell an old selection from a new one.
    field->killSelection();
    EXPECT_EQ(field->handleMessage(nullptr, selector(MSG_FOCUS_SELF), nullptr), 1);
    EXPECT_FALSE(field->hasSelectedText());
}

// ---- The arrow button's messages -------------------------------------------------

TEST_F(ArrowMessages, TheTriangleFillsTheContent)
{
    const struct {
        const char* what;
        uint32_t options;
        int32_t width, height;
        // The triangle's size along each axis. With base b the height is b / 2 rounded down: 9
        // gives 4 and 11 gives 5. An up or down arrow has its base along x, a left or right one
        // along y, which swaps the two numbers.
        int32_t extentX, extentY;
        // For 40 x 5 the base is limited to 2 * 5 - 1 = 9; centred, it starts at (40 - 9) / 2 = 15
        // and the apex is 4 further on, at 19. Right-justified in 21 it starts at 21 - 9 = 12,
        // which puts the apex at 16. The odd base gives the apex a pixel column of its own.
        FXPoint apex;
    } cases[] = {
        { "9 x 9 up: a base of 9, 4 high", ARROWBUTTON_UP, 9, 9, 9, 4, { 4, 1 } },
        { "40 x 5 up: the base shrinks to 9", ARROWBUTTON_UP, 40, 5, 9, 4, { 19, -1 } },
        { "10 x 9 down: an odd base of 11", ARROWBUTTON_DOWN, 10, 9, 11, 5, { 5, 7 } },
        { "9 x 9 left", ARROWBUTTON_LEFT, 9, 9, 4, 9, { 2, 4 } },
        { "5 x 40 right: the base shrinks to 9", ARROWBUTTON_RIGHT, 5, 40, 4, 9, { 4, 19 } },
        { "right-justified up", ARROWBUTTON_UP | LABEL_JUSTIFY_RIGHT, 21, 5, 9, 4, { 16, -1 } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Not created: the shape follows from size, options and padding alone. With no border and
        // no padding the whole area given is content.
        FXArrowButton arrow(&unshownShell(), nullptr, 0, test.options, 0, 0, test.width, test.height, 0, 0, 0, 0);
        const FXArrowShape shape = arrow.arrowShape();
        EXPECT_EQ(shape.width, test.extentX);
        EXPECT_EQ(shape.height, test.extentY);
        // The apex is the first point of an up arrow and the last of others.
        const FXPoint apex = shape.points[(test.options & ARROWBUTTON_UP) ? 0 : 2];
        EXPECT_EQ(apex.x, test.apex.x);
        EXPECT_EQ(apex.y, test.apex.y);
        arrow.setState(true);
        EXPECT_EQ(arrow.arrowShape().points[2].x, shape.points[2].x + 1) << "down moves it right and down";
        EXPECT_EQ(arrow.arrowShape().points[2].y, shape.points[2].y + 1);
    }
    FXArrowButton sized(&unshownShell(), nullptr, 0, BORDER_RAISED | ARROWBUTTON_UP, 0, 0, 0, 0, 2, 3, 4, 5);
    // Left and right padding, an arrow of 9, the size a new button starts with, and a border on
    // both sides. The four paddings differ, so taking top for left or bottom for right would give
    // another sum.
    EXPECT_EQ(sized.preferredWidth(), 2 + 3 + 9 + 2 * sized.borderWidth());
    EXPECT_EQ(sized.preferredHeight(), 4 + 5 + 9 + 2 * sized.borderWidth());
}

TEST_F(ArrowMessages, PressesRepeatsAndReleasesCommandAsTheyShould)
{
    // p press, r release, t the repeat timer, o out of the button, i back in,
    // s Space down, S Space up, h the hot key down, H up.
    const struct {
        const char* what;
        uint32_t options;
        // One letter a step, run in order on a fresh button. In "pttr" each t commands, and the
        // release adds nothing because the button has already repeated. In "pr" on the same kind
        // of button no repeat came, so the release sends the one command. In "potr" the button is
        // up when the timer comes and when the release does, so there is none.
        const char* steps;
        int commands;
    } cases[] = {
        { "a click commands once", ARROWBUTTON_REPEAT, "pr", 1 },
        { "a held button commands once a repeat and not at the release", ARROWBUTTON_REPEAT, "pttr", 2 },
        { "a release outside commands nothing", 0, "por", 0 },
        { "out and back in commands at the release", 0, "poir", 1 },
        { "repeats outside send nothing, and the release neither", ARROWBUTTON_REPEAT, "potr", 0 },
        { "Space presses and releases", 0, "sS", 1 },
        { "the hot key presses and releases", 0, "hH", 1 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RecordingTarget target(0, false);
        // The pointer steps use (7, 7), inside the 15 x 15 area. The button is destroyed before
        // its target, which is declared ahead of it.
        FXArrowButton arrow(&unshownShell(), &target, 5, test.options | ARROWBUTTON_UP, 0, 0, 15, 15, 0, 0, 0, 0);
        arrow.create();
        for (const char* step = test.steps; *step; ++step) {
            FXEventRecord event = pointerEvent(MSG_LEFTBUTTONPRESS, 7, 7);
            FXEventRecord space = keyEvent(' ');
            switch (*step) {
            case 'p':
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event), 1);
                EXPECT_TRUE(arrow.isDown());
                break;
            case 'r':
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &event), 1);
                EXPECT_FALSE(arrow.isDown());
                break;
            case 't':
                // The timer's message is sent by hand, as no loop runs here. The number of repeats
                // is thus exact and does not depend on how fast the machine is.
                arrow.handleMessage(application, selector(MSG_TIMEOUT, FXArrowButton::CMD_ARROWBUTTON_REPEAT),
                    nullptr);
                break;
            case 'o':
                arrow.handleMessage(nullptr, selector(MSG_LEAVE), &event);
                // The button comes up as soon as the pointer leaves, though the mouse button is
                // still held. Coming back in pushes it down again, and only then does the release
                // command.
                EXPECT_FALSE(arrow.isDown());
                break;
            case 'i':
                arrow.handleMessage(nullptr, selector(MSG_ENTER), &event);
                EXPECT_TRUE(arrow.isDown());
                break;
            case 's':
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_KEYPRESS), &space), 1);
                break;
            case 'S':
                // The event is rebuilt for each step as a press, so a release has to change its
                // type as well as the selector.
                space.type = MSG_KEYRELEASE;
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_KEYRELEASE), &space), 1);
                break;
            case 'h':
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_KEYPRESS, CMD_HOTKEY), &space), 1);
                EXPECT_TRUE(arrow.isDown());
                break;
            case 'H':
                EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_KEYRELEASE, CMD_HOTKEY), &space), 1);
                EXPECT_FALSE(arrow.isDown());
                break;
            }
        }
        // Parentheses and not braces: this is a list of so many ones, not a list of two numbers.
        // It checks the count and also that each command carries the value 1.
        EXPECT_EQ(valuesOf(target, MSG_COMMAND), std::vector<int32_t>(size_t(test.commands), 1));
        EXPECT_FALSE(arrow.flags() & FXArrowButton::FLAG_PRESSED);
    }
    // A target that answers 1 has handled the press, and the arrow leaves its own reaction out.
    // The grab is apart from that: it is taken on the press and given up on the release in this
    // case too, or the pointer would stay captured. The release answers 0 here, against 1 in the
    // table above.
    RecordingTarget taking(1, false);
    FXArrowButton taken(&unshownShell(), &taking, 5, ARROWBUTTON_UP, 0, 0, 15, 15, 0, 0, 0, 0);
    taken.create();
    FXEventRecord event = pointerEvent(MSG_LEFTBUTTONPRESS, 7, 7);
    EXPECT_EQ(taken.handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event), 1);
    EXPECT_TRUE(taken.holdsGrab()) << "a press the target takes grabs all the same";
    EXPECT_EQ(taken.handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &event), 0);
    EXPECT_FALSE(taken.holdsGrab()) << "and its release lets the pointer go";
    FXArrowButton arrow(&unshownShell(), nullptr, 5, ARROWBUTTON_UP, 0, 0, 15, 15, 0, 0, 0, 0);
    FXEventRecord other = keyEvent('a');
    EXPECT_EQ(arrow.handleMessage(nullptr, selector(MSG_KEYPRESS), &other), 0) << "other keys go on to the parent";
}

TEST_F(ArrowMessages, AnUnansweredUpdateHidesOrDisablesAsAsked)
{
    // The answer 0 says that nobody had a word on the button's state. This is the condition for
    // both options; each changes its own property and leaves the other alone, so a disabled button
    // stays visible and a hidden one stays enabled.
    RecordingTarget silent(0, false);
    FXArrowButton disabling(&unshownShell(), &silent, 5, ARROWBUTTON_AUTO_DISABLE, 0, 0, 15, 15, 0, 0, 0, 0);
    FXArrowButton hiding(&unshownShell(), &silent, 6, ARROWBUTTON_AUTO_HIDE, 0, 0, 15, 15, 0, 0, 0, 0);
    for (FXArrowButton* arrow : { &disabling, &hiding })
        EXPECT_EQ(arrow->handleMessage(nullptr, selector(MSG_UPDATE), nullptr), 1);
    EXPECT_FALSE(disabling.isEnabled());
    EXPECT_TRUE(disabling.isShown());
    EXPECT_FALSE(hiding.isShown());
    EXPECT_TRUE(hiding.isEnabled());
}

// ---- The spinner's messages -------------------------------------------------------

namespace {

std::unique_ptr<FXSpinner> makeSpinner(FXObject* target, uint32_t options, int32_t low, int32_t high,
    int32_t value)
{
    // A spinner of 80 x 22: the width is shared between field and arrows and the height of 22
    // halves evenly into the 11 of each arrow.
    auto spinner = std::make_unique<FXSpinner>(&unshownShell(), target, 3, options, 0, 0, 80, 22);
    spinner->create();
    // The order matters: the value is clamped to the range, so setting it first would measure it
    // against the spinner's initial range.
    spinner->setRange(low, high);
    spinner->setValue(value);
    return spinner;
}

} // namespace

TEST_F(SpinnerMessages, StepsWrapAndClampInsideTheRange)
{
    // u the Up key, d the Down key.
    const struct {
        const char* what;
        uint32_t options;
        // Wrapping counts round the high - low + 1 values of the range. In 0..9, 15 down from 0 is
        // -15, which is 5 counted modulo 10, and 15 up is 5 as well. Unwrapped, 2 - 4 = -2 stops
        // at 0. From INT_MIN to INT_MAX the count of values and the step past INT_MAX do not fit
        // 32 bits, so the stepping needs wider arithmetic.
        int32_t low, high, increment, start;
        const char* steps;
        int32_t value;
    } cases[] = {
        { "up from 9 wraps to 0", SPINNER_WRAP_AROUND, 0, 9, 1, 9, "u", 0 },
        { "down from 0 wraps to 9", SPINNER_WRAP_AROUND, 0, 9, 1, 0, "d", 9 },
        { "ten steps round 0..9 come back", SPINNER_WRAP_AROUND, 0, 9, 1, 3, "uuuuuuuuuu", 3 },
        { "Up at 9 unwrapped keeps 9", 0, 0, 9, 1, 9, "u", 9 },
        { "down at the low end unwrapped keeps it", 0, 0, 9, 4, 2, "d", 0 },
        { "the full range's top stays there", 0, INT_MIN, INT_MAX, 1, INT_MAX, "u", INT_MAX },
        { "the full range wraps from the top to the bottom", SPINNER_WRAP_AROUND, INT_MIN, INT_MAX, 1, INT_MAX, "u",
            INT_MIN },
        { "an increment of 15 down from 0 in 0..9 gives 5", SPINNER_WRAP_AROUND, 0, 9, 15, 0, "d", 5 },
        { "an increment of 15 up from 0 in 0..9 gives 5", SPINNER_WRAP_AROUND, 0, 9, 15, 0, "u", 5 },
        { "low = high steps nowhere", SPINNER_WRAP_AROUND, 4, 4, 1, 4, "ud", 4 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RecordingTarget target(0, false);
        auto spinner = makeSpinner(&target, test.options, test.low, test.high, test.start);
        spinner->setIncrement(test.increment);
        for (const char* step = test.steps; *step; ++step) {
            FXEventRecord key = keyEvent(*step == 'u' ? key_up : key_down);
            // The keys go to the spinner itself and are taken even when the value cannot move, as
            // at 9 without wrapping or with low equal to high.
            EXPECT_EQ(spinner->handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 1);
        }
        EXPECT_EQ(spinner->value(), test.value);
        // The text of the field has to follow each step, so that display and value do not part.
        // INT_MIN is compared in its full written form too.
        EXPECT_EQ(textOf(spinner->textField()->text()), textOf(FXWString::formatted(u"%d", test.value)));
        const std::vector<int32_t> commands = valuesOf(target, MSG_COMMAND);
        EXPECT_EQ(commands.size(), std::strlen(test.steps)) << "every step commands, a step in vain too";
        if (!commands.empty()) {
            EXPECT_EQ(commands.back(), test.value);
        }
    }
}

TEST_F(SpinnerMessages, TheArrowsAreEnabledWhileTheyCanStep)
{
    const struct {
        const char* what;
        uint32_t options;
        int32_t value;
        bool enabled;
        uint32_t up, down;
    } cases[] = {
        { "at the top", 0, 9, true, CMD_DISABLE, CMD_ENABLE },
        { "at the bottom", 0, 0, true, CMD_ENABLE, CMD_DISABLE },
        { "at the top, wrapping", SPINNER_WRAP_AROUND, 9, true, CMD_ENABLE, CMD_ENABLE },
        { "disabled", SPINNER_WRAP_AROUND, 5, false, CMD_DISABLE, CMD_DISABLE },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto spinner = makeSpinner(nullptr, test.options, 0, 9, test.value);
        // Disabling the spinner has to reach its field and its arrows, which the two checks below
        // look at; users see and click those parts rather than the spinner.
        if (!test.enabled)
            spinner->disable();
        EXPECT_EQ(spinner->textField()->isEnabled(), test.enabled);
        EXPECT_EQ(spinner->upButton()->isEnabled(), test.enabled);
        RecordingTarget asker(0, false);
        // The asker takes the arrow's place as the sender, so the answer can be recorded instead
        // of acted upon. Wrapping keeps both directions open at the ends of the range, while a
        // disabled spinner closes both whatever its value.
        spinner->handleMessage(&asker, selector(MSG_UPDATE, FXSpinner::CMD_SPINNER_INCREMENT), nullptr);
        spinner->handleMessage(&asker, selector(MSG_UPDATE, FXSpinner::CMD_SPINNER_DECREMENT), nullptr);
        // Fatal, since the two checks below index the list. The answers stand in the order of the
        // questions: up first, then down.
        ASSERT_EQ(asker.messages.size(), 2u);
        EXPECT_EQ(asker.messages[0].selector, selector(MSG_COMMAND, test.up));
        EXPECT_EQ(asker.messages[1].selector, selector(MSG_COMMAND, test.down));
    }
}

TEST_F(SpinnerMessages, TypingSetsTheValueAtOnceAndEnterShowsIt)
{
    RecordingTarget target(0, false);
    auto spinner = makeSpinner(&target, 0, 0, 9, 2);
    // End puts the cursor after the 2, so typing 5 makes 25 and not 52. It changes no text and
    // sends nothing, which leaves exactly one MSG_CHANGED for the two keys.
    for (uint32_t code : { key_end, uint32_t('5') }) {
        FXEventRecord key = keyEvent(code);
        EXPECT_EQ(spinner->handleMessage(nullptr, selector(MSG_KEYPRESS), &key), 1);
    }
    // The target hears the clamped value 9, not the 25 in the text. Rewriting the text at once
    // would disturb someone still typing, so text and value may differ until Enter brings the text
    // to 9 and sends the command.
    EXPECT_EQ(valuesOf(target, MSG_CHANGED), std::vector<int32_t> { 9 });
    EXPECT_EQ(spinner->value(), 9);
    EXPECT_EQ(textOf(spinner->textField()->text()), u"25") << "the text stays as typed";
    EXPECT_TRUE(target.ofType(MSG_COMMAND).empty());
    FXEventRecord enter = keyEvent(key_return);
    spinner->handleMessage(nullptr, selector(MSG_KEYPRESS), &enter);
    EXPECT_EQ(textOf(spinner->textField()->text()), u"9");
    EXPECT_EQ(valuesOf(target, MSG_COMMAND), std::vector<int32_t> { 9 });
    FXEventRecord letter = keyEvent('x');
    spinner->handleMessage(nullptr, selector(MSG_KEYPRESS), &letter);
    EXPECT_EQ(textOf(spinner->textField()->text()), u"9") << "the field takes integers only";
}

TEST_F(SpinnerMessages, ValueCommandsAndAnInvertedRange)
{
    auto spinner = makeSpinner(nullptr, 0, 0, 9, 4);
    // A low end above the high one is refused as a whole: one report, and both the range 0..9 and
    // the value 4 stay. The array is then reused for reading, so the 3 and 1 in it must be
    // overwritten for the checks to pass.
    int32_t range[2] = { 3, 1 };
    spinner->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTRANGE), range);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXSpinner::setRange: trying to set negative range.\n");
    spinner->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTRANGE), range);
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 9);
    EXPECT_EQ(spinner->value(), 4);

    int32_t value = 20;
    spinner->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &value);
    EXPECT_EQ(spinner->value(), 9) << "clamped";
    // CMD_SETVALUE has the number in the pointer itself, while CMD_SETINTVALUE above has it behind
    // the pointer. Both clamp: 20 becomes 9 and -3 becomes 0. This is also why CMD_SETVALUE is
    // missing from the null checks below, where a null would simply mean 0.
    spinner->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETVALUE), reinterpret_cast<void*>(intptr_t(-3)));
    spinner->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTVALUE), &value);
    EXPECT_EQ(value, 0);
    for (uint32_t id : { CMD_SETINTVALUE, CMD_GETINTVALUE, CMD_SETINTRANGE, CMD_GETINTRANGE })
        EXPECT_EQ(spinner->handleMessage(nullptr, selector(MSG_COMMAND, id), nullptr), 0) << id;

    // The layout: the field beside the two arrows, each half the height.
    spinner->layout();
    EXPECT_EQ(spinner->textField()->width(), 80 - FXSpinner::arrow_breadth);
    EXPECT_EQ(spinner->upButton()->x(), 80 - FXSpinner::arrow_breadth);
    EXPECT_EQ(spinner->upButton()->height(), 11);
    EXPECT_EQ(spinner->downButton()->y(), 11);
    EXPECT_EQ(spinner->preferredWidth(), spinner->textField()->preferredWidth() + FXSpinner::arrow_breadth);

    // Without the field the arrows take the full width of 80 when laid out, but the preferred
    // width is that of the arrows alone.
    auto arrowsOnly = makeSpinner(nullptr, SPINNER_ARROWS_ONLY, 0, 9, 4);
    arrowsOnly->layout();
    EXPECT_EQ(arrowsOnly->upButton()->width(), 80);
    EXPECT_EQ(arrowsOnly->downButton()->y(), 11);
    EXPECT_EQ(arrowsOnly->preferredWidth(), FXSpinner::arrow_breadth);
}

// ---- Real input, the real loop and pixels on one shown window -----------------

namespace {

// The shown window: two fields one above the other, a password field, four
// arrows, a repeating arrow and a spinner over 0..2, placed by hand.
struct shown_window {
    shown_window()
        : top(application, u"Fields", nullptr, nullptr, 0, 60, 60, 360, 200, 0, 0, 0, 0, 0, 0)
    {
        // The order of the constructor calls is also the order in which Tab goes through the
        // fields: from first it leads to second. Their ids differ while they share one target.
        first = new FXTextField(&top, 10, &target, 1, BORDER_SUNKEN | placed, 10, 10, 120, 24, 2, 2, 1, 1);
        second = new FXTextField(&top, 10, &target, 2, BORDER_SUNKEN | placed, 10, 40, 120, 24, 2, 2, 1, 1);
        password = new FXTextField(&top, 10, &target, 3, FIELD_PASSWORD | placed, 10, 70, 120, 24, 2, 2, 1, 1);
        const uint32_t directions[] = { ARROWBUTTON_UP, ARROWBUTTON_DOWN, ARROWBUTTON_LEFT, ARROWBUTTON_RIGHT };
        // Four arrows 19 wide at x = 150, 180, 210 and 240, in the order up, down, left, right.
        // They have no target, so nothing they do is recorded.
        for (int i = 0; i < 4; ++i)
            arrows[i] = new FXArrowButton(&top, nullptr, 0, directions[i] | placed, 150 + 30 * i, 10, 19, 19, 0, 0, 0,
                0);
        repeating = new FXArrowButton(&top, &target, 4, BORDER_RAISED | ARROWBUTTON_UP | ARROWBUTTON_REPEAT | placed,
            150, 40, 21, 21, 0, 0, 0, 0);
        for (FXArrowButton* arrow : arrows)
            arrow->setBackColor(arrow_back);
        spinner = new FXSpinner(&top, &target, 5, BORDER_SUNKEN | placed, 150, 70, 90, 24);
        // So short a range lets two clicks on the up arrow go from one end to the other, with the
        // value 1 between, where both arrows can step.
        spinner->setRange(0, 2);
        top.create();
        top.show();
    }

    // Being shown is not enough to begin: the children have to be visible to the system and no
    // layout may be pending, or real clicks could land where a widget is about to move away. The
    // spinner's arrow is asked about too, as it is a child of a child.
    bool settled() const
    {
        return IsWindowVisible(native(repeating)) && IsWindowVisible(native(password))
            && IsWindowVisible(native(spinner->upButton())) && !top.isLayoutPending();
    }

    // Shared by the fields, the repeating arrow and the spinner, so messages of different widgets
    // end up in one list. It is declared before the top window and therefore exists when the
    // constructor's body hands out its address.
    RecordingTarget target { 0, false };
    FXTopWindow top;
    FXTextField* first;
    FXTextField* second;
    FXTextField* password;
    FXArrowButton* arrows[4];
    FXArrowButton* repeating;
    FXSpinner* spinner;
};

shown_window& shownWindow()
{
    // One window for all the cases on the screen, made by the first that asks. What a case leaves
    // in it, such as text, scroll position or arrow states, is there for the next, so the cases
    // set up what they rely on.
    static shown_window* made = [] {
        auto* window = new shown_window;
        real_input::pumpUntil(*application, [&] { return window->settled(); }, 15000);
        real_input::pumpIdle(*application);
        return window;
    }();
    return *made;
}

// Runs the loop until the condition holds, and answers whether it did within the limit in
// milliseconds. Real input is queued by the system and takes effect only while the loop runs, so
// its results have to be waited for in this way.
bool pumpUntil(const std::function<bool()>& done, DWORD limit = 3000)
{
    return real_input::pumpUntil(*application, done, limit);
}

// The condition cannot come true, so the whole time goes by with the loop running. It is used to
// show that something does not happen, such as a further repeat.
void pumpFor(DWORD milliseconds)
{
    pumpUntil([] { return false; }, milliseconds);
}

// The window's pixels as they are on the screen, once its paints are done.
class Pixels {
public:
    explicit Pixels(const FXWindow* window)
        : m_window(native(window))
    {
        // Order matters: the waiting messages are worked off, then any paint still due is forced,
        // and only then is the window's drawing context taken. Pixels read earlier could show the
        // state before the last change.
        real_input::pumpIdle(*application);
        UpdateWindow(m_window);
        m_dc = GetDC(m_window);
    }
    ~Pixels() { ReleaseDC(m_window, m_dc); }
    // The colour's top byte is masked off, as the value GetPixel gives has none. For a point
    // outside the visible area GetPixel returns all bits set, which no masked colour can equal, so
    // such a point counts as a mismatch.
    bool is(int32_t x, int32_t y, FXColor colour) const { return GetPixel(m_dc, x, y) == (colour & 0xFFFFFF); }
    // The right and lower edges are not included, so neighbouring boxes share no pixel and an
    // empty or inverted box gives 0.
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

class FieldInput : public CapturedReports {
protected:
    // The messages of earlier cases are dropped because the target outlives them. Giving the
    // window the focus comes last; typed keys would otherwise go to whichever program has it.
    void SetUp() override
    {
        CapturedReports::SetUp();
        window().target.messages.clear();
        real_input::focus(*application, &window().top);
    }
    void TearDown() override
    {
        // A case that stops at a fatal check in the middle of a drag leaves the real mouse button
        // down. It is let go here whatever happened, and the loop runs once more so that the
        // release does not reach the next case.
        real_input::mouseButton(MOUSEEVENTF_LEFTUP);
        pumpIdle();
        CapturedReports::TearDown();
    }
    static shown_window& window() { return shownWindow(); }
    static void pumpIdle() { real_input::pumpIdle(*application); }
};

using TextFieldInput = FieldInput;
using TextFieldPixels = FieldInput;
using ArrowLoop = FieldInput;
using ArrowPixels = FieldInput;

} // namespace

TEST_F(TextFieldInput, ADoubleClickSelectsEverything)
{
    FXTextField* field = window().first;
    field->setText(u"double click");
    real_input::moveInto(field, 20, 12);
    // No waiting between the two clicks: they have to follow each other within the system's double
    // click time and at the same place to be taken as one double click.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return field->hasSelectedText(); }));
    EXPECT_EQ(field->anchorPos(), 0);
    EXPECT_EQ(field->cursorPos(), field->text().length());
    EXPECT_EQ(window().top.getFocus(), field);
}

TEST_F(TextFieldInput, ADragPastTheRightEdgeScrollsToTheEndAndStops)
{
    FXTextField* field = window().first;
    field->setText(u"a text a good deal wider than the field that shows it");
    // The field is shared and may still be scrolled from an earlier case. With the cursor home the
    // shift is 0; it turns negative as the text moves to the left.
    field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_CURSOR_HOME), nullptr);
    ASSERT_EQ(field->shift(), 0);
    const int32_t length = field->text().length();
    real_input::moveInto(field, 10, 12);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    // The press has to be handled before the pointer moves. Otherwise the anchor could be read too
    // early, or the press be taken for one that never began a drag.
    ASSERT_TRUE(pumpUntil([&] { return field->flags() & FXTextField::FLAG_PRESSED; }));
    const int32_t anchor = field->anchorPos();
    // Thirty pixels past the right edge of the 120 wide field. The pointer then rests there, so
    // the cursor can reach the end of the text only through the scroll timer.
    real_input::moveInto(field, 120 + 30, 12);
    EXPECT_TRUE(pumpUntil([&] { return field->cursorPos() == length; }));
    // At the end the timer is not renewed: the shift holds still.
    pumpFor(60);
    const int32_t shift = field->shift();
    EXPECT_EQ(field->coord(length), 120 - field->borderWidth() - field->padRight())
        << "the text's end at the area's right edge";
    pumpFor(60);
    EXPECT_EQ(field->shift(), shift);
    // Scrolling moves the cursor end of the selection and the view; the end fixed by the press
    // stays at its position in the text.
    EXPECT_EQ(field->anchorPos(), anchor);
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !(field->flags() & FXTextField::FLAG_PRESSED); }));
    EXPECT_TRUE(field->hasSelectedText());
}

TEST_F(TextFieldInput, AFieldDeletedMidScrollLeavesNoTimer)
{
    auto* field = new FXTextField(&window().top, 10, nullptr, 9, placed, 10, 100, 120, 24, 2, 2, 1, 1);
    field->create();
    field->show();
    // The window is already on the screen, so a child added now is placed by the running loop. The
    // wait below makes sure it is visible before the pointer goes there.
    field->requestLayout();
    application->scheduleRefresh();
    field->setText(u"a text a good deal wider than the field that shows it");
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(native(field)) != FALSE; }));
    pumpIdle();
    real_input::moveInto(field, 10, 12);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return field->flags() & FXTextField::FLAG_PRESSED; }));
    real_input::moveInto(field, 120 + 30, 12);
    // A negative shift proves that the scroll timer has fired at least once, so the field is
    // deleted while the button is down and scrolling is under way.
    ASSERT_TRUE(pumpUntil([&] { return field->shift() < 0; }));
    delete field;
    // The records its timers had go to others now: those must fire.
    RecordingTarget later;
    application->addTimeout(20, &later, 1);
    EXPECT_TRUE(pumpUntil([&] { return !later.messages.empty(); }));
    // Much longer than the scroll interval of 5 set for these tests, which gives a timer left
    // behind time to fire at the deleted field and bring the case down.
    pumpFor(50);
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
}

TEST_F(TextFieldInput, ACaptureTakenAwayEndsTheDragAndItsScroll)
{
    FXTextField* field = window().first;
    field->setText(u"a text a good deal wider than the field that shows it");
    field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_CURSOR_HOME), nullptr);
    real_input::moveInto(field, 10, 12);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return field->flags() & FXTextField::FLAG_PRESSED; }));
    real_input::moveInto(field, 120 + 30, 12);
    ASSERT_TRUE(pumpUntil([&] { return field->shift() < 0; }));
    // Windows tells a window when another one takes its capture. The field has to end the drag at
    // that notice, since the button's release will now go elsewhere.
    SetCapture(native(&window().top));
    EXPECT_TRUE(pumpUntil([&] { return !(field->flags() & FXTextField::FLAG_PRESSED); }));
    const int32_t shift = field->shift();
    // About a dozen scroll intervals of 5 milliseconds each, so a timer still running would have
    // moved the text by now.
    pumpFor(60);
    EXPECT_EQ(field->shift(), shift) << "no scrolling after the capture went";
    ReleaseCapture();
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
}

TEST_F(TextFieldInput, TypedKeysEditAndEnterCommands)
{
    FXTextField* field = window().first;
    field->setText(u"");
    field->setFocus();
    // The keys are given as virtual keys without Shift and arrive as small letters. A, B,
    // Backspace and C are four edits: "a", "ab", "a", "ac". Each sends MSG_CHANGED, while Enter
    // adds the one command and no change.
    real_input::chord({ 'A' });
    real_input::chord({ 'B' });
    real_input::chord({ VK_BACK });
    real_input::chord({ 'C' });
    real_input::chord({ VK_RETURN });
    EXPECT_TRUE(pumpUntil([&] { return !window().target.ofType(MSG_COMMAND).empty(); }));
    EXPECT_EQ(textOf(field->text()), u"ac");
    EXPECT_EQ(textsOf(window().target, MSG_COMMAND), std::vector<std::u16string> { u"ac" });
    EXPECT_EQ(textsOf(window().target, MSG_CHANGED).size(), 4u);
}

TEST_F(TextFieldInput, TabAndUpLeaveTheField)
{
    // The second field needs some text, as its selection is the sign that the focus came by key.
    // Up then leads back, because a single-line field has no use for it.
    window().second->setText(u"second");
    window().first->setFocus();
    ASSERT_EQ(window().top.getFocus(), window().first);
    real_input::chord({ VK_TAB });
    EXPECT_TRUE(pumpUntil([&] { return window().top.getFocus() == window().second; }));
    EXPECT_TRUE(window().second->hasSelectedText()) << "a focus by key selects the text";
    real_input::chord({ VK_UP });
    EXPECT_TRUE(pumpUntil([&] { return window().top.getFocus() == window().first; }));
}

TEST_F(TextFieldPixels, APasswordShowsAsterisksWithTheCaretOnTheirWidths)
{
    FXTextField* field = window().password;
    field->setText(u"abc");
    field->setFocus();
    field->handleMessage(nullptr, selector(MSG_COMMAND, FXTextField::CMD_TEXTFIELD_CURSOR_END), nullptr);
    // The caret is drawn some time after the focus arrives. The blink time of 600000 set for the
    // tests keeps it on while the pixels are read.
    ASSERT_TRUE(pumpUntil([&] { return field->flags() & FXTextField::FLAG_CARET; }));
    const int32_t star = application->normalFont()->getTextWidth(u"*", 1);
    const int32_t top = 1;
    const int32_t bottom = 24 - 1;
    Pixels pixels(field);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(field->coord(i), 2 + i * star);
        EXPECT_GT(pixels.countIn(field->coord(i), top, field->coord(i + 1), bottom, fore), 0) << "an asterisk";
    }
    // The caret stands left of position 3, the asterisks' whole width on.
    const int32_t caret = field->coord(3) - 1;
    // The caret's column is the one just left of the position's coord, at 2 + 3 * star - 1. Had
    // the widths of a, b and c been used, it would stand elsewhere.
    EXPECT_EQ(caret, 2 + 3 * star - 1);
    // A column one pixel wide from y = 1 to 21 must be dark throughout: 21 pixels, which a glyph's
    // edge would hardly fill. Then the rest of the field to its right has to be free of ink.
    EXPECT_EQ(pixels.countIn(caret, top, caret + 1, bottom - 1, fore), bottom - 1 - top);
    EXPECT_EQ(pixels.countIn(caret + 3, top, 120, bottom, fore), 0) << "nothing after the caret";
}

// The caret's erasing and the edits repaint the text in pieces: the ink
// before the cursor ends at its coord, and the pieces show what a whole
// repaint shows.
TEST_F(TextFieldPixels, TextPaintedInPiecesStandsWhereItIsMeasured)
{
    FXTextField* field = window().first;
    const int32_t inner = field->borderWidth();
    const int32_t bottom = field->height() - inner;
    const int32_t end = field->width() - inner;
    for (const edit_strokes& c : editStrokes()) {
        SCOPED_TRACE(c.what);
        field->setText(u"Type words here");
        field->setFocus();
        field->setCursorPos(c.from);
        field->setAnchorPos(c.from);
        for (const std::vector<WORD>& chord : c.keys)
            real_input::chord(chord);
        // The strokes are done when the cursor is where they should lead. This comes before the
        // focus moves, as keys still in the queue would go to the other field.
        ASSERT_TRUE(pumpUntil([&] { return field->cursorPos() == c.to(); }));
        // The caret goes with the focus, erased where it stood.
        window().second->setFocus();
        pumpIdle();
        ASSERT_FALSE(field->flags() & FXTextField::FLAG_CARET);
        const int32_t cursor = field->cursorPos();
        // The unit at the cursor must be a space. The ink is measured up to the coord after it,
        // and only because a space leaves no ink can the end found be that of the text before the
        // cursor.
        ASSERT_EQ(field->text().charAt(cursor), u' ');
        // The selection may run either way from the anchor, so its edges are sorted. With no
        // selection both are equal and no column counts as selected.
        const int32_t selLeft = field->coord(std::min(field->anchorPos(), cursor));
        const int32_t selRight = field->coord(std::max(field->anchorPos(), cursor));
        // What counts as ink depends on the background of the column. Without the focus a
        // selection is drawn on the base colour, and taking that for ink would move the measured
        // end.
        const auto backAt = [&](int32_t x) { return x >= selLeft && x < selRight ? field->baseColor() : back; };
        std::vector<FXColor> pieces;
        {
            const WindowPixels pixels(field);
            pieces = pixels.box(inner, inner, end, bottom);
            const WindowPixels::Ink ink = pixels.inkIn(inner, inner, field->coord(cursor + 1), bottom, backAt);
            EXPECT_NEAR(ink.end, field->coord(cursor), 1) << "the ink before the cursor ends at its coord";
        }
        // Asks for a full repaint with nothing else changed. The image taken before came from
        // partial repaints, so any difference means that a piece was drawn at another place than
        // the whole text.
        field->update();
        EXPECT_EQ(WindowPixels(field).box(inner, inner, end, bottom), pieces) << "painted whole";
    }
}

TEST_F(ArrowPixels, EachTriangleIsFilledUpDownAndGreyWhenDisabled)
{
    // Inside each triangle, at its centre; outside, beyond its apex.
    for (FXArrowButton* arrow : window().arrows) {
        SCOPED_TRACE(arrow->x());
        // State 0 is up, 1 is down and 2 is up and disabled. The shape is read after the state is
        // set, since a pressed triangle lies one pixel further right and down.
        for (int state = 0; state < 3; ++state) {
            const bool down = state == 1;
            arrow->setState(down);
            if (state == 2)
                arrow->disable();
            const FXArrowShape shape = arrow->arrowShape();
            // The mean of the three corners lies inside the triangle whichever way it points, so
            // one formula serves all four arrows.
            const int32_t cx = (shape.points[0].x + shape.points[1].x + shape.points[2].x) / 3;
            const int32_t cy = (shape.points[0].y + shape.points[1].y + shape.points[2].y) / 3;
            const FXPoint tip = shape.points[arrow->options() & ARROWBUTTON_UP ? 0 : 2];
            // Two pixels from the tip, away from the centre. Along the axis on which tip and
            // centre are level the offset is 0, so an up arrow is probed straight above its tip
            // and a left arrow straight to its left.
            const int32_t beyondX = tip.x + (tip.x > cx ? 2 : tip.x < cx ? -2 : 0);
            const int32_t beyondY = tip.y + (tip.y > cy ? 2 : tip.y < cy ? -2 : 0);
            Pixels pixels(arrow);
            const FXColor fill = state == 2 ? shadow : fore;
            const FXColor face = down ? hilite : arrow_back;
            EXPECT_TRUE(pixels.is(cx, cy, fill)) << "state " << state;
            EXPECT_TRUE(pixels.is(beyondX, beyondY, face)) << "state " << state;
        }
        // The arrows are shared by later cases, so each is left up and enabled again.
        arrow->setState(false);
        arrow->enable();
    }
}

TEST_F(ArrowLoop, AHeldArrowRepeatsByTheRealLoopUntilItsCaptureGoes)
{
    FXArrowButton* arrow = window().repeating;
    const auto commands = [&] { return window().target.ofType(MSG_COMMAND).size(); };
    real_input::moveInto(arrow, 10, 10);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    // Three commands with the button still held can only come from the real timer, as a single
    // press and release would give one.
    ASSERT_TRUE(pumpUntil([&] { return commands() >= 3; }));
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return !arrow->isDown(); }));
    // Counted after the button has come up, so a command sent by the release itself would be
    // included in neither check alone; the wait that follows shows that the timer is gone too.
    const size_t held = commands();
    pumpFor(50);
    EXPECT_EQ(commands(), held) << "none at the release, none after";

    // A click too short for the delay commands once, at the release.
    window().target.messages.clear();
    // The pointer is still in the arrow. The release follows before the delay of 30 is over, so no
    // repeat comes and the command is left to the release.
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return commands() >= 1; }));
    pumpFor(50);
    EXPECT_EQ(commands(), 1u);

    // Another window takes the capture: the repeats stop with the press.
    window().target.messages.clear();
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return commands() >= 1; }));
    // Taking the capture ends the press without a release. The count is read after the flag is
    // gone, so repeats sent up to that moment do no harm.
    SetCapture(native(&window().top));
    ASSERT_TRUE(pumpUntil([&] { return !(arrow->flags() & FXArrowButton::FLAG_PRESSED); }));
    const size_t before = commands();
    pumpFor(60);
    EXPECT_EQ(commands(), before);
    ReleaseCapture();
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
}

TEST_F(ArrowLoop, TheSpinnersUpArrowGreysOutAtTheTop)
{
    FXSpinner* spinner = window().spinner;
    spinner->setValue(0);
    FXArrowButton* up = spinner->upButton();
    // The arrows are not told of a new value directly: they ask the spinner when the loop updates
    // the interface. The refresh makes that happen without waiting for input, after which the
    // value 0 leaves only the up arrow enabled.
    application->scheduleRefresh();
    ASSERT_TRUE(pumpUntil([&] { return up->isEnabled() && !spinner->downButton()->isEnabled(); }));
    for (int32_t value = 1; value <= 2; ++value) {
        real_input::moveInto(up, up->width() / 2, up->height() / 2);
        real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        // Each click is waited for before the next, so two quick clicks are not run together and
        // the values 1 and 2 are both seen.
        EXPECT_TRUE(pumpUntil([&] { return spinner->value() == value; }));
    }
    EXPECT_EQ(textOf(spinner->textField()->text()), u"2");
    EXPECT_TRUE(pumpUntil([&] { return !up->isEnabled() && spinner->downButton()->isEnabled(); }))
        << "the update walk asks the spinner";
    // One command for each click and none for the value set at the start, since setting it from
    // code is not reported to the target.
    EXPECT_EQ(valuesOf(window().target, MSG_COMMAND), (std::vector<int32_t> { 1, 2 }));
}
