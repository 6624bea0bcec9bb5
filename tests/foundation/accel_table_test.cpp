/*
 * Checks a hash table that maps key presses and releases to messages for target objects. The tests
 * bind keys, feed events straight to the key handlers or through handleMessage, and compare the
 * answers with what recording targets received. The later tests turn to the table itself: reuse of
 * removed entries, growth, and saving and loading. For these the helpers save the table to bytes
 * and read keys out of them, which works only while every target is null, since each entry then
 * takes the same 16 bytes.
 */
#include "foundation/FXAccelTable.h"
#include "foundation/FXEventRecord.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "tests/support/saved_bytes.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

namespace {

// Alt+N as a label binds it, and the selectors labels take for their hot key.
constexpr uint32_t alt_n = 0x8004E;
constexpr FXSelector hot_key_down = 0x0001001F;
constexpr FXSelector hot_key_up = 0x0002001F;

// A target that records the messages it gets.
class Recorder : public FXObject {
public:
    struct message {
        FXObject* sender;
        FXSelector selector;
        void* data;
    };
    std::vector<message> got;

    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        got.push_back({ sender, selector, data });
        return 1;
    }
};

FXEventRecord key_event(uint32_t state, uint32_t code)
{
    FXEventRecord event;
    event.state = state;
    event.code = code;
    return event;
}

std::vector<uint8_t> saved(const FXAccelTable& table)
{
    return saved_bytes([&](FXStream& stream) { table.save(stream); });
}

// Takes the bytes by value, so the stream has a buffer of its own that lives until the close. The
// status is read before closing, so that it tells how the load went.
int loaded(FXAccelTable& table, std::vector<uint8_t> bytes)
{
    FXMemoryStream stream;
    stream.open(bytes.data(), bytes.size());
    table.load(stream);
    int status = stream.status();
    stream.close();
    return status;
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Little-endian. The top byte is widened before its shift, because a promoted int would have
    // 0x80 and above shifted into its sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The key saved for entry `index` of a table whose targets are all none:
// after size and count, each entry is the reference 0 and three words.
uint32_t saved_key(const std::vector<uint8_t>& bytes, uint32_t index)
{
    // The key is the last word of its entry: for index 1 it lies at 8 + 16 + 12 = 36.
    return read32(bytes, 8 + index * 16 + 12);
}

}

TEST(AccelTable, KeysAreFoundByShiftControlAndAltAndLettersWithoutCapsLock)
{
    struct key_case {
        uint32_t binding;
        uint32_t state;
        uint32_t code;
        bool found;
    };
    // Shift, Control and Alt must agree exactly with the binding, while the lock keys and mouse
    // buttons are ignored. Under Alt the letter's case does not count, so 'n' and 'N' both find
    // 0x8004E, but a held Shift is a different key. For the 0x5FFBE binding the event code
    // 0x80FFBE matches by its low 16 bits, and 0x50000 asks for Control and Shift together, so
    // Control alone fails.
    const key_case cases[] = {
        { alt_n, STATE_ALT | STATE_CAPSLOCK, 'N', true },
        { alt_n, STATE_ALT, 'n', true },
        { alt_n, STATE_ALT, 'N', true },
        { alt_n, STATE_ALT | STATE_SHIFT, 'N', false },
        { alt_n, STATE_ALT | STATE_SHIFT | STATE_CAPSLOCK, 'n', false },
        { alt_n, STATE_ALT | STATE_NUMLOCK | STATE_SCROLLLOCK | STATE_LEFTBUTTON, 'N', true },
        { alt_n, 0, 'n', false },
        { alt_n, 0, 'N', false },
        { alt_n, STATE_CONTROL, 'n', false },
        { alt_n, STATE_ALT, 'b', false },
        { 0x80031, STATE_ALT, '1', true },
        { 0x50000 | 0xFFBE, STATE_CONTROL | STATE_SHIFT, 0x80FFBE, true },
        { 0x50000 | 0xFFBE, STATE_CONTROL, 0x80FFBE, false },
        { 'n', 0, 'n', true },
        { 'n', STATE_ALT, 'n', false },
    };
    for (const key_case& c : cases) {
        FXAccelTable table;
        Recorder target;
        table.bind(c.binding, &target, hot_key_down, hot_key_up);
        FXEventRecord event = key_event(c.state, c.code);
        FXObject* sender = &table;
        EXPECT_EQ(table.handleKeyDown(sender, 0, &event), c.found ? 1 : 0)
            << std::hex << c.binding << " state " << c.state << " code " << c.code;
        // An assertion, not an expectation: the checks below index the first message, which must
        // exist.
        ASSERT_EQ(target.got.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(target.got[0].sender, sender);
            EXPECT_EQ(target.got[0].selector, hot_key_down);
            // The target must get the caller's own event, so the address is compared and not the
            // contents.
            EXPECT_EQ(target.got[0].data, &event);
        }
    }
}

