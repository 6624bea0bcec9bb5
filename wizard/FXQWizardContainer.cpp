/*
 * Keeps one item of a wizard chain and hands the page's calls on to its children. The children
 * form a list linked through their own next pointers, so each walk visits them in the order they
 * were added. The four message handlers come down to one lookup by id and one apply. The widget
 * pointer is set by makeWidget and cleared by forgetWidgets; enable and disable take a null one as
 * the sign that nothing is built, and then leave the children alone too.
 */
#include "wizard/FXQWizardContainer.h"

#include "widgets/FXLabel.h"
#include "windowing/layout_hints.h"
#include "wizard/FXQWizardItem.h"

namespace {

// A group's caption: at the top left of the space left below the group's
// widget, which the page frame fills.
constexpr uint32_t caption_options
    = LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_FILL_X | HINT_FILL_Y | HINT_SIDE_BOTTOM;

}

FXQWizardContainer::FXQWizardContainer(FXQWizardContainer* previous, int32_t* target, const FXWString& caption)
    : m_target(target)
    , m_caption(caption)
{
    // The previous item must be the last of its chain, because its link is overwritten: a
    // successor it already had would drop out of the chain.
    if (previous)
        previous->m_next = this;
}

FXQWizardContainer::~FXQWizardContainer()
{
    for (FXQWizardItem* child = m_firstChild; child;) {
        // The link is read before the child that holds it is deleted. The next item of the chain
        // is not freed here.
        FXQWizardItem* next = child->next();
        delete child;
        child = next;
    }
}

FXWindow* FXQWizardContainer::createCaption(FXWindow* parent)
{
    if (m_caption.isEmpty())
        return nullptr;
    return new FXLabel(parent, m_caption, nullptr, caption_options, 0, 0, 0, 0, 2, 2, 2, 2);
}

void FXQWizardContainer::finish(FXWindow* widget)
{
}

void FXQWizardContainer::update()
{
    for (FXQWizardItem* child = m_firstChild; child; child = child->next()) {
        child->update();
        child->refresh();
    }
}

void FXQWizardContainer::forgetWidgets()
{
    m_widget = nullptr;
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        child->forgetWidget();
}

void FXQWizardContainer::enable()
{
    if (!m_widget)
        return;
    m_widget->enable();
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        child->enable();
}

void FXQWizardContainer::disable()
{
    if (!m_widget)
        return;
    m_widget->disable();
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        child->disable();
}

bool FXQWizardContainer::onItemCommand(int32_t itemId, void* data)
{
    FXQWizardItem* child = findChild(itemId);
    return child && child->apply(child->target());
}

bool FXQWizardContainer::onItemUpdate(int32_t itemId, void* data)
{
    // Update, selection and deselection all go through the virtual onItemCommand, so a subclass
    // that overrides only that one changes all four.
    return onItemCommand(itemId, data);
}

bool FXQWizardContainer::onItemSelected(int32_t itemId, void* data)
{
    return onItemCommand(itemId, data);
}

bool FXQWizardContainer::onItemDeselected(int32_t itemId, void* data)
{
    return onItemCommand(itemId, data);
}

void FXQWizardContainer::refreshChildren()
{
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        child->refresh();
}

void FXQWizardContainer::addChild(FXQWizardItem* item)
{
    // The item becomes the tail, so an old link must not lead the walks past it.
    item->setNext(nullptr);
    if (m_lastChild)
        m_lastChild->setNext(item);
    else
        m_firstChild = item;
    m_lastChild = item;
}

void FXQWizardContainer::setSpacing(int32_t vertical, int32_t horizontal)
{
    m_vSpacing = vertical;
    m_hSpacing = horizontal;
}

void FXQWizardContainer::setPadding(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    m_padLeft = left;
    m_padRight = right;
    m_padTop = top;
    m_padBottom = bottom;
}

FXWindow* FXQWizardContainer::makeWidget(FXWindow* parent)
{
    m_widget = createWidget(parent);
    return m_widget;
}

FXQWizardItem* FXQWizardContainer::findChild(int32_t id) const
{
    // With duplicate ids the child added first wins.
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        if (child->id() == id)
            return child;
    return nullptr;
}

int32_t FXQWizardContainer::childCount() const
{
    int32_t count = 0;
    for (FXQWizardItem* child = m_firstChild; child; child = child->next())
        ++count;
    return count;
}
