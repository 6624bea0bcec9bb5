#include "foundation/message_catalogue.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/real_input.h"
#include "tests/support/recording_target.h"
#include "widgets/FXButton.h"
#include "widgets/FXDragCorner.h"
#include "widgets/FXFrame.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXIconItem.h"
#include "widgets/FXIconList.h"
#include "widgets/FXMatrix.h"
#include "widgets/FXVerticalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXPacker.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXSwitcher.h"
#include "widgets/FXText.h"
#include "widgets/FXTextField.h"
#include "widgets/FXScrollWindow.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/decorations.h"
#include "windowing/placement.h"
#include "wizard/FXQWizardChoosePage.h"
#include "wizard/FXQWizardDialog.h"
#include "wizard/wizard_container_items.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_leaf_items.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace real_input;

namespace {

FXApp& application()
{
    static FXApp* app = [] {
        auto* made = new FXApp(u"wizard_dialog_test", u"tests");
        made->initDisplay();
        made->create();
        return made;
    }();
    return *app;
}

// How often each page object and item was deleted.
std::map<const void*, int> deletions;

}

// A page made from its class record that counts its constructions by page
// id, gives its title when asked and can refuse to be built.
class RecordingPage : public FXQWizardPage {
    FX_DECLARE_CLASS(RecordingPage, FXQWizardPage);

public:
    RecordingPage() = default;
    ~RecordingPage() override { ++deletedPages[serial]; }

    bool construct(const WizardConstructRecord& record) override
    {
        ++constructed[record.pageId];
        FXQWizardPage::construct(record);
        return !refuse;
    }
    bool getTitle(FXWString& title) override
    {
        title = u"Asked title";
        return true;
    }

    // Page objects are told apart by the order they were made in, as their
    // storage is used again.
    const int serial { ++made };
    static inline int made { 0 };
    static inline std::map<int, int> deletedPages;
    static inline std::map<int32_t, int> constructed;
    static inline bool refuse { false };
};

FX_IMPLEMENT(RecordingPage)

// A class made by name that is no page.
class NotAPage : public FXObject {
    FX_DECLARE_CLASS(NotAPage, FXObject);

public:
    NotAPage() = default;
};

FX_IMPLEMENT(NotAPage)

namespace {

class RecordingRadio : public FXQWizardRadio {
public:
    using FXQWizardRadio::FXQWizardRadio;
    ~RecordingRadio() override { ++deletions[this]; }
};

class RecordingChooseItem : public FXQWizardChooseItem {
public:
    using FXQWizardChooseItem::FXQWizardChooseItem;
    ~RecordingChooseItem() override { ++deletions[this]; }

    // The selections and deselections routed to the group, by item id.
    bool onItemSelected(int32_t itemId, void*) override
    {
        selected.push_back(itemId);
        return accepts;
    }
    bool onItemDeselected(int32_t itemId, void*) override
    {
        deselected.push_back(itemId);
        return accepts;
    }
    std::vector<int32_t> selected;
    std::vector<int32_t> deselected;
    bool accepts { true };
};

class RecordingVerticalItem : public FXQWizardVerticalItem {
public:
    using FXQWizardVerticalItem::FXQWizardVerticalItem;
    ~RecordingVerticalItem() override { ++deletions[this]; }
};

// A wizard whose next pages, vets and closing come from tables the test
// fills, and that records what it is told.
class ScriptedWizard : public FXQWizardDialog {
public:
    explicit ScriptedWizard(FXIcon* banner = nullptr, FXIcon* smallIcon = nullptr,
        uint32_t options = WIZARD_BACK | WIZARD_NEXT | WIZARD_CANCEL | 0x00B60000)
        : FXQWizardDialog(&application(), u"Wizard", banner, smallIcon, nullptr, options, 60, 60, 560, 380, 0, 0)
    {
    }

    int32_t getNextPage(int32_t current) override
    {
        auto found = next.find(current);
        return found == next.end() ? -1 : found->second;
    }
    void finish() override { ++finished; }
    int32_t vetNextPage(int32_t page) override
    {
        vetted.push_back(page);
        auto found = vets.find(page);
        return found == vets.end() ? 1 : found->second;
    }
    bool mayClose() override { return closable; }
    int32_t onPageChanged(FXObject*, int32_t) override
    {
        pageMessages.push_back(MSG_CHANGED);
        return 1;
    }
    int32_t onPageCommand(FXObject*, int32_t) override
    {
        pageMessages.push_back(MSG_COMMAND);
        return commandAnswer;
    }
    int32_t onPageUpdate(FXObject*, int32_t) override
    {
        ++updates;
        return updateAnswer;
    }
    // The page's selections and deselections reach the dialog as messages of
    // its page message id, which no row of the dialog takes.
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        const uint32_t type = fxselectortype(selector);
        if (type == MSG_SELECTED || type == MSG_DESELECTED)
            pageMessages.push_back(type);
        return FXQWizardDialog::handleMessage(sender, selector, data);
    }

    int32_t send(uint32_t type, uint32_t id) { return handleMessage(nullptr, fxmakeselector(type, id), nullptr); }
    int32_t next_() { return send(MSG_COMMAND, CMD_WIZARD_NEXT); }
    int32_t back() { return send(MSG_COMMAND, CMD_WIZARD_BACK); }

    FXPacker* containerOf(int32_t id)
    {
        for (const WizardPageNode& node : pages())
            if (node.desc.id == id)
                return node.container;
        return nullptr;
    }
    FXQWizardPage* pageOf(int32_t id)
    {
        for (const WizardPageNode& node : pages())
            if (node.desc.id == id)
                return node.page;
        return nullptr;
    }

    std::map<int32_t, int32_t> next;
    std::map<int32_t, int32_t> vets;
    std::vector<int32_t> vetted;
    std::vector<uint32_t> pageMessages;
    bool closable { true };
    int finished { 0 };
    int32_t commandAnswer { 1 };
    int32_t updateAnswer { 1 };
    int updates { 0 };
};

int serialOf(FXQWizardPage* page)
{
    return page ? static_cast<RecordingPage*>(page)->serial : 0;
}

constexpr FXColor red = 0xFF2020D0;
constexpr FXColor green = 0xFF20B020;
constexpr FXColor blue = 0xFFC02020;

