#pragma once

#include "wizard/FXQWizardPage.h"

class FXWindow;

// The page built from a chain of wizard items: in a page frame it makes
// each group's caption, widget and children's widgets, numbering the
// children and giving each widget an item message id that names its item
// and group. It routes the widgets' messages back to the items, so that the
// chosen values land in the application's integers, tells the dialog about
// every change and refreshes the widgets after it.
class FXQWizardChoosePage : public FXQWizardPage {
    FX_DECLARE_CLASS(FXQWizardChoosePage, FXQWizardPage);

public:
    FXQWizardChoosePage() = default;

    // Builds the page frame and the chain's widgets. An item whose message
    // id could not reach the page is reported when the page is built.
    bool construct(const WizardConstructRecord& record) override;
    void release() override;
    // Shows the integers' current values in the widgets.
    void enter() override;
    // Forgets the widgets, which go with the container; a kept page keeps them.
    void leave() override;
    void setRootItem(FXQWizardContainer* root) override;

    FXQWizardContainer* rootItem() const { return m_root; }
    // The page frame, made in the container.
    FXWindow* frame() const { return m_frame; }

    int32_t onChgRefresh(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdItem(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdItem(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelItem(FXObject* sender, FXSelector selector, void* data);
    int32_t onDeselItem(FXObject* sender, FXSelector selector, void* data);

private:
    using item_operation = bool (FXQWizardContainer::*)(int32_t itemId, void* data);

    void buildGroup(FXQWizardContainer* group, FXWindow* parent, int32_t counter);
    // The group of the chain (kind 0) with that number, or none.
    FXQWizardContainer* findGroup(int32_t number) const;
    // What the item messages share: the group's operation, the dialog told
    // before and after with `notify`.
    int32_t routeItem(FXObject* sender, FXSelector selector, void* data, item_operation operation,
        uint32_t notify, bool notifyAnswerCounts);
    void refreshGroups();

    FXQWizardContainer* m_root { nullptr };
    FXWindow* m_frame { nullptr };
    bool m_kept { false };
};
