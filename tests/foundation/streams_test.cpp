/*
 * Tests memory and file streams, the way objects are saved by reference, and the stream forms of
 * strings and byte sets. Most tests save into one stream, then lend its buffer and position to a
 * loading stream, so the saving stream has to stay open while the other reads. Expected and
 * damaged inputs are built by hand with Bytes, which keeps them independent of saveObject. Misuse
 * shows up as a captured report, while bad or missing data shows up in the stream status, and the
 * tests check that the two are not mixed up.
 */
#include "foundation/FXByteSet.h"
#include "foundation/FXFileStream.h"
#include "foundation/FXId.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/FXWString.h"
#include "foundation/fxreport.h"
#include "tests/support/captured_reports.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every stream test runs with the reports captured.
using Streams = CapturedReports;

// A registered class that saves a value and a reference to another object.
class StreamItem : public FXObject {
    FX_DECLARE_CLASS(StreamItem, FXObject);

public:
    // Writes the value first and the peer second, and load must keep the same order. saveObject
    // writes a peer in full when the stream has not met it yet, so saving one item can save a
    // whole chain.
    void save(FXStream& stream) const override
    {
        stream << value;
        stream.saveObject(peer);
    }
    void load(FXStream& stream) override
    {
        stream >> value;
        stream.loadObject(peer);
    }

    uint32_t value { 0 };
    // Not owned: nothing here deletes it. A test that loads an item with a peer has to free both
    // objects itself.
    FXObject* peer { nullptr };
};

// Makes the class known by its name, which is what a stream stores and what a loading stream uses
// to create the object.
FX_IMPLEMENT(StreamItem)

class StreamResource : public FXId {
    // Needed because FXId itself cannot be created by a loading stream, as the row "class without
    // factory" shows; this subclass can.
    FX_DECLARE_CLASS(StreamResource, FXId);
};

FX_IMPLEMENT(StreamResource)

// Bytes as a saving memory stream lays them out.
class Bytes {
public:
    Bytes() { m_stream.open(STREAM_SAVING); }

    // Appends four bytes, least significant first, and returns the object so that calls can be
    // chained.
    Bytes& word(uint32_t value)
    {
        m_stream << value;
        return *this;
    }
    // The caller chooses how many units go out. The text's length plus one includes the closing
    // zero that c_str supplies, and the bare length leaves it off; more than that would read past
    // the string.
    Bytes& name(const std::u16string& text, size_t units)
    {
        m_stream.save(text.c_str(), units);
        return *this;
    }
    // Copies the bytes out, so the result outlives a temporary Bytes. Position gives the number of
    // bytes saved, whereas the space can be larger, being 1 right after opening.
    std::vector<uint8_t> take() const
    {
        return std::vector<uint8_t>(m_stream.buffer(), m_stream.buffer() + m_stream.position());
    }

private:
    FXMemoryStream m_stream;
};

std::vector<uint8_t> saved(const FXMemoryStream& stream)
{
    return std::vector<uint8_t>(stream.buffer(), stream.buffer() + stream.position());
}

}

