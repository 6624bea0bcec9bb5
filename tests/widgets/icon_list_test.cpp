// The icon list, its items and its header: their tables driven by crafted
// events on lists that are never shown, then one shown window with a
// details list and a big-icon list for the real pointer and keyboard, the
// split line, the lasso and the pixels.
#include "foundation/FXMemoryStream.h"
#include "foundation/fxkeys.h"
#include "tests/support/captured_reports.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "widgets/FXHeader.h"
#include "widgets/FXHeaderItem.h"
#include "widgets/FXIconItem.h"
#include "widgets/FXIconList.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXCursor.h"
#include "windowing/FXDC.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTheme.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Starts as null and is handed to the test environment below. The helpers use it without a check,
// so they may be called from a running test but not while statics are initialised.
FXApp* application = nullptr;

// A typing pause of 100 ms, so that the type-ahead's reset runs through the
// real loop quickly.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, u"icon_list_test",
        { { "typingspeed", "100" }, { "scrollspeed", "20" } }, [](FXApp& app) {
            // Colours that even the 8-bit screen's palette shows as they are.
            app.setBaseColor(fxrgb(192, 192, 192));
            app.setHiliteColor(fxrgb(255, 255, 255));
            app.setShadowColor(fxrgb(128, 128, 128));
            app.setBorderColor(fxrgb(0, 0, 0));
            app.setSelbackColor(fxrgb(0, 0, 128));
        }));

using real_input::native;

// Input events have no command of their own and go with id 0; the commands and timers of a widget
// pass their id.
FXSelector selector(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

FXComposite* root()
{
    // The result serves only as a parent for widgets that are made but never shown. The cast is
    // unchecked, so nothing but a parent's role should be asked of it.
    return reinterpret_cast<FXComposite*>(application->rootWindow());
}

FXFont& font()
{
    return *application->normalFont();
}

// The expected sizes below are built from this height and from textWidth(), not from fixed
// numbers, so that the tests hold whatever font the system gives.
int32_t fontHeight()
{
    return font().getFontHeight();
}

int32_t textWidth(const char16_t* text)
{
    return font().getTextWidth(FXWString(text));
}

// An opaque icon of one colour; the caller owns it.
FXIcon* solidIcon(int32_t size, uint8_t r, uint8_t g, uint8_t b)
{
    // Three bytes a pixel, in the order red, green, blue. The array is handed over with IMG_OWNED,
    // so it must come from new[] and must not be deleted here.
    auto* pixels = new uint8_t[size_t(size * size * 3)];
    for (int32_t i = 0; i < size * size; ++i) {
        pixels[i * 3] = r;
        pixels[i * 3 + 1] = g;
        pixels[i * 3 + 2] = b;
    }
    auto* icon = new FXIcon(application, pixels, 0, IMG_OWNED, size, size);
    return icon;
}

int32_t indexOf(const recorded_message& message)
{
    // Reports carry the item's index in the data pointer itself, not behind it. Going through
    // intptr_t keeps the sign, so the -1 of "no current item" comes back as -1.
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(message.data));
}

// The messages a target got, as (type, index) pairs, leaving out the
// events offered to it.
std::vector<std::pair<uint32_t, int32_t>> reportsOf(const RecordingTarget& target)
{
    std::vector<std::pair<uint32_t, int32_t>> found;
    for (const recorded_message& message : target.messages) {
        const uint32_t type = message.type();
        // The data of these events is no index, so indexOf() would make a meaningless number of
        // it. The button events are recognised as one range, which relies on their message types
        // lying together from the left press to the right release.
        const bool event = type == MSG_KEYPRESS || type == MSG_KEYRELEASE || type == MSG_FOCUSIN
            || type == MSG_FOCUSOUT || (type >= MSG_LEFTBUTTONPRESS && type <= MSG_RIGHTBUTTONRELEASE);
        if (event)
            continue;
        found.emplace_back(type, indexOf(message));
    }
    return found;
}

std::set<int32_t> selectedOf(const FXIconList& list)
{
    // Read from the items' own state, not from the reports, so a selection that was changed
    // without a report is seen as well.
    std::set<int32_t> selected;
    for (int32_t i = 0; i < list.getNumItems(); ++i)
        if (list.getItem(i)->isSelected())
            selected.insert(i);
    return selected;
}

FXEventRecord pointer(int32_t x, int32_t y, uint32_t state = 0, uint32_t clicks = 1)
{
    // The coordinates are those of the window the event is handed to; screen coordinates are left
    // at their defaults. The click count is explicit because the list chooses between a click, a
    // double and a triple click by it.
    FXEventRecord event;
    event.windowX = x;
    event.windowY = y;
    event.state = state;
    event.clickCount = clicks;
    event.code = 1;
    return event;
}

FXEventRecord key(uint32_t code, uint32_t state = 0)
{
    FXEventRecord event;
    event.code = code;
    event.state = state;
    return event;
}

constexpr uint32_t key_up = 0x80FF52;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_home = 0x80FF50;
constexpr uint32_t key_end = 0x80FF57;
constexpr uint32_t key_return = 0x80FF0D;

// A details list of `count` items "item 0", ... under a header of one item,
// never shown, 300 x 400, reporting to the fixture's target.
class ListTables : public CapturedReports {
protected:
    std::unique_ptr<FXIconList> makeList(uint32_t options, int32_t count = 10)
    {
        // Id 9 is what the list sends with its reports. A test holds the list as a local, so it is
        // destroyed before the fixture's target that it points to.
        auto list = std::make_unique<FXIconList>(root(), &target, 9, options, 0, 0, 300, 400);
        list->getHeader()->appendItem(u"Name", nullptr, 200);
        for (int32_t i = 0; i < count; ++i)
            list->appendItem(new FXIconItem(FXWString::formatted(u"item %d", i)));
        list->position(0, 0, 300, 400);
        // Called by hand because a list that is never shown gets no layout from the event loop,
        // and the row coordinates depend on it.
        list->layout();
        // Drops whatever was reported while the list was filled, so a test counts only its own
        // messages.
        target.messages.clear();
        return list;
    }

    // The middle of row i of a details list at the top.
    static int32_t rowY(const FXIconList& list, int32_t i)
    {
        // Rows begin below the header. With a header 20 high and rows of 16, row 2 has its middle
        // at 20 + 32 + 8 = 60. The scroll position is left out, so this holds only for an
        // unscrolled list. An index past the last item gives a point in the empty area below.
        return list.getHeader()->preferredHeight() + i * list.getItemHeight() + list.getItemHeight() / 2;
    }

    static void click(FXIconList& list, int32_t i, uint32_t state = 0, uint32_t clicks = 1)
    {
        // The press and the release share one event and so one point, and no motion comes between
        // them: this can be a click but not a drag or a stretched lasso.
        FXEventRecord event = pointer(10, rowY(list, i), state, clicks);
        list.handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &event);
        list.handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &event);
    }

    static void press(FXIconList& list, uint32_t code, uint32_t state = 0)
    {
        FXEventRecord event = key(code, state);
        list.handleMessage(nullptr, selector(MSG_KEYPRESS), &event);
        list.handleMessage(nullptr, selector(MSG_KEYRELEASE), &event);
    }

    // The answer 0 declines the events offered to the target, so the list goes on to handle them
    // itself. A test can switch it to 1 to take them away from the list.
    RecordingTarget target { 0, false };
};

using IconItems = ListTables;
using IconListTables = ListTables;
using HeaderTables = ListTables;

}

TEST_F(IconItems, MeasureThemselvesPerView)
{
    std::unique_ptr<FXIcon> big(solidIcon(32, 0, 200, 0));
    std::unique_ptr<FXIcon> mini(solidIcon(16, 0, 0, 200));
    const int32_t fh = fontHeight();
    // Only "Report" is measured: the text behind the TAB belongs to a further column and must not
    // widen the item in the big-icon view.
    const int32_t tw = textWidth(u"Report");
    // With a text 40 wide and a font 13 high, the big item with both parts is max(32, 44) + 4 = 48
    // wide and 32 + 2 + 6 + 17 = 57 high. In the details view the width stays 4 however long the
    // text is.
    const struct {
        const char* what;
        uint32_t options;
        const char16_t* text;
        bool icons;
        int32_t width, height;
    } cases[] = {
        { "big, both", ICONS_BIG, u"Report\tsecond", true, std::max(32, tw + 4) + 4, 32 + 2 + 6 + fh + 4 },
        { "big, no text", ICONS_BIG, u"", true, 36, 38 },
        { "big, no icon", ICONS_BIG, u"Report", false, tw + 8, 6 + fh + 4 },
        { "mini, both", ICONS_MINI, u"Report", true, 16 + 2 + 4 + tw + 4, std::max(16, fh + 4) },
        { "mini, no icon", ICONS_MINI, u"Report", false, 4 + tw + 4, fh + 4 },
        { "details", 0, u"Report\t12 KB", true, 4, std::max(16, fh + 4) },
    };
    for (const auto& c : cases) {
        // The item is measured against this list without being inserted. The list lends its view
        // and font, and the item stays a local that no list deletes.
        FXIconList list(root(), nullptr, 0, c.options);
        FXIconItem item(c.text, c.icons ? big.get() : nullptr, c.icons ? mini.get() : nullptr);
        EXPECT_EQ(item.getWidth(&list), c.width) << c.what;
        EXPECT_EQ(item.getHeight(&list), c.height) << c.what;
    }
}

TEST_F(IconItems, OwnOnlyTheIconsTheyAreGiven)
{
    // Three icons that look alike, since only their lifetimes matter. From here on a pointer may
    // outlive its icon, so it is handed to isLive() as an address and not used otherwise.
    FXIcon* first = solidIcon(16, 1, 2, 3);
    FXIcon* second = solidIcon(16, 1, 2, 3);
    FXIcon* shared = solidIcon(16, 1, 2, 3);
    {
        FXIconItem item(u"a", first, shared);
        // Marks only the big icon as owned. The item was made with both icons, but shared is never
        // marked and remains the test's to delete.
        item.setIconOwned(FXIconItem::BIGICONOWNED);
        EXPECT_EQ(item.state(), FXIconItem::BIGICONOWNED);
        item.setBigIcon(second);
        EXPECT_FALSE(FXObject::isLive(first)) << "the owned icon replaced is deleted";
        EXPECT_EQ(item.state() & FXIconItem::ICONS_OWNED, 0u) << "and the new one is not owned";
        item.setMiniIcon(nullptr);
        EXPECT_TRUE(FXObject::isLive(shared)) << "an icon not owned stays";
        // The icon in place now is second, so this makes the item its owner. The extra bit 0x40 is
        // dropped: the setter takes the ownership bits and nothing else, and the state compares
        // equal to BIGICONOWNED alone.
        item.setIconOwned(FXIconItem::BIGICONOWNED | 0x40);
        EXPECT_EQ(item.state(), FXIconItem::BIGICONOWNED);
        item.setEnabled(false);
        EXPECT_EQ(item.state() & FXIconItem::DISABLED, FXIconItem::DISABLED);
        item.setEnabled(true);
        EXPECT_TRUE(item.isEnabled());
    }
    EXPECT_FALSE(FXObject::isLive(second)) << "the destructor deletes the owned icon";
    EXPECT_TRUE(FXObject::isLive(shared));
    // The item let go of it without deleting it, so the test has to.
    delete shared;
}

