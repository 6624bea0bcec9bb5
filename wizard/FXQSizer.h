#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXSlider.h"

#include <cstdint>
#include <optional>

class FXFont;

// A slider that shows how a whole is split in two: the track left of the
// head is filled with the first colour (the slider's slot colour) and
// labelled with its share of the total in percent, the track right of it
// with the second colour and the rest of the share, each text in the other
// part's colour. Every change of the value, by the user or by a command,
// goes through setValue, so the texts always state the split the head
// shows.
class FXQSizer : public FXSlider {
    FX_DECLARE_CLASS(FXQSizer, FXSlider);

public:
    // The slider's range 0 to 100 at 50, a total of 100 in blue and white,
    // in the application's normal font.
    FXQSizer(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height);

    // The font's height and room for the sunken box around it.
    int32_t preferredHeight() override;

    // The slider's value, then the texts for it.
    void setValue(int32_t value) override;
    // The share of the total that the value stands for in the range; when
    // it changed, both texts are written anew and the whole widget is
    // repainted. A range without width gives a share of 0.
    virtual void updateTexts(int32_t value);

    FXFont* font() const { return m_font; }
    int32_t total() const { return m_total; }
    FXColor firstColor() const { return slotColor(); }
    FXColor secondColor() const { return m_secondColor; }
    const FXWString& leftText() const { return m_leftText; }
    const FXWString& rightText() const { return m_rightText; }

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the slider's default with the sizer's font,
    // total, colours and formats.
    FXQSizer();

private:
    FXFont* m_font { nullptr };
    int32_t m_total { 100 };
    FXColor m_secondColor { 0xFFFFFFFF };
    // None until the first texts are written.
    std::optional<int32_t> m_share;
    FXWString m_leftFormat { u"%d%%" };
    FXWString m_rightFormat { u"%d%%" };
    FXWString m_leftText;
    FXWString m_rightText;
};