TEST_F(Streams, AnOwnedBufferGrowsToExactlyWhatWasSavedInOrder)
{
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = uint8_t(0xA0 + i);

    FXMemoryStream stream;
    ASSERT_TRUE(stream.open(STREAM_SAVING));
    // A fresh buffer already has one byte of space although nothing has been saved. The first save
    // then grows it to exactly 10, not to 1 + 10.
    EXPECT_EQ(stream.space(), 1u);
    stream.save(bytes, 10);
    EXPECT_EQ(stream.space(), 10u);
    stream.save(bytes + 10, 6);
    EXPECT_EQ(stream.space(), 16u);
    EXPECT_EQ(stream.position(), 16u);
    EXPECT_EQ(std::memcmp(stream.buffer(), bytes, 16), 0);
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(stream.buffer(), nullptr);

    // Lending no buffer gives the stream one of its own.
    ASSERT_TRUE(stream.open(nullptr, 64, STREAM_SAVING));
    // The size of 64 counts for nothing without a buffer: the stream starts at one byte of its
    // own, as it does when opened without arguments for a buffer.
    EXPECT_EQ(stream.space(), 1u);
    stream << uint16_t(7);
    EXPECT_EQ(stream.space(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, ALoadPastTheEndSetsEndOfDataLeavesTheDestinationAndSticks)
{
    FXMemoryStream stream;
    ASSERT_TRUE(stream.open(STREAM_LOADING));
    // Two bytes are too few for the four-byte load that follows, but enough for the single byte
    // tried after it.
    stream.setSpace(2);
    uint32_t value = 0xDEADBEEF;
    stream >> value;
    EXPECT_EQ(stream.status(), STREAM_END);
    EXPECT_EQ(value, 0xDEADBEEFu);

    uint8_t byte = 7;
    // This byte would fit, but the earlier failure still stands: nothing is loaded and the
    // position stays at 0.
    stream >> byte;
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(stream.position(), 0u);
    // Closing returns false because of the status. Opening again clears it and brings a new
    // buffer, whose one byte is zero.
    EXPECT_FALSE(stream.close());

    ASSERT_TRUE(stream.open(STREAM_LOADING));
    EXPECT_EQ(stream.status(), STREAM_OK);
    stream >> byte;
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, ALentBufferIsNeverReadOrWrittenPastItsSize)
{
    // The array is larger than the 6 bytes lent, so a read beyond the limit would fetch 7 and 8
    // and show up in the values instead of going unnoticed.
    const uint8_t bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    FXMemoryStream in;
    ASSERT_TRUE(in.open(bytes, 6));
    // The first load takes four bytes and leaves two. The second needs four, so it fails as a
    // whole and keeps its starting pattern.
    uint32_t first = 0, second = 0xAAAAAAAA;
    in >> first >> second;
    EXPECT_EQ(first, 0x04030201u);
    EXPECT_EQ(second, 0xAAAAAAAAu);
    EXPECT_EQ(in.status(), STREAM_END);

    // One byte at a time up to the end, then one more.
    in.close();
    ASSERT_TRUE(in.open(bytes, 2));
    uint8_t a = 0, b = 0, c = 0xCC;
    in >> a >> b >> c;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 0xCC);
    EXPECT_EQ(in.status(), STREAM_END);

    in.close();
    ASSERT_TRUE(in.open(bytes, 6));
    // The position just behind the last byte is allowed, since it only means that nothing is left;
    // one further is refused and sets the status.
    EXPECT_TRUE(in.position(6));
    EXPECT_FALSE(in.position(7));
    EXPECT_EQ(in.status(), STREAM_END);

    uint8_t room[8] = {};
    FXMemoryStream out;
    ASSERT_TRUE(out.open(room, 6, STREAM_SAVING));
    out << uint32_t(0x11111111) << uint32_t(0x22222222);
    EXPECT_EQ(out.status(), STREAM_FULL);
    // Bytes 4 and 5 were lent and free, yet stay zero: a save that does not fit writes no part of
    // its value. Bytes 6 and 7 were not lent at all.
    const uint8_t expected[8] = { 0x11, 0x11, 0x11, 0x11, 0, 0, 0, 0 };
    EXPECT_EQ(std::memcmp(room, expected, 8), 0);

    out.close();
    ASSERT_TRUE(out.open(room, 6, STREAM_SAVING));
    // The same step too far gives STREAM_FULL in a saving stream, where a loading one gives
    // STREAM_END.
    EXPECT_FALSE(out.position(7));
    EXPECT_EQ(out.status(), STREAM_FULL);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, SavesAreLeastSignificantByteFirstAndSwappedLoadsReverseEveryWideValue)
{
    FXMemoryStream out;
    ASSERT_TRUE(out.open(STREAM_SAVING));
    const uint16_t words[2] = { 0x0102, 0x0304 };
    const uint32_t longs[2] = { 0x01020304, 0x05060708 };
    const char16_t units[2] = { u'A', 0x20AC };
    out << uint16_t(0x1234) << uint32_t(0x12345678) << uint64_t(0x0102030405060708)
        << int16_t(-2) << int32_t(-3) << int64_t(-4) << uint8_t(0xAB) << int8_t(-5);
    out.save(words, 2).save(longs, 2).save(units, 2);
    // Covers only the first three values, 2 + 4 + 8 = 14 bytes. The rest of the layout is checked
    // by loading it back.
    const uint8_t head[] = { 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01 };
    ASSERT_GE(out.position(), sizeof head);
    EXPECT_EQ(std::memcmp(out.buffer(), head, sizeof head), 0);

    // The same bytes are loaded twice, so the swap is a matter of the loading stream alone and not
    // of what was saved.
    for (bool swap : { false, true }) {
        FXMemoryStream in;
        ASSERT_TRUE(in.open(out.buffer(), out.position()));
        in.setSwapBytes(swap);
        uint16_t u16 = 0;
        uint32_t u32 = 0;
        uint64_t u64 = 0;
        int16_t s16 = 0;
        int32_t s32 = 0;
        int64_t s64 = 0;
        uint8_t u8 = 0;
        int8_t s8 = 0;
        uint16_t loaded_words[2] = {};
        uint32_t loaded_longs[2] = {};
        char16_t loaded_units[2] = {};
        in >> u16 >> u32 >> u64 >> s16 >> s32 >> s64 >> u8 >> s8;
        in.load(loaded_words, 2).load(loaded_longs, 2).load(loaded_units, 2);
        ASSERT_EQ(in.status(), STREAM_OK);
        EXPECT_EQ(u16, swap ? 0x3412 : 0x1234);
        EXPECT_EQ(u32, swap ? 0x78563412u : 0x12345678u);
        EXPECT_EQ(u64, swap ? 0x0807060504030201u : 0x0102030405060708u);
        // -2 is stored as the bytes FE FF; taken in reverse they read as 0xFEFF. The wider signed
        // values follow the same pattern.
        EXPECT_EQ(s16, swap ? int16_t(0xFEFF) : -2);
        EXPECT_EQ(s32, swap ? int32_t(0xFDFFFFFF) : -3);
        EXPECT_EQ(s64, swap ? int64_t(0xFCFFFFFFFFFFFFFF) : -4);
        EXPECT_EQ(u8, 0xAB);
        EXPECT_EQ(s8, -5);
        // Arrays are swapped within each element and keep their order: the second word 0x0304
        // becomes 0x0403 and stays second. Single bytes are not touched by the swap.
        EXPECT_EQ(loaded_words[1], swap ? 0x0403 : 0x0304);
        EXPECT_EQ(loaded_longs[0], swap ? 0x04030201u : 0x01020304u);
        EXPECT_EQ(loaded_units[1], swap ? char16_t(0xAC20) : char16_t(0x20AC));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, AnObjectSavedTwiceIsWrittenInFullOnceThenByItsIndex)
{
    FXObject container;
    StreamItem item;
    item.value = 0x55;
    // The container takes index 0 without being written itself, so the first object saved gets
    // index 1.
    FXMemoryStream out(&container);
    ASSERT_TRUE(out.open(STREAM_SAVING));
    out.saveObject(&item);
    out.saveObject(&item);
    out.saveObject(nullptr);
    out.saveObject(&container);
    ASSERT_EQ(out.status(), STREAM_OK);

    std::u16string name = u"StreamItem";
    // The 11 is the ten letters of the name plus its closing zero. After the item's value and its
    // null peer, the second save is only 0x80000000 with index 1 added, the null object is a plain
    // 0, and the container is 0x80000000 with index 0.
    std::vector<uint8_t> expected = Bytes()
                                        .word(11)
                                        .word(0)
                                        .name(name, 11)
                                        .word(0x55)
                                        .word(0)
                                        .word(0x80000001)
                                        .word(0)
                                        .word(0x80000000)
                                        .take();
    EXPECT_EQ(saved(out), expected);

    // A reference to the container resolves to whatever object this stream was given, so both
    // sides have to name theirs for index 0 to mean the same thing.
    FXMemoryStream in(&container);
    ASSERT_TRUE(in.open(expected.data(), expected.size()));
    FXObject* first = nullptr;
    FXObject* again = nullptr;
    // Starts out non-null, so that loading a null reference has to overwrite it.
    FXObject* none = &item;
    FXObject* outer = nullptr;
    in.loadObject(first);
    in.loadObject(again);
    in.loadObject(none);
    in.loadObject(outer);
    ASSERT_EQ(in.status(), STREAM_OK);
    // The load created the object and the test must free it. It takes ownership ahead of the
    // ASSERT, which may return early. One owner is enough, because the second load gives the same
    // pointer and not a copy.
    std::unique_ptr<FXObject> made(first);
    ASSERT_TRUE(first && first->isInstanceOf<StreamItem>());
    EXPECT_NE(first, &item);
    EXPECT_EQ(static_cast<StreamItem*>(first)->value, 0x55u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(outer, &container);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, ObjectsThatReferToEachOtherComeBackReferringToEachOther)
{
    StreamItem a, b;
    a.value = 1;
    b.value = 2;
    a.peer = &b;
    b.peer = &a;
    FXMemoryStream out;
    ASSERT_TRUE(out.open(STREAM_SAVING));
    // Saving a reaches b through the peer. The peer of b is a again, which by then has its index
    // and is written as a reference, so the recursion ends. Loading likewise has to enter a under
    // its index before reading its contents.
    out.saveObject(&a);

    FXMemoryStream in;
    ASSERT_TRUE(in.open(out.buffer(), out.position()));
    StreamItem* loaded = nullptr;
    in.loadObject(loaded);
    ASSERT_EQ(in.status(), STREAM_OK);
    ASSERT_TRUE(loaded);
    std::unique_ptr<StreamItem> first(loaded);
    auto second = static_cast<StreamItem*>(loaded->peer);
    // Both objects were made by the load and neither deletes its peer, so each needs an owner of
    // its own despite the circle.
    std::unique_ptr<StreamItem> owned_second(second);
    ASSERT_TRUE(second && second->isInstanceOf<StreamItem>());
    EXPECT_EQ(loaded->value, 1u);
    EXPECT_EQ(second->value, 2u);
    EXPECT_EQ(second->peer, loaded);
}

TEST_F(Streams, MalformedObjectReferencesEndInTheirStatus)
{
    // Each row breaks one rule of an object reference: a class name that is not registered, a
    // length of 257, an index no object was given, a name without its closing zero, a class that
    // cannot be created, 9 units announced but 4 present, and an FXObject where a StreamItem was
    // asked for. The bytes stay in the table because the stream only borrows them.
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
        FXStreamStatus expected;
    } cases[] = {
        { "unknown class", Bytes().word(7).word(0).name(u"NoSuch", 7).take(), STREAM_UNKNOWN_CLASS },
        { "name too long", Bytes().word(257).word(0).take(), STREAM_BAD_OBJECT },
        { "index never given", Bytes().word(0x80000003).take(), STREAM_BAD_OBJECT },
        { "name without its end", Bytes().word(3).word(0).name(u"FXO", 3).take(), STREAM_BAD_OBJECT },
        { "class without factory", Bytes().word(5).word(0).name(u"FXId", 5).take(), STREAM_NO_MEMORY },
        { "cut short", Bytes().word(9).word(0).name(u"FXOb", 4).take(), STREAM_END },
        { "another class than asked", Bytes().word(9).word(0).name(u"FXObject", 9).take(), STREAM_BAD_OBJECT },
    };
    for (auto& c : cases) {
        FXMemoryStream in;
        ASSERT_TRUE(in.open(c.bytes.data(), c.bytes.size()));
        // Must still be null afterwards: a failed load gives the caller no object, not even one of
        // the wrong class.
        StreamItem* object = nullptr;
        in.loadObject(object);
        EXPECT_EQ(in.status(), c.expected) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, AnIdSavesItsApplicationByReferenceAndTakesBackOnlyAnApplication)
{
    StreamResource resource;
    FXMemoryStream out;
    ASSERT_TRUE(out.open(STREAM_SAVING));
    out.saveObject(&resource);
    ASSERT_EQ(out.status(), STREAM_OK);

    FXMemoryStream in;
    ASSERT_TRUE(in.open(out.buffer(), out.position()));
    StreamResource* loaded = nullptr;
    in.loadObject(loaded);
    ASSERT_EQ(in.status(), STREAM_OK);
    ASSERT_TRUE(loaded);
    std::unique_ptr<StreamResource> made(loaded);
    // The resource was saved without an application, and the null reference has to come back as
    // null.
    EXPECT_EQ(loaded->app<FXObject>(), nullptr);

    StreamItem impostor;
    // A StreamItem saves and loads well enough as an object, but it is not an application. Only
    // the load can notice that, so the saving side goes through and the status turns bad in
    // other_in.
    resource.setApp(&impostor);
    FXMemoryStream other_out;
    ASSERT_TRUE(other_out.open(STREAM_SAVING));
    other_out.saveObject(&resource);
    FXMemoryStream other_in;
    ASSERT_TRUE(other_in.open(other_out.buffer(), other_out.position()));
    FXObject* wrong = nullptr;
    other_in.loadObject(wrong);
    // Takes whatever the failed load left behind, which may also be null.
    std::unique_ptr<FXObject> made_wrong(wrong);
    EXPECT_EQ(other_in.status(), STREAM_BAD_OBJECT);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Streams, CallsOutOfTurnAreReportedAndMoveNothing)
{
    const uint8_t bytes[4] = { 1, 2, 3, 4 };
    // Each row makes one wrong call on one of two open streams. The lambdas receive both and use
    // the one the call is wrong for; they capture nothing, so they fit a plain function pointer.
    struct {
        const char16_t* report;
        void (*call)(FXMemoryStream& loading, FXMemoryStream& saving);
    } cases[] = {
        { u"FXMemoryStream::saveItems: wrong stream direction.\n", [](FXMemoryStream& in, FXMemoryStream&) { in << uint32_t(9); } },
        { u"FXMemoryStream::loadItems: wrong stream direction.\n", [](FXMemoryStream&, FXMemoryStream& out) { uint32_t v; out >> v; } },
        { u"FXStream::saveObject: wrong stream direction.\n", [](FXMemoryStream& in, FXMemoryStream&) { in.saveObject(nullptr); } },
        { u"FXStream::loadObject: wrong stream direction.\n", [](FXMemoryStream&, FXMemoryStream& out) { FXObject* o; out.loadObject(o); } },
        { u"FXMemoryStream::setSpace: cannot resize non-owned data buffer.\n", [](FXMemoryStream& in, FXMemoryStream&) { in.setSpace(64); } },
    };
    for (auto& c : cases) {
        reports.clear();
        FXMemoryStream in, out;
        ASSERT_TRUE(in.open(bytes, sizeof bytes));
        ASSERT_TRUE(out.open(STREAM_SAVING));
        c.call(in, out);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.report);
        // Positions are unsigned, so a sum of zero proves that neither stream moved.
        EXPECT_EQ(in.position() + out.position(), 0u);
        EXPECT_EQ(in.space(), sizeof bytes);
        // Still the single byte a new buffer starts with: the refused call did not make it grow
        // either.
        EXPECT_EQ(out.space(), 1u);
        EXPECT_EQ(bytes[0], 1);
    }

    reports.clear();
    FXMemoryStream stream;
    ASSERT_TRUE(stream.open(STREAM_SAVING));
    stream << uint32_t(1);
    // Opening an open stream is reported but carried out all the same: the old contents are given
    // up and the position starts over at 0.
    ASSERT_TRUE(stream.open(bytes, sizeof bytes));
    EXPECT_EQ(stream.position(), 0u);
    stream.close();
    // The first close is in order and silent; the second finds the stream closed and is reported,
    // as is the attempt to move the position after it.
    stream.close();
    stream.position(0);
    const std::u16string expected[] = {
        u"FXStream::open: stream is already open.\n",
        u"FXStream::close: stream is not open.\n",
        u"FXMemoryStream::position: stream is not open.\n",
    };
    EXPECT_EQ(reports, std::vector<std::u16string>(std::begin(expected), std::end(expected)));
}

TEST_F(Streams, TextsAndByteSetsTravelInTheirStreamForms)
{
    FXWString text(u"Gr\u00fc\u00dfe \u20ac");
    FXByteSet set = FXByteSet::fromText(u"az");
    FXMemoryStream out;
    ASSERT_TRUE(out.open(STREAM_SAVING));
    out << FXWString() << text;
    set.save(out);
    // A string is a four-byte length followed by its units, without a closing zero; the empty one
    // is the length alone. The text has 7 units, so the total is 4 + 4 + 14 + 32 = 54 bytes, the
    // 32 being the byte set.
    ASSERT_EQ(out.position(), 4u + 4u + 2u * text.length() + 32u);
    EXPECT_EQ(std::vector<uint8_t>(out.buffer(), out.buffer() + 4), std::vector<uint8_t>(4, 0));

    FXMemoryStream in;
    ASSERT_TRUE(in.open(out.buffer(), out.position()));
    // Starts with a letter in it, so that loading a length of zero has to clear it.
    FXWString empty(u"x"), loaded;
    FXByteSet loaded_set;
    in >> empty >> loaded;
    loaded_set.load(in);
    ASSERT_EQ(in.status(), STREAM_OK);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(loaded, text);
    EXPECT_EQ(loaded_set, set);

    // A length the stream does not hold leaves the string as it was.
    std::vector<uint8_t> cut = Bytes().word(5).name(u"ab", 2).take();
    in.close();
    ASSERT_TRUE(in.open(cut.data(), cut.size()));
    in >> loaded;
    EXPECT_EQ(in.status(), STREAM_END);
    EXPECT_EQ(loaded, text);
    EXPECT_TRUE(reports.empty());
}

// A file stream opened again while open is reported and closed first: what it
// had buffered is written out, and when the new file cannot be opened the
// stream stays closed, so that later loads and saves (a large save goes past
// the stream's buffer, straight to the file) are reported and move nothing.
TEST_F(Streams, AFileStreamThatFailsToReopenIsClosed)
{
    // Rows are told apart further down by comparing this pointer and not the text, so a row that
    // cannot open must use this variable and not a literal of its own.
    const char* missing = "no such directory/stream.bin";
    struct {
        const char* what;
        // The direction of the first open, which succeeds in every row, and that of the second,
        // made without a close in between.
        FXStreamDirection first, again;
        const char* name;
    } cases[] = {
        { "saving, then saving where no file can be made", STREAM_SAVING, STREAM_SAVING, missing },
        { "saving, then loading a missing file", STREAM_SAVING, STREAM_LOADING, missing },
        { "loading, then loading a missing file", STREAM_LOADING, STREAM_LOADING, missing },
        { "loading, then saving where no file can be made", STREAM_LOADING, STREAM_SAVING, missing },
        { "saving, then loading what was saved", STREAM_SAVING, STREAM_LOADING, "reopened.bin" },
    };
    std::vector<uint8_t> large(9000, 0x5A);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        {
            // Writes the file anew for each row, because a row that starts by saving replaces its
            // contents. The inner scope ends this stream before the one under test opens the file.
            FXFileStream seed;
            ASSERT_TRUE(seed.open("reopened.bin", STREAM_SAVING));
            seed << uint32_t(0x11111111);
            ASSERT_TRUE(seed.close());
        }
        FXFileStream stream;
        ASSERT_TRUE(stream.open("reopened.bin", c.first));
        // Four bytes that are still in the stream's buffer when it is opened again, so they reach
        // the file only if the reopen writes them out.
        if (c.first == STREAM_SAVING)
            stream << uint32_t(0xC0FFEE);
        bool reopened = stream.open(c.name, c.again);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports[0], u"FXStream::open: stream is already open.\n");
        uint32_t value = 7;
        // In the last row this reads what was just saved. In the others the stream is closed, so
        // the load is reported and the value keeps its 7.
        stream >> value;
        if (c.name != missing) {
            ASSERT_TRUE(reopened);
            EXPECT_EQ(value, 0xC0FFEEu) << "what was buffered before the reopen";
            EXPECT_EQ(reports.size(), 1u);
            continue;
        }
        EXPECT_FALSE(reopened);
        EXPECT_EQ(stream.direction(), STREAM_CLOSED);
        // With the load above, these calls give the three direction reports expected below, in the
        // order load, save, load.
        stream.save(large.data(), large.size());
        stream.load(large.data(), large.size());
        EXPECT_EQ(value, 7u);
        const std::u16string expected[] = {
            u"FXStream::open: stream is already open.\n",
            u"FXFileStream::loadItems: wrong stream direction.\n",
            u"FXFileStream::saveItems: wrong stream direction.\n",
            u"FXFileStream::loadItems: wrong stream direction.\n",
        };
        EXPECT_EQ(reports, std::vector<std::u16string>(std::begin(expected), std::end(expected)));

        // It opens again as any closed stream does, without a report.
        reports.clear();
        ASSERT_TRUE(stream.open("reopened.bin", STREAM_LOADING));
        stream >> value;
        // The failed reopen has not harmed the file: it holds the buffered value if the stream was
        // saving, and the seed's value if it was only loading.
        EXPECT_EQ(value, c.first == STREAM_SAVING ? 0xC0FFEEu : 0x11111111u);
        EXPECT_TRUE(reports.empty());
    }
}