WizardPageDesc classPage(int32_t id, uint32_t flags = 0, FXColor background = 0xFFFFFFFF)
{
    WizardPageDesc desc;
    desc.id = id;
    desc.kind = WIZARD_PAGE_CLASS;
    desc.pageClass = &RecordingPage::staticClassRecord;
    desc.flags = flags;
    desc.title = u"Title";
    desc.subtitle = u"Subtitle";
    desc.background = background;
    return desc;
}

// The colour of a pixel of the window's client area, as the screen shows it.
FXColor pixelOf(const FXWindow* window, int32_t x, int32_t y)
{
    HDC dc = GetDC(native(window));
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(native(window), dc);
    return colour & 0xFFFFFF;
}

int32_t childCount(const FXWindow* window)
{
    int32_t count = 0;
    for (FXWindow* child = window->firstChild(); child; child = child->nextSibling())
        ++count;
    return count;
}

bool visible(const FXWindow* window)
{
    return window && window->handle() && IsWindowVisible(native(window));
}

// Runs the wizard's loop until the update walks have nothing left to do.
void settle(ScriptedWizard& wizard)
{
    fxloopuntil(application(), &wizard, [] { return false; }, 300);
}

class WizardDialog : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        application();
        deletions.clear();
        RecordingPage::constructed.clear();
        RecordingPage::deletedPages.clear();
        RecordingPage::made = 0;
        RecordingPage::refuse = false;
    }
};

}

TEST_F(WizardDialog, NextAndBackWalkThePagesAndTheHistory)
{
    auto wizard = std::make_unique<ScriptedWizard>();
    ScriptedWizard& w = *wizard;
    for (int32_t id : { 0, 4, 2, 5, 3, 7 })
        w.addPage(classPage(id, id == 0 || id == 7 ? uint32_t(WIZARD_PAGE_EXTERIOR)
                    : id == 3                   ? uint32_t(WIZARD_PAGE_PROCEED)
                                                : 0));
    w.next = { { -1, 0 }, { 0, 4 }, { 4, 2 }, { 2, 5 } };
    EXPECT_EQ(application().mainWindow(), &w);
    w.create();
    w.show(PLACE_ON_SCREEN);

    // Showing enters the first page.
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(w.history().empty());
    EXPECT_FALSE(w.backButton()->isEnabled());
    EXPECT_EQ(w.switcher()->current(), 0);

    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.history().size(), 2u);
    EXPECT_TRUE(w.backButton()->isEnabled());
    EXPECT_EQ(w.switcher()->current(), 1);
    EXPECT_EQ(w.pageOf(4), nullptr) << "a page left is released";
    FXPacker* container2 = w.containerOf(2);
    ASSERT_NE(container2, nullptr);
    EXPECT_EQ(container2->target(), w.pageOf(2));
    EXPECT_EQ(w.target(), w.pageOf(2));

    EXPECT_EQ(w.back(), 1);
    EXPECT_EQ(w.currentPage(), 4);
    EXPECT_EQ(childCount(w.interiorArea()), 3) << "the header, its rule and page 4's container";
    const int first4 = serialOf(w.pageOf(4));
    EXPECT_EQ(w.back(), 1);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(w.history().empty());
    EXPECT_EQ(w.historyMark(), -1);
    EXPECT_FALSE(w.backButton()->isEnabled());
    EXPECT_EQ(RecordingPage::deletedPages[first4], 1);
    // Back with an empty history does nothing.
    EXPECT_EQ(w.back(), 1);
    EXPECT_EQ(w.currentPage(), 0);

    // Forward again: the pages are built anew.
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(RecordingPage::constructed[4], 3);
    EXPECT_EQ(RecordingPage::constructed[2], 2);

    // -5 asks for page 5, which is entered.
    w.vetted.clear();
    w.vets = { { 5, -3 }, { 3, 1 } };
    w.next[2] = 5;
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.vetted, (std::vector<int32_t> { 5, 3 }));
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.nextButton()->text(), u"Proceed") << "an interior page with the proceed flag";

    // 0 stays; an endless redirection ends and stays too.
    w.next[3] = 4;
    w.vets = { { 4, 0 } };
    EXPECT_EQ(w.next_(), 0);
    EXPECT_EQ(w.currentPage(), 3);
    w.vetted.clear();
    w.vets = { { 4, -2 }, { 2, -4 } };
    EXPECT_EQ(w.next_(), 0);
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_LE(w.vetted.size(), size_t(w.pageCount() + 2));
    EXPECT_GE(w.vetted.size(), size_t(w.pageCount() + 1));

    // An unknown page leaves the wizard where it is, its page still built.
    const int page3 = serialOf(w.pageOf(3));
    w.switchPage(99);
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(serialOf(w.pageOf(3)), page3);
    EXPECT_EQ(RecordingPage::deletedPages[page3], 0);
    // Next to such a page stays too, and remembers nothing for Back.
    const size_t remembered = w.history().size();
    w.next[3] = 99;
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.history().size(), remembered);

    // An exterior page other than 0 leaves the Next text as it was.
    w.vets.clear();
    w.next[3] = 7;
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 7);
    EXPECT_EQ(w.nextButton()->text(), u"Proceed");
    w.next[7] = 4;
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.nextButton()->text(), u"Next >");

    // The title asked of the page, and the header's own texts.
    EXPECT_EQ(w.titleLabel()->text(), u"Title");
    EXPECT_EQ(w.subtitleLabel()->text(), u"Subtitle");
    EXPECT_TRUE(reports.empty());

    // Every page object deleted once, with the dialog.
    const int shown = serialOf(w.pageOf(4));
    wizard.reset();
    EXPECT_EQ(RecordingPage::deletedPages[shown], 1);
    EXPECT_EQ(RecordingPage::deletedPages.size(), size_t(RecordingPage::made));
    for (auto& [page, count] : RecordingPage::deletedPages)
        EXPECT_EQ(count, 1) << "page object " << page;
    EXPECT_EQ(application().mainWindow(), nullptr);
}

