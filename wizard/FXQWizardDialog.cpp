/*
 * Runs a wizard dialog: a row of step buttons below a switcher with two areas, one for exterior
 * pages and one for interior pages under a header. Pages are described through addPage, built when
 * entered and released when left, unless they are flagged to be kept. Next asks the shown page,
 * gets a number from the derived class, vets it, records the page being left in the history and
 * switches; Back unwinds that history. The number -1 stands for no page. During a switch m_current
 * changes last, so the hooks called on the way still find the old number there.
 */
#include "wizard/FXQWizardDialog.h"

#include "foundation/fxreport.h"
#include "foundation/message_catalogue.h"
#include "widgets/FXButton.h"
#include "widgets/FXDragCorner.h"
#include "widgets/FXFrame.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXSeparator.h"
#include "widgets/FXSwitcher.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/layout_hints.h"
#include "wizard/FXQWizardChoosePage.h"
#include "wizard/FXQWizardContainer.h"
#include "wizard/FXQWizardPage.h"
#include "wizard/wizard_ids.h"

#include <algorithm>
#include <climits>

FX_IMPLEMENT_ABSTRACT(FXQWizardDialog,
    FX_MAPFUNC(MSG_MAP, 0, onMap),
    FX_MAPFUNC(MSG_CLOSE, 0, onClose),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_EXTRA, onCmdExtra),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_BACK, onCmdBack),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_NEXT, onCmdNext),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_CANCEL, onCmdCancel),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_TITLE, onCmdTitle),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_SUBTITLE, onCmdSubtitle),
    FX_MAPFUNCS(MSG_UPDATE, wizard_page_first_id, wizard_page_last_id, onUpdPage),
    FX_MAPFUNCS(MSG_COMMAND, wizard_page_first_id, wizard_page_last_id, onCmdPage),
    FX_MAPFUNCS(MSG_CHANGED, wizard_page_first_id, wizard_page_last_id, onChgPage))

namespace {

// The texts of the buttons.
constexpr uint32_t text_back = 851;
constexpr uint32_t text_cancel = 852;
constexpr uint32_t text_finish = 853;
constexpr uint32_t text_help = 854;
constexpr uint32_t text_next = 855;
constexpr uint32_t text_proceed = 856;

constexpr uint32_t button_options = BORDER_DOUBLE_RAISED;
constexpr int32_t least_button_width = 70;
constexpr uint32_t fill = HINT_FILL_X | HINT_FILL_Y;

// The wait cursor while the derived class decides or a page is built.
class wait_cursor {
public:
    explicit wait_cursor(FXApp* application)
        : m_app(application)
    {
        m_app->beginWaitCursor();
    }
    ~wait_cursor() { m_app->endWaitCursor(); }
    wait_cursor(const wait_cursor&) = delete;
    wait_cursor& operator=(const wait_cursor&) = delete;

private:
    FXApp* m_app;
};

FXButton* makeButton(FXComposite* row, uint32_t text, FXObject* target, uint32_t message, uint32_t options)
{
    return new FXButton(row, message_text(text), nullptr, target, message, options, 0, 0, 0, 0, 2, 2, 2, 2);
}

void makeSpacer(FXComposite* row)
{
    new FXFrame(row, HINT_FIXED_WIDTH | HINT_FIXED_HEIGHT, 0, 0, 10, 10, 0, 0, 0, 0);
}

FXLabel* makeLabel(FXComposite* parent, FXIcon* icon, uint32_t options)
{
    return new FXLabel(parent, FXWString(), icon, options, 0, 0, 0, 0, 2, 2, 2, 2);
}

// Frees a whole chain from its first item. Deleting an item frees its children but not its
// successor, so the link is read first.
void deleteChain(FXQWizardContainer* item)
{
    while (item) {
        FXQWizardContainer* next = item->next();
        delete item;
        item = next;
    }
}

}

// The dialog takes over the three icons and deletes them in its destructor, so they must not be
// shared with another owner. The options serve twice: the base class gets them, and buildLayout
// picks the buttons from them.
FXQWizardDialog::FXQWizardDialog(FXApp* application, const FXWString& title, FXIcon* banner, FXIcon* smallIcon,
    FXIcon* brand, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t hSpacing,
    int32_t vSpacing)
    : FXDialogBox(application, title, options, x, y, width, height, 0, 0, 0, 0, hSpacing, vSpacing)
    , m_banner(banner)
    , m_smallIcon(smallIcon)
    , m_brand(brand)
{
    buildLayout(options);
}