TEST(AccelTable, KeyMessagesSendTheirDirectionsSelector)
{
    FXAccelTable table;
    Recorder target;
    Recorder sender;
    table.bind(alt_n, &target, hot_key_down, hot_key_up);
    FXEventRecord event = key_event(STATE_ALT, 'n');
    // The press has to come first, because a release is answered only for a press this table
    // dispatched. The last message carries id 1 in its selector instead of 0; it must be answered
    // with 0 and reach no target, which leaves two messages.
    EXPECT_EQ(table.handleMessage(&sender, fxmakeselector(MSG_KEYPRESS, 0), &event), 1);
    EXPECT_EQ(table.handleMessage(&sender, fxmakeselector(MSG_KEYRELEASE, 0), &event), 1);
    EXPECT_EQ(table.handleMessage(&sender, fxmakeselector(MSG_KEYPRESS, 1), &event), 0);
    ASSERT_EQ(target.got.size(), 2u);
    EXPECT_EQ(target.got[0].selector, hot_key_down);
    EXPECT_EQ(target.got[1].selector, hot_key_up);
    EXPECT_EQ(target.got[1].sender, &sender);
}

// A press the table dispatched is let go by its key's release, with Alt
// still held or let go before; once, and only to the binding it pressed.
TEST(AccelTable, AHeldPressIsLetGoByItsKeyWhateverModifiersAreLeft)
{
    constexpr uint32_t alt_b = 0x80042;
    constexpr uint32_t key_alt = 0x80FFE9;
    enum class act { press, release, unbind, rebind, load };
    // One action with the answer expected from the table. The state, code and answer keep their
    // defaults for unbind, rebind and load, which send no key event.
    struct step {
        act what;
        uint32_t state { 0 };
        uint32_t code { 0 };
        int answer { 0 };
    };
    // One message as the log keeps it: target 0 is bound to Alt+N and target 1 to Alt+B. The
    // comparison operator lets whole logs be compared at once.
    struct sent {
        int target;
        FXSelector selector;
        bool operator==(const sent&) const = default;
    };
    const auto press = [](uint32_t state, uint32_t code) { return step { act::press, state, code, 1 }; };
    const auto release = [](uint32_t state, uint32_t code, int answer) {
        return step { act::release, state, code, answer };
    };
    // In "Alt let go first", the release of Alt itself answers 0 and the hold stays. The 'n'
    // released with state 0 no longer matches the Alt+N binding, yet it answers 1 and sends the up
    // selector, because the table remembers the held press. A second release finds nothing held
    // and answers 0.
    const struct {
        const char* what;
        std::vector<step> steps;
        std::vector<sent> sends;
    } cases[] = {
        { "letter let go first", { press(STATE_ALT, 'n'), release(STATE_ALT, 'n', 1), release(0, 'n', 0) },
            { { 0, hot_key_down }, { 0, hot_key_up } } },
        { "Alt let go first", { press(STATE_ALT, 'n'), release(STATE_ALT, key_alt, 0), release(0, 'n', 1),
                                  release(0, 'n', 0) },
            { { 0, hot_key_down }, { 0, hot_key_up } } },
        { "with Caps Lock the letter comes up in upper case",
            { press(STATE_ALT | STATE_CAPSLOCK, 'N'), release(STATE_CAPSLOCK, 'N', 1) },
            { { 0, hot_key_down }, { 0, hot_key_up } } },
        { "Shift pressed meanwhile: the letter comes up in upper case",
            { press(STATE_ALT, 'n'), release(STATE_SHIFT, 'N', 1), release(STATE_SHIFT, 'N', 0) },
            { { 0, hot_key_down }, { 0, hot_key_up } } },
        { "Caps Lock turned off meanwhile: the letter comes up in lower case",
            { press(STATE_ALT | STATE_CAPSLOCK, 'N'), release(0, 'n', 1), release(0, 'n', 0) },
            { { 0, hot_key_down }, { 0, hot_key_up } } },
        { "a press repeated while held is let go once",
            { press(STATE_ALT, 'n'), press(STATE_ALT, 'n'), release(0, 'n', 1), release(0, 'n', 0) },
            { { 0, hot_key_down }, { 0, hot_key_down }, { 0, hot_key_up } } },
        { "two held keys each go to their own binding",
            { press(STATE_ALT, 'n'), press(STATE_ALT, 'b'), release(0, 'n', 1), release(0, 'b', 1) },
            { { 0, hot_key_down }, { 1, hot_key_down }, { 0, hot_key_up }, { 1, hot_key_up } } },
        { "a plain letter never pressed is not a hot key's", { release(0, 'n', 0) }, {} },
        { "a hot key let go without its press here is left to the window that took it",
            { release(STATE_ALT, 'n', 0) }, {} },
        { "an unbound key owes no release", { press(STATE_ALT, 'n'), { act::unbind }, release(0, 'n', 0) },
            { { 0, hot_key_down } } },
        { "a key bound anew owes neither target the release",
            { press(STATE_ALT, 'n'), { act::rebind }, release(0, 'n', 0) }, { { 0, hot_key_down } } },
        { "a table loaded meanwhile owes no release",
            { press(STATE_ALT, 'n'), { act::load }, release(0, 'n', 0) }, { { 0, hot_key_down } } },
    };
    // A saved table binding the key to no target: a release it still owed
    // would be found and answered, but reach nobody.
    FXAccelTable targetless;
    // Saved under the same key as the held one, so a hold carried over the load would show as an
    // answer of 1 where the case expects 0.
    targetless.bind(alt_n, nullptr, hot_key_down, hot_key_up);
    const std::vector<uint8_t> targetlessBytes = saved(targetless);
    // Two targets writing to one log, so that the order across them shows.
    class Logged : public FXObject {
    public:
        Logged(std::vector<sent>& log, int index)
            : m_log(log)
            , m_index(index)
        {
        }
        int handleMessage(FXObject*, FXSelector selector, void*) override
        {
            m_log.push_back({ m_index, selector });
            return 1;
        }

    private:
        std::vector<sent>& m_log;
        int m_index;
    };
    // Each case gets a new log, new targets and a new table, so no held key passes from one case
    // to the next. The log is declared before the targets because they keep a reference to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<sent> sends;
        Logged first(sends, 0);
        Logged second(sends, 1);
        FXAccelTable table;
        table.bind(alt_n, &first, hot_key_down, hot_key_up);
        table.bind(alt_b, &second, hot_key_down, hot_key_up);
        for (const step& s : c.steps) {
            FXEventRecord event = key_event(s.state, s.code);
            switch (s.what) {
            case act::press:
                EXPECT_EQ(table.handleKeyDown(&table, 0, &event), s.answer);
                break;
            case act::release:
                EXPECT_EQ(table.handleKeyUp(&table, 0, &event), s.answer) << std::hex << s.code;
                break;
            case act::unbind:
                table.unbind(alt_n);
                break;
            case act::rebind:
                // Binds the same key to the second target while the first one's press is held; the
                // release after it must reach neither.
                table.bind(alt_n, &second, hot_key_down, hot_key_up);
                break;
            case act::load:
                EXPECT_EQ(loaded(table, targetlessBytes), STREAM_OK);
                break;
            }
        }
        // Compares the whole log, so a missing, extra or misplaced message fails the case.
        EXPECT_TRUE(sends == c.sends) << sends.size() << " messages sent";
    }
}