TEST_F(WizardDialog, PagesThatCannotBeMadeLeaveNoContainer)
{
    auto wizard = std::make_unique<ScriptedWizard>();
    ScriptedWizard& w = *wizard;
    WizardPageDesc asked = classPage(1);
    asked.title = fxwizardaskpage();
    WizardPageDesc noFactory = classPage(2);
    noFactory.pageClass = &FXQWizardPage::staticClassRecord;
    WizardPageDesc notAPage = classPage(3);
    notAPage.pageClass = &NotAPage::staticClassRecord;
    for (const WizardPageDesc& desc : { classPage(0), asked, noFactory, notAPage })
        w.addPage(desc);
    w.next = { { -1, 0 }, { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 } };
    w.create();
    w.switchPage(1);
    EXPECT_EQ(w.titleLabel()->text(), u"Asked title");

    RecordingPage::refuse = true;
    w.switchPage(0);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(w.pageOf(0), nullptr);
    EXPECT_EQ(w.containerOf(0), nullptr);
    EXPECT_EQ(childCount(w.interiorArea()), 2) << "the header and its rule only";
    EXPECT_EQ(RecordingPage::constructed[0], 1);
    RecordingPage::refuse = false;

    w.switchPage(2);
    EXPECT_EQ(w.pageOf(2), nullptr);
    EXPECT_EQ(w.containerOf(2), nullptr);
    EXPECT_TRUE(reports.empty());
    w.switchPage(3);
    EXPECT_EQ(w.pageOf(3), nullptr);
    EXPECT_EQ(w.containerOf(3), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXQWizardDialog::createPage: class NotAPage of page 3 is no wizard page.\n");
}

TEST_F(WizardDialog, TheButtonBitsChooseTheButtonsAndTheGripAddsABottomFrame)
{
    ScriptedWizard plain(nullptr, nullptr, FXQWizardDialog::WIZARD_NEXT);
    EXPECT_NE(plain.nextButton(), nullptr);
    EXPECT_EQ(plain.backButton(), nullptr);
    EXPECT_EQ(plain.cancelButton(), nullptr);
    EXPECT_EQ(plain.helpButton(), nullptr);
    FXWindow* row = plain.nextButton()->parent();
    EXPECT_EQ(row->parent(), &plain);
    EXPECT_EQ(row->options(), uint32_t(HINT_SIDE_BOTTOM | HINT_X_RIGHT));
    EXPECT_EQ(plain.nextButton()->options(), 0x4006000u);

    ScriptedWizard gripped(nullptr, nullptr, 0xF0000000 | FXQWizardDialog::WIZARD_SIZE_GRIP);
    ASSERT_NE(gripped.helpButton(), nullptr);
    EXPECT_EQ(gripped.helpButton()->text(), u"Help");
    EXPECT_EQ(gripped.helpButton()->target(), nullptr);
    FXWindow* bottom = gripped.nextButton()->parent()->parent();
    EXPECT_TRUE(bottom->isInstanceOf<FXHorizontalFrame>());
    EXPECT_EQ(bottom->parent(), &gripped);
    EXPECT_TRUE(bottom->firstChild()->isInstanceOf<FXDragCorner>());
    EXPECT_EQ(gripped.options() & TOPWIN_RESIZE, TOPWIN_RESIZE);
}

// With a font large enough for a button text to pass the least width, the
// buttons share the width of the widest of the texts they may show (the
// label without its "&", the paddings and the raised border) and 10 more.
TEST_F(WizardDialog, TheButtonsShareTheWidestTextsWidthAndTenMore)
{
    FXFont* normal = application().normalFont();
    FXFontDesc kept;
    normal->getFontDesc(kept);
    const auto remake = [normal](const FXFontDesc& desc) {
        normal->destroy();
        normal->setFontDesc(desc);
        normal->create();
    };
    FXFontDesc large = kept;
    large.size = 240;
    remake(large);
    int32_t widest = 0;
    for (const char16_t* text : { u"Cancel", u"Next >", u"< Back", u"Proceed", u"Finish" })
        widest = std::max(widest, normal->getTextWidth(text, int32_t(std::char_traits<char16_t>::length(text))));
    {
        ScriptedWizard wizard;
        wizard.create();
        const int32_t expected = widest + 2 + 2 + 2 * 2 + 10;
        EXPECT_GT(expected, 70);
        for (FXButton* button : { wizard.nextButton(), wizard.backButton(), wizard.cancelButton() }) {
            EXPECT_EQ(button->width(), expected);
            EXPECT_TRUE(button->getLayoutFlags() & HINT_FIXED_WIDTH);
        }
    }
    remake(kept);
}

namespace {

// A choice of three radios with a description below, the widgets' order on
// the page, and a static text in the default colours.
struct choice_page {
    int32_t choice { 2 };
    RecordingChooseItem* group;
    RecordingVerticalItem* below;
    std::vector<RecordingRadio*> radios;
    FXQWizardStatic* plain;
    FXQWizardStatic* coloured;

    WizardPageDesc desc(int32_t id, uint32_t flags)
    {
        group = new RecordingChooseItem(nullptr, &choice, u"Pick one");
        for (const char16_t* label : { u"&First", u"&Second", u"&Third" }) {
            radios.push_back(new RecordingRadio(-1, label, FXWString(label) + u" told at length"));
            group->addChild(radios.back());
        }
        below = new RecordingVerticalItem(group, &choice, FXWString());
        below->addChild(new FXQWizardDescription(group, HINT_FILL_X | HINT_FILL_Y));
        plain = new FXQWizardStatic(u"Plain", nullptr, 0);
        coloured = new FXQWizardStatic(u"Coloured", nullptr, 0, blue, green);
        below->addChild(plain);
        below->addChild(coloured);
        WizardPageDesc desc;
        desc.id = id;
        desc.flags = flags;
        desc.rootItem = group;
        desc.background = red;
        desc.textColor = blue;
        desc.title = u"Choosing";
        return desc;
    }

    std::vector<int> checks() const
    {
        std::vector<int> states;
        for (RecordingRadio* radio : radios)
            states.push_back(static_cast<FXRadioButton*>(radio->widget())->check());
        return states;
    }
    FXWString description() const
    {
        return static_cast<FXText*>(below->firstChild()->widget())->getText();
    }
};

}

TEST_F(WizardDialog, RadiosClickedStoreTheirIdAndTheDescriptionFollows)
{
    static uint8_t iconPixels[16 * 16 * 3];
    for (size_t i = 0; i < sizeof iconPixels; i += 3) {
        iconPixels[i] = 0x10;
        iconPixels[i + 1] = 0xE0;
        iconPixels[i + 2] = 0x30;
    }
    static uint8_t bannerPixels[24 * 24 * 3];
    for (size_t i = 0; i < sizeof bannerPixels; i += 3) {
        bannerPixels[i] = 0xE0;
        bannerPixels[i + 1] = 0x10;
        bannerPixels[i + 2] = 0xC0;
    }
    auto* smallIcon = new FXIcon(&application(), iconPixels, 0, 0, 16, 16);
    auto* banner = new FXIcon(&application(), bannerPixels, 0, 0, 24, 24);
    auto wizard = std::make_unique<ScriptedWizard>(banner, smallIcon);
    ScriptedWizard& w = *wizard;
    choice_page page;
    w.addPage(page.desc(0, WIZARD_PAGE_KEEP));
    w.addPage(classPage(1, WIZARD_PAGE_EXTERIOR, green));
    w.next = { { -1, 0 }, { 0, 1 } };
    w.create();
    w.show(PLACE_ON_SCREEN);
    ASSERT_EQ(w.currentPage(), 0);
    settle(w);

    // The numbering and the ids the page gave its widgets.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page.radios[i]->id(), i + 1);
        EXPECT_EQ(page.radios[i]->widget()->messageId(), fxwizarditemmessage(i + 1, 0));
    }
    EXPECT_EQ(page.checks(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(page.description(), u"&Second told at length");
    // Three entries: the choice's spacing 10 becomes 45 / 4.
    EXPECT_EQ(static_cast<FXPacker*>(page.group->widget())->vSpacing(), 11);

    // Clicking the third: the integer takes its id, the dialog hears of the
    // change and then of the command, one radio is checked.
    focus(application(), &w);
    FXWindow* third = page.radios[2]->widget();
    moveInto(third, 8, third->height() / 2);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return page.choice == 3; }));
    EXPECT_EQ(w.pageMessages, (std::vector<uint32_t> { MSG_CHANGED, MSG_COMMAND }));
    EXPECT_EQ(page.checks(), (std::vector<int> { 0, 0, 1 }));
    EXPECT_EQ(page.description(), u"&Third told at length");

    // A value no entry has checks none and empties the description.
    page.choice = 9;
    w.pageOf(0)->handleMessage(nullptr, fxmakeselector(MSG_CHANGED, 0), nullptr);
    EXPECT_EQ(page.checks(), (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ(page.description(), u"");

    // A dialog answering 0 to the command skips the refresh.
    page.choice = 3;
    w.pageOf(0)->handleMessage(nullptr, fxmakeselector(MSG_CHANGED, 0), nullptr);
    w.commandAnswer = 0;
    FXWindow* first = page.radios[0]->widget();
    moveInto(first, 8, first->height() / 2);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return page.choice == 1; }));
    EXPECT_EQ(page.checks(), (std::vector<int> { 1, 0, 1 }));
    EXPECT_EQ(page.description(), u"&Third told at length");
    w.commandAnswer = 1;

    // Read back: the header in the page's colours with the small icon, the
    // static texts in their own and the set colours.
    settle(w);
    EXPECT_EQ(pixelOf(w.header(), 1, 1), red & 0xFFFFFF);
    FXWindow* iconLabel = w.smallIconLabel();
    EXPECT_EQ(pixelOf(iconLabel, iconLabel->width() / 2, iconLabel->height() / 2), 0x30E010u);
    EXPECT_EQ(w.titleLabel()->textColor(), blue);
    FXLabel* plain = static_cast<FXLabel*>(page.plain->widget());
    FXLabel* coloured = static_cast<FXLabel*>(page.coloured->widget());
    EXPECT_EQ(plain->textColor(), application().foreColor());
    EXPECT_EQ(pixelOf(plain, 1, 1), plain->backColor() & 0xFFFFFF);
    EXPECT_EQ(pixelOf(coloured, 1, 1), green & 0xFFFFFF);
    EXPECT_EQ(coloured->textColor(), blue);
    // A leaf without a label sits in its group's widget itself.
    EXPECT_EQ(page.plain->widget()->parent(), page.below->widget());
    // The buttons share one width.
    const int32_t width = w.nextButton()->width();
    EXPECT_GE(width, 70);
    EXPECT_EQ(w.backButton()->width(), width);
    EXPECT_EQ(w.cancelButton()->width(), width);

    // A kept page keeps its radios' state and its page object.
    FXQWizardPage* kept = w.pageOf(0);
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 1);
    settle(w);
    EXPECT_EQ(pixelOf(w.pictureColumn(), 3, 3), green & 0xFFFFFF) << "the column in the page's colour";
    FXWindow* bannerLabel = w.bannerLabel();
    EXPECT_EQ(pixelOf(bannerLabel, bannerLabel->width() / 2, bannerLabel->height() / 2), 0xC010E0u);
    EXPECT_EQ(pixelOf(bannerLabel, 1, 1), green & 0xFFFFFF);
    EXPECT_FALSE(visible(w.containerOf(0)));
    EXPECT_EQ(w.back(), 1);
    EXPECT_EQ(w.pageOf(0), kept);
    EXPECT_EQ(page.choice, 1);
    EXPECT_EQ(page.checks(), (std::vector<int> { 1, 0, 0 }));
    // Its radios still reach their items.
    FXWindow* second = page.radios[1]->widget();
    settle(w);
    focus(application(), &w);
    moveInto(second, 8, second->height() / 2);
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return page.choice == 2; }));
    EXPECT_EQ(page.checks(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_TRUE(reports.empty());

    // The item tree goes with the dialog, each item once.
    std::vector<const void*> items { page.group, page.below };
    for (RecordingRadio* radio : page.radios)
        items.push_back(radio);
    wizard.reset();
    for (const void* item : items)
        EXPECT_EQ(deletions[item], 1);
}

// The choose page hands an item's selection and deselection to its group and
// tells the dialog, and asks the dialog for an item's update.
TEST_F(WizardDialog, TheChoosePageRoutesSelectionsAndUpdates)
{
    auto wizard = std::make_unique<ScriptedWizard>();
    ScriptedWizard& w = *wizard;
    choice_page page;
    w.addPage(page.desc(0, 0));
    w.next = { { -1, 0 } };
    w.create();
    w.show(PLACE_ON_SCREEN);
    ASSERT_EQ(w.currentPage(), 0);
    FXQWizardPage* chooser = w.pageOf(0);
    const int32_t second = page.radios[1]->id();
    const uint32_t item = fxwizarditemmessage(second, page.group->groupNumber());
    const uint32_t stranger = fxwizarditemmessage(second, page.group->groupNumber() + 7);
    const auto send = [&](uint32_t type, uint32_t id) {
        return chooser->handleMessage(page.radios[1]->widget(), fxmakeselector(type, id), nullptr);
    };

    w.pageMessages.clear();
    EXPECT_EQ(send(MSG_SELECTED, item), 1);
    EXPECT_EQ(send(MSG_DESELECTED, item), 1);
    EXPECT_EQ(page.group->selected, (std::vector<int32_t> { second }));
    EXPECT_EQ(page.group->deselected, (std::vector<int32_t> { second }));
    EXPECT_EQ(w.pageMessages, (std::vector<uint32_t> { MSG_CHANGED, MSG_SELECTED, MSG_CHANGED, MSG_DESELECTED }));

    // A group that refuses keeps the dialog from hearing more than the change.
    page.group->accepts = false;
    w.pageMessages.clear();
    EXPECT_EQ(send(MSG_SELECTED, item), 1);
    EXPECT_EQ(w.pageMessages, (std::vector<uint32_t> { MSG_CHANGED }));

    // An update is the dialog's answer; an item of no group asks nothing.
    w.pageMessages.clear();
    w.updates = 0;
    EXPECT_EQ(send(MSG_UPDATE, item), 1);
    w.updateAnswer = 0;
    EXPECT_EQ(send(MSG_UPDATE, item), 0);
    EXPECT_EQ(send(MSG_UPDATE, stranger), 1);
    EXPECT_EQ(send(MSG_SELECTED, stranger), 1);
    EXPECT_EQ(w.updates, 2);
    EXPECT_TRUE(w.pageMessages.empty());
    EXPECT_EQ(page.group->selected.size(), 2u);
    w.updateAnswer = 1;
}

TEST_F(WizardDialog, KeysClosingAndShowingDriveTheWizard)
{
    auto wizard = std::make_unique<ScriptedWizard>();
    ScriptedWizard& w = *wizard;
    for (int32_t id : { 0, 1, 2 })
        w.addPage(classPage(id));
    w.next = { { -1, 0 }, { 0, 1 }, { 1, 2 } };
    w.create();
    w.show(PLACE_ON_SCREEN);
    ASSERT_EQ(w.currentPage(), 0);
    settle(w);

    // Return presses the default button, Next; Alt+N and Alt+B the others.
    focus(application(), &w);
    chord({ VK_RETURN });
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return w.currentPage() == 1; }));
    chord({ VK_MENU, 'N' });
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return w.currentPage() == 2; }));
    chord({ VK_MENU, 'B' });
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return w.currentPage() == 1; }));

    // With mayClose false neither Cancel, nor the close box, nor Finish
    // ends the wizard's loop.
    w.closable = false;
    w.next[1] = -1;
    const int32_t kept = runWithGuard(application(), &w, [&] { return application().runModalLoop(&w); }, [&] {
        w.send(MSG_COMMAND, CMD_WIZARD_CANCEL);
        SendMessageA(native(&w), WM_CLOSE, 0, 0);
        w.next_();
        application().endModalLoop(&w, 7);
    });
    EXPECT_EQ(kept, 7);
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(w.currentPage(), -1);
    EXPECT_TRUE(visible(&w));
    // The page is shown by an update walk, which a loaded machine may not
    // have run yet.
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return visible(w.containerOf(1)); }))
        << "the last page stays shown until the dialog closes";

    // With mayClose true, Cancel ends it.
    w.closable = true;
    const int32_t ended = runWithGuard(application(), &w, [&] { return application().runModalLoop(&w); },
        [&] { w.send(MSG_COMMAND, CMD_WIZARD_CANCEL); });
    EXPECT_EQ(ended, 0);

    // Every new showing advances one page; minimising and restoring do not.
    w.hide();
    w.show(PLACE_ON_SCREEN);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_FALSE(visible(w.containerOf(1))) << "the last page is left for the first";
    w.minimize();
    settle(w);
    w.restore();
    settle(w);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(reports.empty());

    // After Finish and Cancel every page object was deleted once.
    wizard.reset();
    EXPECT_EQ(RecordingPage::deletedPages.size(), size_t(RecordingPage::made));
    for (auto& [page, count] : RecordingPage::deletedPages)
        EXPECT_EQ(count, 1) << "page object " << page;
}

