/*
 * Supplies the default behaviour of wizard items; a derived class has to add createWidget, and
 * copying between widget and target does nothing until it is overridden. makeWidget stores the
 * widget it gets, and enable, disable and command work through that pointer, so they have no
 * effect before makeWidget or after forgetWidget.
 */
#include "wizard/FXQWizardItem.h"

#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"

FXQWizardItem::FXQWizardItem(int32_t id, const FXWString& label, const FXWString& description, uint32_t options,
    int32_t* target)
    : m_id(id)
    , m_label(label)
    , m_description(description)
    , m_options(options)
    , m_target(target)
{
}

FXQWizardItem::~FXQWizardItem() = default;

FXWindow* FXQWizardItem::createCaption(FXWindow* parent)
{
    if (m_label.isEmpty())
        return parent;
    // The row and its label belong to their parent window, which deletes them, so no pointer is
    // kept.
    auto* row = new FXHorizontalFrame(parent, m_captionOptions, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(row, m_label, nullptr, LABEL_JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    return row;
}

void FXQWizardItem::finish()
{
}

bool FXQWizardItem::apply(int32_t* target)
{
    return false;
}

void FXQWizardItem::refresh()
{
}

void FXQWizardItem::update()
{
    // Goes through the virtual call, so a class that overrides refresh alone gets update as well.
    refresh();
}

void FXQWizardItem::enable()
{
    if (m_widget && !m_widget->isEnabled())
        m_widget->enable();
}

void FXQWizardItem::disable()
{
    if (m_widget && m_widget->isEnabled())
        m_widget->disable();
}

FXWindow* FXQWizardItem::makeWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    m_widget = createWidget(parent, page, messageId);
    return m_widget;
}

int32_t FXQWizardItem::command(uint32_t id, void* data) const
{
    return m_widget ? m_widget->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, id), data) : 0;
}