TEST_F(IconItems, HitTheirIconAndTextInTheCell)
{
    std::unique_ptr<FXIcon> big(solidIcon(32, 0, 200, 0));
    FXIconList list(root(), nullptr, 0, ICONS_BIG);
    list.appendItem(new FXIconItem(u"Report", big.get()));
    list.position(0, 0, 300, 300);
    list.layout();
    // The cell's height is asked of the list instead of being assumed, because the icon's top is
    // reckoned from whatever room the cell leaves over.
    const int32_t h = list.getItemHeight();
    const FXIconItem* item = list.getItem(0);
    // The icon's box: x 48 to 79, its top (h - th - 2 - 32 - 6) / 2 + 3.
    const int32_t iconTop = (h - (fontHeight() + 4) - 2 - 32 - 6) / 2 + 3;
    // The rectangle at 47 is one pixel wide and ends at 48, where the icon starts; a touch there
    // counts. On the right the last column 79 hits and 80 does not.
    EXPECT_EQ(item->hitItem(&list, 47, iconTop, 1, 1), 1) << "touching the left edge";
    EXPECT_EQ(item->hitItem(&list, 46, iconTop, 1, 1), 0);
    EXPECT_EQ(item->hitItem(&list, 79, iconTop + 31, 1, 1), 1);
    EXPECT_EQ(item->hitItem(&list, 80, iconTop, 1, 1), 0);
    EXPECT_EQ(item->hitItem(&list, 64, h - fontHeight() - 5, 1, 1), 2) << "the text box";
    EXPECT_EQ(list.getItemAt(64, iconTop + 10), 0);
    // The point lies inside the cell of item 0, but the list asks the item for a hit on its icon
    // or text. This is what leaves room to start a lasso between the items.
    EXPECT_EQ(list.getItemAt(5, 5), -1) << "the cell's empty corner";
}

TEST_F(IconItems, ASavedItemComesBackWithoutItsData)
{
    int data = 7;
    // The item holds the address of a local. An address means nothing to a later reader of the
    // stream, which is why the copy is expected to come back with null while its text and state
    // survive.
    FXIconItem item(u"Report\t12 KB", nullptr, nullptr, &data);
    item.setSelected(true);
    item.setDraggable(true);
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(&item); });
    FXMemoryStream in;
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    ASSERT_EQ(in.status(), STREAM_OK);
    // The loader gives back an object that the caller owns. The cast is unchecked and relies on
    // the stream holding the item saved just above.
    std::unique_ptr<FXIconItem> copy(static_cast<FXIconItem*>(loaded));
    EXPECT_TRUE(copy->text() == item.text());
    EXPECT_EQ(copy->state(), FXIconItem::SELECTED | FXIconItem::DRAGGABLE);
    EXPECT_EQ(copy->data(), nullptr);

    // The same round trip for a header item: its size, arrow and label have to come back.
    FXHeaderItem column(u"Size", nullptr, 80);
    column.setArrowDir(FXHeaderItem::ARROW_UP);
    const std::vector<uint8_t> more = saved_bytes([&](FXStream& out) { out.saveObject(&column); });
    FXMemoryStream again;
    ASSERT_TRUE(again.open(more.data(), more.size()));
    FXObject* header = nullptr;
    again.loadObject(header);
    std::unique_ptr<FXHeaderItem> loadedColumn(static_cast<FXHeaderItem*>(header));
    EXPECT_EQ(loadedColumn->size(), 80);
    EXPECT_EQ(loadedColumn->arrowDir(), FXHeaderItem::ARROW_UP);
    EXPECT_TRUE(loadedColumn->text() == column.text());
}

TEST_F(IconListTables, EachClassIsMadeByNameAndDeletedUnloaded)
{
    // The rows are the sizes of the message tables. Adding or removing a handler in the list or
    // the header changes its number, and it has to be changed here as well. The two item classes
    // have no rows of their own.
    const struct {
        const char16_t* name;
        const FXClassRecord* record;
        uint32_t rows;
    } classes[] = {
        { u"FXIconItem", &FXIconItem::staticClassRecord, 0 },
        { u"FXIconList", &FXIconList::staticClassRecord, 39 },
        { u"FXHeader", &FXHeader::staticClassRecord, 8 },
        { u"FXHeaderItem", &FXHeaderItem::staticClassRecord, 0 },
    };
    for (const auto& c : classes) {
        const FXClassRecord* record = FXClassRecord::findByName(c.name);
        ASSERT_EQ(record, c.record);
        EXPECT_EQ(record->rowCount, c.rows);
        // What loading does first: an object is made from its class record alone. It is then
        // destroyed without having been loaded, so the default constructor must leave every member
        // fit for the destructor.
        std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isInstanceOf(record));
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListTables, ArrangesTheGridWithTheBarAllowance)
{
    // 10 items 100 wide and 40 tall (auto spacing off, item space 128).
    const int32_t bar = application->theme() ? FXTheme::classic_scrollbar_size : 0;
    std::unique_ptr<FXIcon> big(solidIcon(32, 0, 0, 0));
    auto list = std::make_unique<FXIconList>(root(), nullptr, 0, ICONS_BIG | ICONS_BY_ROWS, 0, 0, 512, 1000);
    for (int32_t i = 0; i < 10; ++i)
        list->appendItem(new FXIconItem(u"x", big.get()));
    list->position(0, 0, 512, 1000);
    // Called for its effect: the result is dropped, but asking for the width makes the list
    // arrange its grid, so the counts read next are up to date. 512 / 128 gives 4 columns and 10
    // items fill 3 rows.
    list->contentWidth();
    EXPECT_EQ(list->getNumCols(), 4);
    EXPECT_EQ(list->getNumRows(), 3);
    const int32_t h = list->getItemHeight();
    // The icon's top within its cell plus half its size, so that the points probed below fall on
    // the middle of an icon. A cell's empty parts would give -1.
    const int32_t iconY = (h - (fontHeight() + 4) - 2 - 32 - 6) / 2 + 3 + 16;
    EXPECT_EQ(list->getItemAt(128 + 64, h + iconY), 5) << "row 1, column 1";

    // Three rows that overflow the height leave room for the vertical bar.
    list->position(0, 0, 512, 3 * h - 1);
    // One pixel too low for three rows, so a bar is needed: 512 less the bar holds only 3 cells of
    // 128, and 10 items then take 4 rows.
    EXPECT_EQ(list->getNumCols(), 3) << "with a bar of " << bar;
    EXPECT_EQ(list->getNumRows(), 4);

    list->handleMessage(nullptr, selector(MSG_COMMAND, FXIconList::CMD_ICONLIST_ARRANGE_BY_COLUMNS), nullptr);
    // By columns the height decides: 4 rows fit exactly, so 10 items need 3 columns, 384 pixels of
    // the 1000. Index 5 is then row 1 of column 1 and index 6 lies below it, where by rows it
    // would lie beside it.
    list->position(0, 0, 1000, 4 * h);
    list->contentWidth();
    EXPECT_EQ(list->getNumRows(), 4);
    EXPECT_EQ(list->getNumCols(), 3);
    EXPECT_EQ(list->getItemAt(128 + 64, h + iconY), 5) << "row 1, column 1";
    EXPECT_EQ(list->getItemAt(128 + 64, 2 * h + iconY), 6) << "row 2, column 1";
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListTables, SelectsByModeAndGesture)
{
    using selection = std::set<int32_t>;
    struct gesture {
        int32_t item;
        uint32_t state;
    };
    // In extended mode a Shift-click extends from the anchor and then moves the anchor to the
    // clicked item. After 2 and Shift-6 the anchor is 6, so Shift-4 covers 4 to 6, which is
    // selected already, and takes nothing back. In multiple mode a plain click toggles, and in
    // browse mode Control makes no difference.
    const struct {
        const char* what;
        uint32_t mode;
        std::vector<gesture> clicks;
        selection selected;
        int32_t current, anchor;
    } cases[] = {
        { "extended: a click", ICONS_SELECTION_EXTENDED, { { 2, 0 } }, { 2 }, 2, 2 },
        { "extended: Shift extends from the anchor", ICONS_SELECTION_EXTENDED, { { 2, 0 }, { 6, STATE_SHIFT } },
            { 2, 3, 4, 5, 6 }, 6, 6 },
        { "extended: the next Shift-click from the new anchor changes nothing", ICONS_SELECTION_EXTENDED,
            { { 2, 0 }, { 6, STATE_SHIFT }, { 4, STATE_SHIFT } }, { 2, 3, 4, 5, 6 }, 4, 4 },
        { "extended: Control toggles", ICONS_SELECTION_EXTENDED,
            { { 2, 0 }, { 5, STATE_CONTROL }, { 2, STATE_CONTROL } }, { 5 }, 2, 2 },
        { "extended: a plain click on a selected item reduces to it", ICONS_SELECTION_EXTENDED,
            { { 2, 0 }, { 4, STATE_SHIFT }, { 3, 0 } }, { 3 }, 3, 3 },
        { "single: one at a time", ICONS_SELECTION_SINGLE, { { 2, 0 }, { 4, 0 } }, { 4 }, 4, 4 },
        { "single: a selected item clicked again", ICONS_SELECTION_SINGLE, { { 4, 0 }, { 4, 0 } }, {}, 4, 4 },
        { "browse: the current item", ICONS_SELECTION_BROWSE, { { 2, 0 }, { 7, STATE_CONTROL } }, { 7 }, 7, 7 },
        { "multiple: each click toggles", ICONS_SELECTION_MULTIPLE, { { 2, 0 }, { 4, 0 }, { 2, 0 } }, { 4 }, 2, 2 },
    };
    for (const auto& c : cases) {
        // A new list for each case, because the selection, current item and anchor of the last one
        // would change what the next clicks do.
        auto list = makeList(c.mode);
        for (const gesture& g : c.clicks)
            click(*list, g.item, g.state);
        EXPECT_EQ(selectedOf(*list), c.selected) << c.what;
        EXPECT_EQ(list->getCurrentItem(), c.current) << c.what;
        EXPECT_EQ(list->getAnchorItem(), c.anchor) << c.what;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListTables, AClickReportsInOrderAndCountsUpToThree)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED);
    click(*list, 3);
    using report = std::pair<uint32_t, int32_t>;
    // The order is part of the contract: the new current item is announced before its selection,
    // the click after both, and the command last. A target that reacts to the command can rely on
    // the list being up to date.
    EXPECT_EQ(reportsOf(target), (std::vector<report> { { MSG_CHANGED, 3 }, { MSG_SELECTED, 3 }, { MSG_CLICKED, 3 },
                                     { MSG_COMMAND, 3 } }));
    EXPECT_EQ(target.ofType(MSG_LEFTBUTTONPRESS).size(), 1u) << "the press is offered first";
    // A plain click on the selected item reduces the selection to it on
    // the release.
    const std::vector<report> reselect { { MSG_DESELECTED, 3 }, { MSG_SELECTED, 3 } };
    // Item 3 is selected and current by now, so there is no MSG_CHANGED, and each click first
    // drops and then restores the selection. The click count picks the report: 2 gives a double
    // and 3 a triple click, while from 4 on there is no click report and only the command is sent.
    const struct {
        uint32_t clicks;
        std::vector<report> reports;
    } counts[] = {
        { 2, { reselect[0], reselect[1], { MSG_DOUBLE_CLICKED, 3 }, { MSG_COMMAND, 3 } } },
        { 3, { reselect[0], reselect[1], { MSG_TRIPLE_CLICKED, 3 }, { MSG_COMMAND, 3 } } },
        { 4, { reselect[0], reselect[1], { MSG_COMMAND, 3 } } },
    };
    for (const auto& c : counts) {
        target.messages.clear();
        click(*list, 3, 0, c.clicks);
        EXPECT_EQ(reportsOf(target), c.reports) << c.clicks;
    }
    // A target that takes the press leaves the list alone.
    target.setAnswer(1);
    target.messages.clear();
    click(*list, 5);
    EXPECT_EQ(list->getCurrentItem(), 3);
    target.setAnswer(0);
    // A disabled item becomes current but is neither selected nor commanded.
    list->getItem(6)->setEnabled(false);
    target.messages.clear();
    click(*list, 6);
    EXPECT_EQ(list->getCurrentItem(), 6);
    EXPECT_EQ(selectedOf(*list), std::set<int32_t> { 3 });
    EXPECT_TRUE(target.ofType(MSG_COMMAND).empty());
    // Clicking is reported even for a disabled item; the command is what it is denied. The
    // selection of item 3 survives too, since the disabled item does not replace it.
    EXPECT_EQ(target.ofType(MSG_CLICKED).size(), 1u);
}

