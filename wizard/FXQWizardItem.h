#pragma once

#include "foundation/FXWString.h"

#include <cstdint>

class FXObject;
class FXWindow;

// A leaf of a wizard page's item tree: it knows the widget to make, the
// application's integer it edits (its target; none takes the group's), and
// how to copy the widget's value to the target (apply) and back (refresh).
// An id of -1 is numbered by the page.
class FXQWizardItem {
public:
    FXQWizardItem(int32_t id, const FXWString& label, const FXWString& description, uint32_t options,
        int32_t* target);
    FXQWizardItem(const FXQWizardItem&) = delete;
    FXQWizardItem& operator=(const FXQWizardItem&) = delete;
    virtual ~FXQWizardItem();

    // The parent for the widget: with a label, a row holding the label,
    // made in `parent`; else `parent` itself.
    virtual FXWindow* createCaption(FXWindow* parent);
    // The widget reports to `page` with `messageId`.
    virtual FXWindow* createWidget(FXWindow* parent, FXObject* page, uint32_t messageId) = 0;
    virtual void finish();
    // Copies the widget's value to the target; whether it changed.
    virtual bool apply(int32_t* target);
    // Shows the target's value in the widget.
    virtual void refresh();
    virtual void update();
    virtual void enable();
    virtual void disable();

    // Makes the widget through createWidget and keeps it.
    FXWindow* makeWidget(FXWindow* parent, FXObject* page, uint32_t messageId);
    // The widget goes with the page's container; the item only forgets it.
    void forgetWidget() { m_widget = nullptr; }

    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }
    const FXWString& label() const { return m_label; }
    const FXWString& description() const { return m_description; }
    FXWindow* widget() const { return m_widget; }
    uint32_t options() const { return m_options; }
    int32_t* target() const { return m_target; }
    void setTarget(int32_t* target) { m_target = target; }
    void setCaptionOptions(uint32_t options) { m_captionOptions = options; }
    FXQWizardItem* next() const { return m_next; }
    void setNext(FXQWizardItem* next) { m_next = next; }

protected:
    // Sends the widget a command with the data; 0 without a widget.
    int32_t command(uint32_t id, void* data) const;

private:
    int32_t m_id { -1 };
    FXWString m_label;
    FXWString m_description;
    FXWindow* m_widget { nullptr };
    uint32_t m_options { 0 };
    int32_t* m_target { nullptr };
    uint32_t m_captionOptions { 0x8408 };
    FXQWizardItem* m_next { nullptr };
};
