#pragma once

#include "windowing/FXDialogBox.h"
#include "wizard/wizard_commands.h"
#include "wizard/wizard_page_list.h"

class FXButton;
class FXIcon;
class FXLabel;
class FXPacker;
class FXQWizardPage;
class FXSwitcher;

// The wizard window: a dialog with a header (title, subtitle, small icon)
// over interior pages, a picture column beside exterior pages, and a row of
// Back, Next and Cancel buttons. The application describes its pages with
// addPage; the dialog builds a page's widgets, through a page object, only
// while the page is shown, keeps a history for Back, and asks a derived
// class, through the virtual operations, which page follows which, whether
// a step is allowed and what to do at the end.
//
// While a page is shown the dialog's target is the page object, which
// answers the commands of wizard_commands.h; the page's widgets report to
// the dialog with the page message id (10064 + the page id).
class FXQWizardDialog : public FXDialogBox {
    FX_DECLARE_CLASS(FXQWizardDialog, FXDialogBox);

public:
    // The buttons the options' top byte asks for, and the size grip.
    enum : uint32_t {
        WIZARD_HELP = 0x10000000,
        WIZARD_BACK = 0x20000000,
        WIZARD_NEXT = 0x40000000,
        WIZARD_CANCEL = 0x80000000,
        WIZARD_SIZE_GRIP = 0x400000,
    };

    // The dialog has no owner and becomes the application's main window; it
    // owns the three icons.
    FXQWizardDialog(FXApp* application, const FXWString& title, FXIcon* banner, FXIcon* smallIcon,
        FXIcon* brand, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t hSpacing, int32_t vSpacing);
    // Releases every page still built, then its item tree, before the base
    // deletes the windows.
    ~FXQWizardDialog() override;

    // Gives the buttons one width, that of the widest caption they can show.
    void create() override;
    // Leaves the current page first.
    void destroy() override;

    void addPage(const WizardPageDesc& desc);
    // The page whose id is pageNumberToId (number), which records the number.
    WizardPageNode* findPage(int32_t number);
    // Leaves the current page and enters the given one; an unknown number
    // leaves the wizard where it is, -1 only leaves.
    void switchPage(int32_t number);
    void buildLayout(uint32_t options);

    // The page after the current one (-1 when none is shown), -1 to finish.
    virtual int32_t getNextPage(int32_t current) = 0;
    virtual int32_t getPreviousPage(int32_t current);
    virtual int32_t pageNumberToId(int32_t number);
    virtual void finish() = 0;
    virtual void onExtraCommand();
    virtual void updateHeader(WizardPageNode* node);
    // The page object of the node, constructed; null when it cannot be made.
    virtual FXQWizardPage* createPage(WizardPageNode* node);
    virtual int32_t onPageUpdate(FXObject* sender, int32_t current);
    virtual int32_t onPageCommand(FXObject* sender, int32_t current);
    virtual int32_t onPageChanged(FXObject* sender, int32_t current);
    // 0 stays, a positive answer is the page to go to, a negative one asks
    // again for page -answer.
    virtual int32_t vetNextPage(int32_t page);
    virtual bool vetPreviousPage(int32_t page);
    virtual void pageEntering(int32_t page);
    virtual void pageLeaving(int32_t page);
    virtual void pageEntered(int32_t page);
    virtual bool mayClose();

    int32_t currentPage() const { return m_current; }
    // While getNextPage runs: Next, Back, Cancel and the close box are ignored.
    bool busy() const { return m_busy; }
    int32_t pageCount() const { return m_pageCount; }
    int32_t historyMark() const { return m_historyMark; }
    const WizardPageList& pages() const { return m_pages; }
    const WizardPageList& history() const { return m_history; }
    FXButton* cancelButton() const { return m_cancel; }
    FXButton* nextButton() const { return m_next; }
    FXButton* backButton() const { return m_back; }
    FXButton* helpButton() const { return m_help; }
    FXSwitcher* switcher() const { return m_switcher; }
    FXLabel* bannerLabel() const { return m_bannerLabel; }
    FXLabel* brandLabel() const { return m_brandLabel; }
    FXLabel* smallIconLabel() const { return m_smallIconLabel; }
    FXLabel* titleLabel() const { return m_titleLabel; }
    FXLabel* subtitleLabel() const { return m_subtitleLabel; }
    FXPacker* exteriorArea() const { return m_exterior; }
    FXPacker* interiorArea() const { return m_interior; }
    FXPacker* pictureColumn() const { return m_column; }
    FXPacker* header() const { return m_header; }
    FXPacker* headerText() const { return m_headerText; }

    int32_t onMap(FXObject* sender, FXSelector selector, void* data);
    int32_t onClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdExtra(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBack(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCancel(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdTitle(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSubtitle(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdPage(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdPage(FXObject* sender, FXSelector selector, void* data);
    int32_t onChgPage(FXObject* sender, FXSelector selector, void* data);

protected:
    FXQWizardDialog() = default;

private:
    // The shown page's node while there is a current page.
    WizardPageNode* currentNode();
    // Sends the current page the command; 1 without a page.
    int32_t askPage(uint32_t command);
    void leavePage(WizardPageNode& node);
    void releasePage(WizardPageNode& node);
    void enterPage(WizardPageNode& node, int32_t number);
    void rememberCurrentPage();
    void end();
    void headerText(FXLabel* label, const char16_t* text, uint32_t command);

    FXIcon* m_banner { nullptr };
    FXIcon* m_smallIcon { nullptr };
    FXIcon* m_brand { nullptr };
    FXButton* m_cancel { nullptr };
    FXButton* m_next { nullptr };
    FXButton* m_back { nullptr };
    FXButton* m_help { nullptr };
    FXSwitcher* m_switcher { nullptr };
    FXLabel* m_bannerLabel { nullptr };
    FXPacker* m_exterior { nullptr };
    FXPacker* m_interior { nullptr };
    FXLabel* m_smallIconLabel { nullptr };
    FXLabel* m_brandLabel { nullptr };
    FXLabel* m_titleLabel { nullptr };
    FXLabel* m_subtitleLabel { nullptr };
    FXPacker* m_column { nullptr };
    FXPacker* m_header { nullptr };
    FXPacker* m_headerText { nullptr };
    int32_t m_pageCount { 0 };
    int32_t m_current { -1 };
    int32_t m_historyMark { -1 };
    WizardPageList m_pages;
    WizardPageList m_history;
    // The page whose widgets are shown, which stays so after finish has set
    // the current page to none, until the next page is entered.
    WizardPageNode* m_shown { nullptr };
    bool m_busy { false };
};
