/*
 * Tests the class records, the message dispatch built on them, the table that finds records by
 * name, and the tracking of live objects. A small family of test classes gives every handler its
 * own answer and writes each call to a shared log, so a test can tell from the result and the log
 * which row was taken and in which class. The send helper clears that log before it dispatches; a
 * test that calls handleMessage itself has to clear it first. The row order and the answers of
 * these classes are repeated as plain numbers in the tests, so both must change together.
 */
#include "foundation/FXClassTable.h"
#include "foundation/FXId.h"
#include "foundation/FXObject.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the handlers of the test classes saw, in order.
struct call {
    std::string handler;
    FXObject* sender;
    FXSelector selector;
    void* data;
};
// Shared by all dispatch tests and added to by DispatchBase::log. FXObject's own default handler
// writes nothing here.
std::vector<call> calls;

// A high selector range that crosses 0x80000000, which a signed comparison
// would get wrong.
constexpr FXSelector HIGH_FIRST = fxmakeselector(0x7FFF, 0xFFF0);
// The range runs from 0x7FFFFFF0 to 0x8000000F, 32 selectors in all. Read as signed numbers its
// first value would be greater than its last, and no selector would match.
constexpr FXSelector HIGH_LAST = fxmakeselector(0x8000, 0x000F);

// Three levels: the middle one has no rows of its own; the base ends the
// chain in a default handler that answers 99, so a climb to it is visible.
class DispatchBase : public FXObject {
    FX_DECLARE_CLASS(DispatchBase, FXObject);

public:
    int onChanged(FXObject* sender, FXSelector selector, void* data) { return log("DispatchBase::onChanged", 10, sender, selector, data); }
    int onUpdate(FXObject* sender, FXSelector selector, void* data) { return log("DispatchBase::onUpdate", 11, sender, selector, data); }
    int defaultHandler(FXObject* sender, FXSelector selector, void* data) override { return log("default", 99, sender, selector, data); }

protected:
    // Records the call and hands back the fixed answer, so each handler stays one line. The
    // answers differ from handler to handler, which makes the returned number enough to identify
    // the one that ran.
    int log(const char* handler, int answer, FXObject* sender, FXSelector selector, void* data)
    {
        calls.push_back({ handler, sender, selector, data });
        return answer;
    }
};

FX_IMPLEMENT(DispatchBase,
    FX_MAPFUNCS(MSG_CHANGED, 1, 9, onChanged),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate))

class DispatchMiddle : public DispatchBase {
    FX_DECLARE_CLASS(DispatchMiddle, DispatchBase);
};

// With no rows here, a search that starts in the leaf has to pass through an empty map to reach
// the base.
FX_IMPLEMENT(DispatchMiddle)

class DispatchLeaf : public DispatchMiddle {
    FX_DECLARE_CLASS(DispatchLeaf, DispatchMiddle);

public:
    int onRange(FXObject* sender, FXSelector selector, void* data) { return log("DispatchLeaf::onRange", 1, sender, selector, data); }
    int onShadowed(FXObject* sender, FXSelector selector, void* data) { return log("DispatchLeaf::onShadowed", 2, sender, selector, data); }
    int onRefused(FXObject* sender, FXSelector selector, void* data) { return log("DispatchLeaf::onRefused", 0, sender, selector, data); }
    int onHigh(FXObject* sender, FXSelector selector, void* data) { return log("DispatchLeaf::onHigh", 4, sender, selector, data); }
};

// The order of the rows matters. The range 51 to 151 stands before the single row for 100, so
// onShadowed is not reached through this table, and the high range has to stay the fifth row
// because a test compares it with messageMap[4].
FX_IMPLEMENT(DispatchLeaf,
    FX_MAPFUNCS(MSG_COMMAND, 51, 151, onRange),
    FX_MAPFUNC(MSG_COMMAND, 100, onShadowed),
    FX_MAPFUNC(MSG_CHANGED, 7, onRefused),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onChanged),
    FX_MAPSELECTORS(HIGH_FIRST, HIGH_LAST, onHigh))

// A sibling of the middle class, never made by name.
class DispatchSibling : public DispatchBase {
    FX_DECLARE_CLASS(DispatchSibling, DispatchBase);
};

// The abstract form leaves the record without a factory, so instantiate gives null for it, yet the
// C++ class can still be constructed directly.
FX_IMPLEMENT_ABSTRACT(DispatchSibling)

int send(FXObject& receiver, FXSelector selector)
{
    calls.clear();
    return receiver.handleMessage(nullptr, selector, nullptr);
}

}