// Unlike a Shift-click, a key with Shift leaves the anchor where the last plain selection put it.
// With the anchor at 2, two Shift+Down select 2 to 4, and Shift+Up draws the end back to 3 and
// releases item 4. If the anchor moved along, item 4 would stay selected.
TEST_F(IconListTables, KeysNavigateAndExtendWithoutMovingTheAnchor)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED);
    click(*list, 2);
    press(*list, key_down, STATE_SHIFT);
    press(*list, key_down, STATE_SHIFT);
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 2, 3, 4 }));
    press(*list, key_up, STATE_SHIFT);
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 2, 3 })) << "Shift+Up takes back what it passes";
    EXPECT_EQ(list->getAnchorItem(), 2);
    // End without a modifier replaces the whole selection by the item it reaches, where
    // Control+Home below only moves the current item. Control+Space then toggles that item by
    // itself, which gives two separate items.
    press(*list, key_end);
    EXPECT_EQ(selectedOf(*list), std::set<int32_t> { 9 });
    EXPECT_EQ(list->getCurrentItem(), 9);
    press(*list, key_home, STATE_CONTROL);
    EXPECT_EQ(list->getCurrentItem(), 0);
    EXPECT_EQ(selectedOf(*list), std::set<int32_t> { 9 }) << "Control moves without selecting";
    press(*list, ' ', STATE_CONTROL);
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 0, 9 }));

    // Return double-clicks; a disabled current item gets no command.
    target.messages.clear();
    press(*list, key_return);
    // Return on the enabled current item 0 gives both messages, as a double click of the mouse
    // would.
    EXPECT_EQ(target.ofType(MSG_DOUBLE_CLICKED).size(), 1u);
    EXPECT_EQ(target.ofType(MSG_COMMAND).size(), 1u);
    list->getItem(1)->setEnabled(false);
    press(*list, key_down);
    EXPECT_EQ(list->getCurrentItem(), 1);
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 0, 9 })) << "a disabled item is not selected by keys";
    target.messages.clear();
    press(*list, ' ');
    EXPECT_TRUE(target.ofType(MSG_COMMAND).empty());

    // Space in an empty list does nothing.
    auto empty = makeList(ICONS_SELECTION_EXTENDED, 0);
    press(*empty, ' ');
    EXPECT_EQ(empty->getCurrentItem(), -1);
    EXPECT_TRUE(reportsOf(target).empty() || target.ofType(MSG_SELECTED).empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListTables, ExtendSelectionTakesBackThePreviousExtent)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED);
    // Without an anchor there is nothing to extend from, so the call changes nothing and says so
    // with false.
    EXPECT_FALSE(list->extendSelection(5)) << "no anchor";
    list->setAnchorItem(2);
    EXPECT_TRUE(list->extendSelection(6));
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 3, 4, 5, 6 })) << "the anchor itself is left alone";
    // The list remembers how far the last call reached. Going from 6 back to 4 therefore releases
    // 5 and 6, while an item selected by other means outside that stretch would not be touched.
    EXPECT_TRUE(list->extendSelection(4));
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 3, 4 }));
    // Crossing the anchor releases 3 and 4 on the one side and selects 0 and 1 on the other. Only
    // this call asks for reports, so the counts of two each below also show that the calls before
    // it were silent.
    EXPECT_TRUE(list->extendSelection(0, true));
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 0, 1 }));
    EXPECT_EQ(target.ofType(MSG_DESELECTED).size(), 2u);
    EXPECT_EQ(target.ofType(MSG_SELECTED).size(), 2u);
}

TEST_F(IconListTables, InsertsAndClearsWithTheirReports)
{
    auto list = makeList(ICONS_SELECTION_BROWSE, 0);
    // In browse mode a list that gets its first item makes it current and selects it by itself, so
    // one insertion gives three reports.
    list->appendItem(new FXIconItem(u"first"), true);
    using report = std::pair<uint32_t, int32_t>;
    EXPECT_EQ(reportsOf(target),
        (std::vector<report> { { MSG_INSERTED, 0 }, { MSG_CHANGED, 0 }, { MSG_SELECTED, 0 } }));
    EXPECT_EQ(list->getCurrentItem(), 0);
    // No reports are asked for here. The insertion before the current item shifts its index from 0
    // to 1, and nothing else about it changes.
    list->insertItem(0, new FXIconItem(u"before"));
    EXPECT_EQ(list->getCurrentItem(), 1) << "the current item moves with its item";
    // The call succeeds and yet the item stays selected: browse mode does not let the current item
    // go without its selection.
    EXPECT_TRUE(list->deselectItem(1));
    EXPECT_TRUE(list->getItem(1)->isSelected()) << "browse mode keeps the current item selected";
    target.messages.clear();
    list->clearItems(true);
    // The items are reported in ascending order with the indexes they had before, then the loss of
    // the current item as -1.
    EXPECT_EQ(reportsOf(target), (std::vector<report> { { MSG_DELETED, 0 }, { MSG_DELETED, 1 }, { MSG_CHANGED, -1 } }));
    EXPECT_EQ(list->getCurrentItem(), -1);

    EXPECT_EQ(list->insertItem(0, nullptr), -1);
    // A refused insertion does not take the item over, so the caller still has to delete it. Index
    // 3 is out of range because the list is empty here.
    auto* stray = new FXIconItem(u"stray");
    EXPECT_EQ(list->insertItem(3, stray), -1);
    delete stray;
    list->selectItem(4);
    list->setCurrentItem(-2);
    // The index travels as the value of the pointer, so it is made by a cast and not by taking an
    // address. Messages of this kind must pass the same range check as a direct call.
    list->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETVALUE), reinterpret_cast<void*>(intptr_t(5)));
    // One report for each of the five bad calls above, in their order. The texts are compared
    // whole, with the class, the method and the line end.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(std::u16string(reports[0]), u"FXIconList::insertItem: item is NULL.\n");
    EXPECT_EQ(std::u16string(reports[1]), u"FXIconList::insertItem: index out of range.\n");
    EXPECT_EQ(std::u16string(reports[2]), u"FXIconList::selectItem: index out of range.\n");
    EXPECT_EQ(std::u16string(reports[3]), u"FXIconList::setCurrentItem: index out of range.\n");
    EXPECT_EQ(std::u16string(reports[4]), u"FXIconList::setCurrentItem: index out of range.\n")
        << "a bad index by message is as bad as by call";
}

TEST_F(IconListTables, FindsByPrefixCaseAndDirection)
{
    // Alpha and alpine differ in case where they share letters, Beta has a second column, and the
    // last text is Cyrillic. Each of them lets one rule of the search show.
    auto list = makeList(ICONS_SELECTION_EXTENDED, 0);
    for (const char16_t* text : { u"Alpha", u"alpine", u"Beta\tlarge", u"beta", u"\u0411\u043e\u0440" })
        list->appendItem(new FXIconItem(text));
    const uint32_t prefix = FXIconList::SEARCH_PREFIX;
    const uint32_t fold = FXIconList::SEARCH_IGNORECASE;
    const uint32_t back = FXIconList::SEARCH_BACKWARD;
    const uint32_t wrap = FXIconList::SEARCH_WRAP;
    // A start of -1 searches from the first item on; any other start is itself examined first, as
    // "beta" found backward at 3 shows. "Alp" from 2 onward finds nothing because Alpha lies
    // behind, and only with wrapping does the search come round to 0.
    const struct {
        const char16_t* text;
        int32_t start;
        uint32_t flags;
        int32_t found;
    } cases[] = {
        { u"al", -1, prefix, 1 },
        { u"al", -1, prefix | fold, 0 },
        { u"Beta", -1, 0, 2 },           // the TAB ends the item's text
        { u"Bet", -1, 0, -1 },           // without the prefix flag the whole text
        { u"beta", 3, back | fold, 3 },
        { u"alpha", 3, back | fold, 0 },
        { u"Alp", 2, prefix, -1 },
        { u"Alp", 2, prefix | wrap, 0 },
        { u"\u0431", 0, prefix | fold, 4 }, // case folding beyond ASCII
    };
    for (const auto& c : cases)
        EXPECT_EQ(list->findItem(c.text, c.start, c.flags), c.found) << std::u16string(c.text).size() << " " << c.start;
    auto empty = makeList(0, 0);
    EXPECT_EQ(empty->findItem(u"a"), -1);
}

