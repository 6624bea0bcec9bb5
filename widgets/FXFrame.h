#pragma once

#include "widgets/frame_borders.h"
#include "windowing/FXWindow.h"

// The plain bordered window: its back colour inside a border of one of the
// frame styles (options & FRAME_STYLE_MASK), with four paddings that keep
// content away from the border. The base of every simple control; the
// wizard also uses bare frames as spacers.
class FXFrame : public FXWindow, public FXBorderDrawers {
    FX_DECLARE_CLASS(FXFrame, FXWindow);

public:
    // Shown from the start; the colours are the application's as they are
    // now, and the border width follows the options' style once and for all.
    FXFrame(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    // The paddings and twice the border.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // The drawer of the frame's own style over the rectangle.
    void drawBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    int32_t padTop() const { return m_padTop; }
    int32_t padBottom() const { return m_padBottom; }
    int32_t padLeft() const { return m_padLeft; }
    int32_t padRight() const { return m_padRight; }
    int32_t borderWidth() const { return m_border; }

    // FXWindow's part, the four colours, then pad top, bottom, left, right
    // and the border width.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    // Fills the interior with the back colour and draws the border over it.
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no colours and no border yet, shown.
    FXFrame();

    int32_t m_padTop { 0 };
    int32_t m_padBottom { 0 };
    int32_t m_padLeft { 0 };
    int32_t m_padRight { 0 };
    int32_t m_border { 0 };
};
