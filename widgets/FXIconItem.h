#pragma once

#include "foundation/FXObject.h"
#include "foundation/FXWString.h"
#include "widgets/icon_item_layout.h"

#include <cstdint>

class FXDC;
class FXIcon;
class FXIconList;

// One entry of an icon list: a text, a big and a mini icon, a user data
// pointer and a state word. It measures and draws itself in each of the
// list's views and tells whether a rectangle touches its icon or its text.
// In the details view the text's columns are separated by TAB; the first
// column is the text of the icon views. The list owns its items, passes
// itself to every measure and drawing, and changes their state through its
// own operations.
class FXIconItem : public FXObject {
    FX_DECLARE_CLASS(FXIconItem, FXObject);

public:
    // The state bits.
    static constexpr uint32_t SELECTED = 0x01;
    static constexpr uint32_t FOCUS = 0x02;
    static constexpr uint32_t DISABLED = 0x04;
    static constexpr uint32_t DRAGGABLE = 0x08;
    static constexpr uint32_t BIGICONOWNED = 0x10;
    static constexpr uint32_t MINIICONOWNED = 0x20;
    static constexpr uint32_t ICONS_OWNED = BIGICONOWNED | MINIICONOWNED;

    explicit FXIconItem(const FXWString& text, FXIcon* bigIcon = nullptr, FXIcon* miniIcon = nullptr,
        void* data = nullptr);
    // Deletes the icons it owns.
    ~FXIconItem() override;

    // The drawing of the list's view in the cell x, y, w, h.
    virtual void draw(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // 0 when the rectangle (relative to the item's cell) touches nothing, 1
    // when it touches the icon, 2 when it touches the text.
    virtual int32_t hitItem(const FXIconList* list, int32_t rx, int32_t ry, int32_t rw, int32_t rh) const;
    virtual void drawBigIcon(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    virtual void drawMiniIcon(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // A column for each of the header's items, as far as the text has them.
    virtual void drawDetails(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // A dotted rectangle just inside the box, in the list's text colour on
    // its back colour.
    virtual void drawFocus(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    virtual void setText(const FXWString& text);
    // A new icon in place of one the item owns deletes that one, and the
    // item owns the new one only when setIconOwned says so again.
    virtual void setBigIcon(FXIcon* icon);
    virtual void setMiniIcon(FXIcon* icon);
    virtual void setFocus(bool focus);
    virtual void setSelected(bool selected);
    virtual void setEnabled(bool enabled);
    virtual void setDraggable(bool draggable);
    // The ownership bits become those of `mask` (BIGICONOWNED, MINIICONOWNED).
    virtual void setIconOwned(uint32_t mask);
    virtual int32_t getWidth(const FXIconList* list) const;
    virtual int32_t getHeight(const FXIconList* list) const;
    // Creates and detaches both icons; destroys only the owned ones.
    virtual void create();
    virtual void detach();
    virtual void destroy();

    const FXWString& text() const { return m_label; }
    FXIcon* bigIcon() const { return m_bigIcon; }
    FXIcon* miniIcon() const { return m_miniIcon; }
    void* data() const { return m_data; }
    void setData(void* data) { m_data = data; }
    uint32_t state() const { return m_state; }
    bool isSelected() const { return m_state & SELECTED; }
    bool hasFocus() const { return m_state & FOCUS; }
    bool isEnabled() const { return !(m_state & DISABLED); }
    bool isDraggable() const { return m_state & DRAGGABLE; }
    // The units of the first column: up to the first TAB or the end.
    int32_t firstColumnLength() const;

    // The label, both icons as object references and the state; not the
    // data pointer.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    // For the class registry: an empty item.
    FXIconItem() = default;

private:
    // The text width is measured only when asked for.
    icon_item_metrics metrics(const FXIconList* list, icon_view view, bool measureText) const;
    // Draws a shortened first column in its box (tx, ty: the box's corner)
    // with the item's selection and focus.
    void drawTextBox(const FXIconList* list, FXDC& dc, const icon_text_fit& fit, int32_t tx, int32_t ty) const;
    void setOwnedIcon(FXIcon*& field, FXIcon* icon, uint32_t ownedBit);

    FXWString m_label;
    FXIcon* m_bigIcon { nullptr };
    FXIcon* m_miniIcon { nullptr };
    void* m_data { nullptr };
    uint32_t m_state { 0 };
};
