/*
 * Turns a linked list of containers into the widgets of a wizard page and carries messages between
 * those widgets, their groups and the dialog. setRootItem has to come before construct, which
 * walks the list once. construct gives each group its place in the list as number and packs that
 * number with the item's id into the widget's message id; the handlers unpack it to find the group
 * again. enter brings the groups up to date, and an accepted command or selection refreshes them
 * all.
 */
#include "wizard/FXQWizardChoosePage.h"

#include "foundation/fxreport.h"
#include "widgets/FXMatrix.h"
#include "widgets/FXVerticalFrame.h"
#include "windowing/layout_hints.h"
#include "wizard/FXQWizardContainer.h"
#include "wizard/FXQWizardDialog.h"
#include "wizard/FXQWizardItem.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_page_list.h"

#include <vector>

// MSG_CHANGED with id 0 refreshes the page, while one from an item's id takes the command path and
// reaches the dialog as MSG_COMMAND.
FX_IMPLEMENT(FXQWizardChoosePage,
    FX_MAPFUNC(MSG_CHANGED, 0, onChgRefresh),
    FX_MAPFUNCS(MSG_COMMAND, wizard_item_first_id, wizard_item_last_id, onCmdItem),
    FX_MAPFUNCS(MSG_CHANGED, wizard_item_first_id, wizard_item_last_id, onCmdItem),
    FX_MAPFUNCS(MSG_UPDATE, wizard_item_first_id, wizard_item_last_id, onUpdItem),
    FX_MAPFUNCS(MSG_SELECTED, wizard_item_first_id, wizard_item_last_id, onSelItem),
    FX_MAPFUNCS(MSG_DESELECTED, wizard_item_first_id, wizard_item_last_id, onDeselItem))

namespace {

// The matrix of one column that holds the groups one under the other.
constexpr uint32_t matrix_frame_options = MATRIX_COLUMN_COUNT | HINT_FILL_X | HINT_FILL_Y;

}

bool FXQWizardChoosePage::construct(const WizardConstructRecord& record)
{
    FXQWizardPage::construct(record);
    m_kept = record.flags & WIZARD_PAGE_KEEP;
    if (record.flags & WIZARD_PAGE_VERTICAL)
        m_frame = new FXVerticalFrame(record.container, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 5, 5, 0, 0, 4, 4);
    else
        m_frame = new FXMatrix(record.container, 0, matrix_frame_options, 0, 0, 0, 0, 10, 10, 4, 4, 4, 4);

    FXWindow* parent = m_frame;
    int32_t counter = 0;
    // A container that is neither a group nor a page frame becomes the parent of what follows,
    // until a page frame returns to m_frame. The counter includes these too: in the list group,
    // frame, group, page frame, group, the groups get the numbers 0, 2 and 4, and the second lies
    // inside the frame.
    for (FXQWizardContainer* item = m_root; item; item = item->next(), ++counter) {
        if (item->kind() == FXQWizardContainer::KIND_PAGE_FRAME)
            parent = m_frame;
        else if (item->kind() != FXQWizardContainer::KIND_GROUP)
            parent = item->makeWidget(parent);
        else
            buildGroup(item, parent, counter);
    }
    return true;
}

void FXQWizardChoosePage::buildGroup(FXQWizardContainer* group, FXWindow* parent, int32_t counter)
{
    group->createCaption(parent);
    group->setGroupNumber(counter);
    FXWindow* widget = group->makeWidget(parent);

    std::vector<int32_t> ids;
    // The ids are collected first because they are numbered as one set, then handed back in a
    // second walk. The vector must keep one entry per child, as the iterator moves in step with
    // the list.
    for (FXQWizardItem* child = group->firstChild(); child; child = child->next()) {
        if (!child->target())
            child->setTarget(group->target());
        ids.push_back(child->id());
    }
    fxwizardnumberids(ids);

    auto id = ids.begin();
    for (FXQWizardItem* child = group->firstChild(); child; child = child->next(), ++id) {
        child->setId(*id);
        // An item that cannot be reached is reported but still gets its widget.
        if (!fxwizarditemreachable(*id, counter))
            fxreporterror(u"%s::construct: item %d of group %d cannot report to its page.\n", className(), *id,
                counter);
        // The page is the widget's target, and the message holds both id and group number, which
        // routeItem and onUpdItem take apart. The call that makes the caption supplies the parent
        // for the item's widget.
        child->makeWidget(child->createCaption(widget), this, fxwizarditemmessage(*id, counter));
    }
    group->finish(widget);
}

