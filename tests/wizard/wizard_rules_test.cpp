/*
 * Checks the wizard's arithmetic on ids and messages and its page history, with plain values and
 * no window. The id tests run tables of cases through the numbering of children and through the
 * packing of an item and a group into one message number. The history tests build lists whose
 * front is the newest entry, then look pages up, choose the page that Back leads to and unwind.
 * Page flags decide the history mark and which entries Back may take.
 */
#include "wizard/wizard_ids.h"
#include "wizard/wizard_page_list.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

TEST(WizardIds, NumberingGivesEveryUnnumberedChildTheNextId)
{
    // An id of -1 stands for unnumbered. In these rows the first free id is one above the highest
    // id given, or 1 where none is given: 4, -1, 2 has 4 as its highest, so the gap becomes 5.
    struct Case {
        std::vector<int32_t> ids, numbered;
    } cases[] = {
        { { -1, -1, -1 }, { 1, 2, 3 } },
        { { 0, -1 }, { 0, 1 } },
        { { 4, -1, 2 }, { 4, 5, 2 } },
        // A numbered child never takes the id of a later one.
        { { -1, 1 }, { 2, 1 } },
        { {}, {} },
    };
    for (Case& c : cases) {
        // The numbering rewrites the vector it is given, so it works on a copy and the row keeps
        // its input.
        std::vector<int32_t> ids = c.ids;
        fxwizardnumberids(ids);
        EXPECT_EQ(ids, c.numbered);
    }
}

TEST(WizardIds, ItemMessagesEncodeTheItemAndTheGroupAndDecodeBack)
{
    // A message is 10000 + item * 256 + group, with item and group each cut to one byte. Item 39
    // with group 16 gives 10000 + 9984 + 16 = 20000, the last reachable number.
    struct Case {
        int32_t item, group;
        uint32_t message;
        bool reachable;
    } cases[] = {
        { 1, 0, 10256, true },
        { 0, 2, 10002, true },
        { 25, 3, 10000 + 25 * 256 + 3, true },
        { 38, 255, 10000 + 38 * 256 + 255, true },
        { 39, 16, 20000, true },
        // Beyond the page's range: its map would never take the message.
        { 39, 17, 20001, false },
        { 40, 0, 20240, false },
        // Ids and group numbers past one byte decode to another item.
        { 256, 0, 10000, false },
        { 0, 256, 10000, false },
        { -1, 0, 10000 + 255 * 256, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fxwizarditemmessage(c.item, c.group), c.message) << c.item << ", " << c.group;
        EXPECT_EQ(fxwizarditemreachable(c.item, c.group), c.reachable) << c.item << ", " << c.group;
        // Only reachable pairs must decode back: item 256 wraps to message 10000, which is also
        // that of item 0 and group 0.
        if (c.reachable) {
            EXPECT_EQ(fxwizarditemofmessage(c.message), c.item);
            EXPECT_EQ(fxwizardgroupofmessage(c.message), c.group);
        }
    }
    // Page messages count up from 10064, so page 7 has 10071.
    EXPECT_EQ(fxwizardpagemessage(0), 10064u);
    EXPECT_EQ(fxwizardpagemessage(7), 10071u);
}

namespace {

// Page number and description id get the same value, because some checks read one and some the
// other.
WizardPageNode entry(int32_t page, uint32_t flags = 0)
{
    WizardPageNode node;
    node.desc.id = page;
    node.desc.flags = flags;
    node.pageNumber = page;
    return node;
}

// The history from the newest entry to the oldest.
WizardPageList history(std::initializer_list<WizardPageNode> newestFirst)
{
    return WizardPageList(newestFirst);
}

std::vector<int32_t> pages(const WizardPageList& list)
{
    std::vector<int32_t> numbers;
    for (const WizardPageNode& node : list)
        numbers.push_back(node.pageNumber);
    return numbers;
}

}

TEST(WizardPageList, ADescriptionStartsWithTheDefaults)
{
    WizardPageDesc desc;
    EXPECT_EQ(desc.id, -1);
    EXPECT_EQ(desc.kind, WIZARD_PAGE_CHOOSE);
    EXPECT_EQ(desc.title[0], u'\0');
    EXPECT_EQ(desc.subtitle[0], u'\0');
    EXPECT_EQ(desc.background, 0xFFFFFFFFu);
    EXPECT_EQ(desc.textColor, 0xFF000000u);
    EXPECT_EQ(desc.flags, 0u);
    EXPECT_EQ(desc.extra, 0u);
    EXPECT_EQ(desc.pageClass, nullptr);
    EXPECT_EQ(desc.rootItem, nullptr);
}