TEST(AccelTable, RebindingReplacesAndASelectorOf0SendsNothing)
{
    FXAccelTable table;
    Recorder first;
    Recorder second;
    table.bind(alt_n, &first, hot_key_down, hot_key_up);
    // With a down selector of 0 the press is still answered with 1 and still counts as held,
    // though nothing is sent. That is why the release below delivers the up selector, the only
    // message the second target gets.
    table.bind(alt_n, &second, 0, hot_key_up);
    EXPECT_EQ(table.count(), 1);
    FXEventRecord event = key_event(STATE_ALT, 'N');
    EXPECT_EQ(table.handleKeyDown(&table, 0, &event), 1);
    EXPECT_EQ(table.handleKeyUp(&table, 0, &event), 1);
    EXPECT_TRUE(first.got.empty());
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_EQ(second.got[0].selector, hot_key_up);

    // Key 0 cannot add a binding that lasts, and unbinding it or a key that was never bound must
    // not lower the count.
    table.bind(0, &first, hot_key_down, hot_key_up);
    table.unbind(0);
    table.unbind(0x80041);
    EXPECT_EQ(table.count(), 1);
    table.unbind(alt_n);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.handleKeyDown(&table, 0, &event), 0);
}

TEST(AccelTable, ARemovedEntryIsReusedByTheNextKeyOnItsPath)
{
    // Keys 16 apart start at the same entry of 16.
    const uint32_t first = 0x80041;
    const uint32_t second = first + 16;
    const uint32_t third = first + 32;
    // The entry where a search begins in a table of 16. 0x80041 leaves 1 modulo 16, so this gives
    // 13; adding 16 to the key adds 208, a multiple of 16, so all three keys begin at 13.
    const uint32_t start = (first * 13) % 16;
    FXAccelTable table;
    table.bind(first, nullptr, 1, 2);
    table.bind(second, nullptr, 1, 2);
    // The second key was placed further along because entry 13 was taken. Removal therefore leaves
    // the mark 0xFFFFFFFE and not an empty entry, at which a search for the second key would stop
    // too early.
    table.unbind(first);
    EXPECT_EQ(saved_key(saved(table), start), 0xFFFFFFFEu);
    table.bind(third, nullptr, 1, 2);
    // The third key takes over the marked entry, and the second must still be found past it.
    EXPECT_EQ(saved_key(saved(table), start), third);
    EXPECT_TRUE(table.isBound(second));
    EXPECT_TRUE(table.isBound(third));
    EXPECT_FALSE(table.isBound(first));
}

