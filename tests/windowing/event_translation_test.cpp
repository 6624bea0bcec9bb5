/*
 * Checks key translation and click counting against tables of expected results, without a window
 * or a real keyboard. The key tests hand translateKey() a state, a virtual key and a fake layout
 * that answers from preset data and logs which keys it was asked about. The pointer tests fill an
 * event record by hand and pass it to countPress() and noteMotion(). Those two keep their memory
 * in the record itself, so the order of calls on one record decides the outcome.
 */
#include "foundation/fxkeys.h"
#include "windowing/key_translation.h"
#include "windowing/pointer_events.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <set>
#include <vector>

namespace {

// A US layout as far as the tests need it: letters by Shift and Caps Lock,
// digits and their top-row characters by Shift, the control character for a
// letter with Control, and nothing for the key given as dead.
class TestKeyboard : public FXKeyboard {
public:
    // Give it the same state that goes to translateKey(). The held set is separate: a Shift bit in
    // the state does not make isDown() true for 0xA0 or 0xA1. The default dead key of 0 matches no
    // key used in these tests.
    TestKeyboard(uint32_t state, std::set<uint32_t> held = {}, uint32_t deadKey = 0)
        : m_state(state)
        , m_held(std::move(held))
        , m_deadKey(deadKey)
    {
    }

    bool isDown(uint32_t virtualKey) const override { return m_held.count(virtualKey) != 0; }

    // Returns the number of characters written, 0 for none and -1 for a dead key. At most
    // buffer[0] is written, and it stays untouched when the result is 0 or -1.
    int characters(uint32_t virtualKey, char16_t buffer[2]) override
    {
        // Logged before any return, so dead keys and keys without a character are recorded too.
        asked.push_back(virtualKey);
        if (virtualKey == m_deadKey)
            return -1;
        bool shift = m_state & STATE_SHIFT;
        if (virtualKey >= 'A' && virtualKey <= 'Z') {
            // Control wins over Shift and Caps Lock: 'A' gives 1. A translation that used this
            // character directly would miss the 0x61 or 0x41 the table expects.
            if (m_state & STATE_CONTROL)
                buffer[0] = char16_t(virtualKey - 'A' + 1);
            else
                buffer[0] = char16_t(shift != bool(m_state & STATE_CAPSLOCK) ? virtualKey : virtualKey + 0x20);
            return 1;
        }
        if (virtualKey >= '0' && virtualKey <= '9') {
            // With Control the layout has no character for a digit, yet the table expects 0x31 for
            // Control+1 and '!' for Control+Shift+1.
            if (m_state & STATE_CONTROL)
                return 0;
            // The string is indexed by digit, so it starts with the character above 0: '0' gives
            // ')' and '9' gives '('.
            buffer[0] = shift ? u")!@#$%^&*("[virtualKey - '0'] : char16_t(virtualKey);
            return 1;
        }
        if (virtualKey == 0xBA) {
            buffer[0] = shift ? u':' : u';';
            return 1;
        }
        return 0;
    }