TEST(WizardPageList, FindsTheNewestPageOfAnId)
{
    // Two entries share id 3 and differ only in their flags, so the flag shows which one was
    // found.
    WizardPageList list;
    list.push_front(entry(3));
    list.push_front(entry(5));
    list.push_front(entry(3, WIZARD_PAGE_KEEP));
    ASSERT_NE(fxwizardfindpage(list, 3), nullptr);
    EXPECT_EQ(fxwizardfindpage(list, 3)->desc.flags, uint32_t(WIZARD_PAGE_KEEP));
    EXPECT_EQ(fxwizardfindpage(list, 5)->desc.id, 5);
    EXPECT_EQ(fxwizardfindpage(list, 4), nullptr);
}

TEST(WizardPageList, TheHistoryMarkFollowsTheLeftPagesFlags)
{
    // The mark flag gives the third argument even when combined with the mark-keeping flag. That
    // flag alone gives the second argument, and neither gives -1.
    EXPECT_EQ(fxwizardhistorymark(WIZARD_PAGE_MARK, 7, 2), 2);
    EXPECT_EQ(fxwizardhistorymark(WIZARD_PAGE_MARK | WIZARD_PAGE_MARK_KEEP, 7, 2), 2);
    EXPECT_EQ(fxwizardhistorymark(WIZARD_PAGE_MARK_KEEP, 7, 2), 7);
    EXPECT_EQ(fxwizardhistorymark(WIZARD_PAGE_KEEP, 7, 2), -1);
}

TEST(WizardPageList, BackGoesToTheNewestEntryOrPastTheMarkedOnes)
{
    // Both current pages are number 9, so only the mark flag changes which entries Back may take.
    WizardPageNode plain = entry(9);
    WizardPageNode marked = entry(9, WIZARD_PAGE_MARK);
    struct Case {
        const char* what;
        const WizardPageNode* current;
        WizardPageList history;
        int32_t previous;
    } cases[] = {
        { "an empty history", &plain, {}, -1 },
        { "without the mark, the newest entry", &plain, history({ entry(4, WIZARD_PAGE_MARK_KEEP), entry(0) }), 4 },
        { "without a current page, the newest entry", nullptr, history({ entry(2), entry(0) }), 2 },
        { "with the mark, entries kept without a mark are passed over", &marked,
            history({ entry(4, WIZARD_PAGE_MARK_KEEP), entry(2, WIZARD_PAGE_MARK_KEEP), entry(1) }), 1 },
        { "with the mark, a kept entry of the current page is passed over", &marked,
            history({ entry(9, WIZARD_PAGE_MARK | WIZARD_PAGE_MARK_KEEP), entry(3) }), 3 },
        { "with the mark, a marked and kept entry of another page is taken", &marked,
            history({ entry(5, WIZARD_PAGE_MARK | WIZARD_PAGE_MARK_KEEP), entry(3) }), 5 },
        { "with the mark, no entry qualifies", &marked, history({ entry(4, WIZARD_PAGE_MARK_KEEP) }), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fxwizardpreviouspage(c.current, 9, c.history), c.previous) << c.what;
}

TEST(WizardPageList, UnwindingRemovesUpToTheFirstEntryOfThePage)
{
    // Removal starts at the newest entry and includes the match. Page 2 is at the front, so one
    // entry goes and the older 2 stays; unwinding to 0 then empties the list.
    WizardPageList list = history({ entry(2), entry(4), entry(2), entry(0) });
    EXPECT_TRUE(fxwizardunwindhistory(list, 2));
    EXPECT_EQ(pages(list), (std::vector<int32_t> { 4, 2, 0 }));
    EXPECT_TRUE(fxwizardunwindhistory(list, 0));
    EXPECT_TRUE(list.empty());

    // A page that is not in the history must leave the list whole.
    list = history({ entry(2), entry(0) });
    EXPECT_FALSE(fxwizardunwindhistory(list, 7));
    EXPECT_FALSE(fxwizardunwindhistory(list, -1));
    EXPECT_EQ(pages(list), (std::vector<int32_t> { 2, 0 }));
}