TEST_F(IconListTables, TypeAheadExtendsUntilThePause)
{
    // Two texts begin with U+0411 and differ in the second letter, so the first key must stop at
    // item 1 and only the second can move on to item 2.
    auto list = makeList(ICONS_SELECTION_EXTENDED, 0);
    for (const char16_t* text : { u"\u0410\u043d\u044f", u"\u0411\u0435\u043b", u"\u0411\u043e\u0440", u"Zeta" })
        list->appendItem(new FXIconItem(text));
    FXEventRecord letter = key(0x0411);
    EXPECT_EQ(list->handleMessage(nullptr, selector(MSG_KEYPRESS), &letter), 1) << "U+0411 is a character";
    EXPECT_EQ(list->getCurrentItem(), 1);
    FXEventRecord second = key(0x043E);
    list->handleMessage(nullptr, selector(MSG_KEYPRESS), &second);
    EXPECT_EQ(list->getCurrentItem(), 2) << "two letters within the typing speed";
    EXPECT_TRUE(list->lookupText() == FXWString(u"\u0411\u043e"));
    EXPECT_EQ(selectedOf(*list), std::set<int32_t> { 2 });
    // The timer's message is sent by hand, so the test need not wait for the pause. Without the
    // reset the Z would be added to the two letters before it, and no item starts with all three.
    list->handleMessage(application, selector(MSG_TIMEOUT, FXIconList::CMD_ICONLIST_LOOKUPTIMER), nullptr);
    EXPECT_TRUE(list->lookupText().isEmpty());
    FXEventRecord z = key('Z');
    list->handleMessage(nullptr, selector(MSG_KEYPRESS), &z);
    EXPECT_EQ(list->getCurrentItem(), 3) << "after the pause a new search";
    FXEventRecord control = key(0x80FF1B);
    EXPECT_EQ(list->handleMessage(nullptr, selector(MSG_KEYPRESS), &control), 0) << "Escape types nothing";
}

TEST_F(HeaderTables, PressesResizeAndClickByZone)
{
    RecordingTarget header_target(0, false);
    auto header = std::make_unique<FXHeader>(root(), &header_target, 3, HEADERS_CLICKABLE, 0, 0, 300, 20, 2, 2, 2, 2);
    header->appendItem(u"Name", nullptr, 100);
    header->appendItem(u"Size", nullptr, 5);
    header->appendItem(u"Date", nullptr, 80);
    // Reads the active item and the dragging flag between the press and the motion, because the
    // release ends the gesture. With from equal to to, nothing is resized; otherwise the edge
    // follows by the distance moved.
    const auto gesture = [&](int32_t from, int32_t to) {
        FXEventRecord down = pointer(from, 10);
        header->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &down);
        const int32_t active = header->activeItem();
        const bool dragging = header->flags() & FXHeader::FLAG_DRAGGING;
        FXEventRecord moved = pointer(to, 10);
        header->handleMessage(nullptr, selector(MSG_MOTION), &moved);
        header->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &moved);
        return std::pair { active, dragging };
    };
    // p at c - 9: the click zone; c - 8, c and c + 7 grab the edge.
    EXPECT_EQ(gesture(91, 91), (std::pair { 0, false }));
    EXPECT_EQ(header_target.ofType(MSG_COMMAND).size(), 1u);
    EXPECT_EQ(gesture(92, 92), (std::pair { 0, true }));
    EXPECT_EQ(gesture(100, 100), (std::pair { 1, true })) << "the next item is under 8 wide";
    EXPECT_EQ(header->getItemSize(1), 5);
    // The edges are now at 100, 130 and 210. With 30 pixels of its own, item 1 can be grabbed at
    // its end, so the point 100 falls to item 0 again.
    header->setItemSize(1, 30);
    EXPECT_EQ(gesture(100, 100), (std::pair { 0, true })) << "a wider next item leaves c to this one";
    EXPECT_EQ(gesture(107, 107), (std::pair { 0, true }));
    // Dragging an edge past the item's start gives 0; one MSG_CHANGED on
    // the release without live resizing.
    header_target.messages.clear();
    // Item 2 runs from 130 to 210 and is grabbed one pixel before its end. At 100 the edge would
    // be at 101, giving a size of -29, which is held at 0.
    gesture(209, 100);
    EXPECT_EQ(header->getItemSize(2), 0);
    EXPECT_EQ(header_target.ofType(MSG_CHANGED).size(), 1u);
    // A clicked item released outside its band sends no command.
    header_target.messages.clear();
    // The press lands in the click zone of item 0, which ends at 100, and the release at 150 lies
    // beyond it. As with a button, leaving before the release takes the click back.
    gesture(40, 150);
    EXPECT_TRUE(header_target.ofType(MSG_COMMAND).empty());
    EXPECT_FALSE(header->isActivePressed());

    // Live: one MSG_CHANGED a motion that moves the edge.
    auto live = std::make_unique<FXHeader>(root(), &header_target, 4, HEADERS_LIVE_RESIZE, 0, 0, 300, 20, 2, 2, 2, 2);
    live->appendItem(u"Name", nullptr, 100);
    header_target.messages.clear();
    // Pressed 2 pixels before the edge, and this distance is kept: the pointer at 110, 120 and 90
    // gives sizes of 112, 122 and 92. The second motion to 120 moves nothing and must not be
    // reported, which makes three changes for four motions.
    FXEventRecord down = pointer(98, 10);
    live->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &down);
    for (int32_t x : { 110, 120, 120, 90 }) {
        FXEventRecord moved = pointer(x, 10);
        live->handleMessage(nullptr, selector(MSG_MOTION), &moved);
    }
    EXPECT_EQ(live->getItemSize(0), 92) << "the grabbed point keeps its distance from the edge";
    // This event still carries x 98, which would mean a size of 100. The size stays 92 and no
    // fourth change is reported, so in live mode the release only ends the drag.
    live->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &down);
    EXPECT_EQ(header_target.ofType(MSG_CHANGED).size(), 3u);
    // Losing the grab mid-drag ends it: a later release resizes nothing.
    live->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &down);
    // Pressed at 98 again, which is within 8 of the edge at 92, so a drag was under way. The loss
    // of the grab must clear both the active item and the flag, or the release that follows at 200
    // would still find an edge to move.
    live->handleMessage(application, selector(MSG_UNGRABBED), &down);
    EXPECT_EQ(live->activeItem(), -1);
    EXPECT_FALSE(live->flags() & FXHeader::FLAG_DRAGGING);
    header_target.messages.clear();
    FXEventRecord away = pointer(200, 10);
    live->handleMessage(nullptr, selector(MSG_LEFTBUTTONRELEASE), &away);
    EXPECT_TRUE(header_target.ofType(MSG_CHANGED).empty());
    EXPECT_EQ(live->getItemSize(0), 92);

    header_target.messages.clear();
    live->clearItems(true);
    EXPECT_EQ(header_target.ofType(MSG_DELETED).size(), 1u);
    // Called for the report alone, as the header is empty by now.
    live->getItemSize(0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::u16string(reports[0]), u"FXHeader::getItemSize: index out of range.\n");
}

TEST_F(HeaderTables, MeasuresItsItemsAcrossAndAlong)
{
    // The last four arguments are the padding: left 3, right 4, top 2 and bottom 1. Along the
    // header the items' sizes are simply added, so the padding shows only across it.
    auto header = std::make_unique<FXHeader>(root(), nullptr, 0, 0x6000, 0, 0, 0, 0, 3, 4, 2, 1);
    header->appendItem(u"Name", nullptr, 100);
    header->appendItem(u"", nullptr, 50);
    EXPECT_EQ(header->preferredWidth(), 150);
    EXPECT_EQ(header->preferredHeight(), fontHeight() + 2 + 1 + 4);
    header->setItemSize(1, -5);
    EXPECT_EQ(header->getItemSize(1), 0);
    EXPECT_EQ(header->getItemAt(99), 0);
    // Item 1 was set to -5 and holds 0, so it covers no coordinate and the header ends at 100.
    EXPECT_EQ(header->getItemAt(100), -1);
    auto vertical = std::make_unique<FXHeader>(root(), nullptr, 0, HEADERS_VERTICAL, 0, 0, 0, 0, 3, 4, 2, 1);
    vertical->appendItem(u"Name", nullptr, 30);
    vertical->appendItem(u"Size", nullptr, 20);
    EXPECT_EQ(vertical->preferredHeight(), 50);
    // A vertical header swaps the axes: the sizes 30 and 20 add up to its height, and its width is
    // that of the widest label plus the 3 and 4 of padding. The check takes "Name" to be the wider
    // of the two labels.
    EXPECT_EQ(vertical->preferredWidth(), textWidth(u"Name") + 7);
}

TEST_F(IconListTables, ASavedListLoadsIntoOneMadeByName)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED, 3);
    list->selectItem(1);
    // Current item, anchor and selection are set to different values, so that a loader which mixed
    // them up would be caught.
    list->setCurrentItem(2);
    list->setAnchorItem(1);
    // The stream is given the application, both here and when reading: a widget and its font need
    // it to be made again.
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(list.get()); }, application);
    FXMemoryStream in(application);
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(loaded, nullptr);
    auto* copy = static_cast<FXIconList*>(loaded);
    ASSERT_EQ(copy->getNumItems(), 3);
    EXPECT_TRUE(copy->getItem(1)->isSelected());
    EXPECT_TRUE(copy->getItem(2)->text() == FXWString(u"item 2"));
    EXPECT_EQ(copy->getCurrentItem(), 2);
    EXPECT_EQ(copy->getAnchorItem(), 1);
    ASSERT_NE(copy->getHeader(), nullptr);
    ASSERT_EQ(copy->getHeader()->getNumItems(), 1);
    EXPECT_EQ(copy->getHeader()->getItemSize(0), 200);
    EXPECT_EQ(copy->getItemHeight(), list->getItemHeight());
    EXPECT_EQ(copy->getTextColor(), list->getTextColor());
    // The loaded list is the caller's, together with the header and the items it brought along.
    delete copy;

    // The stream ends with the item space, width and height and an empty
    // help text: a cell of no width and a negative height, as no list saves
    // them, come in as cells of 1.
    std::vector<uint8_t> bad = bytes;
    const int32_t tail[4] = { 0, 5, -5, 0 };
    // Overwrites the last 16 bytes: the item space, width and height, and the length of the empty
    // help text. This relies on the order in which the list saves its members; a member added
    // behind them would move the numbers elsewhere.
    std::memcpy(bad.data() + bad.size() - sizeof tail, tail, sizeof tail);
    FXMemoryStream badIn(application);
    ASSERT_TRUE(badIn.open(bad.data(), bad.size()));
    FXObject* odd = nullptr;
    badIn.loadObject(odd);
    ASSERT_NE(odd, nullptr);
    auto* oddList = static_cast<FXIconList*>(odd);
    EXPECT_EQ(oddList->getItemSpace(), 1);
    EXPECT_EQ(oddList->getItemHeight(), 1);
    // A point far below the single header and its cells, which makes the list divide by the cell
    // sizes that were just repaired to 1.
    EXPECT_EQ(oddList->getItemAt(5, 500), -1) << "no division by a cell of 0";
    delete oddList;

    // A stream cut short anywhere is refused without a crash.
    for (size_t cut : { bytes.size() / 4, bytes.size() / 2, bytes.size() - 30, bytes.size() - 1 }) {
        FXMemoryStream shortIn(application);
        ASSERT_TRUE(shortIn.open(bytes.data(), cut));
        FXObject* partial = nullptr;
        shortIn.loadObject(partial);
        EXPECT_NE(shortIn.status(), STREAM_OK) << cut;
        // A failed load may still have made the object, and deleting null is harmless, so this
        // covers both outcomes. It also checks that a half-loaded list can be destroyed.
        delete partial;
    }
    EXPECT_TRUE(reports.empty());
}