    std::vector<uint32_t> asked;

private:
    uint32_t m_state;
    std::set<uint32_t> m_held;
    uint32_t m_deadKey;
};

// One row of the table; state and held also set up the keyboard, and name is printed when the row
// fails.
struct key_case {
    const char* name;
    uint32_t state;
    uint32_t virtualKey;
    std::set<uint32_t> held;
    uint32_t code;
};

TEST(KeyTranslation, CodesOfTheKeys)
{
    const uint32_t control = STATE_CONTROL, shift = STATE_SHIFT, alt = STATE_ALT, caps = STATE_CAPSLOCK;
    // Function and pad keys run in step with their virtual keys: F16 is 0x7F, 15 past F1, and
    // 0x80FFBE + 15 is 0x80FFCD. For the plain Shift, Control and Alt keys, held tells left from
    // right; a key that names its side keeps it even with both held. Control+semicolon expects
    // 0xDA, which is 0xBA + 0x20, although the layout would answer ';'.
    const std::vector<key_case> cases = {
        { "a", 0, 'A', {}, 0x61 },
        { "Shift+A", shift, 'A', {}, 0x41 },
        { "Caps Lock A", caps, 'A', {}, 0x41 },
        { "Control+A", control, 'A', {}, 0x61 },
        { "Control+Shift+A", control | shift, 'A', {}, 0x41 },
        { "Control+Caps Lock+A", control | caps, 'A', {}, 0x41 },
        { "Control+Shift+Caps Lock+A", control | shift | caps, 'A', {}, 0x61 },
        { "Alt+A", alt, 'A', {}, 0x61 },
        { "1", 0, '1', {}, 0x31 },
        { "Shift+1", shift, '1', {}, u'!' },
        { "Control+1", control, '1', {}, 0x31 },
        { "Control+Shift+1", control | shift, '1', {}, u'!' },
        { "Control+Shift+0", control | shift, '0', {}, u')' },
        { "Control+Shift+9", control | shift, '9', {}, u'(' },
        { "Alt+Shift+2", alt | shift, '2', {}, u'@' },
        { "semicolon", 0, 0xBA, {}, u';' },
        { "Control+semicolon", control, 0xBA, {}, 0xDA },
        { "F1", 0, 0x70, {}, 0x80FFBE },
        { "F5", 0, 0x74, {}, 0x80FFC2 },
        { "F16", 0, 0x7F, {}, 0x80FFCD },
        { "pad 0", 0, 0x60, {}, 0x80FFB0 },
        { "pad 7", 0, 0x67, {}, 0x80FFB7 },
        { "pad 9", 0, 0x69, {}, 0x80FFB9 },
        { "left Shift", shift, 0x10, { 0xA0 }, 0x80FFE1 },
        { "right Shift", shift, 0x10, { 0xA1 }, 0x80FFE2 },
        { "the left Shift named, both held", shift, 0xA0, { 0xA0, 0xA1 }, 0x80FFE1 },
        { "the right Shift named, both held", shift, 0xA1, { 0xA0, 0xA1 }, 0x80FFE2 },
        { "left Control", control, 0x11, { 0xA2 }, 0x80FFE3 },
        { "right Control", control, 0x11, { 0xA3 }, 0x80FFE4 },
        { "left Alt", alt, 0x12, { 0xA4 }, 0x80FFEA },
        { "right Alt", alt, 0x12, { 0xA5 }, 0x80FFE9 },
        { "Pause", 0, 0x13, {}, 0x80FF6B },
        { "Shift+Pause", shift, 0x13, {}, 0x80FF13 },
        { "Space", control, 0x20, {}, 0x20 },
        { "Backspace", 0, 0x08, {}, 0x80FF08 },
        { "Tab", 0, 0x09, {}, 0x80FF09 },
        { "Enter", 0, 0x0D, {}, 0x80FF0D },
        { "Scroll Lock", 0, 0x91, {}, 0x80FF14 },
        { "Escape", 0, 0x1B, {}, 0x80FF1B },
        { "Insert", 0, 0x2D, {}, 0x80FF63 },
        { "Delete", 0, 0x2E, {}, 0x80FFFF },
        { "Home", 0, 0x24, {}, 0x80FF50 },
        { "Left", 0, 0x25, {}, 0x80FF51 },
        { "Up", 0, 0x26, {}, 0x80FF52 },
        { "Right", 0, 0x27, {}, 0x80FF53 },
        { "Down", 0, 0x28, {}, 0x80FF54 },
        { "Page Up", 0, 0x21, {}, 0x80FF55 },
        { "Page Down", 0, 0x22, {}, 0x80FF56 },
        { "End", 0, 0x23, {}, 0x80FF57 },
        { "Clear", 0, 0x0C, {}, 0x80FF58 },
        { "Caps Lock", 0, 0x14, {}, 0x80FFE5 },
        { "Num Lock", 0, 0x90, {}, 0x80FF7F },
        { "pad multiply", 0, 0x6A, {}, 0x80FFAA },
        { "pad add", 0, 0x6B, {}, 0x80FFAB },
        { "pad separator", 0, 0x6C, {}, 0x80FFAC },
        { "pad subtract", 0, 0x6D, {}, 0x80FFAD },
        { "pad decimal", 0, 0x6E, {}, 0x80FFAE },
        { "pad divide", 0, 0x6F, {}, 0x80FFAF },
        { "Print Screen", 0, 0x2C, {}, 0x80FF61 },
        { "below the digits", 0, 0x2F, {}, KEY_NONE },
        { "a mouse button", 0, 0x01, {}, KEY_NONE },
        { "past the byte", 0, 0x100, {}, KEY_NONE },
        { "no character", 0, 0xE5, {}, KEY_NONE },
    };
    for (const key_case& c : cases) {
        TestKeyboard keyboard(c.state, c.held);
        EXPECT_EQ(translateKey(c.state, c.virtualKey, keyboard), c.code) << c.name;
    }
}

TEST(KeyTranslation, DeadKeyGivesNoCode)
{
    // The layout answers -1 here, which must become KEY_NONE after exactly one query.
    TestKeyboard keyboard(0, {}, 0xDE);
    EXPECT_EQ(translateKey(0, 0xDE, keyboard), KEY_NONE);
    EXPECT_EQ(keyboard.asked, std::vector<uint32_t> { 0xDE });
}

TEST(KeyTranslation, FixedKeysDoNotAskTheLayout)
{
    TestKeyboard keyboard(0);
    // 0x2F has no code at all, and it too must be settled without a query.
    for (uint32_t key : { 0x08u, 0x20u, 0x2Eu, 0x6Au, 0x70u, 0x91u, 0x2Fu })
        translateKey(0, key, keyboard);
    EXPECT_TRUE(keyboard.asked.empty());
}

// A press as the window procedure fills it in before counting.
struct press {
    uint32_t time;
    uint32_t button;
    int32_t rootX { 100 };
    uint32_t buttons { 0 };  // state bits of the buttons held, this one included
};

// The presses go in order into one record; count and clickTime are what it must hold after the
// last.
struct click_case {
    const char* name;
    std::vector<press> presses;
    uint32_t count;
    uint32_t clickTime;
};

// The gap must stay below this: 300 still makes a triple click, exactly 400 starts again at 1.
constexpr uint32_t click_speed = 400;
constexpr int32_t drag_delta = 6;

uint32_t state_of(uint32_t button)
{
    // Any button other than 1 or 2 counts as the right one.
    return button == 1 ? STATE_LEFTBUTTON : button == 2 ? STATE_MIDDLEBUTTON : STATE_RIGHTBUTTON;
}

TEST(PointerEvents, ClickCounts)
{
    // Gaps are taken modulo 2^32. From 0xFFFFFF00 to 0x40 is 0x140, or 320, which is still a
    // double click. From 1000 back to 900 wraps to a huge gap, so the count restarts.
    const std::vector<click_case> cases = {
        { "single", { { 1000, 1 } }, 1, 1000 },
        { "double", { { 1000, 1 }, { 1200, 1 } }, 2, 1200 },
        { "triple", { { 1000, 1 }, { 1200, 1 }, { 1500, 1 } }, 3, 1500 },
        { "too slow", { { 1000, 1 }, { 1400, 1 } }, 1, 1400 },
        { "other button", { { 1000, 1 }, { 1100, 3 } }, 1, 1100 },
        { "right double", { { 1000, 3 }, { 1100, 3 } }, 2, 1100 },
        { "across the clock's wrap", { { 0xFFFFFF00, 2 }, { 0x40, 2 } }, 2, 0x40 },
        { "before the last press", { { 1000, 1 }, { 900, 1 } }, 1, 900 },
    };
    for (const click_case& c : cases) {
        // One record per case, shared by its presses, because each count builds on what the
        // previous press left there.
        FXEventRecord event;
        for (const press& p : c.presses) {
            event.time = p.time;
            event.rootX = p.rootX;
            event.state = state_of(p.button);
            countPress(event, p.button, click_speed);
        }
        EXPECT_EQ(event.clickCount, c.count) << c.name;
        EXPECT_EQ(event.clickTime, c.clickTime) << c.name;
        EXPECT_EQ(event.clickButton, c.presses.back().button) << c.name;
    }
}

TEST(PointerEvents, MovingTheDragDeltaRestartsTheCount)
{
    FXEventRecord event {};
    event.time = 1000;
    event.windowX = 5;
    event.windowY = 7;
    event.rootX = 105;
    event.rootY = 207;
    event.state = STATE_LEFTBUTTON;
    countPress(event, 1, click_speed);
    EXPECT_EQ(event.clickX, 5);
    EXPECT_EQ(event.rootClickY, 207);

    // 5 away from the press at 105 is one short of the limit, so the flag stays clear.
    event.rootX = 105 + drag_delta - 1;
    noteMotion(event, drag_delta);
    EXPECT_EQ(event.moved, 0);
    // Exactly 6 is enough, and moving towards smaller coordinates counts as well.
    event.rootY = 207 - drag_delta;
    noteMotion(event, drag_delta);
    EXPECT_EQ(event.moved, 1);
    event.rootY = 207;
    noteMotion(event, drag_delta);
    EXPECT_EQ(event.moved, 1) << "only a press clears the flag";

    // Only 100 after the first press and with the same button, this would be a double click had
    // the pointer not moved. The press also takes the new position and clears the flag.
    event.time = 1100;
    event.windowX = 9;
    countPress(event, 1, click_speed);
    EXPECT_EQ(event.clickCount, 1u);
    EXPECT_EQ(event.clickX, 9);
    EXPECT_EQ(event.moved, 0);
}

TEST(PointerEvents, AChordKeepsTheMovedFlag)
{
    FXEventRecord event;
    event.moved = 1;
    // The state includes the button being pressed, so the left bit means another one is already
    // down. That keeps the flag set, whereas a press with only its own bit clears it, as in the
    // test above.
    event.state = STATE_LEFTBUTTON | STATE_RIGHTBUTTON;
    countPress(event, 3, click_speed);
    EXPECT_EQ(event.moved, 1);
    EXPECT_EQ(event.clickCount, 1u);
}

}