FXQWizardDialog::~FXQWizardDialog()
{
    // The pages go before the base deletes the windows, each object once:
    // the page list owns them, the history only points at them.
    for (WizardPageNode& node : m_pages) {
        releasePage(node);
        // This mirrors createPage, which hands the chain to the page only for the other kinds. For
        // a class page rootItem is neither used nor freed.
        if (node.desc.kind != WIZARD_PAGE_CLASS)
            deleteChain(node.desc.rootItem);
    }
    m_history.clear();
    m_pages.clear();
    delete m_banner;
    delete m_smallIcon;
    delete m_brand;
    // Undoes the registration made in buildLayout, but only while this dialog is still the main
    // window, so that a window set since then is kept.
    if (!owner() && app()->mainWindow() == this)
        app()->setMainWindow(nullptr);
}

// The windows at the bottom are made from the outside in: the button row, the separator above it,
// then the switcher, which fills the rest. A button is made only when its option bit is set, so
// code that uses one has to test its pointer first.
void FXQWizardDialog::buildLayout(uint32_t options)
{
    FXComposite* bottom = this;
    if (options & WIZARD_SIZE_GRIP) {
        bottom = new FXHorizontalFrame(this, HINT_SIDE_BOTTOM | HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
        new FXDragCorner(bottom);
    }
    auto* row = new FXHorizontalFrame(bottom, HINT_SIDE_BOTTOM | HINT_X_RIGHT, 0, 0, 0, 0, 10, 10, 4, 4, 0, 0);
    if (options & WIZARD_HELP)
        m_help = makeButton(row, text_help, nullptr, 0, button_options);
    if (options & WIZARD_BACK) {
        makeSpacer(row);
        m_back = makeButton(row, text_back, this, CMD_WIZARD_BACK, button_options);
    }
    if (options & WIZARD_NEXT)
        m_next = makeButton(row, text_next, this, CMD_WIZARD_NEXT, BUTTON_PRIMARY | button_options);
    if (options & WIZARD_CANCEL) {
        makeSpacer(row);
        m_cancel = makeButton(row, text_cancel, this, CMD_WIZARD_CANCEL, button_options);
    }

    new FXHorizontalSeparator(this, SEPARATOR_GROOVE | HINT_FILL_X | HINT_SIDE_BOTTOM, 0, 0, 0, 0, 1, 1, 0, 0);
    m_switcher = new FXSwitcher(this, fill, 0, 0, 0, 0, 0, 0, 0, 0);

    // The order of the two areas in the switcher matters: updateHeader selects the exterior one as
    // 0 and the interior one as 1.
    m_exterior = new FXPacker(m_switcher, fill, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    m_column = new FXPacker(m_exterior, BORDER_GROOVE | HINT_FILL_Y | HINT_SIDE_LEFT, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    m_bannerLabel = makeLabel(m_column, m_banner, HINT_X_RIGHT);
    m_brandLabel = makeLabel(m_column, m_brand, HINT_SIDE_BOTTOM | HINT_X_CENTER);

    m_interior = new FXPacker(m_switcher, fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_header = new FXPacker(m_interior, HINT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXHorizontalSeparator(m_interior, SEPARATOR_GROOVE | HINT_FILL_X, 0, 0, 0, 0, 1, 1, 0, 0);
    m_smallIconLabel = makeLabel(m_header, m_smallIcon, HINT_SIDE_RIGHT);
    m_headerText = new FXPacker(m_header, HINT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    constexpr uint32_t header_label_options = LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_FILL_X;
    m_titleLabel = makeLabel(m_headerText, nullptr, header_label_options);
    m_titleLabel->setFont(app()->boldFont());
    m_subtitleLabel
        = new FXLabel(m_headerText, FXWString(), nullptr, header_label_options, 0, 0, 0, 0, 20, 2, 2, 2);

    m_pageCount = 0;
    // With no page shown yet, the first Next passes -1 to getNextPage, which thereby learns that
    // the starting page is wanted.
    m_current = -1;
    m_historyMark = -1;
    if (!owner())
        app()->setMainWindow(this);
}

void FXQWizardDialog::create()
{
    // The buttons share the width of the widest text any of them may show.
    auto* probe = new FXButton(this, FXWString(), nullptr, nullptr, 0, button_options, 0, 0, 0, 0, 2, 2, 2, 2);
    int32_t width = least_button_width;
    for (uint32_t text : { text_cancel, text_next, text_back, text_proceed, text_finish }) {
        probe->setText(message_text(text));
        // A widest text that prefers 83 gives every button 93; if no text prefers more than 52,
        // the sum is 62 and the least width of 70 holds.
        width = std::max(width, probe->preferredWidth() + 10);
    }
    // The probe goes before the base creates the windows, so it never takes part in the dialog's
    // layout.
    delete probe;
    FXDialogBox::create();
    for (FXButton* button : { m_next, m_back, m_cancel, m_help })
        if (button) {
            // Without the fixed width hint the layout would be free to put the preferred width
            // back.
            button->setLayoutFlags(button->getLayoutFlags() | HINT_FIXED_WIDTH);
            button->setWidth(width);
        }
    requestLayout();
}

// The shown page is left first, so that it gets its leave message while its windows still exist.
void FXQWizardDialog::destroy()
{
    switchPage(-1);
    FXDialogBox::destroy();
}

void FXQWizardDialog::addPage(const WizardPageDesc& desc)
{
    m_pages.push_front(WizardPageNode { desc });
    ++m_pageCount;
}

// Finds the description through pageNumberToId, which a derived class may override so that several
// numbers share one page. The node remembers only the number asked for last, which need not be the
// one on show; m_current holds that.
WizardPageNode* FXQWizardDialog::findPage(int32_t number)
{
    WizardPageNode* node = fxwizardfindpage(m_pages, pageNumberToId(number));
    if (node)
        node->pageNumber = number;
    return node;
}

void FXQWizardDialog::switchPage(int32_t number)
{
    if (number == m_current)
        return;
    // The new page is found before the old one is left, so that an unknown
    // number leaves the wizard where it is.
    WizardPageNode* node = number == -1 ? nullptr : findPage(number);
    if (number != -1 && !node)
        return;
    if (m_shown)
        leavePage(*m_shown);
    if (node)
        enterPage(*node, number);
}

void FXQWizardDialog::leavePage(WizardPageNode& node)
{
    // Cleared first, so that currentNode yields null and askPage reaches no page that is on its
    // way out. The hook below still gets the old number from m_current.
    m_shown = nullptr;
    if (!node.page)
        return;
    pageLeaving(m_current);
    node.page->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_LEAVE), nullptr);
    // A kept page stays in its node with its container, so the next enterPage finds it there and
    // skips the building.
    if (node.desc.flags & WIZARD_PAGE_KEEP) {
        node.container->hide();
        return;
    }
    releasePage(node);
    // The released page was also the dialog's target; left set, onCmdTitle and onCmdSubtitle would
    // call a deleted object.
    setTarget(nullptr);
}

// The page hears of the release while its widgets still exist, and the container goes before the
// page that is its target. Both pointers end up null, so a second release does nothing and a later
// enterPage builds the page afresh.
void FXQWizardDialog::releasePage(WizardPageNode& node)
{
    if (node.page)
        node.page->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_RELEASE), nullptr);
    if (node.container) {
        node.container->destroy();
        delete node.container;
    }
    delete node.page;
    node.container = nullptr;
    node.page = nullptr;
}

void FXQWizardDialog::enterPage(WizardPageNode& node, int32_t number)
{
    if (!node.page) {
        FXPacker* area = node.desc.flags & WIZARD_PAGE_EXTERIOR ? m_exterior : m_interior;
        // The container comes before the page because createPage puts it into the construct
        // record.
        node.container = new FXPacker(area, fill, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
        node.page = createPage(&node);
        if (node.page) {
            node.container->setTarget(node.page);
        } else {
            // No page: the dialog shows the header only, and no container is
            // left behind.
            delete node.container;
            node.container = nullptr;
        }
    }
    m_shown = &node;
    pageEntering(number);
    if (node.page)
        node.page->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_ENTER), nullptr);
    // The target has to be set before updateHeader, which may ask for the title and subtitle
    // through it. For a node without a page this clears the target.
    setTarget(node.page);
    updateHeader(&node);
    m_header->requestLayout();
    // Before the dialog has a window of its own there is nothing to create the container in; the
    // dialog's own creation takes it along later.
    if (node.container && handle())
        node.container->create();
    pageEntered(number);
    if (node.container) {
        // Brings back a kept container that leavePage had hidden.
        node.container->show();
        node.container->requestLayout();
    }
    m_current = number;
}

// Makes the page object for a node. The result is null when there is no class or factory, when the
// object is no wizard page, or when the page answers 0 to the construct message; an object already
// made is deleted first. enterPage then goes on without a page.
FXQWizardPage* FXQWizardDialog::createPage(WizardPageNode* node)
{
    const WizardPageDesc& desc = node->desc;
    const FXClassRecord* record
        = desc.kind == WIZARD_PAGE_CHOOSE ? &FXQWizardChoosePage::staticClassRecord : desc.pageClass;
    if (!record || !record->factory)
        return nullptr;
    FXObject* made = record->factory();
    if (!made)
        return nullptr;
    if (!made->isInstanceOf<FXQWizardPage>()) {
        fxreporterror(u"%s::createPage: class %s of page %d is no wizard page.\n", className(), made->className(),
            desc.id);
        delete made;
        return nullptr;
    }
    auto* page = static_cast<FXQWizardPage*>(made);
    // The application and the chain must be in place before the construct message, during which
    // the page builds its widgets.
    page->setApp(app());
    if (desc.kind != WIZARD_PAGE_CLASS)
        page->setRootItem(desc.rootItem);
    WizardConstructRecord construct { desc.id, node->container, this, fxwizardpagemessage(desc.id), desc.flags,
        desc.extra };
    if (!page->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_CONSTRUCT), &construct)) {
        delete page;
        return nullptr;
    }
    return page;
}