namespace {

// A leaf whose widget is a frame, shown after its label.
class LabelledLeaf : public FXQWizardItem {
public:
    explicit LabelledLeaf(const FXWString& label)
        : FXQWizardItem(-1, label, FXWString(), 0, nullptr)
    {
    }
    FXWindow* createWidget(FXWindow* parent, FXObject*, uint32_t) override
    {
        return new FXFrame(parent, 0, 0, 0, 0, 0, 1, 1, 1, 1);
    }
};

// A choose page built in a packer of its own, without a dialog.
struct built_page {
    std::unique_ptr<FXPacker> container
        = std::make_unique<FXPacker>(application().rootWindow(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    std::unique_ptr<FXQWizardChoosePage> page = std::make_unique<FXQWizardChoosePage>();
    FXQWizardContainer* root;

    built_page(FXQWizardContainer* chain, uint32_t flags = 0)
        : root(chain)
    {
        page->setRootItem(root);
        WizardConstructRecord record { 3, container.get(), nullptr, fxwizardpagemessage(3), flags, 0 };
        page->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, CMD_WIZARD_CONSTRUCT), &record);
    }
    ~built_page()
    {
        page.reset();
        container.reset();
        for (FXQWizardContainer* item = root; item;) {
            FXQWizardContainer* next = item->next();
            delete item;
            item = next;
        }
    }
};

}