TEST(Dispatch, RowBoundsAreInclusiveAndCompareUnsigned)
{
    DispatchLeaf leaf;
    // Both ends of each range are tried from inside and outside: 50 and 152 climb to the default
    // handler's 99 while 51 and 151 answer 1, and the high range is also tried on each side of
    // 0x80000000.
    struct {
        FXSelector selector;
        int expected;
    } cases[] = {
        { fxmakeselector(MSG_COMMAND, 50), 99 },
        { fxmakeselector(MSG_COMMAND, 51), 1 },
        { fxmakeselector(MSG_COMMAND, 151), 1 },
        { fxmakeselector(MSG_COMMAND, 152), 99 },
        { HIGH_FIRST - 1, 99 },
        { HIGH_FIRST, 4 },
        { fxmakeselector(0x7FFF, 0xFFFF), 4 },
        { fxmakeselector(0x8000, 0), 4 },
        { HIGH_LAST, 4 },
        { HIGH_LAST + 1, 99 },
    };
    for (auto& c : cases)
        EXPECT_EQ(send(leaf, c.selector), c.expected) << std::hex << c.selector;
}

TEST(Dispatch, TheFirstDeclaredOfOverlappingRowsWins)
{
    DispatchLeaf leaf;
    EXPECT_EQ(send(leaf, fxmakeselector(MSG_COMMAND, 100)), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "DispatchLeaf::onRange");
}

TEST(Dispatch, AHandlerAnsweringZeroEndsTheSearch)
{
    DispatchLeaf leaf;
    // The base has a row for ids 1 to 9 that would answer 10. A result of 0 with a single log
    // entry shows that zero counts as an answer and not as a request to look further.
    EXPECT_EQ(send(leaf, fxmakeselector(MSG_CHANGED, 7)), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "DispatchLeaf::onRefused");
}

TEST(Dispatch, MessagesNoRowTakesClimbThroughTheBasesToTheDefaultHandler)
{
    DispatchLeaf leaf;
    int data = 0;
    calls.clear();
    // Called directly and not through send, so that a real sender and data pointer can be followed
    // to the handler. Id 8 misses the leaf's row for 7, finds nothing in the middle class and
    // lands in the base's range 1 to 9.
    EXPECT_EQ(leaf.handleMessage(&leaf, fxmakeselector(MSG_CHANGED, 8), &data), 10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handler, "DispatchBase::onChanged");
    EXPECT_EQ(calls[0].sender, &leaf);
    EXPECT_EQ(calls[0].selector, fxmakeselector(MSG_CHANGED, 8));
    EXPECT_EQ(calls[0].data, &data);

    EXPECT_EQ(send(leaf, fxmakeselector(MSG_UPDATE, 0)), 11);
    EXPECT_EQ(send(leaf, fxmakeselector(MSG_UPDATE, 1)), 99);
    EXPECT_EQ(calls[0].handler, "default");

    // A leaf row may name a handler of a base class.
    EXPECT_EQ(send(leaf, fxmakeselector(MSG_KEYPRESS, 0)), 10);

    FXObject plain;
    // A plain FXObject has no rows, so this 0 comes from its own default handler, unlike the 99 of
    // the test classes.
    EXPECT_EQ(send(plain, fxmakeselector(MSG_COMMAND, 1)), 0);
}

// Dispatch remembers where each class found a selector: the answers stay
// the table's over repeated rounds of more selectors than it has room for,
// and a base's own dispatch never takes what its subclass found.
TEST(Dispatch, RememberedRowsStayTheTablesForEveryClassAndSelector)
{
    // A second statement of the rules, written without the tables. The test for id 7 must come
    // before the one for 1 to 9, just as the leaf's row is found before the base's. Key presses
    // and the high range are not modelled, so they must not be added to the selectors below.
    auto leafAnswer = [](FXSelector selector) {
        const uint32_t type = fxselectortype(selector);
        const uint32_t id = fxselectorid(selector);
        if (type == MSG_COMMAND && id >= 51 && id <= 151)
            return 1;
        if (type == MSG_CHANGED && id == 7)
            return 0;
        if (type == MSG_CHANGED && id >= 1 && id <= 9)
            return 10;
        return selector == fxmakeselector(MSG_UPDATE, 0) ? 11 : 99;
    };
    std::vector<FXSelector> selectors { 0, 1, fxmakeselector(MSG_UPDATE, 0) };
    for (uint32_t id = 0; id < 300; ++id)
        selectors.push_back(fxmakeselector(MSG_COMMAND, id));
    // Ids 0, 10 and 11 lie outside the base's range and id 7 is the leaf's own, so these twelve
    // selectors reach three different answers.
    for (uint32_t id = 0; id < 12; ++id)
        selectors.push_back(fxmakeselector(MSG_CHANGED, id));
    DispatchLeaf leaf;
    for (int round = 0; round < 3; ++round) {
        for (FXSelector selector : selectors) {
            ASSERT_EQ(send(leaf, selector), leafAnswer(selector)) << std::hex << selector << " round " << round;
            // What the base alone would answer: it has no command rows, so 99 there; 10 where the
            // leaf's own row gave 0; otherwise the same as the leaf. Command 60 gives 1 and then
            // 99, change 7 gives 0 and then 10.
            const int base = fxselectortype(selector) == MSG_COMMAND ? 99 : leafAnswer(selector) == 0 ? 10 : leafAnswer(selector);
            calls.clear();
            // The qualified name turns off the virtual call, so the search starts at the base's
            // record although the object is a leaf. Alternating both searches for one selector
            // would expose an answer remembered for the wrong class.
            ASSERT_EQ(leaf.DispatchBase::handleMessage(nullptr, selector, nullptr), base) << std::hex << selector;
        }
    }
}

