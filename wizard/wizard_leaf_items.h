#pragma once

#include "windowing/fxdrawtypes.h"
#include "wizard/FXQWizardItem.h"

class FXIcon;
class FXQWizardContainer;

// The leaf items a page's groups hold.

// A label showing a text, an icon or both.
class FXQWizardStatic : public FXQWizardItem {
public:
    // The colour that leaves the label's own in place.
    static constexpr FXColor colour_not_set = 0x0EFFFFFF;

    FXQWizardStatic(const FXWString& text, FXIcon* icon, uint32_t options,
        FXColor textColor = colour_not_set, FXColor backColor = colour_not_set);

    FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) override;

private:
    FXWString m_text;
    FXIcon* m_icon { nullptr };
    FXColor m_textColor { colour_not_set };
    FXColor m_backColor { colour_not_set };
};

// An entry of a choice whose widget holds an integer value; the entry's id
// is its index in the choice.
class FXQWizardRadioEntry : public FXQWizardItem {
public:
    FXQWizardRadioEntry(int32_t index, const FXWString& label, const FXWString& description,
        int32_t* target = nullptr);

    // Stores the widget's value when it differs from the target's.
    bool apply(int32_t* target) override;
    // Gives the widget the target's value.
    void refresh() override;
};

// An entry of a choice shown as a radio button: checked when the target
// holds the entry's id.
class FXQWizardRadio : public FXQWizardRadioEntry {
public:
    using FXQWizardRadioEntry::FXQWizardRadioEntry;

    // No caption row: the label is the button's text.
    FXWindow* createCaption(FXWindow* parent) override;
    FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) override;
    // A checked button stores the entry's id in the target.
    bool apply(int32_t* target) override;
    void refresh() override;
};

// A read-only text under the caption "Description" that shows the
// description of the entry the described choice's target holds.
class FXQWizardDescription : public FXQWizardItem {
public:
    FXQWizardDescription(FXQWizardContainer* described, uint32_t options, int32_t* target = nullptr);

    FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) override;
    void refresh() override;

private:
    FXQWizardContainer* m_described;
};

// A one-line text field of a number of columns that edits a text of the
// application. The text is the item's own typed target: the group's
// integer, which the page gives every leaf without one, is never touched.
// Without a text the field edits nothing.
class FXQWizardTextField : public FXQWizardItem {
public:
    FXQWizardTextField(int32_t id, const FXWString& label, const FXWString& description, uint32_t options,
        FXWString* text, int32_t columns);

    FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) override;
    // Stores the field's text when it differs from the application's.
    bool apply(int32_t* target) override;
    // Shows the application's text.
    void refresh() override;

private:
    FXWString* m_text;
    int32_t m_columns;
};

// One entry of the list an icon-list item shows.
struct FXQWizardIconEntry {
    FXWString text;
};

// An icon list that shows the texts of a list of the application's entries,
// ended by a null pointer: the list's items are renamed in order and the
// further entries appended; items beyond the entries are kept as they are.
// Without a list the widget shows what it has. The list is the item's own
// typed target, never the group's integer.
class FXQWizardIconList : public FXQWizardItem {
public:
    FXQWizardIconList(int32_t id, const FXWString& label, const FXWString& description, uint32_t options,
        const FXQWizardIconEntry* const* entries);

    FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) override;
    // Tells the list's target nothing.
    void refresh() override;

private:
    const FXQWizardIconEntry* const* m_entries;
};