TEST_F(WizardDialog, TheChoosePageBuildsItsFrameAndReportsUnreachableItems)
{
    int32_t value = 0;
    {
        auto* group = new FXQWizardChooseItem(nullptr, &value, u"Caption");
        group->addChild(new FXQWizardRadio(0, u"Zero", FXWString()));
        group->addChild(new FXQWizardRadio(-1, u"One", FXWString()));
        built_page matrix(group);
        auto* frame = static_cast<FXPacker*>(matrix.page->frame());
        ASSERT_TRUE(frame->isInstanceOf<FXMatrix>());
        EXPECT_EQ(frame->options(), 0x20C00u);
        EXPECT_EQ((std::vector<int32_t> { frame->padLeft(), frame->padRight(), frame->padTop(), frame->padBottom() }),
            (std::vector<int32_t> { 10, 10, 4, 4 }));
        EXPECT_EQ(group->firstChild()->next()->id(), 1);
        EXPECT_EQ(group->firstChild()->target(), &value) << "the group's target";
        // The caption goes into the frame first, the group's widget after it.
        EXPECT_TRUE(frame->firstChild()->isInstanceOf<FXLabel>());
        EXPECT_EQ(frame->firstChild()->nextSibling(), group->widget());
        // A message of a group the chain does not hold is answered and ignored.
        EXPECT_EQ(matrix.page->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, fxwizarditemmessage(0, 7)), nullptr),
            1);
        EXPECT_EQ(value, 0);
    }
    {
        auto* group = new FXQWizardChooseItem(nullptr, &value, FXWString());
        group->setSpacing(0, 4);
        group->addChild(new FXQWizardRadio(-1, u"Radio", FXWString()));
        built_page vertical(group, WIZARD_PAGE_VERTICAL);
        auto* frame = static_cast<FXPacker*>(vertical.page->frame());
        ASSERT_TRUE(frame->isInstanceOf<FXVerticalFrame>());
        EXPECT_EQ((std::vector<int32_t> { frame->padLeft(), frame->padRight(), frame->padTop(), frame->padBottom() }),
            (std::vector<int32_t> { 5, 5, 0, 0 }));
        EXPECT_EQ(frame->firstChild(), group->widget()) << "no caption: no label";
        EXPECT_EQ(static_cast<FXPacker*>(group->widget())->vSpacing(), 0) << "a spacing of 0 stays";
    }
    {
        // A leaf with a label gets a caption row holding the label; one
        // without sits in the group's widget itself.
        auto* group = new FXQWizardVerticalItem(nullptr, &value, FXWString());
        auto* labelled = new LabelledLeaf(u"Beside");
        auto* bare = new LabelledLeaf(FXWString());
        group->addChild(labelled);
        group->addChild(bare);
        built_page rows(group);
        FXWindow* row = labelled->widget()->parent();
        EXPECT_EQ(row->parent(), group->widget());
        EXPECT_TRUE(row->isInstanceOf<FXHorizontalFrame>());
        EXPECT_EQ(row->options(), 0x8408u);
        ASSERT_TRUE(row->firstChild()->isInstanceOf<FXLabel>());
        EXPECT_EQ(static_cast<FXLabel*>(row->firstChild())->text(), u"Beside");
        EXPECT_EQ(bare->widget()->parent(), group->widget());
    }
    EXPECT_TRUE(reports.empty());

    // Item id 40 leaves the page's range; a group past the 256th chain item
    // decodes to another.
    {
        auto* group = new FXQWizardChooseItem(nullptr, &value, FXWString());
        group->addChild(new FXQWizardRadio(40, u"Forty", FXWString()));
        built_page forty(group);
    }
    {
        auto* first = new FXQWizardVerticalItem(nullptr, nullptr, FXWString());
        first->setKind(FXQWizardContainer::KIND_PAGE_FRAME);
        FXQWizardContainer* last = first;
        for (int i = 1; i < 256; ++i) {
            last = new FXQWizardVerticalItem(last, nullptr, FXWString());
            last->setKind(FXQWizardContainer::KIND_PAGE_FRAME);
        }
        auto* group = new FXQWizardChooseItem(last, &value, FXWString());
        group->addChild(new FXQWizardRadio(1, u"Far", FXWString()));
        built_page distant(first);
    }
    EXPECT_EQ(reports, (std::vector<std::u16string> {
                           u"FXQWizardChoosePage::construct: item 40 of group 0 cannot report to its page.\n",
                           u"FXQWizardChoosePage::construct: item 1 of group 256 cannot report to its page.\n",
                       }));
}