// ---- One shown window ----------------------------------------------------------

namespace {

bool pumpUntil(const std::function<bool()>& done, DWORD limit = 5000)
{
    // The limit is in milliseconds. The result tells whether the condition came true in time, so a
    // test asserts on it instead of sleeping for a fixed while.
    return real_input::pumpUntil(*application, done, limit);
}

void pumpIdle()
{
    real_input::pumpIdle(*application);
}

void pumpFor(DWORD milliseconds)
{
    // The condition is never true, so this handles events for the whole time given. Timers and
    // paints go on meanwhile, which a plain Sleep would hold up.
    pumpUntil([] { return false; }, milliseconds);
}

// Every name starts with another letter, so one typed capital is enough to tell them apart. Item i
// gets name i % 8 and its own number: item 2 is "Cherry 2", and "Cherry 10" comes only after it.
const char16_t* const fruit[] = { u"Apple", u"Banana", u"Cherry", u"Damson", u"Elder", u"Fig", u"Grape", u"Hazel" };

// A target that records everything and takes only the start of a drag.
class DragTarget : public RecordingTarget {
public:
    DragTarget()
        : RecordingTarget(0, false)
    {
    }
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        // The base class is called for its record and its answer is dropped. Answering 1 to
        // MSG_BEGINDRAG is what lets the list go on with the drag; all other messages stay with
        // the list.
        RecordingTarget::handleMessage(sender, selector, data);
        return fxselectortype(selector) == MSG_BEGINDRAG ? 1 : 0;
    }
};

// One shell for the whole program, shown once: a details list of 40 rows
// under three columns, a big-icon list of 30 items and a header that
// resizes on release, each with its own target.
struct Window {
    // Builds everything first and shows it last. The header lies at y 320 with the same left edge
    // as the details list above it, so that its split line, drawn down the whole shell, has a
    // child window to cross.
    Window()
    {
        shell = new FXComposite(application, nullptr, 0, 40, 40, 640, 360);
        shell->enable();
        details = new FXIconList(shell, &detailsTarget, 1, ICONS_SELECTION_EXTENDED, 0, 0, 300, 300);
        details->getHeader()->appendItem(u"Name", nullptr, 150);
        details->getHeader()->appendItem(u"Size", nullptr, 100);
        details->getHeader()->appendItem(u"Kind", nullptr, 100);
        // These two icons are shared by all the items of both lists. No item is ever told that it
        // owns them, so deleting an item leaves them alive for the others.
        miniIcon = solidIcon(16, 200, 30, 30);
        bigIcon = solidIcon(32, 0, 128, 0);
        for (int32_t i = 0; i < 40; ++i) {
            // Three columns separated by TABs, to match the three header items. The details list
            // has 40 rows and the icon list 30 items, enough for both to scroll.
            const FXWString text = FXWString::formatted(u"%s %d\t%d KB\tfruit", fruit[i % 8], i, i * 3);
            details->appendItem(new FXIconItem(text, bigIcon, miniIcon));
        }
        icons = new FXIconList(shell, &iconsTarget, 2, ICONS_BIG | ICONS_BY_ROWS, 310, 0, 300, 300);
        for (int32_t i = 0; i < 30; ++i)
            icons->appendItem(new FXIconItem(FXWString::formatted(u"%s %d", fruit[i % 8], i), bigIcon, miniIcon));
        header = new FXHeader(shell, &headerTarget, 3, BORDER_RAISED, 0, 320, 300, 24, 2, 2, 2, 2);
        header->appendItem(u"One", nullptr, 100);
        header->appendItem(u"Two", nullptr, 100);
        shell->create();
        shell->show();
        application->scheduleRefresh();
        // The real pointer and keyboard reach only what is on the screen, so the constructor waits
        // for both lists and then for quiet. EXPECT is used because googletest's ASSERT macros
        // return from the function and so cannot stand in a constructor.
        EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(native(details)) && IsWindowVisible(native(icons)); }));
        pumpIdle();
        real_input::focus(*application, shell);
    }

    // The middle of row i of the details list, in its window.
    int32_t rowY(int32_t i) const
    {
        // Here the scroll position counts, zero or negative, so the result stays right after
        // setPosition() or makeItemVisible(). The rows start below the header.
        return details->getHeader()->height() + details->positionY() + i * details->getItemHeight()
            + details->getItemHeight() / 2;
    }

    FXComposite* shell { nullptr };
    FXIconList* details { nullptr };
    FXIconList* icons { nullptr };
    FXHeader* header { nullptr };
    FXIcon* miniIcon { nullptr };
    FXIcon* bigIcon { nullptr };
    DragTarget detailsTarget;
    RecordingTarget iconsTarget { 0, false };
    RecordingTarget headerTarget { 0, false };
};

Window& window()
{
    // Made at the first call and kept to the end without being deleted. All the tests for the
    // shown window share it, so each must set the position, selection and sizes it depends on and
    // put back what it changes.
    static Window* made = new Window;
    return *made;
}

// The window's pixels, read after every paint it is owed.
class Pixels {
public:
    explicit Pixels(const FXWindow* window)
        : m_window(native(window))
    {
        // Paints at once what is still waiting for a paint, since GetPixel reads the screen as it
        // stands. The device context is held until the destructor, so an object of this class must
        // not be copied, or it would be released twice.
        UpdateWindow(m_window);
        m_dc = GetDC(m_window);
    }
    ~Pixels() { ReleaseDC(m_window, m_dc); }
    COLORREF operator()(int32_t x, int32_t y) const { return GetPixel(m_dc, x, y); }
    // The screen's idea of a colour: its nearest on an 8-bit palette.
    COLORREF shown(COLORREF colour) const { return GetNearestColor(m_dc, colour); }

private:
    HWND m_window;
    HDC m_dc;
};

COLORREF rgb(FXColor colour)
{
    // A COLORREF has 0 in its top byte, so that byte of the colour is cleared to make the two
    // comparable.
    return colour & 0xFFFFFF;
}

// A left click of the real pointer at a point of the window, with the
// modifier keys held.
void clickAt(const FXWindow* target, int32_t x, int32_t y, const std::vector<WORD>& held = {})
{
    // The pointer moves before the keys go down, so the modifiers cover just the click. They are
    // let go again before any waiting, or a failed check would leave them held for the tests that
    // follow.
    real_input::moveInto(target, x, y);
    for (WORD k : held)
        real_input::sendKey(k, false);
    real_input::click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    for (WORD k : held)
        real_input::sendKey(k, true);
    // Input sent to the system arrives as messages a little later. Without this wait the test
    // would look at the list before the click reached it.
    pumpFor(50);
    pumpIdle();
}

class IconListShown : public CapturedReports {
protected:
    void SetUp() override
    {
        // The base class comes first, so that its capture of error reports is in place before the
        // window is made.
        CapturedReports::SetUp();
        window();
        // Clicks far apart in time, so that none doubles another.
        pumpFor(application->clickSpeed() + 50);
    }
};

using HeaderShown = IconListShown;

}

TEST_F(IconListShown, ShiftAndControlClicksOfTheRealPointer)
{
    Window& w = window();
    // The window is shared, so the test first undoes any scrolling and selection left by another
    // one.
    w.details->setPosition(0, 0);
    w.details->killSelection();
    clickAt(w.details, 20, w.rowY(2));
    pumpFor(application->clickSpeed() + 50);
    clickAt(w.details, 20, w.rowY(5), { VK_SHIFT });
    EXPECT_EQ(selectedOf(*w.details), (std::set<int32_t> { 2, 3, 4, 5 }));
    pumpFor(application->clickSpeed() + 50);
    clickAt(w.details, 20, w.rowY(3), { VK_CONTROL });
    // Control takes item 3 out of the selection of 2 to 5, yet it becomes the current item,
    // because a click moves that whether it selects or not.
    EXPECT_EQ(selectedOf(*w.details), (std::set<int32_t> { 2, 4, 5 }));
    EXPECT_EQ(w.details->getCurrentItem(), 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListShown, ALassoIsInvertedWhileDraggedAndSelectsWhatItTouches)
{
    Window& w = window();
    FXIconList* list = w.icons;
    list->setPosition(0, 0);
    list->killSelection();
    const int32_t h = list->getItemHeight();
    // From the empty corner of the first cell to the middle of the second
    // row's second cell.
    real_input::moveInto(list, 2, 2);
    // Pressed on an empty corner: the item's cell is there but neither its icon nor its text, so a
    // lasso starts instead of a selection.
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return list->flags() & FXIconList::FLAG_LASSO; }));
    // Read while the band is still a mere point at (2, 2). The pixel lies on the line that will
    // become the band's top edge once it reaches x 192.
    const COLORREF before = Pixels(list)(60, 2);
    real_input::moveInto(list, 128 + 64, h + h / 2);
    ASSERT_TRUE(pumpUntil([&] { return selectedOf(*list).size() == 4; }));
    {
        Pixels pixels(list);
        // The band is drawn by inverting, so white is flipped into the old colour. Inverting the
        // same line once more brings the picture back, which the check after the release relies
        // on.
        EXPECT_EQ(pixels(60, 2), before ^ 0xFFFFFF) << "the band's top edge is inverted";
        EXPECT_EQ(pixels(2, 20), Pixels(list)(2, 20));
    }
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 0, 1, 2, 3 })) << "two rows of two columns, by rows";
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return !(list->flags() & FXIconList::FLAG_LASSO); }));
    pumpIdle();
    EXPECT_EQ(Pixels(list)(60, 2), before) << "gone after the release";
    EXPECT_EQ(selectedOf(*list), (std::set<int32_t> { 0, 1, 2, 3 }));

    // Held at the bottom edge, the band scrolls the list.
    pumpFor(application->clickSpeed() + 50);
    real_input::moveInto(list, 2, 2);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return list->flags() & FXIconList::FLAG_LASSO; }));
    real_input::moveInto(list, 100, list->visibleHeight() - 3);
    // The pointer is not moved again: the list has to go on scrolling by itself while the button
    // is held near its lower edge.
    EXPECT_TRUE(pumpUntil([&] { return list->positionY() < -h; }));
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    pumpUntil([&] { return !(list->flags() & FXIconList::FLAG_LASSO); });
    // From x 2 to 100 the band touches only the first column, so it selects one item a row. More
    // items than whole rows fit into the view therefore means that rows scrolled in were taken up
    // and those scrolled out were kept.
    const size_t shownRows = size_t(list->visibleHeight() / h);
    EXPECT_GT(selectedOf(*list).size(), shownRows) << "the rows scrolled into the band";
    list->setPosition(0, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListShown, TheRightButtonPansTheContents)
{
    Window& w = window();
    // Starts in the middle of the contents, so that there is room to move in either direction
    // without meeting an end.
    w.details->setPosition(0, -100);
    real_input::moveInto(w.details, 100, 150);
    real_input::mouseButton(MOUSEEVENTF_RIGHTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return w.details->flags() & FXIconList::FLAG_PANNING; }));
    real_input::moveInto(w.details, 100, 190);
    // The contents follow the pointer one to one: 40 pixels down from -100 gives -60.
    EXPECT_TRUE(pumpUntil([&] { return w.details->positionY() == -60; }));
    real_input::mouseButton(MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(pumpUntil([&] { return !(w.details->flags() & FXIconList::FLAG_PANNING); }));
    w.details->setPosition(0, 0);
}

