/*
 * Makes the widgets inside a page's groups and moves values between them and the application's
 * variables. createWidget ties a widget that can report to the page and its message id. After that
 * refresh carries the variable's value to the widget, and apply carries the widget's value back,
 * returning true only when the variable changed. Most of this traffic goes through command, so the
 * items need not know the widget's class; the icon list is the exception and works on its widget
 * directly.
 */
#include "wizard/wizard_leaf_items.h"

#include "foundation/message_catalogue.h"
#include "widgets/FXGroupBox.h"
#include "widgets/FXIconItem.h"
#include "widgets/FXIconList.h"
#include "widgets/FXLabel.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXText.h"
#include "widgets/FXTextField.h"
#include "widgets/scroll_layout.h"
#include "windowing/FXApp.h"
#include "windowing/layout_hints.h"
#include "wizard/FXQWizardContainer.h"

namespace {

constexpr uint32_t radio_entry_options = LABEL_ICON_BEFORE | LABEL_JUSTIFY_LEFT;
// Read-only, wrapped at the window's width, never scrolled sideways, focused
// only when it can scroll, without a selection, filling its group box.
constexpr uint32_t description_text_options = HINT_FILL_X | HINT_FILL_Y | SCROLLER_HORIZONTAL_NONE | TEXTVIEW_READONLY
    | TEXTVIEW_WORDWRAP | TEXTVIEW_FOCUS_WHEN_SCROLLABLE | TEXTVIEW_NO_SELECTION;
static_assert(description_text_options == 0x18318C00);
constexpr uint32_t description_caption = 136;

}

FXQWizardStatic::FXQWizardStatic(const FXWString& text, FXIcon* icon, uint32_t options, FXColor textColor,
    FXColor backColor)
    : FXQWizardItem(-1, FXWString(), FXWString(), options, nullptr)
    , m_text(text)
    , m_icon(icon)
    , m_textColor(textColor)
    , m_backColor(backColor)
{
}

FXWindow* FXQWizardStatic::createWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    // The label is given neither the page nor the message id, so it reports nothing.
    auto* label = new FXLabel(parent, m_text, m_icon, options(), 0, 0, 0, 0, 2, 2, 2, 2);
    if (m_textColor != colour_not_set)
        label->setTextColor(m_textColor);
    if (m_backColor != colour_not_set)
        label->setBackColor(m_backColor);
    return label;
}

FXQWizardRadioEntry::FXQWizardRadioEntry(int32_t index, const FXWString& label, const FXWString& description,
    int32_t* target)
    : FXQWizardItem(index, label, description, radio_entry_options, target)
{
}

bool FXQWizardRadioEntry::apply(int32_t* target)
{
    int32_t value = 0;
    command(CMD_GETINTVALUE, &value);
    // A missing target and an equal value both count as no change, and nothing is written.
    if (!target || value == *target)
        return false;
    *target = value;
    return true;
}

void FXQWizardRadioEntry::refresh()
{
    if (int32_t* value = target())
        command(CMD_SETINTVALUE, value);
}

FXWindow* FXQWizardRadio::createCaption(FXWindow* parent)
{
    return parent;
}

FXWindow* FXQWizardRadio::createWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    return new FXRadioButton(parent, label(), page, messageId, options(), 0, 0, 0, 0, 2, 2, 2, 2);
}

bool FXQWizardRadio::apply(int32_t* target)
{
    int32_t checked = 0;
    command(CMD_GETINTVALUE, &checked);
    // An unchecked button must not write: the target is shared by the choice, and its value may
    // belong to the entry that is checked.
    if (!target || checked == 0)
        return false;
    // The button answers with its checked state, not with a choice: state 1 on the entry with id 2
    // gives 1 x 2 = 2.
    int32_t value = checked * id();
    if (value == *target)
        return false;
    *target = value;
    return true;
}

void FXQWizardRadio::refresh()
{
    int32_t* value = target();
    // Every entry sets its own state from the shared target: with 1 in it, entry 1 is checked and
    // entries 0 and 2 are unchecked. Without a target the button is unchecked.
    command(value && *value == id() ? CMD_CHECK : CMD_UNCHECK, nullptr);
}

FXQWizardDescription::FXQWizardDescription(FXQWizardContainer* described, uint32_t options, int32_t* target)
    : FXQWizardItem(-1, FXWString(), FXWString(), options, target)
    , m_described(described)
{
}

FXWindow* FXQWizardDescription::createWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    auto* box = new FXGroupBox(parent, message_text(description_caption), options(), 0, 0, 0, 0, 4, 0, 0, 0, 4, 4);
    auto* text = new FXText(box, page, messageId, description_text_options, 0, 0, 0, 0);
    text->setBackColor(box->app()->baseColor());
    // The text is returned rather than the group box around it, since refresh sends its string to
    // the item's widget.
    return text;
}

void FXQWizardDescription::refresh()
{
    int32_t* value = target();
    FXWString text;
    // The search starts at the described group and follows the chain until a group has a child
    // with the target's id; the first match wins. Without a target or a match the text stays
    // empty, which clears the description shown before.
    for (FXQWizardContainer* group = m_described; value && group; group = group->next())
        if (FXQWizardItem* entry = group->findChild(*value)) {
            text = entry->description();
            break;
        }
    command(CMD_SETSTRINGVALUE, &text);
}

FXQWizardTextField::FXQWizardTextField(int32_t id, const FXWString& label, const FXWString& description,
    uint32_t options, FXWString* text, int32_t columns)
    : FXQWizardItem(id, label, description, options, nullptr)
    , m_text(text)
    , m_columns(columns)
{
}

FXWindow* FXQWizardTextField::createWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    return new FXTextField(parent, m_columns, page, messageId, options(), 0, 0, 0, 0, 2, 2, 2, 2);
}

// The passed target is ignored, because the field writes to m_text alone.
bool FXQWizardTextField::apply(int32_t*)
{
    FXWString shown;
    // The order matters: m_text is tested before it is read, and a command that fails ends the
    // test before the still empty string could replace the application's text.
    if (!m_text || !command(CMD_GETSTRINGVALUE, &shown) || shown == *m_text)
        return false;
    *m_text = shown;
    return true;
}

void FXQWizardTextField::refresh()
{
    if (m_text)
        command(CMD_SETSTRINGVALUE, m_text);
}

FXQWizardIconList::FXQWizardIconList(int32_t id, const FXWString& label, const FXWString& description,
    uint32_t options, const FXQWizardIconEntry* const* entries)
    : FXQWizardItem(id, label, description, options, nullptr)
    , m_entries(entries)
{
}

FXWindow* FXQWizardIconList::createWidget(FXWindow* parent, FXObject* page, uint32_t messageId)
{
    return new FXIconList(parent, page, messageId, options());
}

void FXQWizardIconList::refresh()
{
    // The cast holds because createWidget makes nothing but an FXIconList; the pointer is null
    // while there is no widget.
    auto* list = static_cast<FXIconList*>(widget());
    if (!list || !m_entries)
        return;
    int32_t index = 0;
    for (const FXQWizardIconEntry* const* entry = m_entries; *entry; ++entry, ++index) {
        // The item count is read anew in each round. With 2 items and 3 entries, the first two are
        // renamed and the third is appended at index 2.
        if (index < list->getNumItems())
            list->setItemText(index, (*entry)->text);
        else
            list->appendItem(list->createItem((*entry)->text, nullptr, nullptr, nullptr));
    }
    // Asked for once, after all the texts are in place.
    list->requestLayout();
}
