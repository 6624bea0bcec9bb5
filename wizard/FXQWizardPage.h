#pragma once

#include "foundation/FXId.h"
#include "foundation/FXWString.h"
#include "wizard/wizard_commands.h"

class FXPacker;
class FXQWizardContainer;
class FXQWizardDialog;

// What a new page object is built from (CMD_WIZARD_CONSTRUCT).
struct WizardConstructRecord {
    int32_t pageId { -1 };
    // Where the page makes its widgets.
    FXPacker* container { nullptr };
    FXQWizardDialog* dialog { nullptr };
    // The id the page reports to the dialog with: 10064 + the page id.
    uint32_t pageMessageId { 0 };
    uint32_t flags { 0 };
    uint32_t extra { 0 };
};

// Stands between the wizard dialog and the widgets of one page: the dialog
// makes it from a class record when the page is entered, builds it with the
// construct record, asks it whether Next, Back and Cancel may proceed and
// for its title, and tells it when it is entered, left and released. The
// base allows every step and has no widgets, nor a window of its own.
class FXQWizardPage : public FXId {
    FX_DECLARE_CLASS(FXQWizardPage, FXId);

public:
    FXQWizardPage() = default;

    // Keeps the page id, the container, the dialog and the page message id.
    virtual bool construct(const WizardConstructRecord& record);
    virtual void release();
    virtual bool onSpareCommand();
    virtual bool vetNext();
    virtual bool vetBack();
    virtual bool vetCancel();
    // False: the page has no title of its own.
    virtual bool getTitle(FXWString& title);
    virtual bool getSubtitle(FXWString& subtitle);
    virtual void enter();
    virtual void leave();
    virtual void setRootItem(FXQWizardContainer* root);

    int32_t pageId() const { return m_pageId; }
    FXQWizardDialog* dialog() const { return m_dialog; }
    FXPacker* container() const { return m_container; }
    uint32_t pageMessageId() const { return m_pageMessageId; }

    int32_t onCmdConstruct(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSpare(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBack(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCancel(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdTitle(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSubtitle(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdLeave(FXObject* sender, FXSelector selector, void* data);

private:
    int32_t m_pageId { -1 };
    FXQWizardDialog* m_dialog { nullptr };
    FXPacker* m_container { nullptr };
    uint32_t m_pageMessageId { static_cast<uint32_t>(-1) };
};