void FXQWizardChoosePage::release()
{
    for (FXQWizardContainer* group = m_root; group; group = group->next())
        for (FXQWizardItem* child = group->firstChild(); child; child = child->next())
            child->finish();
}

void FXQWizardChoosePage::enter()
{
    for (FXQWizardContainer* group = m_root; group; group = group->next()) {
        group->update();
        group->refreshChildren();
    }
}

void FXQWizardChoosePage::leave()
{
    // A kept page keeps its widgets, and its items must still reach them
    // when it is shown again.
    if (m_kept)
        return;
    for (FXQWizardContainer* group = m_root; group; group = group->next())
        group->forgetWidgets();
}

void FXQWizardChoosePage::setRootItem(FXQWizardContainer* root)
{
    m_root = root;
}

int32_t FXQWizardChoosePage::onChgRefresh(FXObject* sender, FXSelector selector, void* data)
{
    enter();
    return 1;
}

int32_t FXQWizardChoosePage::onCmdItem(FXObject* sender, FXSelector selector, void* data)
{
    return routeItem(sender, selector, data, &FXQWizardContainer::onItemCommand, MSG_COMMAND, true);
}

int32_t FXQWizardChoosePage::onSelItem(FXObject* sender, FXSelector selector, void* data)
{
    return routeItem(sender, selector, data, &FXQWizardContainer::onItemSelected, MSG_SELECTED, false);
}

int32_t FXQWizardChoosePage::onDeselItem(FXObject* sender, FXSelector selector, void* data)
{
    return routeItem(sender, selector, data, &FXQWizardContainer::onItemDeselected, MSG_DESELECTED, false);
}

int32_t FXQWizardChoosePage::onUpdItem(FXObject* sender, FXSelector selector, void* data)
{
    uint32_t id = fxselectorid(selector);
    // An id that leads to no group or child is answered with 1 and goes no further. Unlike
    // routeItem, this hands the dialog the child, not the group, and refreshes nothing.
    FXQWizardContainer* group = findGroup(fxwizardgroupofmessage(id));
    FXQWizardItem* child = group ? group->findChild(fxwizarditemofmessage(id)) : nullptr;
    if (!child || !dialog())
        return 1;
    return dialog()->handleMessage(sender, fxmakeselector(MSG_UPDATE, pageMessageId()), child) ? 1 : 0;
}

// The dialog hears MSG_CHANGED before the group acts and `notify` after it. If the operation
// answers false, the second message and the refresh are left out. For a command, an answer of 0
// from the dialog also prevents the refresh and is passed on; for selecting and deselecting the
// answer is ignored.
int32_t FXQWizardChoosePage::routeItem(FXObject* sender, FXSelector selector, void* data, item_operation operation,
    uint32_t notify, bool notifyAnswerCounts)
{
    uint32_t id = fxselectorid(selector);
    FXQWizardContainer* group = findGroup(fxwizardgroupofmessage(id));
    if (!group)
        return 1;
    // The qualified name is needed because the local variable hides the method.
    FXObject* dialog = FXQWizardPage::dialog();
    if (dialog)
        dialog->handleMessage(sender, fxmakeselector(MSG_CHANGED, pageMessageId()), group);
    if (!(group->*operation)(fxwizarditemofmessage(id), data))
        return 1;
    if (dialog) {
        int32_t answer = dialog->handleMessage(sender, fxmakeselector(notify, pageMessageId()), group);
        if (notifyAnswerCounts && !answer)
            return 0;
    }
    refreshGroups();
    return 1;
}

FXQWizardContainer* FXQWizardChoosePage::findGroup(int32_t number) const
{
    // The kind is checked as well, since construct numbers only groups.
    for (FXQWizardContainer* item = m_root; item; item = item->next())
        if (item->kind() == FXQWizardContainer::KIND_GROUP && item->groupNumber() == number)
            return item;
    return nullptr;
}

// Refreshes the children alone; enter also updates each group itself.
void FXQWizardChoosePage::refreshGroups()
{
    for (FXQWizardContainer* group = m_root; group; group = group->next())
        group->refreshChildren();
}