namespace {

// The texts of an icon list's items.
std::vector<FXWString> textsOf(const FXIconList* list)
{
    std::vector<FXWString> texts;
    for (int32_t i = 0; i < list->getNumItems(); ++i)
        texts.push_back(list->getItem(i)->text());
    return texts;
}

// The layout containers that no page of the program uses, on one page: a
// row, a matrix, and a packer holding a scrolled group, each group with an
// integer as its target. The row's text field edits a name; the matrix
// holds a field without a text and an icon list of two entries; the
// scrolled field edits a note.
struct text_page {
    int32_t integer { 7 };
    FXWString name { u"Ada" };
    FXWString note { u"kept" };
    FXQWizardIconEntry one { u"one" };
    FXQWizardIconEntry two { u"two" };
    const FXQWizardIconEntry* entries[3] { &one, &two, nullptr };
    FXQWizardIconList* icons;
    FXQWizardHorizontalItem* row;
    FXQWizardMatrixItem* grid;
    FXQWizardItemsPacker* packer;
    FXQWizardScrollItem* scrolled;
    FXQWizardTextField* nameField;
    FXQWizardTextField* bareField;
    FXQWizardTextField* noteField;

    WizardPageDesc desc(int32_t id)
    {
        row = new FXQWizardHorizontalItem(nullptr, &integer, u"Who");
        nameField = new FXQWizardTextField(-1, u"&Name", FXWString(), 0, &name, 12);
        row->addChild(nameField);
        grid = new FXQWizardMatrixItem(row, &integer, FXWString(), 1);
        bareField = new FXQWizardTextField(-1, FXWString(), FXWString(), 0, nullptr, 8);
        grid->addChild(bareField);
        icons = new FXQWizardIconList(-1, FXWString(), FXWString(), HINT_FILL_X, entries);
        grid->addChild(icons);
        packer = new FXQWizardItemsPacker(grid, nullptr, FXWString(), FXQWizardItemsPacker::PACK_VERTICAL, {}, 0);
        scrolled = new FXQWizardScrollItem(packer, &integer, FXWString());
        noteField = new FXQWizardTextField(4, FXWString(), FXWString(), 0, &note, 20);
        scrolled->addChild(noteField);
        WizardPageDesc desc;
        desc.id = id;
        desc.rootItem = row;
        desc.title = u"Naming";
        return desc;
    }

    static FXTextField* field(const FXQWizardTextField* item) { return static_cast<FXTextField*>(item->widget()); }
};

}