TEST(ClassRecord, RecordsDescribeTheirClasses)
{
    const FXClassRecord& object = FXObject::staticClassRecord;
    EXPECT_EQ(std::u16string(object.className), u"FXObject");
    EXPECT_EQ(object.base, nullptr);
    EXPECT_EQ(object.messageMap, nullptr);
    EXPECT_EQ(object.rowCount, 0u);
    EXPECT_EQ(object.rowSize, 0u);
    // The count includes the terminator: eight letters and one.
    EXPECT_EQ(object.nameUnits, 9u);

    const FXClassRecord& id = FXId::staticClassRecord;
    EXPECT_EQ(std::u16string(id.className), u"FXId");
    EXPECT_EQ(id.factory, nullptr);
    EXPECT_EQ(id.base, &object);
    EXPECT_EQ(id.rowCount, 0u);
    EXPECT_EQ(id.nameUnits, 5u);

    const FXClassRecord& leaf = DispatchLeaf::staticClassRecord;
    EXPECT_EQ(leaf.base, &DispatchMiddle::staticClassRecord);
    EXPECT_EQ(leaf.rowCount, 5u);
    EXPECT_EQ(leaf.rowSize, sizeof(FXMapEntry));
    EXPECT_EQ(leaf.nameUnits, 13u);
    EXPECT_EQ(FXClassRecord::findMessageEntry(&leaf, HIGH_FIRST), &leaf.messageMap[4]);
    // The base does take this selector, but findMessageEntry looks at the rows of the given record
    // only; climbing to the base is left to the dispatch.
    EXPECT_EQ(FXClassRecord::findMessageEntry(&leaf, fxmakeselector(MSG_UPDATE, 0)), nullptr);
}

TEST(ClassRecord, DerivesFromFollowsTheBaseLinks)
{
    const FXClassRecord* object = &FXObject::staticClassRecord;
    const FXClassRecord* middle = &DispatchMiddle::staticClassRecord;
    const FXClassRecord* leaf = &DispatchLeaf::staticClassRecord;
    const FXClassRecord* sibling = &DispatchSibling::staticClassRecord;
    // A class counts as derived from itself, two classes with a common base do not derive from
    // each other, and a null record derives from nothing.
    struct {
        const FXClassRecord* record;
        const FXClassRecord* base;
        bool expected;
    } cases[] = {
        { leaf, leaf, true },
        { leaf, middle, true },
        { leaf, object, true },
        { &FXId::staticClassRecord, object, true },
        { middle, leaf, false },
        { sibling, middle, false },
        { leaf, sibling, false },
        { nullptr, object, false },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FXClassRecord::derivesFrom(cases[i].record, cases[i].base), cases[i].expected) << "case " << i;

    DispatchLeaf made;
    EXPECT_TRUE(made.isInstanceOf<DispatchBase>());
    EXPECT_FALSE(made.isInstanceOf<DispatchSibling>());
    EXPECT_EQ(std::u16string(made.className()), u"DispatchLeaf");
    DispatchSibling other;
    EXPECT_FALSE(other.isInstanceOf<DispatchMiddle>());
    EXPECT_EQ(std::u16string(other.className()), u"DispatchSibling");
}

TEST(ClassRecord, InstantiateMakesObjectsOfClassesWithAFactory)
{
    // The caller owns the new object. Comparing its record with the one asked for shows that the
    // exact class was made, not a base of it.
    std::unique_ptr<FXObject> leaf(FXClassRecord::instantiate(&DispatchLeaf::staticClassRecord));
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->classRecord(), &DispatchLeaf::staticClassRecord);

    std::unique_ptr<FXObject> object(FXClassRecord::instantiate(&FXObject::staticClassRecord));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->classRecord(), &FXObject::staticClassRecord);

    EXPECT_EQ(FXClassRecord::instantiate(&FXId::staticClassRecord), nullptr);
    EXPECT_EQ(FXClassRecord::instantiate(&DispatchSibling::staticClassRecord), nullptr);
}