// Sets a header label from the page's description. The text is compared as a pointer, so only the
// very marker from fxwizardaskpage makes the dialog ask, not an equal string. Null text empties
// the label, while an unanswered question leaves the former text standing.
void FXQWizardDialog::headerText(FXLabel* label, const char16_t* text, uint32_t command)
{
    if (text != fxwizardaskpage()) {
        label->setText(text ? FXWString(text) : FXWString());
        return;
    }
    FXWString asked;
    if (handleMessage(this, fxmakeselector(MSG_COMMAND, command), &asked))
        label->setText(asked);
}

void FXQWizardDialog::updateHeader(WizardPageNode* node)
{
    const WizardPageDesc& desc = node->desc;
    headerText(m_titleLabel, desc.title, CMD_WIZARD_TITLE);
    headerText(m_subtitleLabel, desc.subtitle, CMD_WIZARD_SUBTITLE);
    bool exterior = desc.flags & WIZARD_PAGE_EXTERIOR;
    if (exterior) {
        for (FXWindow* window : { static_cast<FXWindow*>(m_bannerLabel), static_cast<FXWindow*>(m_brandLabel),
                 static_cast<FXWindow*>(m_column) })
            window->setBackColor(desc.background);
        m_switcher->setCurrent(0);
    } else {
        for (FXWindow* window : { static_cast<FXWindow*>(m_smallIconLabel), static_cast<FXWindow*>(m_titleLabel),
                 static_cast<FXWindow*>(m_subtitleLabel), static_cast<FXWindow*>(m_header),
                 static_cast<FXWindow*>(m_headerText) })
            window->setBackColor(desc.background);
        m_titleLabel->setTextColor(desc.textColor);
        m_subtitleLabel->setTextColor(desc.textColor);
        m_switcher->setCurrent(1);
    }
    if (m_cancel)
        m_cancel->setText(message_text(text_cancel));
    // An exterior page whose id is not 0 keeps whatever text the button has; the other pages set
    // it here on each entry.
    if (m_next && !(exterior && desc.id != 0))
        m_next->setText(message_text(desc.flags & WIZARD_PAGE_PROCEED ? text_proceed : text_next));
    if (m_back) {
        // This reads the history as it stands, so both step handlers bring it up to date before
        // they switch pages.
        if (m_history.empty())
            m_back->disable();
        else
            m_back->enable();
    }
}