TEST(AccelTable, TheThirteenthBindingDoublesTheTable)
{
    FXAccelTable table;
    for (uint32_t key = 1; key <= 13; ++key) {
        // Twelve bindings fill 75 % of 16 entries; a thirteenth would make 81 %, over the 80 %
        // limit that loading also enforces, so the size becomes 32.
        table.bind(0x80000 | ('A' + key), nullptr, 1, 2);
        EXPECT_EQ(table.size(), key < 13 ? 16 : 32) << key;
    }
    // The place of a key depends on the table's size, so every key must have been placed anew when
    // it doubled.
    for (uint32_t key = 1; key <= 13; ++key)
        EXPECT_TRUE(table.isBound(0x80000 | ('A' + key))) << key;
}

TEST(AccelTable, ChurnOfBindingsLeavesSearchesThatEnd)
{
    FXAccelTable table;
    // Runs many more keys through the table than it starts with entries. Removed marks must not
    // pile up until a search for an absent key has nowhere to stop.
    for (uint32_t key = 1; key <= 100; ++key) {
        table.bind(key, nullptr, 1, 2);
        table.unbind(key);
    }
    for (uint32_t key = 1; key <= 100; key += 2)
        table.bind(key, nullptr, 1, 2);
    for (uint32_t key = 1; key <= 100; key += 4)
        table.unbind(key);
    EXPECT_FALSE(table.isBound(1000));
    EXPECT_FALSE(table.isBound(2));
    EXPECT_TRUE(table.isBound(3));
    // The odd keys up to 99 make 50 bindings, and removing 1, 5, 9 and so on to 97 takes away 25
    // of them.
    EXPECT_EQ(table.count(), 25);
    // Fifty bindings are 78 % of 64 entries, so 64 is enough; anything larger would mean that
    // removed entries had made the table grow.
    EXPECT_LE(table.size(), 64);
}