TEST_F(IconListShown, ASelectedDraggableItemIsDraggedToTheTarget)
{
    Window& w = window();
    w.details->setPosition(0, 0);
    w.details->killSelection();
    w.details->getItem(4)->setDraggable(true);
    // The item must be selected before it can be dragged, so the first click only selects it. The
    // wait after it keeps the next press from counting as a double click.
    clickAt(w.details, 20, w.rowY(4));
    ASSERT_TRUE(w.details->getItem(4)->isSelected());
    pumpFor(application->clickSpeed() + 50);
    // Forgets the command of that first click, because the end of the test checks that the drag
    // sent none.
    w.detailsTarget.messages.clear();
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return w.details->flags() & FXIconList::FLAG_TRYDRAG; }));
    // The press alone only arms the drag. Moving well away turns it into one, and from then on
    // each further move is reported, which is what the second move is for.
    real_input::moveInto(w.details, 40, w.rowY(4) + 20);
    ASSERT_TRUE(pumpUntil([&] { return w.details->flags() & FXIconList::FLAG_DODRAG; }));
    real_input::moveInto(w.details, 60, w.rowY(4) + 30);
    EXPECT_TRUE(pumpUntil([&] { return !w.detailsTarget.ofType(MSG_DRAGGED).empty(); }));
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pumpUntil([&] { return !w.detailsTarget.ofType(MSG_ENDDRAG).empty(); }));
    EXPECT_EQ(w.detailsTarget.ofType(MSG_BEGINDRAG).size(), 1u);
    EXPECT_TRUE(w.detailsTarget.ofType(MSG_COMMAND).empty()) << "a drag is no click";
    // The row belongs to the shared window; left draggable, it would change what a press on it
    // does in other tests.
    w.details->getItem(4)->setDraggable(false);
}

TEST_F(IconListShown, TypingSearchesUntilThePause)
{
    Window& w = window();
    w.details->setPosition(0, 0);
    w.details->setFocus();
    ASSERT_TRUE(pumpUntil([&] { return w.details->hasFocus(); }));
    // A known start: the search goes on from the current item, so Cherry 2 is the first hit from
    // here.
    w.details->setCurrentItem(0);
    // The search minds the case: capitals are typed with Shift.
    real_input::chord({ VK_SHIFT, 'C' });
    ASSERT_TRUE(pumpUntil([&] { return w.details->getCurrentItem() == 2; })) << "Cherry 2";
    // Here the real timer has to fire, at the typing speed of 100 ms set for this program. If the
    // text were not emptied, the H below would search for "CH" and find nothing.
    EXPECT_TRUE(pumpUntil([&] { return w.details->lookupText().isEmpty(); }, 1000)) << "the typing speed's pause";
    // Two letters typed together extend one search: Hazel 7.
    real_input::chord({ VK_SHIFT, 'H' });
    real_input::chord({ 'A' });
    EXPECT_TRUE(pumpUntil([&] { return w.details->lookupText() == FXWString(u"Ha"); })) << "within the pause";
    EXPECT_EQ(w.details->getCurrentItem(), 7);
    EXPECT_EQ(selectedOf(*w.details), std::set<int32_t> { 7 });
}

TEST_F(IconListShown, PaintsTheSelectionShadedIconsAndTheFocus)
{
    Window& w = window();
    w.details->setPosition(0, 0);
    w.details->killSelection();
    w.details->selectItem(1);
    w.details->setFocus();
    // The focus rectangle belongs to the current item, which is set apart from the selected row 1
    // so that the two can be looked at separately.
    w.details->setCurrentItem(6);
    w.icons->killSelection();
    w.icons->selectItem(0);
    pumpIdle();
    const COLORREF selback = rgb(application->selbackColor());
    Pixels details(w.details);
    // The point x 230 lies in the Size column, from 150 to 249, to the right of its short text, so
    // what is read is the background.
    EXPECT_EQ(details(230, w.rowY(1)), details.shown(selback)) << "the selected row is filled";
    EXPECT_EQ(details(230, w.rowY(2)), details.shown(rgb(w.details->backColor())));
    // The focus rectangle of row 6: a checkerboard along its top line.
    const int32_t top = w.rowY(6) - w.details->getItemHeight() / 2 + 1;
    EXPECT_NE(details(200, top), details(201, top));
    EXPECT_EQ(details(200, top), details(202, top));
    const COLORREF text = details.shown(rgb(w.details->getTextColor()));
    // Which of the two neighbours carries the colour depends on whether the position is even or
    // odd, so either may do.
    EXPECT_TRUE(details(200, top) == text || details(201, top) == text);
    // The mini icon, never shaded in the details view, even when selected.
    const int32_t iconY = w.rowY(1);
    EXPECT_EQ(details(2 + 8, iconY), details.shown(RGB(200, 30, 30)));
    // Shading colours every other pixel, so a single plain pixel would prove nothing. Two
    // neighbours are read here, and for the same reason either of two will do for the shaded icon
    // below.
    EXPECT_EQ(details(2 + 9, iconY), details.shown(RGB(200, 30, 30)));
    // The big icon of the selected item is shaded with the selection
    // colour; an unselected one is plain.
    const int32_t h = w.icons->getItemHeight();
    const int32_t iconTop = (h - (fontHeight() + 4) - 2 - 32 - 6) / 2 + 3;
    Pixels icons(w.icons);
    const COLORREF plain = icons.shown(RGB(0, 128, 0));
    EXPECT_TRUE(icons(64, iconTop + 10) != plain || icons(65, iconTop + 10) != plain) << "shaded";
    EXPECT_EQ(icons(128 + 64, iconTop + 10), icons.shown(RGB(0, 128, 0))) << "an unselected icon is plain";
    EXPECT_TRUE(reports.empty());
}

TEST_F(IconListShown, TheHeaderCoversCutRowsAndMovesWithTheContents)
{
    Window& w = window();
    FXIconList* list = w.details;
    list->setPosition(0, 0);
    list->killSelection();
    list->selectItem(0);
    pumpIdle();
    const int32_t hh = list->getHeader()->height();
    ASSERT_GT(hh, 0);
    // Near the right end of the first column, clear of its label. It is read before scrolling, as
    // the reference for the header being left alone.
    const COLORREF headerPixel = Pixels(list->getHeader())(140, hh / 2);
    // Half a row up: the upper part of row 0 now lies behind the header. A list that painted the
    // row without leaving the header out would put the selection colour over it.
    list->setPosition(0, -list->getItemHeight() / 2);
    pumpIdle();
    {
        Pixels pixels(list);
        EXPECT_EQ(pixels(230, hh + 1), pixels.shown(rgb(application->selbackColor())))
            << "the rest of row 0 below the header";
        EXPECT_EQ(Pixels(list->getHeader())(140, hh / 2), headerPixel) << "the header above it is untouched";
    }
    // Scrolled sideways, the header moves with the columns.
    list->setPosition(-30, 0);
    pumpIdle();
    EXPECT_EQ(list->positionX(), -30);
    // The three columns are 350 wide in a list of 300, so there is room to scroll by 30. The
    // header is moved as a whole window and keeps its labels above their columns.
    EXPECT_EQ(list->getHeader()->x(), -30);
    list->setPosition(0, 0);
    pumpIdle();
    EXPECT_EQ(list->getHeader()->x(), 0);
}

TEST_F(IconListShown, MakesAnItemVisibleScrollingAsLittleAsItCan)
{
    Window& w = window();
    FXIconList* list = w.details;
    list->setPosition(0, 0);
    list->makeItemVisible(39);
    const int32_t ih = list->getItemHeight();
    // The end of the last of the 40 rows is brought exactly to the lower edge of the view and no
    // further.
    EXPECT_EQ(list->positionY(), list->visibleHeight() - 40 * ih);
    list->makeItemVisible(38);
    EXPECT_EQ(list->positionY(), list->visibleHeight() - 40 * ih) << "already in view";
    list->makeItemVisible(0);
    // Going back up, the row's start decides, and row 0 at the top means position 0.
    EXPECT_EQ(list->positionY(), 0);
    w.icons->makeItemVisible(29);
    EXPECT_LT(w.icons->positionY(), 0);
    w.icons->makeItemVisible(0);
    EXPECT_EQ(w.icons->positionY(), 0);
}