// The test goes by m_current because onCmdNext sets it to -1 at the end of the wizard while
// m_shown still points at the last page.
WizardPageNode* FXQWizardDialog::currentNode()
{
    return m_current == -1 ? nullptr : m_shown;
}

// Puts a step to the shown page; 0 refuses it. Without a page the answer is 1, which lets the very
// first Next through.
int32_t FXQWizardDialog::askPage(uint32_t command)
{
    WizardPageNode* node = currentNode();
    if (!node || !node->page)
        return 1;
    return node->page->handleMessage(this, fxmakeselector(MSG_COMMAND, command), nullptr);
}

void FXQWizardDialog::rememberCurrentPage()
{
    WizardPageNode* node = currentNode();
    if (!node)
        return;
    m_historyMark = fxwizardhistorymark(node->desc.flags, m_historyMark, m_current);
    WizardPageNode entry = *node;
    // The node's own number may already be the next page's. If 7 and 8 share a description, the
    // findPage(8) in onCmdNext has just written 8 there, while the page being left is 7.
    entry.pageNumber = m_current;
    entry.historyMark = m_historyMark;
    m_history.push_front(entry);
}

// With an owner the dialog is accepted and returns to it. Without one it closes like the main
// window it is, so mayClose can still hold it open.
void FXQWizardDialog::end()
{
    if (owner())
        FXDialogBox::onCmdAccept(this, fxmakeselector(MSG_COMMAND, CMD_ACCEPT), nullptr);
    else
        onClose(this, fxmakeselector(MSG_CLOSE, 0), nullptr);
}