// Typed keys reach the item's text through the page, which tells the dialog
// of the change and then of the command; the groups' integer is never the
// text fields' target.
TEST_F(WizardDialog, TextFieldsEditTheirOwnTextsInEveryLayoutContainer)
{
    auto wizard = std::make_unique<ScriptedWizard>();
    ScriptedWizard& w = *wizard;
    text_page page;
    w.addPage(page.desc(0));
    w.addPage(classPage(1));
    w.next = { { -1, 0 }, { 0, 1 } };
    w.create();
    w.show(PLACE_ON_SCREEN);
    ASSERT_EQ(w.currentPage(), 0);
    settle(w);

    // Each field where its container put it, reporting to the page.
    FXTextField* name = text_page::field(page.nameField);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->columns(), 12);
    EXPECT_EQ((std::vector<int32_t> { name->padLeft(), name->padRight(), name->padTop(), name->padBottom() }),
        (std::vector<int32_t> { 2, 2, 2, 2 }));
    EXPECT_EQ(name->target(), w.pageOf(0));
    EXPECT_EQ(name->messageId(), fxwizarditemmessage(1, 0));
    EXPECT_EQ(name->parent()->parent(), page.row->widget()) << "in a caption row with its label";
    EXPECT_EQ(text_page::field(page.bareField)->parent(), page.grid->widget());
    EXPECT_EQ(text_page::field(page.bareField)->messageId(), fxwizarditemmessage(1, 1));
    FXTextField* note = text_page::field(page.noteField);
    EXPECT_EQ(note->parent(), page.scrolled->widget());
    EXPECT_TRUE(page.scrolled->widget()->isInstanceOf<FXScrollWindow>());
    EXPECT_EQ(page.scrolled->widget()->parent()->parent(), page.packer->widget());
    EXPECT_EQ(note->messageId(), fxwizarditemmessage(4, 3));

    // Entering shows the texts; a field without one stays empty.
    auto* icons = static_cast<FXIconList*>(page.icons->widget());
    ASSERT_TRUE(icons->isInstanceOf<FXIconList>());
    EXPECT_EQ(icons->target(), w.pageOf(0));
    EXPECT_EQ(icons->messageId(), fxwizarditemmessage(2, 1));
    EXPECT_EQ(textsOf(icons), (std::vector<FXWString> { u"one", u"two" }));
    EXPECT_EQ(name->text(), u"Ada");
    EXPECT_EQ(note->text(), u"kept");
    EXPECT_TRUE(text_page::field(page.bareField)->text().isEmpty());

    focus(application(), &w);
    name->setFocus();
    chord({ VK_END });
    chord({ 'X' });
    chord({ 'Y' });
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return page.name == u"Adaxy"; }));
    EXPECT_EQ(w.pageMessages, (std::vector<uint32_t> { MSG_CHANGED, MSG_COMMAND, MSG_CHANGED, MSG_COMMAND }));
    EXPECT_EQ(name->text(), u"Adaxy");
    EXPECT_EQ(page.integer, 7);

    // Typed into the field without a text, the keys stay in the field: the
    // dialog hears only of the change.
    FXTextField* bare = text_page::field(page.bareField);
    bare->setFocus();
    w.pageMessages.clear();
    chord({ 'Z' });
    EXPECT_TRUE(fxloopuntil(application(), &w, [&] { return bare->text() == u"z"; }));
    settle(w);
    EXPECT_EQ(w.pageMessages, (std::vector<uint32_t> { MSG_CHANGED }));
    EXPECT_FALSE(page.bareField->apply(&page.integer));
    page.bareField->refresh();
    EXPECT_EQ(bare->text(), u"z");
    EXPECT_EQ(page.integer, 7);

    // Away and back: the page is built again and shows the texts as they
    // are now.
    EXPECT_EQ(w.next_(), 1);
    EXPECT_EQ(w.currentPage(), 1);
    page.note = u"changed meanwhile";
    EXPECT_EQ(w.back(), 1);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(text_page::field(page.nameField)->text(), u"Adaxy");
    EXPECT_EQ(text_page::field(page.noteField)->text(), u"changed meanwhile");
    EXPECT_TRUE(text_page::field(page.bareField)->text().isEmpty());
    EXPECT_EQ(textsOf(static_cast<FXIconList*>(page.icons->widget())), (std::vector<FXWString> { u"one", u"two" }));
    EXPECT_EQ(page.integer, 7);
    EXPECT_TRUE(reports.empty());
}