TEST_F(HeaderShown, TheSplitLineCrossesAChildAndGoesWithTheRelease)
{
    Window& w = window();
    FXHeader* header = w.header;
    header->setItemSize(0, 100);
    pumpIdle();
    // The line at x 100 of the header runs down the shell, across the
    // details list above the header.
    const COLORREF before = Pixels(w.details)(101, 150);
    // The place where the line will be after moving by 40. Its colour is noted beforehand, as the
    // text or background there need not match that at 101.
    const COLORREF beforeThere = Pixels(w.details)(141, 150);
    real_input::moveInto(header, 98, 12);
    EXPECT_TRUE(pumpUntil([&] {
        return header->defaultCursor() == application->stockCursor(FXApp::hsplitCursor);
    })) << "the split cursor over an edge";
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return header->flags() & FXHeader::FLAG_DRAGGING; }));
    // The line is drawn over the list, although that is a window of its own; a line confined to
    // the shell would be cut off at its child.
    EXPECT_EQ(Pixels(w.details)(101, 150), before ^ 0xFFFFFF) << "inverted across the child";
    real_input::moveInto(header, 138, 12);
    ASSERT_TRUE(pumpUntil([&] { return Pixels(w.details)(141, 150) == (beforeThere ^ 0xFFFFFF); }));
    EXPECT_EQ(Pixels(w.details)(101, 150), before) << "the old line went";
    // This header has no live resizing: while dragging, only the line moves, and the items and the
    // target hear of it once, with the release.
    EXPECT_EQ(header->getItemSize(0), 100) << "the size waits for the release";
    w.headerTarget.messages.clear();
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return !(header->flags() & FXHeader::FLAG_DRAGGING); }));
    // Grabbed at 98, 2 pixels before the edge, and let go at 138, which puts the edge at 140.
    EXPECT_EQ(header->getItemSize(0), 140);
    EXPECT_EQ(w.headerTarget.ofType(MSG_CHANGED).size(), 1u);
    pumpIdle();
    EXPECT_EQ(Pixels(w.details)(141, 150), beforeThere) << "no line left";
    real_input::moveInto(header, 60, 12);
    EXPECT_TRUE(pumpUntil([&] { return header->defaultCursor() == application->stockCursor(FXApp::arrowCursor); }))
        << "the arrow away from the edges";
    // Puts the size back for the other tests that use this header.
    header->setItemSize(0, 100);
}

TEST_F(HeaderShown, TakingTheCaptureMidDragEndsIt)
{
    Window& w = window();
    FXHeader* header = w.header;
    header->setItemSize(0, 100);
    pumpIdle();
    const COLORREF before = Pixels(w.details)(101, 150);
    real_input::moveInto(header, 98, 12);
    pumpFor(50);
    real_input::mouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(pumpUntil([&] { return header->flags() & FXHeader::FLAG_DRAGGING; }));
    // The system tells the window that had the capture that it lost it. The header must take that
    // as the end of the drag, since the release will go to the shell and not to it.
    SetCapture(native(w.shell));
    EXPECT_TRUE(pumpUntil([&] { return !(header->flags() & FXHeader::FLAG_DRAGGING); }));
    EXPECT_EQ(header->activeItem(), -1);
    EXPECT_EQ(Pixels(w.details)(101, 150), before) << "the split line was taken away";
    w.headerTarget.messages.clear();
    real_input::mouseButton(MOUSEEVENTF_LEFTUP);
    pumpFor(100);
    // Gives back the capture that the test itself took, so that the pointer is free for the next
    // one.
    ReleaseCapture();
    EXPECT_EQ(header->getItemSize(0), 100);
    EXPECT_TRUE(w.headerTarget.ofType(MSG_CHANGED).empty());
}

TEST_F(HeaderShown, TheClassicLookRaisesItemsAndSinksThePressedOne)
{
    Window& w = window();
    FXHeader* header = w.header;
    FXEventRecord nothing;
    // Asks the theme, with an event that requests no more than a first try, whether it draws
    // headers itself. If it does, the edges have its colours and the checks for the classic look
    // do not apply.
    nothing.paint = 1;
    if (application->theme()->drawHeader(header, &nothing))
        GTEST_SKIP() << "the theme draws headers";
    // Marks the header for painting; the constructor of Pixels then has it painted before anything
    // is read.
    header->update();
    Pixels pixels(header);
    const COLORREF hilite = pixels.shown(rgb(header->hiliteColor()));
    const COLORREF shadow = pixels.shown(rgb(header->shadowColor()));
    // The items cover 0 to 99 and 100 to 199 and the filler 200 to 299. Each is raised by itself,
    // light on its left edge and dark on its right, so the two colours meet between 99 and 100.
    EXPECT_EQ(pixels(0, 5), hilite) << "the first item's left edge";
    EXPECT_EQ(pixels(99, 5), shadow) << "its right edge";
    EXPECT_EQ(pixels(100, 5), hilite) << "the second item's left edge";
    EXPECT_EQ(pixels(200, 5), hilite) << "the filler's raised frame";
    EXPECT_EQ(pixels(299, 5), shadow);
}

namespace {

// A device context that draws nothing and keeps the texts and icons it was
// asked to draw, with where.
class RecordingDC : public FXDC {
public:
    struct text {
        int32_t x, y;
        std::u16string units;
    };
    struct icon {
        int32_t x, y;
        bool shaded;
    };

    RecordingDC()
        : FXDC(application)
    {
    }
    void drawText(int32_t x, int32_t y, const char16_t* units, uint32_t length) override
    {
        // Copies the units, because they come as a pointer and a length without an end mark, and
        // the caller may drop them after the call.
        texts.push_back({ x, y, std::u16string(units, length) });
    }
    // Lines are only counted; the header's arrow is made of them, so their number tells whether it
    // was drawn.
    void drawLine(int32_t, int32_t, int32_t, int32_t) override { ++lines; }
    void drawIcon(const FXIcon*, int32_t x, int32_t y) override { icons.push_back({ x, y, false }); }
    void drawIconShaded(const FXIcon*, int32_t x, int32_t y) override { icons.push_back({ x, y, true }); }

    std::vector<text> texts;
    std::vector<icon> icons;
    int lines { 0 };
};

}

TEST_F(IconItems, ShortenTheirTextAndKeepTheIconsPlace)
{
    std::unique_ptr<FXIcon> big(solidIcon(32, 0, 0, 0));
    FXIconList list(root(), nullptr, 0, ICONS_BIG);
    const int32_t fh = fontHeight();
    const int32_t h = 32 + 2 + 6 + fh + 4;
    // With this cell height the leftover room is 0 and the icon's top is 3. It is worked out once
    // for all cases, because a label that is cut or left out must not move the icon.
    const int32_t iconY = (h - (fh + 4) - 2 - 32 - 6) / 2 + 3;
    const FXWString label(u"Wonderful");
    const int32_t whole = textWidth(u"Wonderful");
    const int32_t dots = textWidth(u"...");
    const int32_t one = textWidth(u"W");
    // A cell needs 8 pixels more than its text, 4 around the box and 4 inside it. With the width
    // of W plus 8 there is no room left for the dots, so the W stands alone; 5 pixels less and
    // nothing is drawn.
    const struct {
        const char* what;
        int32_t width;
        std::vector<std::u16string> drawn;
    } cases[] = {
        { "fits", whole + 8, { u"Wonderful" } },
        { "one unit alone: with the dots it would not fit", one + 4 + 4, { u"W" } },
        { "nothing fits, not even one unit", one + 3, {} },
    };
    for (const auto& c : cases) {
        FXIconItem item(label, big.get());
        RecordingDC dc;
        item.draw(&list, dc, 0, 0, c.width, h);
        std::vector<std::u16string> drawn;
        for (const auto& t : dc.texts)
            drawn.push_back(t.units);
        EXPECT_EQ(drawn, c.drawn) << c.what;
        ASSERT_EQ(dc.icons.size(), 1u) << c.what;
        EXPECT_EQ(dc.icons[0].y, iconY) << c.what << ": the icon keeps its place above the text line";
    }
    // Cut with dots: the start that fits beside them, then the dots.
    FXIconItem item(label, big.get());
    RecordingDC dc;
    // Made to hold just "Wond" and the dots. The dots come as a text of their own, placed right
    // where the first one ends.
    const int32_t room = textWidth(u"Wond") + dots + 8;
    item.draw(&list, dc, 0, 0, room, h);
    ASSERT_EQ(dc.texts.size(), 2u);
    EXPECT_EQ(dc.texts[0].units, u"Wond");
    EXPECT_EQ(dc.texts[1].units, u"...");
    EXPECT_EQ(dc.texts[1].x, dc.texts[0].x + textWidth(u"Wond"));
}

TEST_F(IconItems, DrawAColumnForEachHeaderItemOnly)
{
    FXIconList list(root(), nullptr, 0, 0);
    list.getHeader()->appendItem(u"Name", nullptr, 100);
    list.getHeader()->appendItem(u"Size", nullptr, 60);
    FXIconItem item(u"Report\t12 KB\tdocument\textra");
    RecordingDC dc;
    item.draw(&list, dc, 0, 0, 300, 20);
    // The item has four texts and the header two columns: the extra texts are ignored, not drawn
    // past the last column.
    ASSERT_EQ(dc.texts.size(), 2u) << "no column past the header's items";
    EXPECT_EQ(dc.texts[0].units, u"Report");
    EXPECT_EQ(dc.texts[0].x, 4);
    EXPECT_EQ(dc.texts[1].units, u"12 KB");
    // That is 100, the start of the second column. Only the first text is set in by 4, and the
    // following ones begin where the room of the column before them ends.
    EXPECT_EQ(dc.texts[1].x, 2 + 96 + 2) << "where the first column's room ends";

    FXIconList bare(root(), nullptr, 0, 0);
    RecordingDC nothing;
    item.draw(&bare, nothing, 0, 0, 300, 20);
    EXPECT_TRUE(nothing.texts.empty()) << "a header without items draws no row";
}

namespace {

// What a tip or help query's asker is told: the text, and the check.
class Asker : public FXObject {
public:
    // Stands in as the sender of a query. The list answers by sending a message back: a string
    // when it is asked for a tip, otherwise a command such as CMD_CHECK that a menu entry would
    // act on.
    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        if (fxselectorid(selector) == CMD_SETSTRINGVALUE)
            text = *static_cast<const FXWString*>(data);
        else
            commands.push_back(fxselectorid(selector));
        return 1;
    }
    FXWString text;
    std::vector<uint32_t> commands;
};

}

