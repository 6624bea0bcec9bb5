/*
 * Checks the dictionaries' growth, lookup, priorities, release of data, and saved form. Tags made
 * from small numbers stand for data, so a test can tell which value an entry holds without
 * allocating, and CountingDict counts the calls of the two data hooks. For the saved form, save
 * writes into a byte vector and loaded reads one back through a memory stream. The byte helpers
 * build tables by hand in that same layout, so that the last test can damage one field by its
 * index and check that a refused load leaves the dictionary as it was.
 */
#include "foundation/FXDict.h"
#include "foundation/FXSectionDict.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/FXStringDict.h"
#include "foundation/fxhash.h"
#include "foundation/fxreport.h"
#include "tests/support/saved_bytes.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

namespace {

// Counts what the dictionary makes and releases through its two hooks.
class CountingDict : public FXDict {
public:
    // The release has to happen here: once the base destructor runs, a virtual call no longer
    // reaches this class's deleteData, and the count would miss it.
    ~CountingDict() override { releaseData(); }

    int created { 0 };
    int deleted { 0 };

protected:
    // The pointer is stored as given and nothing is allocated, so deleteData has nothing to free
    // and just counts.
    void* createData(void* data) override
    {
        ++created;
        return data;
    }
    void deleteData(void*) override { ++deleted; }
};

// The result is compared and never dereferenced; tag(0) is a null pointer.
void* tag(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// Keys of one hash: the ELF hash of two units is (u1 << 4) + u2.
const char16_t* const colliding[] = { u"AA", u"@Q", u"B1", u"C!" };

std::vector<uint8_t> saved(const FXDict& dict)
{
    return saved_bytes([&](FXStream& stream) { dict.save(stream); });
}

// Loads `bytes` into `dict`; the stream's status after the load.
int loaded(FXDict& dict, std::vector<uint8_t> bytes)
{
    FXMemoryStream stream;
    stream.open(bytes.data(), bytes.size());
    dict.load(stream);
    // The status is taken before the close, so that it is the one the load left. The vector is a
    // parameter by value and outlives the stream's use of it.
    int status = stream.status();
    stream.close();
    return status;
}

// Writes the low byte first: 0x12345678 becomes 78 56 34 12.
void append32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void append_key(std::vector<uint8_t>& bytes, const char16_t* key, uint8_t priority)
{
    // The unit count includes the terminating 0, which the loop below writes too. For "a" that is
    // 2 units, and the entry takes 4 + 4 + 1 + 4 = 13 bytes.
    uint32_t units = static_cast<uint32_t>(std::char_traits<char16_t>::length(key)) + 1;
    append32(bytes, fxhashwide(key));
    append32(bytes, units);
    bytes.push_back(priority);
    for (uint32_t i = 0; i < units; ++i) {
        bytes.push_back(static_cast<uint8_t>(key[i]));
        bytes.push_back(static_cast<uint8_t>(key[i] >> 8));
    }
}

}

TEST(Dictionary, GrowsAtFourFifthsAndKeepsEveryKey)
{
    struct step {
        int keys;
        int size;
    };
    // A table grows when its keys reach four fifths of its size: 3 keys are below 3.2 and stay in
    // 4 entries, the fourth doubles it. In the same way 6, 12 and 25 are the last counts that fit
    // 8, 16 and 32.
    const step steps[] = { { 3, 4 }, { 4, 8 }, { 6, 8 }, { 7, 16 }, { 12, 16 }, { 13, 32 }, { 25, 32 }, { 26, 64 } };
    FXDict dict;
    // The four colliding keys go in first. All hash to 0x451, for example 0x410 + 0x41 for "AA"
    // and 0x400 + 0x51 for "@Q", so the smallest tables already have to find entries beyond their
    // first place.
    std::vector<FXWString> keys;
    for (const char16_t* key : colliding)
        keys.emplace_back(key);
    for (int n = 0; keys.size() < 26; ++n)
        keys.push_back(FXWString::formatted(u"key%d", n));

    int inserted = 0;
    for (const step& s : steps) {
        for (; inserted < s.keys; ++inserted)
            dict.insert(keys[inserted], tag(inserted + 1));
        EXPECT_EQ(dict.size(), s.size) << s.keys << " keys";
        EXPECT_EQ(dict.count(), s.keys);
        // All the earlier keys are looked up again after every step, since growth moves entries to
        // new places. Tags start at 1, so a lost key's null cannot pass for a stored value.
        for (int k = 0; k < inserted; ++k)
            EXPECT_EQ(dict.find(keys[k]), tag(k + 1)) << "key " << k << " after " << s.keys;
    }
}

TEST(Dictionary, KeysCompareExactlyAndIndexesWalkTheEntriesInUse)
{
    FXDict dict;
    // In an empty dictionary first() gives size(), the same value that ends the walk below, so the
    // loop needs no special case.
    EXPECT_EQ(dict.first(), dict.size());
    EXPECT_EQ(dict.find(u"Key"), nullptr);
    dict.insert(u"Key", tag(1));
    dict.insert(u"key", tag(2));
    EXPECT_EQ(dict.find(u"Key"), tag(1));
    EXPECT_EQ(dict.find(u"key"), tag(2));
    EXPECT_EQ(dict.find(u"KEY"), nullptr);

    std::vector<std::u16string> walked;
    for (int32_t i = dict.first(); i < dict.size(); i = dict.next(i))
        walked.emplace_back(dict.key(i));
    EXPECT_EQ(walked.size(), 2u);
}

TEST(Dictionary, InsertKeepsAPresentKeyAndReplaceHonoursPriority)
{
    CountingDict dict;
    EXPECT_EQ(dict.insert(u"k", tag(1), 1), tag(1));
    // The second insert returns the data already stored and does not call createData for the data
    // offered.
    EXPECT_EQ(dict.insert(u"k", tag(2), 1), tag(1));
    EXPECT_EQ(dict.created, 1);

    struct replace_case {
        uint8_t priority;
        intptr_t stored;
    };
    // Stored priority 1; each row replaces (or not) what the row before left.
    const replace_case cases[] = { { 0, 1 }, { 1, 4 }, { 2, 5 }, { 1, 5 }, { 255, 7 } };
    // The offered tags run from 3 to 7. Tag 3 has priority 0 against the stored 1 and is refused;
    // 4 wins with an equal priority and 5 with a higher one; 6 is refused against 2; 7 wins with
    // 255.
    intptr_t offered = 2;
    for (const replace_case& c : cases) {
        ++offered;
        EXPECT_EQ(dict.replace(u"k", tag(offered), c.priority), tag(c.stored)) << int(c.priority);
    }
    // One insert and three accepted replacements make 4 creations, and each replacement releases
    // the data before it. Refused offers reach neither hook.
    EXPECT_EQ(dict.created, 4);
    EXPECT_EQ(dict.deleted, 3);
    EXPECT_EQ(dict.replace(u"new", tag(9), 0), tag(9));
}

TEST(Dictionary, TheDestructorReleasesEveryData)
{
    int deleted = 0;
    {
        struct Releasing : CountingDict {
            int* sink;
            ~Releasing() override
            {
                // The count is copied out while the object still exists. CountingDict's destructor
                // releases once more afterwards, but the count has already been taken.
                releaseData();
                *sink = deleted;
            }
        } dict;
        dict.sink = &deleted;
        for (int n = 0; n < 20; ++n)
            dict.insert(FXWString::formatted(u"k%d", n), tag(n));
    }
    // Key 0 has null data and is still among the 20, so the release goes by the entries in use and
    // not by whether the data is null.
    EXPECT_EQ(deleted, 20);
}

TEST(StringDict, ReplaceWithItsOwnStoredTextStaysValid)
{
    FXStringDict dict;
    dict.insert(u"k", u"value", 0);
    const char16_t* stored = dict.find(u"k");
    // The new text is the very one that the replacement releases, so it has to be copied before
    // the old one goes. The priority checked below proves that the replacement took place.
    const char16_t* now = dict.replace(u"k", stored, 1);
    EXPECT_EQ(std::u16string(now), u"value");
    EXPECT_EQ(dict.priority(dict.first()), 1);
}

TEST(SectionDict, SectionsAreDictionariesOfTheirOwn)
{
    FXSectionDict sections;
    FXStringDict* a = sections.insert(u"A");
    a->insert(u"k", u"1");
    EXPECT_EQ(sections.insert(u"A"), a);
    EXPECT_EQ(sections.find(u"A"), a);
    EXPECT_EQ(sections.find(u"B"), nullptr);
    EXPECT_EQ(std::u16string(sections.find(u"A")->find(u"k")), u"1");
}

TEST(Dictionary, SavesItsLayoutWithoutData)
{
    FXDict empty;
    // The size and count come first, then a hash of -1 for every empty entry, with nothing after
    // it.
    EXPECT_EQ(saved(empty), (std::vector<uint8_t> { 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));

    FXDict one;
    one.insert(u"a", tag(1), 1);
    // The hash 0x61 masked by 3 is 1, so "a" is at index 1, after one empty entry. Its hash, unit
    // count 2, priority and two units follow; the data is not written.
    EXPECT_EQ(saved(one), (std::vector<uint8_t> { 4, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0, 0, 0, 2, 0, 0,
                              0, 1, 0x61, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));
}

TEST(Dictionary, LoadGivesTheSavedKeysAndPrioritiesWithoutData)
{
    FXDict dict;
    for (const char16_t* key : colliding)
        dict.insert(key, tag(1), 1);
    for (int n = 0; n < 26; ++n)
        dict.insert(FXWString::formatted(u"key%d", n), tag(2), static_cast<uint8_t>(n % 2));

    FXDict copy;
    copy.insert(u"old", tag(3));
    // The load replaces the contents rather than adding to them, so "old" must be gone afterwards.
    // Entries keep their indexes, which lets the loop compare both tables place by place.
    ASSERT_EQ(loaded(copy, saved(dict)), STREAM_OK);
    EXPECT_EQ(copy.size(), dict.size());
    EXPECT_EQ(copy.count(), dict.count());
    EXPECT_EQ(copy.find(u"old"), nullptr);
    for (int32_t i = dict.first(); i < dict.size(); i = dict.next(i)) {
        EXPECT_EQ(copy.key(i), std::u16string(dict.key(i)));
        EXPECT_EQ(copy.priority(i), dict.priority(i));
        EXPECT_EQ(copy.data(i), nullptr);
    }
    EXPECT_EQ(saved(copy), saved(dict));
}

TEST(Dictionary, LoadRefusesDamagedTables)
{
    // A good table of size 4 with "a" at index 1, then damaged copies of it.
    auto table = [](uint32_t size, uint32_t count) {
        std::vector<uint8_t> bytes;
        append32(bytes, size);
        append32(bytes, count);
        for (uint32_t i = 0; i < size; ++i) {
            if (i == 1 && count > 0)
                append_key(bytes, u"a", 1);
            else
                append32(bytes, 0xFFFFFFFF);
        }
        return bytes;
    };
    // Only the size and count, for sizes too large to write out.
    auto header = [](uint32_t size, uint32_t count) {
        std::vector<uint8_t> bytes;
        append32(bytes, size);
        append32(bytes, count);
        return bytes;
    };
    std::vector<uint8_t> good = table(4, 1);
    std::vector<uint8_t> wrong_hash = good;
    // Byte 12 is the low byte of the hash at index 1, after 8 bytes of size and count and 4 for
    // the empty entry.
    wrong_hash[12] = 0x62;
    std::vector<uint8_t> negative_hash = good;
    // Byte 28 is the top byte of the hash at index 2, which becomes 0xDFFFFFFF: negative, but not
    // the -1 that marks an empty entry.
    negative_hash[28] = 0xDF;
    std::vector<uint8_t> more_in_use = table(4, 1);
    // The first 25 bytes end with the entry for "a". "b" then takes index 2, its proper place, so
    // the count of 1 is the one thing wrong.
    more_in_use.resize(25);
    append_key(more_in_use, u"b", 1);
    append32(more_in_use, 0xFFFFFFFF);
    std::vector<uint8_t> empty_key;
    append32(empty_key, 4);
    append32(empty_key, 1);
    append_key(empty_key, u"", 1);
    for (int i = 0; i < 3; ++i)
        append32(empty_key, 0xFFFFFFFF);
    std::vector<uint8_t> unterminated = good;
    // Byte 23 is the low byte of the key's second unit, its terminator.
    unterminated[23] = 'x';
    std::vector<uint8_t> huge_key = good;
    // The unit count becomes 0x7FFFFFFF, so the load has to notice that the stream ends first,
    // before it relies on such a length.
    huge_key[16] = 0xFF;
    huge_key[17] = 0xFF;
    huge_key[18] = 0xFF;
    huge_key[19] = 0x7F;
    std::vector<uint8_t> twice;
    append32(twice, 8);
    append32(twice, 2);
    append_key(twice, u"a", 1);
    append_key(twice, u"a", 1);
    for (int i = 0; i < 6; ++i)
        append32(twice, 0xFFFFFFFF);

    struct damage {
        const char* what;
        std::vector<uint8_t> bytes;
        int status;
    };
    const damage cases[] = {
        { "size 0", table(0, 0), STREAM_BAD_OBJECT },
        { "size 1", table(1, 0), STREAM_BAD_OBJECT },
        { "size 2", table(2, 0), STREAM_BAD_OBJECT },
        { "size not a power of two", table(6, 1), STREAM_BAD_OBJECT },
        { "negative size", header(0x80000000, 0), STREAM_BAD_OBJECT },
        { "count above size", table(4, 5), STREAM_BAD_OBJECT },
        { "count 80 % of size", table(4, 4), STREAM_BAD_OBJECT },
        { "count above the entries in use", table(4, 2), STREAM_BAD_OBJECT },
        { "hash not the key's", wrong_hash, STREAM_BAD_OBJECT },
        { "negative hash of an empty entry", negative_hash, STREAM_BAD_OBJECT },
        { "more entries in use than the count", more_in_use, STREAM_BAD_OBJECT },
        { "empty key", empty_key, STREAM_BAD_OBJECT },
        { "key without its 0", unterminated, STREAM_BAD_OBJECT },
        { "key the same twice", twice, STREAM_BAD_OBJECT },
        { "key longer than the data", huge_key, STREAM_END },
        { "table cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20), STREAM_END },
        { "huge size with no entries", header(0x40000000, 0), STREAM_END },
    };
    // A refused load must leave the old key, its data and the count untouched, so a load cannot
    // write into the live table before all of the input has passed.
    for (const damage& d : cases) {
        FXDict dict;
        dict.insert(u"kept", tag(7));
        EXPECT_EQ(loaded(dict, d.bytes), d.status) << d.what;
        EXPECT_EQ(dict.find(u"kept"), tag(7)) << d.what;
        EXPECT_EQ(dict.count(), 1) << d.what;
    }
    FXDict dict;
    EXPECT_EQ(loaded(dict, good), STREAM_OK);
    // The key is present, as the count shows, but its data was never saved, so find gives null
    // just as for a missing key.
    EXPECT_EQ(dict.find(u"a"), nullptr);
    EXPECT_EQ(dict.count(), 1);
}
