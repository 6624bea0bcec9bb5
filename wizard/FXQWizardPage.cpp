/*
 * Translates the dialog's commands into virtual calls on the page, so that a derived page
 * overrides plain methods and need not touch the message map. Each handler passes its method's
 * answer back as the message result, where 1 allows the step and 0 refuses it or means there is no
 * such text. The construct command has to come first, since it alone fills in the page's ids,
 * container and dialog.
 */
#include "wizard/FXQWizardPage.h"

FX_IMPLEMENT_ABSTRACT(FXQWizardPage,
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_CONSTRUCT, onCmdConstruct),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_RELEASE, onCmdRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_SPARE, onCmdSpare),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_NEXT, onCmdNext),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_BACK, onCmdBack),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_CANCEL, onCmdCancel),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_TITLE, onCmdTitle),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_SUBTITLE, onCmdSubtitle),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_ENTER, onCmdEnter),
    FX_MAPFUNC(MSG_COMMAND, CMD_WIZARD_LEAVE, onCmdLeave))

bool FXQWizardPage::construct(const WizardConstructRecord& record)
{
    // The fields are copied one by one, so the record need not outlive the call; its flags and
    // extra are not kept.
    m_pageId = record.pageId;
    m_container = record.container;
    m_dialog = record.dialog;
    m_pageMessageId = record.pageMessageId;
    return true;
}

void FXQWizardPage::release()
{
}

bool FXQWizardPage::onSpareCommand()
{
    return true;
}

bool FXQWizardPage::vetNext()
{
    return true;
}

bool FXQWizardPage::vetBack()
{
    return true;
}

bool FXQWizardPage::vetCancel()
{
    return true;
}

bool FXQWizardPage::getTitle(FXWString& title)
{
    return false;
}

bool FXQWizardPage::getSubtitle(FXWString& subtitle)
{
    return false;
}

void FXQWizardPage::enter()
{
}

void FXQWizardPage::leave()
{
}

void FXQWizardPage::setRootItem(FXQWizardContainer* root)
{
}

int32_t FXQWizardPage::onCmdConstruct(FXObject* sender, FXSelector selector, void* data)
{
    // Without a record the answer is 0 and construct is not called.
    return data && construct(*static_cast<const WizardConstructRecord*>(data));
}

int32_t FXQWizardPage::onCmdRelease(FXObject* sender, FXSelector selector, void* data)
{
    release();
    return 1;
}

int32_t FXQWizardPage::onCmdSpare(FXObject* sender, FXSelector selector, void* data)
{
    return onSpareCommand();
}

int32_t FXQWizardPage::onCmdNext(FXObject* sender, FXSelector selector, void* data)
{
    return vetNext();
}

int32_t FXQWizardPage::onCmdBack(FXObject* sender, FXSelector selector, void* data)
{
    return vetBack();
}

int32_t FXQWizardPage::onCmdCancel(FXObject* sender, FXSelector selector, void* data)
{
    return vetCancel();
}

int32_t FXQWizardPage::onCmdTitle(FXObject* sender, FXSelector selector, void* data)
{
    // The data is the caller's own string, which getTitle fills in; the base answers 0 and leaves
    // it untouched.
    return data && getTitle(*static_cast<FXWString*>(data));
}

int32_t FXQWizardPage::onCmdSubtitle(FXObject* sender, FXSelector selector, void* data)
{
    return data && getSubtitle(*static_cast<FXWString*>(data));
}

int32_t FXQWizardPage::onCmdEnter(FXObject* sender, FXSelector selector, void* data)
{
    // enter has no result to pass on, so the 0 does not report a failure.
    enter();
    return 0;
}

int32_t FXQWizardPage::onCmdLeave(FXObject* sender, FXSelector selector, void* data)
{
    leave();
    return 0;
}
