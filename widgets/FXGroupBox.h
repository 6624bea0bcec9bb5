#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXPacker.h"

class FXFont;

// A packer drawn as a titled frame: the border runs through the middle of
// the caption's first line, cut away behind the caption. It also keeps its
// radio buttons exclusive: when one is checked, every other child is told
// to clear itself.
class FXGroupBox : public FXPacker {
    FX_DECLARE_CLASS(FXGroupBox, FXPacker);

public:
    // Caption placement on the top edge; right wins over centre, and
    // without either the caption sits at the left.
    enum : uint32_t {
        GROUPBOX_TITLE_CENTER = 0x20000,
        GROUPBOX_TITLE_RIGHT = 0x40000,
    };

    // Enabled, in the application's normal font and fore colour; an empty
    // caption draws no title.
    FXGroupBox(FXWindow* parent, const FXWString& caption, uint32_t options, int32_t x, int32_t y, int32_t width,
        int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
        int32_t vSpacing);

    void create() override;
    void detach() override;
    // The children start below the caption's line.
    void layout() override;
    // With a caption: at least its width + 16, and its font height + 4 more.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // A change of state repaints the whole window.
    void enable() override;
    void disable() override;

    const FXWString& caption() const { return m_caption; }
    FXFont* font() const { return m_font; }
    FXColor textColor() const { return m_textColor; }

    // The packer's part, the caption, the font as an object reference and
    // the text colour.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    // Sends MSG_RADIO_UNCHECK, from the checked button, to every other child
    // in child order.
    int32_t onRadioChecked(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the font not set, the text colour 0.
    FXGroupBox();

private:
    bool hasCaption() const { return !m_caption.isEmpty(); }

    FXWString m_caption;
    FXFont* m_font { nullptr };
    FXColor m_textColor { 0 };
};