// A list of a, b and c refreshed from the entries: renamed in order, the
// further entries appended, the items beyond the entries kept; the list's
// target hears nothing of it.
TEST_F(WizardDialog, AnIconListItemRenamesAppendsAndKeepsTheSurplus)
{
    const FXQWizardIconEntry x { u"x" };
    const FXQWizardIconEntry y { u"y" };
    const FXQWizardIconEntry z { u"z" };
    const FXQWizardIconEntry v { u"v" };
    const FXQWizardIconEntry* const none[] = { nullptr };
    const FXQWizardIconEntry* const shorter[] = { &x, nullptr };
    const FXQWizardIconEntry* const equal[] = { &x, &y, &z, nullptr };
    const FXQWizardIconEntry* const longer[] = { &x, &y, &z, &v, nullptr };
    const struct {
        const char* what;
        const FXQWizardIconEntry* const* entries;
        std::vector<FXWString> texts;
    } cases[] = {
        { "shorter: the surplus is kept", shorter, { u"x", u"b", u"c" } },
        { "equal: every item renamed", equal, { u"x", u"y", u"z" } },
        { "longer: the rest appended", longer, { u"x", u"y", u"z", u"v" } },
        { "no entries", none, { u"a", u"b", u"c" } },
        { "no list", nullptr, { u"a", u"b", u"c" } },
    };
    for (const auto& c : cases) {
        FXPacker parent(application().rootWindow(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        RecordingTarget page { 0, false };
        FXQWizardIconList item(3, FXWString(), FXWString(), 0, c.entries);
        auto* list = static_cast<FXIconList*>(item.makeWidget(&parent, &page, fxwizarditemmessage(3, 0)));
        for (const char16_t* text : { u"a", u"b", u"c" })
            list->appendItem(list->createItem(text, nullptr, nullptr, nullptr));
        list->layout();
        item.refresh();
        EXPECT_EQ(textsOf(list), c.texts) << c.what;
        EXPECT_EQ(list->isLayoutPending(), c.entries != nullptr) << c.what;
        EXPECT_TRUE(page.messages.empty()) << c.what;
        int32_t integer = 7;
        EXPECT_FALSE(item.apply(&integer)) << c.what;
        EXPECT_EQ(integer, 7) << c.what;
    }
}

// The program's start-up enters the record of every class of the toolkit
// and the wizard in its class table; the test programs link the very
// modules the program is made of. Each record is found by its name, with its
// base, its factory (which makes an object of exactly that class) and, where
// the class's design fixes it, the number of rows of its own message map.
namespace {

constexpr int unstated = -1;

struct expected_record {
    const char16_t* name;
    const char16_t* base;
    bool factory;
    int rows;
};

const expected_record records[] = {
    { u"FXObject", nullptr, true, 0 },
    { u"FXId", u"FXObject", false, 0 },
    { u"FXDict", u"FXObject", true, 0 },
    { u"FXStringDict", u"FXDict", true, 0 },
    { u"FXSectionDict", u"FXDict", true, 0 },
    { u"FXAccelTable", u"FXObject", true, unstated },
    { u"FXApp", u"FXObject", true, unstated },
    { u"FXVisual", u"FXId", true, unstated },
    { u"FXCursor", u"FXId", true, unstated },
    { u"FXPNGCursor", u"FXCursor", true, 0 },
    { u"FXFont", u"FXId", true, 0 },
    { u"FXDrawable", u"FXId", false, 0 },
    { u"FXImage", u"FXDrawable", true, 0 },
    { u"FXBMPImage", u"FXImage", true, 0 },
    { u"FXPNGImage", u"FXImage", true, 0 },
    { u"FXIcon", u"FXImage", true, 0 },
    { u"FXPNGIcon", u"FXIcon", true, 0 },
    { u"FXGIFIcon", u"FXIcon", true, 0 },
    { u"FXWindow", u"FXDrawable", true, unstated },
    { u"FXComposite", u"FXWindow", true, unstated },
    { u"FXRootWindow", u"FXComposite", true, unstated },
    { u"FXShell", u"FXComposite", true, unstated },
    { u"FXTopWindow", u"FXShell", false, unstated },
    { u"FXDialogBox", u"FXTopWindow", true, unstated },
    { u"FXPopup", u"FXShell", true, 22 },
    { u"FXMenuPane", u"FXPopup", true, 0 },
    { u"FXMDIMenu", u"FXMenuPane", true, 0 },
    { u"FXMenuCaption", u"FXWindow", true, 5 },
    { u"FXMenuCommand", u"FXMenuCaption", true, 19 },
    { u"FXFrame", u"FXWindow", true, unstated },
    { u"FXLabel", u"FXFrame", true, unstated },
    { u"FXButton", u"FXLabel", true, 18 },
    { u"FXMenuButton", u"FXLabel", true, 16 },
    { u"FXMDIDeleteButton", u"FXButton", true, 1 },
    { u"FXMDIRestoreButton", u"FXButton", true, 1 },
    { u"FXMDIMaximizeButton", u"FXButton", true, 1 },
    { u"FXMDIMinimizeButton", u"FXButton", true, 1 },
    { u"FXMDIWindowButton", u"FXMenuButton", true, unstated },
    { u"FXRadioButton", u"FXLabel", true, 20 },
    { u"FXCheckButton", u"FXLabel", true, 19 },
    { u"FXPacker", u"FXComposite", true, unstated },
    { u"FXHorizontalFrame", u"FXPacker", true, 2 },
    { u"FXVerticalFrame", u"FXPacker", true, 2 },
    { u"FXSwitcher", u"FXPacker", true, 6 },
    { u"FXMatrix", u"FXPacker", true, 4 },
    { u"FXGroupBox", u"FXPacker", true, 2 },
    { u"FXSpinner", u"FXPacker", true, 13 },
    { u"FXHorizontalSeparator", u"FXFrame", true, unstated },
    { u"FXVerticalSeparator", u"FXFrame", true, unstated },
    { u"FXProgressBar", u"FXFrame", true, 5 },
    { u"FXDragCorner", u"FXWindow", true, 4 },
    { u"FXSlider", u"FXFrame", true, 20 },
    { u"FXArrowButton", u"FXFrame", true, 13 },
    { u"FXTextField", u"FXFrame", true, 49 },
    { u"FXHeader", u"FXFrame", true, 8 },
    { u"FXHeaderItem", u"FXObject", true, 0 },
    { u"FXIconItem", u"FXObject", true, 0 },
    // Its six repeat timers share one row over their ids.
    { u"FXScrollbar", u"FXWindow", true, 19 },
    { u"FXScrollCorner", u"FXWindow", true, 1 },
    { u"FXScrollArea", u"FXComposite", true, 6 },
    { u"FXScrollWindow", u"FXScrollArea", true, 3 },
    { u"FXText", u"FXScrollArea", true, 121 },
    { u"FXIconList", u"FXScrollArea", true, 39 },
    { u"FXMDIClient", u"FXScrollArea", true, 26 },
    { u"FXRootMDIClient", u"FXMDIClient", true, unstated },
    { u"FXMDIChild", u"FXComposite", true, 37 },
    { u"FXReplaceDialog", u"FXDialogBox", true, 13 },
    { u"FXSearchDialog", u"FXReplaceDialog", true, 0 },
    { u"FXInputDialog", u"FXDialogBox", true, 1 },
    { u"FXMessageBox", u"FXDialogBox", true, unstated },
    { u"fx_dialog", u"FXTopWindow", true, 0 },
    { u"FXQFollowBox", u"FXFrame", true, unstated },
    { u"FXQSizer", u"FXSlider", true, unstated },
    { u"FXQWizardPage", u"FXId", false, unstated },
    { u"FXQWizardChoosePage", u"FXQWizardPage", true, unstated },
    { u"FXQWizardDialog", u"FXDialogBox", false, unstated },
    { u"fx_builder_wizard", u"FXQWizardDialog", true, 0 },
};

std::string narrow(const char16_t* text)
{
    return text ? std::string(text, text + std::char_traits<char16_t>::length(text)) : "(none)";
}

}

TEST(ClassTable, HoldsTheRecordOfEveryClassOfTheToolkitAndTheWizard)
{
    for (const expected_record& expected : records) {
        SCOPED_TRACE(narrow(expected.name));
        const FXClassRecord* record = FXClassRecord::findByName(expected.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::u16string(record->className), expected.name);
        EXPECT_EQ(record->nameUnits, std::char_traits<char16_t>::length(expected.name) + 1);
        EXPECT_EQ(narrow(record->base ? record->base->className : nullptr), narrow(expected.base));
        EXPECT_TRUE(FXClassRecord::derivesFrom(record, &FXObject::staticClassRecord));
        if (expected.rows != unstated) {
            EXPECT_EQ(record->rowCount, uint32_t(expected.rows));
        }
        EXPECT_EQ(record->rowCount == 0, record->messageMap == nullptr);
        EXPECT_EQ(record->factory != nullptr, expected.factory);
        // A second application would take over the one this program runs
        // on: the application tests make one by name where none is.
        if (record->factory && expected.name != std::u16string_view(u"FXApp")) {
            std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->classRecord(), record);
        }
    }
}

