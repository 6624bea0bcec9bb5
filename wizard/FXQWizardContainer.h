#pragma once

#include "foundation/FXWString.h"

#include <cstdint>

class FXObject;
class FXQWizardItem;
class FXWindow;

// An item of a wizard page's chain: a group (a caption, a container widget
// and leaf items as children), a layout container whose widget holds the
// items that follow it, or the marker that puts the following items back
// into the page frame. The page builds the widgets each time it is entered
// and routes their messages back here; the items keep their values only in
// their targets, the application's integers. A container owns its children.
class FXQWizardContainer {
public:
    // What the page does with an item of the chain.
    enum : int32_t {
        KIND_GROUP = 0,
        KIND_PAGE_FRAME = 5,
    };

    // Appends the new item to the chain after `previous` when one is given.
    FXQWizardContainer(FXQWizardContainer* previous, int32_t* target, const FXWString& caption);
    FXQWizardContainer(const FXQWizardContainer&) = delete;
    FXQWizardContainer& operator=(const FXQWizardContainer&) = delete;
    virtual ~FXQWizardContainer();

    // A label with the caption above the widget, when the caption is not
    // empty; null otherwise.
    virtual FXWindow* createCaption(FXWindow* parent);
    virtual FXWindow* createWidget(FXWindow* parent) = 0;
    // After the children's widgets are made in the widget.
    virtual void finish(FXWindow* widget);
    // Each child's update, then its refresh.
    virtual void update();
    // Clears the pointers to the widget and the children's widgets; the
    // windows themselves go with the page's container.
    virtual void forgetWidgets();
    virtual void enable();
    virtual void disable();
    // The child of that id applies its widget's value to its target; false
    // without such a child, else whether the target changed.
    virtual bool onItemCommand(int32_t itemId, void* data);
    virtual bool onItemUpdate(int32_t itemId, void* data);
    virtual bool onItemSelected(int32_t itemId, void* data);
    virtual bool onItemDeselected(int32_t itemId, void* data);
    virtual void refreshChildren();

    void addChild(FXQWizardItem* item);
    void setSpacing(int32_t vertical, int32_t horizontal);
    void setPadding(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void setOptions(uint32_t options) { m_options = options; }
    void setKind(int32_t kind) { m_kind = kind; }
    // The page numbers its groups by their place in the chain.
    void setGroupNumber(int32_t number) { m_groupNumber = number; }

    // Makes the widget through createWidget and keeps it.
    FXWindow* makeWidget(FXWindow* parent);

    int32_t* target() const { return m_target; }
    int32_t kind() const { return m_kind; }
    int32_t groupNumber() const { return m_groupNumber; }
    FXQWizardContainer* next() const { return m_next; }
    const FXWString& caption() const { return m_caption; }
    FXQWizardItem* firstChild() const { return m_firstChild; }
    FXQWizardItem* findChild(int32_t id) const;
    int32_t childCount() const;
    FXWindow* widget() const { return m_widget; }
    int32_t vSpacing() const { return m_vSpacing; }
    int32_t hSpacing() const { return m_hSpacing; }

protected:
    int32_t* m_target { nullptr };
    int32_t m_padLeft { 0 };
    int32_t m_padRight { 0 };
    int32_t m_padTop { 0 };
    int32_t m_padBottom { 0 };
    int32_t m_vSpacing { 4 };
    int32_t m_hSpacing { 4 };
    uint32_t m_options { 0 };
    int32_t m_kind { KIND_GROUP };
    // No group until the page numbers it, so no message finds it before.
    int32_t m_groupNumber { -1 };

private:
    FXQWizardContainer* m_next { nullptr };
    FXWString m_caption;
    FXQWizardItem* m_firstChild { nullptr };
    FXQWizardItem* m_lastChild { nullptr };
    FXWindow* m_widget { nullptr };
};