TEST_F(IconListTables, TipsTellTheFirstColumnOnceTheTimerFired)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED, 5);
    list->setItemText(3, u"Report\t12 KB");
    Asker asker;
    FXEventRecord over = pointer(10, rowY(*list, 3));
    // The motion tells the list which item the pointer is over and starts the wait. Until the
    // timer's message arrives, a query gets 0, so no tip shows up while the pointer is just
    // passing.
    list->handleMessage(nullptr, selector(MSG_MOTION), &over);
    EXPECT_EQ(list->handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_TIP), nullptr), 0) << "not armed yet";
    list->handleMessage(application, selector(MSG_TIMEOUT, FXIconList::CMD_ICONLIST_TIPTIMER), nullptr);
    EXPECT_EQ(list->handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_TIP), nullptr), 1);
    // Only the text up to the TAB, even though the row shows both columns.
    EXPECT_TRUE(asker.text == FXWString(u"Report"));
    EXPECT_EQ(list->handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_HELP), nullptr), 0) << "no help text";

    // The command is sent first and the update is then asked for the state of one entry, which
    // must be told to check or uncheck itself. The cases share one list, and each of them sets the
    // view or order it asks about.
    const struct {
        uint32_t command;
        uint32_t update;
        uint32_t checked;
    } views[] = {
        { FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS, FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS, CMD_CHECK },
        { FXIconList::CMD_ICONLIST_SHOW_MINI_ICONS, FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS, CMD_UNCHECK },
        { FXIconList::CMD_ICONLIST_SHOW_MINI_ICONS, FXIconList::CMD_ICONLIST_SHOW_MINI_ICONS, CMD_CHECK },
        { FXIconList::CMD_ICONLIST_SHOW_DETAILS, FXIconList::CMD_ICONLIST_SHOW_DETAILS, CMD_CHECK },
        { FXIconList::CMD_ICONLIST_ARRANGE_BY_ROWS, FXIconList::CMD_ICONLIST_ARRANGE_BY_COLUMNS, CMD_UNCHECK },
        { FXIconList::CMD_ICONLIST_ARRANGE_BY_ROWS, FXIconList::CMD_ICONLIST_ARRANGE_BY_ROWS, CMD_CHECK },
    };
    for (const auto& v : views) {
        asker.commands.clear();
        list->handleMessage(nullptr, selector(MSG_COMMAND, v.command), nullptr);
        list->handleMessage(&asker, selector(MSG_UPDATE, v.update), nullptr);
        EXPECT_EQ(asker.commands, std::vector<uint32_t> { v.checked }) << v.command << " " << v.update;
    }
    list->handleMessage(nullptr, selector(MSG_COMMAND, FXIconList::CMD_ICONLIST_SELECT_ALL), nullptr);
    EXPECT_EQ(selectedOf(*list).size(), 5u);
    list->deselectItem(1);
    list->handleMessage(nullptr, selector(MSG_COMMAND, FXIconList::CMD_ICONLIST_SELECT_INVERSE), nullptr);
    // Everything but item 1 was selected, so inverting leaves item 1 alone.
    EXPECT_EQ(selectedOf(*list), std::set<int32_t> { 1 });
    int32_t value = 3;
    list->handleMessage(nullptr, selector(MSG_COMMAND, CMD_SETINTVALUE), &value);
    // A value the list cannot hold, so that the 3 read afterwards must have been written by the
    // list. This pair of messages carries a pointer to the number, unlike CMD_SETVALUE.
    value = -7;
    list->handleMessage(nullptr, selector(MSG_COMMAND, CMD_GETINTVALUE), &value);
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(HeaderShown, ATipTellsTheWholeLabelUnderThePointer)
{
    Window& w = window();
    FXHeader* header = w.header;
    header->setItemSize(0, 100);
    header->getItem(1)->setText(u"Two\tcolumns");
    real_input::moveInto(header, 150, 12);
    // The header looks up the item under the real pointer when it is asked, so the pointer must
    // have arrived before the timer's message is sent. Item 1 covers 100 to 199.
    ASSERT_TRUE(pumpUntil([&] { return application->cursorWindow() == header; }));
    Asker asker;
    header->handleMessage(application, selector(MSG_TIMEOUT, FXHeader::CMD_HEADER_TIPTIMER), nullptr);
    EXPECT_EQ(header->handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_TIP), nullptr), 1);
    // Unlike the list's tip, the header's keeps what follows the TAB.
    EXPECT_TRUE(asker.text == FXWString(u"Two\tcolumns"));
    real_input::moveInto(header, 250, 12);
    // The result is not checked here; if the flag did not go, the query on the next line would
    // fail the test.
    pumpUntil([&] { return !(header->flags() & FXWindow::FLAG_TIP); });
    EXPECT_EQ(header->handleMessage(&asker, selector(MSG_UPDATE, CMD_QUERY_TIP), nullptr), 0) << "disarmed by motion";
    header->getItem(1)->setText(u"Two");
}

namespace {

// A header and a list that save their first item twice, as none of theirs
// does: what a damaged or crafted stream may hold.
class RepeatingHeader : public FXHeader {
public:
    using FXHeader::FXHeader;
    void save(FXStream& stream) const override
    {
        // Must write the same members in the same order as the header's own save(), from the frame
        // to the help text. Otherwise the load could fail over the order and not over the repeated
        // item.
        FXFrame::save(stream);
        stream << int32_t(2);
        stream.saveObject(getItem(0));
        stream.saveObject(getItem(0));
        stream << textColor();
        stream.saveObject(font());
        stream << FXWString();
    }
};

class RepeatingList : public FXIconList {
public:
    using FXIconList::FXIconList;
    void save(FXStream& stream) const override
    {
        FXScrollArea::save(stream);
        stream.saveObject(getHeader());
        stream << int32_t(2);
        stream.saveObject(getItem(0));
        stream.saveObject(getItem(0));
        // The grid and the indexes have plausible values, so that the repeated item is the only
        // thing wrong with the stream.
        stream << getNumRows() << getNumCols() << int32_t(-1) << int32_t(0) << int32_t(-1);
        stream.saveObject(getFont());
        stream << getTextColor() << getSelBackColor() << getSelTextColor();
        stream << getItemSpace() << getItemWidth() << getItemHeight() << FXWString();
    }
};

template<class Saved>
FXStreamStatus loadStatusOf(Saved& saved)
{
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(&saved); }, application);
    FXMemoryStream in(application);
    in.open(bytes.data(), bytes.size());
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    // The load may leave an object behind even when it fails; it is deleted here, and that must
    // not delete the item twice either.
    delete loaded;
    return FXStreamStatus(in.status());
}

}

TEST_F(IconListTables, AnItemTheStreamNamesTwiceIsRefused)
{
    // Each alone among the root window's children, which travel with it.
    {
        RepeatingHeader header(root(), nullptr, 0, 0, 0, 0, 100, 20, 2, 2, 2, 2);
        header.appendItem(u"Name", nullptr, 50);
        EXPECT_EQ(loadStatusOf(header), STREAM_BAD_OBJECT) << "one item in two places would be deleted twice";
    }
    // The header above was destroyed at the end of its block, so it is not saved along with this
    // list.
    RepeatingList list(root(), nullptr, 0, 0, 0, 0, 100, 100);
    list.appendItem(new FXIconItem(u"one"));
    EXPECT_EQ(loadStatusOf(list), STREAM_BAD_OBJECT);
}

TEST_F(HeaderTables, ItemsShortenTheirLabelAndDrawTheArrowOnlyWhereItFits)
{
    FXHeader header(root(), nullptr, 0, 0, 0, 0, 300, 20, 2, 2, 2, 2);
    header.appendItem(u"Wonderful", nullptr, 300);
    FXHeaderItem* item = header.getItem(0);
    item->setArrowDir(FXHeaderItem::ARROW_UP);
    // Setting the lowest bit makes the arrow's size odd, which gives it a middle column for its
    // tip. With a font 13 high it is 10 | 1 = 11.
    const int32_t arrow = (fontHeight() - 3) | 1;
    const int32_t whole = textWidth(u"Wonderful");
    // The padding takes 4, and the arrow wants 8 pixels of distance and one more than its own
    // width. One pixel less and it is left out, while the whole label still stays. A narrower item
    // loses units from its label before it loses everything.
    const struct {
        const char* what;
        int32_t width;
        std::vector<std::u16string> texts;
        int lines;
    } cases[] = {
        { "room for all", 4 + whole + 8 + arrow + 1, { u"Wonderful" }, 3 },
        { "the arrow does not fit after the text", 4 + whole + 8 + arrow, { u"Wonderful" }, 0 },
        { "a start with dots", 4 + textWidth(u"Won") + textWidth(u"..."), { u"Won", u"..." }, 0 },
        { "the first unit alone", 4 + textWidth(u"W"), { u"W" }, 0 },
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        item->draw(&header, dc, 0, 0, c.width, 20);
        std::vector<std::u16string> drawn;
        for (const auto& t : dc.texts)
            drawn.push_back(t.units);
        EXPECT_EQ(drawn, c.texts) << c.what;
        EXPECT_EQ(dc.lines, c.lines) << c.what;
    }
}

TEST_F(IconListTables, LosingTheGrabEndsEveryGesture)
{
    auto list = makeList(ICONS_SELECTION_EXTENDED, 3);
    // All the flags that mark a gesture under way. They are checked together, so a flag left
    // standing from any of them is found.
    const uint32_t gestures = FXIconList::FLAG_PRESSED | FXIconList::FLAG_LASSO | FXIconList::FLAG_TRYDRAG
        | FXIconList::FLAG_DODRAG | FXIconList::FLAG_PANNING;
    // Row 8 of a list with 3 items, a point in the empty area below the last row.
    FXEventRecord below = pointer(10, rowY(*list, 8));
    list->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &below);
    EXPECT_TRUE(list->flags() & FXIconList::FLAG_LASSO) << "a press below the rows starts a lasso";
    list->handleMessage(application, selector(MSG_UNGRABBED), &below);
    EXPECT_EQ(list->flags() & gestures, 0u);
    // The flag is off while a gesture runs and must come back with its end, or the list would get
    // no more updates.
    EXPECT_TRUE(list->flags() & FXWindow::FLAG_UPDATE);
    list->handleMessage(nullptr, selector(MSG_RIGHTBUTTONPRESS), &below);
    EXPECT_TRUE(list->flags() & FXIconList::FLAG_PANNING);
    list->handleMessage(application, selector(MSG_UNGRABBED), &below);
    EXPECT_EQ(list->flags() & gestures, 0u);
    list->getItem(1)->setDraggable(true);
    // Selects the item, since a press arms a drag only on one that is already selected.
    click(*list, 1);
    FXEventRecord on = pointer(10, rowY(*list, 1));
    list->handleMessage(nullptr, selector(MSG_LEFTBUTTONPRESS), &on);
    EXPECT_TRUE(list->flags() & FXIconList::FLAG_TRYDRAG) << "a press on a selected draggable item";
    list->handleMessage(application, selector(MSG_UNGRABBED), &on);
    EXPECT_EQ(list->flags() & gestures, 0u);
}