int32_t FXQWizardDialog::getPreviousPage(int32_t current)
{
    return fxwizardpreviouspage(currentNode(), current, m_history);
}

int32_t FXQWizardDialog::pageNumberToId(int32_t number)
{
    return number;
}

void FXQWizardDialog::onExtraCommand()
{
}

int32_t FXQWizardDialog::onPageUpdate(FXObject* sender, int32_t current)
{
    return 1;
}

int32_t FXQWizardDialog::onPageCommand(FXObject* sender, int32_t current)
{
    return 1;
}

int32_t FXQWizardDialog::onPageChanged(FXObject* sender, int32_t current)
{
    return 1;
}

// A positive answer accepts the page, 0 refuses it, and a negative one names another page to try
// instead.
int32_t FXQWizardDialog::vetNextPage(int32_t page)
{
    return 1;
}

bool FXQWizardDialog::vetPreviousPage(int32_t page)
{
    return true;
}

void FXQWizardDialog::pageEntering(int32_t page)
{
}

void FXQWizardDialog::pageLeaving(int32_t page)
{
}

void FXQWizardDialog::pageEntered(int32_t page)
{
}

bool FXQWizardDialog::mayClose()
{
    return true;
}

// The first page comes up through the same path as later ones, before the base class handles the
// message.
int32_t FXQWizardDialog::onMap(FXObject* sender, FXSelector selector, void* data)
{
    onCmdNext(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_NEXT), nullptr);
    return FXDialogBox::handleMessage(sender, selector, data);
}

int32_t FXQWizardDialog::onClose(FXObject* sender, FXSelector selector, void* data)
{
    if (m_busy)
        return 1;
    WizardPageNode* node = currentNode();
    // A page that answers with anything but 0 keeps the dialog open, the reverse of askPage, where
    // 0 refuses. mayClose is asked only after the page has agreed.
    if (node && node->page && node->page->handleMessage(this, fxmakeselector(MSG_CLOSE, messageId()), nullptr))
        return 1;
    if (!mayClose())
        return 1;
    app()->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_QUIT), nullptr);
    return 1;
}

int32_t FXQWizardDialog::onCmdExtra(FXObject* sender, FXSelector selector, void* data)
{
    onExtraCommand();
    return 1;
}