TEST(ClassRecord, EveryClassIsRegisteredAtStartUpAndFoundByItsExactName)
{
    // Names must match in case and in full length: both a shortened and a lengthened "FXObject"
    // find nothing, and so does the empty name.
    struct {
        const char16_t* name;
        const FXClassRecord* expected;
    } cases[] = {
        { u"FXObject", &FXObject::staticClassRecord },
        { u"FXId", &FXId::staticClassRecord },
        { u"DispatchLeaf", &DispatchLeaf::staticClassRecord },
        { u"DispatchSibling", &DispatchSibling::staticClassRecord },
        { u"fxobject", nullptr },
        { u"FXOBJECT", nullptr },
        { u"FXid", nullptr },
        { u"FXObjec", nullptr },
        { u"FXObjectX", nullptr },
        { u"", nullptr },
    };
    for (auto& c : cases) {
        std::u16string name(c.name);
        EXPECT_EQ(FXClassRecord::findByName(c.name), c.expected) << std::string(name.begin(), name.end());
    }
}

// Names of three units whose first two give the same ELF hash in groups of
// four (16 * a + b is the same), so that probe sequences collide.
TEST(ClassTable, GrowsWhen80PercentFullAndFindsEveryRecordThroughCollisions)
{
    constexpr int RECORDS = 60;
    std::vector<std::u16string> names;
    for (int i = 0; i < RECORDS; ++i) {
        char16_t first = char16_t(u'A' + i % 4);
        // Makes 16 * first + second equal to 0x500 + i / 4 for the four names of a group. In group
        // 0, 'A' (0x41) pairs with 0xF0 and 'D' (0x44) with 0xC0, and both sum to 0x500.
        char16_t second = char16_t(0x500 + i / 4 - 16 * first);
        names.push_back({ first, second });
    }
    // The records point into the strings and the table points at the records, so each vector is
    // filled completely before anything takes addresses from it.
    std::vector<FXClassRecord> records;
    for (auto& name : names)
        records.push_back({ name.c_str(), nullptr, nullptr, nullptr, 0, 0, uint32_t(name.size() + 1) });

    FXClassTable table;
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(u"AB"), nullptr);
    for (int k = 1; k <= RECORDS; ++k) {
        table.insert(&records[k - 1]);
        // The table doubles when a record would take it past 80 percent. Of 8 slots that is 6.4,
        // so the seventh record brings 16; the later steps follow from 12.8, 25.6 and 51.2.
        uint32_t expected_size = k < 7 ? 8 : k < 13 ? 16 : k < 26 ? 32 : k < 52 ? 64 : 128;
        ASSERT_EQ(table.size(), expected_size) << "after record " << k;
        ASSERT_EQ(table.count(), uint32_t(k));
        // Looking up all earlier records after each insertion also catches one that is lost while
        // the table grows.
        for (int j = 0; j < k; ++j)
            ASSERT_EQ(table.find(names[j].c_str()), &records[j]) << "record " << j << " after " << k;
    }
    // Colliding with a full group, yet never entered.
    std::u16string stranger { char16_t(u'E'), char16_t(0x500 - 16 * u'E') };
    EXPECT_EQ(table.find(stranger.c_str()), nullptr);
}

TEST(FXObject, AnObjectIsLiveFromItsConstructionToItsDestruction)
{
    auto first = std::make_unique<FXId>();
    auto second = std::make_unique<DispatchBase>();
    // Keeps the address beyond the life of the object. After the reset isLive gets it only as an
    // address to look up, since there is no object left to read.
    const FXObject* gone = second.get();
    EXPECT_TRUE(FXObject::isLive(first.get()));
    EXPECT_TRUE(FXObject::isLive(gone));
    second.reset();
    EXPECT_FALSE(FXObject::isLive(gone));
    EXPECT_TRUE(FXObject::isLive(first.get()));
    EXPECT_FALSE(FXObject::isLive(nullptr));
    // The "not set" marker is a pointer value distinct from null and must count as not live too.
    EXPECT_FALSE(FXObject::isLive(fxnotset<FXObject>()));
}

TEST(FXId, ADefaultIdHasNoApplicationYetAndNoHandle)
{
    FXId id;
    EXPECT_EQ(id.app<FXObject>(), fxnotset<FXObject>());
    EXPECT_EQ(id.data(), nullptr);
    EXPECT_EQ(id.handle(), nullptr);
    EXPECT_EQ(send(id, fxmakeselector(MSG_COMMAND, CMD_SHOW)), 0);
}
