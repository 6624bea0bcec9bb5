#pragma once

#include "foundation/FXObject.h"
#include "foundation/FXWString.h"

#include <cstdint>

class FXDC;
class FXHeader;
class FXIcon;

// One item of a header: a text, an icon it does not own, a size along the
// header, a user data pointer and a sort arrow. The header lays its items
// end to end and asks each to draw itself in its band.
class FXHeaderItem : public FXObject {
    FX_DECLARE_CLASS(FXHeaderItem, FXObject);

public:
    // The sort arrow.
    enum arrow : uint8_t {
        ARROW_DOWN = 0,
        ARROW_UP = 1,
        ARROW_NONE = 2,
    };

    FXHeaderItem(const FXWString& text, FXIcon* icon = nullptr, int32_t size = 0, void* data = nullptr);

    // Draws the icon, the text (shortened with "..." to what fits) and the
    // arrow at the left of the band inside the header's border and paddings.
    virtual void draw(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    virtual void setText(const FXWString& text);
    virtual void setIcon(FXIcon* icon);
    // Along the header an item measures its size; across it, its content
    // with the header's paddings and border.
    virtual int32_t getWidth(const FXHeader* header) const;
    virtual int32_t getHeight(const FXHeader* header) const;
    virtual void create();
    virtual void detach();
    // The icon is not the item's: nothing to destroy.
    virtual void destroy();

    const FXWString& text() const { return m_label; }
    FXIcon* icon() const { return m_icon; }
    int32_t size() const { return m_size; }
    // Kept at 0 or above.
    void setSize(int32_t size);
    void* data() const { return m_data; }
    void setData(void* data) { m_data = data; }
    uint8_t arrowDir() const { return m_arrow; }
    void setArrowDir(uint8_t arrow) { m_arrow = arrow; }

    // Label, icon as an object reference, size and arrow; not the data.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    // For the class registry: an empty item without arrow.
    FXHeaderItem() = default;

private:
    int32_t drawLabel(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawArrow(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t h) const;

    FXWString m_label;
    FXIcon* m_icon { nullptr };
    int32_t m_size { 0 };
    void* m_data { nullptr };
    uint8_t m_arrow { ARROW_NONE };
};