int32_t FXQWizardDialog::onCmdBack(FXObject* sender, FXSelector selector, void* data)
{
    if (m_busy || m_history.empty() || askPage(CMD_WIZARD_BACK) == 0)
        return 1;
    int32_t previous = getPreviousPage(m_current);
    // Back to a page the history does not hold is not a step the wizard knows.
    if (!fxwizardunwindhistory(m_history, previous))
        return 1;
    // The mark has to follow the shortened history, or the next rememberCurrentPage would work
    // from the mark of a page already undone.
    m_historyMark = m_history.empty() ? -1 : m_history.front().historyMark;
    if (!vetPreviousPage(previous))
        return 0;
    // Nothing else here enables Next again, so a button disabled on the page being left would stay
    // so. It comes before the switch, so that the earlier page can still disable it on entry.
    if (m_next)
        m_next->enable();
    switchPage(previous);
    return 1;
}

int32_t FXQWizardDialog::onCmdNext(FXObject* sender, FXSelector selector, void* data)
{
    if (m_busy || askPage(CMD_WIZARD_NEXT) == 0)
        return 1;
    // The derived class may act here (build, restart) and let events run
    // meanwhile: the steps that come in then are ignored.
    m_busy = true;
    int32_t page = getNextPage(m_current);
    m_busy = false;
    // A chain of redirections longer than the pages are many goes round in
    // a circle: the wizard stays where it is.
    for (int32_t redirects = 0; page != -1; ++redirects) {
        int32_t answer;
        {
            wait_cursor busy(app());
            answer = vetNextPage(page);
        }
        // INT32_MIN counts as a refusal because it has no positive counterpart to negate into.
        // With 3 pages, the redirections counted 0 to 3 are followed and a fifth negative answer
        // gives up.
        if (answer == 0 || answer == INT32_MIN || (answer < 0 && redirects > m_pageCount))
            return 0;
        if (answer < 0) {
            // An answer of -7 leads to page 7, which is vetted in its turn. Page 0 cannot be
            // reached this way, as 0 already refuses, and a redirection cannot end the wizard, as
            // the result is at least 1.
            page = -answer;
            continue;
        }
        // The switch refuses a page that is not described, and the wizard
        // stays; only a page it will enter leaves the current one in the
        // history.
        if (!findPage(page))
            return 1;
        // Must come before the switch, while m_current and m_shown still describe the page being
        // left.
        rememberCurrentPage();
        wait_cursor busy(app());
        switchPage(page);
        return 1;
    }
    // From here currentNode yields null, so the closing in end does not ask the last page again.
    m_current = -1;
    finish();
    end();
    return 1;
}

// The page is asked first. Without an owner the request goes on as a close, where the page and
// mayClose each get a further say.
int32_t FXQWizardDialog::onCmdCancel(FXObject* sender, FXSelector selector, void* data)
{
    if (m_busy || askPage(CMD_WIZARD_CANCEL) == 0)
        return 1;
    if (owner())
        FXDialogBox::onCmdCancel(this, fxmakeselector(MSG_COMMAND, CMD_WIZARD_CANCEL), nullptr);
    else
        onClose(this, fxmakeselector(MSG_CLOSE, 0), nullptr);
    return 1;
}

// Passes the question, with the string to fill in, to the shown page as the dialog's target. With
// no target the 0 tells headerText that nobody answered.
int32_t FXQWizardDialog::onCmdTitle(FXObject* sender, FXSelector selector, void* data)
{
    return target() ? target()->handleMessage(sender, selector, data) : 0;
}

int32_t FXQWizardDialog::onCmdSubtitle(FXObject* sender, FXSelector selector, void* data)
{
    return target() ? target()->handleMessage(sender, selector, data) : 0;
}

// Only the sender and the page number go on to the hook, here and in the two handlers below, so a
// derived class has to tell the widgets apart by the sender.
int32_t FXQWizardDialog::onUpdPage(FXObject* sender, FXSelector selector, void* data)
{
    return onPageUpdate(sender, m_current);
}

int32_t FXQWizardDialog::onCmdPage(FXObject* sender, FXSelector selector, void* data)
{
    return onPageCommand(sender, m_current);
}

int32_t FXQWizardDialog::onChgPage(FXObject* sender, FXSelector selector, void* data)
{
    return onPageChanged(sender, m_current);
}