TEST(AccelTable, LoadTakesWhatWasSavedAndRefusesDamagedTables)
{
    FXAccelTable table;
    for (uint32_t key = 1; key <= 20; ++key)
        table.bind(0x80000 | key, nullptr, key, key + 1);
    // Leaves 19 bindings and one removed entry in a table of 32, so the saved bytes hold bound and
    // unbound entries alike.
    table.unbind(0x80005);
    std::vector<uint8_t> bytes = saved(table);

    FXAccelTable copy;
    ASSERT_EQ(loaded(copy, bytes), STREAM_OK);
    EXPECT_EQ(copy.size(), table.size());
    EXPECT_EQ(copy.count(), 19);
    EXPECT_FALSE(copy.isBound(0x80005));
    for (uint32_t key = 1; key <= 20; ++key)
        EXPECT_EQ(copy.isBound(0x80000 | key), key != 5) << key;

    // Returns a copy of the good bytes with one little-endian word replaced, so each case differs
    // from a valid table in a single place. Offset 0 is the size and 4 the count.
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> damaged = bytes;
        for (int i = 0; i < 4; ++i)
            damaged[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return damaged;
    };
    // A bound entry, to make a key appear twice.
    uint32_t some = 0;
    // Values from 0xFFFFFFFE up are not keys. With 19 bound entries, both this search and the next
    // one find theirs before the data ends.
    while (saved_key(bytes, some) >= 0xFFFFFFFE)
        ++some;
    uint32_t other = some + 1;
    while (saved_key(bytes, other) >= 0xFFFFFFFE)
        ++other;
    struct damage {
        const char* what;
        std::vector<uint8_t> bytes;
        int status;
    };
    // A size must be a power of two above 1. A count of 20 disagrees with the 19 bound entries,
    // and 26 of 32 is 81 %, over the limit. The size 0x40000000 has a valid form, so that load
    // fails only when the data runs out, with STREAM_END and not STREAM_BAD_OBJECT.
    const damage cases[] = {
        { "size 0", with(0, 0), STREAM_BAD_OBJECT },
        { "size 1", with(0, 1), STREAM_BAD_OBJECT },
        { "size 24", with(0, 24), STREAM_BAD_OBJECT },
        { "count too high", with(4, 20), STREAM_BAD_OBJECT },
        { "count above 80 %", with(4, 26), STREAM_BAD_OBJECT },
        { "a key twice", with(8 + other * 16 + 12, saved_key(bytes, some)), STREAM_BAD_OBJECT },
        { "size beyond the data", with(0, 0x40000000), STREAM_END },
        { "cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), STREAM_END },
    };
    for (const damage& d : cases) {
        FXAccelTable kept;
        kept.bind(alt_n, nullptr, 1, 2);
        EXPECT_EQ(loaded(kept, d.bytes), d.status) << d.what;
        // A refused load must leave the table as it was, so load may replace the old entries only
        // after the new ones have passed every check.
        EXPECT_TRUE(kept.isBound(alt_n)) << d.what;
        EXPECT_EQ(kept.count(), 1) << d.what;
    }
}
